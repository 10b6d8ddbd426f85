/*
 * Draws into a 32-bit image at 15 twips to the dot while the base class is given calls as its
 * recorder. The size reported back comes from the image, so it is a whole number of dots: a width
 * of 100 twips becomes 7 dots and reads as 105.
 */
#include "platform/RecordingSurface.h"

#include <QPainter>

#include <cmath>

namespace {
// A screen's 96 dots to the inch: 15 twips to the dot.
constexpr double kTwipsPerDot = 15.0;
// 96 dots per 25.4 mm is 3779.5 to the metre, rounded up.
constexpr int kDotsPerMeter = 3780;
} // namespace

RecordingSurface::RecordingSurface(double widthTwips, double heightTwips)
    : DrawSurface(QStringLiteral("Sans Serif"), 8, 0),
      m_image(std::max(1, static_cast<int>(std::lround(widthTwips / kTwipsPerDot))),
              std::max(1, static_cast<int>(std::lround(heightTwips / kTwipsPerDot))), QImage::Format_RGB32)
{
    m_image.setDotsPerMeterX(kDotsPerMeter);
    m_image.setDotsPerMeterY(kDotsPerMeter);
    m_image.fill(Qt::white);
    // Done in the body, once calls has been constructed, since the base is built before it.
    setRecorder(&calls);
}

void RecordingSurface::Cls()
{
    calls.clear();
    m_image.fill(Qt::white);
    setCurrentX(0);
    setCurrentY(0);
}

std::vector<RecordingSurface::TexteDessine> RecordingSurface::textes() const
{
    std::vector<TexteDessine> r;
    for (const DrawCall &c : calls) {
        if (c.kind == DrawCall::Text)
            r.push_back({c.boite, c.text});
    }
    return r;
}

QRectF RecordingSurface::cadre() const
{
    return {QPointF(0, 0), surfaceTwips()};
}

QSizeF RecordingSurface::surfaceTwips() const
{
    return {m_image.width() * kTwipsPerDot, m_image.height() * kTwipsPerDot};
}

double RecordingSurface::dotsPerTwip() const
{
    return 1.0 / kTwipsPerDot;
}

const QPaintDevice *RecordingSurface::measuringDevice() const
{
    return &m_image;
}

void RecordingSurface::paint(const std::function<void(QPainter &)> &draw)
{
    // A fresh painter for each call, so no pen, clip or transform set by draw carries over to the
    // next.
    QPainter painter(&m_image);
    painter.setRenderHint(QPainter::Antialiasing);
    draw(painter);
}
