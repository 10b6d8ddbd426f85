#pragma once

// The report's printout: the legend with the summary table, the graph and
// the two listings side by side, each page with its footer. It prints what
// the window shows and lays the pages out itself.

#include "platform/Printer.h"

#include <QString>
#include <QStringList>
#include <array>
#include <functional>

struct CelluleLegende
{
    QString valeur;
    QString date;
    QString vehicule;
};

// One row of the summary table as the window shows it.
struct LigneLegende
{
    QString libelle;
    CelluleLegende min;
    QString moyenne;
    CelluleLegende max;
    bool serieCumulee = false; // the row's running series is selected
};

struct ContenuImpressionRapport
{
    QString titre;
    std::array<LigneLegende, 3> lignes;
    bool total = false; // chkTotal: no cell names a vehicle
    QString enteteKilometrage;
    QString enteteDepenses;
    QStringList lstKilometrage;
    QStringList lstDepenses;
    // Width of "X" in the report window's font, in twips: the column step.
    double largeurX = 90;
    bool legende = true;
    bool graphique = true;
    bool listing = true;
};

// A minimum or maximum cell as printed.
QString texteCelluleLegende(const CelluleLegende &cellule, bool total, bool serieCumulee);
// The listing lines that fit on one page.
int lignesParPage(Printer &p);
// The pages the printout will take: one for the legend and graph, and the
// listing's pages; no page for an empty listing.
int16_t pagesRapport(Printer &p, const ContenuImpressionRapport &contenu);
// Prints on p in landscape and ends the job; graphique draws the graph on p.
void imprimeRapport(Printer &p, const ContenuImpressionRapport &contenu, const std::function<void()> &graphique);
