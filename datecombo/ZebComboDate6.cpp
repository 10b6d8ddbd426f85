/*
 * Hands the caller's registrar a factory that creates the date control under its program name, and
 * builds the library's version text.
 */
#include "datecombo/ZebComboDate6.h"

#include "datecombo/ZebCbDate.h"

namespace {
QWidget *newZebCbDate(QWidget *parent)
{
    return new ZebCbDate(parent);
}
} // namespace

namespace ZebComboDate6 {
QString versionText()
{
    return QStringLiteral("V%1.%2.%3").arg(kMajor).arg(kMinor).arg(kRevision);
}
} // namespace ZebComboDate6

extern "C" void ZebComboDate6RegisterControls(ControlRegistry::Registrar registrar)
{
    // A null registrar registers nothing.
    if (registrar)
        registrar("ZebComboDate6.ZebCbDate", &newZebCbDate);
}
