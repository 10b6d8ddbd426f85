/*
 * Drives the options and colour windows without a user: each test seeds global settings and
 * records, builds a window, fills its fields, calls its handlers directly and reads back both the
 * widgets and the globals. The windows read those globals when they are built, so seeding comes
 * first. Answers to message boxes and to the colour choice are queued before the call that opens
 * them. What the tests change is put back afterwards, by the fixture or at the end of the test.
 */
#include "OptionsFixture_test.h"

#include "core/GLDate.h"
#include "options/LabelCliquable.h"
#include "options/OptionsLink.h"
#include "options/frmCouleur.h"
#include "options/frmOptions.h"
#include "store/MainWindowLink.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QTabWidget>

namespace {

// Adds three named journey types, one currency and one vehicle to the base fixture, and keeps the
// settings that a validated window overwrites.
class FenetreOptions : public OptionsTest
{
protected:
    void SetUp() override
    {
        // Runs first because it resets the record store, which would undo the records written
        // below.
        OptionsTest::SetUp();
        GLLesTypesParcours[1] = tLibelle20{1, QStringLiteral("Ville")};
        GLLesTypesParcours[4] = tLibelle20{4, QStringLiteral("Route")};
        GLLesTypesParcours[6] = tLibelle20{6, QStringLiteral("Mixte")};
        GLLesMonnaies[1] = tMonnaie{1, QStringLiteral("Euro"), QString(), QStringLiteral("EUR")};
        GLLesVehicules[1].id = 3;
        GLLesVehicules[1].nom = QStringLiteral("Clio");
        GLLesVehicules[1].immatriculation = QStringLiteral("AB-123-CD");
        // One float array holds all three settings; an int16_t fits a float exactly, so the casts
        // back in TearDown lose nothing.
        sauve = {GLTauxConversion, static_cast<float>(GLParcoursInfJour),
                 static_cast<float>(GLTailleTraitGraphiqueStandard)};
        couleursParcours = GLLesCouleursParcours;
    }
    void TearDown() override
    {
        GLTauxConversion = sauve[0];
        GLParcoursInfJour = static_cast<int16_t>(sauve[1]);
        GLTailleTraitGraphiqueStandard = static_cast<int16_t>(sauve[2]);
        GLLesCouleursParcours = couleursParcours;
        GLIdVehiculeCourant = -1;
        OptionsTest::TearDown();
    }
    std::array<float, 3> sauve{};
    std::array<int32_t, 11> couleursParcours{};
};

} // namespace

TEST_F(FenetreOptions, UnRefusLaisseLaFenetreOuverteSurSonChamp)
{
    GLIdVehiculeCourant = -1;
    frmOptions f;
    // With no default vehicle, the only unsold one is offered; it becomes the
    // default only when applied.
    EXPECT_EQ(GLIdVehiculeCourant, -1);
    EXPECT_EQ(f.cboVehicule->currentText(), QStringLiteral("Clio (AB-123-CD)"));
    // Cleared once the window is built, so the -1 expected at the end comes from the accepted OK.
    BaseModifiee = 0;
    EXPECT_EQ(f.SSTab1->tabText(3), Msg(412));

    const float taux = GLTauxConversion;
    f.txtTaux->setText(QStringLiteral("0"));
    Modal::queueAnswer(QStringLiteral("frmORVMsgBox"), Modal::Ok);
    f.cmdOK_Click();
    EXPECT_TRUE(Modal::shownPrompts().last().contains(Msg(176)));
    // 0 is also the result of a dialog that was never closed; the tab index then shows the page
    // brought forward for the refused rate.
    EXPECT_EQ(f.result(), 0);
    EXPECT_EQ(f.SSTab1->currentIndex(), 2);
    EXPECT_EQ(GLTauxConversion, taux);

    // The decimal comma is read under the French locale set by the base fixture.
    f.txtTaux->setText(QStringLiteral("2,5"));
    f.cmdOK_Click();
    EXPECT_EQ(f.result(), QDialog::Accepted);
    EXPECT_FLOAT_EQ(GLTauxConversion, 2.5f);
    // The default is the record's id, 3, not its index in the table, 1.
    EXPECT_EQ(GLIdVehiculeCourant, 3);
    EXPECT_EQ(BaseModifiee, -1);
}

TEST_F(FenetreOptions, SeuilDeJoursPrisAussitotEtColonnesEntreLesGrilles)
{
    std::vector<int16_t> plein = {3, 4, 5, 6, 7, 8};
    std::vector<int16_t> depense = {3, 4, 5, 6};
    // Both functions capture local vectors by reference, so the link is emptied before the test
    // returns.
    optionsLink.ordreColonnes = [&](bool p) { return p ? plein : depense; };
    optionsLink.ordreDefaut = [&](bool p) {
        return p ? std::vector<int16_t>{3, 4, 5, 6, 7, 8} : std::vector<int16_t>{3, 4, 5, 6};
    };
    frmOptions f;
    // Four of the six fill-up ids are listed; likewise two of the four expense ids further down.
    EXPECT_EQ(f.lstAfficher->count(), 4);

    f.txtParcoursInfJour->setText(QStringLiteral("150"));
    Modal::queueAnswer(QStringLiteral("frmORVMsgBox"), Modal::Ok);
    f.txtParcoursJour_Change(f.txtParcoursInfJour);
    EXPECT_NE(GLParcoursInfJour, 150);
    f.txtParcoursInfJour->setText(QStringLiteral("3"));
    f.txtParcoursJour_Change(f.txtParcoursInfJour);
    EXPECT_EQ(GLParcoursInfJour, 3);
    EXPECT_EQ(f.lblMilieuJour->text(), Msg(292, QStringLiteral("3")));

    // A column moved out of the fill-up list survives a trip to the expense grid.
    delete f.lstAfficher->takeItem(0);
    f.optDepense->setChecked(true);
    // setChecked does not emit clicked, so the handler is called by hand.
    f.optDepense_Click();
    EXPECT_EQ(f.lstAfficher->count(), 2);
    f.optPlein->setChecked(true);
    f.optPlein_Click();
    EXPECT_EQ(f.lstAfficher->count(), 3);
    // The removed column comes back as available: 3 shown and 1 available make the 4 of the start.
    EXPECT_EQ(f.lstDisponible->count(), 1);
    optionsLink = OptionsLink{};
}

TEST_F(FenetreOptions, CouleursAnnuleesOuValideesEtLargeurRefusee)
{
    GLTailleTraitGraphiqueStandard = 3;
    const int32_t avant = GLLesCouleursParcours[2];
    {
        // The inner scope destroys the cancelled window before a second one reads the colours.
        frmCouleur f;
        Modal::queueAnswer(QStringLiteral("Colour"), 255);
        emit f.lblParcours[2]->Click();
        f.reject();
    }
    EXPECT_EQ(GLLesCouleursParcours[2], avant);

    frmCouleur f;
    EXPECT_EQ(f.lblParcours[1]->text(), QStringLiteral("Ville"));
    // Type 2 has no name in the fixture, so its label falls back to a message followed by its
    // number.
    EXPECT_EQ(f.lblParcours[2]->text(), Msg(13) + QStringLiteral("2"));
    EXPECT_EQ(f.lblVehicule[0]->text(), QStringLiteral("Clio (AB-123-CD)"));
    Modal::queueAnswer(QStringLiteral("Colour"), 255);
    emit f.lblParcours[2]->Click();
    // Two numbers out of range, an empty text and a word: each opens one box, hence one queued
    // answer per turn.
    for (const char *mauvais : {"0", "11", "", "épais"}) {
        f.txtGraphiqueStandard->setText(QString::fromUtf8(mauvais));
        Modal::queueAnswer(QStringLiteral("frmORVMsgBox"), Modal::Ok);
        f.txtGraphiqueStandard_LostFocus();
    }
    f.cmdOk_Click();
    EXPECT_EQ(GLLesCouleursParcours[2], 255);
    EXPECT_EQ(GLTailleTraitGraphiqueStandard, 3);
}

TEST_F(FenetreOptions, LeCompteAReboursDeLEnregistrementAutomatique)
{
    // The fixture does not keep these three, so the test restores them itself; a failed EXPECT
    // does not stop it from getting there.
    const int32_t autoSave = AutoSave;
    const QString nom = GLNomBase;
    const tProchaineSauvegarde prochaine = GLHeureProchaineSauvegarde;
    frmOptions f;
    AutoSave = 1;
    GLNomBase = QStringLiteral("Vide");
    f.Timer1_Timer();
    EXPECT_EQ(f.lblNextSaveVal->text(), QStringLiteral("??:??:??"));
    // A saving time already passed counts to the same time tomorrow.
    GLNomBase = QStringLiteral("voiture.vkd");
    // Ole times count in days, so 120 / 86400 is two minutes ago. The countdown is then about
    // 23:58:00, and matching only "23:5" leaves room for the seconds that pass meanwhile.
    GLHeureProchaineSauvegarde.heure = Ole::now() - 120.0 / 86400;
    f.Timer1_Timer();
    EXPECT_TRUE(f.lblNextSaveVal->text().startsWith(QStringLiteral("23:5"))) << f.lblNextSaveVal->text().toStdString();
    AutoSave = autoSave;
    GLNomBase = nom;
    GLHeureProchaineSauvegarde = prochaine;
}
