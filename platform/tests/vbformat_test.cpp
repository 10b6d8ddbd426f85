#include "platform/VbFormat.h"

#include <gtest/gtest.h>

TEST(VbFormat, PatternsOfTheProgram)
{
    const QLocale fr(QLocale::French, QLocale::France);
    const QLocale us(QLocale::English, QLocale::UnitedStates);
    struct Case
    {
        double value;
        QString pattern, french;
    };
    const Case cases[] = {
        {0, "#0.00", "0,00"},
        {0, "#", ""},
        {0, "#0", "0"},
        {2.5, "#0", "3"},
        {-2.5, "#0", "-3"},
        {1234.5678, "#0.000", "1234,568"},
        {1.005, "#0.00", "1,01"},
        {-0.001, "#0.00", "0,00"},
        {0.5, "#.000", ",500"},
        {12345, "#", "12345"},
        {7, "0000", "0007"},
        {123456, "00:00:00", "12:34:56"},
        {0.1234, "0.00 %", "12,34 %"},
        {9.999, "#0.00", "10,00"},
        {99.95, "#0.0", "100,0"},
        {3, "#0.00000", "3,00000"},
        {1e20, "#0", "100000000000000000000"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(VbFormat::format(c.value, c.pattern, fr), c.french) << c.value << " " << c.pattern.toStdString();
    EXPECT_EQ(VbFormat::format(1234567.891, "#,##0.00", us), QStringLiteral("1,234,567.89"));
    EXPECT_EQ(VbFormat::format(-4, "0;(0)", us), QStringLiteral("(4)"));
    EXPECT_EQ(VbFormat::format(0, "0;(0);\"zéro\"", us), QStringLiteral("zéro"));
}

TEST(VbFormat, NumbersAndDateSeparatorOfTheLocale)
{
    const QLocale fr(QLocale::French, QLocale::France);
    EXPECT_EQ(VbFormat::str(3.5, fr), QStringLiteral("3,5"));
    EXPECT_EQ(VbFormat::str(-1234.25, fr), QStringLiteral("-1234,25"));
    EXPECT_EQ(VbFormat::str(0.1 + 0.2, fr), QStringLiteral("0,3"));
    EXPECT_EQ(VbFormat::str(42.0, fr), QStringLiteral("42"));
    EXPECT_EQ(VbFormat::dateSeparator(fr), QStringLiteral("/"));
    EXPECT_EQ(VbFormat::dateSeparator(QLocale(QLocale::German, QLocale::Germany)), QStringLiteral("."));
}
