/*
 * Implements a scrolling grid of text cells with fixed leading rows and columns, where a row
 * either holds its own cells or has them made by a source each time they are read. Per-row state
 * lives in m_rows, m_rowHeights and m_mergeRows, which must be resized, inserted into, erased from
 * and reordered together. Property changes end in touch or layoutChanged, which act at once only
 * on a visible grid with redraw on; scroll ranges left stale are recomputed before the next paint.
 * Painting and mouse hits share visibleRows and visibleCols, so both see the same geometry. Mouse
 * and keyboard input both go through selectCell, then signals tell the owner.
 */
#include "platform/FlexGrid.h"

#include "platform/Twips.h"
#include "platform/UserLocale.h"
#include "platform/VbColor.h"
#include "platform/VbError.h"
#include "platform/VbInput.h"

#include <QApplication>
#include <QCollator>
#include <QKeyEvent>
#include <QMetaMethod>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QProxyStyle>
#include <QScrollBar>
#include <QStyleFactory>
#include <QStyleOption>

#include <algorithm>
#include <cmath>
#include <numeric>

namespace {

// Both defaults are in twips and stand in where m_colWidths or m_rowHeights holds -1. The row
// height is only a floor: defaultRowHeight raises it for a larger font.
constexpr int32_t kDefaultColWidth = 960;
constexpr int32_t kDefaultRowHeight = 240;
// Pixels on either side of a column's right edge where a press starts a resize: an edge at x = 100
// is caught from 97 to 103.
constexpr int kResizeGrip = 3;
constexpr int kTextMargin = 2;

// The original's default colours: window background and text, button face and
// text for the fixed cells, highlight for the selection.
constexpr int32_t kBackColor = static_cast<int32_t>(0x80000005u);
constexpr int32_t kForeColor = static_cast<int32_t>(0x80000008u);
constexpr int32_t kButtonFace = static_cast<int32_t>(0x8000000Fu);
constexpr int32_t kButtonText = static_cast<int32_t>(0x80000012u);
constexpr int32_t kHighlight = static_cast<int32_t>(0x8000000Du);
constexpr int32_t kHighlightText = static_cast<int32_t>(0x8000000Eu);
constexpr int32_t kGridLine = VbColor::rgb(192, 192, 192);
constexpr int32_t kGridLineFixed = VbColor::rgb(128, 128, 128);
constexpr int32_t kEmptyArea = VbColor::rgb(128, 128, 128);

// Qt 6.4's raster engine writes a one-pixel line straight into the image only
// under a clip rectangle set on the painter; under a widget's paint region
// alone it hands the line's pixels to its span functions, one by one, and
// these pass a long run of them to the global thread pool in slices and wait.
// A scroll bar as tall as the grid then paints in some seventy slices, each a
// thread to wake, and takes a millisecond. Clipped to its own rectangle, which
// changes no pixel, it paints in a twentieth of that.
//
// Its gradient is a fill Qt splits across the pool whatever the clip. A bar
// painted again as it was (the grid hidden for a rebuild and shown again, the
// window uncovered) is drawn from the image of its last paint in that state.
// A state gets its image the second time it is painted, so that a bar moved
// along pays nothing for it, and only when the image is the same over any
// background: it is then the very pixels a paint would give.
class StyleBarres : public QProxyStyle
{
public:
    using QProxyStyle::QProxyStyle;

    // Tries a kept image first. Any other control, a painter that copiable turns down, or a state
    // without an image yet falls through to an ordinary paint under the clip.
    void drawComplexControl(ComplexControl control, const QStyleOptionComplex *option, QPainter *painter,
                            const QWidget *widget) const override
    {
        const auto *barre = qstyleoption_cast<const QStyleOptionSlider *>(option);
        if (control == CC_ScrollBar && barre && copiable(*painter, *barre, widget)) {
            const QImage image = imageDe(*barre, *painter, widget);
            if (!image.isNull()) {
                painter->drawImage(option->rect.topLeft(), image);
                return;
            }
        }
        // The painter belongs to the caller, so the clip must not outlive this call. Intersecting
        // keeps a narrower clip that was already set.
        painter->save();
        painter->setClipRect(option->rect, Qt::IntersectClip);
        QProxyStyle::drawComplexControl(control, option, painter, widget);
        painter->restore();
    }

private:
    // All that a bar's pixels depend on.
    struct Etat
    {
        QSize taille;
        State etat;
        Qt::LayoutDirection sens;
        // The palette's cacheKey, so that comparing two states compares an integer rather than
        // every brush.
        qint64 palette;
        SubControls parties;
        SubControls actives;
        Qt::Orientation orientation;
        int minimum, maximum, position, pas, page;
        bool inverse;
        QFont police;
        QPen crayon;
        QBrush brosse;
        // Compares every field. Anything else that comes to affect the pixels must be added to
        // this struct and to the initialiser in imageDe, in the same order, or a stale image will
        // be drawn.
        bool operator==(const Etat &) const = default;
    };
    // Moves through three stages: a null image not refused (state seen once), then either an image
    // or refusee set, both of which are final for that entry.
    struct Image
    {
        Etat etat;
        QImage image;
        bool refusee = false;
    };
    // When this many states are held, the one added first is dropped, however recently it was
    // used.
    static constexpr std::size_t kEtatsRetenus = 16;

    // A painter that puts the image's pixels as they are, where the bar is.
    bool copiable(const QPainter &painter, const QStyleOptionSlider &barre, const QWidget *widget) const
    {
        // The kept image is opaque, so it equals a real paint only at full opacity and under plain
        // SourceOver. Transient bars are left out because they are shown over the content and
        // fade.
        return TextesGrille::auPixel(painter) && painter.opacity() == 1 &&
               painter.compositionMode() == QPainter::CompositionMode_SourceOver &&
               !styleHint(SH_ScrollBar_Transient, &barre, widget);
    }

    // Paints the bar off screen over a plain background, with the drawing state of the real
    // painter copied in so that the result matches a direct paint. imageDe calls it with two
    // backgrounds and compares.
    QImage peinte(const QStyleOptionSlider &barre, const QPainter &modele, const QWidget *widget,
                  Qt::GlobalColor fond) const
    {
        QImage image(barre.rect.size(), QImage::Format_RGB32);
        image.fill(fond);
        QPainter painter(&image);
        painter.setFont(modele.font());
        painter.setPen(modele.pen());
        painter.setBrush(modele.brush());
        painter.setRenderHints(modele.renderHints());
        painter.setLayoutDirection(modele.layoutDirection());
        // Moves the bar's corner to the image's origin: a bar at (300, 0) is painted at (0, 0),
        // and drawComplexControl later puts the image back at (300, 0).
        painter.translate(-barre.rect.topLeft());
        // Calls the base class by name; the override would come back here through imageDe.
        QProxyStyle::drawComplexControl(CC_ScrollBar, &barre, &painter, widget);
        return image;
    }

    // The image of the bar in this state; none the first time it is painted,
    // nor when the bar lets its background through.
    QImage imageDe(const QStyleOptionSlider &barre, const QPainter &painter, const QWidget *widget) const
    {
        // Filled by position, so the order must follow the declaration order of Etat's fields.
        const Etat etat{barre.rect.size(),        barre.state,       barre.direction,
                        barre.palette.cacheKey(), barre.subControls, barre.activeSubControls,
                        barre.orientation,        barre.minimum,     barre.maximum,
                        barre.sliderPosition,     barre.singleStep,  barre.pageStep,
                        barre.upsideDown,         painter.font(),    painter.pen(),
                        painter.brush()};
        const auto it = std::find_if(m_images.begin(), m_images.end(), [&](const Image &i) { return i.etat == etat; });
        if (it == m_images.end()) {
            if (m_images.size() == kEtatsRetenus)
                m_images.erase(m_images.begin());
            // First sight of this state: only the state is noted, and the null image makes the
            // caller paint normally.
            m_images.push_back({etat, {}});
            return {};
        }
        // Second sight: the bar is painted over black and over white. If the two images differ,
        // the background shows through somewhere and the state is refused for good, so the test
        // does not run again for it.
        if (it->image.isNull() && !it->refusee) {
            const QImage image = peinte(barre, painter, widget, Qt::black);
            it->refusee = image != peinte(barre, painter, widget, Qt::white);
            if (!it->refusee)
                it->image = image;
        }
        return it->image;
    }

    // Mutable because the style's drawing methods are const while the cache fills during them.
    mutable std::vector<Image> m_images;
};

// The application's style under that clip, for the scroll bars; none when
// the style cannot be made again by its name.
QStyle *styleBarres()
{
    // One style serves the bars of all grids. The QPointer turns null when the application object
    // deletes it, so no dangling pointer is handed out.
    static QPointer<QProxyStyle> style;
    const QString nom = QApplication::style()->name();
    // Reused only while the application's style keeps the same name. After a change a new one is
    // made, and the old one lives on under qApp for the bars that still use it.
    if (style && style->baseStyle()->name() == nom)
        return style;
    // Compared without case, since a style may report "fusion" where the factory lists "Fusion".
    if (!QStyleFactory::keys().contains(nom, Qt::CaseInsensitive))
        return nullptr;
    style = new StyleBarres(nom);
    // QWidget::setStyle does not take ownership, so the application object is made the owner.
    style->setParent(qApp);
    return style;
}

// A cell that reads as a number in the user's settings (or as written by a
// program, with a point).
bool readsAsNumber(const QString &text, const QLocale &locale, double &value)
{
    // The user's locale is tried first, so with a comma as decimal sign and a point for grouping
    // "1.234" reads as 1234; the C locale only gets what the first refused. On empty text value is
    // left untouched, so a caller may use it only when the result is true.
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return false;
    bool ok = false;
    value = locale.toDouble(trimmed, &ok);
    if (!ok)
        value = QLocale::c().toDouble(trimmed, &ok);
    return ok;
}

// The number a cell starts with, 0 when it starts with none. A distance
// written in brackets (a partial fill-up) counts as its number.
double leadingNumber(const QString &text, const QLocale &locale)
{
    // With a decimal comma, "(412,5 km)" loses its bracket, collects "412.5" and stops at the
    // space, giving 412.5.
    QString t = text.trimmed();
    if (t.startsWith(QLatin1Char('(')))
        t = t.mid(1).trimmed();
    // Only the locale's own decimal sign is accepted, and grouping signs are not: with a decimal
    // comma, "3.5" gives 3 and "1 234" gives 1.
    const QString decimal = locale.decimalPoint();
    QString digits;
    int i = 0;
    if (i < t.size() && (t[i] == QLatin1Char('-') || t[i] == QLatin1Char('+')))
        digits += t[i++];
    bool seenDigit = false, seenDecimal = false;
    for (; i < t.size(); ++i) {
        if (t[i].isDigit()) {
            digits += t[i];
            seenDigit = true;
        } else if (!seenDecimal && t.mid(i, decimal.size()) == decimal) {
            digits += QLatin1Char('.');
            seenDecimal = true;
            // Skips a decimal sign longer than one character; the loop's own ++i covers its last
            // character, so a one-character sign adds 0 here.
            i += static_cast<int>(decimal.size()) - 1;
        } else {
            break;
        }
    }
    // A sign or a decimal sign without any digit counts as no number.
    return seenDigit ? QLocale::c().toDouble(digits) : 0.0;
}

// From 0 to 8 the value divided by 3 picks left, centre or right, and the remainder picks top,
// centre or bottom: 5 is centre, bottom. Any other value is centred vertically and goes right for
// a number, left for a text.
Qt::Alignment qtAlignment(int16_t alignment, bool number)
{
    switch (alignment) {
    case 0:
        return Qt::AlignLeft | Qt::AlignTop;
    case 1:
        return Qt::AlignLeft | Qt::AlignVCenter;
    case 2:
        return Qt::AlignLeft | Qt::AlignBottom;
    case 3:
        return Qt::AlignHCenter | Qt::AlignTop;
    case 4:
        return Qt::AlignHCenter | Qt::AlignVCenter;
    case 5:
        return Qt::AlignHCenter | Qt::AlignBottom;
    case 6:
        return Qt::AlignRight | Qt::AlignTop;
    case 7:
        return Qt::AlignRight | Qt::AlignVCenter;
    case 8:
        return Qt::AlignRight | Qt::AlignBottom;
    default:
        return (number ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter;
    }
}

} // namespace

FlexGrid::FlexGrid(QWidget *parent) : QAbstractScrollArea(parent), m_backColorFixed(kButtonFace)
{
    setFocusPolicy(Qt::StrongFocus);
    // Moves must arrive without a button held, for the resize cursor and for the cell under the
    // pointer.
    viewport()->setMouseTracking(true);
    // paintEvent fills the whole viewport itself, so Qt need not erase it first. Any area left
    // unpainted there would show stale pixels.
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
    // The bars count rows and columns, not pixels, hence a step of 1.
    for (QScrollBar *barre : {verticalScrollBar(), horizontalScrollBar()}) {
        barre->setSingleStep(1);
        if (QStyle *style = styleBarres())
            barre->setStyle(style);
    }
    // The original's new grid: two rows, two columns, one of each fixed.
    setCols(2);
    setRows(2);
    // Written after the two size calls because setRows and setCols cut the fixed counts down to
    // the size and clamp the current cell; cell (1, 1) exists only from here on.
    m_fixedRows = 1;
    m_fixedCols = 1;
    m_row = m_rowSel = m_topRow = 1;
    m_col = m_colSel = m_leftCol = 1;
}

// --- Checks and geometry -------------------------------------------------------

void FlexGrid::rowError()
{
    throw VbError(VbErr::kGridError);
}

void FlexGrid::colError()
{
    throw VbError(VbErr::kGridSubscript);
}

int FlexGrid::defaultRowHeight() const
{
    // Where 240 twips make 16 pixels, a font 17 pixels high gives max(16, 20) = 20, so the text
    // keeps 3 pixels to spare.
    return std::max(py(kDefaultRowHeight), fontMetrics().height() + 3);
}

// The row must exist, as nothing is checked here. A negative height means the default, and 0 hides
// the row: it takes no space and gets no span.
int FlexGrid::rowPixels(int32_t row) const
{
    const int32_t twips = m_rowHeights[row];
    return twips < 0 ? defaultRowHeight() : py(twips);
}

int FlexGrid::colPixels(int32_t col) const
{
    return px(m_colWidths[col] < 0 ? kDefaultColWidth : m_colWidths[col]);
}

// The viewport's size; while the grid is hidden its own size stands in, so
// that TopRow set during a hidden rebuild is right once it shows.
int FlexGrid::viewHeight() const
{
    return isVisible() ? viewport()->height() : contentsRect().height();
}
int FlexGrid::viewWidth() const
{
    return isVisible() ? viewport()->width() : contentsRect().width();
}

// The highest row that may stand at the top with the view still filled to the last row. With a
// view of 100 pixels, 10 rows of 20 and one fixed, 80 pixels remain, rows 9 to 6 fit, and the
// result is 6.
int32_t FlexGrid::maxTopRow() const
{
    if (Rows() <= m_fixedRows)
        return m_fixedRows;
    int available = viewHeight();
    for (int32_t r = 0; r < m_fixedRows; ++r)
        available -= rowPixels(r);
    // Starting from the last row lets it be the top row even when it alone is taller than the room
    // available.
    int32_t top = Rows() - 1;
    int used = 0;
    for (int32_t r = Rows() - 1; r >= m_fixedRows; --r) {
        used += rowPixels(r);
        if (used > available)
            break;
        top = r;
    }
    return top;
}

// The same walk as maxTopRow, from the last column leftwards.
int32_t FlexGrid::maxLeftCol() const
{
    if (m_cols <= m_fixedCols)
        return m_fixedCols;
    int available = viewWidth();
    for (int32_t c = 0; c < m_fixedCols; ++c)
        available -= colPixels(c);
    int32_t left = m_cols - 1;
    int used = 0;
    for (int32_t c = m_cols - 1; c >= m_fixedCols; --c) {
        used += colPixels(c);
        if (used > available)
            break;
        left = c;
    }
    return left;
}

// Lists the fixed rows from y = 0, then the rows from m_topRow on directly below them; the rows
// scrolled past in between are left out. The last span may reach beyond the view, and rows of zero
// height are missing, so a position in the list says nothing about the row number: use index.
std::vector<FlexGrid::Span> FlexGrid::visibleRows() const
{
    std::vector<Span> spans;
    const int height = viewport()->height();
    int y = 0;
    for (int32_t r = 0; r < m_fixedRows && y < height; ++r) {
        const int h = rowPixels(r);
        if (h > 0)
            spans.push_back({r, y, h});
        y += h;
    }
    for (int32_t r = std::max(m_topRow, m_fixedRows); r < Rows() && y < height; ++r) {
        const int h = rowPixels(r);
        if (h > 0)
            spans.push_back({r, y, h});
        y += h;
    }
    return spans;
}

// Built as visibleRows is, from the fixed columns and then m_leftCol on, with hidden columns left
// out.
std::vector<FlexGrid::Span> FlexGrid::visibleCols() const
{
    std::vector<Span> spans;
    const int width = viewport()->width();
    int x = 0;
    for (int32_t c = 0; c < m_fixedCols && x < width; ++c) {
        const int w = colPixels(c);
        if (w > 0)
            spans.push_back({c, x, w});
        x += w;
    }
    for (int32_t c = std::max(m_leftCol, m_fixedCols); c < m_cols && x < width; ++c) {
        const int w = colPixels(c);
        if (w > 0)
            spans.push_back({c, x, w});
        x += w;
    }
    return spans;
}

// Row and column are found separately, and each stays -1 when the point lies outside it. Below the
// last row the column may still be set while the result is false.
bool FlexGrid::cellAt(const QPoint &pos, int32_t &row, int32_t &col) const
{
    row = col = -1;
    for (const Span &s : visibleRows())
        if (pos.y() >= s.start && pos.y() < s.start + s.size)
            row = s.index;
    for (const Span &s : visibleCols())
        if (pos.x() >= s.start && pos.x() < s.start + s.size)
            col = s.index;
    return row >= 0 && col >= 0;
}

// The column whose right edge lies under the pointer in the fixed rows.
int FlexGrid::resizeHandleAt(const QPoint &pos) const
{
    int fixedHeight = 0;
    for (int32_t r = 0; r < m_fixedRows; ++r)
        fixedHeight += rowPixels(r);
    if (pos.y() >= fixedHeight)
        return -1;
    // The leftmost edge within reach wins: with edges at 100 and 104, a pointer at 102 takes the
    // column that ends at 100.
    for (const Span &s : visibleCols())
        if (std::abs(pos.x() - (s.start + s.size)) <= kResizeGrip)
            return s.index;
    return -1;
}

// Brings the current cell, the selection and the scroll position back inside a changed grid. The
// size vectors, Rows(), m_cols and the fixed counts must already be up to date, since maxTopRow
// and maxLeftCol read them. In an empty grid the current row or column stays at 0, an index that
// does not exist, so users of it must test it.
void FlexGrid::clampPositions()
{
    const int32_t lastRow = std::max(0, Rows() - 1);
    const int32_t lastCol = std::max(0, m_cols - 1);
    m_row = std::min(m_row, lastRow);
    m_rowSel = std::min(m_rowSel, lastRow);
    m_col = std::min(m_col, lastCol);
    m_colSel = std::min(m_colSel, lastCol);
    m_topRow = std::clamp(m_topRow, m_fixedRows, std::max(m_fixedRows, maxTopRow()));
    m_leftCol = std::clamp(m_leftCol, m_fixedCols, std::max(m_fixedCols, maxLeftCol()));
    // The cell under the pointer may be gone or be another one now; the next mouse event sets it
    // again.
    m_mouseRow = m_mouseCol = -1;
}

void FlexGrid::syncScrollBars()
{
    m_scrollDirty = false;
    // Setting a range or value makes Qt call scrollContentsBy, which would write half-updated bar
    // values back into m_topRow and m_leftCol. The flag makes it return at once.
    m_syncing = true;
    const int32_t top = maxTopRow();
    const int32_t left = maxLeftCol();
    m_topRow = std::clamp(m_topRow, m_fixedRows, std::max(m_fixedRows, top));
    m_leftCol = std::clamp(m_leftCol, m_fixedCols, std::max(m_fixedCols, left));
    // Bar value 0 is the first row that scrolls: with one fixed row, m_topRow = 5 is value 4.
    // scrollContentsBy does the reverse.
    verticalScrollBar()->setRange(0, std::max(0, top - m_fixedRows));
    verticalScrollBar()->setPageStep(std::max(1, static_cast<int>(visibleRows().size()) - m_fixedRows));
    verticalScrollBar()->setValue(m_topRow - m_fixedRows);
    horizontalScrollBar()->setRange(0, std::max(0, left - m_fixedCols));
    horizontalScrollBar()->setPageStep(std::max(1, static_cast<int>(visibleCols().size()) - m_fixedCols));
    horizontalScrollBar()->setValue(m_leftCol - m_fixedCols);
    m_syncing = false;
}

// Scroll ranges follow the rows and columns lazily: a fill of thousands of
// rows does not recount them row by row.
void FlexGrid::layoutChanged()
{
    m_scrollDirty = true;
    // Otherwise the flag stays set, and the ranges are recomputed by setRedraw(true), showEvent or
    // paintEvent, whichever comes first.
    if (m_redraw && isVisible())
        syncScrollBars();
    touch();
}

// Does nothing while the grid is hidden or redraw is off: showing the widget paints it anyway, and
// setRedraw(true) asks for a paint.
void FlexGrid::touch()
{
    if (m_redraw && isVisible())
        viewport()->update();
}

// --- Structure -----------------------------------------------------------------

void FlexGrid::setRows(int32_t rows)
{
    if (rows < 0)
        throw VbError(VbErr::kGridError);
    // Rows cut off lose their content; added ones are blank, of default height and not merged.
    m_rows.resize(rows);
    m_rowHeights.resize(rows, -1);
    m_mergeRows.resize(rows, 0);
    // Lowered before clampPositions, which uses it as the lower bound for the top row.
    m_fixedRows = std::min(m_fixedRows, rows);
    clampPositions();
    layoutChanged();
}

void FlexGrid::setCols(int32_t cols)
{
    if (cols < 0)
        throw VbError(VbErr::kGridSubscript);
    // A row without cells is blank or made by the source. It must stay that way, as cells given to
    // it here would hide its source; it takes the column count when it is first written.
    for (RowCells &row : m_rows)
        if (!row.cells.empty())
            row.cells.resize(cols);
    m_colWidths.resize(cols, -1);
    m_cols = cols;
    m_fixedCols = std::min(m_fixedCols, cols);
    clampPositions();
    layoutChanged();
}

void FlexGrid::setFixedRows(int32_t rows)
{
    // A count beyond the grid is an error here, whereas setRows lowers the fixed count silently
    // when the grid shrinks.
    if (rows < 0 || rows > Rows())
        throw VbError(VbErr::kGridError);
    m_fixedRows = rows;
    clampPositions();
    layoutChanged();
}

void FlexGrid::setFixedCols(int32_t cols)
{
    if (cols < 0 || cols > m_cols)
        throw VbError(VbErr::kGridSubscript);
    m_fixedCols = cols;
    clampPositions();
    layoutChanged();
}

// --- Current cell and selection --------------------------------------------------

void FlexGrid::setRow(int32_t row)
{
    checkRow(row);
    // Collapses the selection onto the row, so setRowSel has to come after setRow, and likewise
    // setColSel after setCol.
    m_row = m_rowSel = row;
    touch();
}

void FlexGrid::setCol(int32_t col)
{
    checkCol(col);
    m_col = m_colSel = col;
    touch();
}

void FlexGrid::setRowSel(int32_t row)
{
    checkRow(row);
    m_rowSel = row;
    touch();
}

void FlexGrid::setColSel(int32_t col)
{
    checkCol(col);
    m_colSel = col;
    touch();
}

void FlexGrid::setTopRow(int32_t row)
{
    checkRow(row);
    // Stops where the last row is fully in view: if maxTopRow gives 6, asking for row 9 leaves row
    // 6 at the top.
    m_topRow = std::clamp(row, m_fixedRows, std::max(m_fixedRows, maxTopRow()));
    layoutChanged();
}

// True only for a row that is shown whole, measured by adding up heights from the top of the view.
// It works on viewHeight, so it also answers for a hidden grid.
bool FlexGrid::RowIsVisible(int32_t row) const
{
    checkRow(row);
    if (row < m_fixedRows)
        return true;
    // Rows scrolled off above and rows of zero height are never visible.
    if (row < m_topRow || rowPixels(row) == 0)
        return false;
    int bottom = 0;
    for (int32_t r = 0; r < m_fixedRows; ++r)
        bottom += rowPixels(r);
    const int height = viewHeight();
    for (int32_t r = m_topRow; r <= row; ++r) {
        bottom += rowPixels(r);
        // A row taller than the view counts as shown when it is the top one.
        if (bottom > height)
            return r == row && r == m_topRow;
    }
    return true;
}

void FlexGrid::setSelectionMode(int16_t mode)
{
    if (mode < kSelectionFree || mode > kSelectionByColumn)
        throw VbError(VbErr::kInvalidPropertyValue);
    m_selectionMode = mode;
    touch();
}

void FlexGrid::setHighLight(int16_t mode)
{
    if (mode < kHighlightNever || mode > kHighlightWithFocus)
        throw VbError(VbErr::kInvalidPropertyValue);
    m_highLight = mode;
    touch();
}

// --- Cells -----------------------------------------------------------------------

FlexGrid::Cell FlexGrid::shownCell(int32_t row, int32_t col) const
{
    // A row's own cells win over the source. Without them the source is asked on every read and
    // nothing is kept, so reading leaves the row as it is; a row with neither gives a default
    // cell.
    const RowCells &r = m_rows[row];
    if (!r.cells.empty())
        return r.cells[col];
    Cell cell;
    if (r.key >= 0 && m_source)
        m_source(r.key, r.line, col, cell);
    return cell;
}

// Copies a source row's cells into the row, or makes blank ones where there is no key. From then
// on the row no longer follows the source.
void FlexGrid::holdCells(RowCells &r) const
{
    r.cells.resize(m_cols);
    if (r.key >= 0 && m_source)
        for (int32_t c = 0; c < m_cols; ++c)
            m_source(r.key, r.line, c, r.cells[c]);
    // Cleared only after the loop, which still needs the key. The line number stays and RowLine
    // goes on returning it.
    r.key = -1;
}

// The first write to any cell turns the whole row into one with its own cells, so its other
// columns keep what the source showed at that moment. The reference is good only until the rows or
// columns change.
FlexGrid::Cell &FlexGrid::writableCell(int32_t row, int32_t col)
{
    RowCells &r = m_rows[row];
    if (r.cells.empty())
        holdCells(r);
    return r.cells[col];
}

QString FlexGrid::TextMatrix(int32_t row, int32_t col) const
{
    checkRow(row);
    checkCol(col);
    return shownCell(row, col).text;
}

void FlexGrid::setTextMatrix(int32_t row, int32_t col, const QString &text)
{
    checkRow(row);
    checkCol(col);
    writableCell(row, col).text = text;
    touch();
}

QString FlexGrid::Text() const
{
    return current().text;
}

void FlexGrid::setText(const QString &text)
{
    current().text = text;
    touch();
}

int16_t FlexGrid::CellAlignment() const
{
    const Cell cell = current();
    // A negative value means that no alignment was set, which reads back as general.
    return cell.align < 0 ? kAlignGeneral : cell.align;
}

void FlexGrid::setCellAlignment(int16_t alignment)
{
    if (alignment < kAlignLeftTop || alignment > kAlignGeneral)
        throw VbError(VbErr::kInvalidPropertyValue);
    current().setAlignment(alignment);
    touch();
}

int32_t FlexGrid::CellForeColor() const
{
    return current().fore;
}

void FlexGrid::setCellForeColor(int32_t colour)
{
    current().setForeColor(colour);
    touch();
}

int32_t FlexGrid::CellBackColor() const
{
    return current().back;
}

void FlexGrid::setCellBackColor(int32_t colour)
{
    current().setBackColor(colour);
    touch();
}

bool FlexGrid::CellFontBold() const
{
    return (current().flags & Cell::kBold) != 0;
}

void FlexGrid::setCellFontBold(bool bold)
{
    Cell &cell = current();
    // Changes the one bit, since the same flags also say whether the cell has its own colours.
    cell.flags = bold ? (cell.flags | Cell::kBold) : (cell.flags & ~Cell::kBold);
    touch();
}

// --- Sizes -------------------------------------------------------------------------

int32_t FlexGrid::ColWidth(int32_t col) const
{
    checkCol(col);
    return m_colWidths[col] < 0 ? kDefaultColWidth : m_colWidths[col];
}

void FlexGrid::setColWidth(int32_t col, int32_t twips)
{
    checkCol(col);
    // -1 goes back to the default width and 0 hides the column; anything lower is refused.
    if (twips < -1)
        throw VbError(VbErr::kInvalidPropertyValue);
    m_colWidths[col] = twips;
    layoutChanged();
}

int32_t FlexGrid::RowHeight(int32_t row) const
{
    checkRow(row);
    // The default exists in pixels only, so it is converted back: 20 pixels read as 300 twips
    // where a pixel is 15.
    return m_rowHeights[row] < 0 ? static_cast<int32_t>(std::lround(twipsY(defaultRowHeight()))) : m_rowHeights[row];
}

void FlexGrid::setRowHeight(int32_t row, int32_t twips)
{
    checkRow(row);
    if (twips < -1)
        throw VbError(VbErr::kInvalidPropertyValue);
    m_rowHeights[row] = twips;
    // Only marks the ranges as stale, where layoutChanged would recount them at once on a visible
    // grid. Setting the height of thousands of rows in a loop thus costs one recount, at the next
    // paint.
    m_scrollDirty = true;
    touch();
}

int32_t FlexGrid::CellHeight() const
{
    // The column is checked although only the row's height is returned, so a grid without a
    // current cell raises an error.
    checkCol(m_col);
    return RowHeight(m_row);
}

int32_t FlexGrid::Height() const
{
    return static_cast<int32_t>(std::lround(twipsY(height())));
}

// --- Look ------------------------------------------------------------------------------

QString FlexGrid::FontName() const
{
    return font().family();
}

void FlexGrid::setFontName(const QString &name)
{
    QFont f = font();
    f.setFamily(name);
    f.setStyleHint(QFont::SansSerif);
    setFont(f);
    // The font decides the default row height, so the number of rows that fit changes with it.
    layoutChanged();
}

double FlexGrid::FontSize() const
{
    return font().pointSizeF();
}

void FlexGrid::setFontSize(double points)
{
    // Written as a negation so that NaN is refused as well.
    if (!(points > 0) || points > 2160)
        throw VbError(VbErr::kInvalidPropertyValue);
    QFont f = font();
    f.setPointSizeF(points);
    setFont(f);
    layoutChanged();
}

bool FlexGrid::FontBold() const
{
    return font().bold();
}

void FlexGrid::setFontBold(bool bold)
{
    QFont f = font();
    f.setBold(bold);
    setFont(f);
    layoutChanged();
}

void FlexGrid::setBackColorFixed(int32_t colour)
{
    m_backColorFixed = colour;
    touch();
}

void FlexGrid::setMergeCells(int16_t mode)
{
    if (mode < kMergeNever || mode > 4)
        throw VbError(VbErr::kInvalidPropertyValue);
    // paintEvent only tests whether the mode is kMergeNever; the other accepted values all merge
    // along a row, where MergeRow is set.
    m_mergeCells = mode;
    touch();
}

bool FlexGrid::MergeRow(int32_t row) const
{
    checkRow(row);
    return m_mergeRows[row] != 0;
}

void FlexGrid::setMergeRow(int32_t row, bool merge)
{
    checkRow(row);
    m_mergeRows[row] = merge ? 1 : 0;
    touch();
}

// --- Rows made by a source ------------------------------------------------------------------

void FlexGrid::setRowSource(RowSource source)
{
    // Keys already given to rows are put to the new source from now on. Rows that hold their own
    // cells do not change.
    m_source = std::move(source);
    touch();
}

void FlexGrid::setRowKey(int32_t row, int32_t key, int32_t line)
{
    checkRow(row);
    RowCells &r = m_rows[row];
    // Drops any cells the row held, so that the source is asked again. Its height and merge flag
    // stay.
    r = RowCells{};
    // Any negative key becomes -1, which makes the row blank.
    r.key = std::max(key, -1);
    r.line = line;
    touch();
}

int32_t FlexGrid::RowKey(int32_t row) const
{
    checkRow(row);
    const RowCells &r = m_rows[row];
    return r.cells.empty() ? r.key : -1;
}

int32_t FlexGrid::RowLine(int32_t row) const
{
    checkRow(row);
    return m_rows[row].line;
}

bool FlexGrid::RowIsEmpty(int32_t row) const
{
    checkRow(row);
    const RowCells &r = m_rows[row];
    // Blank means no cells and no key. Writing even an empty text to a cell gives the row cells,
    // and it no longer counts as empty.
    return r.cells.empty() && r.key < 0;
}

void FlexGrid::holdSourceCells()
{
    // Afterwards no row depends on the source, so the data behind it can change without altering
    // what the grid shows.
    for (RowCells &r : m_rows)
        if (r.cells.empty() && r.key >= 0)
            holdCells(r);
}

void FlexGrid::setRedraw(bool on)
{
    m_redraw = on;
    // Makes up for what was held back while redraw was off, in one recount and one paint. The
    // switch is a plain flag: calls do not nest.
    if (on)
        layoutChanged();
}

// --- Methods -------------------------------------------------------------------------------

void FlexGrid::Clear()
{
    // Empties the fixed rows too, but keeps the number of rows, their heights and merge flags, and
    // the source.
    for (RowCells &row : m_rows)
        row = RowCells{};
    touch();
}

void FlexGrid::AddItem(const QString &item, int32_t index)
{
    // -1, like Rows() itself, appends at the end.
    if (index == -1)
        index = Rows();
    if (index < 0 || index > Rows())
        throw VbError(VbErr::kGridError);
    RowCells row;
    // An empty item leaves the row without cells, so setRowKey can follow and RowIsEmpty answers
    // true until then.
    if (!item.isEmpty()) {
        row.cells.resize(m_cols);
        const QStringList texts = item.split(QLatin1Char('\t'));
        // Surplus texts are dropped and missing ones leave blank cells: "a<tab>b" in three columns
        // leaves the third empty.
        for (int32_t c = 0; c < m_cols && c < texts.size(); ++c)
            row.cells[c].text = texts[c];
    }
    // The three inserts belong together: a row's height and merge flag are found by the same index
    // as its cells. The current row keeps its number, so it may now name another row.
    m_rows.insert(m_rows.begin() + index, std::move(row));
    m_rowHeights.insert(m_rowHeights.begin() + index, -1);
    m_mergeRows.insert(m_mergeRows.begin() + index, 0);
    layoutChanged();
}

void FlexGrid::RemoveItem(int32_t index)
{
    checkRow(index);
    if (index < m_fixedRows)
        throw VbError(VbErr::kGridError);
    // One row that scrolls must remain: with two rows, one of them fixed, nothing can be removed.
    if (Rows() - m_fixedRows <= 1)
        throw VbError(VbErr::kGridLastRow);
    m_rows.erase(m_rows.begin() + index);
    m_rowHeights.erase(m_rowHeights.begin() + index);
    m_mergeRows.erase(m_mergeRows.begin() + index);
    clampPositions();
    layoutChanged();
}

void FlexGrid::setSort(int16_t code)
{
    if (code < kSortNone || code > kSortNumericDescending)
        throw VbError(VbErr::kInvalidPropertyValue);
    if (code == kSortNone || Rows() <= m_fixedRows || m_cols == 0)
        return;
    // A selection of several rows limits the sort to them, whichever end was set first: m_row = 7
    // and m_rowSel = 3 sort rows 3 to 7. With a single row selected, all the rows below the fixed
    // ones are sorted.
    int32_t first = std::max(std::min(m_row, m_rowSel), m_fixedRows);
    int32_t last = std::max(m_row, m_rowSel);
    if (m_row == m_rowSel) {
        first = m_fixedRows;
        last = Rows() - 1;
    }
    if (last <= first)
        return;
    // The selected columns are the keys, the leftmost weighing most: m_col = 4 and m_colSel = 2
    // compare columns 2, 3, then 4.
    const int32_t firstCol = std::min(m_col, m_colSel);
    const int32_t keyCount = std::abs(m_colSel - m_col) + 1;
    const int32_t count = last - first + 1;
    const QLocale locale = UserLocale::get();

    // Keys are read once per cell; the comparison only looks them up.
    struct Key
    {
        bool number;
        double value;
    };
    // Flat tables: key k of row first + i is at i * keyCount + k, in keys and texts alike.
    std::vector<Key> keys(static_cast<size_t>(count) * keyCount);
    std::vector<QString> texts(keys.size());
    for (int32_t i = 0; i < count; ++i) {
        for (int32_t k = 0; k < keyCount; ++k) {
            QString &text = texts[static_cast<size_t>(i) * keyCount + k];
            // Reading through shownCell leaves source rows without cells, so they remain source
            // rows after the sort.
            text = shownCell(first + i, firstCol + k).text;
            Key &key = keys[static_cast<size_t>(i) * keyCount + k];
            // The numeric orders make every key a number, so the collator is never used for them,
            // and a text without a leading number sorts as 0.
            if (code == kSortNumericAscending || code == kSortNumericDescending)
                key = {true, leadingNumber(text, locale)};
            else
                key.number = readsAsNumber(text, locale, key.value);
        }
    }
    QCollator collator(locale);
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    // As read, numbers come before texts.
    const auto compare = [&](int32_t a, int32_t b) {
        for (int32_t k = 0; k < keyCount; ++k) {
            const Key &ka = keys[static_cast<size_t>(a) * keyCount + k];
            const Key &kb = keys[static_cast<size_t>(b) * keyCount + k];
            int result;
            // Equal numbers give 0 and leave the decision to the next key column.
            if (ka.number && kb.number)
                result = ka.value < kb.value ? -1 : (kb.value < ka.value ? 1 : 0);
            else if (ka.number != kb.number)
                result = ka.number ? -1 : 1;
            else
                result = collator.compare(texts[static_cast<size_t>(a) * keyCount + k],
                                          texts[static_cast<size_t>(b) * keyCount + k]);
            if (result != 0)
                return result;
        }
        return 0;
    };
    std::vector<int32_t> order(count);
    std::iota(order.begin(), order.end(), 0);
    const bool descending = code == kSortGenericDescending || code == kSortNumericDescending;
    std::stable_sort(order.begin(), order.end(), [&](int32_t a, int32_t b) {
        const int result = compare(a, b);
        // Descending reverses the test, not the finished list, so rows that tie in every key keep
        // their previous order both ways. Texts then come before numbers.
        return descending ? result > 0 : result < 0;
    });

    reorderRows(first, order);
}

void FlexGrid::sortRowsByKeys(const std::vector<double> &keys, bool descending)
{
    const int32_t first = m_fixedRows;
    const int32_t count = Rows() - first;
    // There must be one key for each row below the fixed ones; keys[0] belongs to row m_fixedRows.
    if (static_cast<int64_t>(keys.size()) != std::max<int64_t>(count, 0))
        throw VbError(VbErr::kInvalidCall);
    if (count < 2)
        return;
    // NaN below every number keeps the ordering strict.
    const auto less = [](double a, double b) {
        if (std::isnan(a) || std::isnan(b))
            return std::isnan(a) && !std::isnan(b);
        return a < b;
    };
    std::vector<int32_t> order(count);
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&](int32_t a, int32_t b) {
        // Descending swaps the arguments. Negating less would call equal keys unordered both ways
        // and break the strict ordering that stable_sort requires. Rows with a NaN key come first
        // ascending and last descending.
        return descending ? less(keys[b], keys[a]) : less(keys[a], keys[b]);
    });
    reorderRows(first, order);
}

// order[i] is the old offset from first of the row that goes to first + i: with first = 1 and {2,
// 0, 1}, old row 3 becomes row 1, old row 1 row 2 and old row 2 row 3. It must name every offset
// once, because the rows are moved out and a repeated one would arrive emptied. The current cell
// and selection keep their numbers and do not follow the content.
void FlexGrid::reorderRows(int32_t first, const std::vector<int32_t> &order)
{
    const size_t count = order.size();
    std::vector<RowCells> rows(count);
    std::vector<int32_t> heights(count);
    std::vector<uint8_t> merges(count);
    for (size_t i = 0; i < count; ++i) {
        rows[i] = std::move(m_rows[first + order[i]]);
        heights[i] = m_rowHeights[first + order[i]];
        merges[i] = m_mergeRows[first + order[i]];
    }
    std::move(rows.begin(), rows.end(), m_rows.begin() + first);
    std::copy(heights.begin(), heights.end(), m_rowHeights.begin() + first);
    std::copy(merges.begin(), merges.end(), m_mergeRows.begin() + first);
    touch();
}

// --- Scrolling -----------------------------------------------------------------------------

void FlexGrid::ensureVisible(int32_t row, int32_t col)
{
    // Scrolls no further than needed: a row above the view becomes the top one, a row below
    // becomes the last one shown whole. A fixed row needs no scrolling.
    if (row >= m_fixedRows && !RowIsVisible(row)) {
        if (row < m_topRow) {
            m_topRow = row;
        } else {
            int available = viewHeight();
            for (int32_t r = 0; r < m_fixedRows; ++r)
                available -= rowPixels(r);
            int32_t top = row;
            int used = rowPixels(row);
            // Takes in rows above the target while they still fit: with 80 pixels free and rows of
            // 20, target 9 ends with row 6 at the top. A target taller than the view becomes the
            // top row itself.
            while (top - 1 >= m_fixedRows && used + rowPixels(top - 1) <= available)
                used += rowPixels(--top);
            m_topRow = top;
        }
    }
    if (col >= m_fixedCols && col < m_cols) {
        if (col < m_leftCol) {
            m_leftCol = col;
        } else {
            int available = viewWidth();
            for (int32_t c = 0; c < m_fixedCols; ++c)
                available -= colPixels(c);
            int used = 0;
            // Measures from the present left column to the wanted one; if that fits, the
            // horizontal position stays as it is.
            for (int32_t c = m_leftCol; c <= col; ++c)
                used += colPixels(c);
            if (used > available) {
                int32_t left = col;
                used = colPixels(col);
                while (left - 1 >= m_fixedCols && used + colPixels(left - 1) <= available)
                    used += colPixels(--left);
                m_leftCol = left;
            }
        }
    }
    layoutChanged();
}

// The distances passed in are of no use: the bars count rows and columns, and the fixed cells must
// stay put, so the position is read from the bars and everything is repainted.
void FlexGrid::scrollContentsBy(int, int)
{
    if (m_syncing)
        return;
    m_topRow = m_fixedRows + verticalScrollBar()->value();
    m_leftCol = m_fixedCols + horizontalScrollBar()->value();
    viewport()->update();
}

void FlexGrid::resizeEvent(QResizeEvent *event)
{
    QAbstractScrollArea::resizeEvent(event);
    syncScrollBars();
}

void FlexGrid::showEvent(QShowEvent *event)
{
    QAbstractScrollArea::showEvent(event);
    // Changes made while hidden only marked the ranges as stale, and viewHeight and viewWidth now
    // measure the real viewport instead of the grid's own size.
    syncScrollBars();
}

// --- Painting ------------------------------------------------------------------------------

void FlexGrid::paintCell(QPainter &painter, const QRect &rect, int32_t row, int32_t col, const Cell &cell,
                         const QFont &plain, const QFont &bold, Rules &rules) const
{
    const bool fixed = row < m_fixedRows || col < m_fixedCols;
    // The focus a grid keeps in its window counts while another window is
    // active: a row shown from the search window stays marked.
    const bool focus = hasFocus() || (window() && window()->focusWidget() == this);
    const bool highlight = m_highLight == kHighlightAlways || (m_highLight == kHighlightWithFocus && focus);
    // Selection by row marks whole rows, however the columns were set.
    const bool colonneChoisie =
        m_selectionMode == kSelectionByRow || (col >= std::min(m_col, m_colSel) && col <= std::max(m_col, m_colSel));
    // The current cell is left out of the highlight and keeps its normal colours. Fixed cells are
    // never highlighted, even when a whole row or column is selected.
    const bool selected = !fixed && highlight && !(row == m_row && col == m_col) && row >= std::min(m_row, m_rowSel) &&
                          row <= std::max(m_row, m_rowSel) && colonneChoisie;
    int32_t back = fixed ? m_backColorFixed : kBackColor;
    int32_t fore = fixed ? kButtonText : kForeColor;
    // The flag, not the value, tells that a colour was set, because 0 is a colour too: black. The
    // selection comes last and overrides both.
    if (cell.flags & Cell::kHasBack)
        back = cell.back;
    if (cell.flags & Cell::kHasFore)
        fore = cell.fore;
    if (selected) {
        back = kHighlight;
        fore = kHighlightText;
    }
    painter.fillRect(rect, VbColor::toQColor(back));
    std::vector<QLine> &lines = fixed ? rules.fixed : rules.plain;
    // The rules take the cell's last pixel column and last pixel row, so they stay inside its own
    // rectangle; the left and top ones come from the neighbours.
    lines.emplace_back(rect.topRight(), rect.bottomRight());
    lines.emplace_back(rect.bottomLeft(), rect.bottomRight());
    if (cell.text.isEmpty())
        return;
    double value;
    // The text is tested only when no alignment was set; value itself is not used.
    const bool number = cell.align < 0 && readsAsNumber(cell.text, UserLocale::get(), value);
    painter.setFont(cell.flags & Cell::kBold ? bold : plain);
    painter.setPen(VbColor::toQColor(fore));
    // Leaves the margin on both sides plus one pixel at the right and bottom for the rules: a cell
    // 100 pixels wide gives its text 95.
    m_textes.dessine(painter, rect.adjusted(kTextMargin, 0, -kTextMargin - 1, -1), qtAlignment(cell.align, number),
                     cell.text);
}

void FlexGrid::paintEvent(QPaintEvent *)
{
    // Must come before the spans are computed, as it may move m_topRow and m_leftCol.
    if (m_scrollDirty)
        syncScrollBars();
    QPainter painter(viewport());
    // Under a clip rectangle of its own, the rules are written straight into
    // the image (see StyleBarres), several times faster.
    painter.setClipRect(viewport()->rect());
    // Whatever the cells do not cover, beyond the last row or column, keeps this colour.
    painter.fillRect(viewport()->rect(), VbColor::toQColor(kEmptyArea));
    const QFont plain = font();
    QFont bold = plain;
    bold.setBold(true);
    const std::vector<Span> rows = visibleRows();
    const std::vector<Span> cols = visibleCols();
    std::vector<Cell> cells(cols.size());
    Rules rules;
    for (const Span &r : rows) {
        // The row's visible cells are fetched once, before any is painted, because merging
        // compares each with its neighbours.
        for (size_t i = 0; i < cols.size(); ++i)
            cells[i] = shownCell(r.index, cols[i].index);
        const bool merge = m_mergeCells != kMergeNever && m_mergeRows[r.index];
        for (size_t i = 0; i < cols.size();) {
            size_t j = i;
            if (merge) {
                const QString &text = cells[i].text;
                const bool fixedCol = cols[i].index < m_fixedCols;
                // Extends the run over neighbours with the same text: "A", "A", "B" paints columns
                // 0 and 1 as one, then 2. Empty texts never merge, and a run does not cross from
                // fixed to scrolling columns. Only visible columns take part, and the run looks
                // like its first cell.
                while (j + 1 < cols.size() && !text.isEmpty() && (cols[j + 1].index < m_fixedCols) == fixedCol &&
                       cells[j + 1].text == text)
                    ++j;
            }
            const QRect rect(cols[i].start, r.start, cols[j].start + cols[j].size - cols[i].start, r.size);
            paintCell(painter, rect, r.index, cols[i].index, cells[i], plain, bold, rules);
            i = j + 1;
        }
    }
    // A cell's text stays inside its rules: they are drawn once for all. Where
    // the painter does not scale, a rule covers the pixels from its one end to
    // the other, as a rectangle filled at a fraction of the cost does.
    const bool auPixel = TextesGrille::auPixel(painter);
    for (const auto &[lines, colour] : {std::pair{&rules.plain, kGridLine}, std::pair{&rules.fixed, kGridLineFixed}}) {
        const QColor c = VbColor::toQColor(colour);
        if (auPixel) {
            // A QRect made from two points includes both, so a rule whose ends share their x is
            // one pixel wide.
            for (const QLine &line : *lines)
                painter.fillRect(QRect(line.p1(), line.p2()), c);
        } else {
            painter.setPen(c);
            painter.drawLines(lines->data(), static_cast<int>(lines->size()));
        }
    }
    // The frame needs the real focus, unlike the highlight. The bounds test covers an emptied
    // grid, and a current cell that is scrolled away matches no span and gets no frame.
    if (hasFocus() && m_row < Rows() && m_col < m_cols) {
        for (const Span &r : rows) {
            if (r.index != m_row)
                continue;
            for (const Span &c : cols) {
                if (c.index != m_col)
                    continue;
                QPen pen(VbColor::toQColor(kForeColor), 1, Qt::DotLine);
                painter.setPen(pen);
                painter.setBrush(Qt::NoBrush);
                // A one-pixel outline covers one pixel more than the given size: for a cell of 100
                // it spans pixels 0 to 98 and leaves the rule at 99 visible.
                painter.drawRect(QRect(c.start, r.start, c.size - 2, r.size - 2));
            }
        }
    }
}

// --- Mouse and keyboard ----------------------------------------------------------------------

void FlexGrid::selectCell(int32_t row, int32_t col, bool extend)
{
    const bool fixedRow = row < m_fixedRows;
    const bool fixedCol = col < m_fixedCols;
    const int32_t lastRow = Rows() - 1;
    const int32_t lastCol = m_cols - 1;
    // When every row is fixed there is no scrolling row to start from, so the last existing one is
    // taken; columns work alike.
    const int32_t firstRow = std::min(m_fixedRows, lastRow);
    const int32_t firstCol = std::min(m_fixedCols, lastCol);
    // Extending moves only the far end and leaves m_row and m_col as the anchor. In the row and
    // column modes the far end also stays on the last column or row. On a fixed cell the extension
    // is ignored.
    if (extend && !fixedRow && !fixedCol) {
        m_rowSel = m_selectionMode == kSelectionByColumn ? lastRow : row;
        m_colSel = m_selectionMode == kSelectionByRow ? lastCol : col;
    } else if (fixedRow && fixedCol) {
        // The corner selects everything; a fixed row its column; a fixed
        // column its row.
        m_row = firstRow;
        m_rowSel = lastRow;
        m_col = firstCol;
        m_colSel = lastCol;
    } else if (fixedRow) {
        m_row = firstRow;
        m_rowSel = lastRow;
        m_col = m_colSel = col;
    } else if (fixedCol || m_selectionMode == kSelectionByRow) {
        m_row = m_rowSel = row;
        m_col = firstCol;
        m_colSel = lastCol;
    } else if (m_selectionMode == kSelectionByColumn) {
        m_row = firstRow;
        m_rowSel = lastRow;
        m_col = m_colSel = col;
    } else {
        m_row = m_rowSel = row;
        m_col = m_colSel = col;
    }
    touch();
}

void FlexGrid::mousePressEvent(QMouseEvent *event)
{
    const QPoint pos = event->position().toPoint();
    // Stored before anything is emitted, for every button, so that a MouseDown handler finds the
    // cell under the pointer.
    cellAt(pos, m_mouseRow, m_mouseCol);
    m_afterDoubleClick = false;
    if (event->button() == Qt::LeftButton) {
        const int handle = resizeHandleAt(pos);
        // An edge takes precedence over the cell below it, so starting a resize does not change
        // the selection.
        if (handle >= 0) {
            m_resizingCol = handle;
            m_resizeStartX = pos.x();
            m_resizeStartWidth = colPixels(handle);
        } else if (m_mouseRow >= 0 && m_mouseCol >= 0) {
            selectCell(m_mouseRow, m_mouseCol, event->modifiers() & Qt::ShiftModifier);
            // A drag extends the selection only if it began in an ordinary cell; one begun on a
            // header must not shrink the row or column just selected.
            m_selecting = m_mouseRow >= m_fixedRows && m_mouseCol >= m_fixedCols;
        }
    }
    // Sent last, when the selection is already the new one, with the position in twips. Buttons
    // other than the left get here without selecting.
    emit MouseDown(VbInput::button(event->button()), VbInput::shift(event->modifiers()),
                   static_cast<float>(twips(pos.x())), static_cast<float>(twipsY(pos.y())));
}

void FlexGrid::mouseMoveEvent(QMouseEvent *event)
{
    const QPoint pos = event->position().toPoint();
    int32_t row, col;
    cellAt(pos, row, col);
    m_mouseRow = row;
    m_mouseCol = col;
    if (m_resizingCol >= 0) {
        // Measured from the press, not from the last move, so rounding does not add up: a width of
        // 64 pressed at x = 200 is 94 at x = 230. It stops at 0.
        const int width = std::max(0, m_resizeStartWidth + pos.x() - m_resizeStartX);
        m_colWidths[m_resizingCol] = static_cast<int32_t>(std::lround(twips(width)));
        layoutChanged();
        return;
    }
    if (m_selecting && (event->buttons() & Qt::LeftButton)) {
        // Outside the cells the indexes are -1 and fail this test, so the selection stays at its
        // last cell.
        if (row >= m_fixedRows && col >= m_fixedCols)
            selectCell(row, col, true);
        return;
    }
    viewport()->setCursor(resizeHandleAt(pos) >= 0 ? Qt::SplitHCursor : Qt::ArrowCursor);
}

void FlexGrid::mouseReleaseEvent(QMouseEvent *event)
{
    m_selecting = false;
    if (m_resizingCol >= 0) {
        // Widening a column is no click: a header click sorts.
        m_resizingCol = -1;
        return;
    }
    // Qt sends press, release, double click, release. The first release gives Click; the second is
    // swallowed after DblClick.
    if (event->button() == Qt::LeftButton && !m_afterDoubleClick)
        emit Click();
    m_afterDoubleClick = false;
}

void FlexGrid::mouseDoubleClickEvent(QMouseEvent *event)
{
    cellAt(event->position().toPoint(), m_mouseRow, m_mouseCol);
    if (event->button() != Qt::LeftButton || resizeHandleAt(event->position().toPoint()) >= 0)
        return;
    // The second press of a double click arrives here instead of in mousePressEvent, so it sends
    // no MouseDown.
    m_afterDoubleClick = true;
    emit DblClick();
}

void FlexGrid::keyPressEvent(QKeyEvent *event)
{
    // Sent before the key is acted on: a handler may move the current cell or change the rows, and
    // everything below is read afterwards.
    emit KeyDown(VbInput::keyCode(*event), VbInput::shift(event->modifiers()));
    // The keyboard reaches what the mouse reaches, on the current cell: the
    // desktop's context-menu keys press the right button there, and Enter
    // double-clicks it on a grid that opens its rows so (any other grid
    // leaves Enter to its window's default button).
    const bool menu = VbInput::contextMenuKey(*event);
    const bool enter = (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) &&
                       isSignalConnected(QMetaMethod::fromSignal(&FlexGrid::DblClick));
    const bool celluleCourante = m_row < Rows() && m_col < m_cols;
    if ((menu || enter) && celluleCourante) {
        // The cell must be scrolled into view before the spans are listed, or its centre would not
        // be found. A hidden row or column has no span, and the viewport's centre stands in.
        ensureVisible(m_row, m_col);
        QPoint centre = viewport()->rect().center();
        for (const Span &s : visibleRows())
            if (s.index == m_row)
                centre.setY(s.start + s.size / 2);
        for (const Span &s : visibleCols())
            if (s.index == m_col)
                centre.setX(s.start + s.size / 2);
        // Stands in for the pointer, so handlers that ask for the mouse's cell get the current
        // one.
        m_mouseRow = m_row;
        m_mouseCol = m_col;
        // Shift+F10's Shift is part of the key, not a shift of the button.
        if (menu)
            emit MouseDown(2, VbInput::shift(event->modifiers() & ~Qt::ShiftModifier),
                           static_cast<float>(twips(centre.x())), static_cast<float>(twipsY(centre.y())));
        else
            emit DblClick();
        return;
    }
    // Without a scrolling cell there is nowhere to go, and the clamps below would have their
    // bounds reversed. Ignoring the event passes it on to the parent.
    if (Rows() <= m_fixedRows || m_cols <= m_fixedCols) {
        event->ignore();
        return;
    }
    const bool extend = event->modifiers() & Qt::ShiftModifier;
    const bool control = event->modifiers() & Qt::ControlModifier;
    // With Shift the far end of the selection moves, otherwise the current cell does.
    int32_t row = extend ? m_rowSel : m_row;
    int32_t col = extend ? m_colSel : m_col;
    // One row fewer than the scrolling rows listed, so that a row stays in sight as a landmark: 11
    // spans with one fixed give 9.
    const int32_t page = std::max<int32_t>(1, static_cast<int32_t>(visibleRows().size()) - m_fixedRows - 1);
    switch (event->key()) {
    case Qt::Key_Up:
        --row;
        break;
    case Qt::Key_Down:
        ++row;
        break;
    case Qt::Key_Left:
        --col;
        break;
    case Qt::Key_Right:
        ++col;
        break;
    case Qt::Key_PageUp:
        row -= page;
        break;
    case Qt::Key_PageDown:
        row += page;
        break;
    case Qt::Key_Home:
        col = m_fixedCols;
        if (control)
            row = m_fixedRows;
        break;
    case Qt::Key_End:
        col = m_cols - 1;
        if (control)
            row = Rows() - 1;
        break;
    default:
        // Keys that do not move the cell are left to the parent widget.
        event->ignore();
        return;
    }
    // The steps above may overshoot either end; the result is brought back here, so the keyboard
    // never lands on a fixed cell.
    row = std::clamp(row, m_fixedRows, Rows() - 1);
    col = std::clamp(col, m_fixedCols, m_cols - 1);
    selectCell(row, col, extend);
    ensureVisible(row, col);
}

void FlexGrid::focusInEvent(QFocusEvent *event)
{
    QAbstractScrollArea::focusInEvent(event);
    // The highlight and the dotted frame depend on the focus, so both focus events repaint,
    // whatever the redraw setting.
    viewport()->update();
    emit GotFocus();
}

void FlexGrid::focusOutEvent(QFocusEvent *event)
{
    QAbstractScrollArea::focusOutEvent(event);
    viewport()->update();
    emit LostFocus();
}
