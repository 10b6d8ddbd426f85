#pragma once

// The figures of the summary window's three modes, without the window: the
// summary per vehicle, the general report per period and the periodicity of
// expenses, each laid out as a grid model that the window shows, prints and
// exports. The figures come from the statistics engine and the report table
// directly.

#include "platform/OleDate.h"
#include "store/Tables.h"

#include <QString>
#include <QStringList>
#include <array>
#include <functional>
#include <vector>

// The relative difference of valeur against reference, " (d %)"; "" when
// either is 0.
QString FormatEcartPourcent(double reference, double valeur);
// 0, 1 or 2 decimals by the value's size.
QString FormatSelonGrandeur(double valeur);
// An interval cell: a distance, or days ("j"), months of 30 days ("m ") or
// years of 365 days ("a "); "-" for a missing interval.
QString FormatPeriodicite(double valeur, bool distance);

// A background that takes the grid's fixed-cell colour.
constexpr int32_t kFondFixeGrille = -2;

// One cell of a summary grid; a background of -1 leaves the grid's own.
struct CelluleGrille
{
    QString texte;
    int32_t fore = 0;
    int32_t back = -1;
    bool gras = false;
    int16_t alignement = -1; // FlexGrid alignment, -1 the grid's
};

struct ModeleGrille
{
    int lignes = 0;
    int colonnes = 0;
    int lignesFixes = 1;
    int colonnesFixes = 1;
    bool fusion = false;           // rows 0 and 1 merge equal neighbours
    std::vector<int32_t> largeurs; // twips per column
    std::vector<std::vector<CelluleGrille>> cellules;

    void dimensionne(int nbLignes, int nbColonnes);
    CelluleGrille &operator()(int ligne, int colonne) { return cellules.at(ligne).at(colonne); }
    const CelluleGrille &operator()(int ligne, int colonne) const { return cellules.at(ligne).at(colonne); }
};

// Steps of a long computation: the text to show; false once the user
// cancelled.
using EtapeProgression = std::function<bool(const QString &)>;

// The name of a vehicle in the summary grids: its trimmed name, or
// "name (registration)" when the grids show registrations.
QString nomVehiculeGrille(int slot);

// --- Summary per vehicle -------------------------------------------------------

struct OptionsSynthese
{
    bool interpoler = true;
    bool prixAchat = true; // purchase and sale prices in the costs
    QString monnaie;
    OleDate aujourdhui = 0;
};
// The 19-row grid with one column per vehicle id (an id of no vehicle, or a
// vehicle without name, takes no column). Stops early when etape says so.
ModeleGrille syntheseMain(const std::vector<int16_t> &ids, const OptionsSynthese &options,
                          const EtapeProgression &etape);

// --- General report per period -------------------------------------------------

struct PeriodeGenerale
{
    bool mois = false; // one month of the year, else the whole year
    QString annee;
    QString nomMois;
};
// F1 .. F7 of one vehicle (element 0 unused).
using ChiffresGeneraux = std::array<float, 8>;
// The 9-column grid: a row per vehicle id and the averages and totals row.
// With interpolationSeule the consumption columns 1 to 4 are left empty in
// the model for the window to keep what it shows.
ModeleGrille rapportGeneral(const std::vector<int16_t> &ids, const PeriodeGenerale &periode, bool interpoler,
                            bool interpolationSeule, const EtapeProgression &etape);

// --- Periodicity of expenses ---------------------------------------------------

// The figures of one kind for one vehicle.
struct AccumulateurFrais
{
    int16_t idEntretien = -1; // -1: a free slot
    float prixSomme = 0;
    int16_t prixNombre = 0;
    float prixMin = 32760;
    float prixMax = -1;
    OleDate derniereDate = 0;
    double joursMin = 2147483647;
    double joursSomme = 0;
    double joursMax = -1;
    int16_t joursNombre = 0;
    double dernierKm = 0;
    double kmMin = 9999999;
    double kmSomme = 0;
    double kmNombre = 0;
    double kmMax = -1;
};
// Per selected vehicle, its kinds in the order they first appear.
std::vector<std::vector<AccumulateurFrais>> accumuleFrais(const std::vector<int16_t> &ids,
                                                          const EtapeProgression &etape);
// The grid of the periodicity: a group of four rows per kind used.
ModeleGrille periodicite(const std::vector<int16_t> &ids, const EtapeProgression &etape);
