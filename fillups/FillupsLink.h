#pragma once

// What the fill-up window and the record commands ask of their neighbours
// beyond the record store's mainWindowLink (grid rebuilds, row fillers, due
// check): the fill-up grid itself and a few grid-module services, the
// map window and the city picker. The main window (and
// each neighbour as it lands) fills this in; until then every service does
// nothing, the grid is absent and the map and city buttons stay disabled, so
// the windows work on the tables alone (tools, tests).

#include <QString>
#include <cstdint>
#include <functional>
#include <utility>

class FlexGrid;
class QDialog;

struct FillupsLink
{
    // The fill-up grid of the main window.
    FlexGrid *MSFlexGridCarnet = nullptr;

    // The grid module: renumber the fill-up grid from a line just removed,
    // redraw expense index on line ligne.
    std::function<void(int16_t ligneRetiree)> renumeroteGrillePlein;
    std::function<void(int index, int ligne)> rempliLigneGrilleReparation;
    // The next arrival of the focus in the vehicle selection box passes it on
    // to the fill-up grid (a command that loads a window the user never sees).
    std::function<void()> ignorerFocusVehicule;

    // The map window in its entry-window mode (GLModeCarte 1) for the country
    // GLPaysDef, shown modally over the entry window.
    std::function<void(QDialog *entryWindow)> carte;
    // The city picker for the entry window, tagged "plein", "reparation" or
    // "entretien", its country combo set to countryText, shown modally.
    std::function<void(QDialog *entryWindow, const QString &tag, const QString &countryText)> ville;

    template <typename Hook, typename... Args> static void call(const Hook &hook, Args &&...args)
    {
        if (hook)
            hook(std::forward<Args>(args)...);
    }
};

inline FillupsLink fillupsLink;
