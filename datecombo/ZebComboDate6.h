#pragma once

#include "platform/ControlRegistry.h"

#include <QString>

// The control library's frame: its name, version and registration entry.
namespace ZebComboDate6 {
constexpr int kMajor = 1;
constexpr int kMinor = 0;
constexpr int kRevision = 0;
inline const QString kFileName = QStringLiteral("ZebComboDate6");
inline const QString kProgId = QStringLiteral("ZebComboDate6.ZebCbDate");
// "V" major "." minor "." revision.
QString versionText();
} // namespace ZebComboDate6

// Registers the library's control classes through the registering function
// of the caller's ControlRegistry (see platform/ControlRegistry.h):
//   ControlRegistry::addLibrary(&ZebComboDate6RegisterControls);
extern "C" void ZebComboDate6RegisterControls(ControlRegistry::Registrar registrar);
