/*
 * Saves a filled record store and reads it back, checking the values, the selector and the exact
 * bytes on disk. sauver and charger work on the GL globals and on the selector widgets, so a check
 * made after charger speaks for the file only where that state was cleared or changed in between.
 * Other tests go round the globals: they take bytes from fichierCourant and parse them with
 * lireFichierDonnees, or have the vkddump tool print the file. Number fields are written through
 * the user's locale, so the tests run with a fixed one.
 */
#include "DataFileFixture_test.h"

#include "platform/UserLocale.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QProcess>

namespace {
// Length and SHA-256 of the data set built in the last test. Both depend on what remplitBase fills
// in as well as on the layout, so a change to the fixture's data moves them too.
constexpr qsizetype kTailleConnue = 3755;
constexpr const char *kEmpreinteConnue = "5b4a3858ad8c50588d4331a2c33c97813da945e2d8521b31082945595a361a3e";

// Sets the locale to French (France), whose decimal comma the expected texts "3,5" and "12,5" rely
// on. On a machine with another locale they would otherwise differ.
class AllerRetour : public DataFileTest
{
protected:
    void SetUp() override
    {
        DataFileTest::SetUp();
        UserLocale::set(QLocale(QLocale::French, QLocale::France));
    }
    void TearDown() override
    {
        // The locale is set through a static call and outlives the fixture object, so without this
        // reset it would carry over into later tests of the same process.
        UserLocale::reset();
        DataFileTest::TearDown();
    }
};

// QImage equality also compares the pixel format, so both sides are brought to one format and only
// size and colours decide.
QImage rgb(const QImage &image)
{
    return image.convertToFormat(QImage::Format_RGB32);
}
} // namespace

TEST_F(AllerRetour, UnFichierEcritSeRelitALIdentiqueEtSeReecritOctetPourOctet)
{
    remplitBase();
    // A copy by value, taken before resetRecordStore wipes the global array; the picture, costs
    // and extra fields loaded later are compared with it.
    const BoundedArray<tVehicule, 1, NbMaxVehicules> vehicules = GLLesVehicules;
    const QString premier = chemin(QStringLiteral("Voiture.vkd"));
    // Marked as modified first, so that the 0 expected below can only come from sauver.
    BaseModifiee = -1;
    sauver(premier);
    EXPECT_EQ(BaseModifiee, 0);
    EXPECT_EQ(GLNomBase, QStringLiteral("Voiture.vkd"));
    EXPECT_EQ(GLCheminBase, dossier.path());
    // In this test the local name hides the function ecrit() that other tests call to write a
    // file.
    const QByteArray ecrit = octets(premier);
    ASSERT_EQ(ecrit.left(5), QByteArray("4.4S "));

    resetRecordStore();
    liste.clear();
    selection.clear();
    // The file was saved in the vehicle mode, Msg(544). Switching to the other mode here means
    // that finding 544 again after the load proves it came from the file.
    setComboText(&modes, Msg(545));
    charger(premier, 0);
    EXPECT_TRUE(Modal::shownPrompts().isEmpty()) << Modal::shownPrompts().join(QLatin1Char('\n')).toStdString();

    EXPECT_EQ(GLDateCreationBase, jour(2020, 2, 29) + 0.5);
    EXPECT_EQ(GLDernierIdVehicule, 4);
    EXPECT_EQ(GLIdVehiculeCourant, 1);
    EXPECT_EQ(GLDernierIdChamp, 5);
    ASSERT_EQ(GLNbChamps, 2);
    // Fields are numbered from 1, but their values from 0: an upper bound of 2 means three values,
    // of which the last is read next.
    EXPECT_EQ(GLLesChamps[1].valeurs.ubound(), 2);
    EXPECT_EQ(GLLesChamps[1].valeurs[2].trimmed(), QStringLiteral("Marie-Hélène"));
    EXPECT_EQ(GLLesChamps[2].valeurs[0].trimmed(), QStringLiteral("0"));

    // The vehicles come back from the first slot on, in slot order.
    const tVehicule &berline = GLLesVehicules[1];
    EXPECT_EQ(berline.nom.trimmed(), QStringLiteral("Berline"));
    EXPECT_EQ(berline.commentaire.trimmed(), QStringLiteral("Révision à prévoir"));
    EXPECT_EQ(berline.kilometrage, 1200.5);
    EXPECT_EQ(berline.prixAchat, 15999.5f);
    EXPECT_EQ(berline.nbDecimales, 1);
    EXPECT_EQ(berline.reserve3, 77);
    EXPECT_EQ(berline.reserve5, -5);
    EXPECT_EQ(berline.aImage, -1);
    EXPECT_EQ(rgb(berline.image), rgb(vehicules[1].image));
    EXPECT_TRUE(berline.frais[1] == vehicules[1].frais[1]);
    EXPECT_TRUE(berline.frais[2] == vehicules[1].frais[2]);
    EXPECT_EQ(berline.frais[1].datesSpecifiques[2], jour(2025, 6, 1));
    EXPECT_EQ(berline.frais[2].occurrencesRestantes, 2);
    EXPECT_EQ(berline.frais[3].idEntretien, 0);
    EXPECT_TRUE(berline.champsPlein == vehicules[1].champsPlein);
    EXPECT_TRUE(berline.champsDepense == vehicules[1].champsDepense);
    EXPECT_EQ(GLLesVehicules[2].nom.trimmed(), QStringLiteral("Utilitaire"));
    EXPECT_EQ(GLLesVehicules[2].aImage, 0);
    EXPECT_TRUE(GLLesVehicules[3].nom.isBlank());

    ASSERT_EQ(GLNbPleins, 3);
    // Fill-ups count from 0, so three of them sit in 0 to 2 and the array keeps one element beyond
    // the last. Vehicles, groups and extra fields start at 1 instead.
    EXPECT_EQ(GLLesPleins.ubound(), 3);
    EXPECT_EQ(GLLesPleins[0].commentaire.trimmed(), QStringLiteral("Autoroute"));
    EXPECT_EQ(GLLesPleins[0].champs.ubound(), 2);
    EXPECT_EQ(GLLesPleins[0].champs[1].libelle.trimmed(), QStringLiteral("Marie-Hélène"));
    EXPECT_EQ(GLLesPleins[0].champs[2].libelle.trimmed(), QStringLiteral("42"));
    // Too large for 32 bits, so a reader or writer that narrowed this field would be caught here.
    EXPECT_EQ(GLLesPleins[0].reserve4, 123456789012LL);
    EXPECT_EQ(GLLesPleins[0].pieceJointe.trimmed(), QStringLiteral("/home/u/ticket.pdf"));
    EXPECT_EQ(GLLesPleins[1].datePlein, jour(2024, 2, 5) + 0.75);
    // The f matters: the float nearest 6.3 and the double 6.3 are different numbers, and the
    // comparison is exact.
    EXPECT_EQ(GLLesPleins[1].consommation, 6.3f);
    EXPECT_EQ(GLLesPleins[2].champs.ubound(), 0);
    ASSERT_EQ(GLNbReparations, 2);
    EXPECT_EQ(GLLesReparations[0].lignes[2].remise, 10);
    EXPECT_EQ(GLLesReparations[0].lignes[2].quantite, 2);
    EXPECT_EQ(GLLesReparations[0].champs[1].libelle.trimmed(), QStringLiteral("3,5"));
    EXPECT_EQ(GLLesReparations[1].recette, -1);
    EXPECT_EQ(GLLesGroupes[1].nom.trimmed(), QStringLiteral("Famille"));
    EXPECT_EQ(GLLesGroupes[1].idVehicules[2], 1);
    EXPECT_EQ(GLLesGroupes[1].idVehicules[3], 0);

    // The selector as it was saved: vehicles, the utility van unticked.
    EXPECT_EQ(comboText(&modes), Msg(544));
    ASSERT_EQ(liste.count(), 2);
    // Both directions are checked: Berline must be ticked and the other entry must not be.
    for (int i = 0; i < liste.count(); ++i)
        EXPECT_EQ(isItemSelected(&liste, i), liste.item(i)->text() == QStringLiteral("Berline (AB-123)"));
    EXPECT_EQ(selection.text(), QStringLiteral("Berline (AB-123)"));
    EXPECT_EQ(BaseModifiee, 0);
    EXPECT_EQ(GLNomBase, QStringLiteral("Voiture.vkd"));

    const QString second = chemin(QStringLiteral("Copie.vkd"));
    sauver(second);
    // Equal bytes show that loading neither lost nor normalised anything, including fields that
    // have no check of their own above.
    EXPECT_EQ(octets(second), ecrit);

    // A number field's value is written again as the user's locale writes
    // it; one that holds no digit becomes 0.
    GLLesPleins[0].champs[2].libelle = QStringLiteral("12.5");
    GLLesReparations[0].champs[1].libelle = QStringLiteral("abc");
    sauver(second);
    charger(second, 0);
    EXPECT_EQ(GLLesPleins[0].champs[2].libelle.trimmed(), QStringLiteral("12,5"));
    EXPECT_EQ(GLLesReparations[0].champs[1].libelle.trimmed(), QStringLiteral("0"));
    // A text field holding no digit either: it must stay as it is, since only number fields fall
    // back to 0.
    EXPECT_EQ(GLLesPleins[0].champs[1].libelle.trimmed(), QStringLiteral("Marie-Hélène"));
}

// The group shown when the file was saved comes back ticked and as the
// list's current entry, so an edit of its members rebuilds the grids.
TEST_F(AllerRetour, LeGroupeAfficheRevientCommeEntreeCourante)
{
    remplitBase();
    // Mode and group name are set before the list is filled and the file saved, so that the file
    // records Famille as the group shown.
    setComboText(&modes, Msg(545));
    selection.setText(QStringLiteral("Famille"));
    RempliGroupesSelection(&liste);
    const QString path = chemin(QStringLiteral("Groupe.vkd"));
    sauver(path);

    resetRecordStore();
    liste.clear();
    selection.clear();
    charger(path, 0);
    ASSERT_EQ(liste.count(), 1);
    EXPECT_TRUE(isItemSelected(&liste, 0));
    // Fatal on purpose, as the next line dereferences the current entry.
    ASSERT_NE(liste.currentItem(), nullptr);
    EXPECT_EQ(liste.currentItem()->text(), QStringLiteral("Famille"));
    EXPECT_EQ(selection.text(), QStringLiteral("Famille"));
}

TEST_F(AllerRetour, UnJeuVideEcritSesSeulsCompteurs)
{
    setComboText(&modes, Msg(544));
    // With no records the length depends only on the slot size: 15 bytes before the three slots
    // and 18 after them, 33 in all.
    const QByteArray bytes = fichierCourant();
    // Header with three empty slots, vehicle counters, no fill-up, no
    // expense, no group, and the selection mode without entries.
    ASSERT_EQ(bytes.size(), 5 + 8 + 2 + 3 * kTailleEmplacementCourant + 2 + 2 + 6 + 2 + 2 + 2 + 2);
    // Two 0xff bytes are -1 as a 16-bit integer, in either byte order.
    EXPECT_EQ(bytes.right(2), QByteArray("\xff\xff", 2));
    const ContenuFichierDonnees c = lireFichierDonnees(bytes);
    for (const QString &slot : c.motsDePasse)
        EXPECT_TRUE(MotDePasseVide(slot));
    EXPECT_TRUE(c.vehicules.empty());
    EXPECT_EQ(c.idVehiculeCourant, -1);
}

TEST_F(AllerRetour, VkddumpMontreChaqueChamp)
{
    const QString outil = QCoreApplication::applicationDirPath() + QStringLiteral("/../tools/vkddump");
    // The tool is looked up relative to the test program; a build without it skips the test
    // instead of failing.
    if (!QFile::exists(outil))
        GTEST_SKIP() << "vkddump is not built";
    remplitBase();
    const QString path = chemin(QStringLiteral("Voiture.vkd"));
    sauver(path);
    QProcess dump;
    dump.start(outil, {path});
    // False on a timeout or when the tool could not start, so the exit code read next belongs to a
    // finished run. The same QProcess is started again below, which also needs the first run to be
    // over.
    ASSERT_TRUE(dump.waitForFinished(30000));
    EXPECT_EQ(dump.exitCode(), 0);
    const QString text = QString::fromUtf8(dump.readAllStandardOutput());
    for (const char *line :
         {"version = 4.4S", "vehicule[1].nom = \"Berline\"", "vehicule[1].image = 5 x 3",
          "vehicule[1].frais[2].idEntretienParent = 12", "plein[0].champs[1].libelle = \"Marie-Hélène\"",
          "reparation[0].lignes[2].remise = 10", "groupe[1].nom = \"Famille\"", "selection[2] = 0"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(line))) << line;

    // Keeps only the first 300 bytes, so the data stop before the records are complete; the tool
    // must report that with exit code 2 and not print a partial file as if it were whole.
    ecrit(path, octets(path).left(300));
    dump.start(outil, {path});
    ASSERT_TRUE(dump.waitForFinished(30000));
    EXPECT_EQ(dump.exitCode(), 2);
    EXPECT_TRUE(QString::fromUtf8(dump.readAllStandardError()).contains(QStringLiteral("file ends early")));
}

TEST_F(AllerRetour, LesOctetsEcritsRestentCeuxDeLaDispositionConnue)
{
    // The exact bytes of a data set that uses every kind of field (fixed and
    // counted texts with accents and a character the code page lacks, a
    // picture, periodic costs, extra fields, groups, the selection block),
    // pinned so that a faster writer cannot drift from the layout.
    remplitBase();
    // The emoji takes two UTF-16 units in a QString, so a writer that converts by character
    // instead of by unit could give other bytes.
    GLLesPleins[0].commentaire = QStringLiteral("Œuf à 3 € — Ω 😀 ÿ\u0081");
    // The doubled backslash before n gives a backslash and a letter, not a line break.
    GLLesReparations[0].pieceJointe = QStringLiteral("C:\\Reçus\\n°1 ‰ ✓.pdf");
    const QByteArray bytes = fichierCourant();
    EXPECT_EQ(bytes.size(), kTailleConnue);
    EXPECT_EQ(QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex().toStdString(), kEmpreinteConnue);
    // And the reader takes back what it wrote.
    const ContenuFichierDonnees relu = lireFichierDonnees(bytes);
    EXPECT_EQ(relu.pleins.size(), static_cast<std::size_t>(GLNbPleins));
    EXPECT_EQ(relu.reparations.size(), static_cast<std::size_t>(GLNbReparations));
}
