#pragma once

// Files, folders and paths. The program writes paths with "/"; text written
// on the original platform splits at "\" as well.

#include <QString>
#include <cstdint>

namespace mFichier {
bool fileExists(const QString &path);
bool isDir(const QString &path);
// The file's bytes read as Windows-1252 text; a missing file is created empty.
// Raises the run-time error of a file that cannot be read.
QString readFileToBuffer(const QString &path);
int32_t numberLineInFile(const QString &path);
QString qualifyPath(const QString &path);
QString cheminDossier(int32_t folderId);
QString getTempDir();
QString getPath(const QString &path);
QString getFileName(const QString &path);
QString getExtension(const QString &path);
QString strWithoutExt(const QString &path);
bool createNestedFolders(const QString &path);
} // namespace mFichier
