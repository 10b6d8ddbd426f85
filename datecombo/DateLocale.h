#pragma once

#include <QDate>
#include <QLocale>
#include <QString>
#include <QStringList>
#include <optional>

// The regional facts that date editing reads from the user's locale: the
// short date's separator, order and leading zeros, the long date's picture,
// day and month names, the first day of the week and the language. Read
// afresh for every event, so a change of the regional settings takes effect
// at once; tests hand in a fixed set instead.
struct DateLocale
{
    QString separator = QStringLiteral("/");
    int order = 1; // 0 month-day-year, 1 day-month-year, 2 year-month-day
    bool dayLeadingZero = true;
    bool monthLeadingZero = true;
    int yearDigits = 4; // 2 or 4
    // The long date picture with d, M, y fields and quoted words; a quoted
    // word between blanks keeps its blanks inside the quotes (" de ").
    QString longPattern = QStringLiteral("dddd d MMMM yyyy");
    QStringList monthNames;      // full, January first
    QStringList monthShortNames; // abbreviated, January first
    QStringList monthOtherNames; // further spellings accepted when reading
    QStringList dayNames;        // full, Monday first
    QStringList dayShortNames;   // abbreviated, Monday first
    int firstDayOfWeek = 0;      // 0 Monday ... 6 Sunday
    int languageId = 0;          // primary language id of the user's language

    static DateLocale fromQLocale(const QLocale &locale);
    // The user's locale (UserLocale::get()), unless a fixed set was given.
    static DateLocale current();
    static void setCurrent(const std::optional<DateLocale> &fixed);

    // The named formats "short date" and "long date".
    QString shortText(const QDate &date) const;
    QString longText(const QDate &date) const;
    QString format(const QDate &date, const QString &picture) const;

    // Reads a date text leniently: three parts (or day and month of the
    // current year) divided by blanks or punctuation, numbers in the short
    // date's order or a month name; one or two year digits go through the
    // two-digit-year window. A weekday name is not read.
    std::optional<QDate> readDate(const QString &text) const;
    // A date typed whole, key after key: three numbers in the short date's
    // order, each divided from the next by one typed separator; the day and
    // the month of one or two digits, the year of four (or of the two the
    // short date writes). Nothing while it is not complete.
    std::optional<QDate> readTypedDate(const QString &typed) const;
    // "/", "." and "-", and the short date's own separator: typed, each ends
    // the part.
    bool isTypedSeparator(QChar c) const;

    // The text between the first two apostrophes of the long picture.
    QString longLiteral() const;
};

// 00..29 are 2000..2029, 30..99 are 1930..1999.
int twoDigitYear(int twoDigits);
// The date of year, month and day, a day or month out of range carried over
// into the next (or back into the previous) month or year.
QDate dateSerial(int year, int month, int day);
int monthLength(int year, int month);
// The locale's long date pattern written as the platform writes pictures:
// a quoted word standing between blanks takes the blanks inside its quotes.
QString windowsLongPicture(const QString &qtPattern);
