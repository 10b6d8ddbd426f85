#pragma once

// The record store's operations: clearing records and tables, the vehicle and
// reference lookups, the fill-up chain and its derived values, sorting and
// rebuilding, the periodic-cost arithmetic and the list fillers. No window:
// the few main-window services they use go through mainWindowLink.

#include "platform/VbError.h"
#include "store/ListControls.h"
#include "store/Tables.h"

#include <QString>
#include <cstdint>
#include <functional>

class QComboBox;
class QListWidget;

// --- Records and vehicles ---------------------------------------------------

void InitPlein(int row);
void InitReparation(int row);
void EffaceEntretienVehicule(int vehicleSlot, int costSlot);
void EffaceVehicules();
void NouvelleBase(int16_t askForVehicle);

int16_t IndexVehicule(int16_t vehicleId);
int16_t IndexVehiculeNomImmat(const QString &displayText);
int16_t PremierVehiculeLibre();
int16_t NombreVehicules();
// The display text of a vehicle slot: trimmed name, " (", trimmed registration, ")".
QString libelleVehicule(int vehicleSlot);

// The add and remove protocol of the growable tables. Adding writes the record
// into the spare element with its new-record mark, raises the count and clears
// a new spare element; the caller then sorts (TriPlein gives the new row).
// Adding to a full table raises the overflow error and changes nothing.
void ajoutePlein(const tPlein &record);
void ajouteReparation(const tReparation &record);
// Removing clears the row and rebuilds the table.
void supprimePlein(int row);
void supprimeReparation(int row);

// --- Fill-up chain (rows from 0, -1 for none) -------------------------------

int16_t PremierPleinVehicule(int vehicleSlot);
int16_t DernierPleinVehicule(int vehicleSlot);
int16_t PleinPrecedentVehicule(int row, int16_t vehicleId);
int16_t PleinSuivantVehicule(int row, int16_t vehicleId);
int16_t PleinPrecedent(int row, int16_t sameTripType, int16_t sameTank);
int16_t PleinSuivant(int row);
double SommePleinsPartiels(int row, float &quantity);
double SommeSecondReservoir(int row, int16_t editedTank);
void updatePlein(int first, int last, int16_t showProgress = 0);
// The grid row of fill-up row refilled when the grid shows it, as updatePlein
// does after each row: the lookup leaves the current cell on the row, or on
// the last row when none shows it.
void rafraichitLignePlein(int row);
// While one lives, updatePlein and updatePleins leave the grid's rows as
// they are: for a caller that rebuilds the whole grid once the recomputation
// is over, instead of refilling each row and then rebuilding.
class RecalculSansGrille
{
public:
    RecalculSansGrille();
    ~RecalculSansGrille();
    RecalculSansGrille(const RecalculSansGrille &) = delete;
    RecalculSansGrille &operator=(const RecalculSansGrille &) = delete;
    // The last row recomputed meanwhile, -1 when none was.
    int dernierRecalcule() const { return m_dernier; }
    // Told by the recomputation, for each row.
    void noteRecalcule(int row) { m_dernier = row; }

private:
    RecalculSansGrille *m_englobant;
    int m_dernier = -1;
};
// Recomputes row premier, then each row that suivant names after the row
// just recomputed, until it names none (-1): a row ending a run of partial
// fill-ups must be among them. The runs are found once for all the rows.
void updatePleins(int premier, const std::function<int(int row)> &suivant);
// Completes and checks every fill-up; each warning becomes a line of
// lstAvertissement (the import-error window's list; may be null).
int16_t VerificationDB(QListWidget *lstAvertissement = nullptr);
// The same, each warning handed to avertissement (a list of thousands of
// lines fills faster than a list box).
int16_t VerificationDB(const std::function<void(const QString &ligne)> &avertissement);

// --- Sorting and rebuilding --------------------------------------------------

// The row the new or changed fill-up reached, -1 when no row moved. depuis,
// when given, gets the row that record left when it alone moved (the others
// keeping their order), -1 otherwise.
int16_t TriPlein(int16_t *depuis = nullptr);
int16_t TriReparation();
void TriEntretien();
void RebuildPlein();
void RebuildReparation();
// The marker of a sorted column's header.
QString marqueTri(bool croissant);
// The header without the marker it ends with; a header that ends with none
// comes back whole.
QString enTeteSansMarque(const QString &enTete);
void MarqueTriPlein(int16_t resort);
void MarqueTriFrais(int16_t resort);
void RempliListeVehicules();

// --- Periodic-cost arithmetic -------------------------------------------------

int32_t alarme_kilometre(int32_t start, int32_t period, int32_t percent);
OleDate DateAlarme(OleDate start, int16_t years, int16_t months, int32_t percent);
// The alarm date of a time period as the due check uses it: with "fin de
// mois" the last day of the alarm's month. The editor and the vehicle sheet
// show it through this one computation.
OleDate dateAlarmeFrais(OleDate debut, int16_t annees, int16_t mois, int32_t pourcent, bool finDeMois);
int16_t NombreDatesEntretien(int vehicleSlot, int costSlot);
int16_t NombreEntretiensVehicule(int vehicleSlot);
int16_t IndexEntretienVehicule(int vehicleSlot, const QString &kindName);
void CompacteEntretiensVehicule(int vehicleSlot);

// --- Reference lookups (slots and rows from 1, 0 for none) ----------------------

int16_t IndexCarburantId(int16_t id);
int16_t IndexTypeParcoursId(int16_t id);
int16_t IndexPaysId(int16_t id);
int16_t IndexMonnaieId(int16_t id);
int16_t IndexCuveId(int16_t id);
int16_t IndexEntretienId(int16_t id);
int16_t IndexVilleId(int32_t id);
int16_t IndexChampId(int16_t id);
// A record's value entry of the extra field with that id; null when it has none.
const tLibelle30 *entreeChamp(const GrowableArray<tLibelle30> &champs, int16_t idChamp);
tLibelle30 *entreeChamp(GrowableArray<tLibelle30> &champs, int16_t idChamp);

int16_t IndexCarburant(const QString &name);
int16_t IndexTypeParcours(const QString &name);
int16_t IndexPays(const QString &name);
int16_t IndexMonnaieParNom(const QString &name);
int16_t IndexCuve(const QString &name);
int16_t IndexDepartement(int countrySlot, const QString &name);
int16_t IndexGroupe(const QString &name);
int16_t IndexEntretien(const QString &name);
int16_t IndexVille(const QString &name, int16_t departement, int16_t idPays);
int16_t IndexChamp(const QString &name);

int16_t PremierCarburantLibre();
int16_t PremierTypeParcoursLibre();
int16_t PremiereMonnaieLibre();
int16_t PremierPaysLibre();
int16_t PremierGroupeLibre();
int16_t PremierEntretienLibre();
int16_t PremiereVilleLibre();

int16_t NombreCarburants();
int16_t NombreTypesParcours();
int16_t NombreMonnaies();
int16_t NombreCuves();
int16_t NombrePays();
int16_t NombreGroupes();
int16_t NombreVehiculesGroupe(int groupSlot);
int16_t NombreLignesReparation(int row);
bool VilleExiste(int32_t id);
int16_t DerniereOperationCuve(int tankSlot);

// In-use checks, asked before an entry is deleted.
bool CarburantUtilise(const tLibelle20 &fuel);
bool TypeParcoursUtilise(const tLibelle20 &tripType);
bool PaysUtilise(const tPays &country);
bool VilleUtilisee(int32_t cityId);
bool EntretienUtilise(int16_t kindId);
bool ValeurChampUtilisee(const tChamp &field, const QString &value);

// A city or kind list that cannot take one more entry (its counts and ids
// are 16-bit in the files): the error's text says which list is full and how
// many entries it holds; an error report shows it as error 6.
class ListePleine : public VbError
{
public:
    explicit ListePleine(const QString &texte) : VbError(VbErr::kOverflow, texte) {}
};

// Both raise ListePleine when their list is full.
void AjouteVille(const QString &name, int16_t departement, int16_t idPays);
void AjouteEntretien(const QString &name);

void EffaceCarburants();
void EffaceTypesParcours();
void EffacePays();
void EffaceMonnaies();
void EffaceCuves();
void EffaceGroupes();
void EffaceGroupeVehicules(int groupSlot);
void EffaceVille(int row);
void EffaceEntretien(int row);

void RebuildVille();
void RebuildEntretien();
void RebuildGroupe();
void CompacteDatesEntretien(int vehicleSlot, int costSlot);

// --- List fillers and the display filter ----------------------------------------

void RempliCarburants(ListTarget list);
void RempliTypesParcours(ListTarget list);
void RempliPays(ListTarget list);
void RempliNomGroupe(ListTarget list);
void Rempli_nom_entretien(ListTarget list);
void RempliVehicules(ListTarget list, bool excludeSold);
void RempliValeursChamp(ListTarget list, int16_t fieldId);
void RempliDepartementsPays(ListTarget list);
void RempliVilles(ListTarget list);
void RempliGroupesSelection(ListTarget list);
void RempliEntretiensSelection(bool setState, bool state);
void RempliDepartements(QComboBox *countryCombo, QComboBox *departmentCombo);
void rempliCBOVille(QComboBox *cityCombo, QComboBox *countryCombo, QComboBox *departmentCombo);
void RempliComboAffichage();
bool isVehiculeSelected(const QString &vehicleText);
