/*
 * Creates every icon, every button and a countdown timer up front, then shows and places only what
 * one message needs. Prepare splits a single flags number into an icon and a button set, sizes the
 * window from the text and records the default and Escape buttons. It must run before the window
 * is shown, as those two pointers are null until then. Each answer button's slot goes through
 * repond, which publishes the answer in GLReponseMsgBox and ends the dialog; Escape and close
 * requests click the Escape button and so take the same path.
 */
#include "core/frmORVMsgBox.h"

#include "core/GLError.h"
#include "core/GLFichier.h"
#include "core/Icones.h"
#include "core/OrvMesgBox.h"
#include "core/Settings.h"
#include "core/Translate.h"
#include "platform/SettingsStore.h"
#include "platform/Twips.h"
#include "platform/ZebButton6.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QLabel>
#include <QStyle>
#include <QTimer>
#include <algorithm>
#include <cmath>

namespace {

// The original's sizes were outer sizes: caption bar and borders included.
constexpr int kCadreLargeur = 90;
constexpr int kCadreHauteur = 450;
constexpr int kLargeurBouton = 1215;
constexpr int kHauteurBouton = 495;
constexpr int kTailleIcone = 615;
// The icon's distance from the left edge; the text keeps it on the right.
constexpr int kMarge = 240;
constexpr int kGaucheTexte = 1080;

QLabel *icone(QWidget *parent, const char *name, QStyle::StandardPixmap which)
{
    auto *label = new QLabel(parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setPixmap(iconeStandard(parent->style(), which).pixmap(px(kTailleIcone), px(kTailleIcone)));
    label->setGeometry(0, 0, px(kTailleIcone), py(kTailleIcone));
    return label;
}

ZebButton6 *bouton(QWidget *parent, const char *name, const QString &caption)
{
    auto *button = new ZebButton6(caption, parent);
    button->setObjectName(QString::fromLatin1(name));
    button->resize(px(kLargeurBouton), py(kHauteurBouton));
    return button;
}

} // namespace

frmORVMsgBox::frmORVMsgBox(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::MSWindowsFixedSizeDialogHint)
{
    setObjectName(QStringLiteral("frmORVMsgBox"));
    appliqueFondFenetre(this);

    lblMsg = new QLabel(this);
    lblMsg->setObjectName(QStringLiteral("lblMsg"));
    // Plain text keeps a message holding angle brackets from being read as markup.
    lblMsg->setTextFormat(Qt::PlainText);
    lblMsg->move(px(kGaucheTexte), py(120));
    picVbQuestion = icone(this, "picVbQuestion", QStyle::SP_MessageBoxQuestion);
    picVbInformation = icone(this, "picVbInformation", QStyle::SP_MessageBoxInformation);
    picVbExclamation = icone(this, "picVbExclamation", QStyle::SP_MessageBoxWarning);
    picVbCritical = icone(this, "picVbCritical", QStyle::SP_MessageBoxCritical);
    chkAfficher = new QCheckBox(QStringLiteral("Ne plus afficher"), this);
    chkAfficher->setObjectName(QStringLiteral("chkAfficher"));
    chkAfficher->setGeometry(px(1080), 0, px(2775), py(255));
    cmdOK = bouton(this, "cmdOK", QStringLiteral("OK"));
    cmdOui = bouton(this, "cmdOui", QStringLiteral("Oui"));
    cmdNon = bouton(this, "cmdNon", QStringLiteral("Non"));
    cmdAnnuler = bouton(this, "cmdAnnuler", QStringLiteral("Annuler"));
    cmdModifier = bouton(this, "cmdModifier", QStringLiteral("Modifier"));
    Timer = new QTimer(this);
    Timer->setObjectName(QStringLiteral("Timer"));
    Timer->setInterval(1000);

    connect(cmdOK, &QPushButton::clicked, this, &frmORVMsgBox::cmdOK_Click);
    connect(cmdAnnuler, &QPushButton::clicked, this, &frmORVMsgBox::cmdAnnuler_Click);
    connect(cmdOui, &QPushButton::clicked, this, &frmORVMsgBox::cmdOui_Click);
    connect(cmdNon, &QPushButton::clicked, this, &frmORVMsgBox::cmdNon_Click);
    connect(cmdModifier, &QPushButton::clicked, this, &frmORVMsgBox::cmdModifier_Click);
    connect(chkAfficher, &QCheckBox::clicked, this, &frmORVMsgBox::chkAfficher_Click);
    connect(Timer, &QTimer::timeout, this, &frmORVMsgBox::Timer_Timer);

    // Comes after all controls exist, since it hands the buttons on for their images.
    Form_Load();
    Timer->start();
}

void frmORVMsgBox::Form_Load()
{
    if (GLChargeImageBouton) {
        ChargeImageBouton(cmdOK, QStringLiteral("oui"));
        ChargeImageBouton(cmdOui, QStringLiteral("oui"));
        ChargeImageBouton(cmdAnnuler, QStringLiteral("annuler"));
        ChargeImageBouton(cmdNon, QStringLiteral("non"));
        ChargeImageBouton(cmdModifier, QStringLiteral("modifier"));
    }
    TraduireFeuille(this);
}

QList<ZebButton6 *> frmORVMsgBox::boutons() const
{
    return {cmdOK, cmdOui, cmdNon, cmdAnnuler, cmdModifier};
}

// The flags are the sum of one icon value (64, 48, 32 or 16) and a button set; all sizes stay in
// twips until px and py convert them.
void frmORVMsgBox::Prepare(const QString &text, int16_t flags, const QString &title, int16_t delay, const QString &key)
{
    for (QLabel *pic : {picVbQuestion, picVbInformation, picVbExclamation, picVbCritical})
        pic->hide();
    // What is left of the flags once the icon's value is taken out. With 36, only the test against
    // 31 passes: the question icon is shown and 4 remains, which selects Oui and Non below.
    int reste = flags;
    auto montre = [&](QLabel *pic, int seuil, int valeur) {
        if (reste > seuil) {
            pic->move(px(kMarge), py(240));
            pic->show();
            reste -= valeur;
        }
    };
    // Largest value first: testing 15 before the others would take 36 for the critical icon.
    montre(picVbInformation, 63, 64);
    montre(picVbExclamation, 47, 48);
    montre(picVbQuestion, 31, 32);
    montre(picVbCritical, 15, 16);

    m_compteurDelai = delay;

    QString shown = text;
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    lblMsg->setText(shown);
    lblMsg->adjustSize();
    setWindowTitle(title);

    // The height below is at least 240 + 615 + 120 + 495 + 500 = 1970, so a text up to 470 twips
    // high does not change it. The buttons then start at 975, which is 120 below the icon.
    double largeur = kGaucheTexte + twips(lblMsg->width()) + kMarge + kCadreLargeur;
    // A one-line message leaves the icon its height above the buttons.
    const double hauteur = std::max(twipsY(lblMsg->height()) + 1500, 240.0 + kTailleIcone + 120 + kHauteurBouton + 500);

    m_cleNePlusAfficher = key;
    if (!key.isEmpty()) {
        // Just above the buttons, under the message.
        chkAfficher->move(chkAfficher->x(), py(hauteur - 500 - kHauteurBouton - 60) - chkAfficher->height());
        chkAfficher->show();
    } else {
        chkAfficher->hide();
    }

    for (ZebButton6 *b : boutons()) {
        b->move(0, py(hauteur - 500 - kHauteurBouton));
        b->hide();
    }
    // Each set also names the button that Escape presses. Any other remainder, 0 included, gives
    // OK alone, which then serves as both default and Escape button.
    switch (reste) {
    case 1:
        m_visibles = {cmdOK, cmdAnnuler};
        m_boutonDefaut = cmdOK;
        m_boutonAnnuler = cmdAnnuler;
        break;
    case 3:
        m_visibles = {cmdOui, cmdNon, cmdAnnuler};
        m_boutonDefaut = cmdOui;
        m_boutonAnnuler = cmdAnnuler;
        break;
    case 4:
        m_visibles = {cmdOui, cmdNon};
        m_boutonDefaut = cmdOui;
        m_boutonAnnuler = cmdNon;
        break;
    case 6:
        m_visibles = {cmdOui, cmdNon, cmdModifier};
        m_boutonDefaut = cmdOui;
        m_boutonAnnuler = cmdModifier;
        break;
    default:
        m_visibles = {cmdOK};
        m_boutonDefaut = cmdOK;
        m_boutonAnnuler = cmdOK;
        break;
    }

    // A short text must not squeeze the buttons: three of them need 3645, so the window is at
    // least 4145 wide.
    const double somme = kLargeurBouton * m_visibles.size();
    if (largeur < somme + 500)
        largeur = somme + 500;
    if (m_visibles.size() == 1) {
        m_visibles.front()->move(px((largeur - kLargeurBouton) / 2), m_visibles.front()->y());
    } else {
        // Equal gaps before, between and after the buttons. For a width of 3410 and two buttons,
        // (3410 - 2430) / 3 rounds to 327, so they start at 327 and at 2 * 327 + 1215 = 1869.
        const double ecart = std::nearbyint((largeur - somme) / (m_visibles.size() + 1));
        double avant = 0;
        for (qsizetype k = 0; k < m_visibles.size(); ++k) {
            m_visibles[k]->move(px((k + 1) * ecart + avant), m_visibles[k]->y());
            avant += kLargeurBouton;
        }
    }
    // With autoDefault off on the others, moving the focus to one of them does not make it the
    // default button.
    for (ZebButton6 *b : boutons()) {
        b->setDefault(b == m_boutonDefaut);
        b->setAutoDefault(b == m_boutonDefaut);
    }
    // With a delay the buttons start disabled, and Timer_Timer enables them when the countdown
    // reaches 0.
    for (ZebButton6 *b : std::as_const(m_visibles)) {
        b->show();
        if (delay >= 1)
            b->setEnabled(false);
    }
    // The computed sizes include the window's frame, while setFixedSize takes the inside only.
    setFixedSize(px(largeur - kCadreLargeur), py(hauteur - kCadreHauteur));
}

// Only shown buttons count: in a box with Oui and Non, a result of 2 matches neither and becomes
// 7, the answer of Non.
int16_t frmORVMsgBox::reponsePour(int result) const
{
    for (ZebButton6 *b : m_visibles) {
        const int16_t answer = b == cmdOK ? 1 : b == cmdAnnuler ? 2 : b == cmdOui ? 6 : b == cmdNon ? 7 : 8;
        if (answer == result)
            return answer;
    }
    return reponseEchap();
}

int16_t frmORVMsgBox::reponseEntree() const
{
    return m_boutonDefaut == cmdOui ? 6 : 1;
}

int16_t frmORVMsgBox::reponseEchap() const
{
    if (m_boutonAnnuler == cmdAnnuler)
        return 2;
    if (m_boutonAnnuler == cmdNon)
        return 7;
    if (m_boutonAnnuler == cmdModifier)
        return 8;
    return 1;
}

void frmORVMsgBox::repond(int16_t answer)
{
    // Stored before done(), so that whoever resumes when the dialog ends finds the answer already
    // there.
    GLReponseMsgBox = answer;
    done(answer);
}

void frmORVMsgBox::cmdOK_Click()
{
    repond(1);
}
void frmORVMsgBox::cmdAnnuler_Click()
{
    repond(2);
}
void frmORVMsgBox::cmdOui_Click()
{
    repond(6);
}
void frmORVMsgBox::cmdNon_Click()
{
    repond(7);
}
void frmORVMsgBox::cmdModifier_Click()
{
    repond(8);
}

// Saved at the click itself, whichever button ends the box later. Checked stores the key as its
// own value; unchecked stores an empty text.
void frmORVMsgBox::chkAfficher_Click()
{
    SettingsStore::save(QStringLiteral("DialogBox"), m_cleNePlusAfficher,
                        chkAfficher->isChecked() ? m_cleNePlusAfficher : QString());
}

// Runs every second from construction on, and does nothing once the counter is 0. A delay of 3
// ends at the third tick after Prepare.
void frmORVMsgBox::Timer_Timer()
{
    GLTrap(QStringLiteral("Timer_Timer (Feuille frmORVMsgBox)"), [&] {
        if (m_compteurDelai > 0) {
            --m_compteurDelai;
            if (m_compteurDelai == 0)
                for (ZebButton6 *b : boutons())
                    b->setEnabled(true);
        }
    });
}

// The base class is not called: the window ends only through the button's own slot. During the
// delay that button is disabled, so Escape has no effect.
void frmORVMsgBox::reject()
{
    if (m_boutonAnnuler && m_boutonAnnuler->isEnabled() && !m_boutonAnnuler->isHidden())
        m_boutonAnnuler->click();
}

void frmORVMsgBox::closeEvent(QCloseEvent *event)
{
    // No close box: closing answers as Escape does, or not at all.
    event->ignore();
    reject();
}

void frmORVMsgBox::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // A disabled button cannot take the focus, so a box with a delay opens without setting it.
    if (m_boutonDefaut && m_boutonDefaut->isEnabled())
        m_boutonDefaut->setFocus();
}
