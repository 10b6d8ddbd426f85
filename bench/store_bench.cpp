// Times the record store on large fill-up tables: the sort of a shuffled
// table, a full recompute of the derived values and the lookups that a grid
// rebuild makes per row. Prints min and median at 1,000 and 32,000 records,
// the time per record and the 32k/1k ratio.
//
// store_bench [runs]   (default 5)
#include "bench/Chrono.h"
#include "bench/Tableau.h"
#include "store/Tables.h"
#include "store/dataBase.h"

#include <QCoreApplication>
#include <QDate>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <random>
#include <vector>

namespace {
// Gives each entry an id equal to its index, starting at 1, so an id lookup on these tables has a
// known answer. The ids that tableDePleins() hands out rely on this numbering.
void references()
{
    for (int i = 1; i <= kNbTypesParcours; ++i) {
        GLLesTypesParcours[i].id = static_cast<int16_t>(i);
        GLLesTypesParcours[i].nom = QStringLiteral("Parcours %1").arg(i);
    }
    for (int i = 1; i <= kNbCarburants; ++i) {
        GLLesCarburants[i].id = static_cast<int16_t>(i);
        GLLesCarburants[i].nom = QStringLiteral("Carburant %1").arg(i);
    }
    for (int i = 1; i <= kNbPays; ++i) {
        GLLesPays[i].id = static_cast<int16_t>(i);
        GLLesPays[i].nom = QStringLiteral("Pays %1").arg(i);
        for (int d = 1; d <= kNbDepartements; ++d)
            GLLesPays[i].departements[d] = QStringLiteral("Département %1").arg(d);
    }
    // The two remainders are the ones tableDePleins() uses for department and country: town 95
    // gets 1 + 95 % 95 = 1 and 1 + 95 % 30 = 6.
    for (int i = 1; i <= 500; ++i)
        AjouteVille(QStringLiteral("Ville %1").arg(i), static_cast<int16_t>(1 + i % 95),
                    static_cast<int16_t>(1 + i % 30));
    for (int i = 1; i <= 3; ++i) {
        GLLesCuves[i].id = static_cast<int16_t>(i);
        GLLesCuves[i].nom = QStringLiteral("Cuve %1").arg(i);
    }
    // Matches the three custom fields that every generated fill-up carries.
    GLNbChamps = 3;
    for (int i = 1; i <= 3; ++i) {
        GLLesChamps[i].id = static_cast<int16_t>(i);
        GLLesChamps[i].nom = QStringLiteral("Champ %1").arg(i);
    }
}

// n fill-ups over 3 vehicles in table order: every fifth one partial, the
// third vehicle dual-tank with a second-tank fill-up every third time.
std::vector<tPlein> tableDePleins(int n)
{
    // Ids and slots coincide here too, and the starting 1000 km is repeated in km[] below. A set
    // flag is written -1, not 1.
    for (int slot = 1; slot <= 3; ++slot) {
        tVehicule &v = GLLesVehicules[slot];
        v.id = static_cast<int16_t>(slot);
        v.nom = QStringLiteral("Véhicule %1").arg(slot);
        v.immatriculation = QStringLiteral("AB-%1").arg(slot);
        v.kilometrage = 1000;
        v.secondReservoir = slot == 3 ? -1 : 0;
    }
    std::vector<tPlein> out;
    out.reserve(static_cast<std::size_t>(n));
    // Running odometer per vehicle, indexed by id; element 0 is unused.
    double km[4] = {0, 1000, 1000, 1000};
    // The fixed seed makes every run time the same table. The order of the two draws per record is
    // part of that.
    std::mt19937 hasard(42);
    const OleDate debut = Ole::fromDate(QDate(1990, 1, 1));
    for (int i = 0; i < n; ++i) {
        const int16_t v = static_cast<int16_t>(1 + i % 3);
        tPlein p;
        p.idVehicule = v;
        // Three consecutive rows share a day, one per vehicle: i = 7 is vehicle 2 on day 2. No
        // vehicle has two fill-ups on one date.
        p.datePlein = debut + i / 3;
        // Adds 300 to 699 km, so each vehicle's odometer strictly rises with its dates.
        km[v] += 300 + hasard() % 400;
        p.kilometrage = km[v];
        p.quantite = 20 + static_cast<float>(hasard() % 30);
        p.montant = p.quantite * 1.8f;
        p.prixUnitaire = 1.8f;
        p.idTypeParcours = static_cast<int16_t>(1 + i % 10);
        p.idPays = static_cast<int16_t>(1 + i % 30);
        p.departement = static_cast<int16_t>(1 + i % 95);
        p.idVille = 1 + i % 500;
        // Every fourth record gets 0 here and for the tank, an id that references() gives to no
        // entry, so the lookups also meet ids without a match.
        p.idAutreCarburant = static_cast<int16_t>(i % 4);
        p.idCuve = static_cast<int16_t>(i % 4);
        p.pleinPartiel = i % 5 == 4 ? -1 : 0;
        // First true at i = 8, then 17 and 26: vehicle 3 takes the rows where i % 3 is 2, and i /
        // 3 counts its fill-ups.
        if (v == 3 && (i / 3) % 3 == 2) {
            p.pleinSecondReservoir = -1;
            p.distanceAutreReservoir = 80;
        }
        // Four elements because the fields count from 1; element 0 stays blank.
        p.champs.assign(4, tLibelle30{});
        for (int j = 1; j <= 3; ++j)
            p.champs[j] = tLibelle30{static_cast<int16_t>(j), QStringLiteral("valeur")};
        out.push_back(p);
    }
    return out;
}

// Replaces the whole table and adds one blank record past the end, which GLNbPleins leaves out.
// The count is an int16_t, so a size above 32,767 would not fit.
void charge(const std::vector<tPlein> &records)
{
    GLNbPleins = static_cast<int16_t>(records.size());
    GLLesPleins.assign(records.begin(), records.end());
    GLLesPleins.push_back(tPlein{});
}

// What a grid row shows besides the record's own numbers.
long lookupsDUneLigne(int row)
{
    // Rows count from 0, whereas the reference tables are indexed from 1.
    const tPlein &p = GLLesPleins[row];
    long sum = 0;
    const int16_t v = IndexVehicule(p.idVehicule);
    sum += v + libelleVehicule(v).size();
    sum += IndexTypeParcoursId(p.idTypeParcours);
    const int16_t pays = IndexPaysId(p.idPays);
    if (pays > 0)
        sum += GLLesPays[pays].nom.trimmed().size() + GLLesPays[pays].departements[p.departement].trimmed().size();
    const int16_t ville = IndexVilleId(p.idVille);
    if (ville > 0)
        sum += GLLesVilles[ville].nom.trimmed().size();
    sum += IndexCarburantId(p.idAutreCarburant) + IndexCuveId(p.idCuve);
    for (int j = 1; j <= p.champs.ubound(); ++j)
        sum += IndexChampId(p.champs[j].id) + p.champs[j].libelle.trimmed().size();
    return sum;
}
} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    // Text that is not a number reads as 0 and is raised to one run.
    const int runs = argc >= 2 ? std::max(1, std::atoi(argv[1])) : 5;
    bench::Tableau tableau;
    long checksum = 0;
    for (const int n : {bench::Tableau::kPetit, bench::Tableau::kGrand}) {
        resetRecordStore();
        references();
        const std::vector<tPlein> enOrdre = tableDePleins(n);
        std::vector<tPlein> melange = enOrdre;
        // Also seeded, so the sort meets the same disorder each time.
        std::shuffle(melange.begin(), melange.end(), std::mt19937(7));

        // The shuffled table is reloaded for each run; otherwise later runs would sort rows
        // already in order.
        tableau.note("TriPlein of a shuffled table", n, n,
                     chrono_bench::mesure(
                         runs, [] { TriPlein(); }, [&] { charge(melange); }));
        // Checks what the last run left. Exact comparison of doubles works because the odometers
        // are copied, not recomputed.
        for (int i = 0; i < n; ++i) {
            if (GLLesPleins[i].kilometrage != enOrdre[static_cast<std::size_t>(i)].kilometrage) {
                std::fprintf(stderr, "TriPlein left row %d out of order\n", i);
                return 1;
            }
        }
        // Both row bounds are inclusive. Reloading the ordered table makes each run start from
        // records without derived values.
        tableau.note("updatePlein of every row", n, n,
                     chrono_bench::mesure(
                         runs, [n] { updatePlein(0, n - 1, 0); }, [&] { charge(enOrdre); }));
        // Needs no reload, since it only reads the table left by the recompute. Adding to
        // checksum, printed at the end, keeps the compiler from dropping the lookups.
        tableau.note("lookups of every grid row", n, n, chrono_bench::mesure(runs, [&] {
                         for (int i = 0; i < GLNbPleins; ++i)
                             checksum += lookupsDUneLigne(i);
                     }));
    }
    tableau.imprime();
    std::printf("(checksum %ld)\n", checksum);
    return 0;
}
