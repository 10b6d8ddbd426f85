// The statistics window offscreen: what it shows, its refusals, settings,
// printing and export.
#include "StatsFixture_test.h"

#include "core/Reglages.h"
#include "core/frmImprimer.h"
#include "platform/Modal.h"
#include "platform/PictureBox.h"
#include "platform/Printer.h"
#include "platform/ZebButton6.h"
#include "platform/testing/AutreEcran.h"
#include "statistics/frmStatistiques.h"
#include "store/ListControls.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>

namespace {

void cocheTexte(QListWidget *l, const QString &texte, bool on)
{
    for (int i = 0; i < l->count(); ++i) {
        if (l->item(i)->text() == texte)
            setItemSelected(l, i, on);
    }
}

// The print chooser's answer: the button its user presses.
void repondChoixImpression(ZebButton6 *frmImprimer::*bouton)
{
    Modal::queueHandler(QStringLiteral("frmImprimer"), [bouton](QDialog &d) {
        d.show();
        QTest::mouseClick(static_cast<frmImprimer &>(d).*bouton, Qt::LeftButton);
        return d.result();
    });
}

} // namespace

class FenetreStatTest : public StatsTest
{
protected:
    void SetUp() override
    {
        StatsTest::SetUp();
        GLChargeImageBouton = 0;
        plein(1, jour(2024, 1, 10), 500, 40, 8);
        plein(1, jour(2024, 2, 10), 600, 42, 7).idTypeParcours = 4;
        plein(2, jour(2024, 2, 11), 300, 30, 10);
        tReparation r;
        r.idVehicule = 1;
        r.dateReparation = jour(2024, 3, 1);
        r.lignes[1] = {1, 1, 80, 0};
        ajouteReparation(r);
    }
};

TEST_F(FenetreStatTest, TableauGraphiquesEtOnglets)
{
    frmStatistiques f;
    EXPECT_EQ(f.lblNbPlein->text(), QStringLiteral("3"));
    EXPECT_EQ(f.lblNbVehicule->text(), QStringLiteral("2"));
    ASSERT_EQ(f.cboVehicule->count(), 2);
    // Nothing ticked yet: no value, no graph.
    EXPECT_EQ(f.lblConso.moy->text(), QStringLiteral("?.??"));
    EXPECT_FALSE(f.lblPasGraphique->isHidden());
    cocheTexte(f.cboVehicule, QStringLiteral("Clio (AB-123)"), true);
    const TableauStat attendu = calculeTableau(f.selectionCourante());
    EXPECT_EQ(f.lblConso.moy->text(), attendu.conso.moy);
    EXPECT_EQ(f.lblDist.moy->text(), QStringLiteral("550,00"));
    EXPECT_EQ(f.lblNbPleinVehicule->text(), QStringLiteral("2"));
    EXPECT_TRUE(f.lblPasGraphique->isHidden());
    // The expense tab shows the total.
    f.SSTab1->setCurrentIndex(1);
    EXPECT_FALSE(f.lblMontantTotal->isHidden());
    EXPECT_TRUE(f.lblMontantTotal->text().startsWith(QStringLiteral("80,00")));
    f.Tag = QStringLiteral("NO");
}

// On a screen of two device pixels to the pixel the graph and the trip-type
// chart are drawn at the screen's resolution, not blown up from logical
// pixels, at the same logical size.
TEST_F(FenetreStatTest, GraphiqueEtCamembertNetsSurUnEcranHauteDensite)
{
    if (relanceAuRapport(2))
        return;
    frmStatistiques f;
    f.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&f));
    cocheTexte(f.cboVehicule, QStringLiteral("Clio (AB-123)"), true);
    for (PictureBox *image : {f.Pic1, f.picStat})
        verifieImageNette(*image);
    f.Tag = QStringLiteral("NO");
}

TEST_F(FenetreStatTest, PlusieursVehiculesSurPlusieursTypesRefuses)
{
    frmStatistiques f;
    f.Tag = QStringLiteral("NO");
    cocheTexte(f.cboVehicule, QStringLiteral("Clio (AB-123)"), true);
    cocheTexte(f.cboParcours, QStringLiteral("Ville"), true);
    cocheTexte(f.cboParcours, QStringLiteral("Autoroute"), true);
    // One vehicle, several rows: series per trip type, the graph choice locked.
    EXPECT_FALSE(f.cboChoixGraphique->isEnabled());
    Modal::queueAnswer(QStringLiteral("frmORVMsgBox"), 1);
    cocheTexte(f.cboVehicule, QStringLiteral("Kangoo (CD-456)"), true);
    ASSERT_FALSE(Modal::shownPrompts().isEmpty());
    EXPECT_TRUE(Modal::shownPrompts().last().contains(Msg(329)));
    // Three rows ticked against two vehicles: the default vehicle stays alone.
    QStringList coches;
    for (int i = 0; i < f.cboVehicule->count(); ++i) {
        if (isItemSelected(f.cboVehicule, i))
            coches << f.cboVehicule->item(i)->text();
    }
    EXPECT_EQ(coches, QStringList{QStringLiteral("Clio (AB-123)")});
}

TEST_F(FenetreStatTest, ReglagesEcritsSaufPourLeTagNO)
{
    ecritNombre(QStringLiteral("Stats"), QStringLiteral("chkAutoFit"), 1);
    {
        frmStatistiques f;
        f.chkAutoFit->setChecked(false);
        f.Tag = QStringLiteral("NO");
        f.close();
    }
    EXPECT_EQ(litEntier(QStringLiteral("Stats"), QStringLiteral("chkAutoFit"), 9), 1);
    {
        frmStatistiques f;
        EXPECT_TRUE(f.chkAutoFit->isChecked());
        f.chkAutoFit->setChecked(false);
        QTest::mouseClick(f.cmdOK, Qt::LeftButton);
    }
    EXPECT_EQ(litEntier(QStringLiteral("Stats"), QStringLiteral("chkAutoFit"), 9), 0);
    EXPECT_NE(litSimple(QStringLiteral("Position"), QStringLiteral("StatWidth"), 0), 0.0f);
}

TEST_F(FenetreStatTest, ImpressionEtAnnulation)
{
    QTemporaryDir dossier;
    const QString pdf = dossier.filePath(QStringLiteral("stat.pdf"));
    frmStatistiques f;
    f.Tag = QStringLiteral("NO");
    cocheTexte(f.cboVehicule, QStringLiteral("Clio (AB-123)"), true);
    // Cancelled: nothing printed, and the tag does not stay behind.
    repondChoixImpression(&frmImprimer::cmdAnnuler);
    f.cmdImprimer_Click();
    EXPECT_TRUE(f.Tag.isEmpty());
    EXPECT_FALSE(QFile::exists(pdf));
    // All three sections: three pages, numbered 1 to 3.
    GLImpression_stat_legende = GLImpression_stat_graph_principal = 1;
    GLImpression_stat_graph_parcours = GLImpression_stat_graph_frais = 1;
    repondChoixImpression(&frmImprimer::cmdImprimer);
    printer().beginToPdf(pdf);
    f.cmdImprimer_Click();
    EXPECT_EQ(Printer::pdfPageCount(pdf), 3);
    // No graph point: the table's page says so, and nothing more is printed.
    cocheTexte(f.cboVehicule, QStringLiteral("Clio (AB-123)"), false);
    repondChoixImpression(&frmImprimer::cmdImprimer);
    printer().beginToPdf(pdf);
    f.cmdImprimer_Click();
    EXPECT_EQ(Printer::pdfPageCount(pdf), 1);
    // Only the charts chosen: the one page with the notice, nothing of the charts.
    GLImpression_stat_legende = GLImpression_stat_graph_principal = 0;
    repondChoixImpression(&frmImprimer::cmdImprimer);
    printer().beginToPdf(pdf);
    f.cmdImprimer_Click();
    EXPECT_EQ(Printer::pdfPageCount(pdf), 1);
    GLImpression_stat_legende = GLImpression_stat_graph_principal = 1;
    f.Tag = QStringLiteral("NO");
}

TEST_F(FenetreStatTest, SortieTexte)
{
    QTemporaryDir dossier;
    const QString chemin = dossier.filePath(QStringLiteral("stat.txt"));
    frmStatistiques f;
    f.Tag = QStringLiteral("NO");
    cocheTexte(f.cboVehicule, QStringLiteral("Clio (AB-123)"), true);
    Modal::queueAnswer(QStringLiteral("SaveFile"), chemin);
    f.cmdTexte_Click();
    QFile fichier(chemin);
    ASSERT_TRUE(fichier.open(QIODevice::ReadOnly));
    EXPECT_TRUE(fichier.readAll().contains("10/01/2024;8\r\n"));
    // Cancelling the dialog writes nothing and says nothing.
    Modal::queueAnswer(QStringLiteral("SaveFile"), QString());
    f.cmdTexte_Click();
    f.Tag = QStringLiteral("NO");
}

TEST_F(FenetreStatTest, BoutonsDePeriodeEtDeTranche)
{
    frmStatistiques f;
    f.Tag = QStringLiteral("NO");
    f.optPeriode[1]->click();
    EXPECT_TRUE(f.cboAnnee->isEnabled());
    EXPECT_FALSE(f.cboMois->isEnabled());
    f.cboAnnee->setCurrentText(QStringLiteral("2089"));
    f.cmdAnneePlus_Click();
    EXPECT_EQ(f.cboAnnee->currentText(), QStringLiteral("1990"));
    f.cmdAnneeMoins_Click();
    EXPECT_EQ(f.cboAnnee->currentText(), QStringLiteral("2089"));
    f.cboMois->setCurrentText(GLLesMois[12].nom);
    f.cmdMoisPlus_Click();
    EXPECT_EQ(f.cboMois->currentText(), GLLesMois[1].nom);
    EXPECT_EQ(f.cboAnnee->currentText(), QStringLiteral("2089"));
    // The slice length: a text that is no number is refused, a short one becomes 5000.
    f.cboChoixGraphique->setCurrentText(Msg(701));
    f.cboChoixGraphique_Click();
    EXPECT_FALSE(f.txtPeriodeKm->isHidden());
    EXPECT_FALSE(f.chkMoyenne->isEnabled());
    f.txtPeriodeKm->setText(QStringLiteral("abc"));
    Modal::queueAnswer(QStringLiteral("frmORVMsgBox"), 1);
    f.cmdActualiserPeriode_Click();
    EXPECT_TRUE(Modal::shownPrompts().last().contains(Msg(99)));
    f.txtPeriodeKm->setText(QStringLiteral("-1200"));
    f.cmdActualiserPeriode_Click();
    EXPECT_EQ(f.txtPeriodeKm->text(), QStringLiteral("5000"));
    f.txtPeriodeKm->setText(QStringLiteral("-7000"));
    f.cmdActualiserPeriode_Click();
    EXPECT_EQ(f.txtPeriodeKm->text(), QStringLiteral("7000"));
}

// The slice chart draws fewer points than there are fill-ups; the count
// beside it still names the fill-ups.
TEST_F(FenetreStatTest, NombreDePleinsDuGraphiqueParTranches)
{
    frmStatistiques f;
    f.Tag = QStringLiteral("NO");
    cocheTexte(f.cboVehicule, QStringLiteral("Clio (AB-123)"), true);
    cocheTexte(f.cboVehicule, QStringLiteral("Kangoo (CD-456)"), true);
    f.txtPeriodeKm->setText(QStringLiteral("1000"));
    f.cboChoixGraphique->setCurrentText(Msg(701));
    f.cboChoixGraphique_Click();
    EXPECT_TRUE(f.lblPasGraphique->isHidden());
    EXPECT_EQ(f.lblNbPleinVehicule->text(), QStringLiteral("3"));
}

TEST_F(FenetreStatTest, GroupesEtToutSelectionner)
{
    GLLesGroupes[1].nom = QStringLiteral("Famille");
    GLLesGroupes[1].idVehicules[1] = 2;
    GLLesGroupes[1].idVehicules[2] = 1;
    frmStatistiques f;
    f.Tag = QStringLiteral("NO");
    f.cboVehiculeGroupe->setCurrentIndex(1);
    f.cboVehiculeGroupe_Click();
    ASSERT_EQ(f.cboGroupe->count(), 1);
    setItemSelected(f.cboGroupe, 0, true);
    // The group's members fill the vehicle list, all ticked, and the table follows.
    ASSERT_EQ(f.cboVehicule->count(), 2);
    EXPECT_TRUE(isItemSelected(f.cboVehicule, 0) && isItemSelected(f.cboVehicule, 1));
    EXPECT_EQ(f.lblNbPlein->text(), QStringLiteral("3"));
    EXPECT_EQ(f.lblNbPleinVehicule->text(), QStringLiteral("3"));
    // Unticking the group changes nothing.
    setItemSelected(f.cboGroupe, 0, false);
    EXPECT_EQ(f.cboVehicule->count(), 2);
    // Select none, then all, of the trip types with the list's buttons.
    QTest::mouseClick(f.cboParcours->viewport(), Qt::RightButton);
    EXPECT_FALSE(f.cmdSelectionner->isHidden());
    f.cmdDeselectionner_Click();
    EXPECT_EQ(f.lblNbPleinVehicule->text(), QStringLiteral("0"));
    // Every row against two vehicles is refused: more rows than vehicles, so
    // the default vehicle alone stays.
    Modal::queueAnswer(QStringLiteral("frmORVMsgBox"), 1);
    f.cmdSelectionner_Click();
    EXPECT_TRUE(Modal::shownPrompts().last().contains(Msg(329)));
    EXPECT_EQ(f.selectionCourante().vehicules, QStringList{QStringLiteral("Clio (AB-123)")});
    EXPECT_EQ(f.lblNbPleinVehicule->text(), QStringLiteral("2"));
    f.cmdAnnuler_Click();
    EXPECT_TRUE(f.cmdSelectionner->isHidden());
}

TEST_F(FenetreStatTest, OngletDesFraisEtSeuil)
{
    frmStatistiques f;
    f.Tag = QStringLiteral("NO");
    f.optBarre->click();
    f.SSTab1->setCurrentIndex(1);
    // Bars: the pie threshold stays hidden; back to the pie it shows.
    EXPECT_TRUE(f.chkLegendeCamenbert->isHidden());
    f.optCamenbert->click();
    EXPECT_FALSE(f.chkLegendeCamenbert->isHidden());
    f.txtLegendeCamenbert->setText(QStringLiteral("4,5"));
    f.txtLegendeCamenbert_LostFocus();
    EXPECT_FLOAT_EQ(GLLegendeCamenbertValue, 4.5f);
    f.txtLegendeCamenbert->setText(QStringLiteral("x"));
    f.txtLegendeCamenbert_LostFocus();
    EXPECT_FLOAT_EQ(GLLegendeCamenbertValue, 0.0f);
    GLLegendeCamenbertValue = 2.5f;
    // Income: the purchase and the fill-ups give way to the sale.
    f.optRecette->click();
    EXPECT_FALSE(f.chkPlein->isEnabled());
    EXPECT_TRUE(f.chkPrixVenteVehicule->isEnabled());
}

TEST_F(FenetreStatTest, ChampsSupplementairesDansLesListesEtLeTableau)
{
    const auto champ = [](int slot, int16_t id, const QString &nom, int32_t type) {
        GLLesChamps[slot] = tChamp{};
        GLLesChamps[slot].id = id;
        GLLesChamps[slot].nom = nom;
        GLLesChamps[slot].type = type;
        GLLesChamps[slot].valeurs.redimPreserve(1);
        GLLesChamps[slot].valeurs[1] = QStringLiteral("A");
    };
    champ(1, 11, QStringLiteral("Conducteur"), 2);
    champ(2, 12, QStringLiteral("Heure"), 3);
    champ(3, 13, QStringLiteral("Route"), 2);
    GLNbChamps = 3;
    GLLesPleins[0].champs.redimPreserve(2);
    GLLesPleins[0].champs[2] = {12, QStringLiteral("08:30:00")};
    frmStatistiques f;
    f.Tag = QStringLiteral("NO");
    QStringList tri;
    for (int i = 0; i < f.cboTri->count(); ++i)
        tri << f.cboTri->itemText(i);
    EXPECT_EQ(tri, (QStringList{Msg(13), QStringLiteral("Conducteur"), QStringLiteral("Route")}));
    EXPECT_EQ(f.cboChoixGraphique->count(), 10);
    EXPECT_GE(f.cboChoixGraphique->findText(QStringLiteral("Heure")), 0);
    ASSERT_EQ(f.lblRef.size(), 2u);
    EXPECT_EQ(f.lblRef[1].nom->text(), QStringLiteral("Heure"));
    cocheTexte(f.cboVehicule, QStringLiteral("Clio (AB-123)"), true);
    EXPECT_EQ(f.lblRef[1].moy->text(), QStringLiteral("08:30:00"));
    // A list field in cboTri: its values, the all-values row ticked, no moving average.
    f.cboTri->setCurrentIndex(1);
    f.cboTri_Click();
    EXPECT_EQ(f.cboParcours->count(), 2);
    EXPECT_FALSE(f.chkMoyenne->isEnabled());
}

TEST_F(FenetreStatTest, ImpressionImpossibleAbandonneeEtSignalee)
{
    frmStatistiques f;
    f.Tag = QStringLiteral("NO");
    cocheTexte(f.cboVehicule, QStringLiteral("Clio (AB-123)"), true);
    GLImpression_stat_legende = 1;
    repondChoixImpression(&frmImprimer::cmdImprimer);
    printer().beginToPdf(QStringLiteral("/dossier/absent/stat.pdf"));
    Modal::queueAnswer(QStringLiteral("frmORVMsgBox"), 1);
    f.cmdImprimer_Click();
    ASSERT_FALSE(Modal::shownPrompts().isEmpty());
    EXPECT_TRUE(Modal::shownPrompts().last().contains(QStringLiteral("cmdImprimer_Click")));
    EXPECT_FALSE(printer().jobOpen());
    EXPECT_FALSE(QFile::exists(QStringLiteral("/dossier/absent/stat.pdf")));
}

// The Menu key and Shift+F10 in the vehicle or the trip-type list show its
// select-all buttons, as the right button does; Tab goes from the list to
// them, and they act on that list.
TEST_F(FenetreStatTest, LesBoutonsDUneListeAuClavier)
{
    frmStatistiques f;
    f.Tag = QStringLiteral("NO");
    f.show();
    f.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
    const struct
    {
        QListWidget *liste;
        Qt::Key touche;
        Qt::KeyboardModifiers modificateurs;
        int tabulations; // to the button pressed
        bool coche;
    } cas[] = {
        {f.cboVehicule, Qt::Key_Menu, Qt::NoModifier, 1, true},
        {f.cboParcours, Qt::Key_F10, Qt::ShiftModifier, 2, false},
    };
    for (const auto &c : cas) {
        SCOPED_TRACE(c.liste->objectName().toStdString());
        f.cmdAnnuler_Click();
        c.liste->setFocus();
        ASSERT_EQ(QApplication::focusWidget(), c.liste);
        QTest::keyClick(QApplication::focusWidget(), c.touche, c.modificateurs);
        EXPECT_TRUE(f.cmdSelectionner->isVisible());
        EXPECT_TRUE(f.cmdDeselectionner->isVisible());
        EXPECT_EQ(QApplication::focusWidget(), c.liste);
        for (int i = 0; i < c.tabulations; ++i)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), c.coche ? f.cmdSelectionner : f.cmdDeselectionner);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
        ASSERT_GT(c.liste->count(), 1);
        for (int i = 0; i < c.liste->count(); ++i)
            EXPECT_EQ(isItemSelected(c.liste, i), c.coche) << i;
    }
}
