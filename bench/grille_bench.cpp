// Times the main window's fill-up grid under the offscreen platform (it shows
// at most kMaxLignesGrille rows): its rebuild (what open, F5, the display
// filter and the vehicle selection run), the rebuild with the paint of the
// rows in view that follows it on screen, a read of every cell of every row
// (what a print or an export pays), a sort on a column as read (a click on
// the vehicle title), the row lookup over the whole table that a full
// recompute of the fill-ups makes, and that recompute with its grid redraw.
// Prints min and median at 1,000 and 32,000 fill-ups, the time per row or
// record and the 32k/1k ratio of that time; the rebuild's goal is on the
// whole time, not the time per row.
//
// grille_bench [runs]   (default 5)
#include "bench/Chrono.h"
#include "bench/Tableau.h"
#include "core/Settings.h"
#include "mainwindow/Grille.h"
#include "mainwindow/frmMain.h"
#include "platform/FlexGrid.h"
#include "platform/OleDate.h"
#include "platform/Paths.h"
#include "store/Tables.h"
#include "store/dataBase.h"

#include <QApplication>
#include <QDate>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace {

void donnees(int n)
{
    resetRecordStore();
    for (int i = 1; i <= 3; ++i) {
        GLLesVehicules[i].id = static_cast<int16_t>(i);
        GLLesVehicules[i].nom = QStringLiteral("Voiture %1").arg(i);
        GLLesVehicules[i].immatriculation = QStringLiteral("AA-%1").arg(i);
        GLLesCarburants[i].id = static_cast<int16_t>(i);
        GLLesCarburants[i].nom = QStringLiteral("Carburant %1").arg(i);
        GLLesTypesParcours[i].id = static_cast<int16_t>(i);
        GLLesTypesParcours[i].nom = QStringLiteral("Parcours %1").arg(i);
        GLLesPays[i].id = static_cast<int16_t>(i);
        GLLesPays[i].nom = QStringLiteral("Pays %1").arg(i);
        GLLesPays[i].departements[1] = QStringLiteral("Département");
    }
    for (int i = 1; i <= 50; ++i)
        AjouteVille(QStringLiteral("Ville %1").arg(i), 1, static_cast<int16_t>(1 + i % 3));
    const OleDate debut = Ole::fromDate(QDate(1990, 1, 1));
    for (int i = 0; i < n; ++i) {
        tPlein p;
        p.idVehicule = static_cast<int16_t>(1 + i % 3);
        p.datePlein = debut + i;
        p.kilometrage = 1000 + 500.0 * i;
        p.quantite = 40.5f;
        p.montant = 61.2f;
        p.prixUnitaire = 1.511f;
        p.idTypeParcours = static_cast<int16_t>(1 + i % 3);
        p.idVille = 1 + i % 50;
        p.commentaire = QStringLiteral("Plein %1").arg(i);
        ajoutePlein(p);
    }
    TriPlein();
    updatePlein(0, GLNbPleins - 1);
}
} // namespace

int main(int argc, char **argv)
{
    bench::ecranHorsEcran();
    QApplication app(argc, argv);
    // The texts come from the program folder's language file.
    Paths::setProgramFolder(QCoreApplication::applicationDirPath() + QStringLiteral("/../bin"));
    GLCheminProgramme = Paths::programFolder();
    const int runs = argc >= 2 ? std::max(1, std::atoi(argv[1])) : 5;
    bench::Tableau tableau;
    frmMain fenetre;
    fenetre.Timer1->stop();
    fenetre.resize(1200, 800);
    fenetre.show();
    QApplication::processEvents();

    for (const int n : {bench::Tableau::kPetit, bench::Tableau::kGrand}) {
        donnees(n);
        RempliListeVehicules();
        const int lignes = std::min(n, kMaxLignesGrille);
        FlexGrid *g = fenetre.MSFlexGridCarnet;
        tableau.note("grid rebuild", n, lignes, chrono_bench::mesure(runs, [] { RefreshGrille(-1); }),
                     "32k min <= 2x 1k min");
        if (g->Rows() != lignes + 1) {
            std::fprintf(stderr, "the grid shows %d rows instead of %d\n", g->Rows() - 1, lignes);
            return 1;
        }
        tableau.note("rebuild and paint of the rows in view", n, lignes, chrono_bench::mesure(runs, [g] {
                         RefreshGrille(-1);
                         g->viewport()->repaint();
                     }));
        qsizetype lus = 0;
        tableau.note("read every cell of every row", n, lignes, chrono_bench::mesure(runs, [g, &lus] {
                         for (int32_t r = 0; r < g->Rows(); ++r)
                             for (int32_t c = 0; c < g->Cols(); ++c)
                                 lus += g->TextMatrix(r, c).size();
                     }));
        const int32_t vehicule = colonneGrillePlein(3);
        tableau.note("sort on the vehicle column as read", n, lignes,
                     chrono_bench::mesure(
                         runs,
                         [g, vehicule] {
                             g->setRow(0);
                             g->setCol(vehicule);
                             g->setSort(FlexGrid::kSortGenericAscending);
                         },
                         [] { RefreshGrille(-1); }));
        if (lus == 0)
            return 1;
        RefreshGrille(-1);
        tableau.note("lookup of every record's row", n, n, chrono_bench::mesure(runs, [n] {
                         for (int i = 1; i <= n; ++i)
                             chercheLigneGrille(i, -1);
                     }));
        tableau.note("recompute with grid redraw", n, n,
                     chrono_bench::mesure(runs, [] { updatePlein(0, GLNbPleins - 1); }));
    }
    tableau.imprime();
    return 0;
}
