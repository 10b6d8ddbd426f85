#include "platform/ZebButton6.h"

#include <QBitmap>
#include <QEnterEvent>
#include <QFont>
#include <QKeyEvent>

namespace {
constexpr int kIcon = 16;
// The gap between picture and caption, and the style sheet's padding and
// border around them; a button without caption only needs room inside its border.
constexpr int kEcart = 4;
constexpr int kMarges = 2 * 6 + 2 * 1 + kEcart;
constexpr int kBord = 4;

QPixmap withTransparentYellow(const QPixmap &picture)
{
    if (picture.isNull())
        return picture;
    QPixmap out = picture;
    out.setMask(picture.createMaskFromColor(QColor(255, 255, 0), Qt::MaskInColor));
    return out;
}
} // namespace

ZebButton6::ZebButton6(QWidget *parent) : ZebButton6(QString(), parent) {}

ZebButton6::ZebButton6(const QString &caption, QWidget *parent) : QPushButton(caption, parent)
{
    QFont font(QStringLiteral("Arial"));
    font.setPointSizeF(8.25);
    setFont(font);
    applyStyle();
}

// Enter presses the button that has the focus, whichever the window's
// default is: a "Non" reached with Tab answers "Non".
void ZebButton6::keyPressEvent(QKeyEvent *event)
{
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) &&
        (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
        click();
        return;
    }
    QPushButton::keyPressEvent(event);
}

void ZebButton6::setPicture(const QPixmap &picture)
{
    m_picture = withTransparentYellow(picture);
    setIcon(QIcon(m_picture));
    if (!m_picture.isNull())
        setIconSize(m_picture.size());
}

void ZebButton6::setOverPicture(const QPixmap &picture)
{
    m_overPicture = withTransparentYellow(picture);
}

void ZebButton6::setCommandIcon(const QIcon &icon)
{
    m_commandIcon = icon;
    m_commandIconShown = false;
    if (m_picture.isNull())
        setIcon(QIcon());
    showCommandIcon();
    updateGeometry();
    update();
}

QSize ZebButton6::roomForCommandIcon() const
{
    const int largeur = text().isEmpty() ? kIcon + kBord : fontMetrics().horizontalAdvance(text()) + kIcon + kMarges;
    return QSize(largeur, kIcon + kBord);
}

void ZebButton6::showCommandIcon()
{
    if (!m_picture.isNull() || m_commandIcon.isNull())
        return;
    const QSize room = roomForCommandIcon();
    const bool fits = width() >= room.width() && height() >= room.height();
    if (fits == m_commandIconShown)
        return;
    m_commandIconShown = fits;
    setIconSize(QSize(kIcon, kIcon));
    setIcon(fits ? m_commandIcon : QIcon());
}

QSize ZebButton6::sizeHint() const
{
    QSize taille = QPushButton::sizeHint();
    if (!m_picture.isNull() || m_commandIcon.isNull())
        return taille;
    // Qt counts the picture only once it is set: count it always, so that the
    // hint does not change when the picture shows. And at least the room that
    // decides whether it shows, so a button given its hint shows it whatever
    // the font's width.
    if (!m_commandIconShown)
        taille.rwidth() += kIcon + (text().isEmpty() ? 0 : kEcart);
    return taille.expandedTo(roomForCommandIcon());
}

void ZebButton6::paintEvent(QPaintEvent *event)
{
    // Caption and size change through several paths (translation, layout):
    // the decision is taken where they all meet.
    showCommandIcon();
    QPushButton::paintEvent(event);
}

void ZebButton6::setGradientBackColor(bool on)
{
    if (m_gradient == on)
        return;
    m_gradient = on;
    applyStyle();
}

void ZebButton6::enterEvent(QEnterEvent *event)
{
    if (!m_overPicture.isNull() && isEnabled())
        setIcon(QIcon(m_overPicture));
    QPushButton::enterEvent(event);
}

void ZebButton6::leaveEvent(QEvent *event)
{
    if (!m_overPicture.isNull())
        setIcon(QIcon(m_picture));
    QPushButton::leaveEvent(event);
}

void ZebButton6::applyStyle()
{
    const QString background =
        m_gradient ? QStringLiteral("qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 rgb(166, 164, 191), "
                                    "stop:1 rgb(245, 245, 248))")
                   : QStringLiteral("palette(button)");
    setStyleSheet(QStringLiteral("QPushButton { background: %1; border: 1px solid rgb(120, 118, 150); "
                                 "border-radius: 3px; padding: 2px 6px; }"
                                 "QPushButton:hover { color: rgb(255, 0, 0); }"
                                 "QPushButton:default { border: 2px solid rgb(80, 78, 120); }"
                                 "QPushButton:disabled { color: palette(mid); }")
                      .arg(background));
}
