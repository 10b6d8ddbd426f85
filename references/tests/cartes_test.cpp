/*
 * Checks map files on disk, the shares that fill-ups give each department, and the window that
 * edits, offers and prints a map. Several tests save a small map with sauveDataCarte and then
 * reach it again by path, by country name or through frmDefinitionCarte. The user's map folder is
 * disk state that TearDown leaves alone, so the tests that write there empty it before and after.
 * Department n is entry n of TableCarte, of departements and of lblref, but row n - 1 of
 * lstDepartement.
 */
#include "ReferencesFixture_test.h"

#include "core/Translate.h"
#include "platform/Paths.h"
#include "platform/Printer.h"
#include "platform/Twips.h"
#include "platform/VbFormat.h"
#include "references/CarteData.h"
#include "references/FichierVilles.h"
#include "references/PartsDepartements.h"
#include "references/frmDefinitionCarte.h"
#include "store/FichierParcours.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QTemporaryDir>
#include <QtEndian>

#include <cmath>
#include <limits>

namespace {

QString dossierUtilisateur()
{
    return Paths::userDataFolder() + QStringLiteral("/cartes");
}

// Deletes the whole cartes folder under the user data folder, whatever is in it. A folder that
// does not exist is no error, so a test can call this before it has written anything.
void retireCartesUtilisateur()
{
    QDir(dossierUtilisateur()).removeRecursively();
}

TableCarte deuxDepartements()
{
    TableCarte t;
    t[14].nom = QStringLiteral("Calvados");
    t[14].left = 1500.5F;
    t[14].top = 2500.25F;
    t[14].fond = 1;
    t[14].couleur = 255;
    t[37].nom = QStringLiteral("Indre-et-Loire");
    t[37].couleur = kCouleurFenetre;
    return t;
}

} // namespace

TEST_F(ReferencesTest, UneCarteSEcritEnEntierEtSeRelit)
{
    retireCartesUtilisateur();
    ASSERT_TRUE(sauveDataCarte(QStringLiteral("Réunion"), deuxDepartements()));
    const QString chemin = dossierUtilisateur() + QStringLiteral("/reunion.dat");
    QFile f(chemin);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray octets = f.readAll();
    f.close();
    // 5 bytes of version, 30 of name and 150 entries of 44 bytes make 35 + 6600 = 6635. The size
    // does not depend on how many departments are named: the empty table saved further down gives
    // the same figure.
    ASSERT_EQ(octets.size(), 6635);
    EXPECT_EQ(octets.left(5), QByteArray("4.4  "));
    // Entry n starts at 35 + 44 * (n - 1), so entry 14 starts at byte 607, with left at 637 and
    // top at 641.
    const int e14 = 35 + 44 * 13;
    EXPECT_EQ(qFromLittleEndian<float>(octets.constData() + e14 + 30), 1500.5F) << "left comes before top";
    EXPECT_EQ(qFromLittleEndian<float>(octets.constData() + e14 + 34), 2500.25F);

    TableCarte lue;
    EXPECT_EQ(chargeDataCarte(chemin, true, lue), QStringLiteral("Réunion") + QString(23, QLatin1Char(' ')));
    EXPECT_TRUE(lue[14].nom.isBlank()) << "the name-only read leaves the table";
    // A full read returns an empty string when it succeeds, and the damaged maps tested below
    // return the same, so the return value cannot tell one from the other. Look at the table or
    // the prompts instead.
    EXPECT_EQ(chargeDataCarte(chemin, false, lue), QString());
    EXPECT_EQ(lue[14].nom.trimmed(), QStringLiteral("Calvados"));
    EXPECT_EQ(lue[14].fond, 1);
    EXPECT_EQ(lue[14].couleur, 255);
    EXPECT_EQ(lue[37].couleur, kCouleurFenetre);
    EXPECT_EQ(fichierCarte(QStringLiteral("Réunion"), QStringLiteral(".dat")), chemin) << "found accent-free";

    // Written again: the previous file is kept beside it.
    ASSERT_TRUE(sauveDataCarte(QStringLiteral("Réunion"), TableCarte{}));
    EXPECT_TRUE(QFile::exists(chemin + QStringLiteral(".bak")));
    EXPECT_EQ(QFileInfo(chemin).size(), 6635);

    // A name that would leave the folder is refused.
    Modal::queueAnswer(QStringLiteral("frmORVMsgBox"), Modal::Ok);
    EXPECT_FALSE(sauveDataCarte(QStringLiteral("../evasion"), TableCarte{}));
    EXPECT_EQ(fichierCarte(QStringLiteral("../reunion"), QStringLiteral(".dat")), QString());
    retireCartesUtilisateur();
}

TEST_F(ReferencesTest, SeulesLesVersionsQuatreZeroAQuatreQuatreSontLues)
{
    QTemporaryDir dir;
    // The three parts add up to the full 6635 bytes, and each version text is 5 bytes long, so the
    // replace below changes nothing but the version. Spaces will do for the entries because the
    // name-only read leaves the table alone.
    QByteArray contenu = QByteArray("4.2  ") + QByteArray("Essai").leftJustified(30, ' ') + QByteArray(150 * 44, ' ');
    const QString chemin = dir.filePath(QStringLiteral("essai.dat"));
    for (const char *version : {"4.2  ", "4.0  ", "4.5  ", "3.9  ", "     "}) {
        contenu.replace(0, 5, version);
        QFile f(chemin);
        f.open(QIODevice::WriteOnly);
        f.write(contenu);
        f.close();
        const bool lue = QByteArray(version).startsWith("4.2") || QByteArray(version).startsWith("4.0");
        if (!lue)
            Modal::queueAnswer(QStringLiteral("MsgBox"), Modal::Ok);
        TableCarte t;
        EXPECT_EQ(chargeDataCarte(chemin, true, t).trimmed(), lue ? QStringLiteral("Essai") : QString()) << version;
    }
}

TEST_F(ReferencesTest, UnePositionDEtiquetteQuiNEstPasUnNombreEstUneCarteEndommagee)
{
    retireCartesUtilisateur();
    ASSERT_TRUE(sauveDataCarte(QStringLiteral("Essai"), deuxDepartements()));
    const QString chemin = dossierUtilisateur() + QStringLiteral("/essai.dat");
    QFile f(chemin);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray saine = f.readAll();
    f.close();
    const int e37 = 35 + 44 * 36;
    struct Cas
    {
        const char *nom;
        int decalage; // 30 left, 34 top
        float valeur;
        bool lue;
    };
    // 1e30 is a finite number, so a test for NaN and infinity alone would let it through; the
    // reader has to limit the range as well. The last row is a plain position that must still
    // load, which shows that patching the file does no harm by itself.
    const Cas cas[] = {
        {"left NaN", 30, std::numeric_limits<float>::quiet_NaN(), false},
        {"top infini", 34, -std::numeric_limits<float>::infinity(), false},
        {"top 1e30", 34, 1e30F, false},
        {"left ordinaire", 30, 5000.5F, true},
    };
    for (const Cas &c : cas) {
        SCOPED_TRACE(c.nom);
        QByteArray octets = saine;
        qToLittleEndian(c.valeur, octets.data() + e37 + c.decalage);
        QFile ecrit(chemin);
        ASSERT_TRUE(ecrit.open(QIODevice::WriteOnly));
        ecrit.write(octets);
        ecrit.close();
        if (!c.lue)
            Modal::queueAnswer(QStringLiteral("frmORVMsgBox"), Modal::Ok);
        TableCarte t;
        EXPECT_EQ(chargeDataCarte(chemin, false, t), QString());
        EXPECT_EQ(Modal::pendingAnswers(), 0);
        // The entries before the damaged one keep what was read; it gets nothing.
        EXPECT_EQ(t[14].nom.trimmed(), QStringLiteral("Calvados"));
        EXPECT_EQ(t[37].nom.isBlank(), !c.lue);
        for (const tDepartementCarte &d : t) {
            EXPECT_TRUE(std::isfinite(d.left) && std::isfinite(d.top));
            EXPECT_LE(std::fabs(d.top), 1e6F);
        }
        if (!c.lue) {
            // The prompt names the byte where the bad value lies: the entry starts at 35 + 44 * 36
            // = 1619, so 1649 for left and 1653 for top.
            EXPECT_TRUE(Modal::shownPrompts().last().contains(QString::number(e37 + c.decalage)));
        }
    }
    retireCartesUtilisateur();
}

TEST_F(ReferencesTest, LesPartsComptentLesPleinsEtLeClassementEstStable)
{
    GLLesVehicules[1].id = 1;
    GLLesVehicules[1].nom = QStringLiteral("Zoé");
    GLLesVehicules[2].id = 2;
    GLLesVehicules[2].nom = QStringLiteral("Clio");
    GLLesPays[1].departements[1] = QStringLiteral("Ain");
    GLLesPays[2].id = 2;
    GLLesPays[2].nom = QStringLiteral("Suisse");
    GLLesPays[2].departements[1] = QStringLiteral("Genève");
    GLLesVilles.redimPreserve(2);
    // The city has id 5 but sits in row 1, so a lookup that took the id for a row would miss it.
    // GLNbVilles is one past the last used row.
    GLLesVilles[1] = tVille{5, QStringLiteral("Caen"), 14, 1};
    GLNbVilles = 2;
    auto plein = [](int16_t vehicule, int16_t pays, int16_t dep, int32_t ville = 0) {
        tPlein p;
        p.idVehicule = vehicule;
        p.idPays = pays;
        p.departement = dep;
        p.idVille = ville;
        ajoutePlein(p);
    };
    // Ten of vehicle 1: two in Ain, three in Calvados (one through its city,
    // whatever its own place says), one in Geneva, four without a place.
    plein(1, 1, 1);
    plein(1, 1, 14);
    plein(1, 1, 1);
    plein(1, 1, 14);
    plein(1, 2, 1, 5);
    plein(1, 2, 1);
    for (int i = 0; i < 4; ++i)
        plein(1, 0, 0);
    plein(2, 1, 37);

    TableCarte carte;
    carte[1].nom = QStringLiteral("Ain");
    carte[14].nom = QStringLiteral("Calvados");
    carte[37].nom = QStringLiteral("Indre-et-Loire");
    SelectionCarte s;
    s.vehicule = 1;
    PartsCarte parts = CalculeParts(QStringLiteral("France"), carte, s);
    ASSERT_TRUE(parts.paysTrouve);
    // The share is taken of all ten fill-ups of the vehicle, also those abroad or without a place:
    // 3 / 10 is 30 %. Counting just the five in France would give 60 %.
    EXPECT_EQ(parts.etiquettes[14].texte, QStringLiteral("30 %"));
    EXPECT_EQ(parts.etiquettes[1].texte, QStringLiteral("20 %"));
    EXPECT_FALSE(parts.etiquettes[37].visible) << "a zero share hidden";
    EXPECT_EQ(parts.etiquettes[14].bulle, QStringLiteral("Calvados - 3") + Msg(494));
    // Padded to four digits, the counts sort as text in the order of their numbers; unpadded, 10
    // would sort before 9.
    EXPECT_EQ(parts.classement, QStringList({QStringLiteral("0003 Calvados"), QStringLiteral("0002 Ain")}));
    EXPECT_EQ(parts.autres,
              QStringList({QStringLiteral("0004 ") + Msg(73) + QStringLiteral(" (") + Msg(74) + QStringLiteral(")"),
                           QStringLiteral("0001 Genève (Suisse)")}));

    s.zerosInvisibles = false;
    s.parDepartement = false;
    parts = CalculeParts(QStringLiteral("France"), carte, s);
    EXPECT_EQ(parts.etiquettes[37].texte, QStringLiteral("0 %"));
    EXPECT_TRUE(parts.classement.contains(QStringLiteral("0001 Caen (Calvados)")));

    s.tousVehicules = true;
    parts = CalculeParts(QStringLiteral("France"), carte, s);
    // With both vehicles there are eleven fill-ups, one of them in Indre-et-Loire: 1 / 11 is
    // 9.0909 %, shown with two decimals once multiplied by 100.
    EXPECT_EQ(parts.etiquettes[37].texte, VbFormat::str(9.09) + QStringLiteral(" %"));

    EXPECT_FALSE(CalculeParts(QStringLiteral("Atlantide"), carte, s).paysTrouve);
}

TEST_F(ReferencesTest, LEditeurDEtiquettesPasseParSesEtats)
{
    retireCartesUtilisateur();
    GLLesPays[2].id = 2;
    GLLesPays[2].nom = QStringLiteral("Atlantide");
    // With 4 the window opens on Atlantide, row 2 of GLLesPays, and its constructor sets the
    // global back to 2. The value must be set before the window is built.
    GLModeCarte = 2 + 2;
    frmDefinitionCarte f;
    EXPECT_EQ(GLModeCarte, 2);
    ASSERT_EQ(f.lstDepartement->count(), 150) << "a new map lists the numbers";
    EXPECT_EQ(f.NomCarte, QStringLiteral("Atlantide"));
    // The map edited is the one the country list shows chosen, a new one too.
    const auto choisi = [&] {
        const QList<QListWidgetItem *> s = f.lstPays->selectedItems();
        return s.size() == 1 ? s.front()->text().trimmed() : QString();
    };
    EXPECT_EQ(choisi(), QStringLiteral("Atlantide"));
    if (const QList<QListWidgetItem *> france = f.lstPays->findItems(QStringLiteral("France"), Qt::MatchExactly);
        !france.isEmpty()) {
        f.lstPays->setCurrentItem(france.front());
        f.lstPays_DblClick();
        EXPECT_EQ(choisi(), QStringLiteral("France"));
        EXPECT_EQ(f.NomCarte, QStringLiteral("France"));
        f.lstPays->setCurrentItem(f.lstPays->findItems(QStringLiteral("Atlantide"), Qt::MatchExactly).front());
        f.lstPays_DblClick();
        EXPECT_EQ(choisi(), QStringLiteral("Atlantide"));
    }

    // Row 11 is department 12. EtatDefinition then goes from 1 (name being typed) to 3 (label
    // follows the mouse) to 4 (label dropped) and back to 0 once stored; a department that already
    // has a name opens in 2, where it can be removed.
    f.lstDepartement->setCurrentRow(11);
    f.lstDepartement_DblClick();
    EXPECT_EQ(f.EtatDefinition, 1);
    EXPECT_EQ(f.lblAction->text(), Msg(72));

    f.txtNom->setText(QStringLiteral("Alpes/Maritimes"));
    Modal::queueAnswer(QStringLiteral("frmORVMsgBox"), Modal::Ok);
    f.cmdSuite_Click();
    EXPECT_EQ(f.EtatDefinition, 1) << "a slash is refused";

    f.txtNom->setText(QStringLiteral("Aveyron"));
    f.cmdSuite_Click();
    EXPECT_EQ(f.EtatDefinition, 3);
    ASSERT_NE(f.lblref[12], nullptr);
    EXPECT_EQ(f.lblref[12]->pos(), QPoint(px(9030), py(4095)));
    f.image1_MouseMove(QPoint(300, 200));
    f.image1_Click();
    EXPECT_EQ(f.EtatDefinition, 4);
    f.cmdSuite_Click();
    EXPECT_EQ(f.EtatDefinition, 0);
    EXPECT_TRUE(f.CarteModifiee);
    EXPECT_EQ(f.DepartementsCarte[12].nom.trimmed(), QStringLiteral("Aveyron"));
    // The label hangs to the left of the pointer, its right edge at x = 300, and the stored
    // position is in twips. A label 53 pixels wide would give 300 - 53 = 247 pixels, or 3705 twips
    // at 15 to the pixel.
    EXPECT_FLOAT_EQ(f.DepartementsCarte[12].left, static_cast<float>(twips(300 - f.lblref[12]->width())));

    // Removed again from the list: back to its number.
    f.lstDepartement->setCurrentRow(11);
    f.lstDepartement_DblClick();
    EXPECT_EQ(f.EtatDefinition, 2);
    f.cmdSupprimer_Click();
    EXPECT_EQ(f.lstDepartement->item(11)->text(), QStringLiteral("12"));
    EXPECT_EQ(f.lblref[12], nullptr);

    // Closing saves the map into the user's folder; the country takes its names.
    f.lstDepartement->setCurrentRow(0);
    f.lstDepartement_DblClick();
    f.txtNom->setText(QStringLiteral("Capitale"));
    f.cmdSuite_Click();
    f.image1_Click();
    f.cmdSuite_Click();
    Modal::queueAnswer(QStringLiteral("frmORVMsgBox"), Modal::Ok); // France has no map in the test folders
    const bool fermee = f.fermeture();
    EXPECT_TRUE(fermee);
    EXPECT_TRUE(QFile::exists(dossierUtilisateur() + QStringLiteral("/atlantide.dat")));
    EXPECT_EQ(GLLesPays[2].departements[1].trimmed(), QStringLiteral("Capitale"));
    // An answer still queued here, when no notice came up, would make TearDown fail the test.
    Modal::clearAnswers();
    retireCartesUtilisateur();
}

TEST_F(ReferencesTest, UnChoixSurLaCarteSEcritDansLaFenetreQuiLaDemandee)
{
    retireCartesUtilisateur();
    TableCarte t;
    t[14].nom = QStringLiteral("Calvados");
    GLLesPays[2].id = 2;
    GLLesPays[2].nom = QStringLiteral("Atlantide");
    ASSERT_TRUE(sauveDataCarte(QStringLiteral("Atlantide"), t));
    QDialog appelant;
    // The window finds the caller's boxes by object name, so these names must match. Both boxes
    // are editable because they have no items: a fixed list in a QComboBox ignores a text that
    // matches none of them.
    auto *pays = new QComboBox(&appelant);
    pays->setObjectName(QStringLiteral("cboPays"));
    pays->setEditable(true);
    auto *dep = new QComboBox(&appelant);
    dep->setObjectName(QStringLiteral("cboDepartement"));
    dep->setEditable(true);
    // GLPaysDef picks the map shown, and with GLModeCarte at 1 a double click on a label makes the
    // choice and closes the window. GLPaysDef is put back to 1 at the end because TearDown does
    // not do it.
    GLPaysDef = 2;
    GLModeCarte = 1;
    {
        frmDefinitionCarte f;
        f.Appelant = &appelant;
        ASSERT_NE(f.lblref[14], nullptr);
        EXPECT_TRUE(f.lblref[14]->isVisibleTo(&f));
        f.lblref_DblClick(14);
        EXPECT_EQ(f.result(), QDialog::Accepted);
    }
    EXPECT_EQ(pays->currentText(), QStringLiteral("Atlantide"));
    EXPECT_EQ(dep->currentText(), QStringLiteral("Calvados"));
    GLPaysDef = 1;
    retireCartesUtilisateur();
}

TEST_F(ReferencesTest, LaCarteImprimeeAUnePageDeCartePuisLesClassements)
{
    retireCartesUtilisateur();
    GLLesPays[2].id = 2;
    GLLesPays[2].nom = QStringLiteral("Atlantide");
    GLLesPays[2].departements[14] = QStringLiteral("Calvados");
    TableCarte t;
    t[14].nom = QStringLiteral("Calvados");
    t[14].couleur = 255;
    ASSERT_TRUE(sauveDataCarte(QStringLiteral("Atlantide"), t));
    QImage image(60, 60, QImage::Format_RGB32);
    image.fill(Qt::green);
    // Qt reads GIF but cannot write it, so the second call stores PNG data under the .gif name. Qt
    // can still load it, since it can recognise the format from the file's content.
    ASSERT_TRUE(image.save(dossierUtilisateur() + QStringLiteral("/atlantide.gif")) ||
                image.save(dossierUtilisateur() + QStringLiteral("/atlantide.gif"), "PNG"));
    GLPaysDef = 2;
    GLModeCarte = 0;
    frmDefinitionCarte f;
    f.chkZero->setChecked(false);
    f.update_carte();
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("carte.pdf"));
    Printer p;
    p.beginToPdf(pdf);
    f.imprimeCarte(p);
    EXPECT_EQ(Printer::pdfPageCount(pdf), 2) << "the map, then the two empty rankings";
    GLPaysDef = 1;
    retireCartesUtilisateur();
}

TEST_F(ReferencesTest, UneImpressionDeLaCarteAnnuleeNeSignaleRien)
{
    GLModeCarte = 0;
    frmDefinitionCarte f;
    // No printer: the user is asked for the PDF file, and cancels.
    Modal::queueAnswer(QStringLiteral("SaveFile"), QString());
    const qsizetype avant = Modal::shownPrompts().size();
    f.imprimeCarte(printer());
    // The one new prompt is the file question itself; a second would be an error message, which a
    // user who cancelled must not get.
    EXPECT_EQ(Modal::shownPrompts().size(), avant + 1) << Modal::shownPrompts().join(QStringLiteral("|")).toStdString();
    EXPECT_FALSE(printer().jobOpen());
}

// The shipped map pictures hold two pixels for each pixel of the map's box
// (10068 x 9195 twips, 15 to the pixel), so that a screen of two device
// pixels to the pixel shows them sharp.
TEST_F(ReferencesTest, LesCartesLivreesSontNettesSurUnEcranDeRapportDeux)
{
    retireCartesUtilisateur();
    for (const char *nom : {"France", "France (DOM)", "Québec", "Suisse"}) {
        const QImage image(fichierCarte(QString::fromUtf8(nom), QStringLiteral(".gif")));
        ASSERT_FALSE(image.isNull()) << nom;
        // In whole numbers 20136 / 15 gives 1342 pixels, and 18390 / 15 gives 1226 for the height.
        EXPECT_GE(image.width(), 2 * 10068 / 15) << nom;
        EXPECT_GE(image.height(), 2 * 9195 / 15) << nom;
    }
}

TEST_F(ReferencesTest, LesCartesEtLesVillesLivreesSAccordent)
{
    retireCartesUtilisateur();
    // A first start: the four default countries take their departments from
    // the shipped maps, without a missing-map notice.
    InitFichierParcours();
    EXPECT_TRUE(Modal::shownPrompts().isEmpty()) << Modal::shownPrompts().join(QStringLiteral("|")).toStdString();
    for (int slot = 1; slot <= 4; ++slot) {
        const tPays &pays = GLLesPays[slot];
        const QString nom = pays.nom.trimmed();
        const QString carte = fichierCarte(nom, QStringLiteral(".dat"));
        ASSERT_FALSE(carte.isEmpty()) << nom.toStdString();
        EXPECT_FALSE(fichierCarte(nom, QStringLiteral(".gif")).isEmpty()) << nom.toStdString();
        TableCarte t;
        EXPECT_EQ(chargeDataCarte(carte, true, t), pays.nom.value()) << "the map bears its country's name";
        chargeDataCarte(carte, false, t);
        const ListeVilles villes = LitFichierVilles(CheminFichierVilles(nom));
        EXPECT_EQ(villes.lignesIgnorees, 0) << nom.toStdString();
        EXPECT_GE(villes.entrees.size(), 10) << nom.toStdString();
        for (const EntreeVille &v : villes.entrees) {
            EXPECT_FALSE(pays.departements[v.departement].isBlank()) << nom.toStdString() << " " << v.nom.toStdString();
            // The label of that department sits on the picture.
            const tDepartementCarte &d = t[v.departement];
            EXPECT_FALSE(nomDepartementCarte(d).isEmpty());
            // A label box is 795 x 270 twips and the picture's corner lies at 120, 240, so left
            // may go up to 9394 and top up to 9166, with 1 twip of tolerance included.
            EXPECT_GE(d.left, 120.0F);
            EXPECT_GE(d.top, 240.0F);
            EXPECT_LE(d.left + 795, 120 + 10068 + 1.0F);
            EXPECT_LE(d.top + 270, 240 + 9195 + 1.0F);
        }
    }
    // The loop above read the city files directly; this one checks the cities that
    // InitFichierParcours put in the store. They start at row 1, and GLNbVilles is one past the
    // last.
    for (int row = 1; row < GLNbVilles; ++row) {
        const tVille &v = GLLesVilles[row];
        const tPays &pays = GLLesPays[IndexPaysId(v.idPays)];
        EXPECT_FALSE(pays.departements[v.departement].isBlank()) << v.nom.trimmed().toStdString();
    }
}
