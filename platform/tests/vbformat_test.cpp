/*
 * These tests check number text in two ways: against tables of expected strings, and against
 * slower reference conversions built on QString::number. The references work on decimal digits, 15
 * significant ones for a double and 7 for a float, and swap in the locale's decimal point. The
 * last test feeds a large set of awkward values to both sides and demands identical text, so a
 * change to the rounding or digit rules of VbFormat has to be made in the references too.
 */
#include "platform/VbFormat.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

TEST(VbFormat, PatternsOfTheProgram)
{
    const QLocale fr(QLocale::French, QLocale::France);
    const QLocale us(QLocale::English, QLocale::UnitedStates);
    struct Case
    {
        double value;
        QString pattern, french;
    };
    // Halves round away from zero: 2.5 gives 3 and -2.5 gives -3. Rounding works on the decimal
    // digits, so 1.005, stored slightly below that value, still gives 1,01. A result that rounds
    // to zero loses its minus sign, "#" shows no digit for zero, and "%" multiplies by 100.
    // Literals such as ":" fall between digits counted from the right.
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
    // Semicolons separate the patterns for positive, negative and zero values. The negative one
    // supplies its own marks, here the parentheses, so no minus sign is added.
    EXPECT_EQ(VbFormat::format(-4, "0;(0)", us), QStringLiteral("(4)"));
    EXPECT_EQ(VbFormat::format(0, "0;(0);\"zéro\"", us), QStringLiteral("zéro"));
}

TEST(VbFormat, NumbersAndDateSeparatorOfTheLocale)
{
    const QLocale fr(QLocale::French, QLocale::France);
    EXPECT_EQ(VbFormat::str(3.5, fr), QStringLiteral("3,5"));
    EXPECT_EQ(VbFormat::str(-1234.25, fr), QStringLiteral("-1234,25"));
    // The sum is 0.30000000000000004 in binary; at 15 significant digits the tail disappears.
    EXPECT_EQ(VbFormat::str(0.1 + 0.2, fr), QStringLiteral("0,3"));
    EXPECT_EQ(VbFormat::str(42.0, fr), QStringLiteral("42"));
    EXPECT_EQ(VbFormat::dateSeparator(fr), QStringLiteral("/"));
    EXPECT_EQ(VbFormat::dateSeparator(QLocale(QLocale::German, QLocale::Germany)), QStringLiteral("."));
}

namespace {
// The conversions as first written on the platform's own number text, which
// the faster digits must give back exactly.
QString ancienStr(double value, int chiffres, const QLocale &locale)
{
    // Zero is caught here in both signs, since -0.0 == 0 and QString::number would write "-0".
    // Infinities and NaN also give "0".
    if (value == 0 || !std::isfinite(value))
        return QStringLiteral("0");
    QString text = QString::number(value, 'g', chiffres);
    const qsizetype e = text.indexOf(u'e');
    if (e >= 0)
        text[e] = u'E';
    const qsizetype point = text.indexOf(u'.');
    if (point >= 0)
        text.replace(point, 1, locale.decimalPoint());
    return text;
}

// "#0.<decimals zeros>" rounded half away from zero on 15 significant digits.
QString ancienFormat(double value, int decimals, const QLocale &locale)
{
    // One digit before the point and 14 after make 15 significant digits. The sign is left out and
    // put back at the end, so the rounding below works on the magnitude.
    const QString sci = QString::number(std::fabs(value), 'e', 14);
    const qsizetype e = sci.indexOf(u'e');
    QString digits = sci.left(e);
    digits.remove(u'.');
    // pointAt is the number of digits before the decimal point: 1234.5 has exponent 3, so 4. For
    // 0.05 the exponent -2 gives -1; one zero is then put in front and pointAt becomes 0, so that
    // the digits read as a fraction.
    int pointAt = sci.mid(e + 1).toInt() + 1;
    if (pointAt <= 0) {
        digits.prepend(QString(-pointAt, u'0'));
        pointAt = 0;
    }
    // Pads with zeros so that the digit deciding the rounding exists. 1e20 has 15 digits here but
    // needs 21 before the point, plus that one.
    if (digits.size() < pointAt + decimals + 1)
        digits.append(QString(pointAt + decimals + 1 - digits.size(), u'0'));
    const bool roundUp = digits[pointAt + decimals] >= u'5';
    digits.truncate(pointAt + decimals);
    if (roundUp) {
        // Carries through trailing nines. For 9.995 at two decimals, the kept digits 999 become
        // 000, a 1 goes in front and pointAt moves from 1 to 2, giving 10,00. When no digit was
        // kept, as for 0.5 at zero decimals, the loop does not run and the new 1 is the whole
        // result.
        qsizetype i = digits.size() - 1;
        for (; i >= 0 && digits[i] == u'9'; --i)
            digits[i] = u'0';
        if (i >= 0)
            digits[i] = QChar(digits[i].unicode() + 1);
        else {
            digits.prepend(u'1');
            ++pointAt;
        }
    }
    QString integer = digits.left(pointAt);
    while (integer.startsWith(u'0'))
        integer.remove(0, 1);
    const QString fraction = digits.mid(pointAt);
    // Tested after rounding, so that -0.001 at two decimals gives 0,00 without a minus sign.
    const bool zero = integer.isEmpty() && fraction.count(u'0') == fraction.size();
    QString text = (integer.isEmpty() ? QStringLiteral("0") : integer);
    if (decimals > 0)
        text += locale.decimalPoint() + fraction;
    return value < 0 && !zero ? u'-' + text : text;
}

std::vector<double> valeursEprouvees()
{
    std::vector<double> v = {0.5,
                             1.5,
                             2.5,
                             0.125,
                             0.005,
                             1.005,
                             2.675,
                             1234567.5,
                             1234566.5,
                             99.995,
                             9.995,
                             1e15 + 0.5,
                             123456789012345.5,
                             1000000000000005.0,
                             3.0 / (1 << 22),
                             1e-5,
                             1e-4,
                             123456789012345678.0,
                             1e16,
                             1e21,
                             5e-324,
                             1.7976931348623157e308,
                             0.1 + 0.2};
    // The seed is fixed, so a failing value comes back on the next run.
    std::mt19937_64 hasard(37);
    std::uniform_real_distribution<double> mantisse(1, 10);
    std::uniform_int_distribution<int> puissance(-12, 18);
    std::uniform_int_distribution<int64_t> entier(-2000000, 2000000);
    for (int i = 0; i < 5000; ++i) {
        v.push_back(mantisse(hasard) * std::pow(10.0, puissance(hasard)));
        // Values as typed: few decimals, and single-precision ones.
        const auto k = static_cast<double>(entier(hasard));
        v.push_back(k / 100);
        v.push_back(k / 8);
        v.push_back(static_cast<float>(k / 1000));
        v.push_back(static_cast<float>(mantisse(hasard) * 100));
        // Ties on the last digit kept, and just beside them.
        const double tie = std::nearbyint(k * 100000) + 0.5;
        v.push_back(tie);
        // At 200000000000.5 the neighbour is only about 0.00003 away, below the third decimal
        // where the 15 digits end. It therefore reads as the tie itself and must round the same
        // way.
        v.push_back(std::nextafter(tie, 0.0));
    }
    // The size is taken before the loop because the loop appends to the same vector; testing
    // v.size() instead would never end.
    const std::size_t n = v.size();
    for (std::size_t i = 0; i < n; ++i)
        v.push_back(-v[i]);
    return v;
}
} // namespace

TEST(VbFormat, FastDigitsGiveThePlatformsText)
{
    for (const QLocale &locale : {QLocale(QLocale::French, QLocale::France), QLocale(QLocale::English)}) {
        for (const double v : valeursEprouvees()) {
            ASSERT_EQ(VbFormat::str(v, locale).toStdString(), ancienStr(v, 15, locale).toStdString()) << v;
            // The float overload keeps 7 digits, so it has its own comparison. Large doubles such
            // as 1e308 do not fit a float and are passed over.
            const auto f = static_cast<float>(v);
            if (std::isfinite(f)) {
                ASSERT_EQ(VbFormat::str(f, locale).toStdString(), ancienStr(f, 7, locale).toStdString()) << f;
            }
            for (const int decimals : {0, 1, 2, 3, 5})
                ASSERT_EQ(VbFormat::format(
                              v, decimals == 0 ? QStringLiteral("#0") : QStringLiteral("#0.") + QString(decimals, u'0'),
                              locale)
                              .toStdString(),
                          ancienFormat(v, decimals, locale).toStdString())
                    << v << " " << decimals;
            // "#" shows no digit for a value that rounds to zero.
            const QString entier = ancienFormat(v, 0, locale);
            ASSERT_EQ(VbFormat::format(v, QStringLiteral("#"), locale), entier == u"0" ? QString() : entier) << v;
        }
    }
}
