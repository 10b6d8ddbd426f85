// Times the due check of periodic costs over every vehicle of a data file
// with 1,000 and 32,000 records: ten vehicles of twenty slots each, every
// trigger set, the records fill-ups spread over the vehicles. Prints min and
// median, the time per record and the 32k/1k ratio.
//
// controle_bench [runs]   (default 5)
#include "bench/Chrono.h"
#include "bench/Tableau.h"
#include "expenses/ControleEntretien.h"
#include "store/Tables.h"
#include "store/dataBase.h"

#include <QApplication>
#include <QDate>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace {

// Rebuilds the whole store for one size. Vehicles, slots and cost names are numbered from 1, and
// each slot's idEntretien refers to the name stored at the same index.
void donnees(int n)
{
    resetRecordStore();
    GLLibelleTousVehicules = QStringLiteral("Tous les véhicules");
    GLLesEntretiens.assign(kNbFraisVehicule + 2, tLibelle30{});
    for (int k = 1; k <= kNbFraisVehicule; ++k)
        GLLesEntretiens[k] = {static_cast<int16_t>(k), QStringLiteral("Frais %1").arg(k)};
    GLNbEntretiens = kNbFraisVehicule + 1;
    const OleDate debut = Ole::fromDate(QDate(2015, 1, 1));
    for (int v = 1; v <= NbMaxVehicules; ++v) {
        tVehicule &vehicule = GLLesVehicules[v];
        vehicule.id = static_cast<int16_t>(v);
        vehicule.nom = QStringLiteral("Véhicule %1").arg(v);
        vehicule.immatriculation = QStringLiteral("AB-%1").arg(v);
        for (int k = 1; k <= kNbFraisVehicule; ++k) {
            tEntretienVehicule &f = vehicule.frais[k];
            f.idEntretien = static_cast<int16_t>(k);
            f.declencheurKm = -1;
            // The starting points are staggered by slot, so the slots of a vehicle don't all share
            // the same due points.
            f.debutKm = 1000 * k;
            f.periodeKm = 15000;
            f.alarmeKm = 90;
            f.declencheurDate = -1;
            f.debutDate = debut + 30 * k;
            f.periodeDate = (6 * 60.0 + 1) / 86400.0;
            f.alarmeDate = 90;
            // For slot 1 the first date is 401 days after 1 January 2015, that is 6 February 2016.
            for (int d = 1; d <= kNbDatesSpecifiques; ++d)
                f.datesSpecifiques[d] = debut + 400 * d + k;
        }
    }
    // The integer division gives each round of vehicles one day and 50 km more: with ten vehicles,
    // records 0 to 9 fall on the first day at 1000 km and record 10 is vehicle 1 a day later at
    // 1050 km. At 32,000 records the last day is 5 October 2023, before the date of the check.
    for (int i = 0; i < n; ++i) {
        tPlein p;
        p.idVehicule = static_cast<int16_t>(1 + i % NbMaxVehicules);
        p.datePlein = debut + i / NbMaxVehicules;
        p.kilometrage = 1000.0 + 50.0 * (i / NbMaxVehicules);
        p.quantite = 40;
        ajoutePlein(p);
    }
}

} // namespace

int main(int argc, char **argv)
{
    bench::ecranHorsEcran();
    QApplication app(argc, argv);
    // At least one run is needed, because the summary takes the first of the sorted times; an
    // argument that isn't a number counts as 0 and becomes 1.
    const int runs = argc >= 2 ? std::max(1, std::atoi(argv[1])) : 5;
    bench::Tableau tableau;
    for (const int n : {bench::Tableau::kPetit, bench::Tableau::kGrand}) {
        donnees(n);
        tableau.note("due check of every vehicle", n, n, chrono_bench::mesure(runs, [] {
                         // The date is fixed, so the result doesn't depend on the day the bench
                         // runs.
                         const ResultatControle r = calcul(GLLibelleTousVehicules, Ole::fromDate(QDate(2024, 6, 1)));
                         if (r.lignes.empty())
                             std::fprintf(stderr, "no row\n");
                     }));
    }
    tableau.imprime();
    return 0;
}
