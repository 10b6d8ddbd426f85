#pragma once

// The pies of the statistics (expense and income distribution, trip types)
// drawn so that a reader can read every label: each label stands in a column
// beside the disc, on its slice's side, joined to its slice by a tick and a
// leader; labels never cover the disc, each other or the picture's edge.

#include <QString>

#include <cstdint>
#include <vector>

class DrawSurface;

struct PartCamembert
{
    double a0 = 0, a1 = 0; // radians counter-clockwise from 3 o'clock
    int32_t remplissage = 0;
    // The label as it reads on the right of the disc and on its left; a null
    // right text: the slice has no label.
    QString droite, gauche;
    int32_t couleurTexte = 0;
};

// Where the pie may draw, in twips of the surface's default scale.
struct ZoneCamembert
{
    double rayonMax = 0; // the designed radius, never exceeded
    double trait = 0;    // the tick's length
    double haut = 0, bas = 0;
    double cotes = 0; // kept clear on the left and on the right: a page's margins
};

// Draws the slices and their labels. The disc shrinks, and then the labels'
// font, only as far as the labels need to stay whole inside the zone; the
// surface's font size is left as it was.
void dessineCamembert(DrawSurface &cible, const std::vector<PartCamembert> &parts, const ZoneCamembert &zone);
