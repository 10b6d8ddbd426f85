// Times the reports and summaries over ten years of records of five
// vehicles: a monthly report of every vehicle, the summary per vehicle, the
// general report of a year and the periodicity of expenses. Prints the time
// per record for 1,000 and 32,000 records and the ratio of the two.
#include "core/GLDate.h"
#include "core/Settings.h"
#include "reports/RapportGraphique.h"
#include "reports/SyntheseCalculs.h"
#include "store/Tables.h"
#include "store/dataBase.h"

#include <QCoreApplication>
#include <QDate>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>

namespace {
using Clock = std::chrono::steady_clock;
constexpr int kVehicules = 5;

void remplit(int n)
{
    resetRecordStore();
    GLLesEntretiens.assign(6, tLibelle30{});
    for (int k = 1; k <= 4; ++k)
        GLLesEntretiens[k] = {static_cast<int16_t>(k), QStringLiteral("Genre %1").arg(k)};
    GLNbEntretiens = 5;
    for (int v = 1; v <= kVehicules; ++v) {
        GLLesVehicules[v].id = static_cast<int16_t>(v);
        GLLesVehicules[v].nom = QStringLiteral("Vehicule %1").arg(v);
        GLLesVehicules[v].immatriculation = QStringLiteral("AB-%1").arg(v);
        GLLesVehicules[v].dateAchat = GLLesVehicules[v].dateService = Ole::fromDate(QDate(2010, 1, 1));
    }
    const int pleins = n * 2 / 3;
    const int reparations = n - pleins;
    const double jours = 3650.0;
    GLLesPleins.assign(pleins + 1, tPlein{});
    for (int i = 0; i < pleins; ++i) {
        tPlein &p = GLLesPleins[i];
        p.idVehicule = static_cast<int16_t>(1 + i % kVehicules);
        p.datePlein = Ole::fromDate(QDate(2010, 1, 2)) + jours * i / pleins;
        p.kilometrage = 500.0 * (i / kVehicules + 1);
        p.quantite = 40;
        p.montant = 60;
        p.idTypeParcours = 1;
    }
    GLNbPleins = static_cast<int16_t>(pleins);
    GLLesReparations.assign(reparations + 1, tReparation{});
    for (int i = 0; i < reparations; ++i) {
        tReparation &r = GLLesReparations[i];
        r.idVehicule = static_cast<int16_t>(1 + i % kVehicules);
        r.dateReparation = Ole::fromDate(QDate(2010, 1, 3)) + jours * i / reparations;
        r.kilometrage = 700.0 * (i / kVehicules + 1);
        r.montant = 100;
        r.recette = i % 7 == 0 ? -1 : 0;
        r.lignes[1] = {static_cast<int16_t>(1 + i % 4), 1, 100, 0};
    }
    GLNbReparations = static_cast<int16_t>(reparations);
    updatePlein(0, GLNbPleins - 1);
}

double nsParEnregistrement(int n, const std::function<void()> &travail)
{
    double meilleur = 1e300;
    for (int essai = 0; essai < 3; ++essai) {
        const auto debut = Clock::now();
        travail();
        const std::chrono::duration<double, std::nano> duree = Clock::now() - debut;
        meilleur = std::min(meilleur, duree.count());
    }
    return meilleur / n;
}

const EtapeProgression toujours = [](const QString &) { return true; };
const std::vector<int16_t> ids = {1, 2, 3, 4, 5};

void rapportMensuel()
{
    const TableRapport table = nbDateRapport({false, false, 0});
    ChoixRapport choix;
    choix.vehicules = {1, 2, 3, 4, 5};
    choix.total = true;
    ResultatRapport r;
    lignesAffichees(table, choix, r.firstX, r.lastX);
    findData(table, choix, QStringLiteral("Euro"), r);
    findmaxY(table, choix, r);
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    // The language file beside the program: message texts are read once.
    GLCheminProgramme = QCoreApplication::applicationDirPath() + QStringLiteral("/../bin");
    GLInitMois();
    const std::pair<const char *, std::function<void()>> travaux[] = {
        {"rapport mensuel", rapportMensuel},
        {"synthese par vehicule",
         [] {
             syntheseMain(ids, {true, true, QStringLiteral("Euro"), Ole::today()}, toujours);
         }},
        {"rapport general",
         [] {
             rapportGeneral(ids, {false, QStringLiteral("2015"), {}}, true, false, toujours);
         }},
        {"periodicite", [] { periodicite(ids, toujours); }},
    };
    for (const auto &[nom, travail] : travaux) {
        double mesures[2] = {0, 0};
        const int tailles[2] = {1000, 32000};
        for (int t = 0; t < 2; ++t) {
            remplit(tailles[t]);
            mesures[t] = nsParEnregistrement(tailles[t], travail);
        }
        std::printf("%-22s 1k: %9.0f ns/enr  32k: %9.0f ns/enr (%.3f s)  ratio 32k/1k: %.2f\n", nom, mesures[0],
                    mesures[1], mesures[1] * 32000 / 1e9, mesures[1] / mesures[0]);
    }
    return 0;
}
