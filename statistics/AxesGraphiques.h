#pragma once

// The texts along the axes of the fill-up graph and of the report graph, in
// their common scale: the plot runs from x 16 to 116 and from y 10 to 110,
// y upwards.

#include <QString>

#include <functional>

class DrawSurface;

// Every how many points a period is labelled, for n points.
int intervalleEtiquettes(int n);

// The dotted grid line, tick and label of every labelled point of n, the
// labels below the plot in two rows. texte(i) is the label of point i (from
// 1). Labels that would run into their row's neighbour are labelled less
// often; a label near the right edge moves in rather than being cut.
void grillePeriodes(DrawSurface &cible, int n, const std::function<QString(int)> &texte);

// A value's label at the height y of its grid line: ending near the axis by
// the estimate w of a character's width, centred on its line.
void etiquetteValeur(DrawSurface &cible, double y, const QString &texte, double w);
