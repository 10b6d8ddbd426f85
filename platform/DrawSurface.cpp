/*
 * Draws text, lines, boxes, circles, dots and pictures given in twips, pixels or a user scale.
 * Coordinates go through toDevice() to device dots, and the drawing itself runs in a function
 * handed to paint(). Text, line and circle calls are also described in twips to a log when one is
 * set, before they are drawn. Colours, pen, fill and font are shared state read at the moment of
 * the call. Text starts at the current position and moves it to the next line; lines, circles and
 * dots leave it at their own last point.
 */
#include "platform/DrawSurface.h"

#include "platform/VbColor.h"
#include "platform/VbError.h"

#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <QRegularExpression>
#include <QTransform>

#include <cmath>
#include <numbers>

namespace {

constexpr double kTwoPi = 2 * std::numbers::pi;
// A twip is 1/1440 inch, so a pixel at 96 to the inch is 15 twips.
constexpr double kTwipsPerScreenPixel = 15.0;
// An indent step of the printed lines: eight digits of the font.
constexpr int kTabDigits = 8;

QStringList splitLines(const QString &text)
{
    // The two-character break comes first so that it counts once. An empty text still yields one
    // empty line, and a trailing break adds one.
    static const QRegularExpression breaks(QStringLiteral("\r\n|\n|\r"));
    return text.split(breaks);
}

// Walks a line's pieces between tabs: each piece starts at its x (device
// units from the line's start); returns the line's width.
double walkTabs(const QFontMetricsF &metrics, const QString &line,
                const std::function<void(double, const QString &)> &piece)
{
    const double step = kTabDigits * metrics.horizontalAdvance(QLatin1Char('0'));
    double x = 0;
    const QStringList pieces = line.split(QLatin1Char('\t'));
    for (int i = 0; i < pieces.size(); ++i) {
        // A tab moves to the next stop strictly beyond x: with a step of 64, both 64 and 70 go to
        // 128. The small term keeps an x that rounding left just short of a stop from landing on
        // that same stop.
        if (i > 0 && step > 0)
            x = (std::floor(x / step + 1e-9) + 1) * step;
        // Callers that just measure pass an empty function.
        if (piece && !pieces[i].isEmpty())
            piece(x, pieces[i]);
        x += metrics.horizontalAdvance(pieces[i]);
    }
    return x;
}

Qt::BrushStyle brushStyle(int16_t fillStyle)
{
    switch (fillStyle) {
    case 0:
        return Qt::SolidPattern;
    case 2:
        return Qt::HorPattern;
    case 3:
        return Qt::VerPattern;
    case 4:
        return Qt::BDiagPattern;
    case 5:
        return Qt::FDiagPattern;
    case 6:
        return Qt::CrossPattern;
    case 7:
        return Qt::DiagCrossPattern;
    // Style 1, which setFillStyle() accepts, ends here and leaves shapes unfilled.
    default:
        return Qt::NoBrush;
    }
}

} // namespace

DrawSurface::DrawSurface(const QString &fontName, double fontSize, int32_t foreColor)
    : m_foreColor(foreColor), m_fontName(fontName), m_fontSize(fontSize)
{
}

// --- Scale -------------------------------------------------------------------

void DrawSurface::setScaleMode(int16_t mode)
{
    if (mode == kUser)
        switchToUser();
    else if (mode == kTwips || mode == kPixels)
        m_scaleMode = mode;
    else
        throw VbError(VbErr::kInvalidPropertyValue);
}

double DrawSurface::ScaleLeft() const
{
    return m_scaleMode == kUser ? m_userLeft : 0.0;
}
double DrawSurface::ScaleTop() const
{
    return m_scaleMode == kUser ? m_userTop : 0.0;
}

double DrawSurface::ScaleWidth() const
{
    if (m_scaleMode == kUser)
        return m_userWidth;
    return surfaceTwips().width() * unitsPerTwipX();
}

double DrawSurface::ScaleHeight() const
{
    if (m_scaleMode == kUser)
        return m_userHeight;
    return surfaceTwips().height() * unitsPerTwipY();
}

// Starts a user scale that matches the one in force: the extents are carried over and the origin
// is zero. Setting a single Scale property therefore changes that property alone.
void DrawSurface::switchToUser()
{
    // Already in user scale, the values set so far must survive.
    if (m_scaleMode == kUser)
        return;
    m_userLeft = 0;
    m_userTop = 0;
    m_userWidth = ScaleWidth();
    m_userHeight = ScaleHeight();
    // Set last, because ScaleWidth() and ScaleHeight() above must still answer in the old mode;
    // switched earlier, they would return stale user extents.
    m_scaleMode = kUser;
}

void DrawSurface::setScaleLeft(double value)
{
    switchToUser();
    m_userLeft = value;
}

void DrawSurface::setScaleTop(double value)
{
    switchToUser();
    m_userTop = value;
}

void DrawSurface::setScaleWidth(double value)
{
    // A zero extent would make toDevice() divide by zero. A negative one is accepted and reverses
    // the axis. The test precedes the switch, so a refused value leaves the scale untouched.
    if (value == 0)
        throw VbError(VbErr::kInvalidPropertyValue);
    switchToUser();
    m_userWidth = value;
}

void DrawSurface::setScaleHeight(double value)
{
    if (value == 0)
        throw VbError(VbErr::kInvalidPropertyValue);
    switchToUser();
    m_userHeight = value;
}

// Maps (x1, y1) to the top left corner and (x2, y2) to the bottom right. Scale(0, 100, 200, 0)
// stores a height of -100, so y grows upwards: y = 100 is the top edge and y = 0 the bottom.
void DrawSurface::Scale(double x1, double y1, double x2, double y2)
{
    if (x2 == x1 || y2 == y1)
        throw VbError(VbErr::kInvalidPropertyValue);
    m_scaleMode = kUser;
    m_userLeft = x1;
    m_userTop = y1;
    m_userWidth = x2 - x1;
    m_userHeight = y2 - y1;
}

void DrawSurface::Scale()
{
    // The user values may stay behind, as they are read in user mode alone and switchToUser()
    // overwrites them.
    m_scaleMode = kTwips;
}

// Factor from twips to scale units, negative when the user axis is reversed. Code that needs a
// size rather than a direction takes the absolute value.
double DrawSurface::unitsPerTwipX() const
{
    switch (m_scaleMode) {
    case kUser:
        return m_userWidth / surfaceTwips().width();
    case kPixels:
        // In pixel mode a unit is one dot of the device.
        return dotsPerTwip();
    default:
        return 1.0;
    }
}

double DrawSurface::unitsPerTwipY() const
{
    switch (m_scaleMode) {
    case kUser:
        return m_userHeight / surfaceTwips().height();
    case kPixels:
        return dotsPerTwip();
    default:
        return 1.0;
    }
}

// Goes from units to twips to dots. With a user width of 100 over 3000 twips and 1/15 dot per
// twip, x = 50 is 1500 twips from the left edge, hence dot 100.
QPointF DrawSurface::toDevice(double x, double y) const
{
    const double dots = dotsPerTwip();
    return {(x - ScaleLeft()) / unitsPerTwipX() * dots, (y - ScaleTop()) / unitsPerTwipY() * dots};
}

// Exact reverse of toDevice(); the two must change together.
QPointF DrawSurface::fromDevice(const QPointF &point) const
{
    const double dots = dotsPerTwip();
    return {point.x() / dots * unitsPerTwipX() + ScaleLeft(), point.y() / dots * unitsPerTwipY() + ScaleTop()};
}

// --- State -------------------------------------------------------------------

void DrawSurface::setFillStyle(int16_t style)
{
    if (style < 0 || style > 7)
        throw VbError(VbErr::kInvalidPropertyValue);
    m_fillStyle = style;
}

void DrawSurface::setDrawWidth(int16_t width)
{
    if (width < 1)
        throw VbError(VbErr::kInvalidPropertyValue);
    m_drawWidth = width;
}

void DrawSurface::setDrawStyle(int16_t style)
{
    if (style < 0 || style > 6)
        throw VbError(VbErr::kInvalidPropertyValue);
    m_drawStyle = style;
}

void DrawSurface::setFontSize(double points)
{
    // Written as a negated comparison so that NaN is refused too.
    if (!(points > 0) || points > 2160)
        throw VbError(VbErr::kInvalidPropertyValue);
    m_fontSize = points;
}

QFont DrawSurface::currentFont() const
{
    QFont font(m_fontName);
    font.setStyleHint(QFont::SansSerif);
    font.setPointSizeF(m_fontSize);
    font.setBold(m_fontBold);
    font.setItalic(m_fontItalic);
    font.setUnderline(m_fontUnderline);
    return font;
}

QPen DrawSurface::pen(int32_t colour) const
{
    if (m_drawStyle == kInvisible)
        return Qt::NoPen;
    // kForeColor is a marker for "use the current foreground colour", not a colour itself, so it
    // is replaced before conversion.
    QPen pen(VbColor::toQColor(colour == kForeColor ? m_foreColor : colour));
    // A pixel of the pen is a screen pixel on every surface, so that a chart
    // keeps its look on paper.
    pen.setWidthF(m_drawWidth * kTwipsPerScreenPixel * dotsPerTwip());
    switch (m_drawStyle) {
    case kDash:
        pen.setStyle(Qt::DashLine);
        break;
    case kDot:
        pen.setStyle(Qt::DotLine);
        break;
    case kDashDot:
        pen.setStyle(Qt::DashDotLine);
        break;
    case kDashDotDot:
        pen.setStyle(Qt::DashDotDotLine);
        break;
    // Accepted styles without a case keep the solid line a QPen starts with.
    default:
        break;
    }
    return pen;
}

// Sets the pen and, where needed, shifts the painter. The shift stays in force for what is drawn
// afterwards, so this comes before the shape and once per painting.
void DrawSurface::poseStylo(QPainter &painter, const QPen &pen)
{
    painter.setPen(pen);
    // A device of several dots to the pixel draws a stroke centred on its
    // line, where a bitmap of one dot to the pixel puts a stroke of an odd
    // number of pixels right of and below it: the half-pixel shift keeps
    // lines on the pixels they cover at 96 dots to the inch.
    const double ratio = painter.device()->devicePixelRatio();
    // On a device with a pixel ratio of 2, a pen 1 wide is shifted by half a unit and a pen 2 wide
    // is not.
    if (ratio == 1 || pen.style() == Qt::NoPen || std::lround(pen.widthF()) % 2 == 0)
        return;
    painter.translate(0.5, 0.5);
}

// --- Text --------------------------------------------------------------------

void DrawSurface::printLines(const QString &text, const QFont &font, double angle)
{
    // Taken before painting, since the current position is overwritten at the end.
    const QPointF origin = toDevice(m_currentX, m_currentY);
    const QStringList lines = splitLines(text);
    const QColor colour = VbColor::toQColor(m_foreColor);
    double lineSpacing = 0;
    // Even an empty text goes through the device: printing opens the page.
    paint([&](QPainter &painter) {
        painter.setFont(font);
        const QFontMetricsF metrics(painter.font(), painter.device());
        // Must be set before the return for empty text: the move to the next line below uses it,
        // and it needs paint() to run this function before returning.
        lineSpacing = metrics.lineSpacing();
        if (text.isEmpty())
            return;
        painter.setPen(colour);
        painter.translate(origin);
        // Angles are in degrees counter-clockwise, while QPainter turns clockwise for positive
        // values.
        if (angle != 0)
            painter.rotate(-angle);
        for (int i = 0; i < lines.size(); ++i) {
            // drawText() places the baseline, so the ascent is added to put the top of the first
            // line at the current position.
            const double baseline = i * lineSpacing + metrics.ascent();
            walkTabs(metrics, lines[i],
                     [&](double x, const QString &piece) { painter.drawText(QPointF(x, baseline), piece); });
        }
    });
    // The step down is made in device dots, which keeps it downwards on the surface when y grows
    // upwards: with a height of -100 over 3000 twips, a line of 240 twips takes y from 100 to 92.
    // The angle of the text plays no part.
    const QPointF next = fromDevice(QPointF(origin.x(), origin.y() + lines.size() * lineSpacing));
    // Back to the left edge of the scale, not to where the text began.
    m_currentX = ScaleLeft();
    m_currentY = next.y();
}

// Completes a call with the colours, fill and pen in force now, so that later changes of state
// don't alter what was logged. Without a log it does nothing.
void DrawSurface::record(DrawCall call, int32_t colour)
{
    if (!m_log)
        return;
    call.colour = colour == kForeColor ? m_foreColor : colour;
    call.fillColour = m_fillColor;
    call.fillStyle = m_fillStyle;
    call.drawStyle = m_drawStyle;
    call.drawWidth = m_drawWidth;
    m_log->push_back(std::move(call));
}

// Twips from the surface's top left corner, whatever the scale mode, so logged boxes stay
// comparable after a change of scale.
QPointF DrawSurface::enTwips(double x, double y) const
{
    return toDevice(x, y) / dotsPerTwip();
}

void DrawSurface::recordText(const QString &text, const QFont &font, double angle)
{
    if (!m_log)
        return;
    DrawCall call;
    call.kind = DrawCall::Text;
    // The start is read from the current position, so this has to run before printLines() moves
    // it.
    call.x1 = m_currentX;
    call.y1 = m_currentY;
    call.text = text;
    call.angle = angle;
    call.boite = texteEnTwips(text, font, angle);
    record(std::move(call), kForeColor);
}

// Upright box, in twips, around the text at the current position. It measures with the same line
// splitting and tab walk as the drawing. For a text W wide and H high turned by 90 degrees, the
// box is H wide and reaches from W above the position down to it.
QRectF DrawSurface::texteEnTwips(const QString &text, const QFont &font, double angle) const
{
    const QFontMetricsF metrics(font, measuringDevice());
    double largeur = 0;
    const QStringList lines = splitLines(text);
    for (const QString &line : lines)
        largeur = std::max(largeur, walkTabs(metrics, line, {}));
    const QRectF droit(0, 0, largeur / dotsPerTwip(), lines.size() * metrics.lineSpacing() / dotsPerTwip());
    // Turned counter-clockwise about its top left corner, as printLines draws it.
    QTransform tourne;
    tourne.rotate(-angle);
    return tourne.mapRect(droit).translated(enTwips(m_currentX, m_currentY));
}

void DrawSurface::Print(const QString &text)
{
    // An empty text leaves no log entry, yet still moves the position down one line.
    if (!text.isEmpty())
        recordText(text, currentFont(), 0);
    printLines(text, currentFont(), 0);
}

void DrawSurface::PrintRotated(const QString &text, double angle, const QString &fontName, double points)
{
    // Tested before logging, so a refused size, NaN included, leaves no entry.
    if (!(points > 0))
        throw VbError(VbErr::kInvalidPropertyValue);
    // Built from the arguments alone: the surface's bold, italic and underline settings don't
    // apply here, though its foreground colour does.
    QFont font(fontName);
    font.setStyleHint(QFont::SansSerif);
    font.setPointSizeF(points);
    recordText(text, font, angle);
    printLines(text, font, angle);
}

double DrawSurface::TextWidth(const QString &text) const
{
    const QFontMetricsF metrics(currentFont(), measuringDevice());
    double widest = 0;
    for (const QString &line : splitLines(text))
        widest = std::max(widest, walkTabs(metrics, line, {}));
    // A reversed axis makes the factor negative; a width is reported as positive.
    return std::abs(widest / dotsPerTwip() * unitsPerTwipX());
}

double DrawSurface::TextHeight(const QString &text) const
{
    const QFontMetricsF metrics(currentFont(), measuringDevice());
    // An empty text counts as one line, matching the step that printing it makes.
    const double height = splitLines(text).size() * metrics.lineSpacing();
    return std::abs(height / dotsPerTwip() * unitsPerTwipY());
}

// --- Shapes ------------------------------------------------------------------

void DrawSurface::Line(double x1, double y1, double x2, double y2, int32_t colour, Box box)
{
    const DrawCall::Kind kind =
        box == Box::None ? DrawCall::Line : (box == Box::Filled ? DrawCall::FilledBox : DrawCall::Box);
    DrawCall call;
    call.kind = kind;
    call.x1 = x1;
    call.y1 = y1;
    call.x2 = x2;
    call.y2 = y2;
    call.trait = QLineF(enTwips(x1, y1), enTwips(x2, y2));
    // The corners may come in either order, so the box is normalised to a positive width and
    // height.
    call.boite = QRectF(call.trait.p1(), call.trait.p2()).normalized();
    record(std::move(call), colour);
    const QPointF from = toDevice(x1, y1);
    const QPointF to = toDevice(x2, y2);
    const QPen linePen = pen(colour);
    const QColor lineColour = VbColor::toQColor(colour == kForeColor ? m_foreColor : colour);
    const QBrush fill(VbColor::toQColor(m_fillColor), brushStyle(m_fillStyle));
    if (box == Box::None) {
        traceLigne(linePen, from, to);
        m_currentX = x2;
        m_currentY = y2;
        return;
    }
    paint([&](QPainter &painter) {
        const QRectF rect = QRectF(from, to).normalized();
        // A filled box is painted in the line colour without an outline; pen style, fill colour
        // and fill style have no effect on it. A plain box uses them all.
        if (box == Box::Filled) {
            painter.fillRect(rect, lineColour);
            return;
        }
        poseStylo(painter, linePen);
        painter.setBrush(fill);
        painter.drawRect(rect);
    });
    m_currentX = x2;
    m_currentY = y2;
}

void DrawSurface::traceLigne(const QPen &pen, const QPointF &from, const QPointF &to)
{
    paint([&](QPainter &painter) {
        poseStylo(painter, pen);
        painter.drawLine(from, to);
    });
}

// Draws a circle, ellipse, arc or pie. Angles are in radians, counter-clockwise from three
// o'clock, and NaN stands for one not given. A negative angle means its absolute value plus a line
// from the centre to that end of the arc.
void DrawSurface::Circle(double x, double y, double radius, int32_t colour, double start, double end, double aspect)
{
    if (!(aspect > 0))
        throw VbError(VbErr::kInvalidCall);
    DrawCall call;
    call.kind = DrawCall::Circle;
    call.x1 = x;
    call.y1 = y;
    call.radius = radius;
    call.start = start;
    call.end = end;
    {
        const QPointF c = enTwips(x, y);
        // The logged box is that of the full circle, even for an arc or an ellipse; the ellipse
        // fits inside because the radius is its longer half-axis.
        const double r = std::abs(radius / unitsPerTwipX());
        call.boite = QRectF(c.x() - r, c.y() - r, 2 * r, 2 * r);
    }
    record(std::move(call), colour);
    const QPointF centre = toDevice(x, y);
    // The radius is measured in horizontal units for both axes, so a circle stays round when the
    // two scales differ.
    const double r = std::abs(radius / unitsPerTwipX() * dotsPerTwip());
    // The aspect is height over width, and the longer half-axis keeps the radius. For 300 dots, an
    // aspect of 0.5 gives 300 by 150 and an aspect of 2 gives 150 by 300.
    const double rx = aspect < 1 ? r : r / aspect;
    const double ry = aspect < 1 ? r * aspect : r;
    const QRectF bounds(centre.x() - rx, centre.y() - ry, 2 * rx, 2 * ry);
    const QPen linePen = pen(colour);
    const QBrush fill(VbColor::toQColor(m_fillColor), brushStyle(m_fillStyle));
    const bool whole = std::isnan(start) && std::isnan(end);
    // The sign bit is tested instead of a comparison with zero, so that -0.0 also asks for a
    // radius line.
    const bool startRadius = !std::isnan(start) && std::signbit(start);
    const bool endRadius = !std::isnan(end) && std::signbit(end);
    const double from = std::isnan(start) ? 0.0 : std::abs(start);
    double to = std::isnan(end) ? kTwoPi : std::abs(end);
    if (from > kTwoPi || to > kTwoPi)
        throw VbError(VbErr::kInvalidCall);
    double sweep = to - from;
    // An arc whose end is not beyond its start runs on through zero: from 3π/2 to π/2 the
    // difference is -π, which becomes a sweep of π. Equal angles give a full turn.
    if (sweep <= 0)
        sweep += kTwoPi;
    // QPainter counts in sixteenths of a degree, so π/2 becomes 1440.
    const int startAngle = static_cast<int>(std::lround(from * 180.0 / std::numbers::pi * 16));
    const int spanAngle = static_cast<int>(std::lround(sweep * 180.0 / std::numbers::pi * 16));
    paint([&](QPainter &painter) {
        poseStylo(painter, linePen);
        if (whole) {
            painter.setBrush(fill);
            painter.drawEllipse(bounds);
        } else if (startRadius && endRadius) {
            painter.setBrush(fill);
            painter.drawPie(bounds, startAngle, spanAngle);
        } else {
            painter.drawArc(bounds, startAngle, spanAngle);
            const auto edge = [&](double angle) {
                // The sine is subtracted because device y grows downwards.
                return QPointF(centre.x() + rx * std::cos(angle), centre.y() - ry * std::sin(angle));
            };
            if (startRadius)
                painter.drawLine(centre, edge(from));
            if (endRadius)
                painter.drawLine(centre, edge(from + sweep));
        }
    });
    m_currentX = x;
    m_currentY = y;
}

void DrawSurface::PSet(double x, double y, int32_t colour)
{
    const QPointF point = toDevice(x, y);
    const QColor dotColour = VbColor::toQColor(colour == kForeColor ? m_foreColor : colour);
    // The dot is as wide as the pen, in device dots. The draw style is not consulted, so an
    // invisible pen does not hide it.
    const double size = m_drawWidth * kTwipsPerScreenPixel * dotsPerTwip();
    paint([&](QPainter &painter) {
        if (size <= 1.0) {
            // Rounding down fills the single device dot that contains the point instead of
            // spreading it over neighbours.
            painter.fillRect(QRectF(std::floor(point.x()), std::floor(point.y()), 1, 1), dotColour);
            return;
        }
        painter.setPen(Qt::NoPen);
        painter.setBrush(dotColour);
        painter.drawEllipse(point, size / 2, size / 2);
    });
    m_currentX = x;
    m_currentY = y;
}

// Draws the picture with its corner at (x, y), without a log entry and without moving the current
// position.
void DrawSurface::PaintPicture(const QImage &picture, double x, double y, double width, double height)
{
    if (picture.isNull())
        throw VbError(VbErr::kInvalidCall);
    const QPointF topLeft = toDevice(x, y);
    const double dots = dotsPerTwip();
    // NaN asks for the natural size, at 15 twips to the picture's pixel: 100 pixels become 1500
    // twips in whatever scale. A given width is in scale units.
    const double w = std::isnan(width) ? picture.width() * kTwipsPerScreenPixel * dots : width / unitsPerTwipX() * dots;
    const double h =
        std::isnan(height) ? picture.height() * kTwipsPerScreenPixel * dots : height / unitsPerTwipY() * dots;
    // A negative size, from the argument or from a reversed axis, extends the target to the other
    // side of the point; normalising keeps the picture from being mirrored.
    const QRectF target = QRectF(topLeft, QSizeF(w, h)).normalized();
    paint([&](QPainter &painter) {
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawImage(target, picture);
    });
}
