/*
 * Checks what opening a data file does to the data already open: a refused file changes nothing
 * and shows one box, an accepted one replaces it, converted if need be. SetUp saves a filled base,
 * marks it modified and takes a snapshot; refuse writes bytes under another name, opens them
 * through charger and compares a new snapshot with the first. Where the kind of error matters or
 * many files are tried, the tests hand the bytes straight to lireFichierDonnees. FichierAncien
 * builds a file of a given version and tells where a field lies in it.
 */
#include "DataFileFixture_test.h"

#include <QtEndian>

#include <random>

namespace {

// An open data set, named and modified, that a refused file must leave as
// it is.
class Ouverture : public DataFileTest
{
protected:
    void SetUp() override
    {
        DataFileTest::SetUp();
        remplitBase();
        ouvert = chemin(QStringLiteral("Ouvert.vkd"));
        sauver(ouvert);
        // Set after the save and before the snapshot, so that avant describes a modified base and
        // a refusal that cleared the mark would be seen.
        BaseModifiee = -1;
        avant = etat();
    }

    // Flattens the globals, the vehicles, the list with its selected rows and the password slots
    // into strings, so that two states compare in one step. A value that is not listed here can
    // change without refuse noticing.
    QStringList etat() const
    {
        QStringList s = {GLCheminBase,
                         GLNomBase,
                         QString::number(BaseModifiee),
                         QString::number(GLNbPleins),
                         QString::number(GLNbReparations),
                         QString::number(GLNbChamps),
                         QString::number(GLDernierIdVehicule),
                         QString::number(GLNiveauAcces),
                         selection.text()};
        for (const tVehicule &v : GLLesVehicules)
            s << v.nom.trimmed() + QString::number(v.id);
        for (int i = 0; i < liste.count(); ++i)
            s << liste.item(i)->text() + QString::number(isItemSelected(&liste, i));
        for (const QString &slot : GLMotsDePasse)
            s << slot;
        return s;
    }

    // Opens bytes as a file of that name; gives the text of the one box shown.
    QString refuse(const QByteArray &bytes, const QString &name = QStringLiteral("Autre.vkd"))
    {
        const QString path = chemin(name);
        ecrit(path, bytes);
        // Counted from the boxes already shown, since tests call refuse in loops. The answer must
        // be queued before charger puts the box up.
        const qsizetype before = Modal::shownPrompts().size();
        okPour(1);
        charger(path, 0);
        EXPECT_EQ(Modal::shownPrompts().size(), before + 1);
        EXPECT_EQ(etat(), avant) << "the open data changed";
        return dernierMessage();
    }

    QString ouvert;
    QStringList avant;
};

// Encodes the picture as BMP in memory. The test of the picture limits looks for these very bytes
// in a saved file, so they have to match what the save writes.
QByteArray bmp(const QImage &image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "BMP");
    return bytes;
}

} // namespace

TEST_F(Ouverture, UnFichierCoupeOuQueLconqueEstRefuseSansRienChanger)
{
    const QByteArray bytes = octets(ouvert);
    // The selection block ends the file: two entries after its mode.
    const qsizetype finEnregistrements = bytes.size() - 6;
    // About 90 cuts spread over the records, whatever the size: 1000 bytes give a step of 11. The
    // minimum of 1 keeps the loop moving when there are fewer than 90 bytes.
    const qsizetype pas = std::max<qsizetype>(1, finEnregistrements / 90);
    for (qsizetype cut = 0; cut <= finEnregistrements; cut += pas) {
        const QString text = refuse(bytes.left(cut));
        EXPECT_TRUE(text.contains(QStringLiteral("Autre.vkd"))) << cut << ": " << text.toStdString();
    }
    // The step can jump over the last position: with 1000 bytes and a step of 11 the loop ends at
    // 990. This cuts exactly where the selection block would start.
    refuse(bytes.left(finEnregistrements));
}

TEST_F(Ouverture, UnCompteOuUnIdHorsDesLimitesEstRefuse)
{
    FichierAncien fichier(kVersionDonneesCourante);
    const QByteArray sain = fichier.construit();
    // The unchanged file has to read well, or a refusal below could come from something other than
    // the one value altered.
    ASSERT_NO_THROW(lireFichierDonnees(sain));
    struct Cas
    {
        const char *champ;
        int16_t valeur;
        const char *attendu;
    };
    // The text expected does not always name the field altered. A vehicle id of 3 is legal by
    // itself but is checked against the file's last id, so GLDernierIdVehicule is named; 5000
    // fill-ups is refused with a text about bytes, while -3 is refused as a count.
    for (const Cas c :
         {Cas{"GLNbChamps", 11, "GLNbChamps"}, Cas{"NombreVehicules", 11, "NombreVehicules"},
          Cas{"NombreVehicules", -1, "NombreVehicules"}, Cas{"tVehicule.id", 0, "tVehicule.id"},
          Cas{"tVehicule.id", 3, "GLDernierIdVehicule"}, Cas{"GLDernierIdVehicule", -1, "GLDernierIdVehicule"},
          Cas{"tVehicule.commentaire", 1001, "tVehicule.commentaire"}, Cas{"tVehicule.aImage", -1, "octet"},
          Cas{"tVehicule.frais", 21, "tVehicule.frais"}, Cas{"datesSpecifiques", 6, "5 dates"},
          Cas{"GLNbPleins", 5000, "octet"}, Cas{"GLNbPleins", -3, "GLNbPleins"},
          Cas{"tPlein.commentaire", 300, "tPlein.commentaire"}, Cas{"tPlein.champs", 11, "champs"},
          Cas{"tReparation.lignes", 51, "tReparation.lignes"}, Cas{"NombreGroupes", 11, "NombreGroupes"},
          Cas{"selection", 1, "selection.mode"}, Cas{"selection", -2, "selection.mode"}}) {
        const QString text = refuse(avecEntier(sain, fichier.position(c.champ), c.valeur));
        EXPECT_TRUE(text.contains(QString::fromLatin1(c.attendu))) << c.champ << ": " << text.toStdString();
    }
}

TEST_F(Ouverture, UneImageAuDelaDesPlafondsEstRefuseeAvantDEtreDecodee)
{
    // The picture's header claims the size: nothing that large is decoded.
    const QByteArray sain = octets(ouvert);
    const QByteArray image = bmp(GLLesVehicules[1].image);
    const qsizetype at = sain.indexOf(image);
    // indexOf gives -1 when the picture is not found; stopping here avoids replacing bytes at a
    // meaningless place.
    ASSERT_GT(at, 0);
    // The second size has very few pixels, so it is its side, one past kCoteMaxImage, that has to
    // be refused.
    for (const QSize taille : {QSize(3000, 3000), QSize(kCoteMaxImage + 1, 1)}) {
        QByteArray annonce = image;
        // A BMP header holds the width at byte 18 and the height at byte 22, as 32-bit
        // little-endian numbers. Only these change, so the picture keeps its length and what
        // follows it in the file stays in place.
        qToLittleEndian<int32_t>(taille.width(), annonce.data() + 18);
        qToLittleEndian<int32_t>(taille.height(), annonce.data() + 22);
        const QString text = refuse(QByteArray(sain).replace(at, image.size(), annonce));
        EXPECT_TRUE(text.contains(QStringLiteral("tVehicule.image"))) << text.toStdString();
    }
}

TEST_F(Ouverture, LesImagesDUnFichierOntUnPlafondCommun)
{
    // Pictures at the cap each, together at the file's cap: the file opens;
    // one pixel more and it is refused.
    const QImage grande = [] {
        // 2000 wide by kPixelsMaxImage / 2000 high reaches the cap exactly only if the cap is a
        // multiple of 2000; the division drops a remainder.
        QImage i(2000, static_cast<int>(kPixelsMaxImage / 2000), QImage::Format_RGB32);
        i.fill(Qt::darkGreen);
        return i;
    }();
    const int emplacements[] = {1, 3, 4, 5};
    static_assert(std::size(emplacements) * kPixelsMaxImage == kPixelsMaxImagesFichier);
    for (const int slot : emplacements) {
        // Slots 1 and 3 only get a new picture; 4 and 5 are filled here with ids 5 and 6, one
        // above their slot.
        if (slot > 3)
            vehicule(slot, static_cast<int16_t>(slot + 1), QStringLiteral("Auto %1").arg(slot));
        GLLesVehicules[slot].image = grande;
        GLLesVehicules[slot].aImage = -1;
    }
    const QString plein = chemin(QStringLiteral("Plein.vkd"));
    sauver(plein);
    ASSERT_NO_THROW(lireFichierDonnees(octets(plein)));

    vehicule(6, 7, QStringLiteral("Auto 6"));
    GLLesVehicules[6].image = QImage(1, 1, QImage::Format_RGB32);
    GLLesVehicules[6].aImage = -1;
    sauver(plein);
    try {
        // Read directly rather than through refuse: the store has been altered since the snapshot,
        // and genre and champ can be checked only on the exception.
        lireFichierDonnees(octets(plein));
        ADD_FAILURE() << "a file past the pictures' cap was read";
    } catch (const ErreurFichierDonnees &e) {
        EXPECT_EQ(e.genre, ErreurFichierDonnees::HorsLimites);
        EXPECT_EQ(e.champ, QStringLiteral("tVehicule.image"));
    }
}

TEST_F(Ouverture, UnNombreDIterationsLoinAuDelaDeCeQueLeProgrammeEcritEstRefuse)
{
    // Slot 1 as a safe form whose count is at the bound, then just past it:
    // checking a wrong password against it would cost seconds.
    FichierAncien fichier(kVersionDonneesCourante);
    // The 2 written at byte 15 makes slot 1 a safe form; its count is the 32-bit little-endian
    // number just after it, at byte 17.
    QByteArray bytes = avecEntier(fichier.construit(), 15, 2);
    qToLittleEndian<int32_t>(kIterationsMotDePasseMax, bytes.data() + 17);
    ASSERT_NO_THROW(lireFichierDonnees(bytes));
    qToLittleEndian<int32_t>(kIterationsMotDePasseMax + 1, bytes.data() + 17);
    EXPECT_TRUE(refuse(bytes).contains(QStringLiteral("GLMotsDePasse")));
    EXPECT_LE(kIterationsMotDePasseMax, 5 * kIterationsMotDePasse);

    int32_t iterations = 0;
    QByteArray sel, empreinte;
    // The same bound holds for the text form of a password. Salt and digest have the right sizes
    // and the form is first shown to be accepted, so the raised count is the one reason left to
    // refuse it.
    const QString forme = FormeSureDepuis(kIterationsMotDePasse, QByteArray(kTailleSelMotDePasse, 'a'),
                                          QByteArray(kTailleEmpreinteMotDePasse, 'b'));
    ASSERT_TRUE(PartiesFormeSure(forme, iterations, sel, empreinte));
    QString gonflee = forme;
    gonflee.replace(QString::number(kIterationsMotDePasse), QString::number(kIterationsMotDePasseMax + 1));
    EXPECT_FALSE(PartiesFormeSure(gonflee, iterations, sel, empreinte));
}

TEST_F(Ouverture, DesOctetsAuHasardNeDonnentQueLErreurDuFichier)
{
    const QByteArray sain = octets(ouvert);
    // A fixed seed repeats the same damage on each run, so a trial number in a failure can be
    // reproduced. Positions start at 5 to leave the version alone, otherwise many trials would
    // stop there.
    std::mt19937 hasard(20240305);
    std::uniform_int_distribution<qsizetype> position(5, sain.size() - 1);
    std::uniform_int_distribution<int> octet(0, 255);
    for (int essai = 0; essai < 400; ++essai) {
        QByteArray bytes = sain;
        // One, two or three bytes in turn: trials 0, 1 and 2 alter 1, 2 and 3 bytes, and trial 3
        // starts again at 1.
        for (int k = 0; k < 1 + essai % 3; ++k)
            bytes[position(hasard)] = static_cast<char>(octet(hasard));
        // A clean read and an ErreurFichierDonnees are both fine, as a random byte may well give a
        // legal value. Another standard exception fails the trial.
        try {
            lireFichierDonnees(bytes);
        } catch (const ErreurFichierDonnees &) {
        } catch (const std::exception &e) {
            ADD_FAILURE() << "trial " << essai << ": " << e.what();
        }
    }
}

TEST_F(Ouverture, LaVersionDecideDeLaCopieEtDuRefus)
{
    // Drops the five bytes of the version; each version below is padded to five as well, so the
    // rest of the file stays where the reader expects it.
    const QByteArray corps = octets(ouvert).mid(5);
    struct Cas
    {
        const char *version;
        int message;
        bool copie;
    };
    // Three outcomes: a text that is not taken as a version gives 740, an unsupported version
    // gives 405, and of these only 3.9 also gets a copy, named Autre.vkd.3.9. "-1.5" and "1e2.5"
    // give 405 but leave no copy.
    for (const Cas c : {Cas{"abc  ", 740, false}, Cas{"4    ", 740, false}, Cas{"3.9  ", 405, true},
                        Cas{"-1.5 ", 405, false}, Cas{"1e2.5", 405, false}}) {
        const QString text = refuse(QByteArray(c.version) + corps);
        EXPECT_EQ(text, Msg(c.message) + QStringLiteral("\r\n") + chemin(QStringLiteral("Autre.vkd"))) << c.version;
        const QString version = QString::fromLatin1(c.version).trimmed();
        EXPECT_EQ(QFile::exists(chemin(QStringLiteral("Autre.vkd.") + version)), c.copie) << c.version;
    }
    EXPECT_EQ(octets(chemin(QStringLiteral("Autre.vkd.3.9"))), QByteArray("3.9  ") + corps);

    // The contents are good here; the capitals in the extension alone cause the refusal.
    EXPECT_EQ(refuse(octets(ouvert), QStringLiteral("Autre.VKD")), Msg(866, QStringLiteral("vkd")));
}

TEST_F(Ouverture, UnFichier43EstConvertiEtMarqueModifie)
{
    const QByteArray ancien = FichierAncien(kVersionDonnees43).construit();
    const QString path = chemin(QStringLiteral("Ancien.vkd"));
    ecrit(path, ancien);
    // Two boxes come up: one before the file is converted or reported as such, and one ending in
    // the path of the copy kept.
    okPour(2);
    charger(path, 0);
    const QStringList shown = Modal::shownPrompts();
    ASSERT_EQ(shown.size(), 2);
    EXPECT_EQ(shown[0], Msg(777, QStringLiteral("0"), QStringLiteral("1")));
    EXPECT_TRUE(shown[1].startsWith(Msg(416)));
    EXPECT_TRUE(shown[1].endsWith(path + QStringLiteral(".4.3")));
    EXPECT_EQ(octets(path + QStringLiteral(".4.3")), ancien);

    // The converted data exists only in memory until it is saved, so the base counts as modified
    // although the user changed nothing.
    EXPECT_EQ(BaseModifiee, -1);
    EXPECT_EQ(GLNomBase, QStringLiteral("Ancien.vkd"));
    EXPECT_EQ(GLDateCreationBase, jour(2015, 1, 2));
    const tVehicule &v = GLLesVehicules[1];
    EXPECT_EQ(v.nom.trimmed(), QStringLiteral("Camping-car"));
    EXPECT_EQ(v.commentaire.trimmed(), QStringLiteral("Ancien"));
    // These fields must come out as 0 after a conversion from 4.3, while values such as the date
    // and the price below are carried over.
    EXPECT_EQ(v.reserve1, 0);
    EXPECT_EQ(v.reserve5, 0);
    EXPECT_EQ(v.frais[1].idEntretien, 12);
    EXPECT_EQ(v.frais[1].dependant, 0);
    EXPECT_EQ(v.frais[1].occurrences, 0);
    EXPECT_EQ(v.frais[1].datesSpecifiques[1], jour(2016, 5, 5));
    ASSERT_EQ(GLNbPleins, 1);
    EXPECT_EQ(GLLesPleins[0].reserve4, 0);
    EXPECT_EQ(GLLesPleins[0].distance, 500);
    ASSERT_EQ(GLNbReparations, 1);
    EXPECT_EQ(GLLesReparations[0].lignes[1].prixUnitaire, 120);
    EXPECT_EQ(GLLesReparations[0].commentaire.trimmed(), QStringLiteral("Garage"));
    EXPECT_EQ(selection.text(), GLLibelleTousVehicules);

    // Saving writes the current layout, whatever version the data was read from.
    sauver(chemin(QStringLiteral("Converti.vkd")));
    EXPECT_EQ(octets(chemin(QStringLiteral("Converti.vkd"))).left(5), QByteArray("4.4S "));
}

TEST_F(Ouverture, UnFichier44GardeSesChampsReservesEtSaCopie)
{
    const QByteArray ancien = FichierAncien(kVersionDonnees44).construit();
    const QString path = chemin(QStringLiteral("Ancien.vkd"));
    ecrit(path, ancien);
    // No answer is queued: a 4.4 file opens without a box and is not marked modified, yet its copy
    // is still made.
    charger(path, 0);
    EXPECT_TRUE(Modal::shownPrompts().isEmpty());
    EXPECT_EQ(octets(path + QStringLiteral(".4.4")), ancien);
    EXPECT_EQ(BaseModifiee, 0);
    // The built file has bytes of 1 in the reserved fields, so two bytes read as 0x0101 and eight
    // as 0x0101010101010101. They must survive the reading, and further down a save and a reload
    // too.
    EXPECT_EQ(GLLesVehicules[1].reserve2, 0x0101);
    EXPECT_EQ(GLLesVehicules[1].reserve5, 0x0101010101010101LL);
    EXPECT_EQ(GLLesVehicules[1].frais[1].idEntretienParent, 7);
    EXPECT_EQ(GLLesVehicules[1].frais[1].occurrencesRestantes, 1);

    // Opening a file of the current version makes no copy.
    const QString courant = chemin(QStringLiteral("Courant.vkd"));
    sauver(courant);
    charger(courant, 0);
    EXPECT_FALSE(QFile::exists(courant + QStringLiteral(".4.4S")));
    EXPECT_EQ(GLLesVehicules[1].reserve5, 0x0101010101010101LL);
}

TEST_F(Ouverture, LesEtapesApresLeChargementPassentParLaFenetrePrincipale)
{
    QStringList appels;
    // The hooks write down the globals and the Tag as they are during the call, because charger
    // puts them back afterwards and a later look would miss them.
    mainWindowLink.controleEntretien = [&] {
        appels << QStringLiteral("controle %1 %2").arg(GLControleAutomatique).arg(GLComptabilisationAuto);
    };
    mainWindowLink.rechercheInconnu = [&] { appels << QStringLiteral("inconnu ") + mainWindowLink.Tag; };
    mainWindowLink.RefreshGrille = [&](int16_t grille) { appels << QStringLiteral("grille %1").arg(grille); };
    ControleEntretien = 1;
    GLRechercheInconnu = 1;
    GLDemarrageCache = -1;
    charger(ouvert, 0);
    // The order counts as well as the calls: the grids are refreshed first, then the maintenance
    // check runs with both flags at -1, and the search comes last with INIT in the Tag.
    EXPECT_EQ(appels, QStringList({QStringLiteral("grille -1"), QStringLiteral("grille 0"),
                                   QStringLiteral("controle -1 -1"), QStringLiteral("inconnu INIT")}));
    EXPECT_EQ(GLControleAutomatique, 0);
    EXPECT_EQ(GLDemarrageCache, 0);
    EXPECT_TRUE(mainWindowLink.Tag.isEmpty());
    EXPECT_EQ(GLNbOuvertures, 1);
    EXPECT_EQ(GLLesOuvertures[1].fichier.trimmed(), ouvert);
}
