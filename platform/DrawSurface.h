#pragma once

#include <QFont>
#include <QLineF>
#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <cstdint>
#include <functional>
#include <limits>
#include <vector>

class QImage;
class QPainter;
class QPaintDevice;
class QPen;

// One drawing statement as a surface received it, in the surface's scale at
// that moment: what a test reads back to check a chart's geometry.
struct DrawCall
{
    enum Kind { Line, Box, FilledBox, Circle, Text };
    Kind kind = Line;
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0; // a line or box; a circle's centre; a text's position
    double radius = 0, start = 0, end = 0; // a circle; start and end as given (NaN: left out)
    int32_t colour = 0;                    // line or text colour
    int32_t fillColour = 0;
    int16_t fillStyle = 1;
    int16_t drawStyle = 0;
    int16_t drawWidth = 1;
    QString text;
    double angle = 0; // a rotated text's angle
    // Where the statement lands, in twips from the surface's top left corner
    // whatever the scale was: a text's, box's or circle's covering rectangle,
    // a line's segment. A reader checks what overlaps without the scale.
    QRectF boite;
    QLineF trait;
};

// The drawing statements that the original's picture boxes and printer share:
// one chart routine draws the same picture on the screen (PictureBox) and on
// paper (Printer) through this interface. Positions are in the surface's
// scale: twips (1440 to the inch), pixels, or a user scale set with Scale.
// Colours are the original's longs (VbColor).
class DrawSurface
{
public:
    // ScaleMode values.
    static constexpr int16_t kUser = 0;
    static constexpr int16_t kTwips = 1;
    static constexpr int16_t kPixels = 3;

    // DrawStyle values.
    static constexpr int16_t kSolid = 0;
    static constexpr int16_t kDash = 1;
    static constexpr int16_t kDot = 2;
    static constexpr int16_t kDashDot = 3;
    static constexpr int16_t kDashDotDot = 4;
    static constexpr int16_t kInvisible = 5;
    static constexpr int16_t kInsideSolid = 6;

    // FillStyle values: 0 solid, 1 transparent, 2 to 7 hatches (horizontal,
    // vertical, upward diagonal, downward diagonal, cross, diagonal cross).
    static constexpr int16_t kFillSolid = 0;
    static constexpr int16_t kFillTransparent = 1;

    // Line's B and BF.
    enum class Box { None, Outline, Filled };

    // A colour argument left out: the surface's ForeColor.
    static constexpr int32_t kForeColor = -1;
    static constexpr double kNone = std::numeric_limits<double>::quiet_NaN();

    virtual ~DrawSurface() = default;

    // --- Scale ---------------------------------------------------------------
    int16_t ScaleMode() const { return m_scaleMode; }
    void setScaleMode(int16_t mode); // 0, 1 or 3; anything else raises 380
    double ScaleLeft() const;
    double ScaleTop() const;
    double ScaleWidth() const;
    double ScaleHeight() const;
    // Setting one of the four switches to a user scale, as the original did.
    void setScaleLeft(double value);
    void setScaleTop(double value);
    void setScaleWidth(double value);
    void setScaleHeight(double value);
    // Scale (x1, y1)-(x2, y2): (x1, y1) is the top left corner, (x2, y2) the
    // bottom right one; y grows upwards when y2 < y1.
    void Scale(double x1, double y1, double x2, double y2);
    // Scale without arguments: back to twips.
    void Scale();

    // --- State -------------------------------------------------------------
    double CurrentX() const { return m_currentX; }
    double CurrentY() const { return m_currentY; }
    void setCurrentX(double x) { m_currentX = x; }
    void setCurrentY(double y) { m_currentY = y; }
    int32_t ForeColor() const { return m_foreColor; }
    void setForeColor(int32_t colour) { m_foreColor = colour; }
    int32_t FillColor() const { return m_fillColor; }
    void setFillColor(int32_t colour) { m_fillColor = colour; }
    int16_t FillStyle() const { return m_fillStyle; }
    void setFillStyle(int16_t style);
    // Pen width in pixels (on paper a pixel is 15 twips, as on the screen).
    int16_t DrawWidth() const { return m_drawWidth; }
    void setDrawWidth(int16_t width);
    int16_t DrawStyle() const { return m_drawStyle; }
    void setDrawStyle(int16_t style);

    QString FontName() const { return m_fontName; }
    void setFontName(const QString &name) { m_fontName = name; }
    double FontSize() const { return m_fontSize; } // points
    void setFontSize(double points);
    bool FontBold() const { return m_fontBold; }
    void setFontBold(bool on) { m_fontBold = on; }
    bool FontItalic() const { return m_fontItalic; }
    void setFontItalic(bool on) { m_fontItalic = on; }
    bool FontUnderline() const { return m_fontUnderline; }
    void setFontUnderline(bool on) { m_fontUnderline = on; }

    // --- Drawing -----------------------------------------------------------
    // Prints text with its top left corner at the current position, then goes
    // to the start of the next line: CurrentX = ScaleLeft, CurrentY one line
    // lower. A tab moves to the next indent step; a line break starts a new
    // line at the same x. An empty text only moves down a line.
    void Print(const QString &text = {});
    // Text rotated counter-clockwise by angle degrees, at the current position,
    // in the given font (the surface's own font is left as it is); the
    // position then moves down one line of that font.
    void PrintRotated(const QString &text, double angle, const QString &fontName, double points);
    // Width and height of a text in the current font, in scale units (both
    // positive whatever the scale's direction).
    double TextWidth(const QString &text) const;
    double TextHeight(const QString &text) const;

    // Line (x1, y1)-(x2, y2), colour, B / BF. A box is filled with FillColor in
    // FillStyle when Outline, with the line colour when Filled. The current
    // position becomes (x2, y2).
    void Line(double x1, double y1, double x2, double y2, int32_t colour = kForeColor, Box box = Box::None);
    // Circle (x, y), radius, colour, start, end, aspect. The radius is in
    // horizontal units; angles are radians counter-clockwise from 3 o'clock,
    // and a negative angle (-0.0 included) also draws the radius to that end,
    // so that (-a0, -a1) draws a pie slice, filled like a box.
    void Circle(double x, double y, double radius, int32_t colour = kForeColor, double start = kNone,
                double end = kNone, double aspect = 1.0);
    // One point in the colour, DrawWidth pixels across.
    void PSet(double x, double y, int32_t colour = kForeColor);
    // A picture stretched into the rectangle at (x, y); a size left out is the
    // picture's own (a pixel being 15 twips).
    void PaintPicture(const QImage &picture, double x, double y, double width = kNone, double height = kNone);

    // Every later drawing statement is also appended to log (nullptr stops).
    void setRecorder(std::vector<DrawCall> *log) { m_log = log; }

    // While one lives, the surface may keep its device open from one drawing
    // statement to the next: a chart draws a line per record, and opening
    // the device for each cost more than the line. What is drawn is the same.
    class Lot
    {
    public:
        explicit Lot(DrawSurface &surface) : m_surface(surface) { m_surface.ouvreLot(); }
        ~Lot() { m_surface.fermeLot(); }
        Lot(const Lot &) = delete;
        Lot &operator=(const Lot &) = delete;

    private:
        DrawSurface &m_surface;
    };

protected:
    DrawSurface(const QString &fontName, double fontSize, int32_t foreColor);

    // The area that the default scale covers, in twips.
    virtual QSizeF surfaceTwips() const = 0;
    // Device dots per twip of the drawing (1/15 on the screen).
    virtual double dotsPerTwip() const = 0;
    // The device whose font metrics measure texts.
    virtual const QPaintDevice *measuringDevice() const = 0;
    // Runs a drawing on the device (the printer opens its job or page here).
    virtual void paint(const std::function<void(QPainter &)> &draw) = 0;
    // A run of drawings begins and ends (Lot): nothing to do by default.
    virtual void ouvreLot() {}
    virtual void fermeLot() {}
    // A plain line in device coordinates; by default drawn at once.
    virtual void traceLigne(const QPen &pen, const QPointF &from, const QPointF &to);

    QPointF toDevice(double x, double y) const;
    QPointF fromDevice(const QPointF &point) const;
    QFont currentFont() const;
    // Sets the pen of a line or outline about to be drawn.
    static void poseStylo(QPainter &painter, const QPen &pen);

private:
    double unitsPerTwipX() const;
    double unitsPerTwipY() const;
    void switchToUser();
    void printLines(const QString &text, const QFont &font, double angle);
    QPen pen(int32_t colour) const;

    int16_t m_scaleMode = kTwips;
    double m_userLeft = 0, m_userTop = 0, m_userWidth = 1, m_userHeight = 1;
    double m_currentX = 0, m_currentY = 0;
    int32_t m_foreColor = 0;
    int32_t m_fillColor = 0;
    int16_t m_fillStyle = kFillTransparent;
    int16_t m_drawWidth = 1;
    int16_t m_drawStyle = kSolid;
    QString m_fontName;
    double m_fontSize = 8;
    bool m_fontBold = false;
    bool m_fontItalic = false;
    bool m_fontUnderline = false;
    std::vector<DrawCall> *m_log = nullptr;

    void record(DrawCall call, int32_t colour);
    void recordText(const QString &text, const QFont &font, double angle);
    QRectF texteEnTwips(const QString &text, const QFont &font, double angle) const;
    QPointF enTwips(double x, double y) const;
};
