/*
 * Turns text into dates and numbers, with an empty optional for what it cannot read. The
 * constructor derives the field order from the locale's short format. date() cuts off the time,
 * lets the locale read formats with month names, and otherwise or on failure passes the day part
 * to jour(). simple() narrows what nombre() reads.
 */
#include "core/ValeursLocales.h"

#include <QDateTime>
#include <QString>
#include <QTime>

#include <cmath>
#include <limits>

namespace {

// The rank of each of day, month and year in a date format, -1 when one is missing.
std::array<int, 3> rangs(const QString &format)
{
    const qsizetype j = format.indexOf(u'd');
    const qsizetype m = format.indexOf(u'M');
    const qsizetype a = format.indexOf(u'y');
    if (j < 0 || m < 0 || a < 0)
        return {-1, -1, -1};
    // A field's rank is the number of fields before it: "yyyy-MM-dd" gives {2, 1, 0} and
    // "M/d/yyyy" gives {1, 0, 2}.
    return {(j > m) + (j > a), (m > j) + (m > a), (a > j) + (a > m)};
}

// "14:05" or "14:05:30".
std::optional<QTime> heure(QStringView texte)
{
    const auto parts = texte.split(u':');
    if (parts.size() < 2 || parts.size() > 3)
        return std::nullopt;
    int valeurs[3] = {0, 0, 0};
    for (qsizetype i = 0; i < parts.size(); ++i) {
        bool ok = false;
        // A field longer than two characters leaves ok false and is refused below.
        valeurs[i] = parts[i].size() <= 2 ? parts[i].toInt(&ok) : -1;
        if (!ok || valeurs[i] < 0)
            return std::nullopt;
    }
    const QTime t(valeurs[0], valeurs[1], valeurs[2]);
    return t.isValid() ? std::optional<QTime>(t) : std::nullopt;
}

// Qt reads a two-digit year as 19xx: "24" arrives as 1924 and becomes 2024, while 1930 stays.
QDate anneeFenetre(QDate d, bool deuxChiffres)
{
    return deuxChiffres && d.year() < 1930 ? d.addYears(100) : d;
}

} // namespace

ValeursLocales::ValeursLocales(const QLocale &locale) : m_locale(locale)
{
    m_formatCourt = locale.dateFormat(QLocale::ShortFormat);
    m_numerique = !m_formatCourt.contains(QStringLiteral("MMM"));
    // A format lacking one of the fields keeps the default order day, month, year.
    if (const auto r = rangs(m_formatCourt); r[0] >= 0)
        m_ordre = r;
}

std::optional<QDate> ValeursLocales::jour(QStringView texte) const
{
    std::array<int, 3> nombres{};
    std::array<int, 3> chiffres{};
    int k = 0;
    bool dansNombre = false;
    for (const QChar c : texte) {
        if (c.category() == QChar::Number_DecimalDigit) {
            // k counts the numbers begun, so k - 1 is the current one; a fourth number refuses the
            // text.
            if (!dansNombre && k++ == 3)
                return std::nullopt;
            dansNombre = true;
            if (++chiffres[k - 1] > 4)
                return std::nullopt;
            nombres[k - 1] = nombres[k - 1] * 10 + c.digitValue();
        } else if (c.isLetterOrNumber()) {
            return std::nullopt;
        } else {
            dansNombre = false;
        }
    }
    if (k != 3)
        return std::nullopt;
    // The first order giving a valid date wins. In a month-first locale "25/03/2024" fails as
    // month 25, then reads as 25 March; "2024-03-10" skips orders that put four digits on the day.
    for (const Ordre &o : {m_ordre, Ordre{0, 1, 2}, Ordre{2, 1, 0}}) {
        const int a = o[2];
        if (chiffres[o[0]] > 2 || chiffres[o[1]] > 2)
            continue;
        int annee = nombres[a];
        if (chiffres[a] <= 2)
            annee += annee < 30 ? 2000 : 1900;
        const QDate d(annee, nombres[o[1]], nombres[o[0]]);
        if (d.isValid())
            return d;
    }
    return std::nullopt;
}

std::optional<OleDate> ValeursLocales::date(QStringView texte) const
{
    const QStringView t = texte.trimmed();
    QStringView partieJour = t;
    QTime h(0, 0);
    if (const qsizetype deuxPoints = t.indexOf(u':'); deuxPoints >= 0) {
        // The last blank before the colon starts the time, as the day part may contain blanks
        // itself. A time alone has no such blank and is refused.
        const qsizetype blanc = t.lastIndexOf(u' ', deuxPoints);
        const auto lue = blanc > 0 ? heure(t.mid(blanc + 1).trimmed()) : std::nullopt;
        if (!lue)
            return std::nullopt;
        h = *lue;
        partieJour = t.left(blanc).trimmed();
    }
    std::optional<QDate> d;
    if (!m_numerique) {
        const QString texteJour = partieJour.toString();
        const QDate lue = m_locale.toDate(texteJour, m_formatCourt);
        if (lue.isValid())
            d = anneeFenetre(lue, m_formatCourt.count(u'y') == 2);
    }
    if (!d)
        d = jour(partieJour);
    if (!d)
        return std::nullopt;
    // UTC has no daylight-saving gaps, so the time read is kept as written.
    return Ole::fromDateTime(QDateTime(*d, h, Qt::UTC));
}

std::optional<double> ValeursLocales::nombre(QStringView texte) const
{
    const QStringView t = texte.trimmed();
    if (t.isEmpty())
        return std::nullopt;
    bool ok = false;
    double valeur = m_locale.toDouble(t, &ok);
    // "12,5" becomes "12.5" here; a text with both separators ends up with two points and fails.
    if (!ok)
        valeur = QLocale::c().toDouble(t.toString().replace(u',', u'.'), &ok);
    if (!ok || !std::isfinite(valeur))
        return std::nullopt;
    return valeur;
}

std::optional<float> ValeursLocales::simple(QStringView texte) const
{
    const auto valeur = nombre(texte);
    // Checked before the cast, because converting a double beyond the float range is undefined.
    if (!valeur || std::fabs(*valeur) > std::numeric_limits<float>::max())
        return std::nullopt;
    return static_cast<float>(*valeur);
}
