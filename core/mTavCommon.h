#pragma once

#include <QString>
#include <cstdint>

// The program's one door to the TavCommon library: one wrapper per export.
// Errors of the library reach the caller as VbError.
bool FileExists(const QString &path);
QString GetPath(const QString &path);
QString GetFileName(const QString &path);
QString GetExtension(const QString &path);
QString StrWithoutExt(const QString &path);
int32_t NumberLineInFile(const QString &path);
QString GetTempDir();
QString CheminDossier(int32_t folderId);
QString GetWindowsVersion(int32_t &platformId);
QString GetVersionInformation(const QString &fileName);
QString GetUsername();
void LancerAvecWindows();
void NePasLancerAvecWindows();
QString StringSansAccent(const QString &text);
int16_t LastSubStrInStr(int16_t start, const QString &text, const QString &searched);
QString DoubleToUnit(double value);
void OpenMail(const QString &address);
void OpenUrl(const QString &address);
QString DownloadToFile(const QString &address);
int32_t GetScreenWidth();
int32_t GetScreenHeight();
int32_t GetProcesses(const QString &executable);

// Exports the program calls directly, under their own names: the splash
// window's fade (window = QWidget::winId(), opacity 0 to 255), and two that
// are bound but never called.
int16_t TavActiveTransparence(quintptr window);
int16_t TavChangeTransparence(quintptr window, int32_t opacity);
int16_t TavDesactiveTransparence(quintptr window);
int16_t TavIs64bits();
QString TavGetSystemDirectory();

// Forgets the library and every bound export, so that the next call binds
// again, looking for libraryFileName (start-up, tests).
void resetTavCommonBindings(const QString &libraryFileName = QStringLiteral("libTavCommon.so"));
