// Home tanks: their fillings and levels, the tank window and the filling window.
#include "core/OrvMesgBox.h"
#include "core/Settings.h"
#include "core/Translate.h"
#include "datecombo/ZebCbDate.h"
#include "fillups/FillupsLink.h"
#include "fillups/PleinCalculs.h"
#include "mainwindow/OperationsCuve.h"
#include "mainwindow/frmCuve.h"
#include "mainwindow/frmCuveRemplissage.h"
#include "platform/Modal.h"
#include "platform/UserLocale.h"
#include "platform/ZebButton6.h"
#include "store/MainWindowLink.h"
#include "store/Tables.h"
#include "store/dataBase.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <gtest/gtest.h>

namespace {

// Two tanks start in slots 1 and 2 with ids 7 and 8 and levels 100 and 50. Operations name a tank
// by its id, whereas niveauCuve takes its slot.
class CuvesTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        UserLocale::set(QLocale(QLocale::French, QLocale::France));
        resetRecordStore();
        mainWindowLink = MainWindowLink{};
        fillupsLink = FillupsLink{};
        ModeSaisie = 0;
        GLIndexPlein = -1;
        GLChargeImageBouton = 0;
        GLLesCarburants[1] = {1, QStringLiteral("Fioul")};
        GLLesCarburants[2] = {2, QStringLiteral("Gazole")};
        cuve(1, 7, "Maison", 100);
        cuve(2, 8, "Garage", 50);
        // The id the next new tank will receive.
        GLProchainIdCuve = 9;
    }
    void TearDown() override
    {
        UserLocale::reset();
        ModeSaisie = 0;
        GLIndexPlein = -1;
        fillupsLink = FillupsLink{};
    }

    static void cuve(int slot, int16_t id, const char *nom, int32_t niveau)
    {
        tCuve &c = GLLesCuves[slot];
        c.id = id;
        c.nom = QString::fromUtf8(nom);
        c.idCarburant = 1;
        c.capacite = 1000;
        c.niveauAlerte = 10;
        c.niveau = niveau;
    }

    // The level is left unset on purpose: adding or changing an operation works it out from the
    // level before it.
    static tOperationCuve remplissage(int16_t idCuve, float quantite)
    {
        tOperationCuve op;
        op.idCuve = idCuve;
        op.quantite = quantite;
        op.dateOperation = Ole::fromDate(QDate(2024, 1, 1));
        return op;
    }
};

} // namespace

// Follows the chain of levels through adding, changing, moving and deleting. The level of a tank
// is that of its last operation, or its own starting level when it has none.
TEST_F(CuvesTest, NiveauxSuiventLesRemplissages)
{
    // Each filling adds its rounded quantity to the level it finds.
    EXPECT_EQ(ajouteOperationCuve(remplissage(7, 200.5f)), 0); // 200.5 rounds to 200
    ajouteOperationCuve(remplissage(8, 30));
    ajouteOperationCuve(remplissage(7, 50));
    ASSERT_EQ(GLNbOperationsCuve, 3);
    // Tank 7 goes from 100 to 300 and then 350; tank 8 goes from 50 to 80. The filling of one tank
    // in between does not touch the other.
    EXPECT_EQ(GLLesOperationsCuve[0].niveau, 300);
    EXPECT_EQ(GLLesOperationsCuve[1].niveau, 80);
    EXPECT_EQ(GLLesOperationsCuve[2].niveau, 350);
    // A fill-up drew 40 from the tank: the last operation carries the level.
    GLLesOperationsCuve[2].niveau = 310;

    // The first filling was 100 more: every later level of its tank follows.
    modifieOperationCuve(0, remplissage(7, 300));
    // The first level is worked out again as 100 + 300 = 400. The later one moves by the
    // difference, 310 + 100 = 410, so the 40 drawn by the fill-up stays counted.
    EXPECT_EQ(GLLesOperationsCuve[0].niveau, 400);
    EXPECT_EQ(GLLesOperationsCuve[2].niveau, 410);
    // Moved to the other tank: gone from the first, counted in the second.
    modifieOperationCuve(0, remplissage(8, 300));
    // Tank 7 loses the 300 (410 - 300 = 110). In tank 8 the moved filling comes first, 50 + 300 =
    // 350, and the next one follows, 80 + 300 = 380.
    EXPECT_EQ(GLLesOperationsCuve[2].niveau, 110);
    EXPECT_EQ(GLLesOperationsCuve[0].niveau, 350);
    EXPECT_EQ(GLLesOperationsCuve[1].niveau, 380);
    EXPECT_EQ(niveauCuve(2), 380);

    // Deleting the last filling of a tank leaves its level on the one before.
    supprimeOperationCuve(1);
    // The operation of tank 7 has moved from index 2 to 1. The moved filling is still at 0 and is
    // the one deleted next, which brings tank 8 back to its starting 50.
    ASSERT_EQ(GLNbOperationsCuve, 2);
    EXPECT_EQ(niveauCuve(2), 350);
    supprimeOperationCuve(0);
    EXPECT_EQ(niveauCuve(2), 50);
    EXPECT_EQ(niveauCuve(1), 110);

    // Tank 7 still has an operation and tank 8 has none. A fill-up that names tank 8 is then
    // enough to make it count as used.
    EXPECT_TRUE(CuveUtilisee(7));
    EXPECT_FALSE(CuveUtilisee(8));
    GLLesPleins[0].idCuve = 8;
    GLNbPleins = 1;
    GLLesPleins.redimPreserve(1);
    EXPECT_TRUE(CuveUtilisee(8));
}

TEST_F(CuvesTest, FenetreDesCuves)
{
    frmCuve f;
    ASSERT_EQ(f.lstCuve->count(), 2);
    // The list is in alphabetical order, not slot order: Garage is in slot 2 but comes first.
    EXPECT_EQ(f.lstCuve->item(0)->text(), QStringLiteral("Garage"));
    // The window is never shown, so isVisible would be false for every button; isVisibleTo tells
    // whether this one would appear with it.
    EXPECT_FALSE(f.cmdValider->isVisibleTo(&f));

    // A new tank: the checks, then the next slot and id.
    f.cmdAjouter_Click();
    EXPECT_TRUE(f.cmdValider->isVisibleTo(&f));
    // Each refusal needs its own queued answer. The checks are met one by one: empty name, name
    // already taken, then capacity 0.
    Modal::queueAnswer(QStringLiteral("frmORVMsgBox"), 1);
    f.cmdValider_Click();
    EXPECT_EQ(Modal::shownPrompts().last(), QStringLiteral("\r\n") + Msg(735));
    f.txtNom->setText(QStringLiteral("Maison"));
    Modal::queueAnswer(QStringLiteral("frmORVMsgBox"), 1);
    f.cmdValider_Click();
    EXPECT_EQ(Modal::shownPrompts().last(), QStringLiteral("\r\n") + Msg(736));
    f.txtNom->setText(QStringLiteral("Cabane"));
    f.cboCarburant->setCurrentIndex(f.cboCarburant->findText(QStringLiteral("Gazole")));
    f.txtCapacite->setText(QStringLiteral("0"));
    Modal::queueAnswer(QStringLiteral("frmORVMsgBox"), 1);
    f.cmdValider_Click();
    EXPECT_EQ(Modal::shownPrompts().last(), QStringLiteral("\r\n") + Msg(741));
    f.txtCapacite->setText(QStringLiteral("500"));
    f.txtAlerte->setText(QStringLiteral("20"));
    f.txtNiveau->setText(QStringLiteral("0"));
    f.cmdValider_Click();
    EXPECT_EQ(GLLesCuves[3].nom.trimmed(), QStringLiteral("Cabane"));
    EXPECT_EQ(GLLesCuves[3].id, 9);
    EXPECT_EQ(GLLesCuves[3].idCarburant, 2);
    EXPECT_EQ(GLParcoursModifie, -1);
    EXPECT_EQ(f.lstCuve->count(), 3);

    // A tank in use is kept; another is deleted after the question.
    ajouteOperationCuve(remplissage(7, 10));
    // The row is looked up by name because adding Cabane has changed the positions.
    f.lstCuve->setCurrentRow(f.lstCuve->row(f.lstCuve->findItems(QStringLiteral("Maison"), Qt::MatchExactly).first()));
    Modal::queueAnswer(QStringLiteral("frmORVMsgBox"), 1);
    f.cmdSupprimer_Click();
    EXPECT_EQ(Modal::shownPrompts().last(), QStringLiteral("\r\n") + Msg(721, QStringLiteral("Maison")));
    EXPECT_FALSE(GLLesCuves[1].nom.isBlank());
    f.lstCuve->setCurrentRow(f.lstCuve->row(f.lstCuve->findItems(QStringLiteral("Garage"), Qt::MatchExactly).first()));
    Modal::queueAnswer(QStringLiteral("frmORVMsgBox"), Modal::Yes);
    f.cmdSupprimer_Click();
    // Deleting blanks the name and leaves the slot where it is, so the other tanks keep their
    // slots.
    EXPECT_TRUE(GLLesCuves[2].nom.isBlank());
    EXPECT_EQ(f.lstCuve->count(), 2);
}

// With the buttons' pictures on, every command of the tank window has its
// picture, as in the other windows.
TEST_F(CuvesTest, ChaqueBoutonDesCuvesASonImage)
{
    // The setting is global: it is turned on before the window is built and put back afterwards.
    const int16_t avant = GLChargeImageBouton;
    GLChargeImageBouton = 1;
    frmCuve f;
    for (ZebButton6 *b : f.findChildren<ZebButton6 *>())
        EXPECT_FALSE(b->icon().isNull()) << b->objectName().toStdString();
    GLChargeImageBouton = avant;
}

TEST_F(CuvesTest, FenetreDeRemplissage)
{
    int reconstructions = 0;
    // Counts the grid rebuilds that the window asks for; one saved filling must cause exactly one.
    mainWindowLink.prepareGrilleCuve = [&](int16_t) { ++reconstructions; };
    {
        frmCuveRemplissage f;
        f.Form_Load();
        EXPECT_EQ(f.windowTitle(), QStringLiteral("Remplissage d'une cuve"));
        EXPECT_EQ(f.cboCuve->count(), 2);
        EXPECT_EQ(f.lblURL->text(), Msg(637));
        Modal::queueAnswer(QStringLiteral("frmORVMsgBox"), 1);
        f.cmdValider_Click();
        EXPECT_EQ(Modal::shownPrompts().last(), Msg(737));
        f.cboCuve->setCurrentIndex(f.cboCuve->findText(QStringLiteral("Maison")));
        // The test calls the handlers itself, here to show the level of the chosen tank and below
        // to work out the amount.
        f.cboCuve_Click();
        EXPECT_EQ(f.lblVolumeRestant->text(), QStringLiteral("100 ") + Msg(517));
        // Quantity and price give the amount.
        f.txtLitre->setText(QStringLiteral("500"));
        // The decimal comma is that of the French locale set in SetUp: 500 × 0,9 = 450,00.
        f.txtPrix->setText(QStringLiteral("0,9"));
        f.txtQuantites_LostFocus();
        EXPECT_EQ(f.txtMontant->text(), QStringLiteral("450,00"));
        f.cmdValider_Click();
        EXPECT_TRUE(f.Decharge());
    }
    ASSERT_EQ(GLNbOperationsCuve, 1);
    // The starting 100 plus 500. Changing the quantity to 400 later gives 500, not 1000, since the
    // old quantity is replaced.
    EXPECT_EQ(GLLesOperationsCuve[0].niveau, 600);
    EXPECT_FLOAT_EQ(GLLesOperationsCuve[0].montant, 450);
    EXPECT_EQ(reconstructions, 1);

    // Opened on its row and changed.
    GLIndexPlein = 0;
    {
        frmCuveRemplissage f;
        f.Form_Load();
        EXPECT_EQ(f.cboCuve->currentText(), QStringLiteral("Maison"));
        EXPECT_EQ(f.txtLitre->text(), QStringLiteral("500,00"));
        f.txtLitre->setText(QStringLiteral("400"));
        f.cmdValider_Click();
    }
    EXPECT_EQ(GLLesOperationsCuve[0].niveau, 500);
    EXPECT_EQ(GLIndexPlein, -1);

    // Delete mode: asked, deleted, never shown.
    ModeSaisie = 1;
    GLIndexPlein = 0;
    Modal::queueAnswer(QStringLiteral("frmORVMsgBox"), Modal::Yes);
    frmCuveRemplissage f;
    // In this mode Form_Load itself asks and deletes, and Decharge reports that there is no window
    // left to show. The question numbers rows from 1, so index 0 reads "1".
    f.Form_Load();
    EXPECT_TRUE(f.Decharge());
    EXPECT_EQ(Modal::shownPrompts().last(), Msg(722, QStringLiteral("1")));
    EXPECT_EQ(GLNbOperationsCuve, 0);
    EXPECT_EQ(niveauCuve(1), 100);
}
