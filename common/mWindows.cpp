// Window transparency and the size of the screen.
#include "common/mDllMain.h"

#include <QApplication>
#include <QScreen>
#include <QWidget>

using namespace mDllMain;

namespace {
// Stands for the layered bit of the window's extended style: opacity only
// shows on a window that has it. Kept on the window, as the style was.
constexpr char kLayered[] = "tavLayered";

QWidget *topLevelWindow(TavWindow window)
{
    if (window == 0 || !qobject_cast<QApplication *>(QCoreApplication::instance()))
        return nullptr;
    for (QWidget *widget : QApplication::topLevelWidgets())
        if (widget->internalWinId() == window)
            return widget;
    return nullptr;
}

QRect desktop()
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    return screen ? screen->geometry() : QRect();
}
} // namespace

namespace TavAbi {

// An unknown window is no run-time error: like the platform's failures, it
// goes unreported.
int16_t TavActiveTransparence(TavWindow window) noexcept
{
    return guarded<int16_t>(0, [&] {
        if (QWidget *widget = topLevelWindow(window))
            widget->setProperty(kLayered, true);
        return int16_t(-1);
    });
}

int16_t TavChangeTransparence(TavWindow window, uint32_t opacity) noexcept
{
    return guarded<int16_t>(0, [&] {
        QWidget *widget = topLevelWindow(window);
        if (widget && widget->property(kLayered).toBool())
            widget->setWindowOpacity((opacity & 0xFF) / 255.0);
        return int16_t(-1);
    });
}

int16_t TavDesactiveTransparence(TavWindow window) noexcept
{
    guarded<int16_t>(0, [&] {
        QWidget *widget = topLevelWindow(window);
        if (widget && widget->property(kLayered).toBool()) {
            widget->setProperty(kLayered, QVariant());
            widget->setWindowOpacity(1.0);
        }
        return int16_t(-1);
    });
    // Every error is ignored here.
    clearError();
    return -1;
}

int32_t TavGetScreenHeight() noexcept
{
    return guarded<int32_t>(0, [&] { return int32_t(desktop().height()); });
}

int32_t TavGetScreenWidth() noexcept
{
    return guarded<int32_t>(0, [&] { return int32_t(desktop().width()); });
}

} // namespace TavAbi
