/*
 * Turns dates and times into numbers and text for the user's locale: month lengths and names, the
 * next automatic save, seconds of the day, formatted dates. GLInitMois fills the shared table
 * GLLesMois, which GLCalculNbJour and GLNumeroMois read, so it has to run before either. The short
 * forms of GLProchaineSauvegarde and GLFormatDate fetch the current time or the chosen format and
 * hand over to the longer ones. GLCalculNbJour reports its errors to the user, while an overflow
 * in GLProchaineSauvegarde reaches the caller.
 */
#include "core/GLDate.h"

#include "core/GLError.h"
#include "core/Settings.h"
#include "platform/UserLocale.h"
#include "platform/VbError.h"
#include "platform/VbFormat.h"

#include <QDateTime>

#include <algorithm>
#include <array>
#include <limits>
#include <optional>

namespace {
constexpr int32_t kSecondesParJour = 86400;

// Negative values skip the padding, which would put the zero before the sign: 7 gives "07", -5
// stays "-5".
QString deuxChiffres(int32_t value)
{
    return value < 10 && value >= 0 ? QStringLiteral("0%1").arg(value) : QString::number(value);
}
} // namespace

void GLInitMois()
{
    static constexpr int16_t jours[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const QLocale locale = UserLocale::get();
    for (int i = 1; i <= 12; ++i)
        GLLesMois[i] = {locale.standaloneMonthName(i, QLocale::LongFormat), jours[i - 1]};
}

int16_t GLCalculNbJour(OleDate date, bool restant)
{
    int16_t result = 0;
    GLTrap(QStringLiteral("GLCalculNbJour"), [&] {
        const QDate d = Ole::toDate(date);
        // Thrown inside GLTrap, so the user sees the error and the caller gets the initial 0.
        if (!d.isValid())
            throw VbError(VbErr::kTypeMismatch);
        const int16_t jour = static_cast<int16_t>(d.day());
        // 10 March leaves 31 - 10 = 21 days. The table gives February 28 days in every year, so 29
        // February comes to -1 and the test below brings it back to 0.
        result = restant ? static_cast<int16_t>(GLLesMois[d.month()].nbJours - jour) : jour;
        if (result < 0)
            result = 0;
    });
    return result;
}

int16_t GLNumeroMois(const QString &name)
{
    int16_t found = 0;
    for (int16_t i = 1; i <= 12; ++i)
        if (GLLesMois[i].nom == name)
            found = i;
    return found;
}

tProchaineSauvegarde GLProchaineSauvegarde(int16_t minutes)
{
    return GLProchaineSauvegarde(minutes, QTime::currentTime());
}

tProchaineSauvegarde GLProchaineSauvegarde(int16_t minutes, const QTime &maintenant)
{
    const QTime now(maintenant.hour(), maintenant.minute(), maintenant.second());
    const int32_t seconds = now.msecsSinceStartOfDay() / 1000;
    // 546 minutes make 32760 and pass; 547 make 32820, above 32767, and raise the overflow error.
    const int32_t product = static_cast<int32_t>(minutes) * 60;
    if (product < std::numeric_limits<int16_t>::min() || product > std::numeric_limits<int16_t>::max())
        throw VbError(VbErr::kOverflow);
    // A non-negative remainder, so a negative period still names a time of day.
    const int32_t next = ((seconds + product) % kSecondesParJour + kSecondesParJour) % kSecondesParJour;
    // At 23:50:00 with 20 minutes, 85800 + 1200 = 87000 wraps to 600: heure is 600 / 86400 of a
    // day (00:10:00) and passeMinuit is -1 because 85800 > 600.
    tProchaineSauvegarde result;
    result.heure = next / static_cast<double>(kSecondesParJour);
    // One reading of the clock for both comparisons: a second ticking between
    // them must not put a save of 0 minutes after midnight.
    result.passeMinuit = seconds > next ? -1 : 0;
    return result;
}

int32_t GLHeureEnSecondes(OleDate time)
{
    const QTime t = Ole::toTime(time);
    return (3600 * t.hour() + 60 * t.minute() + t.second()) % kSecondesParJour;
}

QString GLSecondesEnHeure(int32_t seconds)
{
    // Each unit takes what the larger one left: 3725 gives h = 1, r = 125, m = 2 and s = 5, so
    // "01:02:05".
    const int32_t h = seconds / 3600;
    const int32_t r = seconds - 3600 * h;
    const int32_t m = r / 60;
    const int32_t s = r - 60 * m;
    return deuxChiffres(h) + u':' + deuxChiffres(m) + u':' + deuxChiffres(s);
}

namespace {
// n on width digits with leading zeros at p, for 0 <= n < 10^width; what follows them.
QChar *ecritChiffres(QChar *p, int n, int width)
{
    // Fills from the last digit backwards, so 7 on two digits becomes "07".
    for (int i = width - 1; i >= 0; --i, n /= 10)
        p[i] = QChar(static_cast<char16_t>(u'0' + n % 10));
    return p + width;
}

// The locale's month names, asked of it again only for another locale.
const QString &nomMois(const QLocale &locale, int mois, QLocale::FormatType forme)
{
    struct Noms
    {
        QLocale locale;
        std::array<QString, 13> longs;
        std::array<QString, 13> courts;
    };
    // One cache per thread, so no lock is needed. The returned reference points into it and holds
    // only until this thread asks for another locale; mois is an unchecked index and must be 1 to
    // 12.
    thread_local std::optional<Noms> noms;
    if (!noms || noms->locale != locale) {
        noms.emplace(Noms{locale, {}, {}});
        for (int m = 1; m <= 12; ++m) {
            noms->longs[static_cast<std::size_t>(m)] = locale.monthName(m, QLocale::LongFormat);
            noms->courts[static_cast<std::size_t>(m)] = locale.monthName(m, QLocale::ShortFormat);
        }
    }
    return (forme == QLocale::LongFormat ? noms->longs : noms->courts)[static_cast<std::size_t>(mois)];
}
} // namespace

QString GLFormatDate(OleDate date)
{
    return GLFormatDate(date, GLCurrentFormatDate);
}

QString GLFormatDate(OleDate date, int16_t format)
{
    const QDate d = Ole::toDate(date);
    const QLocale locale = UserLocale::get();
    int annee = 0;
    int mois = 0;
    int jour = 0;
    d.getDate(&annee, &mois, &jour);
    // The fast path below has room for exactly four year digits, so an invalid date or a year
    // outside 1 to 9999 is built with arg, which widens the field as needed.
    if (!d.isValid() || annee < 1 || annee > 9999) {
        const QString day = QStringLiteral("%1").arg(d.day(), 2, 10, QLatin1Char('0'));
        const QString year = QStringLiteral("%1").arg(d.year(), 4, 10, QLatin1Char('0'));
        switch (format) {
        case 1:
            return day + u' ' + locale.monthName(d.month(), QLocale::LongFormat) + u' ' + year;
        case 2:
            return day + u' ' + locale.monthName(d.month(), QLocale::ShortFormat) + u' ' + year;
        case 3: {
            const QString sep = VbFormat::dateSeparator(locale);
            return day + sep + QStringLiteral("%1").arg(d.month(), 2, 10, QLatin1Char('0')) + sep + year;
        }
        default:
            return {};
        }
    }
    // Put together in place: a grid writes one per row.
    QString milieu;
    switch (format) {
    case 1:
    case 2:
        milieu = nomMois(locale, mois, format == 1 ? QLocale::LongFormat : QLocale::ShortFormat);
        break;
    case 3:
        milieu = VbFormat::dateSeparator(locale);
        break;
    default:
        return {};
    }
    // dd sep mm sep yyyy, or dd month yyyy between blanks.
    const bool chiffres = format == 3;
    // Eight counts two day digits, four year digits and either two month digits or two blanks:
    // "05/03/2024" is 8 + 2, "05 mars 2024" is 8 + 4. The buffer starts uninitialized, so the
    // writes below must fill it exactly.
    QString text(8 + (chiffres ? 2 * milieu.size() : milieu.size()), Qt::Uninitialized);
    QChar *p = ecritChiffres(text.data(), jour, 2);
    if (chiffres) {
        p = std::copy(milieu.cbegin(), milieu.cend(), p);
        p = ecritChiffres(p, mois, 2);
        p = std::copy(milieu.cbegin(), milieu.cend(), p);
    } else {
        *p++ = u' ';
        p = std::copy(milieu.cbegin(), milieu.cend(), p);
        *p++ = u' ';
    }
    ecritChiffres(p, annee, 4);
    return text;
}

bool estDateTexte(const QString &text)
{
    const QString t = text.trimmed();
    if (t.isEmpty())
        return false;
    const QLocale locale = UserLocale::get();
    if (locale.toDate(t, QLocale::ShortFormat).isValid() || locale.toDate(t, QLocale::LongFormat).isValid())
        return true;
    // A pattern matches only when it yields a real date: 31/2/2024 fails d/M/yyyy.
    for (const char *format : {"d/M/yyyy", "d/M/yy", "d.M.yyyy", "d-M-yyyy", "yyyy-M-d"})
        if (QDate::fromString(t, QString::fromLatin1(format)).isValid())
            return true;
    for (const char *format : {"H:mm:ss", "H:mm"})
        if (QTime::fromString(t, QString::fromLatin1(format)).isValid())
            return true;
    return false;
}
