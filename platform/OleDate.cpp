/*
 * Converts between Qt's dates and times and the Date double. Values are taken apart by split(),
 * and those with a time of day are put together by join(), so the sign rule before the epoch is
 * kept in these two alone. An invalid date or date-time becomes 0, the empty date.
 */
#include "platform/OleDate.h"

#include <cmath>

namespace {
constexpr double kMsPerDay = 86400000.0;

// The time-of-day fraction and the signed whole-day count of an OLE value.
struct Split
{
    qint64 days;
    double fraction;
};

Split split(OleDate value)
{
    const double whole = std::trunc(value);
    return {static_cast<qint64>(whole), std::fabs(value - whole)};
}

OleDate join(qint64 days, double fraction)
{
    return days < 0 ? days - fraction : days + fraction;
}
} // namespace

namespace Ole {

QDate epoch()
{
    return QDate(1899, 12, 30);
}

OleDate fromDate(const QDate &date)
{
    return date.isValid() ? static_cast<double>(epoch().daysTo(date)) : 0.0;
}

OleDate fromDateTime(const QDateTime &dateTime)
{
    if (!dateTime.isValid())
        return 0.0;
    const qint64 days = epoch().daysTo(dateTime.date());
    const double fraction = dateTime.time().msecsSinceStartOfDay() / kMsPerDay;
    return join(days, fraction);
}

QDate toDate(OleDate value)
{
    return epoch().addDays(split(value).days);
}

QTime toTime(OleDate value)
{
    const int ms = static_cast<int>(std::llround(split(value).fraction * kMsPerDay));
    // A fraction just short of 1 can round to 86400000 ms, which addMSecs would wrap to 00:00 of
    // the same day; the cap gives 23:59:59.999.
    return QTime(0, 0).addMSecs(std::min(ms, static_cast<int>(kMsPerDay) - 1));
}

QDateTime toDateTime(OleDate value)
{
    return QDateTime(toDate(value), toTime(value));
}

OleDate datePart(OleDate value)
{
    return static_cast<double>(split(value).days);
}

OleDate addDays(OleDate value, int days)
{
    const Split s = split(value);
    // -1.25 plus 2 days gives 1.25, still 06:00; a plain sum, 0.75, would be 18:00.
    return join(s.days + days, s.fraction);
}

OleDate today()
{
    return fromDate(QDate::currentDate());
}

OleDate now()
{
    return fromDateTime(QDateTime::currentDateTime());
}

} // namespace Ole
