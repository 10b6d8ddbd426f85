#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>

// Reading of profile-string (INI) files as the original platform read them:
// Windows-1252 text, section and key names compared without regard to case,
// blanks around a value dropped and one pair of enclosing quotation marks
// removed. get reads the file afresh at every call, so a change on disk shows
// at the next read.
namespace ProfileString {
// The value of key in section, or defaultValue when the file, the section or
// the key is missing. The first section of that name and its first key of
// that name win.
QString get(const QString &path, const QString &section, const QString &key, const QString &defaultValue = {});

// A whole file parsed once, for a reader that looks up many keys (the
// language file): the same rules as get, without reading the file again.
// Parsing is linear in the file, and each entry costs a bounded amount of
// memory: with longueurMax given, a value keeps its first longueurMax
// characters (all a reader with a buffer of that size would use) and an
// entry whose section or key name is longer is left out, since no such
// reader can ask for it.
class Table
{
public:
    Table() = default;
    explicit Table(const QByteArray &bytes, qsizetype longueurMax = -1);
    QString value(const QString &section, const QString &key, const QString &defaultValue = {}) const;

private:
    // One entry per key: the case-folded section and key names joined by
    // "]", which no section name holds.
    QHash<QString, QString> m_valeurs;
};
} // namespace ProfileString
