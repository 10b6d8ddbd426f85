/*
 * Pins down the calendar's date arithmetic with no window on screen: the 42-cell month grid, the
 * moves by key and by arrow, and the place of the popup. The functions take plain values and give
 * plain values back, so the cases depend on no widget or locale. Cells are counted from 0 while
 * columns are counted from 1, and a move that would leave the year range yields an empty optional
 * instead of a date.
 */
#include "datecombo/CalendarGrid.h"

#include <gtest/gtest.h>

namespace {
// The first weekday as the grid takes it, counted from 0 for Monday, one less than
// QDate::dayOfWeek().
constexpr int kMonday = 0, kSunday = 6;

// Turns an optional day into text so that a failed comparison prints a readable date. Months and
// days are not padded: expected texts must read 2005-2-28, not 2005-02-28.
std::string show(const std::optional<CalendarDay> &d)
{
    if (!d)
        return "no effect";
    return QStringLiteral("%1-%2-%3").arg(d->year).arg(d->month).arg(d->day).toStdString();
}
} // namespace

TEST(CalendarGrid, SixWeeksFromTheFirstWeekday)
{
    // A today outside the months built with it, so it cannot match one of their days.
    const QDate noToday(1990, 1, 1);
    // 1 March 2005 is a Tuesday.
    CalendarGrid monday = buildCalendarGrid(2005, 3, 14, kMonday, noToday);
    EXPECT_EQ(monday.firstColumn, 2);
    EXPECT_EQ(monday.cells[0].day, 28);
    EXPECT_EQ(monday.cells[0].kind, CalendarCell::Previous);
    EXPECT_EQ(monday.cells[1].day, 1);
    EXPECT_EQ(monday.cells[1].kind, CalendarCell::Shown);
    // One February cell comes before the 1st, so day 14 sits at index 1 + 14 - 1 = 14.
    EXPECT_EQ(monday.selectedIndex, 14);
    EXPECT_EQ(monday.nextCount, 42 - 1 - 31);
    CalendarGrid sunday = buildCalendarGrid(2005, 3, 14, kSunday, noToday);
    EXPECT_EQ(sunday.firstColumn, 3);
    EXPECT_EQ(sunday.cells[0].day, 27);
    EXPECT_EQ(sunday.cells[2].day, 1);

    // A 1st in the first column leaves the whole first row to the previous
    // month: 1 May 2006 is a Monday, 1 January 2006 a Sunday.
    for (const auto &[year, month, first, lastOfPrevious] :
         {std::tuple{2006, 5, kMonday, 30}, std::tuple{2006, 1, kSunday, 31}}) {
        const CalendarGrid g = buildCalendarGrid(year, month, 1, first, noToday);
        EXPECT_EQ(g.firstColumn, 1);
        for (int i = 0; i < 7; ++i)
            EXPECT_EQ(g.cells[i].kind, CalendarCell::Previous) << year << "-" << month << " cell " << i;
        EXPECT_EQ(g.cells[6].day, lastOfPrevious) << "ends with the previous month's last day";
        EXPECT_EQ(g.cells[7].day, 1);
        EXPECT_EQ(g.cells[7].kind, CalendarCell::Shown);
        // Both months have 31 days and start at index 7, which leaves 42 - 7 - 31 = 4 cells for
        // the next month.
        EXPECT_GE(g.nextCount, 4);
        EXPECT_EQ(g.cells[41].kind, CalendarCell::Next);
    }

    // The day is clamped to the month; today's cell is found.
    const CalendarGrid feb = buildCalendarGrid(2005, 2, 31, kMonday, QDate(2005, 2, 10));
    EXPECT_EQ(feb.selectedDay, 28);
    EXPECT_EQ(feb.cells[feb.selectedIndex].day, 28);
    EXPECT_EQ(feb.cells[feb.todayIndex].day, 10);
    EXPECT_EQ(buildCalendarGrid(2005, 3, 1, kMonday, QDate(2005, 2, 10)).todayIndex, -1);
}

TEST(CalendarGrid, Navigation)
{
    // The cases sit on both sides of the limits: Up from 7 January 1980 would reach 31 December
    // 1979 and is refused, while from 8 January it lands on the 1st. Month and year moves keep the
    // day number and cut it to the new month's length.
    struct Case
    {
        CalendarDay from;
        CalendarKey key;
        std::optional<CalendarDay> to;
    } cases[] = {
        {{2005, 3, 14}, CalendarKey::Left, CalendarDay{2005, 3, 13}},
        {{2005, 3, 1}, CalendarKey::Left, CalendarDay{2005, 2, 28}},
        {{1980, 1, 1}, CalendarKey::Left, std::nullopt},
        {{2005, 1, 31}, CalendarKey::Right, CalendarDay{2005, 2, 1}},
        {{2107, 12, 31}, CalendarKey::Right, std::nullopt},
        {{2005, 1, 3}, CalendarKey::Up, CalendarDay{2004, 12, 27}},
        {{1980, 1, 7}, CalendarKey::Up, std::nullopt},
        {{1980, 1, 8}, CalendarKey::Up, CalendarDay{1980, 1, 1}},
        {{2005, 2, 25}, CalendarKey::Down, CalendarDay{2005, 3, 4}},
        {{2107, 12, 24}, CalendarKey::Down, CalendarDay{2107, 12, 31}},
        {{2107, 12, 25}, CalendarKey::Down, std::nullopt},
        {{2005, 3, 14}, CalendarKey::Home, CalendarDay{2005, 3, 1}},
        {{2005, 3, 1}, CalendarKey::Home, std::nullopt},
        {{2005, 2, 14}, CalendarKey::End, CalendarDay{2005, 2, 28}},
        {{2005, 2, 28}, CalendarKey::End, std::nullopt},
        {{2005, 1, 31}, CalendarKey::PageUp, CalendarDay{2005, 2, 28}}, // Page Up shows the next month
        {{2107, 12, 5}, CalendarKey::PageUp, std::nullopt},
        {{2005, 3, 31}, CalendarKey::PageDown, CalendarDay{2005, 2, 28}},
        {{1980, 1, 5}, CalendarKey::PageDown, std::nullopt},
        {{2004, 2, 29}, CalendarKey::CtrlPageUp, CalendarDay{2005, 2, 28}},
        {{2107, 5, 5}, CalendarKey::CtrlPageUp, std::nullopt},
        {{1980, 5, 5}, CalendarKey::CtrlPageDown, std::nullopt},
        {{1975, 1, 1}, CalendarKey::Left, CalendarDay{1974, 12, 31}}, // bounds are compared by equality
    };
    for (const Case &c : cases)
        EXPECT_EQ(show(calendarMove(c.from, c.key, 1980, 2107)), show(c.to))
            << show(c.from) << " key " << static_cast<int>(c.key);

    EXPECT_EQ(show(calendarMonthStep({2005, 1, 31}, 1, 1980, 2107)), "2005-2-28");
    EXPECT_EQ(show(calendarMonthStep({2005, 1, 31}, -1, 1980, 2107)), "2004-12-31");
    EXPECT_EQ(show(calendarMonthStep({2107, 12, 1}, 1, 1980, 2107)), "no effect");
    EXPECT_EQ(show(calendarMonthStep({1980, 1, 1}, -1, 1980, 2107)), "no effect");
}

TEST(CalendarGrid, PlacedWithinTheScreen)
{
    // Below the box the popup starts at 100 + 21 = 121. Under a box at 700 it would end at 721 +
    // 157 = 878, past 800, so it goes above. From x 900 it would reach 1088, so its left edge
    // moves to 812.
    const QRect screen(0, 0, 1000, 800);
    const QSize size(188, 157);
    EXPECT_EQ(calendarPlacement(QRect(100, 100, 120, 21), screen, size), QPoint(100, 121));
    EXPECT_EQ(calendarPlacement(QRect(100, 700, 120, 21), screen, size), QPoint(100, 700 - 157)) << "above";
    EXPECT_EQ(calendarPlacement(QRect(900, 100, 100, 21), screen, size), QPoint(1000 - 188, 121)) << "moved left";
}
