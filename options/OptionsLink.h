#pragma once

// What the options, colour and diagnostics windows ask of the main window,
// which sits above them: the column orders of its two log-book grids and what
// acts on those grids at once. The main window fills this in when it loads;
// an empty entry does nothing (and gives empty orders), so the windows run
// without it in tests.

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

struct OptionsLink
{
    // The column orders in force (ColPlein or ColDepense, every slot) and the
    // built-in orders (GLOrdreDefautPlein or GLOrdreDefautDepense); plein
    // chooses the fill-up grid.
    std::function<std::vector<int16_t>(bool plein)> ordreColonnes;
    std::function<void(bool plein, const std::vector<int16_t> &ordre)> setOrdreColonnes;
    std::function<std::vector<int16_t>(bool plein)> ordreDefaut;
    // Reformats the date column of both grids in the date format in force.
    std::function<void()> RefreshDate;
    // Gives every data row of both grids the height GLHauteurLigneGille
    // (the header keeps its own).
    std::function<void()> appliqueHauteurLignes;
    // Gives every shown column of both grids the same width, in twips.
    std::function<void(int32_t twips)> memeLargeurColonnes;

    template <typename Hook, typename... Args> static void call(const Hook &hook, Args &&...args)
    {
        if (hook)
            hook(std::forward<Args>(args)...);
    }
};

inline OptionsLink optionsLink;
