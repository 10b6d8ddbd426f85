/*
 * Checks a typed password against a set of slots without blocking the window. OK copies the slots
 * and hands them to a pool thread, whose answer is queued back to the application's thread and
 * acted on there: it sets the access level and may rewrite legacy slots, or, when Tag asks for a
 * removal, fills TagOptions. Each check carries a number, so an answer that arrives after a cancel
 * is dropped. Tag has to be set before the window is shown, and other slots or another level
 * before OK is pressed.
 */
#include "store/frmAskPassword.h"

#include "core/CHelp.h"
#include "core/GLFichier.h"
#include "core/OrvMesgBox.h"
#include "core/Settings.h"
#include "core/Translate.h"
#include "platform/Twips.h"
#include "platform/ZebButton6.h"
#include "store/MainWindowLink.h"
#include "store/Tables.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QScreen>
#include <QThreadPool>
#include <QVBoxLayout>

namespace {
constexpr int kAideMotDePasse = 10036;
const QString kSuppression = QStringLiteral("DELETE");
} // namespace

frmAskPassword::frmAskPassword(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                          Qt::MSWindowsFixedSizeDialogHint),
      m_slots(&GLMotsDePasse), m_level(&GLNiveauAcces)
{
    setObjectName(QStringLiteral("frmAskPassword"));
    setWindowTitle(QStringLiteral("ask pasword"));
    setModal(true);
    appliqueFondFenetre(this);

    Label1 = new QLabel(QStringLiteral("base de donnees protégé"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setWordWrap(true);
    txtMdp = new QLineEdit(this);
    txtMdp->setObjectName(QStringLiteral("txtMdp"));
    txtMdp->setEchoMode(QLineEdit::Password);
    cmdOK = new ZebButton6(QStringLiteral("OK"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    // As the default button, OK also answers the Enter key in the password box.
    cmdOK->setDefault(true);
    cmdAnnuler = new ZebButton6(QStringLiteral("Annuler"), this);
    cmdAnnuler->setObjectName(QStringLiteral("cmdAnnuler"));
    cmdAide = new ZebButton6(QStringLiteral("Aide"), this);
    cmdAide->setObjectName(QStringLiteral("cmdAide"));

    auto *buttons = new QHBoxLayout;
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdAnnuler);
    buttons->addWidget(cmdAide);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(Label1);
    layout->addWidget(txtMdp);
    layout->addStretch();
    layout->addLayout(buttons);
    setFixedSize(px(4560), py(2070));

    connect(cmdOK, &QPushButton::clicked, this, &frmAskPassword::cmdOK_Click);
    connect(cmdAnnuler, &QPushButton::clicked, this, &frmAskPassword::cmdAnnuler_Click);
    connect(cmdAide, &QPushButton::clicked, this, &frmAskPassword::cmdAide_Click);
    // Runs last because it gives pictures to the buttons and translates the controls, which must
    // exist by then.
    Form_Load();
}

// Both pointers are kept, not what they point to, and the answer to a check is written through
// them, so slots and level must outlive the window's use.
void frmAskPassword::setMotsDePasse(MotsDePasse *motsDePasse, int16_t *level, bool upgrade)
{
    m_slots = motsDePasse;
    m_level = level;
    m_upgrade = upgrade;
}

void frmAskPassword::Form_Load()
{
    if (GLChargeImageBouton) {
        ChargeImageBouton(cmdAnnuler, QStringLiteral("annuler"));
        ChargeImageBouton(cmdOK, QStringLiteral("oui"));
        ChargeImageBouton(cmdAide, QStringLiteral("aide"));
    }
    TraduireFeuille(this);
}

void frmAskPassword::showEvent(QShowEvent *event)
{
    // Without a parent window to be placed over, the window centres itself on its screen.
    if (!parentWidget() && screen())
        move(screen()->availableGeometry().center() - rect().center());
    QDialog::showEvent(event);
    Form_Activate();
}

void frmAskPassword::Form_Activate()
{
    if (Tag.startsWith(kSuppression))
        Label1->setText(Msg(704));
}

// The slot whose removal is being confirmed, 0 in the normal mode.
int frmAskPassword::suppressionDemandee() const
{
    if (!Tag.startsWith(kSuppression))
        return 0;
    // "DELETE 2" leaves " 2" after the word, hence slot 2. Text that is no number gives 0, which
    // verifie refuses.
    return Tag.mid(kSuppression.size()).trimmed().toInt();
}

void frmAskPassword::montreNiveau()
{
    // The panel shows the open file's level only: a level of its own belongs
    // to a file being read, which the load shows once it takes the file.
    if (m_level == &GLNiveauAcces)
        MainWindowLink::call(mainWindowLink.panneauAcces, TexteNiveauAcces(GLNiveauAcces));
}

void frmAskPassword::cmdOK_Click()
{
    // OK is disabled during a check, but the slot is public and may be called directly; a second
    // check must not start over the first.
    if (!m_enCours)
        verifie(txtMdp->text());
}

void frmAskPassword::verifie(const QString &typed)
{
    // The worker reads the empty-slot marker: it is built here, once.
    MotDePasseDefaut();
    // The worker gets copies of the slots and the mode, so it reads nothing of the window while
    // the user goes on using it.
    const MotsDePasse emplacements = *m_slots;
    const int suppression = suppressionDemandee();
    const bool normal = !Tag.startsWith(kSuppression);
    const bool upgrade = m_upgrade;
    montreVerification(true);
    const int numero = ++m_verification;
    const QPointer<frmAskPassword> fenetre(this);
    QThreadPool::globalInstance()->start([=] {
        Verification v;
        if (normal) {
            v.niveau = NiveauAccesPour(emplacements, typed, &v.legacy);
            if (upgrade && !v.legacy.isEmpty())
                v.formeSure = FormeSureMotDePasse(typed);
        } else if (suppression >= 1 && suppression <= 3) {
            // The password of the slot itself permits its removal, and that of slot 1 also permits
            // removing slot 2 or 3. Slot 1 can be removed only with its own.
            v.suppressionPermise = EmplacementOuvert(emplacements, suppression, typed) ||
                                   (suppression != 1 && EmplacementOuvert(emplacements, 1, typed));
        }
        // The answer comes back to the window's thread; a window closed or
        // cancelled meanwhile takes none.
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [fenetre, numero, v] {
                // The pointer is null once the window is destroyed. The number tells apart a check
                // started after a cancel: check 1 is cancelled, which moves the number to 2, the
                // next check is 3, and the late answer of 1 is ignored.
                if (fenetre && fenetre->m_enCours && fenetre->m_verification == numero)
                    fenetre->verificationTerminee(v);
            },
            Qt::QueuedConnection);
    });
}

// Calls come in pairs, true then false: the label's text is saved by the first and restored by the
// second. Two starts in a row would save the waiting text as the normal one.
void frmAskPassword::montreVerification(bool enCours)
{
    m_enCours = enCours;
    if (enCours) {
        m_texteLabel = Label1->text();
        Label1->setText(Msg(728));
        setCursor(Qt::BusyCursor);
    } else {
        Label1->setText(m_texteLabel);
        unsetCursor();
    }
    txtMdp->setEnabled(!enCours);
    cmdOK->setEnabled(!enCours);
}

void frmAskPassword::verificationTerminee(const Verification &v)
{
    // Done first, so that the password box is enabled again before it is given the focus below.
    montreVerification(false);
    if (Tag.startsWith(kSuppression)) {
        if (v.suppressionPermise) {
            TagOptions = kSuppression;
        } else {
            OrvMesgBox(Msg(708), 16, Msg(2));
            TagOptions = QStringLiteral("CANCEL");
        }
        montreNiveau();
        // A refused removal closes the window with the same result as a granted one; the caller
        // tells them apart by TagOptions.
        done(QDialog::Accepted);
        return;
    }
    // Level 0 means that the password opened no slot; the window stays open for another try.
    if (v.niveau == 0) {
        OrvMesgBox(Msg(706), 16, Msg(2));
        txtMdp->setFocus();
        return;
    }
    *m_level = v.niveau;
    // A legacy slot opened by its password is stored safely from now on; the
    // next save writes it so.
    if (!v.formeSure.isEmpty())
        for (const int slot : v.legacy)
            (*m_slots)[slot] = v.formeSure;
    montreNiveau();
    done(QDialog::Accepted);
}

void frmAskPassword::cmdAnnuler_Click()
{
    reject();
}

// The Cancel button, the close box and the Escape key all end here.
void frmAskPassword::reject()
{
    if (m_enCours) {
        // The worker is not stopped; moving the number on makes its answer go unused.
        ++m_verification;
        montreVerification(false);
    }
    if (Tag.startsWith(kSuppression))
        TagOptions = QStringLiteral("CANCEL");
    else
        mainWindowLink.Tag = QStringLiteral("STOP_LOAD");
    QDialog::reject();
}

void frmAskPassword::cmdAide_Click()
{
    CHelp().Show(FichierAideProgramme(), QString(), kAideMotDePasse);
}
