/*
 * Tests how ShortDatecls edits a short date one part at a time, and how DateLocale reads a typed
 * one. A mask is filled with the text, the date, the start of the selected part and the year
 * bounds, then handed one key; the tests read back the date, the selection and DateChange. The
 * helpers build a fresh mask for each key, so what lasts between typed keys is the box text, the
 * date and the saved selection length.
 */
#include "MaskTestBox.h"
#include "datecombo/ShortDatecls.h"

#include <gtest/gtest.h>

namespace {

// A null date gives an empty string, so two null dates compare equal.
QString s(const QDate &d)
{
    return d.toString(QStringLiteral("dd/MM/yyyy"));
}

// pos is the offset where the part starts in the text: 0, 3 and 6 in dd/MM/yyyy. The year bounds
// come last so that a row can leave them out.
struct KeyCase
{
    QDate date;
    int pos;
    int16_t key;
    QDate expected;
    bool change;
    int16_t minYear = 1980;
    int16_t maxYear = 2107;
};

// One key down on a text that shows the date itself.
ShortDatecls keyDown(const DateLocale &locale, const QString &text, const QDate &date, int pos, int16_t key,
                     int16_t minYear = 1980, int16_t maxYear = 2107)
{
    ShortDatecls mask(locale);
    FakeBox box;
    box.text = text;
    mask.Text = text;
    mask.dates = date;
    mask.PosSelection = static_cast<int16_t>(pos);
    mask.min_Year = minYear;
    mask.max_Year = maxYear;
    mask.TextHwnd = &box;
    int16_t shift = 0;
    mask.KeyDown(key, shift);
    return mask;
}

// Digits typed the way the control feeds them: a fresh mask per key, the
// part's saved selection, the whole text written again when the date changes.
struct Typed
{
    QDate value;
    QString text;
    int beeps = 0;
};

// value is a copy that the loop carries from key to key. An empty text stands for the short form
// of value.
Typed type(const DateLocale &locale, QDate value, int pos, const QString &keys, int16_t minYear = 1980,
           int16_t maxYear = 2107, QString text = {})
{
    FakeBox box;
    box.text = text.isEmpty() ? locale.shortText(value) : text;
    // -1 means no key has been fed yet: the first key selects the part as measured, later keys
    // reuse the length left by the key before.
    int saved = -1;
    for (const QChar c : keys) {
        ShortDatecls measure(locale);
        measure.Text = box.text;
        measure.dates = value;
        measure.PosSelection = static_cast<int16_t>(pos);
        measure.Key_Up();
        if (saved < 0)
            saved = measure.LngSelection;

        ShortDatecls mask(locale);
        mask.min_Year = minYear;
        mask.max_Year = maxYear;
        box.setSelection(pos, saved);
        mask.Text = box.text;
        mask.dates = value;
        mask.TextHwnd = &box;
        mask.PosSelection = static_cast<int16_t>(pos);
        int16_t ascii = c.unicode();
        mask.KeyPress(ascii);
        // DateChange can be set while the date stays the same, so both are checked. When neither
        // holds, the text stays as it is, which keeps a half-typed year such as 05/03/0200 in the
        // box for the next digit.
        if (mask.DateChange || mask.dates != value) {
            value = mask.dates;
            box.text = locale.shortText(value);
        }
        // Measured after any rewrite, because the new text can have parts of another length.
        ShortDatecls after(locale);
        after.Text = box.text;
        after.dates = value;
        after.PosSelection = mask.PosSelection;
        after.Key_Up();
        saved = after.LngSelection;
    }
    return {value, box.text, box.beeps};
}

} // namespace

TEST(ShortDatecls, ArrowHomeEndPerPart)
{
    const DateLocale locale = frenchLocale();
    // The day turns within its month and the month within its year: 31 March goes up to 1 March,
    // December 2005 to January 2005. Year steps stop at the bounds instead. On the day, 107 and
    // 109 step like 38 and 40. The Home and End rows expect DateChange to be false although the
    // date moves.
    const KeyCase cases[] = {
        // day part
        {QDate(2005, 3, 5), 0, 38, QDate(2005, 3, 6), true},
        {QDate(2005, 3, 5), 0, 107, QDate(2005, 3, 6), true},
        {QDate(2005, 3, 31), 0, 38, QDate(2005, 3, 1), true},
        {QDate(2005, 3, 1), 0, 40, QDate(2005, 3, 31), true},
        {QDate(2005, 3, 1), 0, 109, QDate(2005, 3, 31), true},
        {QDate(2005, 3, 5), 0, 35, QDate(2005, 3, 31), false},
        {QDate(2005, 3, 5), 0, 36, QDate(2005, 3, 1), false},
        // month part, the day clamped to the new month
        {QDate(2005, 12, 15), 3, 38, QDate(2005, 1, 15), true},
        {QDate(2005, 1, 15), 3, 40, QDate(2005, 12, 15), true},
        {QDate(2005, 1, 31), 3, 38, QDate(2005, 2, 28), true},
        {QDate(2004, 1, 31), 3, 38, QDate(2004, 2, 29), true},
        {QDate(2005, 5, 31), 3, 35, QDate(2005, 12, 31), false},
        {QDate(2005, 5, 31), 3, 36, QDate(2005, 1, 31), false},
        // year part: held at the bounds, DateChange false there
        {QDate(2005, 3, 5), 6, 38, QDate(2006, 3, 5), true},
        {QDate(2107, 3, 5), 6, 38, QDate(2107, 3, 5), false},
        {QDate(1980, 3, 5), 6, 40, QDate(1980, 3, 5), false},
        {QDate(2004, 2, 29), 6, 38, QDate(2005, 2, 28), true},
        {QDate(2004, 2, 29), 6, 36, QDate(1981, 2, 28), false, 1981},
        {QDate(2004, 2, 29), 6, 35, QDate(2050, 2, 28), false, 1980, 2050},
    };
    for (const KeyCase &c : cases) {
        const ShortDatecls mask = keyDown(locale, locale.shortText(c.date), c.date, c.pos, c.key, c.minYear, c.maxYear);
        EXPECT_EQ(s(mask.dates), s(c.expected)) << s(c.date).toStdString() << " key " << c.key;
        EXPECT_EQ(mask.DateChange, c.change) << s(c.date).toStdString() << " key " << c.key;
        EXPECT_EQ(mask.PosSelection, c.pos) << "the part stays selected";
    }
}

TEST(ShortDatecls, LeftRightMoveBetweenParts)
{
    const DateLocale locale = frenchLocale();
    const QDate date(2005, 3, 5);
    const QString text = locale.shortText(date);
    // Moves wrap at both ends: 37 goes from the day at 0 to the year at 6, and 39 from the year
    // back to the day. Key 110 steps left like 37, and 111 right like 39.
    struct Move
    {
        int pos;
        int16_t key;
        int newPos, newLength;
    } moves[] = {{0, 37, 6, 4}, {0, 39, 3, 2}, {3, 37, 0, 2}, {6, 39, 0, 2}, {6, 110, 3, 2}, {3, 111, 6, 4}};
    for (const Move &m : moves) {
        const ShortDatecls mask = keyDown(locale, text, date, m.pos, m.key);
        EXPECT_EQ(mask.PosSelection, m.newPos) << m.pos << " key " << m.key;
        EXPECT_EQ(mask.LngSelection, m.newLength) << m.pos << " key " << m.key;
        EXPECT_FALSE(mask.DateChange);
    }
    // A text that no longer shows the date asks the control to write it again.
    const ShortDatecls redo = keyDown(locale, QStringLiteral("05/03/0020"), date, 6, 39);
    EXPECT_TRUE(redo.DateChange);
    EXPECT_EQ(redo.dates, date);
    // An unlisted start and an unused key change nothing.
    EXPECT_EQ(keyDown(locale, text, date, 1, 38).dates, date);
    EXPECT_FALSE(keyDown(locale, text, date, 0, 9).DateChange);
}

// A digit is appended to a one-digit value when the result fits: 3 and 1 make 31. Otherwise it
// starts the part afresh, so 5 typed after 31 gives 5. A lone 0 is no day, so the old value stays.
TEST(ShortDatecls, TypedDayAndMonth)
{
    const DateLocale locale = frenchLocale();
    struct Case
    {
        QDate date;
        int pos;
        QString keys;
        QDate expected;
    } cases[] = {
        {QDate(2005, 5, 3), 0, QStringLiteral("1"), QDate(2005, 5, 31)},
        {QDate(2005, 5, 3), 0, QStringLiteral("15"), QDate(2005, 5, 5)},   // a two-digit value restarts
        {QDate(2005, 5, 3), 0, QStringLiteral("10"), QDate(2005, 5, 31)},  // 0 keeps 31
        {QDate(2005, 2, 3), 0, QStringLiteral("0"), QDate(2005, 2, 3)},    // 30 is too large
        {QDate(2005, 1, 15), 3, QStringLiteral("12"), QDate(2005, 2, 15)}, // 11, then 02
        {QDate(2005, 7, 15), 3, QStringLiteral("1"), QDate(2005, 1, 15)},  // 71 too large: 01
        // A typed month is not clamped: 31 February is 3 March.
        {QDate(2005, 3, 31), 3, QStringLiteral("2"), QDate(2005, 3, 3)},
    };
    for (const Case &c : cases)
        EXPECT_EQ(s(type(locale, c.date, c.pos, c.keys).value), s(c.expected)) << c.keys.toStdString();
}

// Digits push in from the right: typing 2007 over 2005 shows 0002 after the first key, 0200 after
// the third and 2007 after the fourth, when the date follows.
TEST(ShortDatecls, TypedFourDigitYear)
{
    const DateLocale locale = frenchLocale();
    const QDate date(2005, 3, 5);
    EXPECT_EQ(type(locale, date, 6, QStringLiteral("2")).text, QStringLiteral("05/03/0002"));
    const Typed partial = type(locale, date, 6, QStringLiteral("200"));
    EXPECT_EQ(partial.text, QStringLiteral("05/03/0200"));
    EXPECT_EQ(partial.value, date) << "below 1000 the year keeps its value";
    EXPECT_EQ(type(locale, date, 6, QStringLiteral("2007")).value, QDate(2007, 3, 5));
    // A typed year outside the bounds gives the first or last day of the range, here 1 January
    // 1980, while checkOnExit keeps day and month.
    EXPECT_EQ(type(locale, date, 6, QStringLiteral("1950")).value, QDate(1980, 1, 1));
    EXPECT_EQ(type(locale, date, 6, QStringLiteral("2200")).value, QDate(2107, 12, 31));
    const Typed zero = type(locale, date, 6, QStringLiteral("0"));
    EXPECT_EQ(zero.value, date);
    EXPECT_EQ(zero.text, QStringLiteral("05/03/2005"));
}

// The shown 05 counts as the single digit 5, so 7 makes 57, read as 1957. 99 already has two
// digits, so 8 starts again as 08, read as 2008. The bounds are applied to the full year after
// that.
TEST(ShortDatecls, TypedTwoDigitYearThroughTheWindow)
{
    DateLocale locale = frenchLocale();
    locale.yearDigits = 2;
    const QDate date(2005, 3, 5);
    ASSERT_EQ(locale.shortText(date), QStringLiteral("05/03/05"));
    EXPECT_EQ(type(locale, date, 6, QStringLiteral("7")).value, QDate(1980, 1, 1)) << "1957 is below 1980";
    EXPECT_EQ(type(locale, date, 6, QStringLiteral("7"), 1900).value, QDate(1957, 3, 5));
    EXPECT_EQ(type(locale, date, 6, QStringLiteral("2"), 1900).value, QDate(1952, 3, 5));
    EXPECT_EQ(type(locale, QDate(1999, 3, 5), 6, QStringLiteral("8"), 1900, 2030).value, QDate(2008, 3, 5));
    EXPECT_EQ(type(locale, QDate(1999, 3, 5), 6, QStringLiteral("8"), 1900, 2005).value, QDate(2005, 12, 31));
    // A lone 0 does not turn 99 into 2000; the year stays.
    EXPECT_EQ(type(locale, QDate(1999, 3, 5), 6, QStringLiteral("0"), 1900).value, QDate(1999, 3, 5));
}

TEST(ShortDatecls, OtherCharactersAreSwallowed)
{
    const DateLocale locale = frenchLocale();
    const QDate date(2005, 3, 5);
    // These characters are dropped in silence, while the letter below beeps once; the text stays
    // the same in both cases.
    for (const QString &key : {QStringLiteral("-"), QStringLiteral("+"), QStringLiteral("/"), QStringLiteral(".")}) {
        const Typed t = type(locale, date, 0, key);
        EXPECT_EQ(t.beeps, 0) << key.toStdString();
        EXPECT_EQ(t.text, QStringLiteral("05/03/2005"));
    }
    const Typed letter = type(locale, date, 0, QStringLiteral("a"));
    EXPECT_EQ(letter.beeps, 1);
    EXPECT_EQ(letter.text, QStringLiteral("05/03/2005"));
}

TEST(ShortDatecls, ClickSelectsThePartUnderThePointer)
{
    const DateLocale locale = frenchLocale();
    FakeBox box;
    box.text = QStringLiteral("05/03/2005"); // separators drawn from x 20 and 50
    // A click right on a separator's x belongs to the part before it: 20 selects the day and 50
    // the month.
    struct Click
    {
        double x;
        int pos, length;
    } clicks[] = {{0, 0, 2}, {15, 0, 2}, {20, 0, 2}, {25, 3, 2}, {50, 3, 2}, {55, 6, 4}};
    for (const Click &c : clicks) {
        ShortDatecls mask(locale);
        mask.MouseDown(c.x, 0, &box, box.text);
        EXPECT_EQ(mask.PosSelection, c.pos) << c.x;
        EXPECT_EQ(mask.LngSelection, c.length) << c.x;
    }
}

// With order 2 the year comes first, so start 6 is the day here and not the year as in the tests
// above. A one-digit month moves the day's start to 5, which must still count as the day.
TEST(ShortDatecls, YearMonthDayWithTwoDigitYear)
{
    DateLocale locale = frenchLocale();
    locale.order = 2;
    locale.yearDigits = 2;
    const QDate date(2005, 3, 12);
    ASSERT_EQ(locale.shortText(date), QStringLiteral("05/03/12"));
    EXPECT_EQ(keyDown(locale, QStringLiteral("05/03/12"), date, 3, 38).dates, QDate(2005, 4, 12)) << "start 3: month";
    EXPECT_EQ(keyDown(locale, QStringLiteral("05/03/12"), date, 6, 38).dates, QDate(2005, 3, 13)) << "start 6: day";
    EXPECT_EQ(keyDown(locale, QStringLiteral("05/3/12"), date, 5, 38).dates, QDate(2005, 3, 13)) << "start 5: day";
}

// What the keys typed in a row make: a date once its three numbers are
// there in the short date's order, the year whole.
TEST(DateLocale, ATypedDateIsReadOnceWhole)
{
    const DateLocale french = frenchLocale();
    const DateLocale american = DateLocale::fromQLocale(QLocale(QLocale::English, QLocale::UnitedStates));
    const DateLocale swedish = DateLocale::fromQLocale(QLocale(QLocale::Swedish, QLocale::Sweden));
    // Order and year length depend on the locale: 1/5/26 is 5 January 2026 for the American one,
    // while the French and Swedish ones refuse a two-digit year. The separator may differ from the
    // locale's own, as in 01.01.2026. Rows refer to the locales above, which must outlive the
    // table.
    struct Case
    {
        const DateLocale &locale;
        const char *typed;
        QDate expected; // null: not yet a date
    } cases[] = {
        {french, "1/1/2026", {2026, 1, 1}},
        {french, "01.01.2026", {2026, 1, 1}},
        {french, "31-12-1999", {1999, 12, 31}},
        {french, "1/1/202", {}},
        {french, "1/1/20261", {}},
        {french, "1/1/26", {}}, // the year is written with four digits here
        {french, "1/13/2026", {}},
        {french, "29/2/2025", {}},
        {french, "1//2026", {}},
        {american, "12/31/2026", {2026, 12, 31}},
        {american, "1/5/26", {2026, 1, 5}},
        {swedish, "2026-1-5", {2026, 1, 5}},
        {swedish, "2026-01-15", {2026, 1, 15}},
        {swedish, "26-01-15", {}},
    };
    for (const Case &c : cases) {
        // No result becomes a null date, which matches the rows that expect {}.
        const auto read = c.locale.readTypedDate(QString::fromLatin1(c.typed));
        EXPECT_EQ(s(read.value_or(QDate())).toStdString(), s(c.expected).toStdString()) << c.typed;
    }
}
