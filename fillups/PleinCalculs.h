#pragma once

// The computations of fill-up entry, without any window: consumption and
// distance while a fill-up is typed, cost per distance unit, completion of
// quantity, price and amount, the trip-type proposal, currency conversion,
// the home-tank levels, the averages proposed for a new fill-up, and keeping
// the fill-up chain recomputed after a store or a deletion.

#include "platform/OleDate.h"
#include "store/Tables.h"

#include <QString>
#include <cstdint>
#include <optional>
#include <vector>

// The text of a label or box that holds no value.
inline const QString kPasDeValeur = QStringLiteral("??");
// The text of an average the statistics could not give.
inline const QString kPasDeMoyenne = QStringLiteral("?.??");

// The vehicle a new entry starts with, from the main window's selection: its
// vehicle, or with all, several or a group of them selected the current
// vehicle (nothing when it has no slot); nothing at all without a current
// vehicle. A blank text is put in the box but chooses nothing.
std::optional<QString> vehiculePreselectionne();

// VB rounding: halves go to the even neighbour.
double arrondiVb(double value);

// 100 (quantity per 100 distance units) for a distance counter, 1 (per hour)
// for an hour meter.
double multiplicateurConso(const tVehicule &vehicule);
// The unit text after a reading or a distance: message 88 for a distance
// counter, nothing for an hour meter.
QString uniteDistance(const tVehicule &vehicule);
// The unit text after a consumption: message 239 or 574.
QString uniteConso(const tVehicule &vehicule);

// --- Consumption while typing ----------------------------------------------------

enum class OptionCarburant { Principal, Autre, SecondReservoir };

struct EntreeConso
{
    int16_t modeSaisie = 0;
    int16_t indexPlein = -1;          // -1 a new fill-up, else the stored row being changed
    tVehicule vehicule;               // the chosen vehicle
    int16_t indexPleinPrecedent = -1; // the fill-up before the one typed, -1 none
    QString texteVehicule;            // the vehicle box
    QString kilometrage;              // the odometer box
    bool kmAutreReservoir = false;    // part of the distance covered on the other tank
    QString distanceAutreReservoir;
    OptionCarburant option = OptionCarburant::Principal;
    bool partiel = false;
    QString quantite;
    bool chargee = true;         // false while the window loads
    double distanceReportee = 0; // the working record's, kept for a vehicle without fuel
};

struct ResultatConso
{
    // Check messages in the order they are shown; after the last one the
    // computation stopped when focus names the box to go back to.
    std::vector<int> messages;
    QString focus;
    // Distance and carried distance to write into the working record.
    bool distanceCalculee = false;
    double distance = 0;
    double distanceReportee = 0;
    // The distance to show (the total once a consumption was computed).
    double distanceAffichee = 0;
    // The consumption to write (-1 none) and its text.
    bool consommationCalculee = false;
    float consommation = -1;
    QString texteConsommation;
    // A consumption outside the vehicle's bounds (warning 296 with both).
    bool horsBornes = false;
    float consoMin = 0;
    float consoMax = 0;
};

// The distance since the previous fill-up, the carried distance and the
// consumption of the fill-up being typed, with the checks that stop it.
ResultatConso CalculConso(const EntreeConso &entree);

// --- Cost per distance unit ---------------------------------------------------------

struct TexteCout
{
    QString texte; // "??" without a distance
    QString bulle; // the same cost in the secondary currency
};

// The cost per distance unit of an amount (main currency) over the total
// distance, in double precision; "??" when the distance is 0.
TexteCout CoutParDistance(double montantPrincipal, double distanceTotale, const tVehicule &vehicule,
                          const QString &nomMonnaiePrincipale, const QString &nomMonnaieSecondaire);

// --- Quantity, price and amount --------------------------------------------------------

// The relative tolerance of the amount check by amount decimals (0 to 5).
double toleranceMontant(int decimales);

struct ResultatDernierChamp
{
    bool incoherent = false; // quantity x price is off the amount: message 592
    std::optional<QString> quantite, prix, montant;
};

// Checks the three boxes against one another and completes the one left empty.
// Raises the type-mismatch error when all three are filled and the quantity or
// the price is not a number.
ResultatDernierChamp CalculDernierChamp(const QString &quantite, const QString &prix, const QString &montant);

// --- Trip-type proposal ------------------------------------------------------------------

// The trip-type id the settings give for a number of days since the last fill-up.
int16_t ParcoursParJours(double jours);
// The days between date and the vehicle's fill-up with the highest odometer
// (its purchase date without fill-up, day 0 for a text naming no vehicle),
// rounded.
double JoursDepuisDernierPlein(const QString &texteVehicule, OleDate date);

// --- Amounts and currency ------------------------------------------------------------------

// A missing value: a blank box, or the "?.??" an average without value leaves.
bool valeurManquante(const QString &text);

struct Montants
{
    float prixUnitaire = 0;
    float montant = 0;
    float coutAdditif = 0;
};

// The three amounts as typed, in the main currency: divided by
// GLTauxConversion when typed in the secondary one; blank or "?.??" is 0.
Montants ConvertitMontants(const QString &prix, const QString &montant, const QString &additif, bool secondaire);

// --- Home tanks -------------------------------------------------------------------------------

// The current level of tank slot: the level after its last operation, or its
// own level without operation.
int32_t niveauCuve(int slot);
// Writes the current level (into the last operation when it has one, whose
// tank-grid line is then redrawn).
void fixeNiveauCuve(int slot, int32_t niveau);

struct ChangementNiveau
{
    int16_t slot = 0;
    int32_t niveau = 0; // the new current level
};

struct PlanCuve
{
    int16_t idCuve = 0;                    // the tank the record draws from, 0 none
    std::vector<ChangementNiveau> niveaux; // levels to write, in order
    int16_t slotAlerte = 0;                // the tank whose alert level is checked afterwards
};

// What storing does to the tanks. modifie: the record ancien is being changed
// (else a new one); slotChoisi: the tank chosen (0 with the box unchecked).
PlanCuve PlanifieCuve(bool modifie, const tPlein &ancien, int16_t slotChoisi, double quantite);
// The quantity the store takes from tank slot: the whole quantity rounded, or
// for a changed fill-up that already drew from that tank, only the rounded
// difference.
int32_t DebitCuve(bool modifie, const tPlein &ancien, int16_t slot, double quantite);
// Applies the plan; true when a level changed.
bool AppliqueCuve(const PlanCuve &plan);

// --- Averages for a new fill-up --------------------------------------------------------------------

struct SelectionMoyennes
{
    QString texteVehicule; // the vehicle, by its display text
    int annee = 0;
    bool autreCarburant = false;  // made with another fuel in the main tank
    QString nomCarburant;         // that fuel
    bool secondReservoir = false; // a fill-up of the second tank
};

struct Moyennes
{
    QString distance = kPasDeMoyenne; // "#0.00"
    QString quantite = kPasDeMoyenne; // "#0.000"
    QString montant = kPasDeMoyenne;
    QString prix = kPasDeMoyenne;
};

// The averages of the statistics table over one year for one vehicle: the
// distance between fill-ups, the quantity, the amount and the unit price,
// with the statistics' tank and fuel filters; "?.??" where there is no value.
Moyennes MoyennesPleins(const SelectionMoyennes &selection);

// --- Keeping the chain -------------------------------------------------------------------------------

// Removes fill-up row and closes the gap, whatever its vehicle; the spare
// element stays cleared.
void retirePlein(int row);
// Removes the fill-up rows (any order, each once) in one pass over the table.
void retirePleins(std::vector<int> rows);
// Where the chains must be recomputed once those rows are removed: for each
// vehicle, the first and the last of the fill-ups that followed one of them,
// by their rows after the removal; the chain is recomputed from the first,
// at least to the last. The vehicle of the lowest removed row comes last.
struct RepriseChaine
{
    int16_t idVehicule;
    int row;
    int derniere;
};
std::vector<RepriseChaine> reprisesApresRetrait(std::vector<int> rows);
// Recomputes every fill-up of the vehicle (by id) from row on, to its last.
void recalculeChaine(int16_t idVehicule, int row);
// The same after an edit that changed no fill-up of the vehicle after row
// derniereModifiee: it stops at the first full fill-up after that row whose
// values come out as they were, since what follows depends only on fill-ups
// from there on. A vehicle with second-tank fill-ups is recomputed to its last.
void recalculeChaineDepuis(int16_t idVehicule, int row, int derniereModifiee);
// The first row (not skip) of the vehicle whose date and odometer are not
// before the given ones, -1 when none: where a record so dated sat in its chain.
int16_t premierPleinApres(int16_t idVehicule, OleDate date, double kilometrage, int skip);
