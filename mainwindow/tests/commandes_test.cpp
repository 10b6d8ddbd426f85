// The record commands of the main window: the entry state they give the
// windows they open, and what they do without a data line.
#include "core/OrvMesgBox.h"
#include "core/Settings.h"
#include "core/Translate.h"
#include "fillups/FillupsLink.h"
#include "fillups/frmPlein.h"
#include "mainwindow/Grille.h"
#include "mainwindow/RecordCommands.h"
#include "mainwindow/frmCuveRemplissage.h"
#include "platform/FlexGrid.h"
#include "platform/Modal.h"
#include "platform/UserLocale.h"
#include "store/MainWindowLink.h"
#include "store/Tables.h"
#include "store/dataBase.h"
#include "vehicles/frmCopier.h"

#include <QListWidget>
#include <QMenu>
#include <algorithm>
#include <gtest/gtest.h>
#include <vector>

namespace {

// Snapshot of the entry globals as a window finds them when it opens. The -9 defaults match no
// value the tests expect, so a command that opened nothing fails the checks instead of passing by
// luck.
struct EtatVu
{
    int16_t mode = -9, plein = -9, reparation = -9, recette = -9;
    QString tag;
};

// Reads the globals at the moment of the call, so it has to run inside the window's handler: by
// the time the command returns they are back at rest.
EtatVu etat(const QString &tag = {})
{
    return {ModeSaisie, GLIndexPlein, GLIndexReparation, EstRecette, tag};
}

// The state each command must leave behind, whether it opened a window, was refused or did
// nothing. An index of -1 means that no record is chosen.
void auRepos()
{
    EXPECT_EQ(ModeSaisie, 0);
    EXPECT_EQ(GLIndexPlein, -1);
    EXPECT_EQ(GLIndexReparation, -1);
    EXPECT_EQ(EstRecette, 0);
}

// Gives each test one vehicle, three fill-ups, one expense and one income, with grids that show
// them. The grids are members whose addresses go into global structures, so SetUp registers them
// afresh for each test.
class CommandesTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        UserLocale::set(QLocale(QLocale::French, QLocale::France));
        resetRecordStore();
        mainWindowLink = MainWindowLink{};
        fillupsLink = FillupsLink{};
        grillesPrincipales = GrillesPrincipales{};
        fenetresEntree = FenetresEntree{};
        ModeSaisie = 0;
        EstRecette = 0;
        GLChargeImageBouton = 0;
        GLLibelleTousVehicules = QStringLiteral("Tous les véhicules");
        tVehicule &v = GLLesVehicules[1];
        v.id = 1;
        v.nom = QStringLiteral("Clio");
        v.immatriculation = QStringLiteral("AB-123");
        v.kilometrage = 10000;
        // The integer division gives dates 104, 108 and 112 days after 1 January 2024. Date and
        // odometer rise together, so records 1, 2 and 3 are the fill-ups at 10400, 10800 and
        // 11200.
        for (const int km : {10400, 10800, 11200}) {
            tPlein p;
            p.idVehicule = 1;
            p.datePlein = Ole::fromDate(QDate(2024, 1, 1)) + km / 100;
            p.kilometrage = km;
            p.quantite = 30;
            ajoutePlein(p);
        }
        TriPlein();
        // Record 1 is the expense (0) and record 2 the income (-1). Both have the same date, and
        // the tests count on this order after the sort.
        for (const int16_t recette : {0, -1}) {
            tReparation r;
            r.idVehicule = 1;
            r.recette = recette;
            r.dateReparation = Ole::fromDate(QDate(2024, 2, 1));
            ajouteReparation(r);
        }
        TriReparation();
        // Row 0 is the header and column 1 holds the record number. The commands find the record
        // through that number, not through the position of the line.
        for (FlexGrid *g : {&carnet, &reparation, &cuve}) {
            g->setCols(3);
            g->setRows(1);
            g->setFixedRows(1);
        }
        // The fill-up grid shows records 3, 2 and 1 (sorted the other way).
        for (int n = GLNbPleins; n >= 1; --n)
            carnet.AddItem(QStringLiteral("%1\t%2").arg(carnet.Rows()).arg(n));
        for (int n = 1; n <= GLNbReparations; ++n)
            reparation.AddItem(QStringLiteral("%1\t%2").arg(n).arg(n));
        // The last value is the tab: 0 makes the menu commands work on the fill-up grid, and the
        // tank test sets it to 2.
        grilles = {&carnet, &reparation, &cuve, 0};
        // The main window registers its grids; the fill-up grid is sorted
        // on a column the other way round, and goes back to record order
        // before a deletion.
        grillesPrincipales.MSFlexGridCarnet = &carnet;
        grillesPrincipales.MSFlexGridReparation = &reparation;
        mainWindowLink.MSFlexGridCarnet = &carnet;
        mainWindowLink.retireLigneGrillePlein = [](int16_t ligne) { retireLigneGrillePlein(ligne); };
        GLColonneTriPlein = 2;
        GLTriCroissant = 0;
        mainWindowLink.trieParNumeroEnregistrement = [this](int16_t) {
            carnet.setRow(1);
            carnet.setCol(1);
            carnet.setColSel(1);
            carnet.setSort(FlexGrid::kSortNumericAscending);
        };
    }
    // The globals outlive the fixture. grillesPrincipales holds addresses of its grids and is
    // emptied before they are destroyed, and the entry state is put back to rest for the next
    // test.
    void TearDown() override
    {
        UserLocale::reset();
        fenetresEntree = FenetresEntree{};
        fillupsLink = FillupsLink{};
        grillesPrincipales = GrillesPrincipales{};
        ModeSaisie = 0;
        GLIndexPlein = -1;
        GLIndexReparation = -1;
        EstRecette = 0;
    }

    // The fill-up window, noting the entry state it was opened with.
    void attendPlein(EtatVu &vu)
    {
        // The handler acts for the user: it notes the state and the title, then cancels so that no
        // record changes. It keeps a reference to vu, which must live until the command has run.
        Modal::queueHandler(QStringLiteral("frmPlein"), [&vu](QDialog &d) {
            vu = etat(d.windowTitle());
            static_cast<frmPlein &>(d).cmdAnnuler_Click();
            return 0;
        });
    }

    FlexGrid carnet, reparation, cuve;
    GrillesCommandes grilles;
};

} // namespace

TEST_F(CommandesTest, DoubleClicEtModifierOuvrentLEnregistrementDeLaLigne)
{
    EtatVu vu;
    attendPlein(vu);
    carnet.setRow(1); // shows record 3
    MSFlexGridCarnet_DblClick(nullptr, carnet);
    EXPECT_EQ(vu.mode, 0);
    EXPECT_EQ(vu.plein, 2);
    // The fill-up double-click puts the same index in both globals, so the expense index is 2 here
    // although only two expense records exist.
    EXPECT_EQ(vu.reparation, 2);
    EXPECT_EQ(vu.tag, Msg(258, QStringLiteral("3")));
    auRepos();

    attendPlein(vu);
    carnet.setRow(3);
    mnuModifier_Click(nullptr, grilles);
    EXPECT_EQ(vu.mode, 3);
    EXPECT_EQ(vu.plein, 0);
    auRepos();

    // The header, an empty grid or a number outside the table open nothing.
    carnet.setRow(0);
    MSFlexGridCarnet_DblClick(nullptr, carnet);
    carnet.setRow(1);
    carnet.setTextMatrix(1, 1, QStringLiteral("99"));
    MSFlexGridCarnet_DblClick(nullptr, carnet);
    auRepos();

    // The expense double-click runs New expense: EstRecette 0 even on an income.
    reparation.setRow(2);
    fenetresEntree.frmReparation = [&vu](QWidget *, const QString &tag) { vu = etat(tag); };
    MSFlexGridReparation_DblClick(nullptr, reparation);
    EXPECT_EQ(vu.reparation, 1);
    EXPECT_EQ(vu.recette, 0);
    auRepos();
}

// A new record has no index yet, so the window sees -1, and its title announces the next number: 3
// fill-ups give 4. Inserting differs from adding by mode 2, and EstRecette alone tells an income
// (-1) from an expense (0).
TEST_F(CommandesTest, NouveauxEtInsertions)
{
    EtatVu vu;
    attendPlein(vu);
    EXPECT_TRUE(Toolbar1_ButtonClick_Saisie(nullptr, QStringLiteral("Plein"), grilles));
    EXPECT_EQ(vu.plein, -1);
    EXPECT_EQ(vu.tag, Msg(839, QStringLiteral("4")));
    attendPlein(vu);
    mnuIncererPlein_Click(nullptr, &carnet);
    EXPECT_EQ(vu.mode, 2);
    auRepos();

    // Unlike the queued fill-up handler, this callback stays in place, so the three commands below
    // share it.
    fenetresEntree.frmReparation = [&vu](QWidget *, const QString &tag) { vu = etat(tag); };
    EXPECT_TRUE(Toolbar1_ButtonClick_Saisie(nullptr, QStringLiteral("Recette"), grilles));
    EXPECT_EQ(vu.recette, -1);
    mnuIncererDepense_Click(nullptr, &reparation);
    EXPECT_EQ(vu.mode, 2);
    EXPECT_EQ(vu.recette, 0);
    mnuIncererRecette_Click(nullptr, &reparation);
    EXPECT_EQ(vu.mode, 2);
    EXPECT_EQ(vu.recette, -1);
    auRepos();
    // An unknown button key returns false, which tells the caller that the click was not handled
    // here.
    EXPECT_FALSE(Toolbar1_ButtonClick_Saisie(nullptr, QStringLiteral("Inconnu"), grilles));
}

// Deletes a selection made on a grid sorted the other way round, where line numbers and record
// numbers differ.
TEST_F(CommandesTest, SupprimerLesLignesChoisies)
{
    // Nothing to delete without a data line.
    FlexGrid vide;
    vide.setCols(3);
    vide.setRows(1);
    vide.setFixedRows(1);
    // All three grids have only their header, so the command must stop before asking; no answer is
    // queued for it.
    mnuSupprimer_Click(nullptr, {&vide, &vide, &vide, 0});
    auRepos();
    EXPECT_EQ(GLNbPleins, 3);

    // Lines 2 and 3 of the grid show records 2 and 1.
    carnet.setRow(3);
    carnet.setRowSel(2);
    // Set to 0 beforehand so that the -1 checked below can only come from the command.
    GLIgnorerFocusVehicule = 0;
    Modal::queueAnswer(QStringLiteral("frmORVMsgBox"), Modal::Yes);
    mnuSupprimer_Click(nullptr, grilles);
    EXPECT_EQ(Modal::shownPrompts().last(), Msg(611, QStringLiteral("2"), QStringLiteral("3")));
    // Records 1 and 2 are gone, and old record 3, at 11200, has moved down to index 0. The
    // assertion stops the test before that element is read if the count is wrong.
    ASSERT_EQ(GLNbPleins, 1);
    EXPECT_DOUBLE_EQ(GLLesPleins[0].kilometrage, 11200);
    EXPECT_EQ(GLIgnorerFocusVehicule, -1);
    auRepos();
}

// Removing a set of lines in one call must give the same grid, renumbering included, as removing
// them one at a time.
TEST_F(CommandesTest, RetirerPlusieursLignesDUnCoupCommeUneAUne)
{
    const auto grille = [](FlexGrid &g, int lignes) {
        g.setCols(3);
        g.setRows(1);
        g.setFixedRows(1);
        for (int n = 1; n <= lignes; ++n)
            g.AddItem(QStringLiteral("%1\t%2\tligne %3").arg(n).arg(n + 10).arg(n));
    };
    const auto textes = [](const FlexGrid &g) {
        QStringList t;
        for (int r = 0; r < g.Rows(); ++r)
            for (int c = 0; c < g.Cols(); ++c)
                t << g.TextMatrix(r, c);
        return t;
    };
    for (const std::vector<int32_t> &lignes :
         {std::vector<int32_t>{4}, std::vector<int32_t>{2, 5, 6}, std::vector<int32_t>{8, 1, 7},
          std::vector<int32_t>{1, 2, 3, 4, 5, 6, 7, 8}, std::vector<int32_t>{3, 3, 0, 9}}) {
        FlexGrid uneAUne, ensemble;
        grille(uneAUne, 8);
        grille(ensemble, 8);
        grillesPrincipales.MSFlexGridCarnet = &uneAUne;
        // One at a time, the lines must go from the bottom up, since each removal shifts those
        // below it. {3, 3, 0, 9} becomes 9, 3, 0.
        std::vector<int32_t> descendant = lignes;
        std::sort(descendant.rbegin(), descendant.rend());
        descendant.erase(std::unique(descendant.begin(), descendant.end()), descendant.end());
        for (const int32_t l : descendant)
            retireLigneGrillePlein(static_cast<int16_t>(l));
        // Both removal functions work on the registered grid, so the pointer is switched between
        // the two runs.
        grillesPrincipales.MSFlexGridCarnet = &ensemble;
        retireLignesGrillePlein(lignes);
        EXPECT_EQ(textes(ensemble), textes(uneAUne)) << lignes.front();
    }
}

// Swapping the kind asks first, with message 821 for an expense and 822 for an income. Yes turns 0
// into -1 on record 1, and the following No must leave it there.
TEST_F(CommandesTest, InverserDepenseEtRecette)
{
    // The expense grid as the grid module sets it up and fills it.
    initGrille(0, 0);
    reparation.setRows(GLNbReparations + 1);
    for (int i = 0; i < GLNbReparations; ++i)
        rempliLigneGrilleReparation(i, i);
    reparation.setRow(1);
    Modal::queueAnswer(QStringLiteral("frmORVMsgBox"), Modal::Yes);
    mnuInverserDepenseRecette_Click(reparation);
    EXPECT_EQ(Modal::shownPrompts().last(), Msg(821, QStringLiteral("1")));
    EXPECT_EQ(GLLesReparations[0].recette, -1);
    EXPECT_EQ(BaseModifiee, -1);
    // That line was drawn again, in the income colour.
    reparation.setRow(1);
    // CellForeColor reads the current cell, so both row and column are placed before the check.
    reparation.setCol(2);
    EXPECT_EQ(reparation.CellForeColor(), GLCouleurRecette);
    Modal::queueAnswer(QStringLiteral("frmORVMsgBox"), Modal::No);
    mnuInverserDepenseRecette_Click(reparation);
    EXPECT_EQ(Modal::shownPrompts().last(), Msg(822, QStringLiteral("1")));
    EXPECT_EQ(GLLesReparations[0].recette, -1);
}

// Copying takes one line only: a selection of two gets message 758 and opens nothing. With one
// line, the user picks a vehicle, then the expense window opens in mode 5 on the source record.
TEST_F(CommandesTest, CopierUneSeuleLigne)
{
    reparation.setRow(1);
    reparation.setRowSel(2);
    Modal::queueAnswer(QStringLiteral("frmORVMsgBox"), 1);
    mnuCopier_Click(nullptr, reparation);
    EXPECT_EQ(Modal::shownPrompts().last(), Msg(758));
    auRepos();

    // The chooser leaves the sold vehicles out; its answer names the target slot.
    for (const int slot : {2, 3}) {
        tVehicule &v = GLLesVehicules[slot];
        v.id = static_cast<int16_t>(slot);
        v.nom = QStringLiteral("Vendu%1").arg(slot);
        v.immatriculation = QStringLiteral("X");
        // A sale price marks the vehicle as sold, so of the three vehicles the chooser lists only
        // the Clio.
        v.prixVente = 1000;
    }
    EtatVu vu;
    fenetresEntree.frmReparation = [&vu](QWidget *, const QString &tag) { vu = etat(tag); };
    Modal::queueHandler(QStringLiteral("frmCopier"), [](QDialog &d) {
        auto &c = static_cast<frmCopier &>(d);
        EXPECT_EQ(c.windowTitle(), Msg(756));
        EXPECT_EQ(c.lstVehicule->count(), 1);
        c.lstVehicule->item(0)->setSelected(true);
        c.cmdValider_Click();
        return 1;
    });
    reparation.setRow(2);
    mnuCopier_Click(nullptr, reparation);
    // The link's tag must be empty again after the copy, while the window has received the target
    // slot, "1", as its own tag.
    EXPECT_TRUE(mainWindowLink.Tag.isEmpty());
    EXPECT_EQ(vu.mode, 5);
    EXPECT_EQ(vu.reparation, 1);
    EXPECT_EQ(vu.tag, QStringLiteral("1"));
    auRepos();
}

// Turns the ids of an expense into the names and formatted amounts that the periodic cost window
// starts from.
TEST_F(CommandesTest, FraisPeriodiquesDepuisUneDepense)
{
    GLLesPays[1].id = 1;
    GLLesPays[1].nom = QStringLiteral("France");
    GLLesPays[1].departements[14] = QStringLiteral("Calvados");
    GLLesVilles.assign(3, tVille{});
    // The town sits at position 1 but has id 5, so it can only be found by its id, not by its
    // position.
    GLLesVilles[1] = {5, QStringLiteral("Caen"), 14, 1};
    GLNbVilles = 2;
    GLLesEntretiens.assign(4, tLibelle30{});
    GLLesEntretiens[1] = {10, QStringLiteral("Vidange")};
    GLLesEntretiens[2] = {11, QStringLiteral("Pneus")};
    GLNbEntretiens = 3;
    tReparation &r = GLLesReparations[0];
    r.idPays = 1;
    r.departement = 14;
    r.idVille = 5;
    r.lignes[1] = {10, 1, 45.5f, 0};
    r.lignes[2] = {0, 1, 12, 0}; // no kind
    r.lignes[3] = {99, 1, 8, 0}; // a kind no list holds
    r.lignes[5] = {11, 4, 75, 0};
    // Field by field: a name holding "|" shifts nothing.
    GLLesVilles[1].nom = QStringLiteral("Caen|Nord");
    const ParametresEntretien p = ParametresFraisPeriodiques(0);
    EXPECT_EQ(p.pays, QStringLiteral("France"));
    EXPECT_EQ(p.departement, QStringLiteral("Calvados"));
    EXPECT_EQ(p.ville, QStringLiteral("Caen|Nord"));
    ASSERT_EQ(p.frais.size(), 2u);
    EXPECT_EQ(p.frais[0].nom, QStringLiteral("Vidange"));
    EXPECT_EQ(p.frais[0].montant, QStringLiteral("45,50"));
    EXPECT_EQ(p.frais[1].nom, QStringLiteral("Pneus"));
    EXPECT_EQ(p.frais[1].montant, QStringLiteral("75,00"));

    EtatVu vu;
    ParametresEntretien recu;
    fenetresEntree.frmEntretien = [&vu, &recu](QWidget *, const ParametresEntretien &parametres) {
        vu = etat();
        recu = parametres;
    };
    reparation.setRow(1);
    mnuDefinirFraisPeriodique_Click(nullptr, reparation);
    EXPECT_EQ(vu.mode, 6);
    EXPECT_EQ(vu.reparation, 1); // the vehicle's slot
    EXPECT_EQ(recu.ville, p.ville);
    EXPECT_EQ(recu.frais.size(), p.frais.size());
    auRepos();
}

TEST_F(CommandesTest, OngletDesCuves)
{
    GLLesCuves[1].id = 7;
    GLLesCuves[1].nom = QStringLiteral("Maison");
    tOperationCuve op;
    op.idCuve = 7;
    op.quantite = 100;
    op.niveau = 100;
    GLLesOperationsCuve.assign(2, tOperationCuve{});
    GLLesOperationsCuve[0] = op;
    GLNbOperationsCuve = 1;
    cuve.AddItem(QStringLiteral("1"));
    cuve.setRow(1);
    // From here on, Modify and Delete act on the tank grid.
    grilles.onglet = 2;

    EtatVu vu;
    Modal::queueHandler(QStringLiteral("frmCuveRemplissage"), [&vu](QDialog &d) {
        vu = etat();
        static_cast<frmCuveRemplissage &>(d).cmdAnnuler_Click();
        return 0;
    });
    mnuModifier_Click(nullptr, grilles);
    EXPECT_EQ(vu.mode, 3);
    EXPECT_EQ(vu.plein, 0);
    auRepos();

    Modal::queueAnswer(QStringLiteral("frmORVMsgBox"), Modal::Yes);
    mnuSupprimer_Click(nullptr, grilles);
    EXPECT_EQ(GLNbOperationsCuve, 0);
    auRepos();

    // The popup shows on the right button only, where it was pressed.
    QMenu popup;
    popup.addAction(QStringLiteral("&Modifier"));
    MSFlexGrid_MouseDown(&popup, 1, QPoint(100, 100));
    EXPECT_FALSE(popup.isVisible());
    MSFlexGrid_MouseDown(&popup, 2, QPoint(100, 100));
    EXPECT_TRUE(popup.isVisible());
    EXPECT_EQ(popup.pos(), QPoint(100, 100));
    popup.hide();
}
