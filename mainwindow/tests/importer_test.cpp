// The File menu's import and export entry: refused without a vehicle, else
// the window whose import reaches the main window's grid and notebook.
#include "FenetreFixture_test.h"

#include "importexport/Colonnes.h"
#include "importexport/Importation.h"
#include "importexport/frmImport.h"
#include "platform/ZebButton6.h"

#include <QCheckBox>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>

#include <tuple>

class ImporterTest : public FenetreTest
{
protected:
    FlexGrid *carnet() const { return fenetre->MSFlexGridCarnet; }
};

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

// The import rebuilds the grid once: the user finds what the rebuild before
// the recomputation, the refill of each row and the rebuild after it left,
// current cell and the selector's focus flag included, in every display.
TEST_F(ImporterTest, UneSeuleReconstructionLaisseCeQueLaissaientLesTrois)
{
    for (const int32_t affichage : {0, 1, 2}) {
        resetRecordStore();
        donnees();
        GLAfficherPlein = affichage;
        GLNombrePleinAfficher = 2;
        GLDateDebutPleinAfficher = jour(2020, 1, 1);
        GLDateFinPleinAfficher = jour(2030, 1, 1);
        RefreshGrille(-1);
        GLIgnorerFocusVehicule = 0;
        OptionsImport options;
        options.idVehicule = 1;
        options.colonnes = colonnesParDefaut(GenreImport::Pleins).choisies;
        RapportImport rapport;
        const QStringList lignes = {QStringLiteral("01/03/2024\t2000\t60\t40\t"),
                                    QStringLiteral("01/04/2024\t2600\t55\t38\t")};
        ASSERT_EQ(importeLignes(lignes, {true, true}, options, rapport), FinImport::Terminee);
        const std::tuple cellule{carnet()->Row(), carnet()->Col(), GLIgnorerFocusVehicule};
        const VueGrille vue = instantane(*carnet());

        // The steps as first written, on the tables the import left: each
        // finds nothing more to change.
        GLIgnorerFocusVehicule = 0;
        TriPlein();
        const int16_t afficher = GLNombrePleinAfficher;
        GLNombrePleinAfficher = 0;
        RefreshGrille(-1);
        updatePlein(0, GLNbPleins - 1);
        GLNombrePleinAfficher = afficher;
        VerificationDB(nullptr);
        RefreshGrille(-1);
        EXPECT_EQ(cellule, (std::tuple{carnet()->Row(), carnet()->Col(), GLIgnorerFocusVehicule})) << affichage;
        const VueGrille attendue = instantane(*carnet());
        EXPECT_TRUE(vue == attendue) << affichage << " " << premiereDifference(vue, attendue);
    }
}
