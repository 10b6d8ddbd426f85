/*
 * Runs the functions that fill the vehicle, group, kind, city and filter controls against bare Qt
 * widgets instead of the main window. The fixture registers its widgets in mainWindowLink, which
 * is how the selection functions reach them, and creates three vehicles and a group. A test sets
 * globals or a selector text, calls a filler and reads the widgets back; isVehiculeSelected is
 * then asked which vehicles the selection lets through. Where a message is expected, its answer is
 * queued before the call.
 */
#include "StoreFixture_test.h"

#include "core/Settings.h"
#include "core/Translate.h"
#include "platform/Modal.h"

#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QTabWidget>
#include <QWidget>

namespace {
// The main window's selection controls, as the main window registers them.
class FenetrePrincipale : public StoreTest
{
protected:
    void SetUp() override
    {
        StoreTest::SetUp();
        for (int i = 0; i < 3; ++i)
            onglets.addTab(new QWidget, QString::number(i));
        modes.addItems({Msg(544), Msg(545)});
        markAsCheckList(&listeVehicules);
        markAsCheckList(&listeTypes);
        // These are pointers to members of the fixture, valid only while the current test's
        // fixture exists, so each test has to register its own.
        mainWindowLink.cbovehicule = &selection;
        mainWindowLink.cboVehiculeGroupe = &modes;
        mainWindowLink.lstVehicule = &listeVehicules;
        mainWindowLink.lstAffichageDepenses = &listeTypes;
        mainWindowLink.cboAffichage = &affichage;
        mainWindowLink.TabClasseur = &onglets;
        mainWindowLink.cboAffichage_click = [this] { ++clics; };

        vehicule(1, 1, QStringLiteral("Berline"), QStringLiteral("AB-123-CD"));
        vehicule(2, 2, QStringLiteral("Coupé"), QStringLiteral("EF-456"));
        vehicule(3, 3, QStringLiteral("Utilitaire"), QStringLiteral("GH-789"));
        // The sale price is what makes the third vehicle a sold one. The group below holds
        // vehicles 2 and 1, against their slot order, and leaves out the third.
        GLLesVehicules[3].prixVente = 5000;
        GLLesGroupes[1].nom = QStringLiteral("Famille");
        GLLesGroupes[1].idVehicules[1] = 2;
        GLLesGroupes[1].idVehicules[2] = 1;
    }

    QLineEdit selection;
    QComboBox modes;
    QListWidget listeVehicules;
    QListWidget listeTypes;
    QComboBox affichage;
    QTabWidget onglets;
    int clics = 0;
};

QStringList elements(const QListWidget &list)
{
    QStringList out;
    for (int i = 0; i < list.count(); ++i)
        out << list.item(i)->text();
    return out;
}
} // namespace

using ListesEtFiltre = FenetrePrincipale;

TEST_F(ListesEtFiltre, FiltreDAffichageSelonLOnglet)
{
    GLNombrePleinAfficher = 12;
    // The filter keeps one choice per tab: 1 is the row selected on the first tab, 2 the row
    // selected on the second.
    GLAfficherPlein = 1;
    GLAfficherDepense = 2;
    onglets.setCurrentIndex(0);
    RempliComboAffichage();
    ASSERT_EQ(affichage.count(), 3);
    EXPECT_EQ(affichage.itemText(0), Msg(745, Msg(298)));
    EXPECT_EQ(affichage.itemText(1), Msg(746, QStringLiteral("12"), Msg(298)));
    EXPECT_EQ(affichage.itemText(2), Msg(747, Msg(298)));
    EXPECT_EQ(affichage.currentIndex(), 1);
    // A widget without a parent counts as hidden until it is shown, so this proves that the call
    // showed the filter.
    EXPECT_FALSE(affichage.isHidden());

    onglets.setCurrentIndex(1);
    RempliComboAffichage();
    EXPECT_EQ(affichage.itemText(0), Msg(835, Msg(271)));
    EXPECT_EQ(affichage.currentIndex(), 2);

    onglets.setCurrentIndex(2);
    RempliComboAffichage();
    EXPECT_TRUE(affichage.isHidden());
    EXPECT_EQ(clics, 3); // the click handling runs on every tab
}

TEST_F(ListesEtFiltre, VehiculeSelectionneEnModeVehicules)
{
    RempliListeVehicules();
    EXPECT_EQ(selection.text(), GLLibelleTousVehicules);
    ASSERT_EQ(listeVehicules.count(), 3); // sold vehicles too
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(isItemSelected(&listeVehicules, i));
    EXPECT_TRUE(isVehiculeSelected(QStringLiteral("n'importe quoi")));

    // The assignment inside the call gives the global and the selector the same text, which makes
    // the checked items decide.
    selection.setText(GLLibelleSelectionMultiple = QStringLiteral("Plusieurs"));
    modes.setCurrentIndex(0);
    setItemSelected(&listeVehicules, 1, false); // Coupé
    // An unchecked copy of an item does not end the search.
    listeVehicules.insertItem(0, libelleVehicule(1));
    // The rows are now an unchecked copy of Berline, the checked Berline and the unchecked Coupé:
    // the search must go past row 0 to answer true for vehicle 1.
    setItemSelected(&listeVehicules, 0, false);
    EXPECT_TRUE(isVehiculeSelected(libelleVehicule(1)));
    EXPECT_FALSE(isVehiculeSelected(libelleVehicule(2)));
    // With a single vehicle's label in the selector, the text decides: Coupé is accepted though
    // its item is unchecked.
    selection.setText(libelleVehicule(2));
    EXPECT_TRUE(isVehiculeSelected(libelleVehicule(2)));
}

TEST_F(ListesEtFiltre, VehiculeSelectionneEnModeGroupe)
{
    modes.setCurrentIndex(1);
    RempliGroupesSelection(&listeVehicules); // nothing checked while no group is shown
    selection.setText(QStringLiteral("Famille"));
    // The second fill must replace the first, hence the single item expected below, and check the
    // group that the selector names.
    RempliGroupesSelection(&listeVehicules);
    EXPECT_EQ(elements(listeVehicules), QStringList{QStringLiteral("Famille")});
    EXPECT_TRUE(isItemSelected(&listeVehicules, 0));

    EXPECT_TRUE(isVehiculeSelected(libelleVehicule(1)));
    EXPECT_TRUE(isVehiculeSelected(libelleVehicule(2)));
    EXPECT_FALSE(isVehiculeSelected(libelleVehicule(3)));
    EXPECT_FALSE(isVehiculeSelected(QStringLiteral("Inconnue (ZZ)")));
    selection.setText(QStringLiteral("famille"));
    EXPECT_TRUE(isVehiculeSelected(libelleVehicule(1))); // group names ignore case
}

TEST_F(ListesEtFiltre, RemplisseursDeListes)
{
    QListWidget liste;
    RempliVehicules(&liste, true);
    // The third vehicle is sold and missing here, while RempliListeVehicules lists it.
    EXPECT_EQ(elements(liste), (QStringList{QStringLiteral("Berline (AB-123-CD)"), QStringLiteral("Coupé (EF-456)")}));

    GLNbChamps = 1;
    GLLesChamps[1].id = 4;
    GLLesChamps[1].valeurs.redimPreserve(3);
    GLLesChamps[1].valeurs[0] = QStringLiteral("défaut");
    GLLesChamps[1].valeurs[1] = QStringLiteral("Paul ");
    GLLesChamps[1].valeurs[3] = QStringLiteral("Marie");
    QComboBox combo;
    RempliValeursChamp(&combo, 4);
    // Rows 1 to 3 give three items: the default in row 0 is left out, row 2 was not set and stays
    // as an empty item, and Paul loses its trailing blank.
    ASSERT_EQ(combo.count(), 3);
    EXPECT_EQ(combo.itemText(0), QStringLiteral("Paul"));
    EXPECT_EQ(combo.itemText(1), QString());
    RempliValeursChamp(&combo, 5);
    EXPECT_EQ(combo.count(), 0);

    AjouteEntretien(QStringLiteral("Vidange"));
    AjouteEntretien(QStringLiteral("Pneus"));
    RempliEntretiensSelection(true, true);
    ASSERT_EQ(listeTypes.count(), 2);
    EXPECT_TRUE(isItemSelected(&listeTypes, 1));
}

TEST_F(ListesEtFiltre, VillesEtDepartements)
{
    GLLesPays[1].id = 1;
    GLLesPays[1].nom = QStringLiteral("France");
    GLLesPays[1].departements[14] = QStringLiteral("Calvados");
    // Text after a null character is not shown: the name comes out as Cantal.
    GLLesPays[1].departements[15] = QString(QStringLiteral("Cantal") + QChar(u'\0') + QStringLiteral("xx"));
    GLLesPays[2].id = 2; // a country without a name
    AjouteVille(QStringLiteral("Caen"), 14, 1);
    AjouteVille(QStringLiteral("Nulle part"), 3, 2);
    // Country 9 does not exist, yet the city is still listed, with nothing after its separator.
    // The city of country 2, which has no name, is left out and named in the notice instead.
    AjouteVille(QStringLiteral("Ailleurs"), 1, 9);

    QListWidget villes;
    Modal::queueAnswer(QStringLiteral("frmORVMsgBox"), Modal::Ok);
    RempliVilles(&villes);
    EXPECT_EQ(elements(villes),
              (QStringList{QStringLiteral("Caen * Calvados * France"), QStringLiteral("Ailleurs * ")}));
    const QString avis = Modal::shownPrompts().last();
    EXPECT_TRUE(avis.contains(Msg(383)) && avis.contains(Msg(384)) && avis.contains(QStringLiteral("Nulle part")));

    QComboBox pays, departements, villesCombo;
    pays.setEditable(true);
    departements.setEditable(true);
    villesCombo.setEditable(true);
    pays.setEditText(QStringLiteral("France"));
    RempliDepartements(&pays, &departements);
    ASSERT_EQ(departements.count(), 2);
    EXPECT_EQ(departements.itemText(1), QStringLiteral("Cantal"));

    pays.setEditText(QStringLiteral("Atlantide"));
    Modal::queueAnswer(QStringLiteral("frmORVMsgBox"), Modal::Ok);
    RempliDepartements(&pays, &departements);
    EXPECT_EQ(departements.count(), 0);
    EXPECT_TRUE(Modal::shownPrompts().last().contains(Msg(388)));

    GLPaysDef = 1;
    GLDepartementDef = 14;
    GLVilleDef = 1;
    pays.setEditText(QStringLiteral("France"));
    departements.setEditText(QStringLiteral("Calvados"));
    rempliCBOVille(&villesCombo, &pays, &departements);
    ASSERT_EQ(villesCombo.count(), 1);
    EXPECT_EQ(villesCombo.currentText(), QStringLiteral("Caen"));
    departements.setEditText(QStringLiteral("Cantal"));
    // No city lies in Cantal: the earlier Caen must go from both the list and the edit text.
    rempliCBOVille(&villesCombo, &pays, &departements);
    EXPECT_EQ(villesCombo.count(), 0);
    EXPECT_EQ(villesCombo.currentText(), QString());
}
