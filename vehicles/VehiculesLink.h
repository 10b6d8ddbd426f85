#pragma once

// What the vehicle windows ask of their neighbours besides the record
// store's mainWindowLink (grids, progress bar, status text): the main
// window's display refresh and the periodic-cost editor. The main window
// fills this in when it loads and empties it when it closes; an empty hook
// does nothing, so the windows work without a main window (tests).

#include <QString>
#include <cstdint>
#include <functional>
#include <utility>

class QWidget;

struct VehiculesLink
{
    // Rebuilds the display filter and refills the grid of the current tab.
    std::function<void()> cmdActualiserAffichage_Click;
    // The periodic-cost editor frmEntretien, shown modally over owner on the
    // vehicle slot held in GLIndexReparation. Until it is set, the vehicle
    // window's periodic-cost button stays disabled.
    std::function<void(QWidget *owner)> frmEntretien;

    template <typename Hook, typename... Args> static void call(const Hook &hook, Args &&...args)
    {
        if (hook)
            hook(std::forward<Args>(args)...);
    }
};

inline VehiculesLink vehiculesLink;
