#pragma once

#include <QDate>
#include <QDateTime>

// The original's Date: days since 30 December 1899 as a double, the fraction
// being the time of day; 0 is the empty date. Before the epoch the whole part
// counts days back while the fraction still counts the time forward
// (-1.25 is 29 December 1899, 06:00).
using OleDate = double;

namespace Ole {
QDate epoch();
OleDate fromDate(const QDate &date);
OleDate fromDateTime(const QDateTime &dateTime);
QDate toDate(OleDate value);
QDateTime toDateTime(OleDate value);
QTime toTime(OleDate value);

// Whole days of a date (its time of day dropped), as the original's Int(Date).
OleDate datePart(OleDate value);
OleDate addDays(OleDate value, int days);

OleDate today();
OleDate now();
} // namespace Ole
