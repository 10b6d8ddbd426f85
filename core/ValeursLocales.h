#pragma once

// Dates and numbers of files written in the user's short forms (the price
// history, the exchange-rate export), read by the thousand: the locale's
// forms are looked at once, not at every value, and a date is read without
// the platform's general date parser, which costs tens of microseconds a
// date.

#include "platform/OleDate.h"
#include "platform/UserLocale.h"

#include <QLocale>
#include <QStringView>
#include <array>
#include <optional>

class ValeursLocales
{
public:
    explicit ValeursLocales(const QLocale &locale = UserLocale::get());

    // A date: three numbers in the order of the locale's short date, whatever
    // separates them ("10/03/2024", "10.03.2024", "2024. 03. 10."), then in
    // the orders day-month-year and year-month-day; a two-digit year falls in
    // 1930..2029. A time "14:05" or "14:05:30" may follow after a blank. A
    // locale whose short date names its months is read by its own format.
    std::optional<OleDate> date(QStringView texte) const;
    // A finite number in the locale's form, or with "," or "." as decimal
    // separator; nothing for another text, "nan", "inf" or beyond a double.
    std::optional<double> nombre(QStringView texte) const;
    // The same within the single-precision range ("1e39" is not).
    std::optional<float> simple(QStringView texte) const;

private:
    using Ordre = std::array<int, 3>; // positions of day, month and year
    std::optional<QDate> jour(QStringView texte) const;

    QLocale m_locale;
    QString m_formatCourt;
    bool m_numerique = true;
    Ordre m_ordre = {0, 1, 2};
};
