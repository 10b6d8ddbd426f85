/*
 * Asks which main grids to print, and whether to print all rows or the selection, then prints and
 * closes. The choices live in three globals: Form_Load shows them, and cmdImprimer_Click saves
 * them before it prints, so the next opening offers the same ones. Cancelling leaves the globals
 * as they were.
 */
#include "mainwindow/frmImprimerMain.h"

#include "core/CHelp.h"
#include "core/Controles.h"
#include "core/GLFichier.h"
#include "core/Settings.h"
#include "core/Translate.h"
#include "mainwindow/ImpressionGrilles.h"
#include "platform/Twips.h"
#include "platform/ZebButton6.h"

#include <QCheckBox>
#include <QFontMetricsF>
#include <QRadioButton>

namespace {

// Works for any control built from a caption and a parent, and gives the check boxes and radio
// buttons the same size.
template <typename Control>
Control *controle(QWidget *parent, const char *nom, const QString &caption, int left, int top)
{
    return place(new Control(caption, parent), nom, left, top, 2280, 300);
}

} // namespace

frmImprimerMain::frmImprimerMain(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                          Qt::MSWindowsFixedSizeDialogHint)
{
    setObjectName(QStringLiteral("frmImprimerMain"));
    setWindowTitle(QStringLiteral("imprimer"));
    appliqueFondFenetre(this);
    setFixedSize(px(5160), py(2160));

    chkPlein = controle<QCheckBox>(this, "chkPlein", QStringLiteral("les pleins"), 240, 240);
    chkDepense = controle<QCheckBox>(this, "chkDepense", QStringLiteral("les depenses"), 240, 660);
    optTout = controle<QRadioButton>(this, "optTout", QStringLiteral("Tout"), 2640, 240);
    optSelection = controle<QRadioButton>(this, "optSelection", QStringLiteral("selection"), 2640, 660);
    cmdImprimer = bouton(this, "cmdImprimer", QStringLiteral("Imprimer"), 240, 1320, 1215);
    cmdAnnuler = bouton(this, "cmdAnnuler", QStringLiteral("Annuler"), 1620, 1320, 1215);
    cmdAide = bouton(this, "cmdAide", QStringLiteral("Aide"), 3000, 1320, 1215);
    connect(cmdImprimer, &QPushButton::clicked, this, &frmImprimerMain::cmdImprimer_Click);
    connect(cmdAnnuler, &QPushButton::clicked, this, &frmImprimerMain::cmdAnnuler_Click);
    connect(cmdAide, &QPushButton::clicked, this, &frmImprimerMain::cmdAide_Click);

    // Comes last because it writes to the controls created above.
    Form_Load();
}

void frmImprimerMain::Form_Load()
{
    if (GLChargeImageBouton) {
        ChargeImageBouton(cmdAnnuler, QStringLiteral("annuler"));
        ChargeImageBouton(cmdAide, QStringLiteral("aide"));
        ChargeImageBouton(cmdImprimer, QStringLiteral("imprimer"));
    }
    TraduireFeuille(this);
    chkPlein->setChecked(GLImprimerPlein == 1);
    chkDepense->setChecked(GLImprimerDepense == 1);
    // Radio buttons with the same parent exclude each other, so checking one is enough and exactly
    // one is chosen.
    if (GLImprimerTout)
        optTout->setChecked(true);
    else
        optSelection->setChecked(true);
    m_occupe = false;
}

void frmImprimerMain::cmdImprimer_Click()
{
    // The flag is cleared only in Form_Load, so one window prints at most once.
    if (m_occupe)
        return;
    GLImprimerPlein = chkPlein->isChecked() ? 1 : 0;
    GLImprimerDepense = chkDepense->isChecked() ? 1 : 0;
    GLImprimerTout = optTout->isChecked();
    // Set before printing, so that a click handled while the printing is still running returns at
    // once.
    m_occupe = true;
    imprimeGrilles();
    accept();
}

void frmImprimerMain::cmdAnnuler_Click()
{
    reject();
}

void frmImprimerMain::cmdAide_Click()
{
    CHelp().Show(FichierAideProgramme(), QString(), 10032);
}

void frmImprimerMain::imprimeGrilles()
{
    // The cut of long cells is estimated from the width of "I" in the
    // window's own font.
    QFont police(QStringLiteral("MS Sans Serif"));
    // Lets Qt fall back on another sans serif font where the named one is not installed.
    police.setStyleHint(QFont::SansSerif);
    police.setPointSizeF(8);
    // The width is measured in pixels for this window's screen, then converted to twips, the unit
    // passed on to the printing.
    const double largeurI = QFontMetricsF(police, this).horizontalAdvance(QLatin1Char('I')) * kTwipsParPixel;
    // The choices are read from the controls, not from the globals, so this slot also works when
    // called without cmdImprimer_Click. The free function that takes them has the same name as
    // this method, which hides it, hence the leading colons in the call.
    ChoixImpressionGrilles choix;
    choix.pleins = chkPlein->isChecked();
    choix.depenses = chkDepense->isChecked();
    choix.tout = optTout->isChecked();
    ::imprimeGrilles(choix, largeurI);
}
