// Times the opening of the statistics window offscreen, shown and laid out (the table, the
// fill-up graph and the trip-type pie computed and drawn) with 1,000 and
// 32,000 fill-ups of three vehicles all selected, and the expense chart.
// Prints min and median, the cost per fill-up and the 32k/1k ratio.
//
// statistiques_bench [runs]   (default 5)
#include "CarnetBench.h"
#include "bench/Chrono.h"
#include "bench/Tableau.h"
#include "core/GLDate.h"
#include "core/Settings.h"
#include "core/Translate.h"
#include "platform/OleDate.h"
#include "platform/Paths.h"
#include "statistics/frmStatistiques.h"
#include "store/ListControls.h"
#include "store/MainWindowLink.h"
#include "store/Tables.h"
#include "store/dataBase.h"

#include <QApplication>
#include <QComboBox>
#include <QDate>
#include <QListWidget>
#include <QTabWidget>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>

namespace {

// Fills the store with n fill-ups one day apart, shared in turn by three vehicles, and one expense
// for every ten fill-ups. Starting in 1940 lets 32,000 daily fill-ups end in August 2027.
void donnees(int n)
{
    resetRecordStore();
    for (int i = 1; i <= 3; ++i) {
        GLLesVehicules[i].id = static_cast<int16_t>(i);
        GLLesVehicules[i].nom = QStringLiteral("Voiture %1").arg(i);
        GLLesVehicules[i].immatriculation = QStringLiteral("AA-%1").arg(i);
        GLLesVehicules[i].volumePrincipal = 50;
        GLLesTypesParcours[i].id = static_cast<int16_t>(i);
        GLLesTypesParcours[i].nom = QStringLiteral("Parcours %1").arg(i);
    }
    GLLesEntretiens.assign(3, tLibelle30{});
    GLLesEntretiens[1] = {1, QStringLiteral("Vidange")};
    // One past the last kind filled in, number 1.
    GLNbEntretiens = 2;
    const OleDate debut = Ole::fromDate(QDate(1940, 1, 1));
    for (int i = 0; i < n; ++i) {
        tPlein p;
        p.idVehicule = static_cast<int16_t>(1 + i % 3);
        p.datePlein = debut + i;
        // A vehicle comes back every third record, so its own fill-ups are 600 apart.
        p.kilometrage = 1000 + 200.0 * i;
        // Runs from 38.5 to 44.5, below the volume of 50 given to each vehicle.
        p.quantite = 38.5f + static_cast<float>(i % 7);
        p.montant = 61.2f;
        p.prixUnitaire = 1.511f;
        // The same remainder as for the vehicle, so vehicle 2 has only trip type 2; the three
        // types appear together only when all three vehicles are selected.
        p.idTypeParcours = static_cast<int16_t>(1 + i % 3);
        // Partial at i = 5, 16, 27 and so on; as 11 and 3 share no factor, the partial ones fall
        // on each vehicle in turn.
        p.pleinPartiel = i % 11 == 5 ? -1 : 0;
        ajoutePlein(p);
    }
    // Sorted first, because the recompute below goes by position in the list.
    TriPlein();
    updatePlein(0, GLNbPleins - 1);
    for (int i = 0; i < n / 10; ++i) {
        tReparation r;
        r.idVehicule = static_cast<int16_t>(1 + i % 3);
        // Ten days apart, so the expenses cover the same period as the fill-ups.
        r.dateReparation = debut + 10 * i;
        r.lignes[1] = {1, 1, 80, 0};
        ajouteReparation(r);
    }
}

// Shared by both calls of mesure, since the ratio printed at the end needs the two sizes.
bench::Tableau tableau;

void mesure(int n, int runs)
{
    donnees(n);
    bench::SelecteurPrincipal selecteur;
    tableau.note("statistics window opened", n, n,
                 chrono_bench::mesure(runs,
                                      [] {
                                          // Built, shown and destroyed in every run, so the time
                                          // covers the window's whole life.
                                          frmStatistiques f;
                                          f.Tag = QStringLiteral("NO");
                                          f.show();
                                          QApplication::processEvents();
                                      }),
                 "< 100 ms");
    // This window is opened outside the clock and kept for all runs, so only the tab changes are
    // timed.
    frmStatistiques f;
    f.Tag = QStringLiteral("NO");
    f.show();
    QApplication::processEvents();
    tableau.note("expense tab and back", n, n,
                 chrono_bench::mesure(runs,
                                      [&f] {
                                          f.SSTab1->setCurrentIndex(1);
                                          // Events are handled after each change, so that the
                                          // expense tab is dealt with before the return. Each run
                                          // ends on tab 0, where the next one starts.
                                          QApplication::processEvents();
                                          f.SSTab1->setCurrentIndex(0);
                                          QApplication::processEvents();
                                      }),
                 "< 100 ms");
}
} // namespace

int main(int argc, char **argv)
{
    // Comes before the application is built, as Qt chooses its platform at that moment.
    bench::ecranHorsEcran();
    QApplication app(argc, argv);
    // applicationDirPath needs the application object, so this cannot move above it.
    Paths::setProgramFolder(QCoreApplication::applicationDirPath() + QStringLiteral("/../bin"));
    GLCheminProgramme = Paths::programFolder();
    GLInitMois();
    GLChargeImageBouton = 0;
    // For a profiler: the window opened again and again at 32,000 fill-ups.
    if (argc >= 2 && std::string(argv[1]) == "--profil") {
        // Leaves before any table is filled or printed: the timing is left to the profiler.
        donnees(32000);
        bench::SelecteurPrincipal selecteur;
        for (int i = 0; i < 3; ++i) {
            frmStatistiques f;
            f.Tag = QStringLiteral("NO");
            f.show();
            QApplication::processEvents();
        }
        return 0;
    }
    const int runs = argc >= 2 ? std::max(1, std::atoi(argv[1])) : 5;
    for (const int n : {bench::Tableau::kPetit, bench::Tableau::kGrand})
        mesure(n, runs);
    tableau.imprime();
    return 0;
}
