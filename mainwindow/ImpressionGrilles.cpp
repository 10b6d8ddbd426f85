/*
 * Prints the two main grids in two passes: the chosen rows are first laid out in memory as
 * positioned texts on pages, then the pages are sent to the printer. The first pass has to finish
 * before the second starts, because each footer carries the total number of pages. Layout reads
 * cells by moving the grids' current cell, so the column selection is saved beforehand and put
 * back after a printing of selected rows. Progress display, wait cursor and grid visibility are
 * changed during the job and reset on success and on failure.
 */
#include "mainwindow/ImpressionGrilles.h"

#include "core/GLError.h"
#include "core/Settings.h"
#include "core/Translate.h"
#include "platform/FlexGrid.h"
#include "platform/VbError.h"
#include "store/Impression.h"
#include "store/MainWindowLink.h"

#include <QApplication>
#include <QCursor>

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

const QString kPolice = QStringLiteral("MS Sans Serif");
constexpr double kTaillePolice = 8;
constexpr double kMarge = 1000;
// Distance kept between the last rows and the end of the page; the footer is printed at the line
// it defines.
constexpr double kMargeBas = 1440;
constexpr int16_t kMessageCommentaire = 17;

void policeListe(Printer &p)
{
    p.setFontName(kPolice);
    p.setFontSize(kTaillePolice);
}

// Where the title row of a page ends: the printer's CurrentY after its last
// title, as printEnteteGrille leaves it.
double basEntete(Printer &p, const GrilleImprimee &grille, const GabaritImpression &g)
{
    // The last column's title gives the height, so rows start right below it; a grid with no
    // printed columns starts at the top margin itself.
    const std::vector<ColonneImprimee> colonnes = colonnesImprimees(grille, g.largeur, g.gauche);
    if (colonnes.empty())
        return g.haut;
    return g.haut + p.TextHeight(titreColonne(colonnes.back().slot));
}

void afficheGrilles(bool visibles)
{
    for (FlexGrid *grille : {impressionLink.MSFlexGridCarnet, impressionLink.MSFlexGridReparation})
        if (grille)
            grille->setVisible(visibles);
}

// Holds columns only: the selected rows are already kept in LignesImprimees.
struct Selection
{
    int32_t col = 0;
    int32_t colSel = 0;
};

Selection selectionDe(const FlexGrid *grille)
{
    return grille ? Selection{grille->Col(), grille->ColSel()} : Selection{};
}

} // namespace

LignesImprimees lignesImprimees(const FlexGrid *grille, bool cochee, bool tout)
{
    LignesImprimees l;
    if (!cochee || !grille)
        return l;
    if (tout) {
        // Row 0 holds the titles. With no data rows, Rows() is 1 and the range 1..0 is swapped
        // below to 0..1, which the last test turns into "none".
        l.premiere = 1;
        l.derniere = grille->Rows() - 1;
    } else {
        l.premiere = grille->Row();
        l.derniere = grille->RowSel();
    }
    // A selection dragged upwards has its end above its start: Row 7 with RowSel 3 becomes 3..7.
    if (l.premiere > l.derniere)
        std::swap(l.premiere, l.derniere);
    // A range touching the title row counts as no rows at all, so a selection of 0..4 prints
    // nothing.
    if (l.premiere <= 0)
        l = {};
    return l;
}

int positionCommentaire(const std::vector<int16_t> &colonnes)
{
    const QString titre = Msg(kMessageCommentaire);
    // The match is on the wording of the title, not on message number 17, so a slot whose message
    // reads the same is accepted; the first one wins. Slots outside 1..9999 are skipped before
    // their message is fetched.
    for (int i = 2; i < static_cast<int>(colonnes.size()); ++i) {
        const int16_t slot = colonnes[i];
        if (slot >= 1 && slot <= 9999 && Msg(slot).compare(titre, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

QString coupeCellule(const QString &texte, double largeurColonne, double largeurCaractere)
{
    // An unknown character width leaves the text whole and keeps the division below from dividing
    // by zero.
    if (largeurCaractere <= 0 || largeurCaractere * texte.size() <= largeurColonne)
        return texte;
    // For 20 characters of width 80 in a column of 1000, 1000 / 80 = 12.5 gives 12 characters. A
    // column of 1080 gives 13.5, hence 14, slightly wider than the column. The floor of 0 matters
    // because QString::left returns the whole string for a negative count.
    const double n = std::nearbyint(largeurColonne / largeurCaractere);
    return texte.left(static_cast<int>(std::max(0.0, n)));
}

void miseEnPageGrille(Printer &p, const GrilleImprimee &grille, bool depenses, LignesImprimees lignes,
                      const GabaritImpression &g, std::vector<PageGrille> &pages)
{
    if (lignes.premiere <= 0 || !grille.grille)
        return;
    FlexGrid &grid = *grille.grille;
    const std::vector<ColonneImprimee> colonnes = colonnesImprimees(grille, g.largeur, g.gauche);
    const int commentaire = positionCommentaire(grille.colonnes);
    const QString symbole = GLSymboleRetourChariotCommentaire;
    // Splitting on an empty symbol would break the text between all its characters, so a blank
    // symbol means comments are printed in one piece.
    const bool multiligne = !symbole.trimmed().isEmpty();
    const double haut = basEntete(p, grille, g);

    // The page is opened before any text is placed, since place writes to the last page in the
    // list.
    pages.push_back({depenses, {}});
    const auto nouvellePage = [&] { pages.push_back({depenses, {}}); };
    // A long cell keeps the characters its column holds by the estimate,
    // with no mark of the cut; what is kept may still reach into the next
    // column, as a title may.
    const auto ajuste = [&](const QString &texte, const ColonneImprimee &c) {
        return coupeCellule(texte, c.largeur, g.largeurCaractere);
    };
    // Returns the y just below the text, which is where the next part of a comment goes.
    const auto place = [&](double x, double y, const QString &texte, int32_t couleur) {
        pages.back().textes.push_back({x, y, texte, couleur});
        return y + p.TextHeight(texte);
    };

    double y = haut;
    for (int32_t r = lignes.premiere; r <= lignes.derniere; ++r) {
        // Row 5 of a grid with Rows() 20 reports 25. The lower bound of 1 avoids a division by
        // zero.
        MainWindowLink::call(impressionLink.UpdateProgress,
                             static_cast<int16_t>(std::nearbyint(100.0 * r / std::max<int32_t>(1, grid.Rows()))));
        // Text and colour are read from the current cell, so row and column must both be set
        // before each read.
        grid.setRow(r);
        double basLigne = y;
        for (const ColonneImprimee &c : colonnes) {
            grid.setCol(c.colonne);
            const int32_t couleur = grid.CellForeColor();
            const QString texte = grid.Text();
            double cy = y;
            if (c.position == commentaire && multiligne) {
                const QStringList parties = texte.split(symbole);
                for (int k = 0; k < parties.size(); ++k) {
                    cy = place(c.x, cy, ajuste(parties[k], c), couleur);
                    // The rest of a comment that reaches the bottom goes on
                    // below the next page's title row, with the row's
                    // remaining cells on that page's first line.
                    if (k + 1 < parties.size() && cy >= g.bas) {
                        nouvellePage();
                        cy = haut;
                        y = haut;
                        // The bottom reached on the old page has to be forgotten: kept, it would
                        // be at or beyond g.bas and open one more page after this row.
                        basLigne = haut;
                    }
                }
            } else {
                cy = place(c.x, cy, ajuste(texte, c), couleur);
            }
            basLigne = std::max(basLigne, cy);
        }
        // The next row starts below the tallest cell of this one, usually a comment of several
        // lines.
        y = basLigne;
        // The last row's page closes with the grid: no page is opened that
        // would hold only a title row.
        if (y >= g.bas && r < lignes.derniere) {
            nouvellePage();
            y = haut;
        }
    }
}

int imprimeGrilles(const ChoixImpressionGrilles &choix, double largeurCaractere, Printer &p)
{
    FlexGrid *const pleins = impressionLink.MSFlexGridCarnet;
    FlexGrid *const depenses = impressionLink.MSFlexGridReparation;
    // Must be read before the layout, which leaves the current cell on the last one it visited.
    const Selection selPleins = selectionDe(pleins);
    const Selection selDepenses = selectionDe(depenses);
    LignesImprimees lignesPleins, lignesDepenses;
    bool sablier = false;
    int imprimees = 0;

    // Usable at any stage of the job: the flag ensures that the wait cursor is removed only if it
    // was set, as Qt keeps override cursors on a stack.
    const auto remetEnEtat = [&] {
        MainWindowLink::call(mainWindowLink.message, QString());
        if (sablier)
            QApplication::restoreOverrideCursor();
        sablier = false;
        MainWindowLink::call(impressionLink.afficheProgression, false);
        afficheGrilles(true);
    };

    // What was laid out so far is abandoned rather than half printed.
    const bool reussi = imprimeJob(QStringLiteral("mnuImprimer_Click"), p, [&] {
        try {
            MainWindowLink::call(mainWindowLink.message, Msg(164, p.DeviceName()));
            lignesPleins = lignesImprimees(pleins, choix.pleins, choix.tout);
            lignesDepenses = lignesImprimees(depenses, choix.depenses, choix.tout);

            QApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
            sablier = true;
            QCoreApplication::processEvents();

            p.setOrientation(Printer::kLandscape);
            GabaritImpression g;
            g.gauche = kMarge;
            g.haut = kMarge;
            // The orientation must already be set here, because the page height is read from the
            // printer. The font follows before the layout for the same reason: text heights are
            // measured with it.
            g.bas = p.ScaleTop() + p.ScaleHeight() - kMargeBas;
            g.largeur = largeurImprimee(p, kMarge);
            g.largeurCaractere = largeurCaractere;
            policeListe(p);
            p.setCurrentX(kMarge);
            p.setCurrentY(kMarge);

            const GrilleImprimee grillePleins = grilleImprimeePlein();
            const GrilleImprimee grilleDepenses = grilleImprimeeReparation();
            std::vector<PageGrille> pages;
            if (lignesPleins.premiere > 0) {
                MainWindowLink::call(impressionLink.afficheProgression, true);
                afficheGrilles(false);
                miseEnPageGrille(p, grillePleins, false, lignesPleins, g, pages);
            }
            if (lignesDepenses.premiere > 0) {
                MainWindowLink::call(impressionLink.afficheProgression, true);
                miseEnPageGrille(p, grilleDepenses, true, lignesDepenses, g, pages);
            }
            // Page number and total are 16-bit, so more than 32767 pages raises an overflow error
            // before anything is printed.
            if (pages.size() > static_cast<size_t>(std::numeric_limits<int16_t>::max()))
                throw VbError(VbErr::kOverflow);

            const auto total = static_cast<int16_t>(pages.size());
            int16_t page = 1;
            for (size_t k = 0; k < pages.size(); ++k) {
                // The first page is already open on the printer; each later one needs NewPage,
                // after which the list font is set again.
                if (k > 0) {
                    p.NewPage();
                    policeListe(p);
                }
                p.setCurrentY(g.haut);
                printEnteteGrille(p, pages[k].depenses ? grilleDepenses : grillePleins, static_cast<float>(g.gauche),
                                  static_cast<float>(g.haut));
                for (const TexteImprime &t : pages[k].textes) {
                    p.setCurrentY(t.y);
                    p.setCurrentX(t.x);
                    p.setForeColor(t.couleur);
                    p.Print(t.texte);
                }
                // The footer call returns the number to use for the next page.
                page = printBasPage(static_cast<float>(g.gauche), static_cast<float>(g.bas), page, total, p);
            }
            p.EndDoc();
            // Set only after EndDoc, so a job that fails earlier does not count its pages.
            imprimees = total;
        } catch (...) {
            remetEnEtat();
            throw;
        }
    });
    // On an error raised inside the job, the catch block has already reset the display.
    if (!reussi)
        return 0;

    remetEnEtat();
    if (!choix.tout) {
        // The rows come from the ordered range, so a selection made from row 7 up to row 3 returns
        // as 3 down to 7. A grid that printed no rows is left alone.
        const auto rends = [](FlexGrid *grille, LignesImprimees l, Selection s) {
            if (!grille || l.premiere <= 0)
                return;
            grille->setCol(s.col);
            grille->setColSel(s.colSel);
            grille->setRow(l.premiere);
            grille->setRowSel(l.derniere);
        };
        rends(pleins, lignesPleins, selPleins);
        rends(depenses, lignesDepenses, selDepenses);
    }
    return imprimees;
}
