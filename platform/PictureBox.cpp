/*
 * Keeps each drawing in a bitmap of one dot per logical pixel, which is read back and measured
 * with, and on a screen of another ratio in a second bitmap, which is shown. Between ouvreLot()
 * and fermeLot() the painters stay open and solid lines wait in m_lignes. Whatever reads, shows,
 * enlarges or draws over the bitmaps draws the waiting lines first, while clearing drops them. A
 * bitmap is replaced only after the painters open on it are closed; they are reopened on the new
 * one when a run is under way.
 */
#include "platform/PictureBox.h"

#include "platform/VbColor.h"
#include "platform/VbInput.h"

#include <QMouseEvent>
#include <QPainter>

#include <cmath>

namespace {

constexpr double kTwipsPerPixel = 15.0;
// The bitmap keeps the screen's 96 dots to the inch, so that a font size in
// points draws as large as elsewhere on the screen.
constexpr int kDotsPerMeter = 3780;
constexpr int32_t kButtonFace = static_cast<int32_t>(0x8000000Fu);
constexpr int32_t kButtonText = static_cast<int32_t>(0x80000012u);

// A bitmap of the given logical size at a device pixel ratio, filled with the
// background, with what it replaces drawn at its top left corner.
QImage bitmap(const QSize &logical, double ratio, const QColor &fond, const QImage &ancienne = {})
{
    // A box without width or height still gets one pixel, since a painter cannot open on a null
    // image.
    const QSize taille = logical.expandedTo(QSize(1, 1));
    // Rounded up so that a fractional ratio still covers the whole box: 101 logical pixels at 1.5
    // make 151.5, hence 152 dots.
    QImage image(static_cast<int>(std::ceil(taille.width() * ratio)),
                 static_cast<int>(std::ceil(taille.height() * ratio)), QImage::Format_RGB32);
    image.setDevicePixelRatio(ratio);
    image.setDotsPerMeterX(kDotsPerMeter);
    image.setDotsPerMeterY(kDotsPerMeter);
    image.fill(fond);
    if (!ancienne.isNull()) {
        QPainter painter(&image);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        // The painter works in logical pixels, so an old bitmap of 200 by 160 dots at ratio 2
        // fills 100 by 80 whatever the new ratio.
        painter.drawImage(QRectF(QPointF(0, 0), ancienne.deviceIndependentSize()), ancienne);
    }
    return image;
}

} // namespace

PictureBox::PictureBox(QWidget *parent)
    : QWidget(parent), DrawSurface(QWidget::font().family(), QWidget::font().pointSizeF(), kButtonText),
      m_backColor(kButtonFace)
{
    // With this attribute Qt does not erase the widget before a paint event, so paintEvent() has
    // to cover the whole box itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
    clearBitmap(size());
}

void PictureBox::clearBitmap(const QSize &size)
{
    // Painters kept open belong to the bitmaps being replaced, and the lines
    // waiting would be cleared at once.
    m_lignes.clear();
    const bool lot = m_lot != nullptr;
    fermePeintres();
    const QColor fond = VbColor::toQColor(m_backColor);
    m_image = bitmap(size, 1, fond);
    const double ratio = devicePixelRatio();
    m_ecran = ratio == 1 ? QImage() : bitmap(size, ratio, fond);
    if (!m_picture.isNull())
        surChaqueImage([this](QPainter &painter) {
            painter.setRenderHint(QPainter::SmoothPixmapTransform);
            painter.drawImage(QPoint(0, 0), m_picture);
        });
    if (lot)
        ouvrePeintres();
    update();
}

void PictureBox::setBackColor(int32_t colour)
{
    m_backColor = colour;
    clearBitmap(m_image.size());
}

void PictureBox::Cls()
{
    clearBitmap(m_image.size());
    setCurrentX(0);
    setCurrentY(0);
}

void PictureBox::setPicture(const QImage &picture)
{
    m_picture = picture;
    clearBitmap(m_image.size());
}

QImage PictureBox::Image() const
{
    traceLignesEnAttente();
    growBitmap();
    // The bitmap does not shrink with the box, so only the part the box now covers is copied.
    return m_image.copy(QRect(QPoint(0, 0), size()));
}

int32_t PictureBox::Point(double x, double y) const
{
    traceLignesEnAttente();
    growBitmap();
    const QPointF point = toDevice(x, y);
    // Floor rather than truncation: a point at -0.07 falls in pixel -1, outside the box, where
    // truncating would read pixel 0.
    const QPoint pixel(static_cast<int>(std::floor(point.x())), static_cast<int>(std::floor(point.y())));
    if (!rect().contains(pixel) || !m_image.rect().contains(pixel))
        return -1;
    return VbColor::fromQColor(m_image.pixelColor(pixel));
}

QSizeF PictureBox::surfaceTwips() const
{
    return QSizeF(width() * kTwipsPerPixel, height() * kTwipsPerPixel);
}

double PictureBox::dotsPerTwip() const
{
    return 1.0 / kTwipsPerPixel;
}

const QPaintDevice *PictureBox::measuringDevice() const
{
    // The bitmap of ratio 1, so that texts measure the same whatever the screen's pixel ratio.
    return &m_image;
}

void PictureBox::surChaqueImage(const std::function<void(QPainter &)> &draw) const
{
    if (m_lot) {
        for (QPainter *painter : {m_lot.get(), m_lotEcran.get()}) {
            if (!painter)
                continue;
            // Each drawing starts from a fresh painter's state, as on its own.
            painter->save();
            draw(*painter);
            painter->restore();
        }
        return;
    }
    for (QImage *image : {&m_image, &m_ecran}) {
        if (image->isNull())
            continue;
        QPainter painter(image);
        draw(painter);
    }
}

void PictureBox::paint(const std::function<void(QPainter &)> &draw)
{
    growBitmap();
    // Lines queued earlier in the run must reach the bitmaps before this drawing, or they would
    // end up on top of it.
    traceLignesEnAttente();
    surChaqueImage(draw);
    if (!m_lot)
        update();
}

void PictureBox::ouvrePeintres() const
{
    m_lot = std::make_unique<QPainter>(&m_image);
    if (!m_ecran.isNull())
        m_lotEcran = std::make_unique<QPainter>(&m_ecran);
}

void PictureBox::fermePeintres() const
{
    m_lotEcran.reset();
    m_lot.reset();
}

void PictureBox::ouvreLot()
{
    // Runs may nest: the outermost one opens the painters and its fermeLot() closes them. Growing
    // comes first, as it would otherwise have to close and reopen them.
    if (m_profondeurLot++ == 0) {
        growBitmap();
        ouvrePeintres();
    }
}

void PictureBox::traceLigne(const QPen &pen, const QPointF &from, const QPointF &to)
{
    if (!m_lot || pen.style() != Qt::SolidLine) {
        DrawSurface::traceLigne(pen, from, to);
        return;
    }
    growBitmap();
    // The whole queue is drawn with one pen, so a change of pen first draws what waits: after red,
    // red, blue, the two red lines are drawn in one call and the blue one is queued.
    if (!m_lignes.empty() && pen != m_penLignes)
        traceLignesEnAttente();
    m_penLignes = pen;
    m_lignes.emplace_back(from, to);
}

void PictureBox::traceLignesEnAttente() const
{
    if (m_lignes.empty() || !m_lot)
        return;
    for (QPainter *painter : {m_lot.get(), m_lotEcran.get()}) {
        if (!painter)
            continue;
        painter->save();
        poseStylo(*painter, m_penLignes);
        painter->drawLines(m_lignes.data(), static_cast<int>(m_lignes.size()));
        painter->restore();
    }
    m_lignes.clear();
}

void PictureBox::fermeLot()
{
    if (--m_profondeurLot == 0) {
        // This has to come before the painters close: without m_lot it returns at once and the
        // lines would stay queued.
        traceLignesEnAttente();
        fermePeintres();
        update();
    }
}

void PictureBox::paintEvent(QPaintEvent *)
{
    traceLignesEnAttente();
    growBitmap();
    QPainter painter(this);
    painter.fillRect(rect(), VbColor::toQColor(m_backColor));
    painter.drawImage(QPoint(0, 0), m_ecran.isNull() ? m_image : m_ecran);
}

void PictureBox::suitRapport() const
{
    const double ratio = devicePixelRatio();
    if (ratio == (m_ecran.isNull() ? 1.0 : m_ecran.devicePixelRatio()))
        return;
    // The new screen bitmap is scaled from m_image, which must therefore hold the waiting lines
    // already.
    traceLignesEnAttente();
    const bool lot = m_lot != nullptr;
    fermePeintres();
    m_ecran = ratio == 1 ? QImage() : bitmap(m_image.size(), ratio, VbColor::toQColor(m_backColor), m_image);
    if (lot)
        ouvrePeintres();
}

void PictureBox::growBitmap() const
{
    suitRapport();
    // The bitmaps only grow, so that shrinking and growing the box again
    // keeps what was drawn.
    const QSize wanted = m_image.size().expandedTo(size());
    // Each side keeps the larger value: a bitmap of 100 by 80 and a box of 60 by 120 give 100 by
    // 120.
    if (wanted == m_image.size())
        return;
    traceLignesEnAttente();
    const bool lot = m_lot != nullptr;
    fermePeintres();
    const QColor fond = VbColor::toQColor(m_backColor);
    m_image = bitmap(wanted, 1, fond, m_image);
    if (!m_ecran.isNull())
        m_ecran = bitmap(wanted, m_ecran.devicePixelRatio(), fond, m_ecran);
    if (lot)
        ouvrePeintres();
}

void PictureBox::resizeEvent(QResizeEvent *)
{
    growBitmap();
}

void PictureBox::mousePressEvent(QMouseEvent *event)
{
    const QPointF at = fromDevice(event->position());
    emit MouseDown(VbInput::button(event->button()), VbInput::shift(event->modifiers()), static_cast<float>(at.x()),
                   static_cast<float>(at.y()));
}
