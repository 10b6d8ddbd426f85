#pragma once

// The summary window's printout and text export, from whatever its grid
// holds, with a page layout for each mode.

#include "platform/Printer.h"

#include <QString>
#include <QStringList>
#include <vector>

class FlexGrid;

// The header lines and one fixed-width line per grid row.
QStringList lignesExportGrille(const FlexGrid &grille, const QString &mode);

// The pages the printout of that mode will take, with their numbers in the
// footers ("PERIODE" numbers none: 0).
int16_t pagesSynthese(Printer &p, const FlexGrid &grille, const QString &mode);

// Where the columns of the general report's printout start (twips) and the
// type size they are printed in: the designed steps (20 and 15 widths of "X"
// of the window's font, largeurX) where the texts fit in them, else each
// column as wide as its widest text, in type small enough for the row to end
// on the page.
struct ColonnesRapport
{
    double taille = 8;
    std::vector<double> x;
};
ColonnesRapport colonnesRapport(Printer &p, const FlexGrid &grille, double largeurX);

// Prints the grid in the layout of mode ("SYNTHESE", "RAPPORT", "PERIODE");
// largeurX is the width of "X" in the window's font (twips), titre the
// general report's title line. Ends the job.
void imprimeGrilleSynthese(Printer &p, FlexGrid &grille, const QString &mode, double largeurX, const QString &titre);

// The heading of a vehicle's columns in the periodicity printout.
bool ImprimeTitreColonne(Printer &p, FlexGrid &grille, int colonne, double haut, double gauche, float basDePage);
