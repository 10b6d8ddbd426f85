/*
 * Shows a start-up window whose opacity grows as loading messages arrive, and keeps track of the
 * one loaded instance. chargeSplash makes it and records it in charge(), which the other free
 * functions go through. setMessage and setPourcent raise alpha until it reaches its ceiling;
 * appliqueTransparence shows that level unless the timer-driven fade is running, and etapeFondu
 * hands over to alpha when the fade ends. Closing the window empties charge(), so callers must be
 * ready for nullptr.
 */
#include "app/frmSplash.h"
#include "core/GLFichier.h"

#include "app/MOD_MAIN.h"
#include "core/Settings.h"
#include "core/Translate.h"
#include "core/mTavCommon.h"
#include "platform/Twips.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QPointer>
#include <QScreen>
#include <QTimer>
#include <algorithm>

namespace {

// A QPointer turns null by itself when the window is destroyed, so the record cannot dangle. It is
// returned by reference so that callers can also set or clear it.
QPointer<frmSplash> &charge()
{
    static QPointer<frmSplash> splash;
    return splash;
}

QLabel *etiquette(QWidget *parent, const char *name, const QString &family, double points, bool bold,
                  const QColor &colour = QColor())
{
    auto *label = new QLabel(parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setAttribute(Qt::WA_TranslucentBackground);
    label->setTextFormat(Qt::PlainText);
    QFont font(family);
    font.setPointSizeF(points);
    font.setBold(bold);
    label->setFont(font);
    // The default colour, QColor(), is invalid and leaves the label's palette as it is.
    if (colour.isValid()) {
        QPalette palette = label->palette();
        palette.setColor(QPalette::WindowText, colour);
        label->setPalette(palette);
    }
    return label;
}

} // namespace

frmSplash::frmSplash(QWidget *parent)
    : QWidget(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::MSWindowsFixedSizeDialogHint)
{
    setObjectName(QStringLiteral("frmSplash"));
    setWindowTitle(QStringLiteral("Odomia"));
    // chargeSplash gives the window no parent; closing it is what frees it.
    setAttribute(Qt::WA_DeleteOnClose);
    setFixedSize(px(7485), py(4560));
    appliqueFondFenetre(this);

    Image1 = new QLabel(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setScaledContents(true);
    lblProductName = etiquette(this, "lblProductName", QStringLiteral("Arial"), 32.25, true, Qt::red);
    lblProductName->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    lblVersion = etiquette(this, "lblVersion", QStringLiteral("Arial"), 14.25, true, QColor(0, 128, 0));
    lblVersion->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    lblWarning = etiquette(this, "lblWarning", QStringLiteral("Arial"), 8.25, true);
    lblWarning->setWordWrap(true);
    lblWarning2 = etiquette(this, "lblWarning2", QStringLiteral("Arial"), 8.25, false);
    lblWarning2->setWordWrap(true);
    lblMessage = etiquette(this, "lblMessage", QStringLiteral("Arial"), 8.25, false);
    lblMessage->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    lblPourcent = etiquette(this, "lblPourcent", QStringLiteral("Arial"), 8.25, true, Qt::red);
    lblPourcent->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // Image1 covers the whole window, so a click lands on a label first; the filter sees it there.
    for (QLabel *label : {Image1, lblProductName, lblVersion, lblWarning, lblWarning2, lblMessage, lblPourcent})
        label->installEventFilter(this);
    m_fondu = new QTimer(this);
    m_fondu->setInterval(5);
    connect(m_fondu, &QTimer::timeout, this, &frmSplash::etapeFondu);

    Form_Load();
}

frmSplash::~frmSplash()
{
    // Covers a window destroyed without going through closeEvent.
    if (charge() == this)
        charge() = nullptr;
}

void frmSplash::Form_Load()
{
    Image1->setGeometry(0, 0, width(), height());
    lblVersion->setText(QStringLiteral("Version ") + versionProgramme());
    lblProductName->setText(QStringLiteral("Odomia"));
    lblWarning->setText(Msg(505));
    lblWarning2->setText(Msg(503));
    const int largeur = width() - px(240);
    lblProductName->setGeometry(px(120), py(240), largeur, py(900));
    lblVersion->setGeometry(px(120), py(1200), largeur, py(420));
    lblWarning->setGeometry(px(120), py(2520), largeur, py(600));
    lblWarning2->setGeometry(px(120), py(3120), largeur, py(600));
    // Before px converts them, the left edge is 7485 - 3855 - 1080 = 2550 and the right edge 6405;
    // the percentage starts at 7485 - 1020 = 6465, which leaves 60 between the two.
    lblMessage->setGeometry(width() - px(3855) - px(1080), height() - py(420), px(3855), py(300));
    lblPourcent->setGeometry(width() - px(1020), height() - py(420), px(900), py(300));
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());

    // Sets the starting level only; it first shows at a label change or at the end of a fade.
    alpha = GLAfficheChargementSplash ? 50 : 150;
    TavActiveTransparence(winId());
}

void frmSplash::Form_Unload()
{
    TavDesactiveTransparence(winId());
}

void frmSplash::setMessage(const QString &text)
{
    lblMessage->setText(text);
    lblMessage_Change();
}

void frmSplash::setPourcent(const QString &text)
{
    lblPourcent->setText(text);
    lblPourcent_Change();
}

void frmSplash::lblMessage_Change()
{
    // Capped at 255: with the step of 15, 150 becomes 165, and 250 becomes 255 rather than 265.
    alpha = static_cast<int16_t>(std::min(255, alpha + (GLAfficheChargementSplash ? 1 : 15)));
    appliqueTransparence(alpha);
}

void frmSplash::lblPourcent_Change()
{
    alpha = static_cast<int16_t>(std::min(255, alpha + 1));
    appliqueTransparence(alpha);
}

void frmSplash::mousePressEvent(QMouseEvent *)
{
    close();
}

void frmSplash::keyPressEvent(QKeyEvent *)
{
    close();
}

bool frmSplash::eventFilter(QObject *, QEvent *event)
{
    if (event->type() == QEvent::MouseButtonPress) {
        close();
        // Stops the press here, so that it cannot travel on from the label to mousePressEvent and
        // close the window again.
        return true;
    }
    return false;
}

void frmSplash::closeEvent(QCloseEvent *event)
{
    Form_Unload();
    // WA_DeleteOnClose deletes later, from the event loop, so clearing the record now keeps
    // chargeSplash from handing out a closed window.
    if (charge() == this)
        charge() = nullptr;
    event->accept();
}

frmSplash *splashCharge()
{
    return charge();
}

frmSplash *chargeSplash()
{
    if (!charge())
        charge() = new frmSplash;
    return charge();
}

void dechargeSplash()
{
    if (frmSplash *splash = charge()) {
        // Cleared first, so that code run by the close already finds no splash loaded.
        charge() = nullptr;
        splash->close();
    }
}

bool splashVisible()
{
    return charge() && charge()->isVisible();
}

void fonduSplash(int fin)
{
    if (frmSplash *splash = splashCharge())
        splash->fondu(fin);
}

void frmSplash::fondu(int fin)
{
    m_finFondu = fin;
    m_niveauFondu = 0;
    TavChangeTransparence(winId(), 0);
    m_fondu->start();
}

bool frmSplash::enFondu() const
{
    return m_fondu->isActive();
}

void frmSplash::etapeFondu()
{
    // With m_finFondu at 50, the ticks show 5, 10 and so on up to 50; the eleventh reaches 55,
    // stops the timer and shows alpha instead.
    m_niveauFondu += 5;
    if (m_niveauFondu > m_finFondu) {
        m_fondu->stop();
        TavChangeTransparence(winId(), alpha);
        return;
    }
    TavChangeTransparence(winId(), m_niveauFondu);
}

// The labels raise the opacity as they change; during the fade, the fade's
// own level shows.
void frmSplash::appliqueTransparence(int niveau)
{
    if (!enFondu())
        TavChangeTransparence(winId(), niveau);
}
