/*
 * Lets the user choose which parts of a statistics or report printout to print. Both sets of boxes
 * are built hidden, and Tag, "stat" or "rapport", decides which one Form_Activate fills from the
 * GLImpression settings and shows. Tag and TagAppelant therefore have to be set after construction
 * and before the window is shown. Printing writes the boxes back to the settings; cancelling
 * leaves the settings alone and reports through TagAppelant.
 */
#include "core/frmImprimer.h"

#include "core/CHelp.h"
#include "core/Controles.h"
#include "core/GLFichier.h"
#include "core/Settings.h"
#include "core/Translate.h"
#include "platform/Twips.h"
#include "platform/ZebButton6.h"

#include <QCheckBox>
#include <QEvent>

namespace {

QCheckBox *caseACocher(QWidget *parent, const QString &nom, int index, const QString &caption, int left, int top)
{
    // The "name(index)" object name is the form TraduireFeuille uses as key, so every box gets its
    // own caption entry.
    auto *box =
        place(new QCheckBox(caption, parent), QStringLiteral("%1(%2)").arg(nom).arg(index), left, top, 4200, 300);
    // An explicitly hidden child stays hidden when its parent is shown, so nothing appears until
    // Form_Activate picks a set.
    box->hide();
    return box;
}

// The settings are integers: 1 for ticked, 0 for not. Form_Activate takes any value other than 0
// as ticked.
int32_t valeur(const QCheckBox *box)
{
    return box->isChecked() ? 1 : 0;
}

} // namespace

frmImprimer::frmImprimer(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                          Qt::MSWindowsFixedSizeDialogHint)
{
    setObjectName(QStringLiteral("frmImprimer"));
    setWindowTitle(QStringLiteral("Impression"));
    appliqueFondFenetre(this);
    setFixedSize(px(4800), py(2400));

    const QString stat[] = {
        QStringLiteral("Impression de la légende"), QStringLiteral("Impression du gaphique des statistiques"),
        QStringLiteral("Impression du graphique des parcours"), QStringLiteral("Impression du graphique des frais")};
    // The rows fall at 240, 600, 960 and 1320, above the buttons at 1740.
    for (int i = 0; i < 4; ++i)
        chkStat[i] = caseACocher(this, QStringLiteral("chkStat"), i, stat[i], 240, 240 + 360 * i);
    // Laid out beside the statistics boxes; moved into their column when shown.
    const QString rapport[] = {QStringLiteral("Impression de  la légende"),
                               QStringLiteral("Impression du graphique des rapports"),
                               QStringLiteral("Impression du listing des rapports")};
    for (int i = 0; i < 3; ++i)
        chkRapport[i] = caseACocher(this, QStringLiteral("chkRapport"), i, rapport[i], 4560, 240 + 360 * i);

    cmdImprimer = bouton(this, "cmdImprimer", QStringLiteral("Imprimer"), 240, 1740);
    cmdAnnuler = bouton(this, "cmdAnnuler", QStringLiteral("Annuler"), 1740, 1740);
    cmdAide = bouton(this, "cmdAide", QStringLiteral("Aide"), 3240, 1740);
    connect(cmdImprimer, &QPushButton::clicked, this, &frmImprimer::cmdImprimer_Click);
    connect(cmdAnnuler, &QPushButton::clicked, this, &frmImprimer::cmdAnnuler_Click);
    connect(cmdAide, &QPushButton::clicked, this, &frmImprimer::cmdAide_Click);

    // Runs after all controls exist, as it loads pictures into the buttons and translates the
    // children by name.
    Form_Load();
}

void frmImprimer::Form_Load()
{
    if (GLChargeImageBouton) {
        ChargeImageBouton(cmdAnnuler, QStringLiteral("annuler"));
        ChargeImageBouton(cmdAide, QStringLiteral("aide"));
        ChargeImageBouton(cmdImprimer, QStringLiteral("imprimer"));
    }
    // Hidden children are translated too, so both sets are ready whichever Tag is given later.
    TraduireFeuille(this);
}

// Called from showEvent and when the window becomes active. With any other Tag no box is shown.
void frmImprimer::Form_Activate()
{
    if (Tag == QLatin1String("stat")) {
        // Empties the caller's text, so that an "annuler" left from an earlier use is not taken
        // for this one's answer.
        if (TagAppelant)
            TagAppelant->clear();
        // The order must match the captions in the constructor and the indexes in
        // cmdImprimer_Click: legend, main graph, routes, costs.
        const int32_t reglages[] = {GLImpression_stat_legende, GLImpression_stat_graph_principal,
                                    GLImpression_stat_graph_parcours, GLImpression_stat_graph_frais};
        for (int i = 0; i < 4; ++i) {
            chkStat[i]->setChecked(reglages[i] != 0);
            chkStat[i]->show();
        }
    } else if (Tag == QLatin1String("rapport")) {
        if (TagAppelant)
            TagAppelant->clear();
        const int32_t reglages[] = {GLImpression_rapport_legende, GLImpression_rapport_graph,
                                    GLImpression_rapport_listing};
        for (int i = 0; i < 3; ++i) {
            chkRapport[i]->setChecked(reglages[i] != 0);
            // Takes the column of the statistics boxes but keeps its own row. The two sets would
            // overlap if both were shown.
            chkRapport[i]->move(chkStat[0]->x(), chkRapport[i]->y());
            chkRapport[i]->show();
        }
    }
}

void frmImprimer::cmdImprimer_Click()
{
    // Just the set named by Tag is written, so the settings of the other kind of printout keep
    // their values.
    if (Tag == QLatin1String("stat")) {
        GLImpression_stat_legende = valeur(chkStat[0]);
        GLImpression_stat_graph_principal = valeur(chkStat[1]);
        GLImpression_stat_graph_parcours = valeur(chkStat[2]);
        GLImpression_stat_graph_frais = valeur(chkStat[3]);
    } else if (Tag == QLatin1String("rapport")) {
        GLImpression_rapport_legende = valeur(chkRapport[0]);
        GLImpression_rapport_graph = valeur(chkRapport[1]);
        GLImpression_rapport_listing = valeur(chkRapport[2]);
    }
    accept();
}

void frmImprimer::cmdAnnuler_Click()
{
    // The pointer is optional, but when set, the string it points to must still exist here. It is
    // written before reject() so the caller finds it on return.
    if (TagAppelant)
        *TagAppelant = QStringLiteral("annuler");
    reject();
}

void frmImprimer::cmdAide_Click()
{
    CHelp().Show(FichierAideProgramme(), QString(), 10031);
}

void frmImprimer::changeEvent(QEvent *event)
{
    QDialog::changeEvent(event);
    // This event also comes when the window loses activation; the second test keeps just the gain.
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        Form_Activate();
}

void frmImprimer::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Shown modally the window is the active one; activation may come later
    // or not at all without a window manager.
    Form_Activate();
}
