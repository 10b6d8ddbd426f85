/*
 * Lets the user pick a language from the .lng files found in the program's langages folder, along
 * with units of distance and volume. Form_Load fills the list by pointing GLDossierLangue at each
 * file in turn, then sets it back to the current language. A choice in the list goes through
 * cboLangage_Click, which changes the global language state, then translates this dialog and the
 * main window again. The units wait in the radio buttons until cmdOK_Click copies them to the
 * globals. Clicks on the two translator labels arrive through eventFilter.
 */
#include "app/frmLangage.h"

#include "app/MOD_MAIN.h"
#include "core/CHelp.h"
#include "core/Controles.h"
#include "core/GLFichier.h"
#include "core/Settings.h"
#include "core/Translate.h"
#include "core/mTavCommon.h"
#include "mainwindow/frmMain.h"
#include "platform/Paths.h"
#include "platform/Twips.h"
#include "platform/ZebButton6.h"
#include "store/ListControls.h"

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QMouseEvent>
#include <QRadioButton>

namespace {
// Gives a QLabel the look of a link only; the caption carries no address, so the dialog's
// eventFilter has to act on the clicks.
QLabel *lien(QWidget *parent, const char *name, const QString &caption, const QColor &colour)
{
    auto *label = nomme(new QLabel(caption, parent), name);
    QFont font = label->font();
    font.setUnderline(true);
    label->setFont(font);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, colour);
    label->setPalette(palette);
    label->setCursor(Qt::PointingHandCursor);
    return label;
}
} // namespace

frmLangage::frmLangage(QWidget *parent) : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint)
{
    setObjectName(QStringLiteral("frmLangage"));
    setWindowTitle(QStringLiteral("Choisissez votre langue et vos unités"));
    setFixedSize(px(5400), py(4200));
    appliqueFondFenetre(this);

    cboLangage = place(new QComboBox(this), "cboLangage", 240, 240, 4920, 330);
    cboLangage->setToolTip(QStringLiteral("Sélectionnez votre langue"));

    Frame1 = place(new QGroupBox(QStringLiteral("La distance"), this), "Frame1", 240, 720, 2340, 1095);
    // Radio buttons exclude each other within one parent, so having each pair in its own group box
    // keeps distance and volume independent.
    optKilometre = place(new QRadioButton(QStringLiteral("Kilomètre"), Frame1), "optKilometre", 120, 300, 2000, 300);
    optKilometre->setChecked(true);
    optMille = place(new QRadioButton(QStringLiteral("Mille"), Frame1), "optMille", 120, 660, 2000, 300);

    Frame2 = place(new QGroupBox(QStringLiteral("Le volume"), this), "Frame2", 2820, 720, 2340, 1095);
    optLitre = place(new QRadioButton(QStringLiteral("Litre"), Frame2), "optLitre", 120, 300, 2000, 300);
    optLitre->setChecked(true);
    optGallon = place(new QRadioButton(QStringLiteral("Gallon"), Frame2), "optGallon", 120, 660, 2000, 300);

    lblTraducteur =
        place(lien(this, "lblTraducteur", QStringLiteral("Traduction faite par"), Qt::red), 240, 1980, 4920, 300);
    lblSiteTraducteur =
        place(lien(this, "lblSiteTraducteur", QStringLiteral("Son site"), Qt::blue), 240, 2340, 4920, 300);
    // QLabel has no clicked signal, so the dialog watches both labels' events.
    lblTraducteur->installEventFilter(this);
    lblSiteTraducteur->installEventFilter(this);

    lblRemark = new QLabel(QStringLiteral("Il est recommandé de relancer l'application afin que tous les changements "
                                          "soient pris en compte. Merci."),
                           this);
    lblRemark->setObjectName(QStringLiteral("lblRemark"));
    lblRemark->setWordWrap(true);
    lblRemark->setAutoFillBackground(true);
    QFont gras = lblRemark->font();
    gras.setBold(true);
    lblRemark->setFont(gras);
    QPalette noir = lblRemark->palette();
    noir.setColor(QPalette::Window, Qt::black);
    noir.setColor(QPalette::WindowText, Qt::white);
    lblRemark->setPalette(noir);
    lblRemark->setGeometry(px(240), py(2760), px(4920), py(600));

    cmdOK = bouton(this, "cmdOK", QStringLiteral("OK"), 1920, 3480, 1455);
    cmdOK->setDefault(true);

    // activated fires only for a choice by the user, not when Form_Load fills the list or sets its
    // text.
    connect(cboLangage, &QComboBox::activated, this, &frmLangage::cboLangage_Click);
    connect(cmdOK, &QPushButton::clicked, this, &frmLangage::cmdOK_Click);

    Form_Load();
}

void frmLangage::Form_Load()
{
    if (GLChargeImageBouton)
        ChargeImageBouton(cmdOK, QStringLiteral("oui"));
    TraduireFeuille(this);

    // An empty GLCheminProgramme falls back on the folder Paths gives.
    const QString programme = GLCheminProgramme.isEmpty() ? Paths::programFolder() : GLCheminProgramme;
    QStringList langues;
    const QDir dossier(programme + QStringLiteral("/langages/"));
    for (const QFileInfo &fichier :
         dossier.entryInfoList({QStringLiteral("*.lng")}, QDir::Files | QDir::Readable, QDir::Unsorted)) {
        // Each file names its own language: the texts are read from the file
        // GLDossierLangue names.
        GLDossierLangue = fichier.completeBaseName();
        // A file that yields no language name is left out of the list.
        const QString langue = LitLangue(QStringLiteral("LANGUAGE"), QStringLiteral("language"), QString());
        if (!langue.isEmpty())
            langues.append(langue);
    }
    // The loop leaves GLDossierLangue on the last file read; it must name the current language
    // again before afficheTraducteur reads its texts.
    GLDossierLangue = StringSansAccent(GLLangage);
    langues.sort(Qt::CaseInsensitive);
    cboLangage->addItems(langues);
    setComboText(cboLangage, GLLangage);

    // Called directly because cboLangage_Click returns early, before its own call, when the
    // language is unchanged.
    afficheTraducteur();
    // Does nothing if the list shows GLLangage; if it shows another language, that one becomes
    // current.
    cboLangage_Click();
    (GLUniteDistanceKM != 0 ? optMille : optKilometre)->setChecked(true);
    (GLUniteVolumeL != 0 ? optGallon : optLitre)->setChecked(true);
}

void frmLangage::afficheTraducteur()
{
    const bool francais = GLLangage == QStringLiteral("Français");
    for (QLabel *label : {lblTraducteur, lblSiteTraducteur}) {
        label->setEnabled(!francais);
        label->setVisible(!francais);
    }
    if (!francais) {
        lblSiteTraducteur->setText(LitLangue(QStringLiteral("AUTHOR"), QStringLiteral("siteMsg"), QString()));
        lblTraducteur->setText(LitLangue(QStringLiteral("AUTHOR"), QStringLiteral("name"), QString()));
    }
}

void frmLangage::cboLangage_Click()
{
    const QString choisie = cboLangage->currentText();
    if (choisie == GLLangage)
        return;
    if (GLChargeImageBouton)
        ChargeImageBouton(cmdOK, QStringLiteral("oui"));
    GLLangage = choisie;
    // Must follow GLLangage and come before afficheTraducteur, which reads the new language's
    // file.
    GLDossierLangue = StringSansAccent(GLLangage);
    afficheTraducteur();
    // Texts held from the former language are emptied before anything below is translated, so that
    // none of them lingers.
    for (QString &texte : GLLesMessages)
        texte.clear();
    ChargeMotsUnites();
    TraduireFeuille(this);
    TraduireFeuille(mainWindow());
    appHelpFile = FichierAideProgramme();
}

void frmLangage::cmdOK_Click()
{
    // Form_Load takes a value other than 0 as miles or gallons, but only 0 or 1 is written back: a
    // stored 2 comes out as 1.
    GLUniteDistanceKM = optKilometre->isChecked() ? 0 : 1;
    GLUniteVolumeL = optLitre->isChecked() ? 0 : 1;
    accept();
}

void frmLangage::lblTraducteur_Click()
{
    OpenMail(LitLangue(QStringLiteral("AUTHOR"), QStringLiteral("email"), QString()));
}

void frmLangage::lblSiteTraducteur_Click()
{
    OpenUrl(LitLangue(QStringLiteral("AUTHOR"), QStringLiteral("site"), QString()));
}

bool frmLangage::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseButtonRelease) {
        if (watched == lblTraducteur)
            lblTraducteur_Click();
        else if (watched == lblSiteTraducteur)
            lblSiteTraducteur_Click();
    }
    // Passing the event to the base class lets the label receive it too.
    return QDialog::eventFilter(watched, event);
}
