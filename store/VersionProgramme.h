#pragma once

#include <QString>

// The running program's version, as the files it writes record it. The
// build gives it from the project's version.
#ifndef ODOMIA_VERSION_MAJOR
#define ODOMIA_VERSION_MAJOR 4
#define ODOMIA_VERSION_MINOR 4
#define ODOMIA_VERSION_PATCH 0
#endif

// "4.4": the version field of the reference file and of the map files.
inline QString versionFichiers()
{
    return QStringLiteral("%1.%2").arg(ODOMIA_VERSION_MAJOR).arg(ODOMIA_VERSION_MINOR);
}

// "4.4.0": the version field of the backups' summary files.
inline QString versionComplete()
{
    return QStringLiteral("%1.%2.%3").arg(ODOMIA_VERSION_MAJOR).arg(ODOMIA_VERSION_MINOR).arg(ODOMIA_VERSION_PATCH);
}
