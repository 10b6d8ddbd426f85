#pragma once

// The texts along the axes of the fill-up graph and of the report graph, in
// their common scale: the plot runs from x 16 to 116 and from y 10 to 110,
// y upwards.

#include <QString>
#include <QStringList>

#include <functional>

class DrawSurface;

// Every how many points a period is labelled, for n points.
int intervalleEtiquettes(int n);

// The margins of a printed page, in twips.
constexpr double kMargePage = 1000;

// Where texts may stand across the target, in its current scale.
struct BordsTextes
{
    double gauche = 0, droite = 0;
};
// The whole width of the target less a margin on each side (twips).
BordsTextes bordsTextes(DrawSurface &cible, double margeTwips);

// A user scale: (gauche, haut) the top left corner, (droite, bas) the
// bottom right one.
struct EchelleUtilisateur
{
    double gauche, haut, droite, bas;
};
// On paper: the scale as designed, but with the plot, x 16 to 116, inside the
// side margins and far enough from the left one for the widest of the texts
// printed left of the axis.
void echellePage(DrawSurface &page, const EchelleUtilisateur &dessinee, const QStringList &aGauche);

// The dotted grid line, tick and label of every labelled point of n, the
// labels below the plot in two rows, each centred under its tick. texte(i)
// is the label of point i (from 1). Labels that would run into their row's
// neighbour are labelled less often; a label near a side moves in rather than
// passing it.
void grillePeriodes(DrawSurface &cible, int n, const std::function<QString(int)> &texte, const BordsTextes &bords);

// A value's label at the height y of its grid line: ending near the axis by
// the estimate w of a character's width, centred on its line, never left of
// the bound gauche.
void etiquetteValeur(DrawSurface &cible, double y, const QString &texte, double w, double gauche);
