/*
 * Tests the checks made on a vehicle entry before it is stored. VerifieSaisieVehicule takes the
 * raw texts, the action and the slot being modified, and returns a refusal made of a message
 * number, an optional argument and the name of the control to focus. It tests false when the entry
 * is accepted. Most tests start from one valid entry and alter it; the last goes through the
 * window to check that a refusal is displayed and changes nothing.
 */
#include "VehiculesFixture_test.h"

#include "core/Translate.h"
#include "platform/VbError.h"
#include "vehicles/Vehicules.h"
#include "vehicles/frmVehicule.h"

#include <QLineEdit>
#include <functional>

namespace {

// Its name and registration match the vehicle that two of the tests place in slot 2, so used
// unchanged it is a duplicate there. Callers that want another outcome must change the
// registration.
SaisieVehicule saisieValide()
{
    SaisieVehicule s;
    s.nom = QStringLiteral("Berline");
    s.immatriculation = QStringLiteral("AB-123-CD");
    s.kilometrage = QStringLiteral("1000");
    s.kmAcquisition = QStringLiteral("900");
    s.pleinDepart = QStringLiteral("50");
    s.carburant = QStringLiteral("Gazole");
    s.achat = QStringLiteral("10000");
    s.vente = QStringLiteral("0");
    s.consommationMin = QStringLiteral("5");
    s.consommationMax = QStringLiteral("10");
    s.volumePrincipal = QStringLiteral("50");
    s.dateService = jour(2020, 1, 1);
    s.dateAchat = jour(2020, 1, 1);
    return s;
}

// One altered entry and the refusal it must produce. Message numbers are shared between fields
// (234 for both distances, 568 for both volumes), so the focus is needed to tell which check
// answered.
struct CasRefus
{
    const char *quoi;
    std::function<void(SaisieVehicule &)> change;
    int16_t message;
    const char *focus;
};

} // namespace

TEST_F(VehiculesTest, LesVingtVerificationsDansLeurOrdre)
{
    vehicule(2, 2, QStringLiteral("Berline"), QStringLiteral("AB-123-CD"));
    const std::vector<CasRefus> cas = {
        {"parenthèse, avant le nom vide",
         [](auto &s) {
             // Two faults at once, a forbidden character in the name and an empty registration:
             // the answer must be 352 and not 355, which fixes the order of these checks.
             s.nom = QStringLiteral("(");
             s.immatriculation.clear();
         },
         352, "txtNom"},
        {"nom vide", [](auto &s) { s.nom = QStringLiteral("   "); }, 353, "txtNom"},
        {"barre dans l'immatriculation", [](auto &s) { s.immatriculation = QStringLiteral("AB|1"); }, 354,
         "txtImmatriculation"},
        {"immatriculation vide", [](auto &s) { s.immatriculation = QStringLiteral(" "); }, 355, "txtImmatriculation"},
        {"kilométrage vide", [](auto &s) { s.kilometrage = QStringLiteral(" "); }, 356, "txtKilometrage"},
        {"kilométrage lettres", [](auto &s) { s.kilometrage = QStringLiteral("12a"); }, 234, "txtKilometrage"},
        {"acquisition vide", [](auto &s) { s.kmAcquisition.clear(); }, 692, "txtKmAcquisition"},
        {"acquisition lettres", [](auto &s) { s.kmAcquisition = QStringLiteral("x"); }, 234, "txtKmAcquisition"},
        {"acquisition au-delà",
         [](auto &s) {
             // Distances are compared after rounding: 1000,6 becomes 1001 and 1000,4 becomes 1000,
             // so the acquisition is beyond the current distance.
             s.kmAcquisition = QStringLiteral("1000,6");
             s.kilometrage = QStringLiteral("1000,4");
         },
         693, "txtKmAcquisition"},
        {"plein de départ vide", [](auto &s) { s.pleinDepart.clear(); }, 555, "txtPleinDepart"},
        {"carburant vide", [](auto &s) { s.carburant = QStringLiteral("  "); }, 357, "cboCarburant"},
        {"achat", [](auto &s) { s.achat = QStringLiteral("abc"); }, 358, "txtAchat"},
        {"vente", [](auto &s) { s.vente = QStringLiteral("1,2,3"); }, 359, "txtVente"},
        {"consommation min vide", [](auto &s) { s.consommationMin.clear(); }, 360, "txtConsommationMin"},
        {"consommation max", [](auto &s) { s.consommationMax = QStringLiteral("-"); }, 361, "txtConsommationMax"},
        {"volume principal", [](auto &s) { s.volumePrincipal.clear(); }, 568, "txtVolumePrincipal"},
        {"second volume", [](auto &s) { s.secondReservoir = true; }, 568, "txtVolumeSecond"},
        {"achat avant mise en service", [](auto &s) { s.dateAchat = jour(2019, 12, 31); }, 619, "ZebCbDate3"},
        {"carburant inconnu", [](auto &s) { s.carburant = QStringLiteral("Kérosène"); }, 346, "cboCarburant"},
        {"doublon, immatriculation en minuscules", [](auto &s) { s.immatriculation = QStringLiteral("ab-123-cd"); },
         362, "txtNom"},
    };
    // Needed only to look up the controls that the refusals name.
    frmVehicule fenetre;
    for (const CasRefus &c : cas) {
        // Rebuilt for each case so that one alteration does not carry over into the next.
        SaisieVehicule s = saisieValide();
        // Avoids the duplicate with slot 2, and comes before the change so that a case can still
        // set its own registration.
        s.immatriculation = QStringLiteral("ZZ-1");
        c.change(s);
        const RefusVehicule refus = VerifieSaisieVehicule(s, kActionAjout, 0);
        EXPECT_EQ(refus.message, c.message) << c.quoi;
        EXPECT_EQ(refus.focus, QString::fromLatin1(c.focus)) << c.quoi;
        // Focus is given by object name, so renaming a control in the window without changing the
        // check would fail here.
        EXPECT_NE(fenetre.findChild<QWidget *>(refus.focus), nullptr) << c.quoi;
    }
    // The refusal for a forbidden character carries the whole list of them, not just the one
    // found, for use in the message text.
    EXPECT_EQ(VerifieSaisieVehicule(
                  [] {
                      SaisieVehicule s = saisieValide();
                      s.nom = QStringLiteral("A(B");
                      return s;
                  }(),
                  kActionAjout, 0)
                  .argument,
              kCaracteresInterdits);
}

TEST_F(VehiculesTest, LesEntreesAccepteesEtLeDoublonEnModification)
{
    vehicule(2, 2, QStringLiteral("Berline"), QStringLiteral("AB-123-CD"));
    SaisieVehicule s = saisieValide();
    // Its own display text is no duplicate of itself; another slot's is.
    EXPECT_FALSE(VerifieSaisieVehicule(s, kActionModification, 2));
    // With slot 3 as the one being modified, the vehicle in slot 2 is another vehicle, and the
    // same texts become a duplicate.
    EXPECT_EQ(VerifieSaisieVehicule(s, kActionModification, 3).message, 362);
    // Same name, another registration.
    s.immatriculation = QStringLiteral("XY-1");
    EXPECT_FALSE(VerifieSaisieVehicule(s, kActionAjout, 0));
    // Whole numbers with halves to the even neighbour: 1000,4 and 1000,2 are both 1000.
    s.kmAcquisition = QStringLiteral("1000,4");
    s.kilometrage = QStringLiteral("1000,2");
    EXPECT_FALSE(VerifieSaisieVehicule(s, kActionAjout, 0));
    // A dot is accepted as well as a comma, and a space may separate thousands. 1000.5 rounds to
    // the even 1000, which does not exceed 1000; rounding halves up would give 1001 and a refusal.
    s.kmAcquisition = QStringLiteral("1000.5");
    s.kilometrage = QStringLiteral("1 000");
    EXPECT_FALSE(VerifieSaisieVehicule(s, kActionAjout, 0));
    // Without fuel the acquisition may pass the start; no second tank, no second volume needed.
    s.kmAcquisition = QStringLiteral("5000");
    s.sansCarburant = true;
    EXPECT_FALSE(VerifieSaisieVehicule(s, kActionAjout, 0));
}

TEST_F(VehiculesTest, UnAjoutVerifiePlaceEtNumeroAvantTout)
{
    for (int slot = 1; slot <= NbMaxVehicules; ++slot)
        vehicule(slot, static_cast<int16_t>(slot), QStringLiteral("V%1").arg(slot), QStringLiteral("I%1").arg(slot));
    // An empty entry would also fail the name check (353). Getting 364 shows that the search for a
    // free slot comes first.
    SaisieVehicule vide;
    const RefusVehicule plein = VerifieSaisieVehicule(vide, kActionAjout, 0);
    EXPECT_EQ(plein.message, 364);
    EXPECT_EQ(plein.argument, QString::number(NbMaxVehicules));

    // Frees one slot so that the check gets past the place test and reaches the numbering.
    GLLesVehicules[4] = tVehicule{};
    // This is the largest 16-bit signed value, so the next id cannot be represented and an
    // overflow error is raised.
    GLDernierIdVehicule = 32767;
    try {
        VerifieSaisieVehicule(saisieValide(), kActionAjout, 0);
        ADD_FAILURE() << "no overflow";
    } catch (const VbError &e) {
        EXPECT_EQ(e.number(), VbErr::kOverflow);
    }
    // The failed attempt must use up neither the number nor the free slot.
    EXPECT_EQ(GLDernierIdVehicule, 32767);
    EXPECT_TRUE(GLLesVehicules[4].nom.isBlank());
}

TEST_F(VehiculesTest, LaFenetreMontreLeRefusEtNEcritRien)
{
    frmVehicule fenetre;
    fenetre.cmdAjouter_Click();
    fenetre.txtNom->setText(QStringLiteral("Ber/line"));
    Modal::queueAnswer(QStringLiteral("frmORVMsgBox"), Modal::Ok);
    fenetre.cmdValider_Click();
    EXPECT_EQ(messagesAffiches().value(0), Msg(352, kCaracteresInterdits).trimmed());
    // focusWidget() reports the child that last received setFocus, even if the window is not
    // shown, so no show() is needed.
    EXPECT_EQ(fenetre.focusWidget(), fenetre.txtNom);
    // The window stays in adding mode with the typed text kept, so the user can correct it and
    // validate again.
    EXPECT_EQ(fenetre.ActionEnCours, kActionAjout);
    EXPECT_EQ(fenetre.txtNom->text(), QStringLiteral("Ber/line"));
    EXPECT_EQ(NombreVehicules(), 0);
    EXPECT_EQ(GLDernierIdVehicule, 0);
    EXPECT_EQ(BaseModifiee, 0);
}
