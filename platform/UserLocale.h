#pragma once

#include <QLocale>

// The user's regional settings (decimal separator, date order, names).
// The system's locale, unless a test fixes one.
namespace UserLocale {
QLocale get();
void set(const QLocale &locale);
void reset();
} // namespace UserLocale
