/*
 * Joins the three ODOMIA_VERSION values with dots into one text.
 */
#include "core/VersionProgramme.h"

QString versionProgramme()
{
    return QStringLiteral("%1.%2.%3").arg(ODOMIA_VERSION_MAJOR).arg(ODOMIA_VERSION_MINOR).arg(ODOMIA_VERSION_PATCH);
}
