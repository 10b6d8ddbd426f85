// Times the start-up to an idle main window, at 1,000 and 32,000 fill-ups (one
// expense for every four): the real start-up sequence under the offscreen
// platform, with saved settings that open the data file named on the command
// line, until the main window is shown and no event is left to handle. Prints
// min and median of several runs, the cost per record and the 32k/1k ratio.
//
// demarrage_bench [runs]   (default 5; uses build/bench/bench-N.vkd, writing
// it when usage_bench has not)
#include "CarnetBench.h"
#include "app/MOD_MAIN.h"
#include "bench/Chrono.h"
#include "bench/Tableau.h"
#include "core/Settings.h"
#include "core/VersionProgramme.h"
#include "mainwindow/frmMain.h"
#include "platform/Modal.h"
#include "platform/Paths.h"
#include "platform/SettingsStore.h"
#include "store/Fichier.h"
#include "store/MainWindowLink.h"
#include "store/Tables.h"
#include "store/dataBase.h"

#include <QApplication>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {
using chrono_bench::Mesure;

// The saved settings of a user whose data file opens by itself, with no check
// or search at opening and no backup: what start-up reads.
void reglagesDeDepart(const QString &fichier)
{
    const QString options = QStringLiteral("Options");
    SettingsStore::save(options, QStringLiteral("GLLangage"), QStringLiteral("Français"));
    SettingsStore::save(options, QStringLiteral("CurrentVersion"), versionProgramme());
    SettingsStore::save(options, QStringLiteral("AutoLoad"), QStringLiteral("1"));
    SettingsStore::save(options, QStringLiteral("AutoLoadValue"), fichier);
    SettingsStore::save(options, QStringLiteral("ControleEntretien"), QStringLiteral("0"));
    SettingsStore::save(options, QStringLiteral("GLRechercheInconnu"), QStringLiteral("0"));
    SettingsStore::save(options, QStringLiteral("Backup"), QStringLiteral("0"));
}

// Start-up state of a new process: no windows, an empty store.
void repartDeZero(const QString &fichier)
{
    reinitialiseDemarrage();
    mainWindowLink = MainWindowLink{};
    resetRecordStore();
    reglagesDeDepart(fichier);
}

// Handles events until none is left; a repeating timer may keep the queue
// busy, hence the bound.
void jusquAuRepos()
{
    QEventLoop boucle;
    for (int i = 0; i < 1000 && boucle.processEvents(QEventLoop::AllEvents); ++i) {
    }
}

// Milliseconds from Main to an idle, shown main window, over several runs.
Mesure demarrages(int runs, const QString &fichier, int attendus)
{
    std::vector<double> ms;
    for (int i = 0; i < runs; ++i) {
        const auto demarre = [&] {
            Main(ligneDeCommande({fichier}));
            jusquAuRepos();
        };
        ms.push_back(chrono_bench::tourNs(demarre, [&] { repartDeZero(fichier); }) / 1e6);
        if (programmeTermine || !mainWindow() || !mainWindow()->isVisible() || GLNbPleins != attendus) {
            std::fprintf(stderr, "start-up did not end on the main window with %d fill-ups (%d read)\n", attendus,
                         GLNbPleins);
            std::exit(1);
        }
        Modal::clearAnswers();
    }
    reinitialiseDemarrage();
    return chrono_bench::resume(ms);
}

// The data file of n fill-ups, written as usage_bench writes it when missing.
QString fichierDonnees(int n)
{
    const QString path = QCoreApplication::applicationDirPath() + QStringLiteral("/bench-%1.vkd").arg(n);
    if (!QFileInfo::exists(path)) {
        bench::remplit(n);
        frmMain fenetre;
        fenetre.Timer1->stop();
        sauver(path);
        mainWindowLink = MainWindowLink{};
    }
    resetRecordStore();
    return path;
}

} // namespace

int main(int argc, char **argv)
{
    QTemporaryDir dossier;
    // A user's screen, large enough that start-up does not warn about it.
    bench::dossiersPrives(dossier);
    QApplication app(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    bench::sansPrompt();
    const int runs = argc >= 2 ? std::max(1, std::atoi(argv[1])) : 5;

    bench::Tableau tableau;
    for (const int n : {bench::Tableau::kPetit, bench::Tableau::kGrand}) {
        const QString fichier = fichierDonnees(n);
        tableau.note("start-up to an idle main window", n, n + n / 4, demarrages(runs, fichier, n), "< 250 ms");
    }
    tableau.imprime();
    // At 1k the fixed part of start-up dominates: what each further record adds.
    const double petit = tableau.min("start-up to an idle main window", bench::Tableau::kPetit);
    const double grand = tableau.min("start-up to an idle main window", bench::Tableau::kGrand);
    std::printf("each record beyond the first 1k adds %.3f us\n", (grand - petit) * 1000 / (40000 - 1250));
    return 0;
}
