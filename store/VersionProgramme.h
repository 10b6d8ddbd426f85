#pragma once

#include <QString>

// The running program's version, as the files it writes record it.
constexpr int kVersionMajeure = 4;
constexpr int kVersionMineure = 4;
constexpr int kVersionRevision = 0;

// "4.4": the version field of the reference file and of the map files.
inline QString versionFichiers()
{
    return QStringLiteral("%1.%2").arg(kVersionMajeure).arg(kVersionMineure);
}

// "4.4.0": the version field of the backups' summary files.
inline QString versionComplete()
{
    return QStringLiteral("%1.%2.%3").arg(kVersionMajeure).arg(kVersionMineure).arg(kVersionRevision);
}
