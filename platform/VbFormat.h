#pragma once

#include "platform/UserLocale.h"

#include <QChar>
#include <QString>

// The original's number formatting, for the patterns the program uses:
// "0" a digit always shown, "#" a digit shown only when significant, "." the
// locale's decimal separator, "," between digits the locale's thousands
// separator, "%" a percentage; anything else (or text in quotes, or a
// character after "\") is copied. Up to three sections separated by ";"
// (positive; negative; zero). Values are rounded half away from zero on
// their 15 significant decimal digits, as the original did.
namespace VbFormat {
QString format(double value, const QString &pattern, const QLocale &locale = UserLocale::get());

// A number written as the platform writes a double in text: up to 15
// significant digits, the locale's decimal separator, no thousands separator.
QString str(double value, const QLocale &locale = UserLocale::get());
// The same for a single-precision value: up to 7 significant digits.
QString str(float value, const QLocale &locale = UserLocale::get());

// The separator of the locale's short date ("/", "." or "-").
QString dateSeparator(const QLocale &locale = UserLocale::get());
} // namespace VbFormat
