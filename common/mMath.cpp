// Sizes written with their unit.
#include "common/mDllMain.h"
#include "platform/UserLocale.h"

using namespace mDllMain;

namespace {
QString DoubleToUnit(double &value)
{
    static const char *const units[] = {"", "K", "M", "G", "T", "F"};
    // The original counted the steps in a byte: an infinite value overflows it.
    int steps = 0;
    while (value >= 1024) {
        value /= 1024;
        if (++steps > 255)
            throw VbError(VbErr::kOverflow);
    }
    // The "#.000" pattern: no leading zero, three decimals, no grouping.
    QLocale locale = UserLocale::get();
    locale.setNumberOptions(QLocale::OmitGroupSeparator);
    QString digits = locale.toString(std::abs(value), 'f', 3);
    if (digits.startsWith(locale.zeroDigit()) &&
        digits.mid(locale.zeroDigit().size()).startsWith(locale.decimalPoint()))
        digits.remove(0, locale.zeroDigit().size());
    if (value < 0)
        digits.prepend(locale.negativeSign());
    return digits + QLatin1Char(' ') + QLatin1String(steps < 6 ? units[steps] : "");
}
} // namespace

namespace TavAbi {

TavString TavDoubleToUnit(double *value) noexcept
{
    return guarded<TavString>(nullptr, [&] {
        double scratch = 0;
        return toTav(DoubleToUnit(value ? *value : scratch));
    });
}

} // namespace TavAbi
