#include "core/Reglages.h"
#include "core/Translate.h"
#include "core/frmImprimer.h"
#include "platform/PictureBox.h"
#include "platform/Printer.h"
#include "platform/SettingsStore.h"
#include "platform/Twips.h"
#include "platform/ZebButton6.h"
#include "platform/testing/AutreEcran.h"
#include "reports/frmRapport.h"
#include "reports/tests/RapportFixture_test.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QRadioButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

// The report window over two vehicles, the main window's selector holding
// the first one ticked.
class FenetreRapportTest : public RapportTest
{
protected:
    void SetUp() override
    {
        RapportTest::SetUp();
        for (const char *s : {"Rapport", "Position", "DialogBox"})
            SettingsStore::deleteSection(QString::fromLatin1(s));
        vehicule(1, 1, QStringLiteral("Clio"), QStringLiteral("AB-1"), 0, jour(2006, 1, 1));
        vehicule(2, 2, QStringLiteral("Zoe"), QStringLiteral("CD-2"), 0, jour(2006, 1, 1));
        plein(1, jour(2006, 1, 20), 1000, 50, 60);
        plein(1, jour(2006, 3, 20), 2000, 40, 55.5f);
        plein(2, jour(2006, 2, 10), 300, 20, 30);
        depense(1, jour(2006, 4, 2), 120);
        selecteurPrincipal({0});
    }
};

TEST_F(FenetreRapportTest, ChargementCopieLaSelectionEtCalcule)
{
    frmRapport f;
    ASSERT_EQ(f.lstVehicule->count(), 2);
    EXPECT_TRUE(isItemSelected(f.lstVehicule, 0));
    EXPECT_FALSE(isItemSelected(f.lstVehicule, 1));
    EXPECT_TRUE(f.optMois->isChecked());
    EXPECT_EQ(f.lstKilometrage->item(0)->text(), QStringLiteral("*Clio (AB-1) *"));
    EXPECT_EQ(f.lblResume.at(QStringLiteral("lblKm_max"))->text(), f.resultat.etiquettes.at("lblKm_max").texte);

    // "Tout sélectionner" adds the second vehicle's heading.
    f.cmdSelectionner_Click();
    EXPECT_TRUE(f.lstKilometrage->findItems(QStringLiteral("*Zoe (CD-2) *"), Qt::MatchExactly).size() == 1);
}

// On a screen of two device pixels to the pixel the report's graph is drawn
// at the screen's resolution, not blown up from logical pixels.
TEST_F(FenetreRapportTest, LeGraphiqueEstNetSurUnEcranHauteDensite)
{
    if (relanceAuRapport(2))
        return;
    frmRapport f;
    f.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&f));
    QCoreApplication::processEvents();
    verifieImageNette(*f.Pic1);
    f.Tag = QStringLiteral("NO");
}

TEST_F(FenetreRapportTest, ReglesDesPeriodes)
{
    frmRapport f;
    f.chkAnnee->setChecked(true);
    EXPECT_FALSE(f.chkToutPlein->isChecked());
    EXPECT_TRUE(f.cboAnnee->isEnabled());
    f.cboAnnee->setCurrentText(QStringLiteral("2089"));
    f.cmdAnneePlus_Click();
    EXPECT_EQ(f.cboAnnee->currentText(), QStringLiteral("1990"));
    f.cmdAnneeMoins_Click();
    EXPECT_EQ(f.cboAnnee->currentText(), QStringLiteral("2089"));
    f.cboAnnee->setCurrentText(QStringLiteral("2006"));
    EXPECT_EQ(f.tabRapport.nbPeriodes, 12);
    EXPECT_EQ(f.tabRapport.cell(1, 1).periode, 200601);

    f.optAnnee->setChecked(true);
    EXPECT_TRUE(f.chkToutPlein->isChecked());
    EXPECT_FALSE(f.chkAnnee->isChecked());
    EXPECT_FALSE(f.cboAnnee->isEnabled());
    EXPECT_TRUE(f.tabRapport.periode.annees);

    f.chkToutPlein->setChecked(false);
    EXPECT_TRUE(f.chkAnnee->isChecked());
    EXPECT_TRUE(f.optMois->isChecked());
}

// Fuel used computes with interpolation and gives the box back unticked;
// "Coût réel" enables the logarithmic box and has no blank before "(".
TEST_F(FenetreRapportTest, SeriesEtLeursLegendes)
{
    frmRapport f;
    f.chkInterpoler->setChecked(false);
    f.optCarburant->setChecked(true);
    EXPECT_FALSE(f.chkInterpoler->isChecked());
    EXPECT_TRUE(f.chkCarburantCumule->isEnabled());
    EXPECT_FALSE(f.chkLog->isEnabled());
    EXPECT_FALSE(f.lblCout->isVisibleTo(&f));
    f.optAmortissement->setChecked(true);
    EXPECT_TRUE(f.chkLog->isEnabled());
    EXPECT_EQ(f.Label5->text(), Msg(271) + QStringLiteral("(Euro)"));
}

// The cost per distance deducts the income: a month of income shows a
// negative cost, and the labels say what the costs are.
TEST_F(FenetreRapportTest, LeCoutAuKmDeduitLesRecettesEtLeDit)
{
    depense(1, jour(2006, 3, 25), 500, true);
    frmRapport f;
    f.chkInterpoler->setChecked(false);
    f.chkZero->setChecked(false);
    f.optCout->setChecked(true);
    EXPECT_TRUE(f.Label7->text().contains(QStringLiteral("recettes"))) << f.Label7->text().toStdString();
    EXPECT_EQ(f.lblResume.at(QStringLiteral("lblCout_min_date"))->text(), QStringLiteral("03/2006"));
    EXPECT_TRUE(f.lblResume.at(QStringLiteral("lblCout_min"))->text().startsWith(QLatin1Char('-')));
    EXPECT_TRUE(f.lblCoutGlobal->isVisibleTo(&f));
    EXPECT_FALSE(f.lblCoutGlobal->text().isEmpty());
    f.optCarburant->setChecked(true);
    EXPECT_FALSE(f.lblCoutGlobal->isVisibleTo(&f)) << "no cost shown, no label";
    f.Tag = QStringLiteral("NO");
}

// Closed with the tag "NO", the window writes none of its settings.
TEST_F(FenetreRapportTest, FermetureSansReglagesAvecNO)
{
    {
        frmRapport f;
        f.optRecette->setChecked(true);
        f.Tag = QStringLiteral("NO");
        f.reject();
    }
    EXPECT_TRUE(SettingsStore::allOf(QStringLiteral("Rapport")).isEmpty());
    {
        frmRapport f;
        f.optRecette->setChecked(true);
        f.accept();
    }
    frmRapport f;
    EXPECT_TRUE(f.optRecette->isChecked());
}

// A place stored on a taller screen: the window comes up whole on this one,
// its buttons in view.
TEST_F(FenetreRapportTest, UneTaillePlusGrandeQueLEcranGardeLesBoutonsAccessibles)
{
    frmRapport f;
    const QRect zone = f.screen()->availableGeometry();
    for (const auto &[cle, pixels] : {std::pair{"RapportLeft", 0},
                                      {"RapportTop", 0},
                                      {"RapportWidth", zone.width() + 300},
                                      {"RapportHeight", zone.height() + 300}})
        ecritSimple(QStringLiteral("Position"), QString::fromLatin1(cle), static_cast<float>(twipsEcran(pixels)));
    f.show();
    EXPECT_TRUE(zone.contains(f.frameGeometry())) << f.frameGeometry().height() << " in " << zone.height();
    const QRect bouton(f.cmdOk->mapTo(&f, QPoint(0, 0)), f.cmdOk->size());
    EXPECT_TRUE(f.rect().contains(bouton)) << bouton.y() << " " << f.height();
    f.Tag = QStringLiteral("NO");
}

namespace {

// What the Texte button writes, the file's name given to its prompt.
QByteArray exporteTexte(frmRapport &f)
{
    QTemporaryDir dossier;
    const QString chemin = dossier.filePath(QStringLiteral("rapport.txt"));
    Modal::queueAnswer(QStringLiteral("SaveFile"), chemin);
    f.cmdTexte_Click();
    QFile fichier(chemin);
    return fichier.open(QIODevice::ReadOnly) ? fichier.readAll() : QByteArray();
}

} // namespace

// The export: header lines, the names, one line per shown period; the
// golden file holds the lines after the two dated header lines.
TEST_F(FenetreRapportTest, ExportTexte)
{
    frmRapport f;
    f.chkInterpoler->setChecked(false);
    setItemSelected(f.lstVehicule, 1, true);
    f.optDepenseTotal->setChecked(true);
    const QList<QByteArray> lignes = exporteTexte(f).split('\n');
    ASSERT_GE(lignes.size(), 5);
    const QByteArray attendu = "# D\xe9penses totales\r\nDate;Clio;Zoe\r\n01/2006;60;0\r\n02/2006;60;30\r\n"
                               "03/2006;115,5;30\r\n04/2006;235,5;30\r\n";
    QByteArray lu;
    for (int i = 2; i < lignes.size(); ++i)
        lu += lignes[i] + (i + 1 < lignes.size() ? "\n" : "");
    EXPECT_EQ(lu, attendu);
    EXPECT_TRUE(lignes[0].startsWith("# "));
}

// The distance of a period is a difference of readings: written without the
// noise of the subtraction, but with every decimal of the readings (an
// odometer read to the tenth of a metre).
TEST_F(FenetreRapportTest, ExportDesDistancesSansBruitDeCalcul)
{
    plein(1, jour(2006, 5, 20), 100000.47, 40, 50);
    plein(1, jour(2006, 6, 20), 100810.29, 40, 50);
    plein(1, jour(2006, 7, 20), 102044.8578, 40, 50);
    frmRapport f;
    f.chkInterpoler->setChecked(false);
    f.optKilometrage->setChecked(true);
    const QByteArray texte = exporteTexte(f);
    EXPECT_TRUE(texte.contains("\r\n06/2006;809,82\r\n"));
    EXPECT_TRUE(texte.contains("\r\n07/2006;1234,5678\r\n"));
}

// Groups mode: one group at a time, its members all selected in the hidden
// vehicle list; unchecking the checked group changes nothing.
TEST_F(FenetreRapportTest, UnGroupeALaFois)
{
    GLLesGroupes[1].nom = QStringLiteral("Famille");
    GLLesGroupes[1].idVehicules[1] = 1;
    GLLesGroupes[1].idVehicules[2] = 2;
    GLLesGroupes[2].nom = QStringLiteral("Travail");
    GLLesGroupes[2].idVehicules[1] = 2;
    frmRapport f;
    f.cboVehiculeGroupe->setCurrentIndex(1);
    f.cboVehiculeGroupe_Click();
    ASSERT_EQ(f.lstGroupe->count(), 2);
    setItemSelected(f.lstGroupe, 0, true);
    EXPECT_EQ(f.lstVehicule->count(), 2);
    EXPECT_TRUE(isItemSelected(f.lstVehicule, 0) && isItemSelected(f.lstVehicule, 1));
    EXPECT_TRUE(f.lstKilometrage->findItems(QStringLiteral("*Zoe (CD-2) *"), Qt::MatchExactly).size() == 1);
    setItemSelected(f.lstGroupe, 1, true);
    EXPECT_FALSE(isItemSelected(f.lstGroupe, 0));
    EXPECT_EQ(f.lstVehicule->count(), 1);
    setItemSelected(f.lstGroupe, 1, false);
    EXPECT_EQ(f.lstVehicule->count(), 1);
}

// "Imprimer": the print dialog's choice, then the legend and graph page and
// the listing; a cancelled dialog prints nothing.
TEST_F(FenetreRapportTest, ImpressionDepuisLaFenetre)
{
    GLImpression_rapport_legende = GLImpression_rapport_graph = GLImpression_rapport_listing = 1;
    frmRapport f;
    QTemporaryDir dossier;
    const QString chemin = dossier.filePath(QStringLiteral("rapport.pdf"));
    Modal::queueHandler(QStringLiteral("frmImprimer"), [](QDialog &d) {
        auto &dialogue = static_cast<frmImprimer &>(d);
        dialogue.Form_Activate();
        dialogue.cmdImprimer_Click();
        return 1;
    });
    printer().beginToPdf(chemin);
    f.cmdImprimer_Click();
    EXPECT_EQ(Printer::pdfPageCount(chemin), 2);

    const QString annule = dossier.filePath(QStringLiteral("annule.pdf"));
    Modal::queueHandler(QStringLiteral("frmImprimer"), [](QDialog &d) {
        auto &dialogue = static_cast<frmImprimer &>(d);
        dialogue.Form_Activate();
        dialogue.cmdAnnuler_Click();
        return 0;
    });
    printer().beginToPdf(annule);
    f.cmdImprimer_Click();
    EXPECT_EQ(f.Tag, QStringLiteral("annuler"));
    EXPECT_FALSE(QFile::exists(annule));
}

// With no printer the job asks for a file; cancelling that choice is the
// user's decision, not an error to report, and the next job starts afresh.
TEST_F(FenetreRapportTest, FichierDImpressionAnnuleSansMessage)
{
    GLImpression_rapport_legende = GLImpression_rapport_graph = GLImpression_rapport_listing = 1;
    frmRapport f;
    const auto imprimer = [] {
        Modal::queueHandler(QStringLiteral("frmImprimer"), [](QDialog &d) {
            auto &dialogue = static_cast<frmImprimer &>(d);
            dialogue.Form_Activate();
            dialogue.cmdImprimer_Click();
            return 1;
        });
    };
    imprimer();
    printer().beginToPdf(QString()); // no file named beforehand: the job asks
    Modal::queueAnswer(QStringLiteral("SaveFile"), QString());
    f.cmdImprimer_Click();
    EXPECT_EQ(Modal::pendingAnswers(), 0);
    EXPECT_FALSE(Modal::shownPrompts().join(QLatin1Char('\n')).contains(QStringLiteral("32755")));
    EXPECT_FALSE(printer().jobOpen());

    QTemporaryDir dossier;
    const QString chemin = dossier.filePath(QStringLiteral("rapport.pdf"));
    imprimer();
    printer().beginToPdf(chemin);
    f.cmdImprimer_Click();
    EXPECT_EQ(Printer::pdfPageCount(chemin), 2);
}
