/*
 * Connects the report commands to the main window's menu entries first, then makes the matching
 * toolbar keys trigger those entries, so both paths run one command. Last, it gives the report
 * windows their icon function. Call it once per window: a second call would connect again and run
 * a command more than once.
 */
#include "mainwindow/BranchementRapports.h"

#include "mainwindow/IconesXP.h"
#include "mainwindow/frmMain.h"
#include "reports/RapportsLink.h"
#include "reports/frmRapport.h"
#include "reports/frmSynthese.h"

#include <QAction>
#include <QToolBar>

#include <functional>

void brancheRapports(frmMain &f)
{
    frmMain *fenetre = &f;
    const std::pair<QAction *, std::function<void()>> commandes[] = {
        {f.mnuRapport, [fenetre] { ouvreRapport(fenetre); }},
        {f.mnuSynthese, [fenetre] { ouvreSynthese(QStringLiteral("SYNTHESE"), fenetre); }},
        {f.mnuRapportGeneral, [fenetre] { ouvreSynthese(QStringLiteral("RAPPORT"), fenetre); }},
        {f.mnuPeriodicite, [fenetre] { ouvreSynthese(QStringLiteral("PERIODE"), fenetre); }},
    };
    for (const auto &[action, commande] : commandes) {
        action->setEnabled(true);
        QObject::connect(action, &QAction::triggered, fenetre, commande);
    }
    // The toolbar keys run the same commands as their menu entries.
    const std::pair<const char *, QAction *> touches[] = {
        {"Rapport", f.mnuRapport}, {"Synthese", f.mnuSynthese}, {"Periodicite", f.mnuPeriodicite}};
    for (const auto &[cle, menu] : touches) {
        // A key missing from the toolbar is skipped; its menu entry still works.
        if (QAction *touche = f.Toolbar1->findChild<QAction *>(QString::fromLatin1(cle))) {
            touche->setEnabled(true);
            QObject::connect(touche, &QAction::triggered, menu, &QAction::trigger);
        }
    }
    rapportsLink.iconeXP = [](int numero) { return iconeXP(numero); };
}
