#pragma once

#include <QLocale>

// The user's regional settings (decimal separator, date order, names).
// The system's locale, unless a test fixes one; where the system has no
// locale chosen (C or POSIX), the locale of the program's language.
namespace UserLocale {
QLocale get();
// The locale of the language the user chose (French until one is named).
void setLanguageLocale(const QLocale &locale);
void set(const QLocale &locale);
void reset();
} // namespace UserLocale
