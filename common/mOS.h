#pragma once

// System and version facts.

#include <QString>
#include <cstdint>

namespace mOS {
// The platform id of the version record: 2, the family whose processes can
// be asked for their memory, which is what the library's callers test.
int32_t GetPlatformId();
QString windowsVersionName();
QString getVersionInformation(const QString &fileName);
QString getSystemDirectory();
} // namespace mOS
