// The main window's record commands connected to its menus, popup menu and
// grids (the toolbar keys go through Toolbar1_ButtonClick).
#include "mainwindow/RecordCommands.h"
#include "mainwindow/frmMain.h"

#include "platform/FlexGrid.h"

#include <QAction>
#include <QMenu>
#include <QTabWidget>

GrillesCommandes grillesCommandes(const frmMain &f)
{
    return {f.MSFlexGridCarnet, f.MSFlexGridReparation, f.MSFlexGridCuve, f.TabClasseur->currentIndex()};
}

void activeCommandesSaisie(frmMain &f)
{
    // The expense window is not there yet: its menu entries wait, disabled.
    // The popup entries follow the tab (the main window sets them) and do
    // nothing while their window is missing.
    for (QAction *a : {f.mnuNouveauPlein, f.mnuCuveRemplissage, f.mnuCuve})
        a->setEnabled(true);
    for (QAction *a : {f.mnuReparation, f.mnuRecette})
        a->setEnabled(static_cast<bool>(fenetresEntree.frmReparation));
}

void installeCommandesSaisie(frmMain &f)
{
    frmMain *w = &f;
    QObject::connect(f.mnuNouveauPlein, &QAction::triggered, w, [w] { mnuNouveauPlein_Click(w, w->MSFlexGridCarnet); });
    QObject::connect(f.mnuReparation, &QAction::triggered, w, [w] { mnuReparation_Click(w, w->MSFlexGridReparation); });
    QObject::connect(f.mnuRecette, &QAction::triggered, w, [w] { mnuRecette_Click(w, w->MSFlexGridReparation); });
    QObject::connect(f.mnuCuveRemplissage, &QAction::triggered, w,
                     [w] { mnuCuveRemplissage_Click(w, w->MSFlexGridCuve); });
    QObject::connect(f.mnuCuve, &QAction::triggered, w, [w] { mnuCuve_Click(w); });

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

    QObject::connect(f.MSFlexGridCarnet, &FlexGrid::DblClick, w,
                     [w] { MSFlexGridCarnet_DblClick(w, *w->MSFlexGridCarnet); });
    QObject::connect(f.MSFlexGridReparation, &FlexGrid::DblClick, w,
                     [w] { MSFlexGridReparation_DblClick(w, *w->MSFlexGridReparation); });
    QObject::connect(f.MSFlexGridCuve, &FlexGrid::DblClick, w, [w] { MSFlexGridCuve_DblClick(w, *w->MSFlexGridCuve); });
    for (FlexGrid *g : {f.MSFlexGridCarnet, f.MSFlexGridReparation, f.MSFlexGridCuve})
        QObject::connect(g, &FlexGrid::MouseDown, w,
                         [w](int16_t Button, int16_t, float, float) { MSFlexGrid_MouseDown(w->mnuPopup, Button); });

    activeCommandesSaisie(f);
}
