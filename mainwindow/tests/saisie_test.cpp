// Fill-ups entered, opened and deleted from the main window's own commands,
// and found in its fill-up grid.
#include "FenetreFixture_test.h"

#include "core/OrvMesgBox.h"
#include "datecombo/ZebCbDate.h"
#include "fillups/frmPlein.h"
#include "mainwindow/RecordCommands.h"

#include <QAction>
#include <QLineEdit>

namespace {

// Fixture that drives the real main window: commands are triggered as the user would, and the
// modal forms they open are filled in by handlers queued beforehand. Expected values are read both
// from the global records and from the grid.
class SaisieFenetreTest : public FenetreTest
{
protected:
    void SetUp() override
    {
        FenetreTest::SetUp();
        GLChargeImageBouton = 0;
        ModeSaisie = 0;
        GLIndexPlein = -1;
        GLLesTypesParcours[1] = {1, QStringLiteral("Ville")};
        GLLesPays[1].id = 1;
        GLLesPays[1].nom = QStringLiteral("France");
        GLLesPays[1].departements[14] = QStringLiteral("Calvados");
        // The defaults point to the entries created just above: country 1, department 14 and trip
        // type 1.
        GLPaysDef = 1;
        GLDepartementDef = 14;
        GLParcoursInfDef = 1;
        GLParcoursMilieuDef = 1;
        GLParcoursSupDef = 1;
        donnees();
        for (int slot : {1, 2}) {
            GLLesVehicules[slot].consommationMin = 1;
            GLLesVehicules[slot].consommationMax = 30;
        }
        GLIdVehiculeCourant = 1;
        // Chains first, grid second, because the grid shows the computed consumption.
        updatePlein(0, GLNbPleins - 1);
        RefreshGrille(-1);
    }
    void TearDown() override
    {
        // These are globals, so they are put back to "no entry under way" to keep one test from
        // affecting the next.
        ModeSaisie = 0;
        GLIndexPlein = -1;
        GLIndexReparation = -1;
        FenetreTest::TearDown();
    }

    // The text of fill-up record numero's cell for field champ (index in the built-in order).
    QString cellule(int numero, int16_t champ)
    {
        // Records are numbered from 1, so record 3 is GLLesPleins[2]. The row is searched for, and
        // the column translated from the built-in order. Row 0 is the heading, hence the test for
        // more than 0; a record without a row gives an empty text.
        const int16_t ligne = chercheLigneGrille(numero, -1);
        return ligne > 0 ? fenetre->MSFlexGridCarnet->TextMatrix(ligne, colonneGrillePlein(champ)) : QString();
    }
};

// The Clio's fill-up of 15 January, between its two others, validated.
void saisitPleinDu15Janvier(frmPlein &f)
{
    // The numbers agree with each other, 20 litres at 1,5 making 30, and are typed with a decimal
    // comma.
    f.ZebCbDate1->setValue(jour(2024, 1, 15));
    f.txtKilometrage->setText(QStringLiteral("1250"));
    f.txtLitre->setText(QStringLiteral("20"));
    f.txtPrix->setText(QStringLiteral("1,5"));
    f.txtMontant->setText(QStringLiteral("30"));
    f.cmdValider_Click();
}

// Field numbers in the built-in order, not grid columns; they must go through colonneGrillePlein
// before they index the grid.
constexpr int16_t kChampKilometrage = 4;
constexpr int16_t kChampConsommation = 9;

} // namespace

TEST_F(SaisieFenetreTest, NouveauPleinDeLaBarreDOutilsTrouveDansLaGrille)
{
    // Toolbar1_ButtonClick is called directly below and bypasses the button, so its enabled state
    // is checked apart.
    ASSERT_TRUE(fenetre->findChild<QAction *>(QStringLiteral("Plein"))->isEnabled());
    Modal::queueHandler(QStringLiteral("frmPlein"), [](QDialog &d) {
        auto &f = static_cast<frmPlein &>(d);
        // The form opens on the current vehicle, set to 1 in SetUp.
        EXPECT_EQ(f.cboVehicule->currentText(), QStringLiteral("Clio (AB-1)"));
        saisitPleinDu15Janvier(f);
        return 0;
    });
    fenetre->Toolbar1_ButtonClick(QStringLiteral("Plein"));

    // Between the Kangoo's fill-up and the Clio's of February, the chain recomputed.
    ASSERT_EQ(GLNbPleins, 4);
    EXPECT_DOUBLE_EQ(GLLesPleins[2].kilometrage, 1250);
    // 20 litres over 1250 - 1000 = 250 km make 8. The Clio's February fill-up now counts its
    // distance from 1250, so its consumption changes as well.
    EXPECT_FLOAT_EQ(GLLesPleins[2].consommation, 8.0f);
    EXPECT_FLOAT_EQ(GLLesPleins[3].consommation, 16.0f);
    EXPECT_EQ(cellule(3, kChampKilometrage), QStringLiteral("1250"));
    EXPECT_EQ(cellule(3, kChampConsommation), QStringLiteral("8,00"));
    EXPECT_EQ(cellule(4, kChampConsommation), QStringLiteral("16,00"));
    EXPECT_EQ(fenetre->MSFlexGridCarnet->Row(), chercheLigneGrille(3, -1));
    EXPECT_EQ(fenetre->TabClasseur->currentIndex(), 0);
    EXPECT_EQ(BaseModifiee, -1);
}

TEST_F(SaisieFenetreTest, DoubleClicPuisSuppressionParLeMenuContextuel)
{
    FlexGrid &grille = *fenetre->MSFlexGridCarnet;
    QString titre;
    Modal::queueHandler(QStringLiteral("frmPlein"), [&titre](QDialog &d) {
        titre = d.windowTitle();
        static_cast<frmPlein &>(d).cmdAnnuler_Click();
        return 0;
    });
    grille.setRow(chercheLigneGrille(3, -1));
    emit grille.DblClick();
    EXPECT_EQ(titre, Msg(258, QStringLiteral("3")));
    // Cancelling the form leaves no record open.
    EXPECT_EQ(GLIndexPlein, -1);

    // Lines of records 2 and 3, chosen from the last one up.
    const int16_t ligne3 = chercheLigneGrille(3, -1);
    const int16_t ligne2 = chercheLigneGrille(2, -1);
    // The selection runs upwards, with Row below RowSel; the prompt must still name the lower line
    // number first.
    grille.setRow(ligne3);
    grille.setRowSel(ligne2);
    // The answer has to be queued before the menu is triggered, since the confirmation opens
    // during that call.
    Modal::queueAnswer(QStringLiteral("frmORVMsgBox"), Modal::Yes);
    fenetre->mnuSupprimer->trigger();
    EXPECT_EQ(Modal::shownPrompts().last(), Msg(611, QString::number(ligne2), QString::number(ligne3)));
    ASSERT_EQ(GLNbPleins, 1);
    // The heading and the one remaining fill-up, the Clio's first at 1000 km.
    EXPECT_EQ(grille.Rows(), 2);
    EXPECT_EQ(cellule(1, kChampKilometrage), QStringLiteral("1000"));
    EXPECT_EQ(ModeSaisie, 0);
}

// A fill-up inserted between others, then one moved by a new date: the grid,
// updated in place and refilled by the recompute, is the one a rebuild shows.
TEST_F(SaisieFenetreTest, InsertionEtDeplacementCommeUneReconstruction)
{
    FlexGrid &grille = *fenetre->MSFlexGridCarnet;
    // Takes a snapshot of the grid as the command left it, rebuilds it, and compares the two. The
    // grid is the rebuilt one afterwards, so checks on the updated grid must come before this
    // call.
    const auto commeReconstruite = [&](const char *quoi) {
        const VueGrille enPlace = instantane(grille);
        RefreshGrille(-1);
        const VueGrille reconstruite = instantane(grille);
        EXPECT_TRUE(enPlace == reconstruite) << quoi << ": " << premiereDifference(enPlace, reconstruite);
    };
    Modal::queueHandler(QStringLiteral("frmPlein"), [](QDialog &d) {
        saisitPleinDu15Janvier(static_cast<frmPlein &>(d));
        return 0;
    });
    fenetre->mnuIncererPlein->trigger();
    ASSERT_EQ(GLNbPleins, 4);
    EXPECT_EQ(grille.Row(), chercheLigneGrille(3, -1));
    EXPECT_EQ(grille.TextMatrix(3, colonneGrillePlein(kChampKilometrage)), QStringLiteral("1250"));
    EXPECT_EQ(cellule(4, kChampConsommation), QStringLiteral("16,00"));
    commeReconstruite("insert");

    // The Kangoo's fill-up of 5 January moves after the Clio's of February.
    Modal::queueHandler(QStringLiteral("frmPlein"), [](QDialog &d) {
        auto &f = static_cast<frmPlein &>(d);
        f.ZebCbDate1->setValue(jour(2024, 2, 15));
        f.cboParcours->setCurrentText(QStringLiteral("Ville"));
        f.cmdValider_Click();
        return 0;
    });
    grille.setRow(chercheLigneGrille(2, -1));
    emit grille.DblClick();
    // From second place the Kangoo's fill-up goes to the last, index 3. The one of 15 January
    // moves up to record 2 and keeps its 8,00, its own chain being unchanged.
    ASSERT_DOUBLE_EQ(GLLesPleins[3].kilometrage, 5000);
    EXPECT_EQ(grille.TextMatrix(4, colonneGrillePlein(kChampKilometrage)), QStringLiteral("5000"));
    EXPECT_EQ(cellule(2, kChampConsommation), QStringLiteral("8,00"));
    commeReconstruite("move");
}
