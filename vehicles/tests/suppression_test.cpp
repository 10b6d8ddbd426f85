/*
 * Tests the deletion of vehicles and of the refuels and expenses that refer to them. A shared
 * fixture mixes the records of two vehicles with those of an unknown third, so that a deletion
 * taking too much or too little shows up in the remaining ids and their order. The tests go from
 * SupprimeVehicule itself to the window's buttons, which ask for confirmation first, and then to
 * the main window's list, which has to follow the change.
 */
#include "VehiculesFixture_test.h"

#include "core/Translate.h"
#include "store/ListControls.h"
#include "vehicles/Vehicules.h"
#include "vehicles/frmVehicule.h"

#include "platform/ZebButton6.h"
#include <QComboBox>

#include <QLineEdit>
#include <QListWidget>

namespace {

// Vehicles 1 and 2, and records of both and of an unknown vehicle 9 in between.
void deuxVehiculesEtLeursEnregistrements()
{
    tVehicule &v = vehicule(1, 1, QStringLiteral("Berline"), QStringLiteral("AB-1"));
    // These values differ from those of a fresh slot (0 for the maintenance id, 5 for the minimum
    // consumption, -1 for the distance counter), so a slot that was not reset can be told apart.
    v.frais[1].idEntretien = 5;
    v.champsPlein[1] = tLibelle30{3, QStringLiteral("x")};
    v.consommationMin = 8;
    v.compteurDistance = 0;
    vehicule(2, 2, QStringLiteral("Citadine"), QStringLiteral("CD-2"));
    // Vehicle 1 has three refuels and two expenses, vehicle 2 has one of each, and the unknown
    // vehicle 9 has one of each.
    pleins({plein(1, jour(2024, 1, 1), 1500, 40), plein(9, jour(2024, 1, 2), 10, 1),
            plein(2, jour(2024, 1, 3), 1600, 30), plein(1, jour(2024, 1, 4), 2000, 30),
            plein(1, jour(2024, 1, 5), 2500, 30)});
    depenses({2, 1, 9, 1});
}

// Reads by GLNbPleins rather than by the array's bound, since the array keeps a spare row after
// the last record.
QList<int16_t> vehiculesDesPleins()
{
    QList<int16_t> ids;
    for (int row = 0; row < GLNbPleins; ++row)
        ids << GLLesPleins[row].idVehicule;
    return ids;
}

QList<int16_t> vehiculesDesDepenses()
{
    QList<int16_t> ids;
    for (int row = 0; row < GLNbReparations; ++row)
        ids << GLLesReparations[row].idVehicule;
    return ids;
}

// Sets the state of every row, so a previous selection does not linger.
void selectionne(frmVehicule &f, const QStringList &textes)
{
    for (int i = 0; i < f.lstVehicule->count(); ++i)
        f.lstVehicule->item(i)->setSelected(textes.contains(f.lstVehicule->item(i)->text()));
}

} // namespace

TEST_F(VehiculesTest, SupprimerUnVehiculeEmporteSesSeulsEnregistrements)
{
    deuxVehiculesEtLeursEnregistrements();
    // Making vehicle 1 the default one is what brings up the notice; the id must then fall back to
    // -1.
    GLIdVehiculeCourant = 1;
    Modal::queueAnswer(QStringLiteral("frmORVMsgBox"), Modal::Ok);
    SupprimeVehicule(1);
    EXPECT_EQ(messagesAffiches(), QStringList{Msg(295).trimmed()});
    EXPECT_EQ(GLIdVehiculeCourant, -1);
    EXPECT_EQ(vehiculesDesPleins(), (QList<int16_t>{9, 2}));
    EXPECT_EQ(vehiculesDesDepenses(), (QList<int16_t>{2, 9}));
    // Two refuels remain in rows 0 and 1, so the upper bound is 2 and row 2 is the blank spare.
    EXPECT_EQ(GLLesPleins.ubound(), GLNbPleins) << "one spare row after the records";
    EXPECT_EQ(GLLesPleins[GLNbPleins].idVehicule, 0);
    EXPECT_EQ(BaseModifiee, -1);

    // The slot is fresh: the next vehicle added there starts with nothing of this one.
    const tVehicule &libre = GLLesVehicules[1];
    EXPECT_TRUE(libre.nom.isBlank());
    EXPECT_EQ(libre.id, 0);
    EXPECT_EQ(libre.frais[1].idEntretien, 0);
    EXPECT_EQ(libre.champsPlein[1].id, 0);
    EXPECT_EQ(libre.consommationMin, 5.0f);
    EXPECT_EQ(libre.compteurDistance, -1);
    EXPECT_EQ(PremierVehiculeLibre(), 1);

    // Another vehicle than the default one: no notice.
    SupprimeVehicule(2);
    // Still the single prompt from the first deletion.
    EXPECT_EQ(Modal::shownPrompts().size(), 1);
    EXPECT_EQ(vehiculesDesPleins(), (QList<int16_t>{9}));
}

TEST_F(VehiculesTest, LaFenetreDemandeAvantDeSupprimerEnNommantVehiculesEtEnregistrements)
{
    deuxVehiculesEtLeursEnregistrements();
    SelecteurPrincipal selecteur;
    QListWidget &principale = selecteur.liste;
    RempliVehicules(&principale, false);
    QList<int16_t> grilles;
    mainWindowLink.RefreshGrille = [&](int16_t g) { grilles << g; };

    frmVehicule f;
    selectionne(f, {QStringLiteral("Berline (AB-1)"), QStringLiteral("Citadine (CD-2)")});
    // The count covers both kinds of record for both vehicles: three refuels and two expenses for
    // Berline, plus one and one for Citadine, make 7. Those of vehicle 9 are not counted.
    const QString question = Msg(349, QStringLiteral("Berline (AB-1), Citadine (CD-2)"), QStringLiteral("7"));
    Modal::queueAnswer(QStringLiteral("frmORVMsgBox"), Modal::No);
    f.cmdSupprimer_Click();
    EXPECT_EQ(messagesAffiches(), QStringList{question.trimmed()});
    EXPECT_EQ(NombreVehicules(), 2);
    EXPECT_EQ(GLNbPleins, 5);
    // A refusal must leave the base unmarked as well as the records intact.
    EXPECT_EQ(BaseModifiee, 0);

    Modal::queueAnswer(QStringLiteral("frmORVMsgBox"), Modal::Yes);
    f.cmdSupprimer_Click();
    EXPECT_EQ(NombreVehicules(), 0);
    EXPECT_EQ(f.lstVehicule->count(), 0);
    EXPECT_EQ(principale.count(), 0);
    EXPECT_EQ(vehiculesDesPleins(), (QList<int16_t>{9}));
    EXPECT_EQ(vehiculesDesDepenses(), (QList<int16_t>{9}));
    // Both refreshes come from the confirmed deletion or the refused one together, so an extra
    // refresh after No would also fail here.
    EXPECT_EQ(grilles, (QList<int16_t>{-1, 0}));
}

// The detail and the list's current row can point at different vehicles. The two record deletions
// must act on the vehicle being modified, otherwise moving through the list would redirect them to
// another vehicle's data.
TEST_F(VehiculesTest, LesSuppressionsParVehiculeVisentLeVehiculeDuDetail)
{
    deuxVehiculesEtLeursEnregistrements();
    QList<int16_t> progression;
    mainWindowLink.UpdateProgress = [&](int16_t p) { progression << p; };
    frmVehicule f;
    // Adding: there is no vehicle in the detail to act on.
    f.cmdAjouter_Click();
    EXPECT_FALSE(f.cmdSupprimerPlein->isEnabled());
    EXPECT_FALSE(f.cmdSupprimerReparation->isEnabled());
    f.cmdAnnuler_Click();

    // The detail shows Berline; the list's current entry moves on to Citadine.
    const QList<QListWidgetItem *> berline =
        f.lstVehicule->findItems(QStringLiteral("Berline (AB-1)"), Qt::MatchExactly);
    f.lstVehicule->setCurrentItem(berline.front());
    f.cmdModifier_Click();
    f.lstVehicule->setCurrentItem(
        f.lstVehicule->findItems(QStringLiteral("Citadine (CD-2)"), Qt::MatchExactly).front());
    ASSERT_TRUE(f.cmdSupprimerPlein->isEnabled());

    Modal::queueAnswer(QStringLiteral("frmORVMsgBox"), Modal::Yes);
    f.cmdSupprimerPlein_Click();
    EXPECT_EQ(messagesAffiches(), QStringList{Msg(350, QStringLiteral("Berline (AB-1)")).trimmed()});
    EXPECT_EQ(vehiculesDesPleins(), (QList<int16_t>{9, 2}));
    EXPECT_EQ(vehiculesDesDepenses(), (QList<int16_t>{2, 1, 9, 1})) << "expenses stay";
    // Five reports for the five refuels present before the click, ending at 100.
    EXPECT_EQ(progression.size(), 5);
    EXPECT_EQ(progression.back(), 100);
    EXPECT_EQ(NombreVehicules(), 2);
    // Deleting records does not end the entry: the detail stays open on Berline, which the next
    // click relies on.
    EXPECT_EQ(f.ActionEnCours, kActionModification);

    Modal::queueAnswer(QStringLiteral("frmORVMsgBox"), Modal::Yes);
    f.cmdSupprimerReparation_Click();
    EXPECT_EQ(vehiculesDesDepenses(), (QList<int16_t>{2, 9}));
}

// The vehicles the main window showed stay shown once another is deleted:
// its list is filled afresh, then ticked again as it was.
TEST_F(VehiculesTest, SupprimerUnVehiculeGardeLesAutresAffiches)
{
    deuxVehiculesEtLeursEnregistrements();
    SelecteurPrincipal selecteur;
    QListWidget &principale = selecteur.liste;
    RempliVehicules(&principale, false);
    // All rows are ticked and the summary is set to the matching label, as if the user had chosen
    // all vehicles.
    for (int i = 0; i < principale.count(); ++i)
        setItemSelected(&principale, i, true);
    selecteur.resume.setText(GLLibelleTousVehicules);

    frmVehicule f;
    selectionne(f, {QStringLiteral("Berline (AB-1)")});
    Modal::queueAnswer(QStringLiteral("frmORVMsgBox"), Modal::Yes);
    f.cmdSupprimer_Click();
    ASSERT_EQ(principale.count(), 1);
    EXPECT_TRUE(isItemSelected(&principale, 0)) << principale.item(0)->text().toStdString();
    // The one remaining vehicle is ticked, so the selection is still "all" and the summary must
    // not change.
    EXPECT_EQ(selecteur.resume.text(), GLLibelleTousVehicules);
}
