// Times the start-up to an idle main window, at 1,000 and 32,000 fill-ups (one
// expense for every four): the real start-up sequence under the offscreen
// platform, with saved settings that open the data file named on the command
// line, until the main window is shown and no event is left to handle. Timed
// twice: as a user sees it, from the command that starts a new process (which
// does what main() does, then reports the time it came to rest), and within
// this process from Main on. Prints min and median of several runs, the cost
// per record and the 32k/1k ratio.
//
// demarrage_bench [runs]   (default 5; uses build/bench/bench-N.vkd, writing
// it when usage_bench has not)
#include "CarnetBench.h"
#include "app/MOD_MAIN.h"
#include "bench/Chrono.h"
#include "bench/Tableau.h"
#include "core/Icones.h"
#include "core/Settings.h"
#include "core/VersionProgramme.h"
#include "mainwindow/frmMain.h"
#include "platform/Modal.h"
#include "platform/Paths.h"
#include "platform/PoolDeFils.h"
#include "platform/SettingsStore.h"
#include "store/Fichier.h"
#include "store/MainWindowLink.h"
#include "store/Tables.h"
#include "store/dataBase.h"

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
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

// Milliseconds from Main to an idle, shown main window, over several runs.
Mesure demarrages(int runs, const QString &fichier, int attendus)
{
    std::vector<double> ms;
    for (int i = 0; i < runs; ++i) {
        const auto demarre = [&] {
            Main(QStringList{fichier});
            bench::jusquAuRepos();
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

// The clock every process shares, in nanoseconds.
long long horlogeNs()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// Child mode: the program's start as main() makes it, on the settings the
// parent wrote, with real prompts and printers; once the main window is at
// rest, prints the shared clock and the fill-ups read.
int processusDemarre(int argc, char **argv)
{
    prepareLeTas();
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Odomia"));
    preparePoolDeFils();
    QApplication::setQuitOnLastWindowClosed(false);
    // The program folder of the build, as the program's own would be.
    Paths::setProgramFolder(QStringLiteral(ODOMIA_BIN_DIR));
    prepareThemeIcones();
    Main(QStringList{QString::fromLocal8Bit(argv[2])});
    bench::jusquAuRepos();
    const long long auRepos = horlogeNs();
    const bool montree = !programmeTermine && mainWindow() && mainWindow()->isVisible();
    std::printf("%lld %d\n", auRepos, montree ? GLNbPleins : -1);
    std::fflush(stdout);
    delete mainWindow();
    return 0;
}

// Milliseconds from the command that starts the program to its idle main
// window, over several runs, each in a new process.
Mesure processus(int runs, const QString &fichier, int attendus)
{
    std::vector<double> ms;
    for (int i = 0; i < runs; ++i) {
        reglagesDeDepart(fichier);
        QProcess enfant;
        const long long commande = horlogeNs();
        enfant.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--processus"), fichier});
        enfant.waitForFinished(120000);
        const QList<QByteArray> sortie = enfant.readAllStandardOutput().trimmed().split(' ');
        if (enfant.exitCode() != 0 || sortie.size() != 2 || sortie[1].toInt() != attendus) {
            std::fprintf(stderr, "the new process did not end on the main window with %d fill-ups: %s\n%s\n", attendus,
                         enfant.readAllStandardOutput().constData(), enfant.readAllStandardError().constData());
            std::exit(1);
        }
        ms.push_back(static_cast<double>(sortie[0].toLongLong() - commande) / 1e6);
    }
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
    if (argc >= 3 && std::string(argv[1]) == "--processus")
        return processusDemarre(argc, argv);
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
        tableau.note("start in a new process to an idle window", n, n + n / 4, processus(runs, fichier, n), "< 250 ms");
        tableau.note("start-up to an idle main window", n, n + n / 4, demarrages(runs, fichier, n));
    }
    tableau.imprime();
    // At 1k the fixed part of start-up dominates: what each further record adds.
    for (const char *quoi : {"start in a new process to an idle window", "start-up to an idle main window"}) {
        const double petit = tableau.min(quoi, bench::Tableau::kPetit);
        const double grand = tableau.min(quoi, bench::Tableau::kGrand);
        std::printf("%s: each record beyond the first 1k adds %.3f us\n", quoi,
                    (grand - petit) * 1000 / (40000 - 1250));
    }
    return 0;
}
