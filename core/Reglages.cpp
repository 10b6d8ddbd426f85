#include "core/Reglages.h"

#include "core/GLString.h"
#include "platform/SettingsStore.h"
#include "platform/UserLocale.h"
#include "platform/VbFormat.h"

#include <QLocale>
#include <cmath>
#include <limits>
#include <optional>

namespace {

// The stored text of a key, nothing when the key is missing.
std::optional<QString> valeur(const QString &section, const QString &key)
{
    // A default no stored value can hold tells a missing key from an empty one.
    static const QString absent = QStringLiteral("\x01absent\x01");
    const QString text = SettingsStore::get(section, key, absent);
    if (text == absent)
        return std::nullopt;
    return text;
}

// A whole number as the platform converted a setting's text: decimal digits,
// or a decimal number in the user's form rounded half to even.
std::optional<double> nombre(const QString &text)
{
    const QString t = text.trimmed();
    if (t.isEmpty())
        return std::nullopt;
    bool ok = false;
    const qlonglong entier = t.toLongLong(&ok);
    if (ok)
        return static_cast<double>(entier);
    QLocale locale = UserLocale::get();
    locale.setNumberOptions(QLocale::OmitGroupSeparator);
    double d = locale.toDouble(t, &ok);
    if (!ok)
        d = QLocale::c().toDouble(t, &ok);
    if (!ok || !std::isfinite(d))
        return std::nullopt;
    return d;
}

template <typename T> T entierLu(const QString &section, const QString &key, T defaut)
{
    const auto text = valeur(section, key);
    if (!text)
        return defaut;
    const auto n = nombre(*text);
    if (!n)
        return defaut;
    const double arrondi = std::nearbyint(*n);
    if (arrondi < std::numeric_limits<T>::min() || arrondi > std::numeric_limits<T>::max())
        return defaut;
    return static_cast<T>(arrondi);
}

// The user's date form with the year written whole, so that a date written
// at exit reads back as the same date.
QString formeDate()
{
    QString forme = UserLocale::get().dateFormat(QLocale::ShortFormat);
    if (!forme.contains(QStringLiteral("yyyy")))
        forme.replace(QStringLiteral("yy"), QStringLiteral("yyyy"));
    return forme;
}

} // namespace

// --- Typed reading and writing --------------------------------------------------

QString litTexte(const QString &section, const QString &key, const QString &defaut)
{
    return valeur(section, key).value_or(defaut);
}

int16_t litEntier(const QString &section, const QString &key, int16_t defaut)
{
    return entierLu<int16_t>(section, key, defaut);
}

int32_t litLong(const QString &section, const QString &key, int32_t defaut)
{
    return entierLu<int32_t>(section, key, defaut);
}

uint8_t litOctet(const QString &section, const QString &key, uint8_t defaut)
{
    return entierLu<uint8_t>(section, key, defaut);
}

float litSimple(const QString &section, const QString &key, float defaut)
{
    const auto text = valeur(section, key);
    if (!text)
        return defaut;
    const auto n = nombre(*text);
    if (!n || std::fabs(*n) > std::numeric_limits<float>::max())
        return defaut;
    return static_cast<float>(*n);
}

float litSimpleSaisi(const QString &section, const QString &key, float defaut)
{
    const auto text = valeur(section, key);
    if (!text)
        return defaut;
    // Typed with either separator; but the save writes very small and very
    // large values with an exponent ("5E-05"), which the typed reading would
    // cut at the "E".
    const bool exposant = text->contains(QLatin1Char('E'), Qt::CaseInsensitive);
    const double n = exposant ? nombre(*text).value_or(std::numeric_limits<double>::quiet_NaN()) : MyVal(*text);
    if (!std::isfinite(n) || std::fabs(n) > std::numeric_limits<float>::max())
        return defaut;
    return static_cast<float>(n);
}

OleDate litDate(const QString &section, const QString &key, OleDate defaut)
{
    const auto text = valeur(section, key);
    if (!text)
        return defaut;
    const QString t = text->trimmed();
    const QLocale locale = UserLocale::get();
    QDate date = locale.toDate(t, formeDate());
    if (!date.isValid())
        date = locale.toDate(t, QLocale::ShortFormat);
    if (!date.isValid())
        date = QDate::fromString(t, Qt::ISODate);
    return date.isValid() ? Ole::fromDate(date) : defaut;
}

bool litBooleen(const QString &section, const QString &key, bool defaut)
{
    const auto text = valeur(section, key);
    if (!text)
        return defaut;
    const QString t = text->trimmed();
    if (t.compare(QStringLiteral("True"), Qt::CaseInsensitive) == 0)
        return true;
    if (t.compare(QStringLiteral("False"), Qt::CaseInsensitive) == 0)
        return false;
    const auto n = nombre(t);
    return n ? *n != 0 : defaut;
}

void ecritTexte(const QString &section, const QString &key, const QString &value)
{
    SettingsStore::save(section, key, value);
}

void ecritNombre(const QString &section, const QString &key, int64_t value)
{
    SettingsStore::save(section, key, QString::number(value));
}

void ecritSimple(const QString &section, const QString &key, float value)
{
    SettingsStore::save(section, key, VbFormat::str(value));
}

void ecritDate(const QString &section, const QString &key, OleDate value)
{
    SettingsStore::save(section, key, UserLocale::get().toString(Ole::toDate(value), formeDate()));
}

void ecritBooleen(const QString &section, const QString &key, bool value)
{
    SettingsStore::save(section, key, value ? QStringLiteral("True") : QStringLiteral("False"));
}
