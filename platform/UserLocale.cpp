#include "platform/UserLocale.h"

#include <QCoreApplication>
#include <QVariant>

#include <optional>

namespace {
// A locale fixed by a test is kept on the application object as well, so
// that the copies of this code in the shared libraries see it too.
constexpr char kForcedLocale[] = "odomiaUserLocale";
constexpr char kLanguageLocale[] = "odomiaLanguageLocale";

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
} // namespace

namespace UserLocale {
QLocale get()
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

void setLanguageLocale(const QLocale &locale)
{
    languageLocale() = locale;
    if (QCoreApplication *app = QCoreApplication::instance())
        app->setProperty(kLanguageLocale, QVariant::fromValue(locale));
}

void set(const QLocale &locale)
{
    forced() = locale;
    if (QCoreApplication *app = QCoreApplication::instance())
        app->setProperty(kForcedLocale, QVariant::fromValue(locale));
}

void reset()
{
    forced().reset();
    if (QCoreApplication *app = QCoreApplication::instance())
        app->setProperty(kForcedLocale, QVariant());
}
} // namespace UserLocale
