#pragma once

// The layout services of every printed listing: the title rows of the main
// window's fill-up and expense grids, the page footer and a line printer that
// turns the page at a bottom limit. Positions are twips on the printer's page.
// Each service prints on the process-wide printer unless given another one.

#include "platform/Printer.h"

#include <QString>
#include <cstdint>
#include <functional>
#include <vector>

class FlexGrid;

// What the printing reads of the main window: its two record grids with
// their column orders (slot i names the column at display position i: 0 none,
// 1..9999 a built-in column titled by that message, 10000 + n extra field n),
// and its progress bar. The main window fills this in when it loads and
// empties it when it closes.
struct ImpressionLink
{
    FlexGrid *MSFlexGridCarnet = nullptr;
    FlexGrid *MSFlexGridReparation = nullptr;
    std::function<std::vector<int16_t>()> ColPlein;
    std::function<std::vector<int16_t>()> ColDepense;
    // picProgress shown or hidden, and moved to a percentage.
    std::function<void(bool)> afficheProgression;
    std::function<void(int16_t)> UpdateProgress;
};
inline ImpressionLink impressionLink;

// A grid and its column order, as one title row or one listing prints it.
struct GrilleImprimee
{
    FlexGrid *grille = nullptr;
    std::vector<int16_t> colonnes;
};
// The fill-up and expense grids as the main window shows them now (no grid
// while the main window is not loaded).
GrilleImprimee grilleImprimeePlein();
GrilleImprimee grilleImprimeeReparation();

// True when the main window shows a column for that slot: a built-in code
// (1..1000), or an extra field whose definition exists in the open data file.
bool slotAffiche(int16_t slot);

// One printed column: its slot, the grid column that shows it, and where it
// stands on paper.
struct ColonneImprimee
{
    int position = 0; // display position (slot index in the order)
    int colonne = 0;  // grid column
    int16_t slot = 0;
    double x = 0;
    double largeur = 0;
};
// The printed width W of a listing with a margin of left on both sides.
int32_t largeurImprimee(const Printer &p, double left);
// Every shown slot of the order, extra fields included, with its column
// width on paper: W x (its width on screen) / (sum of the shown widths), the
// columns following each other from left. A shown slot counts as many shown
// slots before it for its grid column, as the main window lays them out.
std::vector<ColonneImprimee> colonnesImprimees(const GrilleImprimee &grille, int32_t largeur, double left);
// The title of a column slot: its message, or the extra field's trimmed name.
QString titreColonne(int16_t slot);

// Prints the title row of a grid in red at top, columns from left, each
// title whole however narrow its column; returns CurrentY afterwards (the top
// of the first data line).
float printEnteteGrille(Printer &p, const GrilleImprimee &grille, float left, float top);
float printEnteteGrillePlein(float left, float top, Printer &p = printer());
float printEnteteGrilleReparation(float left, float top, Printer &p = printer());

// The page footer, one line below y at left in 6-point black type: with total
// 1 or more it names the page, the page count and the data file. Raises page
// by one and returns it; after an error (reported) returns 0 and leaves page.
int16_t printBasPage(float left, float y, int16_t &page, int16_t total, Printer &p = printer());
// The footer's text for page of total (total below 1: no page numbering).
QString texteBasPage(int16_t page, int16_t total);

// Prints text at the current position; once the line reaches bottom, prints
// the footer without page numbers and starts a new page at 1000.
void printLigne(float bottom, const QString &text, Printer &p = printer());

// What becomes of the pages a failed job had already printed.
enum class SurErreur { Abandonne, Envoie };

// Runs the printing of a job and sends it. A job that an error leaves half
// built is abandoned rather than half printed, or sent as it stands, and the
// error is reported under label; a printer or output file choice that the
// user cancels ends the job without a word. Returns false on an error.
bool imprimeJob(const QString &label, Printer &p, const std::function<void()> &impression,
                SurErreur surErreur = SurErreur::Abandonne);
