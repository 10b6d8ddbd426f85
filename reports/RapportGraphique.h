#pragma once

// The report's line graph: its value range, and its drawing on the window's
// picture box or on the printer page.

#include "reports/RapportSeries.h"

class DrawSurface;

// The value range of the shown rows: minY 9999999 when nothing was found.
struct PlageGraphique
{
    float minY = 9999999;
    float maxY = 0;
};

// The range of the selected series over the shown rows; for a running series
// it also writes the summary's minimum and maximum of the final totals.
PlageGraphique findmaxY(const TableRapport &table, const ChoixRapport &choix, ResultatRapport &resultat);

// A selected vehicle of the list: its text and its place in the list
// (selected or not), which chooses its line style in black-and-white prints.
struct EntreeLegende
{
    QString texte;
    int position = 0;
};

struct DessinRapport
{
    const TableRapport &table;
    const ChoixRapport &choix;
    ResultatRapport &resultat;
    // Parallel to choix.vehicules.
    std::vector<EntreeLegende> legende;
    QString nomMonnaie;
};

// Draws the graph on the picture box (cleared first) or the printer page.
// The range is rounded to the axis step on a copy, so every redraw of the
// same range looks the same. Returns true when a value or bound was not
// above 0 on the logarithmic scale.
bool afficher_graph(DrawSurface &cible, bool impression, DessinRapport &dessin, PlageGraphique plage);

// The warning of the logarithmic scale, unless the user silenced it.
void avertissementEchelleLog();
