#pragma once

// The statistics engine, without any window: the selection of the records,
// the record filter, the minimum, average and maximum table with the points
// of the fill-up graph, the axis arithmetic of the graphs, the three-point
// moving average, and the figures of the expense and trip-type charts. The
// statistics window shows what these give; the fill-up window and the
// summaries call them directly with a selection of their own.

#include "platform/OleDate.h"

#include <QString>
#include <QStringList>
#include <cstdint>
#include <vector>

// One row of a check list: its text and whether it is ticked.
struct LigneCochee
{
    QString texte;
    bool cochee = false;
};

// What the statistics count: the state of the statistics window's selection
// controls, as plain values.
struct SelectionStat
{
    // cboVehicule: the display texts ("name (registration)") of the ticked rows.
    QStringList vehicules;
    // cboTri: message 13 (trip types) or the name of a list extra field, and
    // that field's id (IdChampTri).
    QString tri;
    int16_t idChampTri = 0;
    // cboParcours in list order: trip types, LibelleTousParcours and
    // LibelleParcoursInconnu, or message 597 and the field's list values.
    std::vector<LigneCochee> parcours;
    // optPeriode index (0 all, 1 a year, 2 a month, 3 a date range) and its
    // controls: cboAnnee, cboMois (a month name), ZebCbDate(0..1).
    int periode = 0;
    QString annee;
    QString mois;
    OleDate dateDebut = 0;
    OleDate dateFin = 0;
    // chkGPL, chkAutreCarburant with the fuel id of cboAutreCarburant.
    bool secondReservoir = false;
    bool autreCarburant = false;
    int16_t idAutreCarburant = 0;
    // SSTab1.Tab: 0 the table and the fill-up graph, 1 the expense chart.
    int onglet = 0;
    // The window's Tag: "hist=n" counts the last n months whatever the
    // period; any other non-empty text counts every date.
    QString tag;
    // cboChoixGraphique: the chart's text, and txtPeriodeKm for the slice chart.
    QString choixGraphique;
    QString periodeKm = QStringLiteral("5000");
    // The expense chart: expenses or income, the extra rows, by amount or by
    // number, and lstFrais (kind names) in list order.
    bool recettes = false;
    bool prixAchatVehicule = false;
    bool prixVenteVehicule = false;
    bool pleins = false;
    bool parNombre = false;
    std::vector<LigneCochee> frais;
};

// LibelleTousParcours and LibelleParcoursInconnu: the rows of cboParcours
// for all trip types and for an unknown one.
QString LibelleTousParcours();
QString LibelleParcoursInconnu();

// The selection the statistics window starts with, before it copies the main
// window's vehicles: trip types with every type counted, all records, the
// current year and month, the consumption chart, every expense kind.
SelectionStat selectionInitiale();
// The rows of cboParcours for cboTri's text: the trip types (sorted) with the
// two special rows, or a list field's all-values row and values; the
// all-row ticked. idChampTri receives the list field's id (0 for trip types).
std::vector<LigneCochee> lignesParcours(const QString &tri, int16_t &idChampTri);

// The period arguments that every computation hands to A_faire.
struct PeriodeStat
{
    int16_t Annee = 0;
    int16_t Mois = 0;
    OleDate DateDebut = 0;
    OleDate DateFin = 0;
    // The first day a "hist=n" tag keeps, read from today's date once per
    // computation (the date and time zone cost more than the whole test).
    OleDate LimiteHistorique = 0;
    // The trip-type filter's verdict on each trip-type slot (0: a type no
    // list holds), and the list-field filter's texts: judged once per
    // computation, not once per record.
    bool parParcours = true;
    std::vector<bool> parcoursPasse;
    QString nomChampTri;
    QString tousValeurs;
};
PeriodeStat periodeStat(const SelectionStat &selection);

// Does fill-up (EstPlein) or expense row Ligne pass the selection, its
// vehicle aside? SurPleinPrecedent judges the tank and fuel filter on the
// previous fill-up of the same vehicle and tank; SansFiltreReservoir skips it.
bool A_faire(const SelectionStat &selection, int Ligne, int16_t Annee, int16_t Mois, bool EstPlein,
             bool SurPleinPrecedent, bool SansFiltreReservoir, OleDate DateDebut, OleDate DateFin);
bool A_faire(const SelectionStat &selection, int Ligne, const PeriodeStat &periode, bool EstPlein,
             bool SurPleinPrecedent, bool SansFiltreReservoir);
// Is the vehicle of fill-up Ligne ticked?
bool PleinVehiculeSelectionne(const SelectionStat &selection, int Ligne);
// Is the vehicle of expense row Ligne ticked?
bool FraisVehiculeSelectionne(const SelectionStat &selection, int Ligne);

// --- The minimum, average and maximum table ------------------------------------

// The running figures of one table row. A minimum and a maximum exist only
// once a value was taken (aMin, aMax): large values, such as hour meters or
// distances over 9999, show as any other.
struct tStatistique
{
    bool aMin = false;
    bool aMax = false;
    double min = 0;
    OleDate minHeure = 0;
    OleDate dateMin = 0;
    int16_t vehiculeMin = 0;
    double somme = 0;
    OleDate sommeHeure = 0;
    double max = 0;
    OleDate maxHeure = 0;
    OleDate dateMax = 0;
    int16_t vehiculeMax = 0;
};

// The texts of one table row, "?.??" for a cell without value; the tips of
// the minimum and the maximum name their fill-up's vehicle.
struct LigneTableau
{
    QString min = QStringLiteral("?.??");
    QString minDate = QStringLiteral("?.??");
    QString minBulle = QStringLiteral("?.??");
    QString moy = QStringLiteral("?.??");
    QString max = QStringLiteral("?.??");
    QString maxDate = QStringLiteral("?.??");
    QString maxBulle = QStringLiteral("?.??");
};

// An extra field of type number or time with a table row of its own.
struct ChampTableau
{
    int16_t definition = 0; // its slot in GLLesChamps
    QString nom;            // its trimmed name (labelNomRef)
    bool heure = false;     // a time field
};

struct TableauStat
{
    tStatistique StatConso, StatPrix, StatLitre, StatDistance, StatMontant, StatTheorie, StatBaril;
    // Element j (from 1) for the extra-field row j; element 0 unused.
    std::vector<tStatistique> StatChamps;
    std::vector<int> NbValeursChamps;
    std::vector<ChampTableau> champs;
    int NbConso = 0, NbDistance = 0, NbPrix = 0, NbLitre = 0, NbMontant = 0, NbBaril = 0, NbTheorie = 0;
    double SommeDistanceConso = 0;
    // The fill-ups that took part in the table.
    int NbPleins = 0;
    LigneTableau conso, prix, litre, distance, montant, theorie, baril;
    std::vector<LigneTableau> lignesChamps; // element j for row j, element 0 unused
};

// One slice of the slice chart.
struct tTranche
{
    int16_t idVehicule = 0;
    float consommation = 0;
};

// The points of the chosen fill-up graph.
struct PointsGraphique
{
    int NbPoints = 0;
    // The fill-ups that make the graph's points, the count the window shows;
    // the slice chart's NbPoints is its largest count of slices instead.
    int nbPleins = 0;
    // Rows of GLLesPleins in elements 1..NbPoints (element 0 holds none).
    std::vector<int> TabPleins = std::vector<int>(1, 0);
    // The slice chart's slices, in the order they closed.
    std::vector<tTranche> TabTranches;
};

// The extra-field rows of the table: the number and time definitions with a
// name, in definition order.
std::vector<ChampTableau> champsTableau();
// The table of the selection (the window's TableauDesStatistiques with
// CalculTableau set), without the graph points.
TableauStat calculeTableau(const SelectionStat &selection);
// The points of the chart chosen in the selection (the graph part of
// TableauDesStatistiques, which the window also runs alone).
PointsGraphique pointsGraphique(const SelectionStat &selection);

struct ResultatStat
{
    TableauStat tableau;
    PointsGraphique points;
};
// Table and graph points, as the window's refresh computes them.
ResultatStat TableauDesStatistiques(const SelectionStat &selection);

// The average of a table row that the fill-up graph draws as a line, by
// chart key; false when the row has no average.
bool moyenneLigne(const TableauStat &tableau, const QString &cle, double &moyenne);

// --- Axis arithmetic -------------------------------------------------------------

// A readable step for a raw step (as a rule a tenth of the range): 1, 2.5, 5
// or 10 times a power of ten in value mode; in time mode (fractions of a day)
// the first of 10 s, 30 s, 1 min, 5 min, 10 min, 30 min, 1 h, 5 h, 12 h and
// 1 day above the raw step, and beyond a day whole days as in value mode.
double calcul_pas(double pasBrut, bool modeValeur);
// The multiple of the step at or above the value (versLeHaut), or at or below it.
double arrondi_lisible(double valeur, double pas, bool versLeHaut);

// --- Moving average ---------------------------------------------------------------

// The value of a fill-up for a chart key ("consommation", "prix", "plein",
// "distance", "montant", "theorie", the texts of messages 778 and 779, or
// "champ" and the two-digit position of a value entry), and whether it is
// valid for the moving average.
struct ValeurPlein
{
    double valeur = 0;
    bool valide = false;
    bool heure = false; // a time field
};
ValeurPlein valeurPourMoyenne(const QString &cle, int row, bool pleinLuiMeme);

// The mean of the key's valid values over the fill-up and its nearest earlier
// and later fill-up of the same vehicle that the selection accepts (with
// memeParcours, of the same trip type too); 0 when no value is valid.
double calculMoy(const SelectionStat &selection, const QString &cle, int row, bool memeParcours);

// --- Expense and income distribution ------------------------------------------------

// One category of the distribution chart.
struct tFrais
{
    QString libelle;
    int32_t nombre = 0; // 32 bits: every fill-up of a large file may fall in one row
    double montant = 0;
};

struct RepartitionFrais
{
    std::vector<tFrais> TabFrais; // the categories, largest first
    int32_t totalNombre = 0;
    double totalMontant = 0;
};

// Adds one contribution (amount x quantity) to the category of that text.
void rempliTabFrais(RepartitionFrais &repartition, const QString &libelle, double montant, double quantite);
// The categories of the selected expenses or income (the figures of statFrais).
RepartitionFrais calculeRepartitionFrais(const SelectionStat &selection);

// --- Trip types -----------------------------------------------------------------

// The selected fill-ups per trip-type slot: element 0 for an unknown trip
// type, 1..10 for the slots of GLLesTypesParcours.
struct RepartitionParcours
{
    std::vector<int32_t> compteurs = std::vector<int32_t>(11, 0);
    int32_t total = 0;
};
RepartitionParcours calculeRepartitionParcours(const SelectionStat &selection);

// --- Texts ---------------------------------------------------------------------------

// The chart key of a cboChoixGraphique text ("consommation" ... "theorie",
// the texts of 701, 778 and 779 themselves, "champ" and the definition's two
// digits); empty for a text that names no chart.
QString cleGraphique(const QString &choixGraphique);
// A table cell: the value in the pattern, "?.??" when it reads as zero.
QString celluleStat(double valeur, const QString &pattern);
// A date as the table shows it, "dd/mm/yyyy"; a time of day, "hh:mm:ss".
QString dateStat(OleDate date);
QString heureStat(OleDate heure);
// A time field's text as a date-time number; false when it is none.
bool texteEnDateHeure(const QString &texte, OleDate &valeur);
