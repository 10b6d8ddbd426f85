// The column model of the main grids, their set-up, the date refresh, the
// progress of grid operations and the lookup of a record's grid row.
#include "mainwindow/Grille.h"

#include "core/GLDate.h"
#include "core/GLError.h"
#include "core/Settings.h"
#include "core/Translate.h"
#include "mainwindow/GrilleInterne.h"
#include "platform/FlexGrid.h"
#include "platform/SettingsStore.h"
#include "platform/VbError.h"
#include "store/Impression.h"
#include "store/MainWindowLink.h"
#include "store/dataBase.h"

#include <QApplication>
#include <QTabWidget>
#include <QWidget>

#include <cmath>
#include <optional>
#include <span>
#include <vector>

namespace {

constexpr int kFixesPlein = 2;
constexpr int kFixesCuve = 1;
// Record numbers are 16-bit: at most 32767 records and the spare element.
constexpr int kMaxNumeroEnregistrement = 32768;

// The slot each column of a grid showed when the grid was last set up, so
// that a width dragged by the user goes back to the slot it belongs to even
// after the shown lesSlots changed.
std::vector<int> slotsCarnet;
std::vector<int> slotsReparation;
std::vector<int> slotsCuve;

int16_t dernierPourcentage = 0;

// Where each record number stands in a grid. Kept by the row fillers; a
// rebuild starts it empty; anything else that moves numbers invalidates it,
// and the next lookup reads the grid once to rebuild it.
struct IndexGrille
{
    const FlexGrid *grille = nullptr;
    bool valide = false;
    // Grid row by record number, -1 for a number with no row. The indexes 0 to 32768 must exist,
    // hence the + 1 in vide.
    std::vector<int32_t> ligneDe;

    // Marks the index valid while it is still empty: right only when the rows are about to be
    // filled and each one is reported through noteLigneGrille.
    void vide(const FlexGrid *g)
    {
        grille = g;
        ligneDe.assign(kMaxNumeroEnregistrement + 1, -1);
        valide = true;
    }
    void reconstruit(const FlexGrid *g)
    {
        vide(g);
        // From the last row up, so that the first row holding a number wins.
        for (int32_t r = g->Rows() - 1; r >= 1; --r) {
            bool ok = false;
            const int numero = numeroLigne(*g, r, &ok);
            if (ok && numero >= 0 && numero <= kMaxNumeroEnregistrement)
                ligneDe[numero] = r;
        }
    }
};
IndexGrille indexCarnet;
IndexGrille indexReparation;

IndexGrille &indexDe(int16_t plein)
{
    return plein != 0 ? indexCarnet : indexReparation;
}

// The result becomes the grid's column count, so it must use the same test as slotsAffiches and
// titres; otherwise titles and widths would run past the last column or leave some columns
// without.
int compteAffiches(std::span<const int16_t> ordre)
{
    int n = 0;
    for (int slot = 0; slot < static_cast<int>(ordre.size()); ++slot)
        n += estCodeAffiche(ordre[slot]) ? 1 : 0;
    return n;
}

// Clears the extra-field codes whose index no definition slot can hold.
void nettoieOrdre(std::span<int16_t> ordre)
{
    // With definitions up to index 3, code 10004 becomes 0 while 10003 stays, even if that
    // definition is empty: estCodeAffiche then only hides it, and the column comes back once the
    // definition has an id.
    for (int slot = 0; slot < static_cast<int>(ordre.size()); ++slot) {
        if (ordre[slot] > kCodeChamp && ordre[slot] - kCodeChamp > GLLesChamps.ubound())
            ordre[slot] = 0;
    }
}

// The position in the result is the grid column and the value its slot: codes 3, 0, 5 give 0 and
// 2, so grid column 1 shows slot 2.
std::vector<int> slotsAffiches(std::span<const int16_t> ordre)
{
    std::vector<int> lesSlots;
    for (int slot = 0; slot < static_cast<int>(ordre.size()); ++slot) {
        if (estCodeAffiche(ordre[slot]))
            lesSlots.push_back(slot);
    }
    return lesSlots;
}

void fixeColonnes(FlexGrid *g, int32_t colonnes, int32_t fixes)
{
    if (!g)
        return;
    g->setCols(colonnes);
    g->setFixedCols(std::min(fixes, colonnes));
}

void appliqueLargeurs(FlexGrid *g, const std::vector<int> &lesSlots, std::span<const int32_t> l)
{
    for (int col = 0; col < static_cast<int>(lesSlots.size()) && col < g->Cols(); ++col)
        g->setColWidth(col, l[static_cast<std::size_t>(lesSlots[col])]);
}

// Before the first set-up of a grid its slot list is empty, so nothing is copied and the widths
// read from the settings survive.
void reprendLargeurs(const FlexGrid *g, const std::vector<int> &lesSlots, std::span<int32_t> l)
{
    if (!g)
        return;
    for (int col = 0; col < static_cast<int>(lesSlots.size()) && col < g->Cols(); ++col)
        l[static_cast<std::size_t>(lesSlots[col])] = g->ColWidth(col);
}

// Header row of the fill-up or expense grid, with the sort mark.
void titres(FlexGrid *g, std::span<const int16_t> ordre, int16_t colonneTri, int32_t lignes)
{
    g->setFontName(QStringLiteral("MS Sans Serif"));
    g->setFontSize(8);
    g->setFontBold(false);
    g->setRows(lignes);
    g->setFixedRows(1);
    g->setRow(0);
    int col = 0;
    for (int slot = 0; slot < static_cast<int>(ordre.size()); ++slot) {
        if (!estCodeAffiche(ordre[slot]))
            continue;
        g->setCol(col++);
        g->setCellAlignment(FlexGrid::kAlignCenterCenter);
        g->setText(titreColonne(ordre[slot]));
    }
    // The loop above has just rewritten the titles of the shown columns, so the mark is added to a
    // bare title and does not pile up from one set-up to the next. Row 0 is still the current row.
    g->setCol(colonneTri);
    g->setText(g->Text() + marqueTri(GLTriCroissant != 0));
    g->setCol(0);
}

// Slots 0 and 1 count as columns but are never matched; a code not found gives 0. With codes 3, 4,
// 0, 6 the code 6 is in column 2, as the empty slot adds none. If a code appears twice, the last
// one wins.
int colonneDuChamp(std::span<const int16_t> ordre, int16_t code)
{
    int resultat = 0;
    int col = 0;
    for (int slot = 0; slot < static_cast<int>(ordre.size()); ++slot) {
        if (!estCodeAffiche(ordre[slot]))
            continue;
        if (slot >= 2 && ordre[slot] == code)
            resultat = col;
        ++col;
    }
    return resultat;
}

// The way back from colonneDuChamp: with codes 3, 4, 0, 6 column 2 is slot 3. A column past the
// last shown slot gives -1.
int slotDeColonne(std::span<const int16_t> ordre, int colonne)
{
    int col = 0;
    for (int slot = 0; slot < static_cast<int>(ordre.size()); ++slot) {
        if (!estCodeAffiche(ordre[slot]))
            continue;
        if (col == colonne)
            return slot;
        ++col;
    }
    return -1;
}

// Goes from column to slot to code, then looks for that code in the built-in order: in the fill-up
// grid a column with code 6 is field 3. Columns 0 and 1 carry the row's numbers and have no field,
// so they give 0.
int16_t champDeColonne(std::span<const int16_t> ordre, std::span<const int16_t> defaut, int colonne)
{
    if (colonne < 2)
        return 0;
    const int slot = slotDeColonne(ordre, colonne);
    if (slot < 0)
        return 0;
    int16_t resultat = 0;
    for (int k = 2; k < static_cast<int>(defaut.size()); ++k) {
        if (defaut[k] == ordre[slot])
            resultat = static_cast<int16_t>(k);
    }
    return resultat;
}

// Rewrites the date cells of one grid from the records the rows show.
template <typename Date>
void reformateDates(FlexGrid *g, int16_t colonne, int32_t nbEnregistrements, const Date &dateDe)
{
    if (!g || colonne <= 0)
        return;
    const int32_t lignes = g->Rows();
    for (int32_t r = 1; r < lignes; ++r) {
        bool ok = false;
        // The row's number is the record index plus 1. An index equal to the count is let through,
        // as the tables keep one spare element there.
        const int index = numeroLigne(*g, r, &ok) - 1;
        // A row whose record cannot be told keeps its text; one that keeps its
        // record makes its date in the format of the moment it is read.
        if (ok && index >= 0 && index <= nbEnregistrements && g->RowKey(r) < 0)
            g->setTextMatrix(r, colonne, GLFormatDate(dateDe(index)));
        // The loop body runs only with at least two rows, so the divisor is never 0. With 201
        // rows, row 50 reports 50 / 200, that is 25 percent.
        if (grillesPrincipales.UpdateProgress)
            grillesPrincipales.UpdateProgress(
                static_cast<int16_t>(std::nearbyint(static_cast<double>(r) / (lignes - 1) * 100.0)));
    }
    g->setCol(colonne);
    g->setRow(lignes - 1);
}

} // namespace

namespace {
// Whether the splash window shows, as asked once for a whole rebuild.
std::optional<bool> splashPendantReconstruction;
} // namespace

// Only the outermost guard sets the answer, and the same one clears it; a guard created inside it
// leaves both alone. The test is whether the optional holds a value, so a stored false counts as
// set.
SplashPourLaReconstruction::SplashPourLaReconstruction() : m_pose(!splashPendantReconstruction)
{
    if (m_pose)
        splashPendantReconstruction = estSplashVisible();
}

SplashPourLaReconstruction::~SplashPourLaReconstruction()
{
    if (m_pose)
        splashPendantReconstruction.reset();
}

bool estSplashVisible()
{
    for (const QWidget *w : QApplication::topLevelWidgets()) {
        if (w->objectName() == QLatin1String("frmSplash") && w->isVisible())
            return true;
    }
    return false;
}

namespace {

QString cleLargeur(const char *nom, int i)
{
    return QString::fromLatin1(nom) + QString::number(i);
}

// A missing, unreadable or negative setting takes the slot's default; 0 is kept as a width. Both l
// and d must have at least dernier + 1 elements.
template <typename Largeurs, typename Defauts> void lit(const char *nom, Largeurs &l, const Defauts &d, int dernier)
{
    for (int i = 0; i <= dernier; ++i) {
        bool ok = false;
        const int32_t v = SettingsStore::get(QStringLiteral("Position"), cleLargeur(nom, i)).toInt(&ok);
        l[i] = ok && v >= 0 ? v : d[i];
    }
}

template <typename Largeurs> void ecrit(const char *nom, const Largeurs &l, int dernier)
{
    for (int i = 0; i <= dernier; ++i)
        SettingsStore::save(QStringLiteral("Position"), cleLargeur(nom, i), QString::number(l[i]));
}

} // namespace

// ---------------------------------------------------------------------------
// Built-in orders and defaults

OrdreColonnesPlein ordreDefautPlein()
{
    OrdreColonnesPlein o;
    const int16_t codes[] = {3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 501};
    for (int i = 0; i <= 15; ++i)
        o[i] = codes[i];
    // Slots 16 and up take the extra fields in order: n = 1 goes to slot 16 with code 10001.
    for (int n = 1; n <= NbMaxChamps; ++n)
        o[15 + n] = static_cast<int16_t>(kCodeChamp + n);
    return o;
}

OrdreColonnesDepense ordreDefautDepense()
{
    OrdreColonnesDepense o;
    const int16_t codes[] = {3, 4, 5, 6, 7, 18, 19, 14, 15, 16, 17};
    for (int i = 0; i <= 10; ++i)
        o[i] = codes[i];
    for (int n = 1; n <= NbMaxChamps; ++n)
        o[10 + n] = static_cast<int16_t>(kCodeChamp + n);
    return o;
}

OrdreColonnesCuve ordreDefautCuve()
{
    OrdreColonnesCuve o;
    const int16_t codes[] = {4, 5, 733, 9, 10, 11, 734, 17};
    for (int i = 0; i <= kDernierSlotCuve; ++i)
        o[i] = codes[i];
    return o;
}

LargeursColonnesPlein largeursDefautPlein()
{
    LargeursColonnesPlein l;
    // The distance holds its title in miles and up to two gaps in brackets;
    // the vehicle shows its name and model whole.
    const int32_t largeurs[] = {500,  500,  1500, 2300, 1000, 1900, 1250, 900,
                                1300, 1150, 1500, 1200, 1300, 1300, 1500, 1500};
    for (int i = 0; i <= kDernierSlotPlein; ++i)
        l[i] = i <= 15 ? largeurs[i] : 1500;
    return l;
}

LargeursColonnesDepense largeursDefautDepense()
{
    LargeursColonnesDepense l;
    const int32_t largeurs[] = {500, 500, 1500, 1500, 1000, 900, 5000, 1200, 1300, 1300, 1500};
    for (int i = 0; i <= kDernierSlotDepense; ++i)
        l[i] = i <= 10 ? largeurs[i] : 1500;
    return l;
}

LargeursColonnesCuve largeursDefautCuve()
{
    LargeursColonnesCuve l;
    l.fill(1500);
    return l;
}

OrdreColonnesPlein ordreInitialPlein()
{
    OrdreColonnesPlein o = ordreDefautPlein();
    for (int n = 1; n <= NbMaxChamps; ++n)
        o[15 + n] = 0;
    return o;
}

OrdreColonnesDepense ordreInitialDepense()
{
    OrdreColonnesDepense o = ordreDefautDepense();
    for (int n = 1; n <= NbMaxChamps; ++n)
        o[10 + n] = 0;
    return o;
}

void initOrdresColonnes()
{
    ColPlein = ordreInitialPlein();
    ColDepense = ordreInitialDepense();
    ColCuve = ordreDefautCuve();
    ColWidthPlein = largeursDefautPlein();
    ColWidthFrais = largeursDefautDepense();
    ColWidthCuve = largeursDefautCuve();
    // The slot lists must go too: otherwise the next initGrille would first copy the old widths
    // from the grids over these defaults.
    slotsCarnet.clear();
    slotsReparation.clear();
    slotsCuve.clear();
}

// Must run before the first set-up: initGrille begins by taking the widths back from grids already
// set up, which would overwrite the values read here.
void lireLargeursColonnes()
{
    lit("ColWidthPlein", ColWidthPlein, largeursDefautPlein(), kDernierSlotPlein);
    lit("ColWidthFrais", ColWidthFrais, largeursDefautDepense(), kDernierSlotDepense);
    lit("ColWidthCuve", ColWidthCuve, largeursDefautCuve(), kDernierSlotCuve);
}

void ecrireLargeursColonnes()
{
    // The grids hold the latest widths, so they are read before saving. For a grid that is no
    // longer registered, the widths last taken back are written.
    memoriseLargeursColonnes();
    ecrit("ColWidthPlein", ColWidthPlein, kDernierSlotPlein);
    ecrit("ColWidthFrais", ColWidthFrais, kDernierSlotDepense);
    ecrit("ColWidthCuve", ColWidthCuve, kDernierSlotCuve);
}

void memoriseLargeursColonnes()
{
    reprendLargeurs(grillesPrincipales.MSFlexGridCarnet, slotsCarnet, ColWidthPlein);
    reprendLargeurs(grillesPrincipales.MSFlexGridReparation, slotsReparation, ColWidthFrais);
    reprendLargeurs(grillesPrincipales.MSFlexGridCuve, slotsCuve, ColWidthCuve);
}

// ---------------------------------------------------------------------------
// Column model

bool estCodeAffiche(int16_t code)
{
    // Codes 1001 to 10000 fall between the two kinds and are never shown. The bound is checked
    // before the definition is read, so a code such as 10050 with fewer definitions is just
    // hidden.
    if (code >= 1 && code <= 1000)
        return true;
    if (code <= kCodeChamp)
        return false;
    const int n = code - kCodeChamp;
    return n <= GLLesChamps.ubound() && GLLesChamps[n].id > 0;
}

int slotColonne(int16_t plein, int col)
{
    return plein != 0 ? slotDeColonne(ColPlein, col) : slotDeColonne(ColDepense, col);
}

int16_t codeColonne(int16_t plein, int col)
{
    const int slot = slotColonne(plein, col);
    if (slot < 0)
        return 0;
    return plein != 0 ? ColPlein[slot] : ColDepense[slot];
}

// Translates the field number to its code, then looks for that code in the user's order. A field
// number outside the built-in order, negative ones included, makes at() throw std::out_of_range.
int16_t colonneGrillePlein(int16_t champ)
{
    return static_cast<int16_t>(colonneDuChamp(ColPlein, GLOrdreDefautPlein.at(static_cast<std::size_t>(champ))));
}

int16_t champGrillePlein(int16_t colonne)
{
    return champDeColonne(ColPlein, GLOrdreDefautPlein, colonne);
}

// A field number belongs to one grid: field 5 is code 18 in the expense order but code 8 in the
// fill-up order.
int16_t colonneGrilleReparation(int16_t champ)
{
    return static_cast<int16_t>(colonneDuChamp(ColDepense, GLOrdreDefautDepense.at(static_cast<std::size_t>(champ))));
}

int16_t champGrilleReparation(int16_t colonne)
{
    return champDeColonne(ColDepense, GLOrdreDefautDepense, colonne);
}

// ---------------------------------------------------------------------------
// Set-up

void initGrille(int16_t plein, int16_t cuve)
{
    GLTrap(QStringLiteral("initGrille"), [&] {
        FlexGrid *carnet = grillesPrincipales.MSFlexGridCarnet;
        FlexGrid *reparation = grillesPrincipales.MSFlexGridReparation;
        FlexGrid *grilleCuve = grillesPrincipales.MSFlexGridCuve;
        // Widths the user dragged belong to the lesSlots the columns showed.
        memoriseLargeursColonnes();

        // From here on the orders and column counts may change while the slot lists still describe
        // the old layout, so the widths had to be taken back first.
        nettoieOrdre(ColPlein);
        fixeColonnes(carnet, compteAffiches(ColPlein), kFixesPlein);
        nettoieOrdre(ColDepense);
        fixeColonnes(reparation, compteAffiches(ColDepense), kFixesPlein);
        fixeColonnes(grilleCuve, kDernierSlotCuve + 1, kFixesCuve);

        if (cuve != 0) {
            if (!grilleCuve)
                return;
            grilleCuve->setFontName(QStringLiteral("MS Sans Serif"));
            grilleCuve->setFontSize(8);
            grilleCuve->setFontBold(false);
            grilleCuve->setRows(GLNbOperationsCuve + 1);
            grilleCuve->setFixedRows(1);
            grilleCuve->setRow(0);
            int col = 0;
            slotsCuve.clear();
            for (int slot = 0; slot <= kDernierSlotCuve; ++slot) {
                if (ColCuve[slot] == 0)
                    continue;
                slotsCuve.push_back(slot);
                grilleCuve->setCol(col++);
                grilleCuve->setCellAlignment(FlexGrid::kAlignCenterCenter);
                grilleCuve->setText(titreColonne(ColCuve[slot]));
            }
            grilleCuve->setCol(0);
            grilleCuve->setRows(GLNbOperationsCuve + 1);
            appliqueLargeurs(grilleCuve, slotsCuve, ColWidthCuve);
        } else if (plein != 0) {
            if (!carnet)
                return;
            // One row more than the records, for the header: 12000 fill-ups give 10001 rows.
            const int32_t lignes = std::min<int32_t>(GLNbPleins, kMaxLignesGrille) + 1;
            slotsCarnet = slotsAffiches(ColPlein);
            appliqueLargeurs(carnet, slotsCarnet, ColWidthPlein);
            titres(carnet, ColPlein, GLColonneTriPlein, lignes);
        } else {
            if (!reparation)
                return;
            slotsReparation = slotsAffiches(ColDepense);
            appliqueLargeurs(reparation, slotsReparation, ColWidthFrais);
            titres(reparation, ColDepense, GLColonneTriFrais, GLNbReparations + 1);
        }
    });
}

void RefreshDate()
{
    FlexGrid *carnet = grillesPrincipales.MSFlexGridCarnet;
    FlexGrid *reparation = grillesPrincipales.MSFlexGridReparation;
    montreGrilles(false);
    GLTrap(QStringLiteral("RefreshDate"), [&] {
        prendFormatDate(-1);
        prendFormatDate(0);
        // Field 2 is the date in both built-in orders (code 5). When the user has hidden it, the
        // column is 0 and reformateDates leaves that grid alone.
        reformateDates(carnet, colonneGrillePlein(2), GLNbPleins, [](int i) { return GLLesPleins[i].datePlein; });
        reformateDates(reparation, colonneGrilleReparation(2), GLNbReparations,
                       [](int i) { return GLLesReparations[i].dateReparation; });
    });
    // Shown again even after a failure: hidden grids would look empty.
    montreGrilles(true);
}

void majProgression(int16_t pourcentage)
{
    // The last value is kept between operations and shared by both grids, so an operation that
    // starts at the value the previous one ended on does not show it again.
    if (pourcentage == dernierPourcentage)
        return;
    dernierPourcentage = pourcentage;
    // While the splash window shows the start-up, the main window is not on screen.
    if (splashPendantReconstruction ? *splashPendantReconstruction : estSplashVisible()) {
        if (GLAfficheChargementSplash != 0)
            MainWindowLink::call(mainWindowLink.AfficheSplashPourcent, pourcentage);
        return;
    }
    if (grillesPrincipales.UpdateProgress)
        grillesPrincipales.UpdateProgress(pourcentage);
}

void montreGrilles(bool visibles)
{
    for (FlexGrid *g : {grillesPrincipales.MSFlexGridCarnet, grillesPrincipales.MSFlexGridReparation}) {
        if (g)
            g->setVisible(visibles);
    }
    if (grillesPrincipales.picProgress)
        grillesPrincipales.picProgress->setVisible(!visibles);
}

// ---------------------------------------------------------------------------
// Record lookup

FlexGrid *grillePrincipale(int16_t plein)
{
    return plein != 0 ? grillesPrincipales.MSFlexGridCarnet : grillesPrincipales.MSFlexGridReparation;
}

void montreCellule(int16_t plein, int32_t row, int32_t col)
{
    FlexGrid *g = grillePrincipale(plein);
    if (!g)
        throw VbError(VbErr::kObjectVariableNotSet);
    g->setRow(row);
    g->setCol(col);
    g->setTopRow(row);
    if (QTabWidget *classeur = mainWindowLink.TabClasseur)
        classeur->setCurrentIndex(plein != 0 ? 0 : 1);
    // The grid takes its window's focus without taking the activation from a
    // search window: its row shows marked.
    g->setFocus(Qt::OtherFocusReason);
}

int16_t chercheLigneGrille(int32_t numero, int16_t plein)
{
    // Set before the current cell moves. It stays -1 when the row is found and goes back to 0 on
    // both exits that find nothing.
    GLIgnorerFocusVehicule = -1;
    FlexGrid *g = grillePrincipale(plein);
    if (!g) {
        GLIgnorerFocusVehicule = 0;
        return 0;
    }
    IndexGrille &index = indexDe(plein);
    if (!index.valide || index.grille != g)
        index.reconstruit(g);
    auto trouve = [&]() -> int32_t {
        if (numero < 0 || numero > kMaxNumeroEnregistrement)
            return -1;
        return index.ligneDe[numero];
    };
    // A number missing from a valid index is taken as absent without reading the grid, so a row
    // written without noteLigneGrille may stay unfound until the index is rebuilt.
    int32_t ligne = trouve();
    // A row found must still hold the number: rows may have moved or gone.
    if (ligne > 0 && (ligne >= g->Rows() || numeroLigne(*g, ligne) != numero)) {
        index.reconstruit(g);
        ligne = trouve();
    }
    if (ligne > 0) {
        g->setRow(ligne);
        g->setCol(0);
        return static_cast<int16_t>(ligne);
    }
    if (g->Rows() > 1) {
        g->setRow(g->Rows() - 1);
        g->setCol(1);
    }
    GLIgnorerFocusVehicule = 0;
    return 0;
}

void invalideIndexGrille(int16_t plein)
{
    // Only lowers the flag; the walk over the grid waits for the next lookup, so many calls in a
    // row cost one rebuild.
    indexDe(plein).valide = false;
}

void noteLigneGrille(int16_t plein, const FlexGrid *g, int32_t numero, int32_t ligne)
{
    // An invalid index is left alone, as the next lookup reads the whole grid anyway. The number
    // that stood in this row before keeps its entry: if row 5 changes from 12 to 30, 12 still
    // points to row 5 until chercheLigneGrille compares the row's number and rebuilds.
    IndexGrille &index = indexDe(plein);
    if (!index.valide || index.grille != g)
        return;
    if (numero >= 0 && numero <= kMaxNumeroEnregistrement)
        index.ligneDe[numero] = ligne;
}

void videIndexGrille(int16_t plein, const FlexGrid *g)
{
    indexDe(plein).vide(g);
}

int numeroLigne(const FlexGrid &g, int32_t row, bool *ok)
{
    // A row key of 0 or more is the record index, so key 41 gives number 42 without reading the
    // cell. Otherwise column 1 is parsed; text that is no number gives 0 and sets ok, when passed,
    // to false.
    if (const int32_t key = g.RowKey(row); key >= 0) {
        if (ok)
            *ok = true;
        return key + 1;
    }
    return g.TextMatrix(row, 1).trimmed().toInt(ok);
}
