/*
 * Writes and reads dates in one locale's habits. fromQLocale turns Qt's patterns and names into
 * the fields of a DateLocale; current gives the one fixed by setCurrent, or else builds one from
 * the user's locale at each call. shortText, longText and format write from those fields, and
 * readDate reads text back, with readTypedDate as a stricter gate in front of it. Writer and
 * reader share the years 1930 to 2029 for two digits, so twoDigitYear and shortText must change
 * together. dateSerial and monthLength do the month arithmetic, for the calendar as well.
 */
#include "datecombo/DateLocale.h"

#include "platform/UserLocale.h"

#include <QList>

namespace {

std::optional<DateLocale> &fixedLocale()
{
    static std::optional<DateLocale> fixed;
    return fixed;
}

// Primary language ids of the platform, for the languages whose words the
// calendar knows (and English).
int primaryLanguageId(QLocale::Language language)
{
    switch (language) {
    case QLocale::German:
        return 7;
    case QLocale::English:
        return 9;
    case QLocale::Spanish:
        return 10;
    case QLocale::French:
        return 12;
    case QLocale::Italian:
        return 16;
    case QLocale::Dutch:
        return 19;
    case QLocale::Portuguese:
        return 22;
    case QLocale::Swedish:
        return 29;
    default:
        return 0;
    }
}

struct ShortFields
{
    QChar first, second, third; // 'd', 'M', 'y' in their order
    int dayRun = 0, monthRun = 0, yearRun = 0;
    QString separator;
};

// The fields of a short date pattern such as "dd/MM/yyyy" or "M/d/yy".
std::optional<ShortFields> shortFields(const QString &pattern)
{
    ShortFields f;
    QList<QChar> letters;
    QString between;
    // Quoted letters are text, not fields. A doubled quote toggles twice and leaves the state as
    // it was.
    bool quoted = false;
    for (qsizetype i = 0; i < pattern.size();) {
        const QChar c = pattern.at(i);
        if (c == u'\'') {
            quoted = !quoted;
            ++i;
            continue;
        }
        if (!quoted && (c == u'd' || c == u'M' || c == u'y')) {
            qsizetype run = 0;
            while (i + run < pattern.size() && pattern.at(i + run) == c)
                ++run;
            letters.append(c);
            (c == u'd' ? f.dayRun : c == u'M' ? f.monthRun : f.yearRun) = static_cast<int>(run);
            i += run;
            continue;
        }
        // Collected only between the first and second field, so text before them, or an ending
        // such as the last dot of "d. M. yyyy.", does not count.
        if (letters.size() == 1)
            between.append(c);
        ++i;
    }
    // Three fields with no run at 0 means d, M and y occur once each. A month in letters, as in "d
    // MMM yyyy", gives nothing, since the short form is written in numbers.
    if (letters.size() != 3 || f.dayRun == 0 || f.dayRun > 2 || f.monthRun == 0 || f.monthRun > 2 || f.yearRun == 0)
        return std::nullopt;
    f.first = letters[0];
    f.second = letters[1];
    f.third = letters[2];
    // One character divides the parts; "d. M. yyyy" is written "d.M.yyyy".
    const QString trimmed = between.trimmed();
    f.separator = trimmed.isEmpty() ? (between.isEmpty() ? QString() : between.left(1)) : trimmed.left(1);
    if (f.separator.isEmpty())
        return std::nullopt;
    return f;
}

// Makes names comparable whatever their accents, case or dots: "Déc." becomes "dec". The
// decomposed form splits é into e and a mark, which is then dropped.
QString folded(const QString &word)
{
    QString out;
    for (const QChar c : word.normalized(QString::NormalizationForm_D))
        if (c.category() != QChar::Mark_NonSpacing && c != u'.')
            out.append(c.toLower());
    return out;
}

int monthOfName(const DateLocale &locale, const QString &word)
{
    const QString key = folded(word);
    if (key.isEmpty())
        return 0;
    for (const QStringList *names : {&locale.monthNames, &locale.monthShortNames})
        for (int m = 0; m < names->size() && m < 12; ++m)
            if (folded(names->at(m)) == key)
                return m + 1;
    // fromQLocale puts twelve long names and then twelve short ones in this list, so index 13
    // gives 13 % 12 + 1 = 2, February.
    for (int i = 0; i < locale.monthOtherNames.size(); ++i)
        if (folded(locale.monthOtherNames.at(i)) == key)
            return i % 12 + 1;
    return 0;
}

bool isSeparatorChar(QChar c)
{
    return c.isSpace() || c == u'/' || c == u'-' || c == u'.' || c == u',';
}

} // namespace

int twoDigitYear(int twoDigits)
{
    return twoDigits < 30 ? 2000 + twoDigits : 1900 + twoDigits;
}

// Accepts months and days outside their range and carries them over: day 31 of February 2024 is 2
// March, day 0 the last of the month before.
QDate dateSerial(int year, int month, int day)
{
    int zeroMonth = month - 1;
    // The division rounds down, where C++ would round towards zero, and must come before zeroMonth
    // is wrapped. Month 0 of 2024 has zeroMonth -1: -((11 + 1) / 12) = -1 gives 2023, and the wrap
    // gives 11, December.
    year += zeroMonth >= 0 ? zeroMonth / 12 : -((11 - zeroMonth) / 12);
    zeroMonth = ((zeroMonth % 12) + 12) % 12;
    return QDate(year, zeroMonth + 1, 1).addDays(day - 1);
}

int monthLength(int year, int month)
{
    const QDate first = dateSerial(year, month, 1);
    return first.daysInMonth();
}

// Moves the blanks around a quoted word inside its quotes: "d 'de' MMMM" becomes "d' de 'MMMM",
// and longLiteral then returns the word with its blanks.
QString windowsLongPicture(const QString &qtPattern)
{
    QString out;
    for (qsizetype i = 0; i < qtPattern.size(); ++i) {
        const QChar c = qtPattern.at(i);
        if (c != u'\'') {
            out.append(c);
            continue;
        }
        const qsizetype close = qtPattern.indexOf(u'\'', i + 1);
        if (close < 0) {
            out.append(qtPattern.mid(i));
            break;
        }
        const QString word = qtPattern.mid(i + 1, close - i - 1);
        const bool blankBefore = out.endsWith(u' ');
        const bool blankAfter = close + 1 < qtPattern.size() && qtPattern.at(close + 1) == u' ';
        if (blankBefore && blankAfter && !word.isEmpty()) {
            out.chop(1);
            out += u'\'' + (u' ' + word + u' ') + u'\'';
            i = close + 1; // the blank after is inside the quotes now
        } else {
            out += qtPattern.mid(i, close - i + 1);
            i = close;
        }
    }
    return out;
}

DateLocale DateLocale::fromQLocale(const QLocale &locale)
{
    DateLocale l;
    const auto fields = shortFields(locale.dateFormat(QLocale::ShortFormat));
    if (fields) {
        const QString order = QString(fields->first) + fields->second + fields->third;
        l.order = order == u"Mdy" ? 0 : order == u"yMd" ? 2 : 1;
        l.separator = fields->separator;
        l.dayLeadingZero = fields->dayRun == 2;
        l.monthLeadingZero = fields->monthRun == 2;
        l.yearDigits = fields->yearRun == 2 ? 2 : 4;
    }
    // else (the C locale's "d MMM yyyy"): day, month, year divided by "/".
    l.longPattern = windowsLongPicture(locale.dateFormat(QLocale::LongFormat));
    for (int m = 1; m <= 12; ++m) {
        l.monthNames.append(locale.monthName(m, QLocale::LongFormat));
        l.monthShortNames.append(locale.monthName(m, QLocale::ShortFormat));
    }
    // Names as they stand alone, which in Czech, for instance, differ from those inside a date;
    // readDate accepts both. They go in as whole blocks of twelve, since monthOfName works back to
    // the month by i % 12.
    for (int m = 1; m <= 12; ++m)
        l.monthOtherNames.append(locale.standaloneMonthName(m, QLocale::LongFormat));
    for (int m = 1; m <= 12; ++m)
        l.monthOtherNames.append(locale.standaloneMonthName(m, QLocale::ShortFormat));
    // Qt counts days from Monday as 1, so Monday lands at index 0, where format looks for
    // dayOfWeek() - 1.
    for (int d = 1; d <= 7; ++d) {
        l.dayNames.append(locale.dayName(d, QLocale::LongFormat));
        l.dayShortNames.append(locale.dayName(d, QLocale::ShortFormat));
    }
    l.firstDayOfWeek = static_cast<int>(locale.firstDayOfWeek()) - 1;
    l.languageId = primaryLanguageId(locale.language());
    return l;
}

DateLocale DateLocale::current()
{
    if (fixedLocale())
        return *fixedLocale();
    return fromQLocale(UserLocale::get());
}

void DateLocale::setCurrent(const std::optional<DateLocale> &fixed)
{
    fixedLocale() = fixed;
}

QString DateLocale::shortText(const QDate &date) const
{
    if (!date.isValid())
        return {};
    const QString day = QString::number(date.day()).rightJustified(dayLeadingZero ? 2 : 1, u'0');
    const QString month = QString::number(date.month()).rightJustified(monthLeadingZero ? 2 : 1, u'0');
    // A year outside the two-digit window is written whole, so that the text
    // reads back as the same date.
    const bool twoDigits = yearDigits == 2 && date.year() >= 1930 && date.year() <= 2029;
    // With two digits, 2007 is written 07, but 1925 stays 1925, because 25 would read as 2025.
    const QString year = twoDigits ? QString::number(date.year() % 100).rightJustified(2, u'0')
                                   : QString::number(date.year()).rightJustified(4, u'0');
    switch (order) {
    case 0:
        return month + separator + day + separator + year;
    case 2:
        return year + separator + month + separator + day;
    default:
        return day + separator + month + separator + year;
    }
}

QString DateLocale::longText(const QDate &date) const
{
    return format(date, longPattern);
}

QString DateLocale::format(const QDate &date, const QString &picture) const
{
    if (!date.isValid())
        return {};
    auto name = [](const QStringList &names, int index) { return index < names.size() ? names.at(index) : QString(); };
    QString out;
    for (qsizetype i = 0; i < picture.size();) {
        const QChar c = picture.at(i);
        if (c == u'\'') {
            const qsizetype close = picture.indexOf(u'\'', i + 1);
            if (close == i + 1) {
                out.append(u'\'');
                i += 2;
                continue;
            }
            out += picture.mid(i + 1, close < 0 ? -1 : close - i - 1);
            i = close < 0 ? picture.size() : close + 1;
            continue;
        }
        if (c != u'd' && c != u'M' && c != u'y') {
            out.append(c);
            ++i;
            continue;
        }
        qsizetype run = 0;
        while (i + run < picture.size() && picture.at(i + run) == c)
            ++run;
        i += run;
        // The run length picks the form: for the 5th, d gives 5, dd 05, ddd the short day name,
        // dddd or longer the full one. Months follow the same rule.
        if (c == u'd') {
            if (run <= 2)
                out += QString::number(date.day()).rightJustified(static_cast<int>(run), u'0');
            else
                out += name(run == 3 ? dayShortNames : dayNames, date.dayOfWeek() - 1);
        } else if (c == u'M') {
            if (run <= 2)
                out += QString::number(date.month()).rightJustified(static_cast<int>(run), u'0');
            else
                out += name(run == 3 ? monthShortNames : monthNames, date.month() - 1);
        } else if (run <= 2) {
            out += QString::number(date.year() % 100).rightJustified(static_cast<int>(run), u'0');
        } else {
            out += QString::number(date.year()).rightJustified(4, u'0');
        }
    }
    return out;
}

std::optional<QDate> DateLocale::readDate(const QString &text) const
{
    struct Token
    {
        QString text;
        bool digits;
    };
    QList<Token> tokens;
    for (qsizetype i = 0; i < text.size();) {
        const QChar c = text.at(i);
        // Text is also cut where digits meet letters, so "10mars2024" gives three tokens.
        // Separators just end a token and are dropped, so repeats and mixtures make no difference.
        if (c.isDigit() || c.isLetter()) {
            const bool digits = c.isDigit();
            qsizetype end = i;
            while (end < text.size() && (digits ? text.at(end).isDigit() : text.at(end).isLetter()))
                ++end;
            tokens.append({text.mid(i, end - i), digits});
            i = end;
        } else if (isSeparatorChar(c) || separator.contains(c)) {
            ++i;
        } else {
            return std::nullopt;
        }
    }

    // Today's year stays when the text gives none, as in "10/03".
    int day = 0, month = 0, year = QDate::currentDate().year();
    QList<Token> numbers;
    int named = 0;
    for (const Token &t : tokens) {
        if (t.digits) {
            numbers.append(t);
        } else {
            // A month still at 0 means no name has been met: a second word or an unknown one
            // refuses the text.
            if (month != 0 || (month = monthOfName(*this, t.text)) == 0)
                return std::nullopt;
            ++named;
        }
    }
    auto readYear = [](const Token &t, int &into) {
        if (t.text.size() > 4)
            return false;
        const int n = t.text.toInt();
        into = t.text.size() <= 2 ? twoDigitYear(n) : n;
        return true;
    };
    // Limits the length, not the value: 45 passes and is caught by the range check at the end.
    auto small = [](const Token &t, int &into) {
        if (t.text.size() > 2)
            return false;
        into = t.text.toInt();
        return true;
    };

    if (tokens.size() == 3 && named == 0) {
        const Token &a = numbers[0], &b = numbers[1], &c = numbers[2];
        bool ok = false;
        // A first number of three digits or more is taken as the year, so "2024-03-10" reads the
        // same whatever the locale's order.
        if (a.text.size() >= 3 || order == 2)
            ok = readYear(a, year) && small(b, month) && small(c, day);
        else if (order == 0)
            ok = small(a, month) && small(b, day) && readYear(c, year);
        else
            ok = small(a, day) && small(b, month) && readYear(c, year);
        if (!ok)
            return std::nullopt;
    } else if (tokens.size() == 3 && named == 1) {
        const Token &a = numbers[0], &b = numbers[1];
        // The month is named, so the locale's order is not asked: "10 mars 2024" and "2024 mars
        // 10" both read.
        const bool yearFirst = a.text.size() >= 3;
        if (!(yearFirst ? readYear(a, year) && small(b, day) : small(a, day) && readYear(b, year)))
            return std::nullopt;
    } else if (tokens.size() == 2 && named == 0) {
        // Order 2 without its year is month then day, like order 0.
        const bool dayFirst = order == 1;
        if (!(small(numbers[0], dayFirst ? day : month) && small(numbers[1], dayFirst ? month : day)))
            return std::nullopt;
    } else if (tokens.size() == 2 && named == 1) {
        // The number is a day: "mars 24" is 24 March of this year, and "mars 2024" is refused.
        if (!small(numbers[0], day))
            return std::nullopt;
    } else {
        return std::nullopt;
    }

    // The month is tested before monthLength, which would carry 13 into the next year rather than
    // refuse it. 31 February fails on the day test.
    if (year < 100 || year > 9999 || month < 1 || month > 12 || day < 1 || day > monthLength(year, month))
        return std::nullopt;
    return QDate(year, month, day);
}

bool DateLocale::isTypedSeparator(QChar c) const
{
    return c == u'/' || c == u'.' || c == u'-' || (!c.isDigit() && separator.contains(c));
}

std::optional<QDate> DateLocale::readTypedDate(const QString &typed) const
{
    // Starts with one empty number so that last() has something to append to. A separator while
    // that number is empty refuses "/3" and "3//4".
    QStringList numbers(1);
    for (const QChar c : typed) {
        if (c.isDigit())
            numbers.last().append(c);
        else if (isTypedSeparator(c) && !numbers.last().isEmpty())
            numbers.append(QString());
        else
            return std::nullopt;
    }
    if (numbers.size() != 3)
        return std::nullopt;
    // The day and month of one or two digits, the year whole (or of two
    // where the format has two): then it reads as any short date does.
    const int yearAt = order == 2 ? 0 : 2;
    for (int i = 0; i < 3; ++i) {
        const qsizetype n = numbers.at(i).size();
        // A final separator leaves an empty last number, which fails here. With order 1 and four
        // year digits, "10/3/24" is refused, though readDate would take it.
        if (i == yearAt ? !(n == 4 || (n == 2 && yearDigits == 2)) : (n < 1 || n > 2))
            return std::nullopt;
    }
    return readDate(typed);
}

QString DateLocale::longLiteral() const
{
    // Takes the first quoted text; a pattern with no quote, or one left open, gives an empty
    // string.
    const qsizetype first = longPattern.indexOf(u'\'');
    if (first < 0)
        return {};
    const qsizetype second = longPattern.indexOf(u'\'', first + 1);
    if (second < 0)
        return {};
    return longPattern.mid(first + 1, second - first - 1);
}
