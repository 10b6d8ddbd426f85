#pragma once

// The main window's commands on single records, for the main window to
// connect to its menus, toolbar, popup menu and grids:
//   "Nouveau &plein..." mnuNouveauPlein, toolbar "Plein"      mnuNouveauPlein_Click
//   "&Nouvelle dépense...", toolbar "Dépense"                mnuReparation_Click
//   "Nouvelle recette ...", toolbar "Recette"                mnuRecette_Click
//   "remplissage cuve", toolbar "remplissage_cuve"           mnuCuveRemplissage_Click
//   "Contrôle des frais périodiques...", toolbar "Entretien" mnuControleEntretiens_Click
//   "cuve..." (Administration)                               mnuCuve_Click
//   double-clicks (or Enter) of the three grids              MSFlexGrid..._DblClick
//   right button (or Menu, Shift+F10) in a grid              MSFlexGrid_MouseDown (shows mnuPopup)
//   popup entries                                            mnuModifier_Click, mnuSupprimer_Click,
//       mnuIncererPlein_Click, mnuIncererDepense_Click, mnuIncererRecette_Click,
//       mnuInverserDepenseRecette_Click, mnuCopier_Click, mnuDefinirFraisPeriodique_Click
// Each command sets the entry state (ModeSaisie, GLIndexPlein,
// GLIndexReparation, EstRecette) for the window it opens and leaves it at rest.

#include "expenses/frmEntretien.h"

#include <QString>
#include <cstdint>
#include <functional>

class FlexGrid;
class frmMain;
class QMenu;
class QPoint;
class QWidget;

// The entry windows of other subsystems, as they land; a missing one is not
// opened.
struct FenetresEntree
{
    // The expense and income window for the entry state, shown modally (in
    // delete mode loaded without being shown); tag: for a copy, the target
    // vehicle slot as decimal text, else empty.
    std::function<void(QWidget *owner, const QString &tag)> frmReparation;
    // The periodic-cost editor with the place and the kind and amount pairs.
    std::function<void(QWidget *owner, const ParametresEntretien &parametres)> frmEntretien;
    // The due-check window on the main window's vehicle choice.
    std::function<void(QWidget *owner)> frmControleEntretien;
};
inline FenetresEntree fenetresEntree;

// The grids the commands work on, and the tab shown (0 fill-ups, 1 expenses, 2 tanks).
struct GrillesCommandes
{
    FlexGrid *carnet = nullptr;
    FlexGrid *reparation = nullptr;
    FlexGrid *cuve = nullptr;
    int onglet = 0;
};

void mnuNouveauPlein_Click(QWidget *owner, FlexGrid *carnet);
void mnuReparation_Click(QWidget *owner, FlexGrid *reparation);
void mnuRecette_Click(QWidget *owner, FlexGrid *reparation);
void mnuCuve_Click(QWidget *owner);
void mnuCuveRemplissage_Click(QWidget *owner, FlexGrid *cuve);
void mnuControleEntretiens_Click(QWidget *owner);

void MSFlexGridCarnet_DblClick(QWidget *owner, FlexGrid &carnet);
void MSFlexGridReparation_DblClick(QWidget *owner, FlexGrid &reparation);
void MSFlexGridCuve_DblClick(QWidget *owner, FlexGrid &cuve);
// Button 2 shows the popup menu where it was pressed (on screen); the
// commands then act on the grid's current row and selection.
void MSFlexGrid_MouseDown(QMenu *mnuPopup, int16_t Button, const QPoint &endroit);

void mnuModifier_Click(QWidget *owner, const GrillesCommandes &grilles);
void mnuSupprimer_Click(QWidget *owner, const GrillesCommandes &grilles);
void mnuIncererPlein_Click(QWidget *owner, FlexGrid *carnet);
void mnuIncererDepense_Click(QWidget *owner, FlexGrid *reparation);
void mnuIncererRecette_Click(QWidget *owner, FlexGrid *reparation);
void mnuInverserDepenseRecette_Click(FlexGrid &reparation);
void mnuCopier_Click(QWidget *owner, FlexGrid &reparation);
void mnuDefinirFraisPeriodique_Click(QWidget *owner, FlexGrid &reparation);

// What the periodic-cost editor is opened with for expense row: the country,
// department and city of its place, then for each usable line its kind and
// its amount.
ParametresEntretien ParametresFraisPeriodiques(int row);

// The toolbar keys of these commands; false for any other key.
bool Toolbar1_ButtonClick_Saisie(QWidget *owner, const QString &key, const GrillesCommandes &grilles);

// The main window's side: its grids and current tab, the connections of its
// menus, popup entries and grids to these commands, and the enabling of the
// menu entries whose windows exist (the expense windows call it again when
// they land).
GrillesCommandes grillesCommandes(const frmMain &f);
void installeCommandesSaisie(frmMain &f);
// Fills the entry windows above, the expense link and the main-window hooks
// that lead to the expense subsystem's windows.
void lieFenetresDepenses(frmMain &f);
void activeCommandesSaisie(frmMain &f);
