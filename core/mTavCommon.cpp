// Placeholder wrappers until the bindings to the library land.
#include "core/mTavCommon.h"

#include <QDir>
#include <QFileInfo>

bool FileExists(const QString &path) { return QFileInfo(path).isFile(); }
QString GetPath(const QString &path) { return QFileInfo(path).path(); }
QString GetFileName(const QString &path) { return QFileInfo(path).fileName(); }
QString GetExtension(const QString &path) { return QFileInfo(path).suffix(); }
QString StrWithoutExt(const QString &path) { return QFileInfo(path).completeBaseName(); }
int32_t NumberLineInFile(const QString &) { return -1; }
QString GetTempDir() { return QDir::tempPath(); }
QString CheminDossier(int32_t) { return QDir::homePath(); }
QString GetWindowsVersion(int32_t &platformId) { platformId = 0; return QStringLiteral("Linux"); }
QString GetVersionInformation(const QString &) { return {}; }
QString GetUsername() { return qEnvironmentVariable("USER"); }
void LancerAvecWindows() {}
void NePasLancerAvecWindows() {}
QString StringSansAccent(const QString &text)
{
    QString out;
    for (const QChar c : text.normalized(QString::NormalizationForm_D))
        if (c.category() != QChar::Mark_NonSpacing)
            out.append(c);
    return out;
}
int16_t LastSubStrInStr(int16_t, const QString &text, const QString &searched)
{
    return static_cast<int16_t>(text.lastIndexOf(searched) + 1);
}
QString DoubleToUnit(double value) { return QString::number(value); }
void OpenMail(const QString &) {}
void OpenUrl(const QString &) {}
QString DownloadToFile(const QString &) { return {}; }
int32_t GetScreenWidth() { return 1920; }
int32_t GetScreenHeight() { return 1080; }
int32_t GetProcesses(const QString &) { return 0; }
