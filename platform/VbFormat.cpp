#include "platform/VbFormat.h"

#include <QByteArray>
#include <QHash>
#include <QList>

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <utility>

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
    // Worked out once the tokens are known.
    int decimalPlaces = 0;  // decimal placeholders
    int forcedDecimals = 0; // up to the last "0" among them
    int placeholders = 0;   // integer placeholders
    int minimum = 0;        // integer digits always shown: from the first "0" on
    bool simple = false;    // placeholders only, at least one before the point
};

void mesure(Section &s)
{
    for (const Token &t : s.decimals) {
        if (t.kind != Token::Digit)
            continue;
        ++s.decimalPlaces;
        if (t.placeholder == u'0')
            s.forcedDecimals = s.decimalPlaces;
    }
    for (const Token &t : s.integer) {
        if (t.kind != Token::Digit)
            continue;
        ++s.placeholders;
        if (t.placeholder == u'0' || s.minimum > 0)
            ++s.minimum;
    }
    const auto chiffre = [](const Token &t) { return t.kind == Token::Digit; };
    s.simple = !s.grouping && !s.percent && s.placeholders > 0 &&
               std::all_of(s.integer.cbegin(), s.integer.cend(), chiffre) &&
               std::all_of(s.decimals.cbegin(), s.decimals.cend(), chiffre);
}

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
    mesure(s);
    return s;
}

// The first n (at most 17) significant decimal digits of a finite, non-zero
// |value|, rounded to nearest with ties away from zero as the platform's
// conversion does, and the power of ten of the first digit.
struct Chiffres
{
    std::array<char, 24> digits{};
    int count = 0;
    int exponent = 0;
};

bool lisScientifique(const char *first, const char *last, Chiffres &c)
{
    c.count = 0;
    const char *p = first;
    for (; p < last && *p != 'e'; ++p)
        if (*p != '.')
            c.digits[static_cast<std::size_t>(c.count++)] = *p;
    if (p == last)
        return false;
    return std::from_chars(p + 1 + (p[1] == '+' ? 1 : 0), last, c.exponent).ec == std::errc{};
}

// digits rounded to n, half up, into c: the exact digits of the value and the
// power of ten of the first.
void arrondit(const char *digits, int count, int exponent, int n, Chiffres &c)
{
    c.exponent = exponent;
    if (count <= n) {
        std::copy_n(digits, count, c.digits.data());
        std::fill_n(c.digits.data() + count, n - count, '0');
        c.count = n;
        return;
    }
    std::copy_n(digits, n, c.digits.data());
    c.count = n;
    if (digits[n] < '5')
        return;
    int i = n - 1;
    for (; i >= 0 && c.digits[static_cast<std::size_t>(i)] == '9'; --i)
        c.digits[static_cast<std::size_t>(i)] = '0';
    if (i >= 0) {
        ++c.digits[static_cast<std::size_t>(i)];
    } else {
        c.digits[0] = '1';
        ++c.exponent;
    }
}

constexpr auto kPuissancesDeCinq = [] {
    std::array<unsigned __int128, 55> p{};
    p[0] = 1;
    for (std::size_t i = 1; i < p.size(); ++i)
        p[i] = p[i - 1] * 5;
    return p;
}();

// The exact decimal digits of v = mantissa x 2^exponent when it is an integer
// times a power of ten that 128 bits hold: most values the program stores,
// all those of single precision among them.
bool chiffresExacts(double v, int n, Chiffres &c)
{
    int exposant2 = 0;
    const double fraction = std::frexp(v, &exposant2);
    auto mantisse = static_cast<uint64_t>(std::ldexp(fraction, 53));
    exposant2 -= 53;
    const int zeros = std::countr_zero(mantisse);
    mantisse >>= zeros;
    exposant2 += zeros;
    const int bits = 64 - std::countl_zero(mantisse);
    unsigned __int128 entier = mantisse;
    int puissance10 = 0; // v = entier x 10^-puissance10
    if (exposant2 >= 0) {
        if (bits + exposant2 > 127)
            return false;
        entier <<= exposant2;
    } else {
        // m / 2^k = m x 5^k / 10^k; 5^k takes a little under 2.33 k bits.
        const int k = -exposant2;
        if (k >= static_cast<int>(kPuissancesDeCinq.size()) || bits + (k * 7 + 2) / 3 > 127)
            return false;
        entier *= kPuissancesDeCinq[static_cast<std::size_t>(k)];
        puissance10 = k;
    }
    // In pieces of 19 digits, which 64 bits hold.
    constexpr uint64_t kDix19 = 10000000000000000000ULL;
    std::array<uint64_t, 3> morceaux{};
    int nbMorceaux = 0;
    do {
        morceaux[static_cast<std::size_t>(nbMorceaux++)] = static_cast<uint64_t>(entier % kDix19);
        entier /= kDix19;
    } while (entier != 0);
    std::array<char, 64> chiffres{};
    char *ecrit =
        std::to_chars(chiffres.data(), chiffres.data() + 20, morceaux[static_cast<std::size_t>(nbMorceaux - 1)]).ptr;
    for (int i = nbMorceaux - 2; i >= 0; --i) {
        std::array<char, 20> morceau{};
        const char *f =
            std::to_chars(morceau.data(), morceau.data() + morceau.size(), morceaux[static_cast<std::size_t>(i)]).ptr;
        const auto longueur = static_cast<int>(f - morceau.data());
        ecrit = std::fill_n(ecrit, 19 - longueur, '0');
        ecrit = std::copy(morceau.data(), morceau.data() + longueur, ecrit);
    }
    const auto nombre = static_cast<int>(ecrit - chiffres.data());
    int fin = nombre;
    while (fin > 1 && chiffres[static_cast<std::size_t>(fin - 1)] == '0')
        --fin;
    arrondit(chiffres.data(), fin, nombre - 1 - puissance10, n, c);
    return true;
}

Chiffres chiffresSignificatifs(double value, int n)
{
    const double v = std::fabs(value);
    Chiffres c;
    if (chiffresExacts(v, n, c))
        return c;
    std::array<char, 40> buffer{};
    // The shortest text that reads back as v: when it has no more than n
    // digits (n <= 15), a normal v lies closer to it than half a unit of the
    // n-th digit, so it is v rounded to n digits.
    const auto court = std::to_chars(buffer.data(), buffer.data() + buffer.size(), v, std::chars_format::scientific);
    if (v >= std::numeric_limits<double>::min() && court.ec == std::errc{} &&
        lisScientifique(buffer.data(), court.ptr, c) && c.count <= n) {
        std::fill(c.digits.begin() + c.count, c.digits.begin() + n, '0');
        c.count = n;
        return c;
    }
    // to_chars with a precision is exact but breaks a tie to even: a value
    // exactly half-way between two n-digit numbers shows a 5 as its digit
    // n + 1, and only then is the platform's slower conversion asked.
    const auto plus = std::to_chars(buffer.data(), buffer.data() + buffer.size(), v, std::chars_format::scientific, n);
    Chiffres suivant;
    if (plus.ec == std::errc{} && lisScientifique(buffer.data(), plus.ptr, suivant) && suivant.count == n + 1 &&
        suivant.digits[static_cast<std::size_t>(n)] != '5') {
        const auto r =
            std::to_chars(buffer.data(), buffer.data() + buffer.size(), v, std::chars_format::scientific, n - 1);
        if (r.ec == std::errc{} && lisScientifique(buffer.data(), r.ptr, c))
            return c;
    }
    const QByteArray sci = QByteArray::number(v, 'e', n - 1);
    lisScientifique(sci.constData(), sci.constData() + sci.size(), c);
    return c;
}

// The same from the platform's text of the number: zero and the values that
// are no number.
std::pair<QString, QString> roundedDigitsPlateforme(double value, int decimals)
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

// |value| rounded half away from zero to `decimals` places, on its 15
// significant digits: the integer digits (no leading zeros) and exactly
// `decimals` decimal digits.
std::pair<std::string, std::string> roundedDigits(double value, int decimals)
{
    if (value == 0 || !std::isfinite(value)) {
        const auto [integer, fraction] = roundedDigitsPlateforme(value, decimals);
        return {integer.toStdString(), fraction.toStdString()};
    }
    const Chiffres c = chiffresSignificatifs(value, 15);
    // digits with the point after position (exponent + 1)
    std::string digits(c.digits.data(), static_cast<std::size_t>(c.count));
    int pointAt = c.exponent + 1;
    if (pointAt <= 0) {
        digits.insert(0, static_cast<std::size_t>(-pointAt), '0');
        pointAt = 0;
    }
    const auto wanted = static_cast<std::size_t>(pointAt + decimals + 1);
    if (digits.size() < wanted)
        digits.append(wanted - digits.size(), '0');
    const bool roundUp = digits[static_cast<std::size_t>(pointAt + decimals)] >= '5';
    digits.resize(static_cast<std::size_t>(pointAt + decimals));
    if (roundUp) {
        qsizetype i = static_cast<qsizetype>(digits.size()) - 1;
        for (; i >= 0; --i) {
            char &d = digits[static_cast<std::size_t>(i)];
            if (d == '9') {
                d = '0';
            } else {
                ++d;
                break;
            }
        }
        if (i < 0) {
            digits.insert(digits.begin(), '1');
            ++pointAt;
        }
    }
    std::size_t debut = 0;
    while (debut < static_cast<std::size_t>(pointAt) && digits[debut] == '0')
        ++debut;
    return {digits.substr(debut, static_cast<std::size_t>(pointAt) - debut),
            digits.substr(static_cast<std::size_t>(pointAt))};
}

// The same for the values a grid writes, into a buffer of the caller's and
// without allocating: the digits run from chiffres[debut], the integer ones
// up to chiffres[point], then exactly `decimals` decimal ones. False, with
// nothing written, for zero, a value that is no number, or one too long.
struct ChiffresArrondis
{
    std::array<char, 64> chiffres{};
    int debut = 0;
    int point = 0;
};

bool roundedDigitsCourts(double value, int decimals, ChiffresArrondis &a)
{
    if (value == 0 || !std::isfinite(value) || decimals < 0)
        return false;
    const Chiffres c = chiffresSignificatifs(value, 15);
    int pointAt = c.exponent + 1;
    const int zerosDevant = pointAt <= 0 ? -pointAt : 0;
    pointAt = std::max(pointAt, 0);
    const int presents = zerosDevant + c.count;
    const int voulus = pointAt + decimals + 1;
    // Room for a carry in front.
    if (std::max(presents, voulus) + 1 > static_cast<int>(a.chiffres.size()))
        return false;
    char *d = a.chiffres.data() + 1;
    std::fill_n(d, zerosDevant, '0');
    std::copy_n(c.digits.data(), c.count, d + zerosDevant);
    if (presents < voulus)
        std::fill(d + presents, d + voulus, '0');
    const int gardes = pointAt + decimals;
    if (d[gardes] >= '5') {
        int i = gardes - 1;
        for (; i >= 0 && d[i] == '9'; --i)
            d[i] = '0';
        if (i >= 0) {
            ++d[i];
        } else {
            *--d = '1';
            ++pointAt;
        }
    }
    int debut = 0;
    while (debut < pointAt && d[debut] == '0')
        ++debut;
    const auto decalage = static_cast<int>(d - a.chiffres.data());
    a.debut = decalage + debut;
    a.point = decalage + pointAt;
    return true;
}

// The locale's decimal separator, asked of it again only for another locale.
const QString &pointDecimal(const QLocale &locale)
{
    thread_local std::optional<std::pair<QLocale, QString>> dernier;
    if (!dernier || dernier->first != locale)
        dernier.emplace(locale, locale.decimalPoint());
    return dernier->second;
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

// Only placeholders: the digits as they are, around the separator, put
// together in place (a grid writes thousands). False when the value is not
// one of those the buffer takes.
bool renderSimple(double value, const Section &s, const QLocale &locale, bool &isZero, QString &out)
{
    ChiffresArrondis a;
    if (!roundedDigitsCourts(value, s.decimalPlaces, a))
        return false;
    const char *entiers = a.chiffres.data() + a.debut;
    const int nEntiers = a.point - a.debut;
    const char *decimaux = a.chiffres.data() + a.point;
    int nDecimaux = s.decimalPlaces;
    isZero = nEntiers == 0 && std::all_of(decimaux, decimaux + nDecimaux, [](char c) { return c == '0'; });
    while (nDecimaux > s.forcedDecimals && decimaux[nDecimaux - 1] == '0')
        --nDecimaux;
    // Integer digits: at least as many as the placeholders from the first "0" on.
    const int zeros = std::max(s.minimum - nEntiers, 0);
    const QString point = s.hasPoint ? pointDecimal(locale) : QString();
    out = QString(static_cast<qsizetype>(zeros + nEntiers + point.size() + nDecimaux), Qt::Uninitialized);
    QChar *d = std::fill_n(out.data(), zeros, QLatin1Char('0'));
    d = std::transform(entiers, entiers + nEntiers, d, [](char c) { return QLatin1Char(c); });
    d = std::copy(point.cbegin(), point.cend(), d);
    std::transform(decimaux, decimaux + nDecimaux, d, [](char c) { return QLatin1Char(c); });
    return true;
}

QString render(double value, const Section &s, const QLocale &locale, bool &isZero)
{
    if (s.percent)
        value *= 100;
    if (QString out; s.simple && renderSimple(value, s, locale, isZero, out))
        return out;
    auto [chiffresEntiers, chiffresDecimaux] = roundedDigits(value, s.decimalPlaces);
    isZero = chiffresEntiers.empty() && chiffresDecimaux.find_first_not_of('0') == std::string::npos;
    while (chiffresDecimaux.size() > static_cast<std::size_t>(s.forcedDecimals) && chiffresDecimaux.back() == '0')
        chiffresDecimaux.pop_back();
    // Integer digits: at least as many as the placeholders from the first "0" on.
    if (chiffresEntiers.size() < static_cast<std::size_t>(s.minimum))
        chiffresEntiers.insert(0, static_cast<std::size_t>(s.minimum) - chiffresEntiers.size(), '0');

    if (s.simple) {
        // Zero, and what is no number.
        const QString point = s.hasPoint ? locale.decimalPoint() : QString();
        const std::size_t taille =
            chiffresEntiers.size() + static_cast<std::size_t>(point.size()) + chiffresDecimaux.size();
        QString out(static_cast<qsizetype>(taille), Qt::Uninitialized);
        QChar *d = out.data();
        for (const char c : chiffresEntiers)
            *d++ = QLatin1Char(c);
        d = std::copy(point.cbegin(), point.cend(), d);
        for (const char c : chiffresDecimaux)
            *d++ = QLatin1Char(c);
        return out;
    }

    const QString integer = QString::fromStdString(chiffresEntiers);
    const QString fraction = QString::fromStdString(chiffresDecimaux);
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
        int placeholdersLeft = s.placeholders;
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
    thread_local QHash<QString, std::shared_ptr<const Motif>> motifs;
    // A column's cells ask for the same few patterns, the same texts each
    // time: found again by where their characters lie. A text kept here
    // cannot be replaced by another at the same place; one of no data of its
    // own (a literal) is compared as well.
    struct Recent
    {
        QString texte;
        const Motif *motif = nullptr;
    };
    thread_local std::array<Recent, 8> recents{};
    for (const Recent &r : recents) {
        if (r.motif && r.texte.constData() == pattern.constData() && r.texte.size() == pattern.size() &&
            (r.texte.data_ptr().isMutable() || std::equal(pattern.cbegin(), pattern.cend(), r.texte.cbegin())))
            return *r.motif;
    }
    auto found = motifs.constFind(pattern);
    if (found == motifs.cend()) {
        // Patterns built from user settings are few; a runaway caller cannot grow this without bound.
        if (motifs.size() >= 512) {
            recents.fill({});
            motifs.clear();
        }
        auto m = std::make_shared<Motif>();
        for (const QString &text : splitSections(pattern)) {
            m->sections.append(parse(text));
            m->vide.append(text.isEmpty());
        }
        found = motifs.insert(pattern, m);
    }
    std::rotate(recents.rbegin(), recents.rbegin() + 1, recents.rend());
    recents.front() = {pattern, found->get()};
    return **found;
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
// The platform's general form of a number on chiffres significant digits:
// trailing zeros dropped, powers of ten below -4 or from chiffres on written
// with an exponent of two digits at least (the original writes 1E+16 and 1E-05).
QString texteNombre(double value, int chiffres, const QLocale &locale)
{
    if (value == 0 || !std::isfinite(value))
        return QStringLiteral("0");
    const Chiffres c = chiffresSignificatifs(value, chiffres);
    const char *d = c.digits.data();
    int k = c.count;
    while (k > 1 && d[k - 1] == '0')
        --k;
    const int e = c.exponent;
    std::array<char, 48> out{};
    std::size_t n = 0;
    const auto ajoute = [&](const char *texte, std::size_t taille) {
        std::copy_n(texte, taille, out.data() + n);
        n += taille;
    };
    const auto zeros = [&](int nombre) {
        for (int i = 0; i < nombre; ++i)
            out[n++] = '0';
    };
    if (value < 0)
        out[n++] = '-';
    qsizetype point = -1;
    if (e < -4 || e >= chiffres) {
        out[n++] = d[0];
        if (k > 1) {
            point = static_cast<qsizetype>(n);
            out[n++] = '.';
            ajoute(d + 1, static_cast<std::size_t>(k - 1));
        }
        out[n++] = 'E';
        out[n++] = e < 0 ? '-' : '+';
        const int puissance = std::abs(e);
        if (puissance < 10)
            out[n++] = '0';
        n = static_cast<std::size_t>(std::to_chars(out.data() + n, out.data() + out.size(), puissance).ptr -
                                     out.data());
    } else if (e >= 0) {
        const int entiers = e + 1;
        if (k <= entiers) {
            ajoute(d, static_cast<std::size_t>(k));
            zeros(entiers - k);
        } else {
            ajoute(d, static_cast<std::size_t>(entiers));
            point = static_cast<qsizetype>(n);
            out[n++] = '.';
            ajoute(d + entiers, static_cast<std::size_t>(k - entiers));
        }
    } else {
        out[n++] = '0';
        point = static_cast<qsizetype>(n);
        out[n++] = '.';
        zeros(-e - 1);
        ajoute(d, static_cast<std::size_t>(k));
    }
    QString text = QString::fromLatin1(out.data(), static_cast<qsizetype>(n));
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
    // Asked once per date a grid writes: worked out again only for another locale.
    thread_local std::optional<std::pair<QLocale, QString>> dernier;
    if (dernier && dernier->first == locale)
        return dernier->second;
    QString separateur = QStringLiteral("/");
    const QString pattern = locale.dateFormat(QLocale::ShortFormat);
    for (const QChar c : pattern) {
        if (!c.isLetter() && c != u'\'') {
            separateur = QString(c);
            break;
        }
    }
    dernier.emplace(locale, separateur);
    return separateur;
}

} // namespace VbFormat
