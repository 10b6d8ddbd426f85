/*
 * Folds, searches and cuts text for the library and its callers. The functions in mString do the
 * work and let errors escape as exceptions, while the Tav exports at the end only convert strings
 * and run them inside guarded, so that a failure comes back as 0 or a null string. Fields are read
 * with two calls: CountSubStr gives their number, and GetField fetches one, counted from 0.
 */
#include "common/mString.h"

#include "common/mDllMain.h"

using namespace mDllMain;

namespace {
// InStr of the original: 1-based, 0 when not found; a start below 1 is refused.
qsizetype inStr(qsizetype start, const QString &text, const QString &searched)
{
    if (start < 1)
        throw VbError(VbErr::kInvalidCall);
    // Comes before the empty-search case, so an empty searched text is not found past the end;
    // this is what stops the loop in lastSubStrInStr.
    if (start > text.size())
        return 0;
    if (searched.isEmpty())
        return start;
    return text.indexOf(searched, start - 1, Qt::CaseSensitive) + 1;
}

QChar plainLetter(QChar c)
{
    switch (c.unicode()) {
    case u'à':
    case u'â':
    case u'ä':
        return QLatin1Char('a');
    case u'é':
    case u'è':
    case u'ê':
    case u'ë':
        return QLatin1Char('e');
    case u'ï':
    case u'î':
        return QLatin1Char('i');
    case u'ö':
    case u'ô':
        return QLatin1Char('o');
    case u'ù':
    case u'ü':
        return QLatin1Char('u');
    case u'ç':
    case u'Ç':
        return QLatin1Char('c');
    default:
        return c;
    }
}
} // namespace

namespace mString {

QString stringSansAccent(const QString &text)
{
    checkPosition(text.size());
    QString result;
    result.reserve(text.size());
    for (const QChar c : text) {
        // One character can lower to two, as İ does; it is then kept as it comes, since
        // plainLetter takes a single one.
        const QString lower = QString(c).toLower();
        result += lower.size() == 1 ? QString(plainLetter(lower.front())) : lower;
    }
    return result.toLower();
}

int16_t lastSubStrInStr(int16_t start, const QString &text, const QString &searched)
{
    qsizetype last = 0;
    qsizetype found = inStr(start, text, searched);
    while (found > 0) {
        checkPosition(found);
        last = found;
        checkPosition(found + 1);
        // Moves on by one character, not past the match, so overlapping matches count: "aa" in
        // "aaa" is found at 1, then at 2, and 2 is returned.
        found = inStr(found + 1, text, searched);
    }
    return static_cast<int16_t>(last);
}

QString trimNull(const QString &text)
{
    const qsizetype at = text.indexOf(QChar(0));
    return at >= 0 ? text.left(at) : text;
}

int16_t CountSubStr(const QString &text, const QString &separator)
{
    if (text.isEmpty())
        return 0;
    // The added separator closes the last field, so "a/b" counts 2.
    QString rest = text + separator;
    int count = 0;
    for (qsizetype at = rest.indexOf(separator); at >= 0; at = rest.indexOf(separator)) {
        ++count;
        checkPosition(count);
        rest.remove(0, at + 1);
    }
    return static_cast<int16_t>(count);
}

QString GetField(const QString &text, const QString &separator, int32_t row, int32_t columns, int32_t column)
{
    // Row 2 of 3 columns with column 1 is field 7; 64 bits hold the product.
    const int64_t wanted = columns == 0 ? column : int64_t(row) * columns + column;
    QString rest = text + separator;
    for (int64_t skipped = 0; skipped < wanted; ++skipped) {
        const qsizetype at = rest.indexOf(separator);
        rest = at >= 0 ? rest.mid(at + separator.size()) : QString();
        // Past the last field: "a/b" becomes "a/b/", and two skips leave nothing.
        if (rest.isEmpty())
            return {};
    }
    const qsizetype at = rest.indexOf(separator);
    return at >= 0 ? rest.left(at) : rest;
}

} // namespace mString

namespace TavAbi {

TavString TavStringSansAccent(TavString text) noexcept
{
    return guarded<TavString>(nullptr, [&] { return toTav(mString::stringSansAccent(fromTav(text))); });
}

int16_t TavLastSubStrInStr(int16_t *start, TavString text, TavString searched) noexcept
{
    return guarded<int16_t>(
        0, [&] { return mString::lastSubStrInStr(start ? *start : int16_t(0), fromTav(text), fromTav(searched)); });
}

TavString TavTrimNull(TavString *text) noexcept
{
    return guarded<TavString>(nullptr, [&] { return toTav(mString::trimNull(fromTav(text ? *text : nullptr))); });
}

} // namespace TavAbi
