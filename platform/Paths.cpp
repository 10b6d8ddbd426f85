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

// An install puts the executable, the private libraries and the shared data in
// folders of their own, which the build names relative to the executable's;
// the build tree has no such folders and keeps everything beside the
// executable.
QString installedFolder(const char *relativeToExecutable)
{
    const QString executableFolder = QCoreApplication::applicationDirPath();
    const QString installed =
        QDir::cleanPath(executableFolder + QLatin1Char('/') + QString::fromUtf8(relativeToExecutable));
    return QFileInfo(installed).isDir() ? installed : executableFolder;
}
} // namespace

namespace Paths {

QString programFolder()
{
    const QString &forced = programFolderOverride();
    return forced.isEmpty() ? installedFolder(ODOMIA_DATA_FROM_BIN) : forced;
}

QString libraryFolder()
{
    const QString &forced = programFolderOverride();
    return forced.isEmpty() ? installedFolder(ODOMIA_LIBRARIES_FROM_BIN) : forced;
}

QString executable()
{
    return QCoreApplication::applicationFilePath();
}

QString desktopId()
{
    return QStringLiteral(ODOMIA_DESKTOP_ID);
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
