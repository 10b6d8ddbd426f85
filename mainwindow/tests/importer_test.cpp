// The File menu's import and export entry: refused without a vehicle, else
// the window whose import reaches the main window's grid and notebook.
#include "FenetreFixture_test.h"

#include "importexport/frmImport.h"
#include "platform/ZebButton6.h"

#include <QCheckBox>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>

using ImporterTest = FenetreTest;

TEST_F(ImporterTest, SansVehiculeLeMenuLeDitEtAvecUnVehiculeLaFenetreImporte)
{
    ASSERT_TRUE(fenetre->mnuImporter->isEnabled());
    Modal::queueAnswer(QStringLiteral("frmORVMsgBox"), Modal::Ok);
    fenetre->mnuImporter->trigger();
    EXPECT_EQ(Modal::shownPrompts().last(), Msg(161));

    donnees();
    RefreshGrille(-1);
    fenetre->TabClasseur->setCurrentIndex(1);
    const QString chemin = dossier.filePath(QStringLiteral("pleins.txt"));
    QFile f(chemin);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("01/03/2024\t2000\t60\t40\t\r\n");
    f.close();
    int lignesAvant = fenetre->MSFlexGridCarnet->Rows();
    Modal::queueHandler(QStringLiteral("frmImport"), [&](QDialog &d) {
        auto &w = static_cast<frmImport &>(d);
        w.txtFichierImporter->setText(chemin);
        w.ChargeFichier();
        w.lstVehicule->item(0)->setSelected(true);
        w.chkErreur->setChecked(true);
        Modal::queueAnswer(QStringLiteral("frmORVMsgBox"), Modal::Ok);
        w.cmdAppliquer->click();
        return 0;
    });
    fenetre->mnuImporter->trigger();
    EXPECT_EQ(Modal::pendingAnswers(), 0);
    EXPECT_EQ(GLNbPleins, 4);
    EXPECT_EQ(BaseModifiee, -1);
    EXPECT_EQ(fenetre->TabClasseur->currentIndex(), 0);
    EXPECT_EQ(fenetre->MSFlexGridCarnet->Rows(), lignesAvant + 1);
}
