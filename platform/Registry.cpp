#include "platform/Registry.h"

#include "platform/Paths.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QSaveFile>
#include <QStandardPaths>

#include <optional>

namespace {
// Key paths and value names compare without regard to case, as the
// original's did; the store keeps the spelling they were created with.
QString normalisedKey(const QString &subKey)
{
    QString key = subKey;
    while (key.endsWith(QLatin1Char('\\')))
        key.chop(1);
    return key;
}

// Only the current user's root is kept: the machine's is not the user's to write.
const QString kCurrentUserRoot = QStringLiteral("HKEY_CURRENT_USER\\");

QString findKey(const QJsonObject &object, const QString &name)
{
    for (auto it = object.begin(); it != object.end(); ++it)
        if (it.key().compare(name, Qt::CaseInsensitive) == 0)
            return it.key();
    return {};
}

// The store, or nothing when its file cannot be read as one: a store that is
// there but unreadable is never written over.
std::optional<QJsonObject> readStore()
{
    QFile file(Registry::filePath());
    if (!file.exists())
        return QJsonObject();
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(file.readAll(), &error);
    if (error.error != QJsonParseError::NoError || !document.isObject())
        return std::nullopt;
    return document.object();
}

bool writeStore(const QJsonObject &store)
{
    QDir().mkpath(QFileInfo(Registry::filePath()).absolutePath());
    QSaveFile file(Registry::filePath());
    if (!file.open(QIODevice::WriteOnly))
        return false;
    file.write(QJsonDocument(store).toJson());
    return file.commit();
}

bool isRunKey(uint32_t root, const QString &key)
{
    return root == Registry::kCurrentUser && key.compare(Registry::kRunKey, Qt::CaseInsensitive) == 0;
}

// The entry's file name is the value name: it must stay inside the folder.
bool usableEntryName(const QString &name)
{
    return !name.isEmpty() && name != QLatin1String(".") && name != QLatin1String("..") &&
           !name.contains(QLatin1Char('/')) && !name.contains(QChar(0));
}

QString entryPath(const QString &name)
{
    return Registry::autostartFolder() + QLatin1Char('/') + name + QStringLiteral(".desktop");
}

// A string value of a desktop entry: backslash and control characters escaped.
QString escapedValue(const QString &text)
{
    QString out = text;
    out.replace(QLatin1Char('\\'), QStringLiteral("\\\\"));
    out.replace(QLatin1Char('\n'), QStringLiteral("\\n"));
    out.replace(QLatin1Char('\t'), QStringLiteral("\\t"));
    out.replace(QLatin1Char('\r'), QStringLiteral("\\r"));
    return out;
}

// One argument of an Exec line, quoted where the desktop-entry rules ask for it.
QString execArgument(const QString &argument, bool alwaysQuote)
{
    static const QString reserved = QStringLiteral(" \t\n\"'\\><~|&;$*?#()`");
    bool quote = alwaysQuote || argument.isEmpty();
    for (const QChar c : argument)
        quote = quote || reserved.contains(c);
    QString out;
    for (const QChar c : argument) {
        if (quote && QStringLiteral("\"`$\\").contains(c))
            out += QLatin1Char('\\');
        if (c == QLatin1Char('%'))
            out += QLatin1Char('%');
        out += c;
    }
    return quote ? QLatin1Char('"') + out + QLatin1Char('"') : out;
}

// The Exec line of a command line: the program always quoted, the rules of a
// string value applied over the quoting.
QString execLine(const QString &commandLine)
{
    // The system reads a command line up to its first NUL.
    const QString command = commandLine.left(commandLine.indexOf(QChar(0)));
    const QStringList arguments = QProcess::splitCommand(command);
    QStringList quoted;
    for (qsizetype i = 0; i < arguments.size(); ++i)
        quoted += execArgument(arguments[i], i == 0);
    return escapedValue(quoted.join(QLatin1Char(' ')));
}

int32_t writeAutostartEntry(const QString &name, const QString &commandLine)
{
    if (!usableEntryName(name))
        return Registry::kInvalidName;
    if (!QDir().mkpath(Registry::autostartFolder()))
        return Registry::kWriteFault;
    QSaveFile file(entryPath(name));
    if (!file.open(QIODevice::WriteOnly))
        return Registry::kWriteFault;
    QString entry = QStringLiteral("[Desktop Entry]\nType=Application\n");
    entry += QStringLiteral("Name=") + escapedValue(name) + QLatin1Char('\n');
    entry += QStringLiteral("Exec=") + execLine(commandLine) + QLatin1Char('\n');
    // Only the program's own start with the session is written here.
    entry += QStringLiteral("Icon=") + Paths::desktopId() + QLatin1Char('\n');
    file.write(entry.toUtf8());
    return file.commit() ? Registry::kSuccess : Registry::kWriteFault;
}

int32_t removeAutostartEntry(const QString &name)
{
    if (!usableEntryName(name))
        return Registry::kInvalidName;
    QFile entry(entryPath(name));
    if (!entry.exists())
        return Registry::kNotFound;
    return entry.remove() ? Registry::kSuccess : Registry::kAccessDenied;
}
} // namespace

namespace Registry {

QString filePath()
{
    return Paths::userConfigFolder() + QStringLiteral("/registry.json");
}

QString autostartFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + QStringLiteral("/autostart");
}

int32_t setValue(uint32_t root, const QString &subKey, const QString &name, uint32_t type, const QString &data)
{
    if (root == kLocalMachine)
        return kAccessDenied;
    if (root != kCurrentUser)
        return kInvalidHandle;
    const QString key = normalisedKey(subKey);
    if (isRunKey(root, key))
        return writeAutostartEntry(name, data);

    const std::optional<QJsonObject> read = readStore();
    if (!read)
        return kCorruptStore;
    QJsonObject store = *read;
    QString storedKey = findKey(store, kCurrentUserRoot + key);
    if (storedKey.isEmpty())
        storedKey = kCurrentUserRoot + key;
    QJsonObject values = store.value(storedKey).toObject();
    QString storedName = findKey(values, name);
    if (storedName.isEmpty())
        storedName = name;
    values.insert(storedName, QJsonObject{{QStringLiteral("type"), qint64(type)}, {QStringLiteral("data"), data}});
    store.insert(storedKey, values);
    return writeStore(store) ? kSuccess : kWriteFault;
}

int32_t deleteValue(uint32_t root, const QString &subKey, const QString &name)
{
    // Opening a key of the machine's root for writing is refused to the user.
    if (root == kLocalMachine)
        return kAccessDenied;
    if (root != kCurrentUser)
        return kInvalidHandle;
    const QString key = normalisedKey(subKey);
    if (isRunKey(root, key))
        return removeAutostartEntry(name);

    const std::optional<QJsonObject> read = readStore();
    if (!read)
        return kCorruptStore;
    QJsonObject store = *read;
    const QString storedKey = findKey(store, kCurrentUserRoot + key);
    if (storedKey.isEmpty())
        return kNotFound;
    QJsonObject values = store.value(storedKey).toObject();
    const QString storedName = findKey(values, name);
    if (storedName.isEmpty())
        return kNotFound;
    values.remove(storedName);
    store.insert(storedKey, values);
    return writeStore(store) ? kSuccess : kWriteFault;
}

} // namespace Registry
