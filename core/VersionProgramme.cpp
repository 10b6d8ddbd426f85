#include "core/VersionProgramme.h"

#include <QCoreApplication>

#ifndef ODOMIA_VERSION
#define ODOMIA_VERSION "0.0.0"
#endif

QString versionProgramme()
{
    const QString version = QCoreApplication::applicationVersion();
    return version.isEmpty() ? QStringLiteral(ODOMIA_VERSION) : version;
}
