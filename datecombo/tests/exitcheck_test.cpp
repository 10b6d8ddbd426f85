/*
 * Tests checkOnExit, which turns the text left in a date field into a final date, and yearOf,
 * which reads a year bound. Each call passes the text, a format number (0 short, 1 long), the date
 * held before, the year bounds and the locale. Text that cannot be read gives no value, shows the
 * held date again and beeps.
 */
#include "MaskTestBox.h"
#include "datecombo/ExitCheck.h"

#include <gtest/gtest.h>

// The year alone moves to the nearer bound while day and month stay: 14/07/1975 with a minimum of
// 1980 becomes 14/07/1980. A corrected year does not beep.
TEST(ExitCheck, ShortDateYearBroughtIntoRange)
{
    const DateLocale locale = frenchLocale();
    const QDate held(2005, 3, 5);
    struct Case
    {
        QString text;
        int minYear, maxYear;
        QString shown;
        std::optional<QDate> value;
    } cases[] = {
        {QStringLiteral("14/07/1975"), 1980, 2107, QStringLiteral("14/07/1980"), QDate(1980, 7, 14)},
        {QStringLiteral("01/01/2200"), 1980, 2107, QStringLiteral("01/01/2107"), QDate(2107, 1, 1)},
        {QStringLiteral("14/7/01"), 1980, 2107, QStringLiteral("14/07/2001"), QDate(2001, 7, 14)},
        {QStringLiteral("14.07.2001"), 1980, 2107, QStringLiteral("14/07/2001"), QDate(2001, 7, 14)},
        // 29 February into a common year carries into March.
        {QStringLiteral("29/02/2000"), 2001, 2107, QStringLiteral("01/03/2001"), QDate(2001, 3, 1)},
    };
    for (const Case &c : cases) {
        const ExitCheckResult r = checkOnExit(c.text, 0, held, c.minYear, c.maxYear, locale);
        EXPECT_EQ(r.text, c.shown) << c.text.toStdString();
        EXPECT_EQ(r.value, c.value) << c.text.toStdString();
        EXPECT_FALSE(r.beep);
    }
}

TEST(ExitCheck, InvalidTextRestoresTheHeldDate)
{
    const DateLocale locale = frenchLocale();
    const QDate held(2005, 3, 5);
    for (const QString &text : {QString(), QStringLiteral("31/02/2001"), QStringLiteral("abc"),
                                QStringLiteral("12/13/2001"), QStringLiteral("1/2/3/4")}) {
        const ExitCheckResult r = checkOnExit(text, 0, held, 1980, 2107, locale);
        EXPECT_EQ(r.text, QStringLiteral("05/03/2005")) << text.toStdString();
        EXPECT_FALSE(r.value.has_value()) << text.toStdString();
        EXPECT_TRUE(r.beep);
    }
    // The format number also picks the form in which the held date comes back, here the long one
    // with its weekday.
    const ExitCheckResult longForm = checkOnExit(QStringLiteral("mardi"), 1, held, 1980, 2107, locale);
    EXPECT_EQ(longForm.text, QStringLiteral("samedi 5 mars 2005"));
    EXPECT_TRUE(longForm.beep);
}

TEST(ExitCheck, LongDateReadWithoutItsWeekday)
{
    const DateLocale french = frenchLocale();
    const QDate held(2005, 3, 5);
    ExitCheckResult r = checkOnExit(QStringLiteral("lundi 12 mai 1975"), 1, held, 1980, 2107, french);
    EXPECT_EQ(r.value, QDate(1980, 5, 12));
    EXPECT_EQ(r.text, QStringLiteral("lundi 12 mai 1980"));
    r = checkOnExit(QStringLiteral("12 mai 2005"), 1, held, 1980, 2107, french);
    EXPECT_EQ(r.value, QDate(2005, 5, 12));

    const DateLocale spanish = DateLocale::fromQLocale(QLocale(QLocale::Spanish, QLocale::Spain));
    // 12 May 2005 is a Thursday, so the typed lunes is ignored and the text comes back with
    // jueves.
    r = checkOnExit(QStringLiteral("lunes, 12 de mayo de 2005"), 1, held, 1980, 2107, spanish);
    EXPECT_EQ(r.value, QDate(2005, 5, 12));
    EXPECT_EQ(r.text, QStringLiteral("jueves, 12 de mayo de 2005"));
}

TEST(ExitCheck, YearBoundsHeldAsText)
{
    EXPECT_EQ(yearOf(QVariant(1985), 1980), 1985);
    EXPECT_EQ(yearOf(QVariant(QStringLiteral(" 1990")), 1980), 1990);
    // Text that is no number gives the second argument.
    EXPECT_EQ(yearOf(QVariant(QStringLiteral("mil")), 1980), 1980);
}
