#pragma once

// The report's table of periods by vehicle slots: one row per calendar month
// or year, one column per vehicle slot, filled from every record of the open
// data file. Everything the report shows, prints and exports reads it.

#include "platform/OleDate.h"
#include "store/Tables.h"

#include <QString>
#include <array>
#include <cstdint>
#include <vector>

// One cell: a vehicle slot in one period.
struct tCaseRapport
{
    int32_t periode = 0; // yyyymm or yyyy
    int16_t vehicule = 0;
    double kilometrage = 0;
    double kilometrageInterpole = 0;
    float depenseCarburant = 0;
    float depenseAutre = 0;
    float depenseCarburantInterpolee = 0;
    float coutKm = 0;
    float coutKmInterpole = 0;
    float coutReel = 0;
    float coutReelInterpole = 0;
    float recette = 0;
    float carburant = 0;
};

// The period controls of the report window.
struct PeriodeRapport
{
    bool annees = false;   // year periods ("Année"), else months
    bool uneAnnee = false; // "Une année": the twelve months of annee
    int annee = 0;
};

// Rows 1..nbPeriodes in period order, columns 1..NbMaxVehicules by slot.
struct TableRapport
{
    PeriodeRapport periode;
    int16_t nbPeriodes = 0;
    std::vector<std::array<tCaseRapport, NbMaxVehicules + 1>> lignes; // element 0 unused

    tCaseRapport &cell(int row, int slot) { return lignes.at(row).at(slot); }
    const tCaseRapport &cell(int row, int slot) const { return lignes.at(row).at(slot); }
    // The row of a period key, 0 when the table does not hold it.
    int ligneDe(int32_t cle) const;
};

// The period key of a date: yyyy or yyyymm.
int32_t clePeriode(OleDate date, bool annees);
// The label of a key: the year, or "mm/yyyy".
QString convDateLgStr(int32_t cle, bool annees);

// Counts the periods, builds the empty table and fills it from the records.
// The span covers every record of any kind: the earliest purchase date, fill-up
// or expense up to the latest fill-up or expense (not only the last fill-up),
// and empty dates are left out, so a file without fill-ups does not start in
// 1899. With no dated record at all the span is the current month.
TableRapport nbDateRapport(const PeriodeRapport &periode);
void rempli_rapport_tab(TableRapport &table);

// Whether the fill-up (estPlein) or expense row belongs to the report period:
// always with the whole span, else its year, or January of the next year.
bool A_faire(const TableRapport &table, int row, bool estPlein);

// Spreads distance d and cost c over the periods from the earlier date q to the
// later date p, by days (every February counting 28), into column slot.
// Everything goes to q's period when it is not before p's or when the days
// of the interval add up to 0 (the division would fail).
void interpolation(TableRapport &table, OleDate p, OleDate q, double d, float c, int slot);
