#include "platform/VbFormat.h"

#include <QHash>
#include <QList>
#include <algorithm>
#include <cmath>

namespace {

struct Token
{
    enum Kind { Digit, Literal } kind;
    QChar placeholder; // '0' or '#'
    QString text;      // literal text
};

struct Section
{
    QList<Token> integer;
    QList<Token> decimals;
    bool hasPoint = false;
    bool grouping = false;
    bool percent = false;
};

QStringList splitSections(const QString &pattern)
{
    QStringList sections;
    QString current;
    bool quoted = false;
    for (qsizetype i = 0; i < pattern.size(); ++i) {
        const QChar c = pattern[i];
        if (c == u'"')
            quoted = !quoted;
        if (c == u'\\' && !quoted && i + 1 < pattern.size()) {
            current += c;
            current += pattern[++i];
            continue;
        }
        if (c == u';' && !quoted) {
            sections.append(current);
            current.clear();
            continue;
        }
        current += c;
    }
    sections.append(current);
    return sections;
}

Section parse(const QString &pattern)
{
    Section s;
    auto literal = [&](const QString &text) {
        QList<Token> &target = s.hasPoint ? s.decimals : s.integer;
        if (!target.isEmpty() && target.back().kind == Token::Literal)
            target.back().text += text;
        else
            target.append({Token::Literal, {}, text});
    };
    for (qsizetype i = 0; i < pattern.size(); ++i) {
        const QChar c = pattern[i];
        if (c == u'0' || c == u'#') {
            (s.hasPoint ? s.decimals : s.integer).append({Token::Digit, c, {}});
        } else if (c == u'.' && !s.hasPoint) {
            s.hasPoint = true;
        } else if (c == u',' && !s.hasPoint) {
            // A separator between digit placeholders asks for grouping.
            const bool digitBefore = !s.integer.isEmpty() && s.integer.back().kind == Token::Digit;
            const bool digitAfter = i + 1 < pattern.size() && (pattern[i + 1] == u'0' || pattern[i + 1] == u'#');
            if (digitBefore && digitAfter)
                s.grouping = true;
            else if (!digitBefore)
                literal(QStringLiteral(","));
        } else if (c == u'%') {
            s.percent = true;
            literal(QStringLiteral("%"));
        } else if (c == u'\\' && i + 1 < pattern.size()) {
            literal(QString(pattern[++i]));
        } else if (c == u'"') {
            const qsizetype close = pattern.indexOf(u'"', i + 1);
            const qsizetype end = close < 0 ? pattern.size() : close;
            literal(pattern.mid(i + 1, end - i - 1));
            i = end;
        } else {
            literal(QString(c));
        }
    }
    return s;
}

// |value| rounded half away from zero to `decimals` places, on its 15
// significant digits: the integer digits (no leading zeros) and exactly
// `decimals` decimal digits.
std::pair<QString, QString> roundedDigits(double value, int decimals)
{
    const QString sci = QString::number(std::fabs(value), 'e', 14); // d.dddddddddddddde±x
    const qsizetype e = sci.indexOf(u'e');
    QString mantissa = sci.left(e);
    mantissa.remove(u'.');
    const int exponent = sci.mid(e + 1).toInt();
    // digits with the point after position (exponent + 1)
    QString digits = mantissa;
    int pointAt = exponent + 1;
    if (pointAt <= 0) {
        digits.prepend(QString(-pointAt, u'0'));
        pointAt = 0;
    }
    if (digits.size() < pointAt + decimals + 1)
        digits.append(QString(pointAt + decimals + 1 - digits.size(), u'0'));
    const bool roundUp = digits[pointAt + decimals] >= u'5';
    digits.truncate(pointAt + decimals);
    if (roundUp) {
        qsizetype i = digits.size() - 1;
        for (; i >= 0; --i) {
            if (digits[i] == u'9') {
                digits[i] = u'0';
            } else {
                digits[i] = QChar(digits[i].unicode() + 1);
                break;
            }
        }
        if (i < 0) {
            digits.prepend(u'1');
            ++pointAt;
        }
    }
    QString integer = digits.left(pointAt);
    while (integer.startsWith(u'0'))
        integer.remove(0, 1);
    return {integer, digits.mid(pointAt)};
}

QString grouped(const QString &digits, const QString &separator)
{
    QString out;
    for (qsizetype i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0)
            out += separator;
        out += digits[i];
    }
    return out;
}

QString render(double value, const Section &s, const QLocale &locale, bool &isZero)
{
    if (s.percent)
        value *= 100;
    int decimalPlaces = 0;
    int forcedDecimals = 0;
    for (const Token &t : s.decimals) {
        if (t.kind != Token::Digit)
            continue;
        ++decimalPlaces;
        if (t.placeholder == u'0')
            forcedDecimals = decimalPlaces;
    }
    auto [integer, fraction] = roundedDigits(value, decimalPlaces);
    isZero = integer.isEmpty() && std::all_of(fraction.cbegin(), fraction.cend(), [](QChar c) { return c == u'0'; });
    while (fraction.size() > forcedDecimals && fraction.endsWith(u'0'))
        fraction.chop(1);

    // Integer digits: at least as many as the placeholders from the first "0" on.
    int placeholders = 0;
    int minimum = 0;
    for (const Token &t : s.integer) {
        if (t.kind != Token::Digit)
            continue;
        ++placeholders;
        if (t.placeholder == u'0' || minimum > 0)
            ++minimum;
    }
    if (integer.size() < minimum)
        integer.prepend(QString(minimum - integer.size(), u'0'));

    QString out;
    if (s.grouping) {
        // The grouped number stands at the first placeholder; the others add nothing.
        bool placed = false;
        for (const Token &t : s.integer) {
            if (t.kind == Token::Literal)
                out += t.text;
            else if (!placed) {
                out += grouped(integer, locale.groupSeparator());
                placed = true;
            }
        }
    } else {
        // Fill from the right, one digit per placeholder; the leftmost takes what is left.
        QStringList parts;
        qsizetype remaining = integer.size();
        int placeholdersLeft = placeholders;
        for (qsizetype i = s.integer.size() - 1; i >= 0; --i) {
            const Token &t = s.integer[i];
            if (t.kind == Token::Literal) {
                parts.prepend(t.text);
                continue;
            }
            --placeholdersLeft;
            if (placeholdersLeft == 0) {
                parts.prepend(integer.left(remaining));
                remaining = 0;
            } else if (remaining > 0) {
                parts.prepend(QString(integer[remaining - 1]));
                --remaining;
            }
        }
        out += parts.join(QString());
    }
    if (s.hasPoint)
        out += locale.decimalPoint();
    qsizetype next = 0;
    for (const Token &t : s.decimals) {
        if (t.kind == Token::Literal)
            out += t.text;
        else if (next < fraction.size())
            out += fraction[next++];
    }
    return out;
}

// A pattern's sections, parsed once: a grid formats thousands of cells with
// the same few patterns.
struct Motif
{
    QList<Section> sections;
    QList<bool> vide;
};

const Motif &motifDe(const QString &pattern)
{
    thread_local QHash<QString, Motif> motifs;
    const auto found = motifs.constFind(pattern);
    if (found != motifs.cend())
        return *found;
    // Patterns built from user settings are few; a runaway caller cannot grow this without bound.
    if (motifs.size() >= 512)
        motifs.clear();
    Motif m;
    for (const QString &text : splitSections(pattern)) {
        m.sections.append(parse(text));
        m.vide.append(text.isEmpty());
    }
    return *motifs.insert(pattern, m);
}

} // namespace

namespace VbFormat {

QString format(double value, const QString &pattern, const QLocale &locale)
{
    if (pattern.isEmpty())
        return str(value, locale);
    const Motif &motif = motifDe(pattern);
    const auto &sections = motif.sections;
    bool isZero = false;
    if (value < 0 && sections.size() >= 2 && !motif.vide[1])
        return render(-value, sections[1], locale, isZero);
    QString text = render(value, sections[0], locale, isZero);
    if (isZero && sections.size() >= 3 && !motif.vide[2])
        return render(0, sections[2], locale, isZero);
    // A negative value that rounds to zero is written without its sign.
    if (value < 0 && !isZero)
        text.prepend(u'-');
    return text;
}

namespace {
QString texteNombre(double value, int chiffres, const QLocale &locale)
{
    if (value == 0 || !std::isfinite(value))
        return QStringLiteral("0");
    QString text = QString::number(value, 'g', chiffres);
    const qsizetype e = text.indexOf(u'e');
    if (e >= 0) {
        // The original writes 1E+16 and 1E-05.
        text[e] = u'E';
    }
    const qsizetype point = text.indexOf(u'.');
    if (point >= 0)
        text.replace(point, 1, locale.decimalPoint());
    return text;
}
} // namespace

QString str(double value, const QLocale &locale)
{
    return texteNombre(value, 15, locale);
}

QString str(float value, const QLocale &locale)
{
    return texteNombre(static_cast<double>(value), 7, locale);
}

QString dateSeparator(const QLocale &locale)
{
    const QString pattern = locale.dateFormat(QLocale::ShortFormat);
    for (const QChar c : pattern)
        if (!c.isLetter() && c != u'\'')
            return QString(c);
    return QStringLiteral("/");
}

} // namespace VbFormat
