/*
 * Tests the ways into and out of the vehicle window: opened on one vehicle, opened by creating a
 * new base, opened with read-only access, and closed by Cancel, Escape or the close box. Modal
 * openings are observed from queued handlers that run while the window is up. ModeSaisie and
 * GLNiveauAcces are shared globals that change how the window behaves.
 */
#include "VehiculesFixture_test.h"

#include "core/OrvMesgBox.h"
#include "platform/ZebButton6.h"
#include "vehicles/OuvertureVehicules.h"
#include "vehicles/frmVehicule.h"

#include <QLineEdit>
#include <QListWidget>
#include <QTest>

TEST_F(VehiculesTest, EnModeQuatreLaFenetreSOuvreSurLeVehiculeEtAnnulerLaFerme)
{
    vehicule(1, 1, QStringLiteral("Berline"), QStringLiteral("AB-1"));
    vehicule(2, 2, QStringLiteral("Citadine"), QStringLiteral("CD-2"));
    bool vue = false;
    Modal::queueHandler(QStringLiteral("frmVehicule"), [&](QDialog &d) {
        auto &f = static_cast<frmVehicule &>(d);
        vue = true;
        EXPECT_EQ(ModeSaisie, 4);
        EXPECT_EQ(f.ActionEnCours, kActionModification);
        EXPECT_EQ(f.IndexVehiculeModifie, 2);
        EXPECT_EQ(f.txtNom->text(), QStringLiteral("Citadine"));
        EXPECT_FALSE(f.cmdImprimer->isEnabled());
        f.cmdAnnuler_Click();
        EXPECT_EQ(d.result(), QDialog::Accepted) << "Annuler closes the window in this mode";
        return d.result();
    });
    ouvreFrmVehiculeSurVehicule(2);
    // Proves the handler ran; otherwise its expectations would be skipped silently.
    EXPECT_TRUE(vue);
    // The mode lasts only as long as the window: 4 inside the handler, 0 afterwards.
    EXPECT_EQ(ModeSaisie, 0);
}

TEST_F(VehiculesTest, UneNouvelleBaseOuvreLaFenetreDesVehicules)
{
    // The links must be in place before NouvelleBase, which reaches the vehicle window through
    // them.
    installeLiensVehicules();
    Modal::queueAnswer(QStringLiteral("frmORVMsgBox"), Modal::Yes);
    bool vue = false;
    Modal::queueHandler(QStringLiteral("frmVehicule"), [&](QDialog &d) {
        vue = true;
        return d.result();
    });
    NouvelleBase(-1);
    EXPECT_TRUE(vue);
}

TEST_F(VehiculesTest, EnLectureSeuleRienNeSEnregistreMaisUnVehiculeSeLit)
{
    vehicule(1, 1, QStringLiteral("Berline"), QStringLiteral("AB-1"));
    // Set before the window is built, because the buttons are checked straight after construction.
    GLNiveauAcces = 1;
    frmVehicule f;
    for (ZebButton6 *b : {f.cmdValider, f.cmdModifier, f.cmdSupprimer, f.cmdAjouter, f.cmdDeleteAllPicture})
        EXPECT_FALSE(b->isEnabled()) << b->objectName().toStdString();
    f.lstVehicule->setCurrentRow(0);
    f.lstVehicule_DblClick();
    EXPECT_EQ(f.ActionEnCours, kActionModification);
    EXPECT_EQ(f.txtImmatriculation->text(), QStringLiteral("AB-1"));
    EXPECT_FALSE(f.cmdValider->isEnabled());
    EXPECT_FALSE(f.cmdSupprimerPlein->isEnabled());
}

TEST_F(VehiculesTest, EchapAnnuleLaSaisieLaCaseDeFermetureFermeLaFenetre)
{
    frmVehicule f;
    f.show();
    f.cmdAjouter_Click();
    QTest::keyClick(&f, Qt::Key_Escape);
    EXPECT_EQ(f.ActionEnCours, kActionConsultation);
    EXPECT_TRUE(f.isVisible());
    // A second entry is started so that closing is tried while one is in progress.
    f.cmdAjouter_Click();
    f.close();
    EXPECT_FALSE(f.isVisible());
}
