/*
 * Prints the summary grid in one of three page layouts, or turns it into fixed-width text lines.
 * imprimeGrilleSynthese picks the layout from the mode string and ends the job once the layout
 * function returns. The layouts place each text at explicit coordinates and use the printer's
 * CurrentY, which Print moves down, as the running position on the page. For the general report,
 * the rows per page, the page total and the column starts are all worked out before the first text
 * is printed, because the footers carry the total.
 */
#include "reports/SyntheseImpression.h"

#include "core/Translate.h"
#include "platform/FlexGrid.h"
#include "reports/SortieTexte.h"
#include "store/Impression.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double kMarge = 1000;
constexpr int kLignesRapport = 46;
constexpr int kBlocsParPage = 13;

// The limit depends on the paper's orientation, so it is read after setOrientation. 1440 twips,
// one inch, stay free at the foot.
float basDePage(const Printer &p)
{
    return static_cast<float>(p.ScaleHeight() + p.ScaleTop() - 1440);
}

void police(Printer &p, double taille)
{
    p.setFontName(QStringLiteral("MS Sans Serif"));
    p.setFontSize(taille);
}

void texteEn(Printer &p, double x, double y, const QString &texte, int32_t couleur = 0)
{
    p.setCurrentX(x);
    p.setCurrentY(y);
    p.setForeColor(couleur);
    p.Print(texte);
}

struct Cellule
{
    QString texte;
    int32_t couleur = 0;
    int16_t alignement = -1;
};

// Colour and alignment can be read only for the grid's current cell, so this moves Row and Col and
// leaves them there. That is why the printing functions take the grid as non-const.
Cellule cellule(FlexGrid &g, int r, int c)
{
    g.setRow(r);
    g.setCol(c);
    return {g.Text(), g.CellForeColor(), g.CellAlignment()};
}

// --- "SYNTHESE": a page per vehicle column --------------------------------------

void imprimeSynthese(Printer &p, FlexGrid &g, double w)
{
    p.setOrientation(Printer::kPortrait);
    const float B = basDePage(p);
    const int16_t total = static_cast<int16_t>(g.Cols() - 1);
    int16_t page = 1;
    for (int c = 1; c < g.Cols(); ++c) {
        if (c > 1)
            p.NewPage();
        police(p, 18);
        texteEn(p, kMarge, kMarge, Msg(640, g.TextMatrix(0, c)));
        p.Print();
        for (int r = 1; r < g.Rows(); ++r) {
            const double y = p.CurrentY();
            const Cellule libelle = cellule(g, r, 0);
            double yValeur = y;
            // A centred label marks a section heading: it prints larger, and its value goes on the
            // line below it. With another alignment, label and value share the same y. Either way
            // the value is printed last, so the next row starts under it.
            if (libelle.alignement == FlexGrid::kAlignCenterCenter) {
                police(p, 16);
                texteEn(p, kMarge, y, libelle.texte, libelle.couleur);
                yValeur = p.CurrentY();
            } else {
                police(p, 12);
                texteEn(p, kMarge, y, libelle.texte, libelle.couleur);
            }
            police(p, 12);
            const Cellule valeur = cellule(g, r, c);
            texteEn(p, kMarge + 40 * w, yValeur, valeur.texte, valeur.couleur);
        }
        printBasPage(static_cast<float>(kMarge), B, page, total, p);
    }
}

// --- "RAPPORT": one line per grid row ------------------------------------------------

// The columns' starts at size taille: steps of 20 and 15 "X" of the window's
// font when designed is set, else each column's widest text and a gap.
// Returns where the row's last text ends.
double placeColonnes(Printer &p, const FlexGrid &g, double w, double taille, bool designed, std::vector<double> &x)
{
    police(p, taille);
    // Measured after the font is set, so the gap shrinks with the type size.
    const double ecart = p.TextWidth(QStringLiteral("XX"));
    x.clear();
    double debut = kMarge, fin = kMarge;
    for (int c = 0; c < g.Cols(); ++c) {
        double largeur = 0;
        for (int r = 0; r < g.Rows(); ++r)
            largeur = std::max(largeur, p.TextWidth(g.TextMatrix(r, c)));
        x.push_back(debut);
        fin = debut + largeur;
        const double pas = (c == 0 ? 20 : 15) * w;
        // With w = 100 the designed step of column 0 is 2000 twips. A widest text of 2100 and a
        // gap of 200 push the next column to 2300 instead.
        debut += designed ? std::max(pas, largeur + ecart) : largeur + ecart;
    }
    // The gap after the last column is not counted, so a row that ends exactly at the edge still
    // fits.
    return fin;
}

// Also switches the printer to landscape and leaves the font at size 8. The height is measured at
// 8, the largest size the rows are printed in, so a smaller type still fits.
int lignesRapportParPage(Printer &p)
{
    p.setOrientation(Printer::kLandscape);
    police(p, 14);
    const double titre = p.TextHeight(QStringLiteral("X"));
    police(p, 8);
    const double h = p.TextHeight(QStringLiteral("X"));
    // The heading row and the data rows under the title, above the limit.
    const int tiennent = static_cast<int>((basDePage(p) - kMarge - titre) / h) - 1;
    // With 9000 twips free and lines of 200, 45 lines fit, less the heading: 44 rows. The lower
    // bound of 1 keeps the divisions by this value valid on very short paper.
    return std::clamp(tiennent, 1, kLignesRapport);
}

void ligneRapport(Printer &p, FlexGrid &g, int r, const ColonnesRapport &colonnes)
{
    police(p, colonnes.taille);
    const double y = p.CurrentY();
    // Printing a cell moves CurrentY, so each cell starts again from y and the lowest end becomes
    // the start of the next row.
    double bas = y;
    for (int c = 0; c < g.Cols(); ++c) {
        texteEn(p, colonnes.x[static_cast<std::size_t>(c)], y, g.TextMatrix(r, c));
        bas = std::max(bas, p.CurrentY());
    }
    p.setCurrentY(bas);
}

void titreRapport(Printer &p, FlexGrid &g, const QString &titre, const ColonnesRapport &colonnes)
{
    police(p, 14);
    texteEn(p, kMarge, kMarge, titre);
    ligneRapport(p, g, 0, colonnes);
}

void imprimeRapport(Printer &p, FlexGrid &g, double w, const QString &titre)
{
    // Comes before basDePage because it sets landscape, which changes the page height.
    const int parPage = lignesRapportParPage(p);
    const float B = basDePage(p);
    const int16_t total = pagesSynthese(p, g, QStringLiteral("RAPPORT"));
    const ColonnesRapport colonnes = colonnesRapport(p, g, w);
    int16_t page = 1;
    titreRapport(p, g, titre, colonnes);
    for (int r = 1; r < g.Rows(); ++r) {
        // r - 1 rows are already printed: with 44 per page, row 45 opens page 2. Without the test
        // on r, row 1 would break the page at once, as 0 is a multiple too.
        if (r > 1 && (r - 1) % parPage == 0) {
            printBasPage(static_cast<float>(kMarge), B, page, total, p);
            p.NewPage();
            titreRapport(p, g, titre, colonnes);
        }
        ligneRapport(p, g, r, colonnes);
    }
    printBasPage(static_cast<float>(kMarge), B, page, total, p);
}

// --- "PERIODE": blocks of a kind per vehicle ---------------------------------------------

bool blocVide(const FlexGrid &g, int r, int c)
{
    // Looks only at the three figure rows under the name, in this vehicle's three columns. The
    // name in row r is there for all vehicles and doesn't count.
    for (int j = 0; j < 3; ++j)
        for (int k = 0; k < 3; ++k)
            if (!g.TextMatrix(r + 1 + j, c + k).isEmpty())
                return false;
    return true;
}

void entetesColonnes(Printer &p, FlexGrid &g, int c)
{
    police(p, 12);
    const double y = p.CurrentY();
    double bas = y;
    for (int k = 0; k < 3; ++k) {
        const Cellule e = cellule(g, 1, c + k);
        texteEn(p, 5000 + 2000 * k, y, e.texte, e.couleur);
        bas = std::max(bas, p.CurrentY());
    }
    p.setCurrentY(bas);
}

void blocPeriode(Printer &p, FlexGrid &g, int r, int c)
{
    const Cellule nom = cellule(g, r, 0);
    police(p, 12);
    texteEn(p, kMarge, p.CurrentY(), nom.texte, nom.couleur);
    for (int j = 0; j < 3; ++j) {
        const double y = p.CurrentY();
        police(p, 10);
        texteEn(p, 2500, y, g.TextMatrix(r + 1 + j, 0));
        double bas = p.CurrentY();
        for (int k = 0; k < 3; ++k) {
            const Cellule v = cellule(g, r + 1 + j, c + k);
            texteEn(p, 5000 + 2000 * k, y, v.texte, v.couleur);
            bas = std::max(bas, p.CurrentY());
        }
        p.setCurrentY(bas);
    }
}

void imprimePeriode(Printer &p, FlexGrid &g)
{
    p.setOrientation(Printer::kPortrait);
    const float B = basDePage(p);
    bool premiere = true;
    // Each vehicle owns three columns after the label column: with 7 columns, c takes 1 and 4. An
    // incomplete group at the end is not printed.
    for (int c = 1; c + 2 < g.Cols(); c += 3) {
        if (!premiere)
            p.NewPage();
        premiere = false;
        ImprimeTitreColonne(p, g, c, kMarge, kMarge, B);
        entetesColonnes(p, g, c);
        int blocs = 0;
        for (int r = 2; r <= g.Rows() - 5; r += 4) {
            if (blocVide(g, r, c))
                continue;
            // A new page only for a block to print: no page of headings alone.
            if (blocs == kBlocsParPage) {
                int16_t zero = 0;
                printBasPage(static_cast<float>(kMarge), B, zero, 0, p);
                p.NewPage();
                ImprimeTitreColonne(p, g, c, kMarge, kMarge, B);
                entetesColonnes(p, g, c);
                blocs = 0;
            }
            blocPeriode(p, g, r, c);
            ++blocs;
        }
        int16_t zero = 0;
        printBasPage(static_cast<float>(kMarge), B, zero, 0, p);
    }
}

} // namespace

// The designed steps were measured for the original's narrow interface font:
// with a wider one, or long figures, a text ran into the next column and the
// last column off the page.
ColonnesRapport colonnesRapport(Printer &p, const FlexGrid &g, double largeurX)
{
    const double bord = p.ScaleWidth() - 1;
    ColonnesRapport colonnes;
    if (placeColonnes(p, g, largeurX, colonnes.taille, true, colonnes.x) <= bord)
        return colonnes;
    // Tries 8, 7.5 and so on down to 4.5 without the designed steps. If even 4.5 is too wide, the
    // type ends at 4 in the columns measured for 4.5.
    for (; colonnes.taille > 4; colonnes.taille -= 0.5) {
        if (placeColonnes(p, g, largeurX, colonnes.taille, false, colonnes.x) <= bord)
            break;
    }
    return colonnes;
}

QStringList lignesExportGrille(const FlexGrid &g, const QString &mode)
{
    QStringList lignes = enteteExportTexte();
    const int16_t premiere = mode == QLatin1String("PERIODE") ? 26 : 20;
    for (int r = 0; r < g.Rows(); ++r) {
        QStringList cellules;
        for (int c = 0; c < g.Cols(); ++c)
            cellules << g.TextMatrix(r, c);
        lignes << ligneExportSynthese(cellules, premiere);
    }
    return lignes;
}

int16_t pagesSynthese(Printer &p, const FlexGrid &g, const QString &mode)
{
    if (mode == QLatin1String("SYNTHESE"))
        return static_cast<int16_t>(std::max(g.Cols() - 1, 0));
    if (mode == QLatin1String("RAPPORT")) {
        // Row 0 is the heading and is repeated on each page, so only the other rows count. The
        // division rounds up: 90 rows at 44 per page give 133 / 44 = 3 pages.
        const int n = g.Rows() - 1;
        if (n < 1)
            return 0;
        const int parPage = lignesRapportParPage(p);
        return static_cast<int16_t>((n + parPage - 1) / parPage);
    }
    return 0;
}

bool ImprimeTitreColonne(Printer &p, FlexGrid &g, int colonne, double haut, double gauche, float bas)
{
    g.setRow(0);
    g.setCol(colonne);
    p.setCurrentX(gauche);
    p.setCurrentY(haut);
    p.setForeColor(0);
    police(p, 16);
    printLigne(bas, Msg(764, g.Text()), p);
    // The empty line separates the heading from what follows.
    printLigne(bas, QString(), p);
    return true;
}

void imprimeGrilleSynthese(Printer &p, FlexGrid &g, const QString &mode, double largeurX, const QString &titre)
{
    if (mode == QLatin1String("SYNTHESE"))
        imprimeSynthese(p, g, largeurX);
    else if (mode == QLatin1String("RAPPORT"))
        imprimeRapport(p, g, largeurX, titre);
    else if (mode == QLatin1String("PERIODE"))
        imprimePeriode(p, g);
    // No job is open when nothing was printed, as for a grid without vehicle columns or an unknown
    // mode.
    if (p.jobOpen())
        p.EndDoc();
}
