#pragma once

// The computations of expense entry, without any window: invoice-line totals
// and the discount text, the dates of a spread over the year or over twelve
// months, the renewal of a vehicle's periodic costs by an expense, and the
// removal of a set of expenses.

#include "platform/OleDate.h"
#include "store/Tables.h"

#include <QString>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

// --- Invoice lines ------------------------------------------------------------------

// (1 - discount / 100) x (unit price x quantity), in single precision.
float totalLigne(float prixUnitaire, float quantite, float remise);
// What an invoice line keeps of a unit price, quantity or discount read as a
// number: any number of single precision, negative ones included (a credit,
// a trade-in, a part returned); nothing beyond that range.
std::optional<float> valeurLigneFacture(double valeur);
// The discount cell: the percent divided by 100 in the form "0.00 %".
QString texteRemise(double pourcent);
// A discount cell read back as its percent (two decimals); 0 for an empty cell.
double remiseDepuisTexte(const QString &cellule);

// --- Spreads -------------------------------------------------------------------------

// The eleven other months of the entered date's calendar year, in order, each
// on the entered day or its month's last (February counts 28 days).
std::vector<OleDate> datesRepartitionAnnee(OleDate date);
// The eleven following months: one calendar month after another, a day a
// month lacks becoming its last and the shortened day kept afterwards.
std::vector<OleDate> datesRepartitionMois(OleDate date);

// --- Renewal of periodic costs ------------------------------------------------------------

// The new start of a period the user confirmed; avecKm false keeps the
// distance start (an expense without an odometer reading says nothing of it).
struct DebutPeriode
{
    bool avecKm = true;
    int32_t km = 0;
    OleDate date = 0;
};
// Asks whether the expense starts a new period of cost slot (1..20): the new
// start, or nothing when the user answers No.
using DemandeRenouvellement = std::function<std::optional<DebutPeriode>(int slot)>;

// Renews the periodic costs of vehicle slot that the lines of the expense
// cover. With a specific date, the cost opened for that date loses it instead.
void MiseAJourEntretiens(int vehicleSlot, const tReparation &depense, OleDate dateSpecifique,
                         const DemandeRenouvellement &demande);

// The question's period text: " 1" + message 84, " 2" + message 85, then " 6" + message 86.
QString textePeriodeQuestion(OleDate periodeDate);

// --- Deletion ----------------------------------------------------------------------------------

// Removes the records of these numbers (row + 1; duplicates and numbers
// outside the table ignored), and with them every record whose vehicle is
// gone; returns how many of the numbered records went.
int supprimeReparations(const std::vector<int> &numeros);
