/*
 * Gives each call a QSettings object through Store: the one shared by the live batches, or one of
 * its own that lasts for the call. Batches are counted, so nested ones reuse the object the first
 * opened, and the last to end writes and releases it. Changes made outside a batch are synced
 * before the call returns.
 */
#include "platform/SettingsStore.h"

#include "platform/Paths.h"
#include "platform/VbError.h"

#include <QSettings>

#include <memory>

namespace {
std::unique_ptr<QSettings> &lot()
{
    static std::unique_ptr<QSettings> settings;
    return settings;
}
int &profondeur()
{
    static int depth = 0;
    return depth;
}

// The batch's store, or one opened for this call alone.
class Store
{
public:
    Store()
    {
        if (!lot())
            m_own = std::make_unique<QSettings>(SettingsStore::filePath(), QSettings::IniFormat);
    }
    QSettings *operator->() { return lot() ? lot().get() : m_own.get(); }
    // Written at once, unless a batch writes it at its end.
    void sync()
    {
        if (m_own)
            m_own->sync();
    }

private:
    std::unique_ptr<QSettings> m_own;
};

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
    Store settings;
    const QVariant value = settings->value(fullKey(section, key));
    // A key stored with an empty value is still valid, so defaultValue stands in only for a
    // missing key.
    return value.isValid() ? value.toString() : defaultValue;
}

void save(const QString &section, const QString &key, const QVariant &value)
{
    Store settings;
    settings->setValue(fullKey(section, key), value.toString());
    settings.sync();
}

void deleteKey(const QString &section, const QString &key)
{
    Store settings;
    settings->remove(fullKey(section, key));
    settings.sync();
}

void deleteSection(const QString &section)
{
    Store settings;
    settings->remove(section);
    settings.sync();
}

QList<QPair<QString, QString>> allOf(const QString &section)
{
    Store settings;
    // The group must be closed again below: within a batch the object is shared, and a group left
    // open would prefix the keys of later calls.
    settings->beginGroup(section);
    QList<QPair<QString, QString>> pairs;
    for (const QString &key : settings->childKeys())
        pairs.append({key, settings->value(key).toString()});
    settings->endGroup();
    return pairs;
}

Batch::Batch()
{
    if (profondeur()++ == 0)
        lot() = std::make_unique<QSettings>(filePath(), QSettings::IniFormat);
}

void Batch::commit()
{
    // With two batches alive the depth is 2, so a commit on either does nothing until one has
    // ended.
    if (profondeur() != 1)
        return;
    lot()->sync();
    if (lot()->status() != QSettings::NoError)
        throw VbError(VbErr::kPermissionDenied, filePath());
}

Batch::~Batch()
{
    // The store is released only at depth 0, after its sync; later calls then open their own.
    if (--profondeur() == 0) {
        lot()->sync();
        lot().reset();
    }
}

} // namespace SettingsStore
