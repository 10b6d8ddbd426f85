#include "platform/UserLocale.h"

#include <QCoreApplication>
#include <QPointer>
#include <QThread>
#include <QVariant>

#include <atomic>
#include <optional>

namespace {
// A locale fixed by a test is kept on the application object as well, so
// that the copies of this code in the shared libraries see it too.
constexpr char kForcedLocale[] = "odomiaUserLocale";
constexpr char kLanguageLocale[] = "odomiaLanguageLocale";
// The object, child of the application, whose counter every copy reads to
// know whether the locale it keeps is still the user's: a grid or a search
// asks for the locale once per cell, and reading the application's
// properties each time cost more than the cell.
constexpr char kVersionObject[] = "odomiaUserLocaleVersion";
constexpr char kVersionCounter[] = "compteur";

std::optional<QLocale> &forced()
{
    static std::optional<QLocale> locale;
    return locale;
}

QLocale &languageLocale()
{
    static QLocale locale(QLocale::French, QLocale::France);
    return locale;
}

QLocale systemOrLanguage()
{
    const QLocale system = QLocale::system();
    if (system.language() != QLocale::C)
        return system;
    if (const QCoreApplication *app = QCoreApplication::instance()) {
        const QVariant shared = app->property(kLanguageLocale);
        if (shared.isValid())
            return shared.value<QLocale>();
    }
    return languageLocale();
}

QLocale computed()
{
    if (const QCoreApplication *app = QCoreApplication::instance()) {
        const QVariant shared = app->property(kForcedLocale);
        if (shared.isValid())
            return shared.value<QLocale>();
    }
    if (forced())
        return *forced();
    return systemOrLanguage();
}

// The shared counter, found (or made, on the application's thread) once per
// copy and thread; none without an application.
std::atomic<int> *versionCounter(QPointer<QObject> &object)
{
    QCoreApplication *app = QCoreApplication::instance();
    if (!app)
        return nullptr;
    if (!object) {
        object = app->findChild<QObject *>(QLatin1String(kVersionObject), Qt::FindDirectChildrenOnly);
        if (!object) {
            if (QThread::currentThread() != app->thread())
                return nullptr;
            auto *counter = new std::atomic<int>(0);
            object = new QObject(app);
            object->setObjectName(QLatin1String(kVersionObject));
            object->setProperty(kVersionCounter, QVariant::fromValue(reinterpret_cast<quintptr>(counter)));
            QObject::connect(object, &QObject::destroyed, [counter] { delete counter; });
        }
    }
    return reinterpret_cast<std::atomic<int> *>(object->property(kVersionCounter).value<quintptr>());
}

struct Cache
{
    QPointer<QObject> object;
    std::atomic<int> *counter = nullptr;
    int version = -1;
    QLocale locale;
};

// Every copy's cached locale goes stale.
void changed()
{
    thread_local Cache cache;
    if (!cache.object)
        cache.counter = versionCounter(cache.object);
    if (cache.object && cache.counter)
        cache.counter->fetch_add(1);
}
} // namespace

namespace UserLocale {
QLocale get()
{
    thread_local Cache cache;
    if (!cache.object) {
        cache.counter = versionCounter(cache.object);
        cache.version = -1;
    }
    if (!cache.object || !cache.counter)
        return computed();
    const int version = cache.counter->load();
    if (version != cache.version) {
        cache.locale = computed();
        cache.version = version;
    }
    return cache.locale;
}

void setLanguageLocale(const QLocale &locale)
{
    languageLocale() = locale;
    if (QCoreApplication *app = QCoreApplication::instance())
        app->setProperty(kLanguageLocale, QVariant::fromValue(locale));
    changed();
}

void set(const QLocale &locale)
{
    forced() = locale;
    if (QCoreApplication *app = QCoreApplication::instance())
        app->setProperty(kForcedLocale, QVariant::fromValue(locale));
    changed();
}

void reset()
{
    forced().reset();
    if (QCoreApplication *app = QCoreApplication::instance())
        app->setProperty(kForcedLocale, QVariant());
    changed();
}
} // namespace UserLocale
