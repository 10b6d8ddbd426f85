/*
 * Checks serial day numbers against calendar dates in both directions, then the arithmetic done
 * directly on the numbers.
 */
#include "platform/OleDate.h"

#include <gtest/gtest.h>

struct OleCase
{
    double value;
    QDateTime expected;
};

TEST(OleDate, KnownValuesBothWays)
{
    // The whole part counts signed days from 30 December 1899 and the fraction always runs
    // forward: -1.25 is one day back, the 29th, then a quarter day on, 06:00.
    const OleCase cases[] = {
        {0.0, QDateTime(QDate(1899, 12, 30), QTime(0, 0))},
        {2.0, QDateTime(QDate(1900, 1, 1), QTime(0, 0))},
        {36526.0, QDateTime(QDate(2000, 1, 1), QTime(0, 0))},
        {36526.5, QDateTime(QDate(2000, 1, 1), QTime(12, 0))},
        {-1.25, QDateTime(QDate(1899, 12, 29), QTime(6, 0))},
        {-2.5, QDateTime(QDate(1899, 12, 28), QTime(12, 0))},
    };
    for (const OleCase &c : cases) {
        EXPECT_EQ(Ole::toDateTime(c.value), c.expected) << c.value;
        EXPECT_DOUBLE_EQ(Ole::fromDateTime(c.expected), c.value) << c.value;
    }
}

TEST(OleDate, DayArithmeticKeepsTheTimeOfDay)
{
    EXPECT_DOUBLE_EQ(Ole::addDays(36526.5, 1), 36527.5);
    // Across the epoch the fraction still counts forward.
    EXPECT_DOUBLE_EQ(Ole::addDays(0.25, -1), -1.25);
    // Cut toward zero: rounding down would give -2, the day before.
    EXPECT_DOUBLE_EQ(Ole::datePart(-1.25), -1.0);
    EXPECT_DOUBLE_EQ(Ole::datePart(36526.99), 36526.0);
    // An invalid date becomes 0.
    EXPECT_DOUBLE_EQ(Ole::fromDate(QDate()), 0.0);
}
