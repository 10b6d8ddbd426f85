#pragma once

#include <QString>
#include <QVariant>

// The per-user settings store of application "Odomia": sections and keys as
// the program names them, in an INI file of the per-user config folder.
// Every call opens the file afresh, so separate copies of this code in one
// process (program and shared libraries) always agree.
namespace SettingsStore {
QString filePath();

QString get(const QString &section, const QString &key, const QString &defaultValue = {});
void save(const QString &section, const QString &key, const QVariant &value);
void deleteKey(const QString &section, const QString &key);
void deleteSection(const QString &section);
// Every key of a section with its value.
QList<QPair<QString, QString>> allOf(const QString &section);

// While a batch lives, the calls of this copy of the code share one opened
// store, written to disk once when the last batch ends: for the settings read
// together at start and written together at exit, which would otherwise
// rewrite the whole file once per key.
class Batch
{
public:
    Batch();
    ~Batch();
    // Writes the store now (the outermost batch only) and raises 70 with the
    // file's path when it could not be written, where the end of a batch
    // could only stay silent.
    void commit();
    Batch(const Batch &) = delete;
    Batch &operator=(const Batch &) = delete;
};
} // namespace SettingsStore
