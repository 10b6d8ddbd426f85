/*
 * Connects the options code to the main window by filling a shared set of callbacks that read and
 * change column orders, dates, row heights and column widths. Installing captures the two grid
 * pointers, so both must be non-null and outlive the callbacks, until the removal function resets
 * the set.
 */
#include "mainwindow/LiensOptions.h"

#include "core/Settings.h"
#include "mainwindow/Grille.h"
#include "options/OptionsLink.h"
#include "platform/FlexGrid.h"

namespace {

template <typename Ordre> std::vector<int16_t> enVecteur(const Ordre &ordre)
{
    return std::vector<int16_t>(ordre.begin(), ordre.end());
}

template <typename Ordre> void depuisVecteur(Ordre &ordre, const std::vector<int16_t> &v)
{
    // Stops at the shorter of the two: three values for an order of five replace the first three
    // and leave the rest.
    for (std::size_t i = 0; i < ordre.size() && i < v.size(); ++i)
        ordre[i] = v[i];
}

} // namespace

void installeLiensOptions(FlexGrid *carnet, FlexGrid *reparation)
{
    OptionsLink &link = optionsLink;
    link.ordreColonnes = [](bool plein) { return plein ? enVecteur(ColPlein) : enVecteur(ColDepense); };
    link.ordreDefaut = [](bool plein) {
        return plein ? enVecteur(GLOrdreDefautPlein) : enVecteur(GLOrdreDefautDepense);
    };
    link.setOrdreColonnes = [](bool plein, const std::vector<int16_t> &ordre) {
        if (plein)
            depuisVecteur(ColPlein, ordre);
        else
            depuisVecteur(ColDepense, ordre);
    };
    link.RefreshDate = [] { RefreshDate(); };
    link.appliqueHauteurLignes = [carnet, reparation] {
        for (FlexGrid *g : {carnet, reparation}) {
            g->hide();
            g->setCol(0);
            // Row 0, the titles, keeps its height.
            for (int32_t ligne = 1; ligne < g->Rows(); ++ligne)
                g->setRowHeight(ligne, GLHauteurLigneGille);
            g->show();
        }
    };
    // The two leading columns (line and record numbers) keep their widths.
    link.memeLargeurColonnes = [carnet, reparation](int32_t twips) {
        for (FlexGrid *g : {carnet, reparation}) {
            // Tells slotColonne which grid is meant. The test below uses the slot, not the
            // displayed position, so it holds when columns have been reordered.
            const int16_t plein = g == carnet ? -1 : 0;
            for (int32_t col = 0; col < g->Cols(); ++col)
                if (slotColonne(plein, col) >= 2)
                    g->setColWidth(col, twips);
        }
        // Recorded once, after both grids have their new widths.
        memoriseLargeursColonnes();
    };
}

void retireLiensOptions()
{
    // Assigning a fresh object clears the whole set, including the captured grid pointers.
    optionsLink = OptionsLink{};
}
