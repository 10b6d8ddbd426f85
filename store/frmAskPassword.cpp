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

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QScreen>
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
    Form_Load();
}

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
    const QString typed = txtMdp->text();
    if (Tag.startsWith(kSuppression)) {
        const int slot = suppressionDemandee();
        bool match = false;
        if (slot >= 1 && slot <= 3)
            match = EmplacementOuvert(*m_slots, slot, typed) || (slot != 1 && EmplacementOuvert(*m_slots, 1, typed));
        if (match) {
            TagOptions = kSuppression;
        } else {
            OrvMesgBox(Msg(708), 16, Msg(2));
            TagOptions = QStringLiteral("CANCEL");
        }
        montreNiveau();
        done(QDialog::Accepted);
        return;
    }

    QList<int> legacy;
    const int16_t level = NiveauAccesPour(*m_slots, typed, &legacy);
    if (level == 0) {
        OrvMesgBox(Msg(706), 16, Msg(2));
        return;
    }
    *m_level = level;
    // A legacy slot opened by its password is stored safely from now on; the
    // next save writes it so.
    if (m_upgrade)
        for (const int slot : std::as_const(legacy))
            (*m_slots)[slot] = FormeSureMotDePasse(typed);
    montreNiveau();
    done(QDialog::Accepted);
}

void frmAskPassword::cmdAnnuler_Click()
{
    reject();
}

void frmAskPassword::reject()
{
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
