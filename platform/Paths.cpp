#include "platform/Paths.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace {
QString &programFolderOverride()
{
    static QString folder;
    return folder;
}
} // namespace

namespace Paths {

QString programFolder()
{
    const QString &forced = programFolderOverride();
    return forced.isEmpty() ? QCoreApplication::applicationDirPath() : forced;
}

void setProgramFolder(const QString &folder)
{
    programFolderOverride() = folder;
}

QString userDataFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + QStringLiteral("/Odomia");
}

QString userConfigFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + QStringLiteral("/Odomia");
}

QString readableDataFile(const QString &name)
{
    const QString own = userDataFolder() + QLatin1Char('/') + name;
    return QFileInfo::exists(own) ? own : programFolder() + QLatin1Char('/') + name;
}

QString writableDataFile(const QString &name)
{
    QDir().mkpath(userDataFolder());
    return userDataFolder() + QLatin1Char('/') + name;
}

QString userFolder(QStandardPaths::StandardLocation location)
{
    const QString folder = QStandardPaths::writableLocation(location);
    return QFileInfo(folder).isDir() ? folder : QStandardPaths::writableLocation(QStandardPaths::HomeLocation);
}

} // namespace Paths
