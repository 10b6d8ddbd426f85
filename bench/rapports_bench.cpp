// Times the reports and summaries over ten years of records of five
// vehicles: a monthly report of every vehicle, the summary per vehicle, the
// general report of a year and the periodicity of expenses, computed alone
// and in their windows, opened offscreen until idle. Prints min and median
// for 1,000 and 32,000 records, the cost per record and the 32k/1k ratio.
//
// rapports_bench [runs]   (default 5)
#include "CarnetBench.h"
#include "bench/Chrono.h"
#include "bench/Tableau.h"
#include "core/GLDate.h"
#include "core/Settings.h"
#include "core/Translate.h"
#include "platform/Paths.h"
#include "reports/RapportGraphique.h"
#include "reports/SyntheseCalculs.h"
#include "reports/frmRapport.h"
#include "reports/frmSynthese.h"
#include "store/ListControls.h"
#include "store/MainWindowLink.h"
#include "store/Tables.h"
#include "store/dataBase.h"

#include <QApplication>
#include <QComboBox>
#include <QDate>
#include <QListWidget>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>

namespace {
// The vehicle numbers 1 to 5 are also written out in ids and in rapportMensuel, so a change here
// must be made there too.
constexpr int kVehicules = 5;

// Splits n records into about two thirds fill-ups and one third expenses: 1,000 gives 666 and 334,
// 32,000 gives 21,333 and 10,667. Both lists spread over the same 3,650 days whatever n is, so a
// larger n makes the records denser, not the period longer.
void remplit(int n)
{
    resetRecordStore();
    GLLesEntretiens.assign(6, tLibelle30{});
    for (int k = 1; k <= 4; ++k)
        GLLesEntretiens[k] = {static_cast<int16_t>(k), QStringLiteral("Genre %1").arg(k)};
    // One more than the last kind filled in, which is number 4.
    GLNbEntretiens = 5;
    for (int v = 1; v <= kVehicules; ++v) {
        GLLesVehicules[v].id = static_cast<int16_t>(v);
        GLLesVehicules[v].nom = QStringLiteral("Vehicule %1").arg(v);
        GLLesVehicules[v].immatriculation = QStringLiteral("AB-%1").arg(v);
        GLLesVehicules[v].dateAchat = GLLesVehicules[v].dateService = Ole::fromDate(QDate(2010, 1, 1));
    }
    const int pleins = n * 2 / 3;
    // Taken by subtraction, so that the rounding of the division above loses no record.
    const int reparations = n - pleins;
    const double jours = 3650.0;
    // One blank entry stays after the last record; GLNbPleins does not count it.
    GLLesPleins.assign(pleins + 1, tPlein{});
    for (int i = 0; i < pleins; ++i) {
        tPlein &p = GLLesPleins[i];
        p.idVehicule = static_cast<int16_t>(1 + i % kVehicules);
        // jours is a double, so the step keeps its fraction: about 5.5 days at 666 fill-ups, about
        // 0.17 at 21,333. Dates rise with i, so the list is built in date order.
        p.datePlein = Ole::fromDate(QDate(2010, 1, 2)) + jours * i / pleins;
        // The integer division counts whole rounds of the five vehicles: i = 0 to 4 gives 500, i =
        // 5 to 9 gives 1,000. Each vehicle thus gains 500 from one of its fill-ups to the next.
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
        // The kind cycles over 4 and the vehicle over 5, so within 20 expenses each vehicle meets
        // all four kinds.
        r.lignes[1] = {static_cast<int16_t>(1 + i % 4), 1, 100, 0};
    }
    GLNbReparations = static_cast<int16_t>(reparations);
    // The bounds are inclusive positions, so GLNbPleins must be set before this call.
    updatePlein(0, GLNbPleins - 1);
}

const EtapeProgression toujours = [](const QString &) { return true; };
const std::vector<int16_t> ids = {1, 2, 3, 4, 5};

// The same r goes through the three calls in order: the row bounds first, then the data between
// them, then the maximum. It is local, so no run starts from the figures of the run before.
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

// A window of the program opened, shown and laid out, until no event is left.
template <typename Fenetre> void ouvre(const QString &tag)
{
    // The window is a local variable, so its construction and its destruction both count in the
    // measured time.
    Fenetre f;
    f.Tag = tag;
    f.show();
    QApplication::processEvents();
    f.Tag = QStringLiteral("NO");
}

// The tag picks the content, SYNTHESE, RAPPORT or PERIODE, and is set before the window is shown.
// The delete falls within the measured time.
void ouvreSynthese(const QString &tag)
{
    auto *f = new frmSynthese;
    f->Tag = tag;
    f->show();
    QApplication::processEvents();
    delete f;
}

} // namespace

int main(int argc, char **argv)
{
    // Declared before the application, so the folder is removed only after the application is
    // destroyed.
    QTemporaryDir dossier;
    bench::dossiersPrives(dossier);
    QApplication app(argc, argv);
    // The language file beside the program: message texts are read once.
    Paths::setProgramFolder(QStringLiteral(ODOMIA_BIN_DIR));
    GLCheminProgramme = Paths::programFolder();
    GLInitMois();
    GLChargeImageBouton = 0;
    GLLibelleTousVehicules = Msg(30);
    GLLibelleSelectionMultiple = Msg(254);
    // A text that is not a number reads as 0 and is raised to one run.
    const int runs = argc >= 2 ? std::max(1, std::atoi(argv[1])) : 5;
    bench::Tableau tableau;
    const std::pair<const char *, std::function<void()>> travaux[] = {
        {"monthly report (computation)", rapportMensuel},
        {"summary per vehicle (computation)",
         [] {
             syntheseMain(ids, {true, true, QStringLiteral("Euro"), Ole::today()}, toujours);
         }},
        {"general report (computation)",
         [] {
             rapportGeneral(ids, {false, QStringLiteral("2015"), {}}, true, false, toujours);
         }},
        {"periodicity (computation)", [] { periodicite(ids, toujours); }},
        {"report window opened", [] { ouvre<frmRapport>(QString()); }},
        {"summary per vehicle (window)", [] { ouvreSynthese(QStringLiteral("SYNTHESE")); }},
        {"general report (window)", [] { ouvreSynthese(QStringLiteral("RAPPORT")); }},
        {"periodicity (window)", [] { ouvreSynthese(QStringLiteral("PERIODE")); }},
    };
    for (const int n : {bench::Tableau::kPetit, bench::Tableau::kGrand}) {
        // The records are filled once per size, outside the measured time, and all eight jobs then
        // work on them with no reset between runs.
        remplit(n);
        const bench::SelecteurPrincipal selecteur;
        for (const auto &[nom, travail] : travaux)
            tableau.note(nom, n, n, chrono_bench::mesure(runs, travail), "< 100 ms");
    }
    tableau.imprime();
    return 0;
}
