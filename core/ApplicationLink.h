#pragma once

// What the windows ask of the top of the program (start-up, settings, quit),
// which sits above them all. The start-up fills this in before the main window
// loads; an empty entry does nothing, so windows run without it in tests.

#include <QString>
#include <array>
#include <cstdint>
#include <functional>
#include <utility>

// "Odomia V" and the running version.
inline QString GLTitreVersion;
// The last crude-oil price and exchange rate fetched, "" until one was.
inline QString GLDernierPrixBaril;
inline QString GLDernierTauxChange;
// 5 January 2000 in the three date display forms.
inline std::array<QString, 3> GLExemplesFormatDate;

// Set once the program has been ended (Quitter, the settings reset, the end
// of a hidden start): the event loop is left and nothing more is started.
inline bool programmeTermine = false;
// -1 once the quit goes ahead, 0 while it is cancelled.
inline int16_t GLQuitterConfirme = 0;

struct ApplicationLink
{
    // Starts the fetch of the crude-oil price and the main currency's
    // exchange rate into status panels 6 and 7; with avertir non-zero, says so
    // when not connected. fini (when given) runs once the answers are in.
    std::function<void(int16_t avertir, std::function<void()> fini)> getInternetData;
    // 0 asks whether to save or to leave, as needed; any other value quits at
    // once. Returns only when the user stays.
    std::function<void(int16_t force)> Quitter;
    // The settings reset, after the save question and the user's Yes; it
    // ends the program.
    std::function<void()> reinitialiseReglages;
    // The language chooser frmLangage, shown modally.
    std::function<void()> frmLangage;
    // Writes every settings variable to the settings store at once.
    std::function<void()> SauverOptions;

    template <typename Hook, typename... Args> static void call(const Hook &hook, Args &&...args)
    {
        if (hook)
            hook(std::forward<Args>(args)...);
    }
};

inline ApplicationLink applicationLink;
