// The statistics window offscreen: what it shows, its refusals, settings,
// printing and export.
#include "StatsFixture_test.h"

#include "core/Reglages.h"
#include "core/frmImprimer.h"
#include "platform/Modal.h"
#include "platform/PictureBox.h"
#include "platform/Printer.h"
#include "platform/ZebButton6.h"
#include "statistics/frmStatistiques.h"
#include "store/ListControls.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QListWidget>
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
    Modal::queueHandler(QStringLiteral("frmImprimer"), [](QDialog &d) {
        d.show();
        QTest::mouseClick(static_cast<frmImprimer &>(d).cmdAnnuler, Qt::LeftButton);
        return d.result();
    });
    f.cmdImprimer_Click();
    EXPECT_TRUE(f.Tag.isEmpty());
    EXPECT_FALSE(QFile::exists(pdf));
    // All three sections: three pages, numbered 1 to 3.
    GLImpression_stat_legende = GLImpression_stat_graph_principal = 1;
    GLImpression_stat_graph_parcours = GLImpression_stat_graph_frais = 1;
    Modal::queueHandler(QStringLiteral("frmImprimer"), [](QDialog &d) {
        d.show();
        QTest::mouseClick(static_cast<frmImprimer &>(d).cmdImprimer, Qt::LeftButton);
        return d.result();
    });
    printer().beginToPdf(pdf);
    f.cmdImprimer_Click();
    EXPECT_EQ(Printer::pdfPageCount(pdf), 3);
    // No graph point: the other sections still print on their pages.
    cocheTexte(f.cboVehicule, QStringLiteral("Clio (AB-123)"), false);
    Modal::queueHandler(QStringLiteral("frmImprimer"), [](QDialog &d) {
        d.show();
        QTest::mouseClick(static_cast<frmImprimer &>(d).cmdImprimer, Qt::LeftButton);
        return d.result();
    });
    printer().beginToPdf(pdf);
    f.cmdImprimer_Click();
    EXPECT_EQ(Printer::pdfPageCount(pdf), 3);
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
