#include "platform/SettingsStore.h"

#include "platform/Paths.h"

#include <QSettings>

namespace {
QSettings open()
{
    return QSettings(SettingsStore::filePath(), QSettings::IniFormat);
}

QString fullKey(const QString &section, const QString &key)
{
    return section + QLatin1Char('/') + key;
}
} // namespace

namespace SettingsStore {

QString filePath()
{
    return Paths::userConfigFolder() + QStringLiteral("/Odomia.ini");
}

QString get(const QString &section, const QString &key, const QString &defaultValue)
{
    const QVariant value = open().value(fullKey(section, key));
    return value.isValid() ? value.toString() : defaultValue;
}

void save(const QString &section, const QString &key, const QVariant &value)
{
    QSettings settings = open();
    settings.setValue(fullKey(section, key), value.toString());
    settings.sync();
}

void deleteKey(const QString &section, const QString &key)
{
    QSettings settings = open();
    settings.remove(fullKey(section, key));
    settings.sync();
}

void deleteSection(const QString &section)
{
    QSettings settings = open();
    settings.remove(section);
    settings.sync();
}

QList<QPair<QString, QString>> allOf(const QString &section)
{
    QSettings settings = open();
    settings.beginGroup(section);
    QList<QPair<QString, QString>> pairs;
    for (const QString &key : settings.childKeys())
        pairs.append({key, settings.value(key).toString()});
    return pairs;
}

} // namespace SettingsStore
