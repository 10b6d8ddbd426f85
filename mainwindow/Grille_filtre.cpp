// Which records the fill-up and expense grids show, and their rebuild.
#include "mainwindow/Grille.h"

#include "core/GLError.h"
#include "core/Settings.h"
#include "core/Translate.h"
#include "mainwindow/GrilleInterne.h"
#include "platform/FlexGrid.h"
#include "store/ListControls.h"
#include "store/MainWindowLink.h"
#include "store/dataBase.h"

#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QSet>

#include <algorithm>
#include <cmath>
#include <exception>
#include <optional>
#include <vector>

namespace {

int16_t arrondi(double valeur)
{
    return static_cast<int16_t>(std::nearbyint(valeur));
}

// The vehicle slots whose records the selector lets through; none at all
// (nullopt) when the group it names does not exist.
std::optional<std::array<bool, NbMaxVehicules + 1>> vehiculesChoisis()
{
    std::array<bool, NbMaxVehicules + 1> choisis{};
    const MainWindowLink &link = mainWindowLink;
    const bool groupes = link.cboVehiculeGroupe && comboText(link.cboVehiculeGroupe) == Msg(545);
    if (groupes) {
        const int16_t groupe = IndexGroupe(link.cbovehicule ? link.cbovehicule->text() : QString());
        if (groupe == 0)
            return std::nullopt;
        for (int slot = 1; slot <= NbMaxVehicules; ++slot) {
            const int16_t id = GLLesVehicules[slot].id;
            if (id <= 0)
                continue;
            for (const int16_t membre : GLLesGroupes[groupe].idVehicules) {
                if (membre == id)
                    choisis[slot] = true;
            }
        }
        return choisis;
    }
    QSet<QString> coches;
    if (QListWidget *liste = link.lstVehicule) {
        for (int i = 0; i < liste->count(); ++i) {
            if (isItemSelected(liste, i))
                coches.insert(liste->item(i)->text());
        }
    }
    for (int slot = 1; slot <= NbMaxVehicules; ++slot)
        choisis[slot] = coches.contains(libelleVehicule(slot));
    return choisis;
}

// The kind ids of the checked kinds; nullopt when every kind passes (every
// item checked, or no list).
std::optional<QList<int16_t>> typesChoisis()
{
    QListWidget *liste = mainWindowLink.lstAffichageDepenses;
    if (!liste || liste->count() == 0)
        return std::nullopt;
    QList<int16_t> ids;
    bool tous = true;
    for (int i = 0; i < liste->count(); ++i) {
        if (!isItemSelected(liste, i)) {
            tous = false;
            continue;
        }
        const int16_t ligne = IndexEntretien(liste->item(i)->text());
        const int16_t id = GLLesEntretiens[ligne].id;
        if (id > 0)
            ids << id;
    }
    if (tous)
        return std::nullopt;
    return ids;
}

bool aUnType(const tReparation &r, const QList<int16_t> &ids)
{
    for (int i = 1; i <= kNbLignesReparation; ++i) {
        const int16_t id = r.lignes[i].idEntretien;
        if (id > 0 && ids.contains(id))
            return true;
    }
    return false;
}

} // namespace

void filtreGrille(int16_t plein)
{
    const int count = plein != 0 ? GLNbPleins : GLNbReparations;
    const auto vehicules = vehiculesChoisis();
    if (!vehicules)
        return;
    const std::optional<QList<int16_t>> types = plein != 0 ? std::nullopt : typesChoisis();
    const int32_t mode = plein != 0 ? GLAfficherPlein : GLAfficherDepense;
    const int16_t nombre = plein != 0 ? GLNombrePleinAfficher : GLNombreDepenseAfficher;
    const OleDate debut = plein != 0 ? GLDateDebutPleinAfficher : GLDateDebutDepenseAfficher;
    const OleDate fin = plein != 0 ? GLDateFinPleinAfficher : GLDateFinDepenseAfficher;
    std::array<int16_t, NbMaxVehicules + 1> compteurs{};

    int listes = 0;
    for (int n = count - 1; n >= 0; --n) {
        if (count - 1 != 0)
            majProgression(arrondi(static_cast<double>(count - 1 - n) / (count - 1) * 100.0));
        const int16_t idVehicule = plein != 0 ? GLLesPleins[n].idVehicule : GLLesReparations[n].idVehicule;
        const int16_t slot = IndexVehicule(idVehicule);
        if (slot == 0 || !(*vehicules)[slot])
            continue;
        if (types && !aUnType(GLLesReparations[n], *types))
            continue;
        bool passe = false;
        bool fini = false;
        switch (mode) {
        case 0:
            passe = true;
            break;
        case 1:
            if (compteurs[slot] < nombre) {
                ++compteurs[slot];
                passe = true;
            }
            break;
        case 2: {
            const OleDate date = plein != 0 ? GLLesPleins[n].datePlein : GLLesReparations[n].dateReparation;
            passe = debut <= date && date <= fin;
            // The table is in date order: every older record is earlier still.
            fini = date < debut;
            break;
        }
        default:
            break;
        }
        if (passe) {
            ListeAffichage[kMaxLignesGrille - listes] = static_cast<int16_t>(n);
            if (++listes == kMaxLignesGrille)
                break;
        }
        if (fini)
            break;
    }
}

namespace {
// After a rebuild the last line is current and, when the grid holds more
// lines than it shows, in view.
void montreDerniereLigne(FlexGrid *g)
{
    const int32_t c = g->Rows() - 1;
    if (c == 0)
        return;
    g->setRow(c);
    g->setCol(0);
    const int32_t hauteur = g->CellHeight();
    if (hauteur > 0 && static_cast<double>(g->Height()) / hauteur - 2 < c)
        g->setTopRow(c);
}
} // namespace

void RefreshGrille(int16_t plein)
{
    FlexGrid *g = grillePrincipale(plein);
    const SplashPourLaReconstruction splash;
    montreGrilles(false);
    GLTrap(QStringLiteral("RefreshGrille"), [&] {
        ListeAffichage.fill(-1);
        MainWindowLink::call(mainWindowLink.AfficheSplashMessage, Msg(plein != 0 ? 541 : 556));
        if (plein != 0)
            MarqueTriPlein(-1);
        else
            MarqueTriFrais(-1);
        if (!g)
            return;
        g->Clear();
        videIndexGrille(plein, g);
        initGrille(plein, 0);
        filtreGrille(plein);
        RemplissageLignes remplissage(plein);
        int c = 0;
        for (int p = 1; p <= kMaxLignesGrille; ++p) {
            if (ListeAffichage[p] >= 0)
                remplissage.remplit(ListeAffichage[p], c++);
            majProgression(arrondi(static_cast<double>(p) / kMaxLignesGrille * 100.0));
        }
        g->setRows(c + 1);
        montreDerniereLigne(g);
    });
    // Shown again even after a failure, with the rows filled so far.
    montreGrilles(true);
}

namespace {
// What the move of one fill-up does to the grid: the rows that stay, those
// that go, and what the grid must show.
struct PlanDeplacement
{
    // Table rows of the grid's rows that stay, top to bottom, and the record
    // numbers they show today.
    std::vector<int> gardes;
    std::vector<int> anciensNumeros;
    // Grid rows to remove, ascending.
    std::vector<int32_t> retirees;
    // What the grid must show, top to bottom.
    std::vector<int> liste;
    int insertions = 0;
};

// Where the record of table row row stands once row de moved to row vers.
int apresDeplacement(int row, int de, int vers)
{
    if (row == de)
        return vers;
    if (de < vers && row > de && row <= vers)
        return row - 1;
    if (vers < de && row >= vers && row < de)
        return row + 1;
    return row;
}

// The number a line or record number cell holds, -1 for any other text. Read
// for every row of the grid: digits alone, as the grid writes them, without
// the locale's parsing.
int nombreEcrit(const QString &texte)
{
    if (texte.isEmpty() || texte.size() > 9)
        return -1;
    int n = 0;
    for (const QChar c : texte) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return -1;
        n = n * 10 + (c.unicode() - '0');
    }
    return n;
}

std::vector<int> listeFiltree()
{
    ListeAffichage.fill(-1);
    filtreGrille(-1);
    std::vector<int> liste;
    for (int p = 1; p <= kMaxLignesGrille; ++p) {
        if (ListeAffichage[p] >= 0)
            liste.push_back(ListeAffichage[p]);
    }
    return liste;
}

// nullopt when the grid does not show what a rebuild gave it: a number
// that is no record's, or a grid sorted by another column.
std::optional<PlanDeplacement> planDeplacement(const FlexGrid *g, int de, int vers)
{
    if (GLColonneTriPlein != 2 || GLTriCroissant == 0 || g->FixedRows() != 1)
        return std::nullopt;
    if (de < 0 || vers < 0 || de >= GLNbPleins || vers >= GLNbPleins)
        return std::nullopt;
    PlanDeplacement plan;
    plan.liste = listeFiltree();
    std::vector<char> passe(static_cast<std::size_t>(GLNbPleins), 0);
    for (const int row : plan.liste)
        passe[static_cast<std::size_t>(row)] = 1;
    for (int32_t r = 1; r < g->Rows(); ++r) {
        const int32_t key = g->RowKey(r);
        const int numero = key >= 0 ? key + 1 : nombreEcrit(g->TextMatrix(r, 1));
        if (numero < 1 || numero > GLNbPleins)
            return std::nullopt;
        const int row = apresDeplacement(numero - 1, de, vers);
        // The moved record's row leaves its old place and comes back at its new one.
        const bool garde = passe[static_cast<std::size_t>(row)] != 0 && (row != vers || de == vers) &&
                           (plan.gardes.empty() || row > plan.gardes.back());
        if (garde) {
            plan.gardes.push_back(row);
            plan.anciensNumeros.push_back(numero);
        } else {
            plan.retirees.push_back(r);
        }
    }
    std::size_t k = 0;
    for (const int row : plan.liste) {
        if (k < plan.gardes.size() && plan.gardes[k] == row)
            ++k;
        else
            ++plan.insertions;
    }
    if (k != plan.gardes.size())
        return std::nullopt;
    return plan;
}

// Once a quarter of the rows (at least 16) go or come, refilling the whole
// grid costs little more than moving rows one at a time.
bool tropDeChangements(const PlanDeplacement &plan)
{
    const std::size_t changements = plan.retirees.size() + static_cast<std::size_t>(plan.insertions);
    return changements > std::max<std::size_t>(16, plan.liste.size() / 4);
}

void retireLignes(FlexGrid *g, const std::vector<int32_t> &retirees)
{
    // The grid will not remove its last line: it goes back to its header.
    if (static_cast<int32_t>(retirees.size()) >= g->Rows() - g->FixedRows()) {
        g->setRows(g->FixedRows());
        return;
    }
    for (auto l = retirees.rbegin(); l != retirees.rend(); ++l)
        g->RemoveItem(*l);
}

// The background the rebuild gives line r, which moves when lines above it
// come or go (every cell of a row has the same, so one cell tells whether
// the row needs it). Moves the current cell.
void remetFond(FlexGrid *g, int32_t r)
{
    if (g->Cols() <= 2)
        return;
    const int32_t fond = couleurFondLigne(r - 1);
    g->setRow(r);
    g->setCol(2);
    if (g->CellBackColor() == fond)
        return;
    for (int32_t c = 2; c < g->Cols(); ++c) {
        g->setCol(c);
        g->setCellBackColor(fond);
    }
}

// What the rebuild would have written to a row that stayed: its line and
// record numbers, and the background of its line. A row that keeps its
// record rather than its texts only learns where both stand now.
void remetLigne(FlexGrid *g, int32_t r, int row, int ancienNumero)
{
    if (g->RowKey(r) >= 0) {
        g->setRowKey(r, row, r - 1);
        return;
    }
    if (nombreEcrit(g->TextMatrix(r, 0)) != r)
        g->setTextMatrix(r, 0, QString::number(r));
    if (ancienNumero != row + 1)
        g->setTextMatrix(r, 1, QString::number(row + 1));
    remetFond(g, r);
}

void appliqueDeplacement(FlexGrid *g, const PlanDeplacement &plan)
{
    retireLignes(g, plan.retirees);
    videIndexGrille(-1, g);
    // Every row that stays learns where its record stands now before a new
    // one is filled: a fill made under other settings has the grid write
    // out the rows kept as records, from the records they name.
    std::vector<std::size_t> nouvelles;
    std::size_t k = 0;
    for (std::size_t i = 0; i < plan.liste.size(); ++i) {
        const int32_t r = static_cast<int32_t>(i) + 1;
        const int row = plan.liste[i];
        if (k < plan.gardes.size() && plan.gardes[k] == row) {
            remetLigne(g, r, row, plan.anciensNumeros[k]);
            noteLigneGrille(-1, g, row + 1, r);
            ++k;
        } else {
            g->AddItem(QString(), r);
            nouvelles.push_back(i);
        }
    }
    for (const std::size_t i : nouvelles)
        rempliLigneGrillePlein(plan.liste[i], static_cast<int>(i));
    montreDerniereLigne(g);
}
} // namespace

bool deplaceLigneGrillePlein(int32_t de, int32_t vers)
{
    FlexGrid *g = grillesPrincipales.MSFlexGridCarnet;
    bool fait = false;
    if (g) {
        const bool redraw = g->Redraw();
        try {
            const std::optional<PlanDeplacement> plan = planDeplacement(g, de, vers);
            if (plan && !tropDeChangements(*plan)) {
                g->setRedraw(false);
                appliqueDeplacement(g, *plan);
                fait = true;
            }
        } catch (const std::exception &) {
            // A grid left half changed is rebuilt below.
            fait = false;
        }
        g->setRedraw(redraw);
    }
    if (!fait)
        RefreshGrille(-1);
    return fait;
}

namespace {
// The lines from ligne on, once the lines retirees (where they stood before,
// ascending) are gone: each line's record number drops by one for every
// removed line that stood above it.
void renumerote(FlexGrid *g, int16_t plein, int32_t ligne, const std::vector<int32_t> &retirees)
{
    if (!g)
        return;
    g->setVisible(false);
    const int32_t row = g->Row(), col = g->Col(), rowSel = g->RowSel(), colSel = g->ColSel();
    std::size_t dessus = 0;
    for (int32_t r = std::max<int32_t>(ligne, 1); r < g->Rows(); ++r) {
        while (dessus < retirees.size() && retirees[dessus] <= r + static_cast<int32_t>(dessus))
            ++dessus;
        // A row that keeps its record: the same record, its number lowered.
        if (const int32_t key = g->RowKey(r); key >= static_cast<int32_t>(dessus)) {
            g->setRowKey(r, key - static_cast<int32_t>(dessus), r - 1);
            continue;
        }
        g->setTextMatrix(r, 0, QString::number(r));
        g->setTextMatrix(r, 1, QString::number(g->TextMatrix(r, 1).trimmed().toInt() - static_cast<int>(dessus)));
        remetFond(g, r);
    }
    g->setRow(std::min(row, g->Rows() - 1));
    g->setCol(col);
    g->setRowSel(std::min(rowSel, g->Rows() - 1));
    g->setColSel(colSel);
    invalideIndexGrille(plein);
    g->setVisible(true);
}

void renumerote(FlexGrid *g, int16_t plein, int16_t ligne)
{
    renumerote(g, plein, ligne, {ligne});
}
} // namespace

void renumeroteGrillePlein(int16_t ligne)
{
    renumerote(grillesPrincipales.MSFlexGridCarnet, -1, ligne);
}

void retireLignesGrillePlein(std::vector<int32_t> lignes)
{
    FlexGrid *grille = grillesPrincipales.MSFlexGridCarnet;
    if (!grille)
        return;
    std::erase_if(lignes, [&](int32_t l) { return l < grille->FixedRows() || l >= grille->Rows(); });
    std::sort(lignes.begin(), lignes.end());
    lignes.erase(std::unique(lignes.begin(), lignes.end()), lignes.end());
    if (lignes.empty())
        return;
    retireLignes(grille, lignes);
    if (grille->Rows() > grille->FixedRows())
        renumerote(grille, -1, lignes.front(), lignes);
    else
        invalideIndexGrille(-1);
}

void retireLigneGrillePlein(int16_t ligne)
{
    retireLignesGrillePlein({ligne});
}

void renumeroteGrilleReparation(int16_t ligne)
{
    renumerote(grillesPrincipales.MSFlexGridReparation, 0, ligne);
}
