/*
 * Edits a date in the locale's long format part by part: clicks, Left, Right and separators pick a
 * part, while Up, Down, Home, End and digits change its value. The constructor reduces the long
 * picture to m_letters, one field letter per part; measure fills m_starts and m_lengths to the
 * same count, and selectPart turns an index into PosSelection, LngSelection and m_letter.
 * Selecting needs a measure first, so KeyDown and KeyPress run Key_Up before they look at the
 * part. After a change of date the new long text is measured again, because names of other lengths
 * move the parts.
 */
#include "datecombo/LongDateCls.h"

#include <algorithm>

namespace {
// Letters beyond a-z that belong to a word; isLetterOrDigit takes any character outside these,
// a-z, A-Z and 0-9 as a divider.
const QString kAccented = QStringLiteral(u"éèàáçêâäÄÂëËÊùûüÜÛìíîïæòóôõöÿ");

bool isDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

bool isPartLetter(QChar c)
{
    return c == u'd' || c == u'M' || c == u'y';
}

// A dash next to a digit divides (12-05-2005); between letters it belongs
// to the word (mardi-gras).
bool dashNextToDigit(const QString &text, qsizetype i)
{
    return (i > 0 && isDigit(text.at(i - 1))) || (i + 1 < text.size() && isDigit(text.at(i + 1)));
}

bool isSeparatorAt(const QString &text, qsizetype i)
{
    const QChar c = text.at(i);
    if (c == u'-')
        return dashNextToDigit(text, i);
    return !LongDateCls::isLetterOrDigit(c);
}
} // namespace

bool LongDateCls::isLetterOrDigit(QChar c)
{
    return isDigit(c) || (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || kAccented.contains(c);
}

LongDateCls::LongDateCls(DateLocale locale) : DateMask(std::move(locale))
{
    m_picture = m_locale.longPattern;
    m_literal = m_locale.longLiteral();
    // Only the last letter of a run is kept, the one not followed by a letter or digit: "dddd d
    // MMMM yyyy" gives d, d, M, y.
    for (qsizetype i = 0; i < m_picture.size(); ++i) {
        const QChar c = m_picture.at(i);
        if (isPartLetter(c) && (i + 1 == m_picture.size() || !isLetterOrDigit(m_picture.at(i + 1))))
            m_letters.append(c);
    }
}

// Marks the first two places of the quoted literal, all but its last character. In "5 de mayo de
// 2005" with " de ", positions 1 to 3 are marked and the blank at 4 is not, so it still divides
// and "mayo" is found to start at 5.
QList<bool> LongDateCls::excludedStretches(const QString &text) const
{
    QList<bool> excluded(text.size(), false);
    if (m_literal.isEmpty())
        return excluded;
    qsizetype at = text.indexOf(m_literal);
    for (int n = 0; n < 2 && at >= 0; ++n) {
        for (qsizetype i = at; i < at + m_literal.size() - 1; ++i)
            excluded[i] = true;
        at = text.indexOf(m_literal, at + 1);
    }
    return excluded;
}

// A part starts at 0, unless the text opens with a blank, and after each divider directly followed
// by a letter or digit: "jeudi 5 mai 2005" gives 0, 6, 8, 12.
void LongDateCls::FindPartStarts(const QString &text)
{
    const QList<bool> excluded = excludedStretches(text);
    QList<int> found;
    if (!text.startsWith(u' '))
        found.append(0);
    for (qsizetype i = 0; i + 1 < text.size(); ++i)
        if (!excluded[i] && isSeparatorAt(text, i) && isLetterOrDigit(text.at(i + 1)))
            found.append(static_cast<int>(i) + 1);
    // Sized by m_letters so that one index fits all three lists; starts beyond that are dropped
    // and parts not found stay at 0.
    m_starts = QList<int>(m_letters.size(), 0);
    for (qsizetype p = 0; p < m_starts.size() && p < found.size(); ++p)
        m_starts[p] = found[p];
}

// Counts the characters of each word in turn, so "jeudi 5 mai 2005" gives 5, 1, 3, 4.
void LongDateCls::MeasurePartLengths(const QString &text)
{
    const QList<bool> excluded = excludedStretches(text);
    m_lengths = QList<int>(m_letters.size(), 0);
    qsizetype part = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (excluded[i] || !(isLetterOrDigit(c) || c == u'-'))
            continue;
        if (c == u'-') {
            if (dashNextToDigit(text, i))
                continue;
            // The letter before the dash has already closed the word, so the dash steps back into
            // it: "mardi-gras" is one part of length 10.
            part = std::max<qsizetype>(0, part - 1);
        }
        if (part < m_lengths.size())
            ++m_lengths[part];
        if (i + 1 == text.size() || !isLetterOrDigit(text.at(i + 1)))
            ++part;
    }
}

// A text that reads as a date directly is measured as its long form, so the positions may belong
// to the rewritten text rather than the one passed in.
void LongDateCls::measure(const QString &text)
{
    const auto date = m_locale.readDate(text);
    const QString written = date ? m_locale.longText(*date) : text;
    FindPartStarts(written);
    MeasurePartLengths(written);
}

// Cuts the first two literals to one character and drops everything up to the first divider:
// "jueves 5 de mayo de 2005" becomes "jueves 5 mayo 2005", then "5 mayo 2005". A dash does not end
// the first word, and a text without divider comes back whole.
QString LongDateCls::ParsableText(const QString &text) const
{
    QString t = text;
    if (!m_literal.isEmpty()) {
        const qsizetype first = t.indexOf(m_literal);
        if (first >= 0) {
            t.remove(first + 1, m_literal.size() - 1);
            const qsizetype second = t.indexOf(m_literal, first + 1);
            if (second >= 0)
                t.remove(second + 1, m_literal.size() - 1);
        }
    }
    for (qsizetype i = 0; i < t.size(); ++i)
        if (!(isLetterOrDigit(t.at(i)) || t.at(i) == u'-'))
            return t.mid(i + 1);
    return t;
}

// The direct reading comes first, because ParsableText always drops the first word and would lose
// the day of a text without weekday.
std::optional<QDate> LongDateCls::dateOfText(const QString &text) const
{
    if (const auto date = m_locale.readDate(text))
        return date;
    return m_locale.readDate(ParsableText(text));
}

// Matches the start exactly; a position inside a part, or unknown, counts as part 0.
int LongDateCls::CurrentPartIndex() const
{
    for (qsizetype p = 0; p < m_starts.size(); ++p)
        if (m_starts[p] == PosSelection)
            return static_cast<int>(p);
    return 0;
}

void LongDateCls::selectPart(int index)
{
    // An index outside the parts, such as the -1 passed for a picture without fields, clears the
    // selection and the letter.
    if (index < 0 || index >= m_starts.size()) {
        PosSelection = 0;
        LngSelection = 0;
        m_letter = QChar();
        return;
    }
    PosSelection = static_cast<int16_t>(m_starts[index]);
    LngSelection = static_cast<int16_t>(m_lengths[index]);
    m_letter = m_letters[index];
}

void LongDateCls::moveTo(int next, const std::optional<QDate> &textDate)
{
    selectPart(next);
    // An unreadable text also differs from the held date, so leaving a part with such a text sets
    // DateChange too.
    if (textDate != std::optional<QDate>(dates)) {
        dates = dateSerial(dates.year(), dates.month(), dates.day());
        DateChange = true;
    }
}

// Rebuilds the measures and m_letter from the held date and PosSelection. A position that starts
// no part falls back to the first.
void LongDateCls::Key_Up()
{
    measure(m_locale.longText(dates));
    int index = 0;
    for (qsizetype p = 1; p < m_starts.size(); ++p)
        if (m_starts[p] == PosSelection) {
            index = static_cast<int>(p);
            break;
        }
    selectPart(m_letters.isEmpty() ? -1 : index);
}

QList<DateMask::Part> LongDateCls::partsOf(const QString &text)
{
    measure(text);
    QList<Part> parts;
    for (qsizetype p = 0; p < m_starts.size(); ++p)
        parts.append({m_starts[p], m_lengths[p]});
    return parts;
}

void LongDateCls::MouseDown(double x, double, MaskTextBox *window, const QString &text)
{
    measure(text);
    if (m_letters.isEmpty()) {
        selectPart(-1);
        return;
    }
    // A part is picked once x lies right of the character before its start, so a click left of the
    // second part's boundary picks the first.
    int index = 0;
    for (qsizetype k = 1; k < m_starts.size(); ++k) {
        const int boundary = window ? window->charX(m_starts[k] - 1) : -1;
        if (x > boundary)
            index = static_cast<int>(k);
        else
            break;
    }
    selectPart(index);
}

void LongDateCls::KeyDown(int16_t &KeyCode, int16_t &)
{
    // The text's date is only compared in moveTo; the values changed below come from the held
    // date.
    const auto textDate = dateOfText(Text);
    int day = dates.day(), month = dates.month(), year = dates.year();
    Key_Up();
    int current = CurrentPartIndex();
    if (TextHwnd)
        TextHwnd->scrollToCaret();
    const int n = static_cast<int>(m_letters.size());
    if (n == 0)
        return;

    if (KeyCode == VbKey::kLeft || KeyCode == VbKey::kRight) {
        moveTo(KeyCode == VbKey::kLeft ? (current == 0 ? n - 1 : current - 1) : (current == n - 1 ? 0 : current + 1),
               textDate);
        return;
    }
    if (KeyCode != VbKey::kUp && KeyCode != VbKey::kDown && KeyCode != VbKey::kHome && KeyCode != VbKey::kEnd)
        return;

    const QChar letter = m_letter.toLower();
    // Moving month or year keeps the day within the new month: 31 January with Up becomes 28 or 29
    // February, not a day in March.
    auto clampDay = [&] { day = std::min(day, monthLength(year, month)); };
    const bool up = KeyCode == VbKey::kUp, down = KeyCode == VbKey::kDown;
    if (letter == u'd') {
        const int last = monthLength(year, month);
        if (up || down)
            DateChange = true;
        // The day turns round within its month without touching the month: Up on 31 May gives 1
        // May, Down on 1 May gives 31 May.
        day = up                        ? (day >= last ? 1 : day + 1)
              : down                    ? (day <= 1 ? last : day - 1)
              : KeyCode == VbKey::kHome ? 1
                                        : last;
    } else if (letter == u'm') {
        if (up || down)
            DateChange = true;
        month = up                        ? (month >= 12 ? 1 : month + 1)
                : down                    ? (month <= 1 ? 12 : month - 1)
                : KeyCode == VbKey::kHome ? 1
                                          : 12;
        clampDay();
    } else if (letter == u'y') {
        if (up || down) {
            year += up ? 1 : -1;
            DateChange = true;
            // Stepping past a bound holds the year there and takes DateChange back, as nothing
            // moved.
            if (up && year > max_Year) {
                year = max_Year;
                DateChange = false;
            } else if (down && year < min_Year) {
                year = min_Year;
                DateChange = false;
            }
        } else {
            year = KeyCode == VbKey::kHome ? min_Year : max_Year;
        }
        clampDay();
    } else {
        return;
    }
    dates = dateSerial(year, month, day);
    // The part is selected again by index, not position: from "mardi 10 mai 2005" to "mercredi 11
    // mai 2005" the day moves from 6 to 9.
    measure(m_locale.longText(dates));
    selectPart(current);
}

void LongDateCls::KeyPress(int16_t &KeyAscii)
{
    const auto textDate = dateOfText(Text);
    // Digits build on the date in the text when it can be read, otherwise on the held date.
    const QDate base = textDate ? *textDate : dates;
    int day = base.day(), month = base.month(), year = base.year();
    Key_Up();
    const int current = CurrentPartIndex();
    // Read after Key_Up, which sets the position and length. One character more is asked for, but
    // mid() stops at the end of the text, so a year standing last yields just its digits.
    const QString yearPiece = Text.mid(PosSelection, LngSelection + 1);

    if (KeyAscii < u'0' || KeyAscii > u'9') {
        const bool separator = m_locale.isTypedSeparator(QChar(KeyAscii));
        if (!separator && KeyAscii != u'+')
            beep();
        KeyAscii = 0;
        const int n = static_cast<int>(m_letters.size());
        if (!separator || n == 0)
            return;
        // A separator ends the part: the next field takes what follows (a
        // weekday name and the day beside it are one field).
        int next = (current + 1) % n;
        // Going from the weekday in d, d, M, y skips the day and lands on the month; the test
        // against current ends the loop when all fields share one letter.
        while (next != current && m_letters[next] == m_letters[current])
            next = (next + 1) % n;
        moveTo(next, textDate);
        return;
    }
    const int k = KeyAscii - u'0';
    const QChar letter = m_letter.toLower();
    if (letter == u'd') {
        // In a 31-day month, 5 typed on day 1 gives 15, while on day 3 it gives 5, since 35 is
        // over the limit.
        const QString candidate = retypeDayOrMonth(day, k, monthLength(year, month), QString());
        replaceSelection(candidate);
        day = candidate.toInt();
    } else if (letter == u'm') {
        month = retypeDayOrMonth(month, k, 12, QString()).toInt();
    } else if (letter == u'y' && yearPiece.size() == 2) {
        const int n = yearPiece.toInt();
        // Below 10 the digit is appended: 05 and 7 give 57, hence 1957. From 10 on a new value
        // starts: 98 and 7 give 07, hence 2007, while a 0 keeps the year's own two digits.
        QString candidate;
        if (n < 10)
            candidate = QString::number(n) + QString::number(k);
        else if (k == 0)
            candidate = QString::number(year % 100).rightJustified(2, u'0');
        else
            candidate = QStringLiteral("0") + QString::number(k);
        // Bounded on both sides, as in the short format: month and day kept.
        year = std::clamp(twoDigitYear(candidate.toInt()), static_cast<int>(min_Year),
                          std::max(static_cast<int>(min_Year), static_cast<int>(max_Year)));
        replaceSelection(candidate);
    } else if (letter == u'y' && yearPiece.size() == 4) {
        // Digits push in from the right, and a complete year starts again from 0000: 1, 9, 9, 8
        // show 0001, 0019, 0199, 1998. The year is taken over only from 1000 on; a first 0 writes
        // the current year back.
        const QString typed = yearPiece.toInt() >= 1000 ? QStringLiteral("0000") : yearPiece;
        QString candidate;
        if (typed == u"0000" && k == 0) {
            candidate = QString::number(year).rightJustified(4, u'0');
        } else {
            candidate = (typed + QString::number(k)).right(4);
            if (candidate.toInt() >= 1000) {
                year = candidate.toInt();
                if (year < min_Year)
                    year = min_Year, month = 1, day = 1;
                else if (year > max_Year)
                    year = max_Year, month = 12, day = 31;
            }
        }
        replaceSelection(candidate);
    } else {
        return; // the key goes to the text box as typed
    }
    KeyAscii = 0;

    // Nothing is clamped here, so dateSerial carries a surplus day over: 31 January with 1 typed
    // on the month asks for 31 November and gives 1 December.
    const QDate built = dateSerial(year, month, day);
    if (built != dates) {
        dates = built;
        DateChange = true;
    }
    measure(m_locale.longText(dates));
    selectPart(current);
}
