#include "platform/UserLocale.h"

#include <optional>

namespace {
std::optional<QLocale> &forced()
{
    static std::optional<QLocale> locale;
    return locale;
}
} // namespace

namespace UserLocale {
QLocale get() { return forced().value_or(QLocale::system()); }
void set(const QLocale &locale) { forced() = locale; }
void reset() { forced().reset(); }
} // namespace UserLocale
