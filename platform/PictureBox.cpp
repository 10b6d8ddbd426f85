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

} // namespace

PictureBox::PictureBox(QWidget *parent)
    : QWidget(parent), DrawSurface(QWidget::font().family(), QWidget::font().pointSizeF(), kButtonText),
      m_backColor(kButtonFace)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
    clearBitmap(size());
}

void PictureBox::clearBitmap(const QSize &size)
{
    // A painter kept open belongs to the bitmap being replaced, and the lines
    // waiting would be cleared at once.
    m_lignes.clear();
    const bool lot = m_lot != nullptr;
    m_lot.reset();
    m_image = QImage(size.expandedTo(QSize(1, 1)), QImage::Format_RGB32);
    m_image.setDotsPerMeterX(kDotsPerMeter);
    m_image.setDotsPerMeterY(kDotsPerMeter);
    m_image.fill(VbColor::toQColor(m_backColor));
    if (!m_picture.isNull()) {
        QPainter painter(&m_image);
        painter.drawImage(QPoint(0, 0), m_picture);
    }
    if (lot)
        m_lot = std::make_unique<QPainter>(&m_image);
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
    return m_image.copy(QRect(QPoint(0, 0), size()));
}

int32_t PictureBox::Point(double x, double y) const
{
    traceLignesEnAttente();
    growBitmap();
    const QPointF point = toDevice(x, y);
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
    return &m_image;
}

void PictureBox::paint(const std::function<void(QPainter &)> &draw)
{
    growBitmap();
    if (m_lot) {
        traceLignesEnAttente();
        // Each drawing starts from a fresh painter's state, as on its own.
        m_lot->save();
        draw(*m_lot);
        m_lot->restore();
        return;
    }
    {
        QPainter painter(&m_image);
        draw(painter);
    }
    update();
}

void PictureBox::ouvreLot()
{
    if (m_profondeurLot++ == 0) {
        growBitmap();
        m_lot = std::make_unique<QPainter>(&m_image);
    }
}

void PictureBox::traceLigne(const QPen &pen, const QPointF &from, const QPointF &to)
{
    if (!m_lot || pen.style() != Qt::SolidLine) {
        DrawSurface::traceLigne(pen, from, to);
        return;
    }
    growBitmap();
    if (!m_lignes.empty() && pen != m_penLignes)
        traceLignesEnAttente();
    m_penLignes = pen;
    m_lignes.emplace_back(from, to);
}

void PictureBox::traceLignesEnAttente() const
{
    if (m_lignes.empty() || !m_lot)
        return;
    m_lot->save();
    m_lot->setPen(m_penLignes);
    m_lot->drawLines(m_lignes.data(), static_cast<int>(m_lignes.size()));
    m_lot->restore();
    m_lignes.clear();
}

void PictureBox::fermeLot()
{
    if (--m_profondeurLot == 0) {
        traceLignesEnAttente();
        m_lot.reset();
        update();
    }
}

void PictureBox::paintEvent(QPaintEvent *)
{
    traceLignesEnAttente();
    growBitmap();
    QPainter painter(this);
    painter.fillRect(rect(), VbColor::toQColor(m_backColor));
    painter.drawImage(QPoint(0, 0), m_image);
}

void PictureBox::growBitmap() const
{
    // The bitmap only grows, so that shrinking and growing the box again
    // keeps what was drawn.
    const QSize wanted = m_image.size().expandedTo(size());
    if (wanted == m_image.size())
        return;
    traceLignesEnAttente();
    const bool lot = m_lot != nullptr;
    m_lot.reset();
    QImage grown(wanted, QImage::Format_RGB32);
    grown.setDotsPerMeterX(kDotsPerMeter);
    grown.setDotsPerMeterY(kDotsPerMeter);
    grown.fill(VbColor::toQColor(m_backColor));
    QPainter painter(&grown);
    painter.drawImage(QPoint(0, 0), m_image);
    painter.end();
    m_image = grown;
    if (lot)
        m_lot = std::make_unique<QPainter>(&m_image);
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
