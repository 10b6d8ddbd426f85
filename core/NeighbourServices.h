#pragma once

// What the start-up, the quit and the internet values ask of subsystems that
// sit on top of the core: each subsystem fills in its own entries when it is
// built into the program. An empty entry does nothing (and extracts nothing),
// so the start-up runs with whatever is there.

#include <QString>
#include <cstdint>
#include <functional>

struct NeighbourServices
{
    // The grid module: sets up the home-tank grid when cuve is -1, else the
    // fill-up grid (plein -1) or the expense grid (plein 0), with the columns
    // of ColCuve, ColPlein or ColDepense.
    std::function<void(int16_t plein, int16_t cuve)> initGrille;
    // The reference lists: fills the built-in reference currencies.
    std::function<void()> InitMonnaies;
    // Updates: the version check (which may start an installer and quit) and
    // the message of the day.
    std::function<void()> checkVersion;
    std::function<void()> checkMessage;
    // Internet data: the value cut out of the page downloaded from address
    // into the file at path.
    std::function<QString(const QString &path, const QString &address)> ExtraireValeurPage;
};

inline NeighbourServices neighbourServices;
