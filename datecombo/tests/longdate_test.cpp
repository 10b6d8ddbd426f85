#include "MaskTestBox.h"
#include "datecombo/LongDateCls.h"

#include <gtest/gtest.h>

namespace {

DateLocale withPicture(DateLocale locale, const QString &picture)
{
    locale.longPattern = picture;
    return locale;
}

DateLocale spanishLocale()
{
    return DateLocale::fromQLocale(QLocale(QLocale::Spanish, QLocale::Spain));
}

struct Key
{
    QDate dates;
    int pos, length;
    bool change;
    int16_t ascii;
    QString text;
};

Key keyDown(const DateLocale &locale, const QDate &date, int pos, int16_t code)
{
    LongDateCls mask(locale);
    FakeBox box;
    box.text = locale.longText(date);
    mask.Text = box.text;
    mask.dates = date;
    mask.PosSelection = static_cast<int16_t>(pos);
    mask.min_Year = 1980;
    mask.max_Year = 2107;
    mask.TextHwnd = &box;
    int16_t shift = 0;
    mask.KeyDown(code, shift);
    return {mask.dates, mask.PosSelection, mask.LngSelection, mask.DateChange, 0, box.text};
}

Key keyPress(const DateLocale &locale, const QString &text, const QDate &date, int pos, QChar c, int16_t minYear = 1980,
             int16_t maxYear = 2107)
{
    LongDateCls measure(locale);
    measure.dates = date;
    measure.PosSelection = static_cast<int16_t>(pos);
    measure.Key_Up();
    LongDateCls mask(locale);
    FakeBox box;
    box.text = text;
    box.setSelection(pos, measure.LngSelection);
    mask.Text = text;
    mask.dates = date;
    mask.PosSelection = static_cast<int16_t>(pos);
    mask.min_Year = minYear;
    mask.max_Year = maxYear;
    mask.TextHwnd = &box;
    int16_t ascii = c.unicode();
    mask.KeyPress(ascii);
    return {mask.dates, mask.PosSelection, mask.LngSelection, mask.DateChange, ascii, box.text};
}

} // namespace

TEST(LongDateCls, PartsOfTheLongText)
{
    const DateLocale french = frenchLocale();
    ASSERT_EQ(french.longPattern, QStringLiteral("dddd d MMMM yyyy"));
    LongDateCls mask(french);
    EXPECT_EQ(mask.partLetters(), (QList<QChar>{u'd', u'd', u'M', u'y'}));
    mask.measure(QStringLiteral("lundi 12 mai 2005"));
    EXPECT_EQ(mask.starts(), (QList<int>{0, 6, 9, 13}));
    EXPECT_EQ(mask.lengths(), (QList<int>{5, 2, 3, 4}));

    // A dash between letters belongs to the word; next to digits it divides.
    mask.measure(QStringLiteral("mardi-gras 12 mai 2005"));
    EXPECT_EQ(mask.starts(), (QList<int>{0, 11, 14, 18}));
    EXPECT_EQ(mask.lengths(), (QList<int>{10, 2, 3, 4}));

    // The quoted word of the picture is never a part.
    const DateLocale spanish = spanishLocale();
    ASSERT_EQ(spanish.longPattern, QStringLiteral("dddd, d' de 'MMMM' de 'yyyy"));
    LongDateCls es(spanish);
    EXPECT_EQ(es.literal(), QStringLiteral(" de "));
    EXPECT_EQ(es.partLetters(), (QList<QChar>{u'd', u'd', u'M', u'y'}));
    es.measure(QStringLiteral("lunes, 12 de mayo de 2005"));
    EXPECT_EQ(es.starts(), (QList<int>{0, 7, 13, 21}));
    EXPECT_EQ(es.lengths(), (QList<int>{5, 2, 4, 4}));
    EXPECT_EQ(es.ParsableText(QStringLiteral("lunes, 12 de mayo de 2005")), QStringLiteral(" 12 mayo 2005"));
    EXPECT_EQ(es.dateOfText(QStringLiteral("jueves, 12 de mayo de 2005")), QDate(2005, 5, 12));

    // Other pictures: weekday, month, day, year.
    LongDateCls us(withPicture(french, QStringLiteral("dddd, MMMM dd, yyyy")));
    EXPECT_EQ(us.partLetters(), (QList<QChar>{u'd', u'M', u'd', u'y'}));
}

TEST(LongDateCls, ClickSelectsTheWordUnderThePointer)
{
    LongDateCls mask(frenchLocale());
    FakeBox box;
    box.text = QStringLiteral("lundi 12 mai 2005");
    mask.MouseDown(100, 0, &box, box.text); // inside "mai"
    EXPECT_EQ(mask.PosSelection, 9);
    EXPECT_EQ(mask.LngSelection, 3);
    mask.MouseDown(0, 0, &box, box.text);
    EXPECT_EQ(mask.PosSelection, 0);
    EXPECT_EQ(mask.LngSelection, 5);
}

TEST(LongDateCls, KeysStepByThePartLetter)
{
    const DateLocale french = frenchLocale();
    // The weekday is a day part: Up goes to the next day, the part stays.
    Key k = keyDown(french, QDate(2005, 5, 16), 0, 38);
    EXPECT_EQ(k.dates, QDate(2005, 5, 17));
    EXPECT_EQ(k.pos, 0);
    EXPECT_EQ(k.length, 5); // mardi
    EXPECT_TRUE(k.change);

    // The month part grows with a longer name: 31 mai + 1 month = 30 juin.
    const DateLocale plain = withPicture(french, QStringLiteral("d MMMM yyyy"));
    k = keyDown(plain, QDate(2005, 5, 31), 3, 38);
    EXPECT_EQ(k.dates, QDate(2005, 6, 30));
    EXPECT_EQ(k.pos, 3);
    EXPECT_EQ(k.length, 4);

    // Year bounds, Home and End.
    EXPECT_FALSE(keyDown(plain, QDate(2107, 5, 3), 6, 38).change);
    EXPECT_EQ(keyDown(plain, QDate(2004, 2, 29), 11, 36).dates, QDate(1980, 2, 29));
    EXPECT_EQ(keyDown(plain, QDate(2005, 5, 3), 0, 35).dates, QDate(2005, 5, 31));

    // Right from the year selects the weekday, Left from the weekday the year.
    const QDate date(2005, 5, 16);
    k = keyDown(french, date, 13, 39);
    EXPECT_EQ(k.pos, 0);
    EXPECT_EQ(k.length, 5);
    k = keyDown(french, date, 0, 37);
    EXPECT_EQ(k.pos, 13);
    EXPECT_EQ(k.length, 4);

    // No keypad keys in the long format.
    k = keyDown(french, date, 6, 107);
    EXPECT_EQ(k.dates, date);
    EXPECT_FALSE(k.change);
}

TEST(LongDateCls, TypedDigits)
{
    const DateLocale plain = withPicture(frenchLocale(), QStringLiteral("d MMMM yyyy"));
    // Day 12: 5 restarts the day, then 1 makes 51, too large: 1.
    Key k = keyPress(plain, QStringLiteral("12 mai 2005"), QDate(2005, 5, 12), 0, u'5');
    EXPECT_EQ(k.dates, QDate(2005, 5, 5));
    EXPECT_EQ(k.text, QStringLiteral("5 mai 2005"));
    k = keyPress(plain, QStringLiteral("5 mai 2005"), QDate(2005, 5, 5), 0, u'1');
    EXPECT_EQ(k.dates, QDate(2005, 5, 1));

    // Month 5 and 2 make 52, too large: February; 31 February is 3 March.
    k = keyPress(plain, QStringLiteral("31 mai 2005"), QDate(2005, 5, 31), 3, u'2');
    EXPECT_EQ(k.dates, QDate(2005, 3, 3));
    EXPECT_EQ(k.ascii, 0);
    EXPECT_EQ(k.text, QStringLiteral("31 mai 2005")) << "the month name is written by the control";

    // Four-digit year in the last word.
    k = keyPress(plain, QStringLiteral("12 mai 2005"), QDate(2005, 5, 12), 7, u'2');
    EXPECT_EQ(k.text, QStringLiteral("12 mai 0002"));
    EXPECT_EQ(k.dates, QDate(2005, 5, 12));
    k = keyPress(plain, QStringLiteral("12 mai 0200"), QDate(2005, 5, 12), 7, u'7');
    EXPECT_EQ(k.dates, QDate(2007, 5, 12));

    // A year that is not the last word takes no digits.
    const DateLocale yearFirst = withPicture(frenchLocale(), QStringLiteral("yyyy MMMM d"));
    k = keyPress(yearFirst, QStringLiteral("2005 mai 12"), QDate(2005, 5, 12), 0, u'2');
    EXPECT_EQ(k.ascii, u'2');
    EXPECT_EQ(k.dates, QDate(2005, 5, 12));

    // A two-digit year is held within both bounds, day and month kept.
    const DateLocale shortYear = withPicture(frenchLocale(), QStringLiteral("d MMMM yy"));
    k = keyPress(shortYear, QStringLiteral("5 mars 99"), QDate(1999, 3, 5), 7, u'8', 1900, 2005);
    EXPECT_EQ(k.dates, QDate(2005, 3, 5));
    k = keyPress(shortYear, QStringLiteral("5 mars 99"), QDate(1999, 3, 5), 7, u'8', 1900, 2107);
    EXPECT_EQ(k.dates, QDate(2008, 3, 5));
    k = keyPress(shortYear, QStringLiteral("5 mars 05"), QDate(2005, 3, 5), 7, u'7', 1980, 2107);
    EXPECT_EQ(k.dates, QDate(1980, 3, 5));
}
