#include "platform/FlexGrid.h"
#include "platform/Twips.h"
#include "platform/UserLocale.h"
#include "platform/VbError.h"

#include <QApplication>
#include <QImage>
#include <QKeyEvent>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

namespace {

int errorOf(const std::function<void()> &action)
{
    try {
        action();
    } catch (const VbError &e) {
        return e.number();
    }
    return 0;
}

// A grid of the main window's shape: one title row, two fixed columns.
void shape(FlexGrid &grid, int32_t rows, int32_t cols)
{
    grid.setCols(cols);
    grid.setRows(rows);
    grid.setFixedRows(1);
    grid.setFixedCols(2);
}

QStringList column(const FlexGrid &grid, int32_t col)
{
    QStringList texts;
    for (int32_t r = 1; r < grid.Rows(); ++r)
        texts << grid.TextMatrix(r, col);
    return texts;
}

} // namespace

TEST(FlexGrid, OutsideTheGridRaisesTheGridErrors)
{
    FlexGrid grid;
    shape(grid, 3, 4);
    struct Case
    {
        const char *what;
        std::function<void()> action;
        int expected;
    };
    const Case cases[] = {
        {"row past the end", [&] { grid.TextMatrix(3, 0); }, VbErr::kGridError},
        {"negative row", [&] { grid.setTextMatrix(-1, 0, "x"); }, VbErr::kGridError},
        {"column past the end", [&] { grid.TextMatrix(0, 4); }, VbErr::kGridSubscript},
        {"current row", [&] { grid.setRow(3); }, VbErr::kGridError},
        {"current column", [&] { grid.setCol(4); }, VbErr::kGridSubscript},
        {"top row", [&] { grid.setTopRow(3); }, VbErr::kGridError},
        {"width of a missing column", [&] { grid.setColWidth(4, 1000); }, VbErr::kGridSubscript},
        {"height of a missing row", [&] { grid.RowHeight(5); }, VbErr::kGridError},
        {"row selection", [&] { grid.setRowSel(7); }, VbErr::kGridError},
        {"unknown sort code", [&] { grid.setSort(12); }, VbErr::kInvalidPropertyValue},
    };
    for (const Case &c : cases)
        EXPECT_EQ(errorOf(c.action), c.expected) << c.what;

    // Rows can be removed down to the last one below the title row.
    grid.RemoveItem(2);
    EXPECT_EQ(grid.Rows(), 2);
    EXPECT_EQ(errorOf([&] { grid.RemoveItem(1); }), VbErr::kGridLastRow);
    EXPECT_EQ(grid.Rows(), 2);
}

TEST(FlexGrid, SortsStablyOnTheSelectedColumns)
{
    UserLocale::set(QLocale(QLocale::French, QLocale::France));
    struct Case
    {
        const char *what;
        QStringList keys;
        QStringList second; // column 3, when the sort spans columns 2 to 3
        int16_t code;
        int32_t row, rowSel;  // equal: every data row
        QStringList expected; // the ids of column 1 after the sort
    };
    const QStringList mixed = {"10", "9", "abc", "9", "(2,5)", ""};
    const QStringList words = {"10", "b", "9", "A", "a", "2,5"};
    const Case cases[] = {
        {"numbers ascending", mixed, {}, FlexGrid::kSortNumericAscending, 1, 1, {"2", "5", "4", "1", "3", "0"}},
        {"numbers descending", mixed, {}, FlexGrid::kSortNumericDescending, 1, 1, {"0", "1", "3", "4", "2", "5"}},
        {"as read ascending", words, {}, FlexGrid::kSortGenericAscending, 1, 1, {"5", "2", "0", "3", "4", "1"}},
        {"as read descending", words, {}, FlexGrid::kSortGenericDescending, 1, 1, {"1", "3", "4", "0", "2", "5"}},
        {"only rows 2 to 4, selected upwards",
         mixed,
         {},
         FlexGrid::kSortNumericAscending,
         4,
         2,
         {"0", "2", "1", "3", "4", "5"}},
        {"second column breaks ties",
         {"1", "2", "1", "2", "1", "0"},
         {"c", "b", "a", "a", "b", "z"},
         FlexGrid::kSortGenericAscending,
         1,
         1,
         {"5", "2", "4", "0", "3", "1"}},
    };
    for (const Case &c : cases) {
        FlexGrid grid;
        shape(grid, 7, 4);
        for (int32_t i = 0; i < 6; ++i) {
            grid.setTextMatrix(i + 1, 1, QString::number(i));
            grid.setTextMatrix(i + 1, 2, c.keys[i]);
            grid.setTextMatrix(i + 1, 3, c.second.value(i));
        }
        grid.setTextMatrix(0, 2, QStringLiteral("Titre"));
        grid.setRow(c.row);
        grid.setRowSel(c.rowSel);
        grid.setCol(2);
        grid.setColSel(c.second.isEmpty() ? 2 : 3);
        grid.setSort(c.code);
        EXPECT_EQ(column(grid, 1), c.expected) << c.what;
        EXPECT_EQ(grid.TextMatrix(0, 2), QStringLiteral("Titre")) << c.what;
    }
    UserLocale::reset();
}

TEST(FlexGrid, SortsRowsByTheCallersKeys)
{
    const double none = std::nan("");
    const std::vector<double> keys = {3, none, 1, 3, -2, 1};
    struct Case
    {
        bool descending;
        QStringList expected; // the ids of column 1 after the sort
    };
    for (const Case &c : {Case{false, {"1", "4", "2", "5", "0", "3"}}, Case{true, {"0", "3", "2", "5", "4", "1"}}}) {
        FlexGrid grid;
        shape(grid, 7, 3);
        grid.setTextMatrix(0, 2, QStringLiteral("Titre"));
        for (int32_t i = 0; i < 6; ++i) {
            grid.setTextMatrix(i + 1, 1, QString::number(i));
            grid.setTextMatrix(i + 1, 2, QStringLiteral("texte %1").arg(i));
            grid.setRowHeight(i + 1, 300 + 15 * i);
        }
        grid.setRow(2);
        grid.setCol(2);
        grid.sortRowsByKeys(keys, c.descending);
        EXPECT_EQ(column(grid, 1), c.expected) << c.descending;
        // Whole rows move, sizes with them; the title and the current cell stay.
        for (int32_t r = 1; r < 7; ++r) {
            const int id = grid.TextMatrix(r, 1).toInt();
            EXPECT_EQ(grid.TextMatrix(r, 2), QStringLiteral("texte %1").arg(id));
            EXPECT_EQ(grid.RowHeight(r), 300 + 15 * id);
        }
        EXPECT_EQ(grid.TextMatrix(0, 2), QStringLiteral("Titre"));
        EXPECT_EQ(grid.Row(), 2);
        EXPECT_EQ(grid.Col(), 2);
    }

    FlexGrid grid;
    shape(grid, 3, 3);
    EXPECT_EQ(errorOf([&] { grid.sortRowsByKeys({1}, false); }), VbErr::kInvalidCall);
    shape(grid, 1, 3);
    EXPECT_EQ(errorOf([&] { grid.sortRowsByKeys({}, true); }), 0);
}

TEST(FlexGrid, AddsAndRemovesRowsWithTheirCells)
{
    FlexGrid grid;
    shape(grid, 1, 3);
    grid.AddItem(QStringLiteral("1\t10\tpremier"));
    grid.AddItem(QStringLiteral("3\t30"));
    grid.AddItem(QStringLiteral("2\t20\tdeuxième"), 2);
    EXPECT_EQ(grid.Rows(), 4);
    EXPECT_EQ(column(grid, 0), (QStringList{"1", "2", "3"}));
    EXPECT_EQ(column(grid, 2), (QStringList{"premier", "deuxième", ""}));

    grid.setRow(2);
    grid.setCol(2);
    grid.setCellForeColor(255);
    grid.RemoveItem(1);
    EXPECT_EQ(column(grid, 1), (QStringList{"20", "30"}));
    // The colour went with its row.
    grid.setRow(1);
    EXPECT_EQ(grid.CellForeColor(), 255);
    EXPECT_EQ(errorOf([&] { grid.AddItem({}, 9); }), VbErr::kGridError);

    grid.Clear();
    EXPECT_EQ(grid.Rows(), 3);
    EXPECT_EQ(grid.TextMatrix(1, 1), QString());
    EXPECT_EQ(grid.CellForeColor(), 0);
}

TEST(FlexGrid, WidthsAndHeightsInTwips)
{
    FlexGrid grid;
    shape(grid, 3, 4);
    grid.setColWidth(2, 1500);
    grid.setColWidth(3, 1234);
    grid.setRowHeight(1, 240);
    EXPECT_EQ(grid.ColWidth(2), 1500);
    EXPECT_EQ(grid.ColWidth(3), 1234);
    EXPECT_EQ(grid.RowHeight(1), 240);
    grid.setRow(1);
    EXPECT_EQ(grid.CellHeight(), 240);
    const int32_t standard = grid.ColWidth(0);
    grid.setColWidth(2, -1);
    EXPECT_EQ(grid.ColWidth(2), standard);
    EXPECT_EQ(errorOf([&] { grid.setColWidth(2, -5); }), VbErr::kInvalidPropertyValue);
}

// The way the log-book grids are filled: row by row through the current cell,
// with the grid hidden, then the last row brought into view.
TEST(FlexGrid, FillsTenThousandRows)
{
    FlexGrid grid;
    grid.resize(600, 300);
    shape(grid, 1, 16);
    grid.setRows(10001);
    for (int32_t r = 1; r <= 10000; ++r) {
        grid.setRow(r);
        grid.setRowHeight(r, 240);
        grid.setCol(0);
        grid.setText(QString::number(r));
        for (int32_t c = 2; c < 16; ++c) {
            grid.setCol(c);
            grid.setCellBackColor(r % 2 ? 0xF0EAEA : 0xFFFFFF);
            grid.setCellForeColor(0);
            grid.setText(QStringLiteral("%1,%2").arg(r).arg(c));
        }
    }
    grid.setTopRow(10000);
    grid.show();
    EXPECT_TRUE(grid.RowIsVisible(10000));
    EXPECT_FALSE(grid.RowIsVisible(1));
    EXPECT_GT(grid.TopRow(), 9950);
    EXPECT_EQ(grid.verticalScrollBar()->value(), grid.TopRow() - 1);
    EXPECT_FALSE(grid.grab().isNull());
    EXPECT_EQ(grid.TextMatrix(10000, 15), QStringLiteral("10000,15"));
    grid.setSort(FlexGrid::kSortNumericDescending); // on column 15 of every row
    EXPECT_EQ(grid.TextMatrix(1, 0), QStringLiteral("10000"));
}

TEST(FlexGrid, ReportsClicksCellsAndKeys)
{
    FlexGrid grid;
    grid.resize(600, 300);
    shape(grid, 20, 6);
    for (int32_t c = 0; c < 6; ++c)
        grid.setColWidth(c, static_cast<int32_t>(std::lround(twips(100))));
    for (int32_t r = 0; r < 20; ++r)
        grid.setRowHeight(r, static_cast<int32_t>(std::lround(twipsY(20))));
    grid.show();
    QSignalSpy clicks(&grid, &FlexGrid::Click);
    QSignalSpy downs(&grid, &FlexGrid::MouseDown);
    QSignalSpy keys(&grid, &FlexGrid::KeyDown);

    // A title cell: the grid selects the column below it.
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(250, 10));
    EXPECT_EQ(clicks.count(), 1);
    EXPECT_EQ(grid.MouseRow(), 0);
    EXPECT_EQ(grid.MouseCol(), 2);
    EXPECT_EQ(grid.Col(), 2);
    EXPECT_EQ(grid.RowSel(), 19);

    // A right click on a data cell reports its button and place, and no click.
    QTest::mouseClick(grid.viewport(), Qt::RightButton, Qt::ShiftModifier, QPoint(310, 50));
    ASSERT_EQ(downs.count(), 2);
    EXPECT_EQ(downs[1][0].value<int16_t>(), 2);
    EXPECT_EQ(downs[1][1].value<int16_t>(), 1);
    EXPECT_FLOAT_EQ(downs[1][2].toFloat(), static_cast<float>(twips(310)));
    EXPECT_EQ(grid.MouseRow(), 2);
    EXPECT_EQ(grid.MouseCol(), 3);
    EXPECT_EQ(clicks.count(), 1);

    // A data cell, then Shift+Down extends the selection; F5 is reported.
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(310, 50));
    EXPECT_EQ(grid.Row(), 2);
    EXPECT_EQ(grid.Col(), 3);
    QTest::keyClick(&grid, Qt::Key_Down, Qt::ShiftModifier);
    EXPECT_EQ(grid.Row(), 2);
    EXPECT_EQ(grid.RowSel(), 3);
    QTest::keyClick(&grid, Qt::Key_F5);
    ASSERT_EQ(keys.count(), 3); // Shift, Down, F5
    EXPECT_EQ(keys[0][0].value<int16_t>(), 16);
    EXPECT_EQ(keys[1][1].value<int16_t>(), 1);
    EXPECT_EQ(keys[2][0].value<int16_t>(), 116);
}

// The desktop's context-menu keys press the right button on the current cell,
// bringing it into view; Enter double-clicks it where the grid answers
// double-clicks, and is left to the window everywhere else.
TEST(FlexGrid, TheKeyboardPressesTheCurrentCellAsTheMouseDoes)
{
    struct Fenetre : QWidget
    {
        int entrees = 0;
        void keyPressEvent(QKeyEvent *event) override { entrees += event->key() == Qt::Key_Return ? 1 : 0; }
    } fenetre;
    fenetre.resize(600, 300);
    auto *grid = new FlexGrid(&fenetre);
    grid->resize(600, 300);
    shape(*grid, 60, 12);
    for (int32_t c = 0; c < 12; ++c)
        grid->setColWidth(c, static_cast<int32_t>(std::lround(twips(100))));
    fenetre.show();
    grid->setRow(40);
    grid->setCol(9);
    grid->setRowSel(42);
    QSignalSpy downs(grid, &FlexGrid::MouseDown);

    const std::pair<Qt::Key, Qt::KeyboardModifiers> touches[] = {{Qt::Key_Menu, Qt::NoModifier},
                                                                 {Qt::Key_F10, Qt::ShiftModifier}};
    for (const auto &[touche, modificateurs] : touches) {
        SCOPED_TRACE(touche);
        downs.clear();
        QTest::keyClick(grid, touche, modificateurs);
        ASSERT_EQ(downs.count(), 1);
        EXPECT_EQ(downs[0][0].value<int16_t>(), 2);
        EXPECT_EQ(downs[0][1].value<int16_t>(), 0);
        EXPECT_TRUE(grid->RowIsVisible(40));
        EXPECT_EQ(grid->MouseRow(), 40);
        EXPECT_EQ(grid->MouseCol(), 9);
        // The place reported is in the current cell: a right click there
        // finds that cell.
        const QPoint endroit(px(downs[0][2].toFloat()), py(downs[0][3].toFloat()));
        QTest::mouseClick(grid->viewport(), Qt::RightButton, Qt::NoModifier, endroit);
        EXPECT_EQ(grid->MouseRow(), 40);
        EXPECT_EQ(grid->MouseCol(), 9);
        // As the right button, the key leaves the selection as it is.
        EXPECT_EQ(grid->Row(), 40);
        EXPECT_EQ(grid->RowSel(), 42);
        EXPECT_EQ(grid->Col(), 9);
    }
    downs.clear();
    QTest::keyClick(grid, Qt::Key_F10);
    EXPECT_EQ(downs.count(), 0);

    QTest::keyClick(grid, Qt::Key_Return);
    EXPECT_EQ(fenetre.entrees, 1);
    QSignalSpy doubles(grid, &FlexGrid::DblClick);
    QTest::keyClick(grid, Qt::Key_Return);
    QTest::keyClick(grid, Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_EQ(doubles.count(), 2);
    EXPECT_EQ(fenetre.entrees, 1);
    EXPECT_EQ(grid->Row(), 40);

    // A grid without a row has no current cell: both keys go to the window.
    grid->setRows(0);
    downs.clear();
    QTest::keyClick(grid, Qt::Key_Menu);
    QTest::keyClick(grid, Qt::Key_Return);
    EXPECT_EQ(downs.count(), 0);
    EXPECT_EQ(doubles.count(), 2);
    EXPECT_EQ(fenetre.entrees, 2);
}

namespace {

// Rows kept as keys of a source that counts its calls: cell (k, line, c) of
// key k reads "k.c", coloured and aligned by the key's parity.
struct CountingSource
{
    int calls = 0;
    FlexGrid::RowSource source()
    {
        return [this](int32_t key, int32_t line, int32_t col, FlexGrid::Cell &cell) {
            ++calls;
            cell.text = col == 0 ? QString::number(line + 1) : QStringLiteral("%1.%2").arg(key).arg(col);
            if (col >= 2) {
                cell.setBackColor(key % 2 ? 0xF0EAEA : 0xFFFFFF);
                cell.setForeColor(key);
                cell.setAlignment(key % 2 ? FlexGrid::kAlignLeftCenter : FlexGrid::kAlignRightCenter);
            }
        };
    }
};

void keep(FlexGrid &grid, CountingSource &source, int32_t rows, int32_t cols)
{
    shape(grid, rows + 1, cols);
    grid.setRowSource(source.source());
    for (int32_t r = 1; r <= rows; ++r)
        grid.setRowKey(r, r * 10, r - 1);
}

} // namespace

// A row kept as a key costs nothing until a cell of it is read, painted or
// sorted, and then reads exactly what the source makes.
TEST(FlexGrid, KeptRowsAreMadeOnlyWhenReadPaintedOrSorted)
{
    FlexGrid grid;
    CountingSource source;
    keep(grid, source, 100000, 8);
    EXPECT_EQ(source.calls, 0);
    EXPECT_EQ(grid.RowKey(5), 50);
    EXPECT_EQ(grid.RowLine(5), 4);
    EXPECT_FALSE(grid.RowIsEmpty(5));

    EXPECT_EQ(grid.TextMatrix(7, 3), QStringLiteral("70.3"));
    EXPECT_EQ(grid.TextMatrix(7, 0), QStringLiteral("7"));
    grid.setRow(31);
    grid.setCol(4);
    EXPECT_EQ(grid.Text(), QStringLiteral("310.4"));
    EXPECT_EQ(grid.CellForeColor(), 310);
    EXPECT_EQ(grid.CellBackColor(), 0xFFFFFF);
    EXPECT_EQ(grid.CellAlignment(), FlexGrid::kAlignRightCenter);
    EXPECT_EQ(source.calls, 6);
    // Reading makes nothing the row keeps.
    EXPECT_EQ(grid.RowKey(31), 310);

    // A paint makes the rows in view only.
    source.calls = 0;
    grid.resize(400, 300);
    EXPECT_FALSE(grid.grab().isNull());
    EXPECT_GT(source.calls, 0);
    EXPECT_LT(source.calls, 100 * 8);
    EXPECT_EQ(grid.RowKey(2), 20);

    // A sort reads its column once per row and moves the keys, not texts.
    source.calls = 0;
    grid.setRow(1);
    grid.setCol(3);
    grid.setSort(FlexGrid::kSortGenericDescending);
    EXPECT_EQ(source.calls, 100000);
    EXPECT_EQ(grid.RowKey(1), 1000000);
    EXPECT_EQ(grid.RowLine(1), 99999);
    EXPECT_EQ(grid.RowKey(100000), 10);
}

// A write to a kept row first gives it the source's cells as its own; the
// other rows keep their keys, and rows move, go and clear with them.
TEST(FlexGrid, AWriteGivesAKeptRowItsCells)
{
    FlexGrid grid;
    CountingSource source;
    keep(grid, source, 5, 4);
    grid.setRow(2);
    grid.setCol(3);
    grid.setCellFontBold(true);
    EXPECT_EQ(grid.RowKey(2), -1);
    EXPECT_FALSE(grid.RowIsEmpty(2));
    EXPECT_EQ(source.calls, 4);
    EXPECT_TRUE(grid.CellFontBold());
    EXPECT_EQ(grid.Text(), QStringLiteral("20.3"));
    EXPECT_EQ(grid.CellForeColor(), 20);
    // The row no longer asks the source.
    grid.setRowSource({});
    EXPECT_EQ(grid.TextMatrix(2, 2), QStringLiteral("20.2"));
    EXPECT_EQ(grid.TextMatrix(3, 2), QString());
    grid.setRowSource(source.source());

    grid.setTextMatrix(4, 1, QStringLiteral("écrit"));
    EXPECT_EQ(grid.TextMatrix(4, 1), QStringLiteral("écrit"));
    EXPECT_EQ(grid.TextMatrix(4, 2), QStringLiteral("40.2"));

    grid.RemoveItem(1);
    grid.AddItem(QString(), 1);
    EXPECT_TRUE(grid.RowIsEmpty(1));
    EXPECT_EQ(grid.RowKey(2), -1);
    EXPECT_EQ(grid.RowKey(3), 30);
    EXPECT_EQ(grid.TextMatrix(5, 3), QStringLiteral("50.3"));

    // Columns added later are asked of the source too.
    grid.setCols(6);
    EXPECT_EQ(grid.TextMatrix(3, 5), QStringLiteral("30.5"));
    EXPECT_EQ(grid.TextMatrix(2, 5), QString());

    grid.holdSourceCells();
    EXPECT_EQ(grid.RowKey(3), -1);
    EXPECT_EQ(grid.TextMatrix(3, 5), QStringLiteral("30.5"));
    grid.setRowKey(5, 70, 0);
    grid.Clear();
    EXPECT_TRUE(grid.RowIsEmpty(5));
    EXPECT_EQ(grid.TextMatrix(5, 3), QString());
}

// The scroll bars of a grid, drawn under a clip of their own or, painted
// again as they were, from the image of their last paint, look as the
// application's style draws a scroll bar of the same state.
TEST(FlexGrid, ItsScrollBarsLookAsTheStyleDrawsThem)
{
    FlexGrid grid;
    grid.resize(420, 200);
    shape(grid, 41, 30);
    grid.setTopRow(12);
    grid.show();
    QApplication::processEvents();
    for (QScrollBar *bar : {grid.verticalScrollBar(), grid.horizontalScrollBar()}) {
        ASSERT_TRUE(bar->isVisible());
        QScrollBar plain(bar->orientation());
        plain.resize(bar->size());
        plain.setRange(bar->minimum(), bar->maximum());
        plain.setPageStep(bar->pageStep());
        plain.setValue(bar->value());
        // Grabbed within the grid, the bar comes with an alpha channel: the pixels are what count.
        const QImage expected = plain.grab().toImage().convertToFormat(QImage::Format_RGB32);
        for (int time = 1; time <= 3; ++time)
            EXPECT_EQ(bar->grab().toImage().convertToFormat(QImage::Format_RGB32), expected) << time;
    }
}

// A grid painted again, its texts then drawn as kept, shows the pixels of a
// grid that draws them afresh.
TEST(FlexGrid, PaintsItsTextsAgainAsAtFirst)
{
    // Each text once, so that a first paint draws none as kept.
    const auto fill = [](FlexGrid &grid) {
        grid.resize(420, 200);
        shape(grid, 41, 9);
        grid.setMergeCells(FlexGrid::kMergeFree);
        const QStringList texts = {QStringLiteral("1 234,%1"), QStringLiteral("(1 2%1)"),
                                   QStringLiteral("12/03/%1"), QStringLiteral("Véhicule %1"),
                                   QStringLiteral("W%1"),      QStringLiteral("Un texte plus long que sa cellule %1")};
        for (int32_t r = 0; r < 41; ++r) {
            grid.setMergeRow(r, r % 9 == 4);
            for (int32_t c = 0; c < 9; ++c) {
                grid.setRow(r);
                grid.setCol(c);
                const bool merged = r % 9 == 4 && c > 3;
                grid.setText(texts[(r * 3 + c) % texts.size()].arg(merged ? r : r * 9 + c));
                grid.setCellAlignment(static_cast<int16_t>((r + c) % 10));
                grid.setCellFontBold((r * c) % 11 == 1);
                if ((r + c) % 5 == 0)
                    grid.setCellForeColor(0x0000FF);
            }
        }
        grid.setRow(5);
        grid.setRowSel(8);
    };
    FlexGrid kept;
    FlexGrid fresh;
    fill(kept);
    fill(fresh);
    kept.grab();
    kept.grab();
    EXPECT_EQ(kept.grab().toImage(), fresh.grab().toImage());
}

// The rules between cells run one pixel wide along each cell's right and
// bottom edges, from end to end: grey around the cells that scroll, darker
// around the fixed ones.
TEST(FlexGrid, DrawsTheRulesAlongEachCellsRightAndBottomEdges)
{
    FlexGrid grid;
    grid.resize(400, 200);
    shape(grid, 3, 4);
    grid.setHighLight(FlexGrid::kHighlightNever);
    const int32_t widths[] = {600, 900, 1200, 750};
    const int32_t heights[] = {300, 400, 350};
    for (int32_t c = 0; c < 4; ++c)
        grid.setColWidth(c, widths[c]);
    for (int32_t r = 0; r < 3; ++r)
        grid.setRowHeight(r, heights[r]);
    grid.show();
    QApplication::processEvents();
    const QImage image = grid.viewport()->grab().toImage();
    int y = 0;
    for (int32_t r = 0; r < 3; ++r) {
        const int h = py(heights[r]);
        int x = 0;
        for (int32_t c = 0; c < 4; ++c) {
            const int w = px(widths[c]);
            const QColor rule = r < 1 || c < 2 ? QColor(128, 128, 128) : QColor(192, 192, 192);
            for (int k = 0; k < h; ++k)
                ASSERT_EQ(image.pixelColor(x + w - 1, y + k), rule) << r << " " << c << " " << k;
            for (int k = 0; k < w; ++k)
                ASSERT_EQ(image.pixelColor(x + k, y + h - 1), rule) << r << " " << c << " " << k;
            EXPECT_NE(image.pixelColor(x + w - 2, y + h - 2), rule) << r << " " << c;
            x += w;
        }
        y += h;
    }
}
