#pragma once

#include <QStandardPaths>
#include <QString>

// Where the program's files live (see the README): the program folder holds
// what ships and is read-only; what the program writes goes to per-user
// folders.
namespace Paths {
// The program folder: what ships with the program (language files, maps,
// example files). The shared-data folder of an install, found from the
// executable's folder (bin/../share/odomia), when there is one; else the
// executable's folder, as in the build tree. A test may point it elsewhere.
QString programFolder();
void setProgramFolder(const QString &folder);

// The folder of the program's private libraries: the executable's folder in
// the build tree, bin/../lib/odomia in an install; the program folder a test
// set.
QString libraryFolder();

// The running program as the system starts it: the executable's full path.
QString executable();

// The name of the program's desktop entry, icon and metadata.
QString desktopId();

// Per-user folder of the files the program writes (reference file, ...).
QString userDataFolder();
// Per-user folder of the settings.
QString userConfigFolder();

// A file the program may have written: the per-user copy when there is one,
// else the copy shipped in the program folder.
QString readableDataFile(const QString &name);
// Where to write that file (the per-user folder, created when missing).
QString writableDataFile(const QString &name);

// One of the user's own folders (documents, pictures, ...), or the home folder
// where a fresh account has no such folder yet: a file proposed there could
// not be written, one in the home folder can.
QString userFolder(QStandardPaths::StandardLocation location);
} // namespace Paths
