#pragma once

// What the fill-up window asks of its neighbours: the main window's grids and
// grid module, the due check of periodic costs, the internet fetch, the map
// window and the city picker. The main window (and each neighbour as it
// lands) fills this in; until then every service does nothing, a grid is
// absent and the map and city buttons stay disabled, so the window works on
// the tables alone (tools, tests).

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

    // The grid module: rebuild a record grid (-1 fill-ups, 0 expenses), set a
    // grid up again (fill-up flag, tank flag), renumber the fill-up grid from
    // a row just removed, and redraw home-tank operation index on line ligne.
    std::function<void(int16_t plein)> RefreshGrille;
    std::function<void(int16_t plein, int16_t cuve)> initGrille;
    std::function<void(int16_t ligneRetiree)> renumeroteGrillePlein;
    std::function<void(int index, int ligne)> rempliLigneGrilleCuve;
    std::function<void(int index, int ligne)> rempliLigneGrilleReparation;
    // The next arrival of the focus in the vehicle selection box passes it on
    // to the fill-up grid (a command that loads a window the user never sees).
    std::function<void()> ignorerFocusVehicule;

    // The due check of periodic costs for every vehicle, shown modally; it
    // closes by itself when nothing is due (GLControleAutomatique is -1).
    std::function<void()> controleEntretien;
    // Fetches the crude-oil price and the exchange rate into
    // GLDernierPrixBaril and GLDernierTauxChange; the flag asks for the
    // not-connected notice.
    std::function<void(bool)> getInternetData;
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
