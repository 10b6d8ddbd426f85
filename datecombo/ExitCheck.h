#pragma once

#include "datecombo/DateLocale.h"

#include <QVariant>
#include <optional>

// The check of a typed date when the focus leaves the control, without the
// widget: what the box shows afterwards, the date to assign (none when the
// text is not a date), and whether to beep.
struct ExitCheckResult
{
    QString text;
    std::optional<QDate> value;
    bool beep = false;
};

// The year of a year bound held as a variant: a number, or a text of digits
// that spells it; anything else stands for the fallback.
int yearOf(const QVariant &bound, int fallback);

// A date text with its year brought into minYear..maxYear, as short-date
// text; a day the month lacks carries over (29 February into a common year
// gives 1 March). A text that is not a date comes back unchanged.
QString BorneAnnee(const QString &texte, int minYear, int maxYear, const DateLocale &locale);

// dateFormat 0 reads the text as a short date; 1 as a long date, and when a
// long date with its weekday name or quoted words is not read whole, without
// them. A text that is not a date gives the held date back with a beep.
ExitCheckResult checkOnExit(const QString &text, int dateFormat, const QDate &held, int minYear, int maxYear,
                            const DateLocale &locale);
