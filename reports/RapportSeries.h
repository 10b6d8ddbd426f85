#pragma once

// What the report shows from its period table for the chosen series and
// vehicles: the rows worth showing, the two listings, and the minimum,
// average and maximum summary with the overall cost per distance.

#include "reports/RapportTable.h"

#include <QString>
#include <QStringList>
#include <map>
#include <vector>

// The series option buttons of the report window.
enum class Serie {
    Kilometrage,
    Cout,
    DepenseCarburant,
    Depense,
    DepenseReparation,
    Recette,
    Amortissement,
    KilometrageTotal,
    DepenseTotal,
    Carburant,
};

// The window's choices the computations read.
struct ChoixRapport
{
    Serie serie = Serie::Kilometrage;
    bool interpoler = true; // chkInterpoler
    bool zero = true;       // chkZero: trim to the first and last period with a value
    bool total = false;     // chkTotal: the sum curve of the selected vehicles
    bool cumule = false;    // chkCarburantCumule
    bool log = false;       // chkLog
    // The slots of the selected list items, in list order.
    std::vector<int16_t> vehicules;
};

bool estCumulee(const ChoixRapport &choix);
// Spread values for this vehicle: interpolation on and the vehicle takes fuel.
bool valeursInterpolees(const ChoixRapport &choix, int slot);
// The value of a series in one cell (for a running series, the period's own part).
double valeurPeriode(const tCaseRapport &cell, Serie serie, bool interpolee);

// A label's caption and tooltip.
struct Etiquette
{
    QString texte;
    QString bulle;
};

// The summary state the listings gather and the graph reads and updates.
struct EtatResume
{
    double kmMin = 9999999, kmSomme = 0, kmMax = 0;
    int32_t kmMinPeriode = 0, kmMaxPeriode = 0;
    int16_t kmMinVehicule = 0, kmMaxVehicule = 0;
    double depenseMin = 9999999, depenseSomme = 0, depenseMax = 0;
    int32_t depenseMinPeriode = 0, depenseMaxPeriode = 0;
    int16_t depenseMinVehicule = 1, depenseMaxVehicule = 1;
    float coutMin = 9999999, coutSomme = 0, coutMax = -9999999;
    int32_t coutMinPeriode = 0, coutMaxPeriode = 0;
    int16_t coutMinVehicule = 0, coutMaxVehicule = 0;
    int16_t nbKm = 0, nbDepense = 0, nbCout = 0;
};

// The listings and the summary labels, by the labels' names (lblKm_min,
// lblKm_min_date, lblKm_min_vehicule, lblKm_moy, ... lblCout).
struct ResultatRapport
{
    int firstX = 1;
    int lastX = 0;
    QStringList lstKilometrage;
    QStringList lstDepenses;
    std::map<QString, Etiquette> etiquettes;
    bool coutVisible = true;
    EtatResume etat;
};

// The names of the summary's value labels, without lblCout.
const QStringList &nomsEtiquettesResume();

// The first and last rows worth showing (chkZero).
void findFirstLastX(const TableRapport &table, const ChoixRapport &choix, int &firstX, int &lastX);
// The rows shown: trimmed with chkZero, else all.
void lignesAffichees(const TableRapport &table, const ChoixRapport &choix, int &firstX, int &lastX);
// Fills the listings and the summary for rows firstX..lastX of the result.
void findData(const TableRapport &table, const ChoixRapport &choix, const QString &nomMonnaie,
              ResultatRapport &resultat);
// The value per day of a period's value, "??" for a label without a month.
QString moyenneJournaliere(double valeur, const QString &libelle, bool mois);
// Empties the summary's labels (captions and tooltips), lblCout aside.
void effaceResultats(ResultatRapport &resultat);
// The slot's trimmed name, and "name (registration)" for its tooltip.
Etiquette etiquetteVehicule(int slot);
