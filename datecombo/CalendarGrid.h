#pragma once

#include <QDate>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <array>
#include <optional>

// What the drop-down calendar shows and how its keys move, without widgets.

// A cell of the six-week grid: a day of the previous, shown or next month.
struct CalendarCell
{
    enum Kind { Previous = 0, Shown = 1, Next = 2 };
    int day = 0;
    int kind = Shown;
};

struct CalendarGrid
{
    std::array<CalendarCell, 42> cells{};
    int firstColumn = 1;   // column (1-7) of the shown month's 1st
    int lastColumn = 1;    // and of its last day
    int nextCount = 0;     // next-month cells
    int selectedDay = 1;   // the current day clamped to the month
    int selectedIndex = 0; // its cell
    int todayIndex = -1;   // today's cell when the shown month is today's
};

// Column (1-7) of a date counted from the locale's first day of the week
// (0 Monday ... 6 Sunday).
int weekdayColumn(const QDate &date, int firstDayOfWeek);

// The grid of a month: a 1st in the first column leaves the whole first row
// to the previous month.
CalendarGrid buildCalendarGrid(int year, int month, int day, int firstDayOfWeek, const QDate &today);

struct CalendarDay
{
    int year = 0;
    int month = 0;
    int day = 0;
    bool operator==(const CalendarDay &) const = default;
};

enum class CalendarKey { Left, Right, Up, Down, Home, End, PageUp, PageDown, CtrlPageUp, CtrlPageDown };

// Where a key moves the current day; nothing where the key has no effect
// (a bound year reached, Home on the 1st, ...). The bounds are compared by
// equality: a date already outside them is not corrected.
std::optional<CalendarDay> calendarMove(const CalendarDay &current, CalendarKey key, int minYear, int maxYear);

// One month back (-1) or on (+1) from a month arrow, the day clamped;
// nothing at the bounds.
std::optional<CalendarDay> calendarMonthStep(const CalendarDay &current, int direction, int minYear, int maxYear);

// Where the calendar opens: under the box, or above it when it would pass
// the screen's bottom; moved left when it would pass the screen's right.
QPoint calendarPlacement(const QRect &box, const QRect &screen, const QSize &size);
