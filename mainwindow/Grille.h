#pragma once

// The grid module of the main window: the column model of the three log-book
// grids (fill-ups, expenses and income, home-tank operations), their set-up,
// the row fillers, the display filter and the rebuild.
//
// Grid rows: row 0 is the header; data row r shows display line r - 1. In the
// fill-up and expense grids column 0 holds the line number and column 1 the
// record number (row in its table + 1), the only link from a row back to its
// record. The tank grid has the line number alone in column 0.
//
// Column orders: one code per slot. 0 is an empty slot, 1 to 1000 a built-in
// column (the code is the number of the message that titles it), 10000 + n the
// extra field defined at index n of GLLesChamps. A slot is shown when its code
// is built-in, or an extra field whose definition exists (id above 0); the
// grid column of a shown slot is the number of shown slots before it.

#include "store/Tables.h"

#include <QString>
#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

class FlexGrid;
class QWidget;

constexpr int kDernierSlotPlein = 15 + NbMaxChamps;
constexpr int kDernierSlotDepense = 10 + NbMaxChamps;
constexpr int kDernierSlotCuve = 7;
// A grid shows at most this many records, the newest ones.
constexpr int kMaxLignesGrille = 10000;
// First code of the extra-field columns (10000 + index of the definition).
constexpr int16_t kCodeChamp = 10000;

using OrdreColonnesPlein = std::array<int16_t, kDernierSlotPlein + 1>;
using OrdreColonnesDepense = std::array<int16_t, kDernierSlotDepense + 1>;
using OrdreColonnesCuve = std::array<int16_t, kDernierSlotCuve + 1>;
using LargeursColonnesPlein = std::array<int32_t, kDernierSlotPlein + 1>;
using LargeursColonnesDepense = std::array<int32_t, kDernierSlotDepense + 1>;
using LargeursColonnesCuve = std::array<int32_t, kDernierSlotCuve + 1>;

OrdreColonnesPlein ordreDefautPlein();
OrdreColonnesDepense ordreDefautDepense();
// The user's orders before any setting: the built-in columns, no extra field.
OrdreColonnesPlein ordreInitialPlein();
OrdreColonnesDepense ordreInitialDepense();
OrdreColonnesCuve ordreDefautCuve();
LargeursColonnesPlein largeursDefautPlein();
LargeursColonnesDepense largeursDefautDepense();
LargeursColonnesCuve largeursDefautCuve();

// The built-in orders: every column a grid can show. The index of a code in
// its built-in order is the field number the column maps use.
inline OrdreColonnesPlein GLOrdreDefautPlein = ordreDefautPlein();
inline OrdreColonnesDepense GLOrdreDefautDepense = ordreDefautDepense();
inline OrdreColonnesCuve GLOrdreDefautCuve = ordreDefautCuve();

// The user's column orders (settings "ColPlein" i, "ColDepense" i, "ColCuve" i
// of section "Position"), changed only by the options window.
inline OrdreColonnesPlein ColPlein = ordreInitialPlein();
inline OrdreColonnesDepense ColDepense = ordreInitialDepense();
inline OrdreColonnesCuve ColCuve = ordreDefautCuve();

// Column widths in twips, kept per slot (settings "ColWidthPlein" i,
// "ColWidthFrais" i, "ColWidthCuve" i): the width follows its column whatever
// slots before it are hidden. initGrille gives each shown column the width of
// its slot; memoriseLargeursColonnes takes the widths the user dragged back.
inline LargeursColonnesPlein ColWidthPlein = largeursDefautPlein();
inline LargeursColonnesDepense ColWidthFrais = largeursDefautDepense();
inline LargeursColonnesCuve ColWidthCuve = largeursDefautCuve();

// Orders and widths back to their defaults.
void initOrdresColonnes();
// Reads the widths of every slot from the settings (section "Position"),
// defaults for missing keys; the start-up calls it before the grids are set up.
void lireLargeursColonnes();
// Takes the current widths back from the grids and writes every slot's width
// to the settings; the settings save at exit calls it.
void ecrireLargeursColonnes();
// Copies the width of each column of the three grids into the slot it shows.
void memoriseLargeursColonnes();

// The main window's grids and progress bar, as the window registers them
// when it loads (and clears when it closes). Tests register their own.
struct GrillesPrincipales
{
    FlexGrid *MSFlexGridCarnet = nullptr;
    FlexGrid *MSFlexGridReparation = nullptr;
    FlexGrid *MSFlexGridCuve = nullptr;
    QWidget *picProgress = nullptr;
    std::function<void(int16_t)> UpdateProgress;
};
inline GrillesPrincipales grillesPrincipales;

// The fill-up grid (plein non-zero) or the expense grid, null before the window registers them.
FlexGrid *grillePrincipale(int16_t plein);
// Takes the user to a cell of the fill-up (plein non-zero) or expense grid:
// the row current at the top, the column current, the grid's tab shown.
void montreCellule(int16_t plein, int32_t row, int32_t col);

// -1: the next arrival of the focus in the vehicle selection box passes it on
// to the fill-up grid instead of opening the vehicle list.
inline int16_t GLIgnorerFocusVehicule = 0;

// The records a rebuild shows: -1 or a row of the table being shown, filled
// from position 10000 down (newest first); positions 1 to 10000 are shown.
inline std::array<int16_t, kMaxLignesGrille + 1> ListeAffichage{};

// --- Column model --------------------------------------------------------------

// A fill-up or expense slot with this code has a column.
bool estCodeAffiche(int16_t code);
// (The title of a column code is titreColonne of store/Impression.h.)
// The code shown in grid column col of the fill-up (plein non-zero) or expense
// grid; 0 for a column that shows no slot.
int16_t codeColonne(int16_t plein, int col);
// The slot shown in grid column col, -1 when none.
int slotColonne(int16_t plein, int col);

// Field number (index in the built-in order, from 2) to grid column and back;
// 0 when nothing matches.
int16_t colonneGrillePlein(int16_t champ);
int16_t champGrillePlein(int16_t colonne);
int16_t colonneGrilleReparation(int16_t champ);
int16_t champGrilleReparation(int16_t colonne);

// --- Set-up and progress -----------------------------------------------------------

// Sets the column counts of the three grids, then sets up the tank grid
// (cuve non-zero), else the fill-up grid (plein non-zero), else the expense
// grid: font, header titles with the sort mark, row count. Data cells are
// not cleared.
void initGrille(int16_t plein, int16_t cuve);
// Rewrites the date column of the fill-up and expense grids in the date format.
void RefreshDate();
// True while the start-up's splash window is on screen.
bool estSplashVisible();
// The progress of a long grid operation, shown only when it changed.
void majProgression(int16_t pourcentage);

// The grid row (1 to Rows - 1) whose record-number cell is numero, 0 when
// none; the current cell becomes (row, 0). Answers from an index of the
// grid, not a walk: the row fillers keep it; code that writes column 1 or
// removes rows another way calls invalideIndexGrille.
int16_t chercheLigneGrille(int32_t numero, int16_t plein);
void invalideIndexGrille(int16_t plein);

// --- Rows -----------------------------------------------------------------------------

// Fill grid row ligne + 1 of a grid from record index (the spare element at
// the count is allowed). The row must exist.
void rempliLigneGrillePlein(int index, int ligne);
void rempliLigneGrilleReparation(int index, int ligne);
void rempliLigneGrilleCuve(int index, int ligne);

// Background of a data row: white on even display lines, RGB(234, 234, 240) on odd ones.
int32_t couleurFondLigne(int ligne);
// The mean of two colours, channel by channel (halves to even).
int32_t couleurMoyenne(int32_t a, int32_t b);
// Text colour of a record's cells; none when the vehicle colours are on and
// the record's vehicle no longer exists.
std::optional<int32_t> couleurTextePlein(const tPlein &plein);
std::optional<int32_t> couleurTexteReparation(const tReparation &reparation);

// --- Filter and rebuild ------------------------------------------------------------------

// Fills ListeAffichage (set to -1 by the caller) with the records of the
// fill-up (plein non-zero) or expense table that the selector and the display
// filter let through.
void filtreGrille(int16_t plein);
// Rebuilds the fill-up (plein non-zero) or the expense grid.
void RefreshGrille(int16_t plein);
// After fill-up row de moved to row vers (a new record: from the end; de
// equal to vers: it stayed), brings the fill-up grid to what RefreshGrille(-1)
// would show by removing and inserting only the rows that differ. Rebuilds
// it instead when it is sorted by another column, shows what no rebuild gave
// it, or would change in too many rows. True when done in place.
bool deplaceLigneGrillePlein(int32_t de, int32_t vers);
// After the grid row ligne was removed: renumbers the rows from it on.
void renumeroteGrillePlein(int16_t ligne);
// Removes line ligne of the fill-up grid and renumbers the lines below it;
// the grid's last data line leaves the header alone.
void retireLigneGrillePlein(int16_t ligne);
// The same for several lines at once, with one renumbering.
void retireLignesGrillePlein(std::vector<int32_t> lignes);
void renumeroteGrilleReparation(int16_t ligne);
