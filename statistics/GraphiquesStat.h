#pragma once

// The charts of the statistics: the fill-up graph, the expense and income
// distribution chart and the trip-type pie. Each draws on any drawing
// surface: the window's pictures, the printer's page, or a recording surface
// under test.

#include "statistics/Statistiques.h"

class DrawSurface;

// What the fill-up graph reads of the window besides the selection.
struct OptionsGraphique
{
    bool normale = true;  // chkNormale
    bool moyenne = false; // chkMoyenne
    bool autoFit = true;  // chkAutoFit
    bool ligne = true;    // optLignePlein (else optBarrePlein)
    bool imprimante = false;
    // On paper, whether the table is printed above the graph (GLImpression_stat_legende).
    bool legendeImprimee = true;
};

// GraphiqueParVehicule: series per vehicle unless several rows of
// cboParcours are ticked (series per trip type or list value).
bool graphiqueParVehicule(const SelectionStat &selection);

// Draws the fill-up chart of the key (cleGraphique) from the table and its
// points; false when the chart has no data (nothing drawn: the window shows
// "Pas assez de points pour faire un graphique"). The screen's picture is
// cleared by the caller.
bool display_graph(DrawSurface &cible, const QString &cle, const SelectionStat &selection, const TableauStat &tableau,
                   const PointsGraphique &points, const OptionsGraphique &options);
// What display_graph would answer, drawing nothing.
bool graphiquePossible(DrawSurface &cible, const QString &cle, const SelectionStat &selection,
                       const TableauStat &tableau, const PointsGraphique &points, const OptionsGraphique &options);

// What the distribution chart reads of the window besides the selection.
struct OptionsFrais
{
    bool camembert = true;     // optCamenbert (else optBarre)
    bool seuilLegende = false; // chkLegendeCamenbert
    QString nomMonnaie;        // NomMonnaiePrincipale
    // Label14, printed before the total on paper.
    QString libelleTotal = QStringLiteral("Montant total des frais:");
    bool imprimante = false;
};

// The total shown in lblMontantTotal, and its tip in the secondary currency.
QString texteMontantTotal(const RepartitionFrais &repartition, const QString &nomMonnaie);
QString bulleMontantTotal(const RepartitionFrais &repartition, const QString &nomMonnaieSecondaire);

// Draws the distribution chart (statFrais); false when there is nothing to
// draw. On paper the title line and the total line come first.
bool statFrais(DrawSurface &cible, const SelectionStat &selection, const RepartitionFrais &repartition,
               const OptionsFrais &options);

// Draws the trip-type pie (StatParcours); false when no fill-up is counted.
bool StatParcours(DrawSurface &cible, const RepartitionParcours &repartition, bool imprimante);

// The 16-colour palette by number, as a long.
int32_t couleurPalette(int numero);
