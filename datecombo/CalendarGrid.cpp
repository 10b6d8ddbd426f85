/*
 * Does the arithmetic of the drop-down calendar with plain values and no stored state.
 * buildCalendarGrid lays out a month, calendarMove and calendarMonthStep turn a key or arrow into
 * a new day or nothing, and calendarPlacement picks the top left corner. Neighbouring months are
 * looked up through dateSerial or monthLength, which accept month 0 and 13, so January and
 * December need no case of their own.
 */
#include "datecombo/CalendarGrid.h"

#include "datecombo/DateLocale.h"

#include <algorithm>

// The second modulo keeps the result positive, since % in C++ follows the sign of the left side.
// For a Monday in a week starting on Sunday (6), -6 % 7 is -6, plus 7 is 1, plus 1 gives column 2.
int weekdayColumn(const QDate &date, int firstDayOfWeek)
{
    return ((date.dayOfWeek() - 1 - firstDayOfWeek) % 7 + 7) % 7 + 1;
}

CalendarGrid buildCalendarGrid(int year, int month, int day, int firstDayOfWeek, const QDate &today)
{
    CalendarGrid grid;
    const int length = monthLength(year, month);
    const QDate previous = dateSerial(year, month - 1, 1);
    const int previousLength = previous.daysInMonth();
    grid.selectedDay = std::clamp(day, 1, length);
    grid.firstColumn = weekdayColumn(QDate(year, month, 1), firstDayOfWeek);
    grid.lastColumn = weekdayColumn(QDate(year, month, length), firstDayOfWeek);

    // At most 7 cells come before and 31 days follow, so a month fits in 42 cells with at least 4
    // left over. June 2024 from Monday starts in column 6: 5 cells for 27 to 31 May, then 30 days
    // and 7 of July.
    const int previousCount = grid.firstColumn == 1 ? 7 : grid.firstColumn - 1;
    int index = 0;
    for (int i = 0; i < previousCount; ++i)
        grid.cells[index++] = {previousLength - previousCount + 1 + i, CalendarCell::Previous};
    for (int d = 1; d <= length; ++d) {
        if (d == grid.selectedDay)
            grid.selectedIndex = index;
        if (today.year() == year && today.month() == month && today.day() == d)
            grid.todayIndex = index;
        grid.cells[index++] = {d, CalendarCell::Shown};
    }
    grid.nextCount = 42 - index;
    for (int d = 1; index < 42; ++d)
        grid.cells[index++] = {d, CalendarCell::Next};
    return grid;
}

std::optional<CalendarDay> calendarMonthStep(const CalendarDay &current, int direction, int minYear, int maxYear)
{
    if ((direction < 0 && current.month == 1 && current.year == minYear) ||
        (direction > 0 && current.month == 12 && current.year == maxYear))
        return std::nullopt;
    const QDate first = dateSerial(current.year, current.month + (direction < 0 ? -1 : 1), 1);
    return CalendarDay{first.year(), first.month(), std::min(current.day, first.daysInMonth())};
}

std::optional<CalendarDay> calendarMove(const CalendarDay &c, CalendarKey key, int minYear, int maxYear)
{
    const int length = monthLength(c.year, c.month);
    const bool firstMonth = c.month == 1 && c.year == minYear;
    const bool lastMonth = c.month == 12 && c.year == maxYear;
    auto inMonth = [&](int day) { return CalendarDay{c.year, c.month, day}; };
    // The caller must pass a day that exists in the target month; nothing clamps it here.
    auto otherMonth = [&](int direction, int day) {
        const QDate first = dateSerial(c.year, c.month + direction, 1);
        return CalendarDay{first.year(), first.month(), day};
    };
    switch (key) {
    case CalendarKey::Left:
        if (c.day > 1)
            return inMonth(c.day - 1);
        if (firstMonth)
            return std::nullopt;
        return otherMonth(-1, monthLength(c.year, c.month - 1));
    case CalendarKey::Right:
        if (c.day < length)
            return inMonth(c.day + 1);
        if (lastMonth)
            return std::nullopt;
        return otherMonth(1, 1);
    case CalendarKey::Up:
        if (c.day > 7)
            return inMonth(c.day - 7);
        if (firstMonth)
            return std::nullopt;
        // 3 March 2024 goes up to 29 - 7 + 3 = 25 February.
        return otherMonth(-1, monthLength(c.year, c.month - 1) - 7 + c.day);
    case CalendarKey::Down:
        if (c.day + 7 <= length)
            return inMonth(c.day + 7);
        if (lastMonth)
            return std::nullopt;
        return otherMonth(1, c.day + 7 - length);
    case CalendarKey::Home:
        if (c.day == 1)
            return std::nullopt;
        return inMonth(1);
    case CalendarKey::End:
        if (c.day == length)
            return std::nullopt;
        return inMonth(length);
    // Page Up moves forward in time and Page Down back; the Ctrl pair keeps the same sense for
    // years.
    case CalendarKey::PageUp:
        return calendarMonthStep(c, 1, minYear, maxYear);
    case CalendarKey::PageDown:
        return calendarMonthStep(c, -1, minYear, maxYear);
    case CalendarKey::CtrlPageUp:
    case CalendarKey::CtrlPageDown: {
        const bool up = key == CalendarKey::CtrlPageUp;
        if (c.year == (up ? maxYear : minYear))
            return std::nullopt;
        const int year = c.year + (up ? 1 : -1);
        return CalendarDay{year, c.month, std::min(c.day, monthLength(year, c.month))};
    }
    }
    return std::nullopt;
}

QPoint calendarPlacement(const QRect &box, const QRect &screen, const QSize &size)
{
    // QRect::bottom() is the last row inside the box, hence the + 1. A box at 250, 20 high, puts
    // the calendar at 270; if that is 200 high on a screen of 300 rows, it passes the edge and
    // opens at 50 instead.
    int top = box.bottom() + 1;
    if (top + size.height() > screen.bottom() + 1)
        top = box.top() - size.height();
    int left = box.left();
    if (left + size.width() > screen.right() + 1)
        left = screen.right() + 1 - size.width();
    return {left, top};
}
