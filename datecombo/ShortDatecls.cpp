/*
 * Edits a short date one part at a time. Each handler finds the separators in Text, turns
 * PosSelection into a part number, and lets the locale's order say whether that part is the day,
 * month or year. Arrows and digits then work out a new date in dates, while PosSelection and
 * LngSelection tell the caller what to select next and DateChange flags a date to take over. Text,
 * dates, PosSelection and the year bounds must therefore be set before a key is handed in. The
 * factory that picks the short or long mask is here too.
 */
#include "datecombo/ShortDatecls.h"

#include "datecombo/LongDateCls.h"

#include <algorithm>
#include <cmath>

// Works out the text of a day or month after one more digit. A one-digit value is extended, so 1
// then 2 gives 12; a two-digit value starts again, so 12 then 5 gives 5, or 05 when zero holds
// "0".
QString retypeDayOrMonth(int value, int digit, int limit, const QString &zero)
{
    const QString k = QString::number(digit);
    QString candidate;
    if (value <= 9)
        candidate = QString::number(value) + k;
    else if (digit == 0)
        candidate = QString::number(value);
    else
        candidate = zero + k;
    // An extension past the limit falls back to one digit: 3 then 5 with limit 31 gives 5. A typed
    // 0 keeps the old value instead (5 then 0 would be 50, so 5 stays), which keeps day or month 0
    // from arising.
    if (candidate.toInt() > limit)
        candidate = digit == 0 ? zero + QString::number(value) : zero + k;
    return candidate;
}

// The caller owns the mask. A format other than 0 or 1 gives a null pointer, so the result needs a
// test unless the format was checked before.
std::unique_ptr<DateMask> newDateMask(int dateFormat, const DateLocale &locale)
{
    if (dateFormat == 0)
        return std::make_unique<ShortDatecls>(locale);
    if (dateFormat == 1)
        return std::make_unique<LongDateCls>(locale);
    return nullptr;
}

ShortDatecls::Separators ShortDatecls::separatorsOf(const QString &text) const
{
    Separators s;
    const QString &sep = m_locale.separator;
    // An empty separator would match at index 0, so it is reported as no separator at all.
    if (sep.isEmpty())
        return s;
    const qsizetype first = text.indexOf(sep, 0, Qt::CaseInsensitive);
    if (first < 0)
        return s;
    s.s1 = static_cast<int>(first) + 1;
    const qsizetype second = text.indexOf(sep, first + 1, Qt::CaseInsensitive);
    s.s2 = second < 0 ? 0 : static_cast<int>(second) + 1;
    return s;
}

int ShortDatecls::partAt(int pos, const Separators &s) const
{
    // Maps the start of a selection to a part. In 1/5/2024 the parts start at 0, 2 and 4, in
    // 05/12/2024 at 0, 3 and 6. Position 1 and those past 8 start no part and give 0, which the
    // handlers take as nothing to edit.
    switch (pos) {
    case 0:
        return 1;
    case 2:
    case 3:
        return 2;
    case 4:
    case 6:
    case 7:
    case 8:
        return 3;
    case 5:
        // Year-month-day with a two-digit year: the day starts at 5 when the
        // month has one digit; with a four-digit year the month starts there.
        if (m_locale.order == 2)
            return s.s1 - 1 == 2 ? 3 : 2;
        return 3;
    default:
        return 0;
    }
}

ShortDatecls::Kind ShortDatecls::kindOf(int part) const
{
    static constexpr Kind kinds[3][3] = {{Month, Day, Year}, {Day, Month, Year}, {Year, Month, Day}};
    if (part < 1 || part > 3)
        return None;
    // Rows are the locale orders 0, 1 and 2; the clamp keeps another order number from indexing
    // outside the table.
    const int order = std::clamp(m_locale.order, 0, 2);
    return kinds[order][part - 1];
}

int ShortDatecls::partStart(int part, const Separators &s) const
{
    // The 1-based position of a separator equals the 0-based index of the character after it, so
    // s1 and s2 serve directly as starts.
    return part == 1 ? 0 : part == 2 ? s.s1 : s.s2;
}

int ShortDatecls::partLength(int part, const Separators &s, const QString &text) const
{
    int length = 0;
    if (part == 1)
        length = s.s1 - 1;
    else if (part == 2)
        length = s.s2 - s.s1 - 1;
    else
        length = static_cast<int>(text.size()) - s.s2;
    // With no separator s1 is 0 and the first length would be -1; the selection length must not go
    // negative.
    return std::max(0, length);
}

void ShortDatecls::selectPart(int part, const Separators &s, const QString &text)
{
    PosSelection = static_cast<int16_t>(partStart(part, s));
    LngSelection = static_cast<int16_t>(partLength(part, s, text));
}

QList<DateMask::Part> ShortDatecls::partsOf(const QString &text)
{
    const Separators s = separatorsOf(text);
    QList<Part> parts;
    for (int part = 1; part <= 3; ++part)
        parts.append({partStart(part, s), partLength(part, s, text)});
    return parts;
}

void ShortDatecls::moveToPart(bool left, int part, const Separators &s)
{
    // Moves in a ring: left from part 1 goes to 3, right from 3 goes to 1.
    const int next = left ? (part == 1 ? 3 : part - 1) : (part == 3 ? 1 : part + 1);
    selectPart(next, s, Text);
    // A half-typed year such as 0020 leaves Text and dates apart. Raising DateChange on leaving
    // the part makes the held date count as one to apply again.
    if (m_locale.readDate(Text) != std::optional<QDate>(dates)) {
        dates = dateSerial(dates.year(), dates.month(), dates.day());
        DateChange = true;
    }
}

void ShortDatecls::MouseDown(double x, double, MaskTextBox *window, const QString &text)
{
    const Separators s = separatorsOf(text);
    auto boundary = [&](int index) { return window && index >= 0 ? window->charX(index) : -1; };
    // s1 - 1 is the 0-based index of the separator itself, so a click up to its x selects the part
    // before it. A missing separator or window gives -1, and a click at x 0 or more then falls
    // through to part 3.
    const int b1 = s.s1 > 0 ? boundary(s.s1 - 1) : -1;
    const int b2 = s.s2 > 0 ? boundary(s.s2 - 1) : -1;
    if (x <= b1)
        selectPart(1, s, text);
    else if (x <= b2)
        selectPart(2, s, text);
    else
        selectPart(3, s, text);
    LastPos = static_cast<int16_t>(std::nearbyint(x));
}

void ShortDatecls::Key_Up()
{
    const Separators s = separatorsOf(Text);
    const int part = partAt(PosSelection, s);
    if (part == 0) {
        LngSelection = 0;
        return;
    }
    if (part == 3) {
        // The last part is measured on the held date written afresh, except at position 5, where
        // Text itself is measured; s2 comes from Text in both cases.
        const QString measured = PosSelection == 5 ? Text : m_locale.shortText(dates);
        LngSelection = static_cast<int16_t>(std::max(0, static_cast<int>(measured.size()) - s.s2));
        return;
    }
    LngSelection = static_cast<int16_t>(partLength(part, s, Text));
}

void ShortDatecls::KeyDown(int16_t &KeyCode, int16_t &)
{
    if (TextHwnd)
        TextHwnd->scrollToCaret();
    const Separators s = separatorsOf(Text);
    const int part = partAt(PosSelection, s);
    if (part == 0)
        return;
    const Kind kind = kindOf(part);
    int day = dates.day(), month = dates.month(), year = dates.year();
    const int lengthBefore = partLength(part, s, Text);

    // Changing the month or year can leave a day that does not exist: 31 January stepped up a
    // month becomes the last day of February, not a day in March.
    auto clampDay = [&] { day = std::min(day, monthLength(year, month)); };
    bool stepped = true;
    switch (KeyCode) {
    case VbKey::kUp:
    case VbKey::kAdd:
    case VbKey::kDown:
    case VbKey::kSubtract: {
        const bool up = KeyCode == VbKey::kUp || KeyCode == VbKey::kAdd;
        DateChange = true;
        if (kind == Day) {
            const int last = monthLength(year, month);
            // The day wraps inside its month and the month, below, inside its year; neither
            // carries into the next larger part.
            day = up ? (day >= last ? 1 : day + 1) : (day <= 1 ? last : day - 1);
        } else if (kind == Month) {
            month = up ? (month >= 12 ? 1 : month + 1) : (month <= 1 ? 12 : month - 1);
            clampDay();
        } else {
            year += up ? 1 : -1;
            // The bound is tested only in the direction of the step. A step past it stays on the
            // bound and withdraws the DateChange set above.
            if (up && year > max_Year) {
                year = max_Year;
                DateChange = false;
            } else if (!up && year < min_Year) {
                year = min_Year;
                DateChange = false;
            }
            clampDay();
        }
        break;
    }
    case VbKey::kHome:
    case VbKey::kEnd: {
        const bool home = KeyCode == VbKey::kHome;
        if (kind == Day)
            day = home ? 1 : monthLength(year, month);
        else if (kind == Month)
            month = home ? 1 : 12;
        else
            year = home ? min_Year : max_Year;
        clampDay();
        break;
    }
    case VbKey::kLeft:
    case VbKey::kDecimal:
    case VbKey::kRight:
    case VbKey::kDivide:
        // Moving between parts returns here, before the code below that builds a new date from
        // day, month and year.
        moveToPart(KeyCode == VbKey::kLeft || KeyCode == VbKey::kDecimal, part, s);
        return;
    default:
        stepped = false;
    }
    if (!stepped)
        return;
    dates = dateSerial(year, month, day);
    LngSelection = static_cast<int16_t>(lengthBefore);
}

void ShortDatecls::KeyPress(int16_t &KeyAscii)
{
    const Separators s = separatorsOf(Text);
    const int part = partAt(PosSelection, s);
    if (KeyAscii < u'0' || KeyAscii > u'9') {
        // A separator ends the part: the next one takes what follows, so a
        // whole date can be typed from the first part on.
        const bool separator = m_locale.isTypedSeparator(QChar(KeyAscii));
        if (!separator && KeyAscii != u'+')
            beep();
        // Zeroing the key keeps the character out of the text box, which would otherwise insert it
        // too.
        KeyAscii = 0;
        if (separator && part != 0)
            moveToPart(false, part, s);
        else
            Key_Up();
        return;
    }
    if (part == 0)
        return;
    const Kind kind = kindOf(part);
    const int k = KeyAscii - u'0';
    int day = dates.day(), month = dates.month(), year = dates.year();
    const int lengthBefore = partLength(part, s, Text);
    const QString partText = Text.mid(partStart(part, s), lengthBefore);

    QString candidate;
    if (kind == Day || kind == Month) {
        const bool zero = kind == Day ? m_locale.dayLeadingZero : m_locale.monthLeadingZero;
        const int limit = kind == Day ? monthLength(year, month) : 12;
        candidate = retypeDayOrMonth(kind == Day ? day : month, k, limit, zero ? QStringLiteral("0") : QString());
        (kind == Day ? day : month) = candidate.toInt();
    } else if (partText.size() == 2) {
        const int n = partText.toInt();
        // A two-digit year below 10 is extended, so 02 then 4 gives 24; otherwise the digit starts
        // again, so 24 then 5 gives 05. A 0 typed on 24 writes the held year's last two digits
        // back.
        if (n < 10)
            candidate = QString::number(n) + QString::number(k);
        else if (k == 0)
            candidate = QString::number(year % 100).rightJustified(2, u'0');
        else
            candidate = QStringLiteral("0") + QString::number(k);
        const int full = twoDigitYear(candidate.toInt());
        // A year out of bounds lands on the nearest end of the range, 1 January of min_Year or 31
        // December of max_Year.
        if (full < min_Year) {
            year = min_Year, month = 1, day = 1;
        } else if (full > max_Year) {
            year = max_Year, month = 12, day = 31;
        } else {
            year = full;
        }
    } else if (partText.size() == 4) {
        // Digits shift in from the right: on 2024, typing 1, 9, 9, 8 shows 0001, 0019, 0199 and
        // 1998. The year is taken once the number reaches 1000; until then dates keeps the old
        // one. A 0 typed first puts the held year back.
        const QString typed = partText.toInt() >= 1000 ? QStringLiteral("0000") : partText;
        if (typed == u"0000" && k == 0) {
            candidate = QString::number(year).rightJustified(4, u'0');
        } else {
            candidate = (typed + QString::number(k)).right(4);
            if (candidate.toInt() >= 1000) {
                year = candidate.toInt();
                DateChange = true;
                if (year < min_Year)
                    year = min_Year, month = 1, day = 1;
                else if (year > max_Year)
                    year = max_Year, month = 12, day = 31;
            }
        }
    } else {
        return; // the key goes to the text box as typed
    }
    replaceSelection(candidate);
    KeyAscii = 0;

    const QDate built = dateSerial(year, month, day);
    // Compared first, so that retyping the same value does not announce a change.
    if (built != dates) {
        dates = built;
        DateChange = true;
    }
    LngSelection = static_cast<int16_t>(lengthBefore);
}
