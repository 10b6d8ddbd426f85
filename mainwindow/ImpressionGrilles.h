#pragma once

// Printing of the main window's fill-up and expense grids as they are shown:
// the title row in red on every page, the rows in the colours of the screen,
// columns in the proportions of the screen across a landscape page, comments
// spread over several lines at the grid's line-break symbol, and a footer
// numbering the pages out of the pages actually printed.

#include "store/Impression.h"

#include <QString>
#include <cstdint>
#include <vector>

// What to print: which grids, and all their rows or the selected ones.
struct ChoixImpressionGrilles
{
    bool pleins = true;
    bool depenses = true;
    bool tout = true;
};

// The rows of a grid that print, from 1; premiere 0 when none.
struct LignesImprimees
{
    int32_t premiere = 0;
    int32_t derniere = 0;
};
LignesImprimees lignesImprimees(const FlexGrid *grille, bool cochee, bool tout);

// The display position of the comment column (title message 17) from
// position 2 on, -1 when the grid shows none.
int positionCommentaire(const std::vector<int16_t> &colonnes);

// The text of a cell cut to its printed column: whole when largeurCaractere x
// its length fits, else its first width / largeurCaractere characters
// (rounded half to even).
QString coupeCellule(const QString &texte, double largeurColonne, double largeurCaractere);

// One text of the listing at its place on the page.
struct TexteImprime
{
    double x = 0;
    double y = 0;
    QString texte;
    int32_t couleur = 0;
};
// One page: the grid whose title row heads it, and its cells.
struct PageGrille
{
    bool depenses = false;
    std::vector<TexteImprime> textes;
};

// The geometry of the listing on the printer's page as it is set up.
struct GabaritImpression
{
    double gauche = 1000;
    double haut = 1000;
    double bas = 0;
    int32_t largeur = 0;
    double largeurCaractere = 0;
};

// Lays out rows premiere..derniere of a grid into pages (appended to pages),
// reading each cell's text and colour through the grid's current cell; the
// first of them starts a new page. Text heights are the printer's, in its
// current font.
void miseEnPageGrille(Printer &p, const GrilleImprimee &grille, bool depenses, LignesImprimees lignes,
                      const GabaritImpression &gabarit, std::vector<PageGrille> &pages);

// The main-grid printing: lays out the chosen grids, then prints every page
// with its title row and its footer "page n / N". Errors are reported under
// "mnuImprimer_Click" and abandon the job. Returns the pages printed (0 when
// nothing was printed). largeurCaractere: the width of "I" in the print
// window's font, in twips.
int imprimeGrilles(const ChoixImpressionGrilles &choix, double largeurCaractere, Printer &p = printer());
