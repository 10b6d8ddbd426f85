#pragma once

#include "platform/TextesGrille.h"

#include <QAbstractScrollArea>
#include <QLine>
#include <QString>
#include <cstdint>
#include <functional>
#include <vector>

// The original's grid control (MSFlexGrid), with the members the program
// uses. Rows and columns count from 0; the first FixedRows rows and FixedCols
// columns are the fixed (title) cells, drawn in the fixed colour, kept in view
// while the rest scrolls, and read and written like any other cell
// (TextMatrix(0, c) is a column title). Widths and heights are in twips
// (15 to the pixel). A row outside the grid raises VbError 30009, a column
// outside it 30010; removing the last row below the fixed ones raises 30015.
//
// The cells are drawn by the grid itself, a row of visible cells at a time,
// so that tens of thousands of rows fill and scroll without delay. A row may
// also hold no cells of its own but a key into a source of rows, which makes
// its cells each time they are read, painted or sorted: a grid of ten
// thousand records then costs what the rows in view cost.
class FlexGrid : public QAbstractScrollArea
{
    Q_OBJECT
public:
    // CellAlignment values; General puts numbers right and texts left.
    static constexpr int16_t kAlignLeftTop = 0;
    static constexpr int16_t kAlignLeftCenter = 1;
    static constexpr int16_t kAlignLeftBottom = 2;
    static constexpr int16_t kAlignCenterTop = 3;
    static constexpr int16_t kAlignCenterCenter = 4;
    static constexpr int16_t kAlignCenterBottom = 5;
    static constexpr int16_t kAlignRightTop = 6;
    static constexpr int16_t kAlignRightCenter = 7;
    static constexpr int16_t kAlignRightBottom = 8;
    static constexpr int16_t kAlignGeneral = 9;

    // Sort codes: as read (numbers as numbers, texts as texts), or as numbers.
    static constexpr int16_t kSortNone = 0;
    static constexpr int16_t kSortGenericAscending = 1;
    static constexpr int16_t kSortGenericDescending = 2;
    static constexpr int16_t kSortNumericAscending = 3;
    static constexpr int16_t kSortNumericDescending = 4;

    // SelectionMode values.
    static constexpr int16_t kSelectionFree = 0;
    static constexpr int16_t kSelectionByRow = 1;
    static constexpr int16_t kSelectionByColumn = 2;

    // HighLight values.
    static constexpr int16_t kHighlightNever = 0;
    static constexpr int16_t kHighlightAlways = 1;
    static constexpr int16_t kHighlightWithFocus = 2;

    // MergeCells values used: never, or free (equal neighbours of a row whose
    // MergeRow is set show as one cell).
    static constexpr int16_t kMergeNever = 0;
    static constexpr int16_t kMergeFree = 1;

    // A cell's text and formats; nothing set is an empty cell in the grid's
    // colours.
    struct Cell
    {
        static constexpr uint8_t kHasFore = 1;
        static constexpr uint8_t kHasBack = 2;
        static constexpr uint8_t kBold = 4;

        QString text;
        int32_t fore = 0;
        int32_t back = 0;
        int8_t align = -1;
        uint8_t flags = 0;

        void setForeColor(int32_t colour)
        {
            fore = colour;
            flags |= kHasFore;
        }
        void setBackColor(int32_t colour)
        {
            back = colour;
            flags |= kHasBack;
        }
        void setAlignment(int16_t alignment) { align = static_cast<int8_t>(alignment); }
    };

    // Makes cell col of a row that shows key on display line line, as the
    // caller would have written it on an empty row. Called for every read
    // and paint of such a cell: it must be quick and must not throw.
    using RowSource = std::function<void(int32_t key, int32_t line, int32_t col, Cell &cell)>;

    explicit FlexGrid(QWidget *parent = nullptr);

    // --- Structure ------------------------------------------------------------
    int32_t Rows() const { return static_cast<int32_t>(m_rows.size()); }
    void setRows(int32_t rows);
    int32_t Cols() const { return m_cols; }
    void setCols(int32_t cols);
    int32_t FixedRows() const { return m_fixedRows; }
    void setFixedRows(int32_t rows);
    int32_t FixedCols() const { return m_fixedCols; }
    void setFixedCols(int32_t cols);

    // --- Current cell and selection (setting Row or Col also sets RowSel or
    // ColSel: the selection shrinks to the current cell) -------------------------
    int32_t Row() const { return m_row; }
    void setRow(int32_t row);
    int32_t Col() const { return m_col; }
    void setCol(int32_t col);
    int32_t RowSel() const { return m_rowSel; }
    void setRowSel(int32_t row);
    int32_t ColSel() const { return m_colSel; }
    void setColSel(int32_t col);
    // First scrolling row in view; set beyond the last page, the grid shows
    // the last page.
    int32_t TopRow() const { return m_topRow; }
    void setTopRow(int32_t row);
    bool RowIsVisible(int32_t row) const;
    int16_t SelectionMode() const { return m_selectionMode; }
    void setSelectionMode(int16_t mode);
    int16_t HighLight() const { return m_highLight; }
    void setHighLight(int16_t mode);

    // --- Cells ----------------------------------------------------------------
    QString TextMatrix(int32_t row, int32_t col) const;
    void setTextMatrix(int32_t row, int32_t col, const QString &text);
    // The current cell (Row, Col).
    QString Text() const;
    void setText(const QString &text);
    int16_t CellAlignment() const;
    void setCellAlignment(int16_t alignment);
    // Colours as longs; a cell never given one reads 0 and shows the grid's.
    int32_t CellForeColor() const;
    void setCellForeColor(int32_t colour);
    int32_t CellBackColor() const;
    void setCellBackColor(int32_t colour);
    bool CellFontBold() const;
    void setCellFontBold(bool bold);

    // --- Rows made by a source ---------------------------------------------------
    void setRowSource(RowSource source);
    // Row row drops its cells and shows the source's cells for key (0 or
    // more) and line, until a cell of it is written: the row then takes the
    // source's cells as its own before the write.
    void setRowKey(int32_t row, int32_t key, int32_t line);
    // The key a row shows, -1 for a row that holds its own cells.
    int32_t RowKey(int32_t row) const;
    int32_t RowLine(int32_t row) const;
    // True for a row with neither a cell written nor a key since it was
    // added or cleared.
    bool RowIsEmpty(int32_t row) const;
    // Every row that shows its source's cells takes them as its own, as a
    // write to it would: before what the source reads changes.
    void holdSourceCells();

    // --- Sizes (twips; -1 gives back the default) --------------------------------
    int32_t ColWidth(int32_t col) const;
    void setColWidth(int32_t col, int32_t twips);
    int32_t RowHeight(int32_t row) const;
    void setRowHeight(int32_t row, int32_t twips);
    // Height of the current cell, and of the whole grid.
    int32_t CellHeight() const;
    int32_t Height() const;

    // --- Look --------------------------------------------------------------------
    QString FontName() const;
    void setFontName(const QString &name);
    double FontSize() const;
    void setFontSize(double points);
    bool FontBold() const;
    void setFontBold(bool bold);
    int32_t BackColorFixed() const { return m_backColorFixed; }
    void setBackColorFixed(int32_t colour);
    int16_t MergeCells() const { return m_mergeCells; }
    void setMergeCells(int16_t mode);
    bool MergeRow(int32_t row) const;
    void setMergeRow(int32_t row, bool merge);
    // Off, the grid does not repaint until it is switched on again.
    bool Redraw() const { return m_redraw; }
    void setRedraw(bool on);

    // --- Mouse ---------------------------------------------------------------------
    // The cell under the mouse pointer (-1 beyond the cells).
    int32_t MouseRow() const { return m_mouseRow; }
    int32_t MouseCol() const { return m_mouseCol; }

    // --- Methods -------------------------------------------------------------------
    // Empties every cell (texts and formats); rows, columns and sizes stay.
    void Clear();
    // Adds a row at index (at the end when -1); tabs separate its cells' texts.
    void AddItem(const QString &item = {}, int32_t index = -1);
    void RemoveItem(int32_t index);
    // Sorts rows Row to RowSel (every row below the fixed ones when they are
    // equal) on columns Col to ColSel, left to right. Equal rows keep their
    // order.
    void setSort(int16_t code);
    // Sorts every row below the fixed ones by keys the caller supplies:
    // keys[i] belongs to row FixedRows + i. Equal keys keep their order; a
    // NaN key counts as lower than any number. The current cell stays where
    // it is. Keys that do not match the rows raise VbError 5.
    void sortRowsByKeys(const std::vector<double> &keys, bool descending);

signals:
    void Click();
    void DblClick();
    // Button 1 left, 2 right, 4 middle; Shift 1 shift, 2 ctrl, 4 alt; X and Y
    // in twips from the grid's top left corner.
    void MouseDown(int16_t Button, int16_t Shift, float X, float Y);
    void KeyDown(int16_t KeyCode, int16_t Shift);
    void GotFocus();
    void LostFocus();

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void scrollContentsBy(int dx, int dy) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    struct RowCells
    {
        // Empty: every cell empty, or made by the source when key is set.
        std::vector<Cell> cells;
        int32_t key = -1;
        int32_t line = 0;
    };
    struct Span
    {
        int32_t index;
        int start;
        int size;
    };

    // Inline: a grid fill checks every cell it writes.
    void checkRow(int32_t row) const
    {
        if (row < 0 || row >= Rows()) [[unlikely]]
            rowError();
    }
    void checkCol(int32_t col) const
    {
        if (col < 0 || col >= m_cols) [[unlikely]]
            colError();
    }
    [[noreturn]] static void rowError();
    [[noreturn]] static void colError();
    Cell &current()
    {
        checkRow(m_row);
        checkCol(m_col);
        return writableCell(m_row, m_col);
    }
    Cell current() const
    {
        checkRow(m_row);
        checkCol(m_col);
        return shownCell(m_row, m_col);
    }
    // The cell as the grid shows it, made by the source where the row has a key.
    Cell shownCell(int32_t row, int32_t col) const;
    Cell &writableCell(int32_t row, int32_t col);
    // The row takes the cells it shows as its own.
    void holdCells(RowCells &row) const;
    int rowPixels(int32_t row) const;
    int colPixels(int32_t col) const;
    int defaultRowHeight() const;
    int viewHeight() const;
    int viewWidth() const;
    int32_t maxTopRow() const;
    int32_t maxLeftCol() const;
    std::vector<Span> visibleRows() const;
    std::vector<Span> visibleCols() const;
    bool cellAt(const QPoint &pos, int32_t &row, int32_t &col) const;
    int resizeHandleAt(const QPoint &pos) const;
    void selectCell(int32_t row, int32_t col, bool extend);
    void ensureVisible(int32_t row, int32_t col);
    void clampPositions();
    void layoutChanged();
    void syncScrollBars();
    void touch();
    // Puts rows first.. in the given order of their offsets from first.
    void reorderRows(int32_t first, const std::vector<int32_t> &order);
    // The rules of the cells painted, in the colours of the plain and fixed cells.
    struct Rules
    {
        std::vector<QLine> plain;
        std::vector<QLine> fixed;
    };
    void paintCell(QPainter &painter, const QRect &rect, int32_t row, int32_t col, const Cell &cell, const QFont &plain,
                   const QFont &bold, Rules &rules) const;

    std::vector<RowCells> m_rows;
    RowSource m_source;
    std::vector<int32_t> m_rowHeights;
    std::vector<uint8_t> m_mergeRows;
    std::vector<int32_t> m_colWidths;
    int32_t m_cols = 0;
    int32_t m_fixedRows = 0;
    int32_t m_fixedCols = 0;
    int32_t m_row = 0, m_col = 0, m_rowSel = 0, m_colSel = 0;
    int32_t m_topRow = 0, m_leftCol = 0;
    int32_t m_mouseRow = -1, m_mouseCol = -1;
    int16_t m_selectionMode = kSelectionFree;
    int16_t m_highLight = kHighlightAlways;
    int16_t m_mergeCells = kMergeNever;
    int32_t m_backColorFixed;
    bool m_redraw = true;
    bool m_syncing = false;
    bool m_scrollDirty = true;
    bool m_selecting = false;
    bool m_afterDoubleClick = false;
    int32_t m_resizingCol = -1;
    int m_resizeStartX = 0;
    int m_resizeStartWidth = 0;
    mutable TextesGrille m_textes;
};
