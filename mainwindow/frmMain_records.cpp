// The main window's record commands connected to its menus, popup menu and
// grids (the toolbar keys go through Toolbar1_ButtonClick).
#include "mainwindow/RecordCommands.h"
#include "mainwindow/frmMain.h"

#include "expenses/ExpensesLink.h"
#include "expenses/frmControleEntretien.h"
#include "expenses/frmEntretien.h"
#include "expenses/frmReparation.h"
#include "mainwindow/Grille.h"
#include "platform/FlexGrid.h"
#include "platform/Twips.h"
#include "store/MainWindowLink.h"
#include "vehicles/VehiculesLink.h"

#include <QAction>
#include <QMenu>
#include <QTabWidget>

// The tab index is a snapshot taken at the call, so the menu handlers call this at each trigger
// instead of keeping one result across tab changes.
GrillesCommandes grillesCommandes(const frmMain &f)
{
    // The values are matched by position, so their order has to follow the declaration of
    // GrillesCommandes.
    return {f.MSFlexGridCarnet, f.MSFlexGridReparation, f.MSFlexGridCuve, f.TabClasseur->currentIndex()};
}

// Reads which entries of fenetresEntree are filled, so it has to run after lieFenetresDepenses. It
// is a one-time reading: an entry filled or emptied later changes no action until this is called
// again.
void activeCommandesSaisie(frmMain &f)
{
    // The popup entries follow the tab (the main window sets them) and do
    // nothing while their window is missing.
    for (QAction *a : {f.mnuNouveauPlein, f.mnuCuveRemplissage, f.mnuCuve})
        a->setEnabled(true);
    // The cast only asks whether a callable has been assigned; it opens nothing. Expenses and
    // receipts share one window, so both actions depend on the same entry.
    for (QAction *a : {f.mnuReparation, f.mnuRecette})
        a->setEnabled(static_cast<bool>(fenetresEntree.frmReparation));
    f.mnuControleEntretiens->setEnabled(static_cast<bool>(fenetresEntree.frmControleEntretien));
    // These keys are Qt object names, matched exactly, accents included; hence the conversion from
    // UTF-8 in the loop.
    const std::pair<const char *, bool> cles[] = {
        {"Dépense", static_cast<bool>(fenetresEntree.frmReparation)},
        {"Recette", static_cast<bool>(fenetresEntree.frmReparation)},
        {"Entretien", static_cast<bool>(fenetresEntree.frmControleEntretien)}};
    // findChild gives null when no action bears the name, and that key is then skipped without an
    // error.
    for (const auto &[cle, active] : cles)
        if (QAction *a = f.findChild<QAction *>(QString::fromUtf8(cle)))
            a->setEnabled(active);
}

// The expense subsystem's windows and what they ask of the main window.
void lieFenetresDepenses(frmMain &f)
{
    fenetresEntree.frmReparation = [](QWidget *owner, const QString &tag) { frmReparation::Afficher(owner, tag); };
    // This entry passes the parameters of a given record on, while vehiculesLink.frmEntretien
    // below opens the same window with an owner alone.
    fenetresEntree.frmEntretien = [](QWidget *owner, const ParametresEntretien &p) {
        frmEntretien::Afficher(owner, p);
    };
    fenetresEntree.frmControleEntretien = [](QWidget *owner) { frmControleEntretien::Afficher(owner); };
    expensesLink.MSFlexGridReparation = f.MSFlexGridReparation;
    expensesLink.rempliLigneGrilleReparation = [](int row, int n) { rempliLigneGrilleReparation(row, n); };
    // The link below keeps this pointer and, unlike a Qt connection, is not dropped with the
    // window, so it may be called only while the window lives.
    frmMain *w = &f;
    // Opened by the program (after a load or a store) on every vehicle.
    mainWindowLink.controleEntretien = [w] { frmControleEntretien::Afficher(w, GLLibelleTousVehicules); };
    vehiculesLink.frmEntretien = [](QWidget *owner) { frmEntretien::Afficher(owner); };
}

// Call it once per window, after its actions and grids exist: a second call would connect
// everything again, and one click would then run its command twice.
void installeCommandesSaisie(frmMain &f)
{
    // As the context object of each connect, the window ends the connections when it is destroyed.
    // The lambdas read the grid pointers through it at the time of the signal.
    frmMain *w = &f;
    QObject::connect(f.mnuNouveauPlein, &QAction::triggered, w, [w] { mnuNouveauPlein_Click(w, w->MSFlexGridCarnet); });
    QObject::connect(f.mnuReparation, &QAction::triggered, w, [w] { mnuReparation_Click(w, w->MSFlexGridReparation); });
    QObject::connect(f.mnuRecette, &QAction::triggered, w, [w] { mnuRecette_Click(w, w->MSFlexGridReparation); });
    QObject::connect(f.mnuCuveRemplissage, &QAction::triggered, w,
                     [w] { mnuCuveRemplissage_Click(w, w->MSFlexGridCuve); });
    QObject::connect(f.mnuCuve, &QAction::triggered, w, [w] { mnuCuve_Click(w); });
    QObject::connect(f.mnuControleEntretiens, &QAction::triggered, w, [w] { mnuControleEntretiens_Click(w); });

    // Modifier and Supprimer receive all three grids and the current tab, whereas the insert
    // commands below are tied to one grid each.
    QObject::connect(f.mnuModifier, &QAction::triggered, w, [w] { mnuModifier_Click(w, grillesCommandes(*w)); });
    QObject::connect(f.mnuSupprimer, &QAction::triggered, w, [w] { mnuSupprimer_Click(w, grillesCommandes(*w)); });
    QObject::connect(f.mnuIncererPlein, &QAction::triggered, w, [w] { mnuIncererPlein_Click(w, w->MSFlexGridCarnet); });
    QObject::connect(f.mnuIncererDepense, &QAction::triggered, w,
                     [w] { mnuIncererDepense_Click(w, w->MSFlexGridReparation); });
    QObject::connect(f.mnuIncererRecette, &QAction::triggered, w,
                     [w] { mnuIncererRecette_Click(w, w->MSFlexGridReparation); });
    QObject::connect(f.mnuInverserDepenseRecette, &QAction::triggered, w,
                     [w] { mnuInverserDepenseRecette_Click(*w->MSFlexGridReparation); });
    QObject::connect(f.mnuCopier, &QAction::triggered, w, [w] { mnuCopier_Click(w, *w->MSFlexGridReparation); });
    QObject::connect(f.mnuDefinirFraisPeriodique, &QAction::triggered, w,
                     [w] { mnuDefinirFraisPeriodique_Click(w, *w->MSFlexGridReparation); });

    // A double click calls its handler directly, not through a QAction, so disabling a menu entry
    // does not stop it.
    QObject::connect(f.MSFlexGridCarnet, &FlexGrid::DblClick, w,
                     [w] { MSFlexGridCarnet_DblClick(w, *w->MSFlexGridCarnet); });
    QObject::connect(f.MSFlexGridReparation, &FlexGrid::DblClick, w,
                     [w] { MSFlexGridReparation_DblClick(w, *w->MSFlexGridReparation); });
    QObject::connect(f.MSFlexGridCuve, &FlexGrid::DblClick, w, [w] { MSFlexGridCuve_DblClick(w, *w->MSFlexGridCuve); });
    // At the pointer, or at the current cell when the keyboard asked for the menu.
    for (FlexGrid *g : {f.MSFlexGridCarnet, f.MSFlexGridReparation, f.MSFlexGridCuve})
        QObject::connect(g, &FlexGrid::MouseDown, w, [w, g](int16_t Button, int16_t, float X, float Y) {
            // px and py convert the event's coordinates to pixels within the viewport, and
            // mapToGlobal makes them the screen position a popup needs. Each lambda holds its own
            // g, so the position is taken from the grid that was pressed.
            MSFlexGrid_MouseDown(w->mnuPopup, Button, g->viewport()->mapToGlobal(QPoint(px(X), py(Y))));
        });

    // Filling the links comes first: in the reverse order the next call would find the window
    // entries still empty and disable their commands.
    lieFenetresDepenses(f);
    activeCommandesSaisie(f);
}
