// Times what a user meets on a large log book, at 1,000 and 32,000 fill-ups
// (one expense for every four), in a real main window under the offscreen
// platform: opening and saving against a plain read and a write+sync of the
// same bytes, opening from the command to an idle window against a "cat" of
// the file, F5, deleting 100 lines, storing one changed fill-up, inserting
// one in the middle, the recompute of a vehicle whose fill-ups are all
// partial, moving one by its date, a translated message with arguments, a grid row, the splash fade,
// and the peak memory of a load (in a child process). Prints min and median
// of several runs, the cost per record and the 32k/1k ratio of that cost.
//
// usage_bench [runs]   (default 5; the files it writes stay in build/bench/)
#include "CarnetBench.h"
#include "app/MOD_MAIN.h"
#include "app/frmSplash.h"
#include "bench/Chrono.h"
#include "bench/Tableau.h"
#include "core/Settings.h"
#include "core/Translate.h"
#include "datecombo/ZebCbDate.h"
#include "fillups/frmPlein.h"
#include "mainwindow/Grille.h"
#include "mainwindow/RechercheEnregistrements.h"
#include "mainwindow/frmMain.h"
#include "mainwindow/frmRechercher.h"
#include "platform/FlexGrid.h"
#include "platform/Modal.h"
#include "platform/Paths.h"
#include "platform/PoolDeFils.h"
#include "platform/VbFormat.h"
#include "store/Fichier.h"
#include "store/FichierDonnees.h"
#include "store/FichierParcours.h"
#include "store/MainWindowLink.h"
#include "store/MotDePasse.h"
#include "store/Sauvegarde.h"
#include "store/Tables.h"
#include "store/dataBase.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QProcess>
#include <QRadioButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QThreadPool>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <functional>
#include <malloc.h>
#include <map>
#include <memory>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {
using chrono_bench::Mesure;
using chrono_bench::mesure;
using chrono_bench::mesureEnAlternance;

// An open frees the tables it replaces in the background, after it returns:
// each open timed starts once the one before has finished that.
void finDuTravailDeFond()
{
    QThreadPool::globalInstance()->waitForDone();
}

// "cat path > /dev/null" in a new process, from its start to its end, as a
// user would time it in a shell.
void cat(const QString &path)
{
    const QByteArray chemin = QFile::encodeName(path);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    char *const arguments[] = {const_cast<char *>("cat"), const_cast<char *>(chemin.constData()), nullptr};
    pid_t pid = 0;
    int statut = 0;
    const bool lance = posix_spawnp(&pid, "cat", &actions, nullptr, arguments, environ) == 0;
    posix_spawn_file_actions_destroy(&actions);
    if (!lance || waitpid(pid, &statut, 0) != pid || !WIFEXITED(statut) || WEXITSTATUS(statut) != 0) {
        std::fprintf(stderr, "cat %s failed\n", chemin.constData());
        std::exit(1);
    }
}

// One vehicle, every fill-up partial.
void remplitPartiels(int n)
{
    resetRecordStore();
    GLLesVehicules[1].id = 1;
    GLLesVehicules[1].nom = QStringLiteral("Partielle");
    GLLesVehicules[1].kilometrage = 500;
    GLLesVehicules[1].idCarburant = 1;
    GLDernierIdVehicule = 1;
    const OleDate debut = Ole::fromDate(QDate(1990, 1, 1));
    GLLesPleins.assign(static_cast<std::size_t>(n) + 1, tPlein{});
    for (int i = 0; i < n; ++i) {
        tPlein &p = GLLesPleins[i];
        p.idVehicule = 1;
        p.datePlein = debut + i;
        p.kilometrage = 1000 + i * 300.0;
        p.quantite = 20;
        p.pleinPartiel = -1;
        p.idTypeParcours = 1;
        p.idPays = 1;
        p.departement = 1;
    }
    GLNbPleins = static_cast<int16_t>(n);
}

long kio(const char *champ)
{
    QFile status(QStringLiteral("/proc/self/status"));
    status.open(QIODevice::ReadOnly);
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith(champ))
            return line.mid(static_cast<qsizetype>(std::strlen(champ))).trimmed().split(' ').front().toLong();
    return 0;
}

// Child mode: a main window opens the file; prints the resident memory before,
// its peak during and the memory after the load, in KiB.
int memoire(const QString &path)
{
    frmMain fenetre;
    fenetre.Timer1->stop();
    fenetre.resize(1200, 800);
    fenetre.show();
    QApplication::processEvents();
    const long avant = kio("VmRSS:");
    // The peak so far is start-up's: only a load that goes above it counts.
    std::FILE *reset = std::fopen("/proc/self/clear_refs", "w");
    if (reset) {
        std::fputs("5", reset);
        std::fclose(reset);
    }
    charger(path, 0);
    QApplication::processEvents();
    // What the allocator keeps of freed memory is not what the load holds.
    malloc_trim(0);
    const long apres = kio("VmRSS:");
    std::printf("%ld %ld %ld %d\n", avant, std::max(kio("VmHWM:"), apres), apres, fenetre.MSFlexGridCarnet->Rows() - 1);
    return 0;
}

bench::Tableau tableau;

void note(const std::string &quoi, int n, int records, Mesure m, const std::string &but = {})
{
    tableau.note(quoi, n, records, m, but);
}

void selectionneTout(frmMain &fenetre)
{
    RempliListeVehicules();
    for (int i = 0; i < fenetre.lstVehicule->count(); ++i)
        fenetre.lstVehicule->item(i)->setSelected(true);
}

// Grid line (from 1) that shows record row (from 0).
int32_t ligneDe(int row)
{
    const int16_t l = chercheLigneGrille(row + 1, -1);
    return l > 0 ? l : row + 1;
}

// The user opens fill-up row and changes its quantity.
std::unique_ptr<frmPlein> ouvreUnPlein(frmMain &fenetre, int row, int fois)
{
    GLIndexPlein = static_cast<int16_t>(row);
    ModeSaisie = 3;
    auto f = std::make_unique<frmPlein>(&fenetre);
    f->Form_Load();
    f->txtLitre->setText(QString::number(30 + (fois % 2) * 5));
    return f;
}

// And validates.
void valide(frmPlein &f)
{
    f.cmdValider_Click();
    ModeSaisie = 0;
    GLIndexPlein = -1;
    QApplication::processEvents();
}

} // namespace

int main(int argc, char **argv)
{
    // The heap and the thread pool as the program sets them.
    prepareLeTas();
    QTemporaryDir dossier;
    bench::dossiersPrives(dossier);
    QApplication app(argc, argv);
    preparePoolDeFils();
    bench::sansPrompt();
    // The day's backups go to the run's own folder, beside a reference file.
    GLCheminSauvegarde = dossier.filePath(QStringLiteral("archives"));
    QDir().mkpath(GLCheminSauvegarde);
    EcrireFichierParcours();
    GLLibelleTousVehicules = Msg(30);
    GLLibelleSelectionMultiple = Msg(254);
    if (argc >= 3 && std::string(argv[1]) == "--memoire")
        return memoire(QString::fromLocal8Bit(argv[2]));
    // For a profiler: rebuilds the fill-up grid again and again.
    if (argc >= 3 && std::string(argv[1]) == "--grille") {
        frmMain fenetre;
        fenetre.Timer1->stop();
        fenetre.resize(1200, 800);
        fenetre.show();
        charger(QString::fromLocal8Bit(argv[2]), 0);
        for (int i = 0; i < 10; ++i)
            RefreshGrille(-1);
        return 0;
    }
    // For a profiler: stores a fill-up in the middle of what the grid shows
    // again and again; with --deplace, dated one day earlier, so that it moves.
    if (argc >= 3 && (std::string(argv[1]) == "--enregistre" || std::string(argv[1]) == "--deplace")) {
        const bool deplace = std::string(argv[1]) == "--deplace";
        frmMain fenetre;
        fenetre.Timer1->stop();
        fenetre.resize(1200, 800);
        fenetre.show();
        bench::references();
        charger(QString::fromLocal8Bit(argv[2]), 0);
        const int milieu = GLNbPleins - std::min<int>(GLNbPleins, kMaxLignesGrille) / 2;
        for (int i = 0; i < 400; ++i) {
            const int row = deplace ? milieu + 5 * (i % 1000) : milieu;
            auto f = ouvreUnPlein(fenetre, row, i);
            if (deplace)
                f->ZebCbDate1->setValue(GLLesPleins[row].datePlein - 1);
            valide(*f);
        }
        return 0;
    }
    // For a profiler: parses the file again and again.
    if (argc >= 3 && std::string(argv[1]) == "--lecture") {
        QFile f(QString::fromLocal8Bit(argv[2]));
        f.open(QIODevice::ReadOnly);
        const QByteArray tout = f.readAll();
        const Mesure m = mesure(50, [&] { lireFichierDonnees(tout); });
        std::printf("parse: min %.2f ms, median %.2f ms\n", m.min, m.median);
        return 0;
    }
    // For a profiler: opens the file again and again, without windows.
    if (argc >= 3 && std::string(argv[1]) == "--ouverture") {
        const Mesure m = mesure(
            50, [&] { charger(QString::fromLocal8Bit(argv[2]), 0); }, finDuTravailDeFond);
        std::printf("open (no windows): min %.2f ms, median %.2f ms\n", m.min, m.median);
        return 0;
    }
    // For a profiler: opens the file again and again from the command, in a
    // main window, until it is at rest.
    if (argc >= 3 && std::string(argv[1]) == "--commande") {
        frmMain fenetre;
        fenetre.Timer1->stop();
        fenetre.resize(1200, 800);
        fenetre.show();
        bench::jusquAuRepos();
        const int fois = argc >= 4 ? std::max(1, std::atoi(argv[3])) : 20;
        std::vector<double> ms;
        for (int i = 0; i < fois; ++i) {
            finDuTravailDeFond();
            ms.push_back(chrono_bench::tourNs([&] {
                             Modal::queueAnswer(QStringLiteral("OpenFile"), QString::fromLocal8Bit(argv[2]));
                             fenetre.mnuOuvrir_base->trigger();
                             bench::jusquAuRepos();
                         }) /
                         1e6);
        }
        const Mesure m = chrono_bench::resume(ms);
        std::printf("open from the command: min %.2f ms, median %.2f ms\n", m.min, m.median);
        return 0;
    }
    const int runs = argc >= 2 ? std::max(1, std::atoi(argv[1])) : 5;
    const QString sortie = QCoreApplication::applicationDirPath();

    // Messages and formats first: they do not depend on the data.
    for (const int n : {1000, 32000}) {
        note("message with arguments (x n)", n, n, mesure(runs, [n] {
                 for (int i = 0; i < n; ++i)
                     Msg(685, QString::number(i), QString::number(n));
             }));
        note("Format of a cell (x n)", n, n, mesure(runs, [n] {
                 for (int i = 0; i < n; ++i)
                     VbFormat::format(i * 1.37, QStringLiteral("#,##0.00"));
             }));
    }

    for (const int n : {1000, 32000}) {
        const QString path = sortie + QStringLiteral("/bench-%1.vkd").arg(n);
        const QString copie = dossier.filePath(QStringLiteral("copie.vkd"));
        // The plain write goes to a file of its own: written behind the save's
        // back, the saved file would be one another program changed.
        const QString brut = dossier.filePath(QStringLiteral("brut.vkd"));
        bench::remplit(n);
        const int records = GLNbPleins + GLNbReparations;
        // The file is written by the main window, so its selection shows every vehicle.
        {
            frmMain fenetre;
            fenetre.Timer1->stop();
            selectionneTout(fenetre);
            sauver(path);
        }
        mainWindowLink = MainWindowLink{};

        const auto [lecture, ouverture] = mesureEnAlternance(
            runs,
            [&] {
                QFile in(path);
                in.open(QIODevice::ReadOnly);
                const QByteArray all = in.readAll();
            },
            [&] { charger(path, 0); }, finDuTravailDeFond);
        note("read the file's bytes", n, records, lecture);
        {
            QFile f(path);
            f.open(QIODevice::ReadOnly);
            const QByteArray tout = f.readAll();
            note("parse the bytes", n, records, mesure(runs, [&] { lireFichierDonnees(tout); }));
        }
        note("open (no windows)", n, records, ouverture);
        if (GLNbPleins != n) {
            std::fprintf(stderr, "the file read back %d fill-ups, not %d\n", GLNbPleins, n);
            return 1;
        }
        note("recompute (no windows)", n, records, mesure(runs, [] { updatePlein(0, GLNbPleins - 1); }));
        QFile lu(path);
        lu.open(QIODevice::ReadOnly);
        const QByteArray octets = lu.readAll();
        // The plain write, the save without and with the day's backup, in
        // turn, so that a passing load weighs on all three alike. Each save
        // with a backup starts once the backup before it is done.
        std::vector<double> ecritures, sauvegardes, avecCopies;
        for (int i = 0; i < runs; ++i) {
            ecritures.push_back(chrono_bench::tourNs([&] {
                                    QFile out(brut);
                                    out.open(QIODevice::WriteOnly | QIODevice::Truncate);
                                    out.write(octets);
                                    out.flush();
                                    fdatasync(out.handle());
                                }) /
                                1e6);
            Backup = 0;
            sauvegardes.push_back(chrono_bench::tourNs([&] { sauver(copie); }) / 1e6);
            Backup = 1;
            avecCopies.push_back(chrono_bench::tourNs([&] { sauver(copie); }, [] { attendSauvegardes(); }) / 1e6);
            Backup = 0;
        }
        note("write+sync the same bytes", n, records, chrono_bench::resume(ecritures));
        note("the save's bytes in memory", n, records, mesure(runs, [] { octetsFichierDonnees(); }));
        note("save (no windows)", n, records, chrono_bench::resume(sauvegardes), "<= 3x write+sync");
        note("save with the daily backup", n, records, chrono_bench::resume(avecCopies), "<= 3x write+sync");
        Backup = 1;
        note("the backup, done on its thread", n, records,
             mesure(
                 runs,
                 [&] {
                     sauver(copie);
                     attendSauvegardes();
                 },
                 [] { attendSauvegardes(); }));
        Backup = 0;

        frmMain fenetre;
        fenetre.Timer1->stop();
        fenetre.resize(1200, 800);
        fenetre.show();
        QApplication::processEvents();
        // The grid shows the last kMaxLignesGrille records; the edits aim at the middle of what it shows.
        const int lignes = std::min(n, kMaxLignesGrille);
        const int milieu = n - lignes / 2;
        const auto ouvre = [&] {
            charger(path, 0);
            QApplication::processEvents();
            if (fenetre.MSFlexGridCarnet->Rows() != lignes + 1) {
                std::fprintf(stderr, "the grid shows %d rows instead of %d\n", fenetre.MSFlexGridCarnet->Rows() - 1,
                             lignes);
                std::exit(1);
            }
        };
        // Fichier > Ouvrir, the file chosen, until the window is at rest;
        // each open starts once the one before has freed the tables it replaced.
        const auto [parCat, parCommande] = mesureEnAlternance(
            runs, [&] { cat(path); },
            [&] {
                Modal::queueAnswer(QStringLiteral("OpenFile"), path);
                fenetre.mnuOuvrir_base->trigger();
                bench::jusquAuRepos();
                if (GLNbPleins != n || fenetre.MSFlexGridCarnet->Rows() != lignes + 1) {
                    std::fprintf(stderr, "the open command left %d fill-ups and %d grid rows\n", GLNbPleins,
                                 fenetre.MSFlexGridCarnet->Rows() - 1);
                    std::exit(1);
                }
            },
            finDuTravailDeFond);
        note("cat of the file (a new process)", n, records, parCat);
        note("open from the command to an idle window", n, records, parCommande, "<= 1.5x cat");
        fenetre.TabClasseur->setCurrentIndex(0);
        note("F5 in the main window", n, records,
             mesure(runs,
                    [&] {
                        Modal::queueAnswer(QStringLiteral("frmORVMsgBox"), Modal::Yes);
                        fenetre.MSFlexGridCarnet_KeyDown(116, 0);
                        QApplication::processEvents();
                    }),
             "< 100 ms");
        note("grid rebuild (per row)", n, n, mesure(runs, [] { RefreshGrille(-1); }), "32k min <= 2x 1k min");

        // The search window over every other column of the fill-ups, with a
        // text no fill-up holds, against the least any search does: reading
        // each fill-up's comment for the text.
        {
            auto *recherche = new frmRechercher(&fenetre);
            recherche->optDesPleins->setChecked(true);
            recherche->optRecherche[Recherche::kAutresColonnes]->setChecked(true);
            const QString absent = QStringLiteral("aucun plein");
            recherche->txtRechercher->setEditText(absent);
            const auto [scan, cherche] = mesureEnAlternance(
                runs,
                [&] {
                    int trouves = 0;
                    for (int i = 0; i < GLNbPleins; ++i)
                        trouves += GLLesPleins[i].commentaire.texte().contains(absent, Qt::CaseInsensitive) ? 1 : 0;
                    if (trouves != 0)
                        std::exit(1);
                },
                [&] {
                    Modal::queueAnswer(QStringLiteral("frmORVMsgBox"), Modal::Ok);
                    recherche->cmdAppliquer_Click();
                });
            note("plain scan of the table", n, GLNbPleins, scan);
            note("search with no hit", n, GLNbPleins, cherche, "<= 5x plain scan");
            // Every comment "Plein 99..." gets "Plein 77...": 11 fill-ups at 1k, 111 at 32k.
            recherche->txtRechercher->setEditText(QStringLiteral("Plein 99"));
            recherche->txtRemplacer->setEditText(QStringLiteral("Plein 77"));
            recherche->optTout->setChecked(true);
            note("replace all (11 or 111 hits)", n, GLNbPleins,
                 mesure(
                     runs,
                     [&] {
                         Modal::queueAnswer(QStringLiteral("frmORVMsgBox"), Modal::Ok);
                         Modal::queueAnswer(QStringLiteral("frmORVMsgBox"), Modal::Ok);
                         recherche->cmdRemplacer_Click();
                         QApplication::processEvents();
                     },
                     ouvre),
                 "< 100 ms");
            delete recherche;
            ouvre();
        }
        note("delete 100 lines", n, records,
             mesure(
                 runs,
                 [&] {
                     Modal::queueAnswer(QStringLiteral("frmORVMsgBox"), Modal::Yes);
                     fenetre.mnuSupprimer->trigger();
                     QApplication::processEvents();
                 },
                 [&] {
                     ouvre();
                     fenetre.MSFlexGridCarnet->setRow(lignes / 2);
                     fenetre.MSFlexGridCarnet->setRowSel(lignes / 2 + 99);
                 }));
        if (GLNbPleins != n - 100) {
            std::fprintf(stderr, "deleting left %d fill-ups, not %d\n", GLNbPleins, n - 100);
            return 1;
        }
        ouvre();
        int fois = 0;
        // The window's own opening is timed apart: it costs the same whatever the records.
        std::unique_ptr<frmPlein> ouverte;
        note("open one fill-up's window", n, records,
             mesure(
                 runs,
                 [&] {
                     ouverte = ouvreUnPlein(fenetre, milieu, ++fois);
                     QApplication::processEvents();
                 },
                 [&] { ouverte.reset(); }));
        ouverte.reset();
        ModeSaisie = 0;
        GLIndexPlein = -1;
        note("store one changed fill-up", n, records,
             mesure(
                 runs, [&] { valide(*ouverte); },
                 [&] {
                     ouverte.reset();
                     ouverte = ouvreUnPlein(fenetre, milieu, ++fois);
                 }));
        ouverte.reset();
        const tPlein voisin = GLLesPleins[milieu];
        note("insert a fill-up in the middle", n, records,
             mesure(
                 runs,
                 [&] {
                     Modal::queueHandler(QStringLiteral("frmPlein"), [&](QDialog &d) {
                         auto &f = static_cast<frmPlein &>(d);
                         f.cboVehicule->setCurrentText(libelleVehicule(IndexVehicule(voisin.idVehicule)));
                         f.ZebCbDate1->setValue(voisin.datePlein);
                         f.txtKilometrage->setText(VbFormat::str(voisin.kilometrage - 100));
                         f.txtLitre->setText(QStringLiteral("30"));
                         f.txtPrix->setText(VbFormat::str(1.5));
                         f.txtMontant->setText(VbFormat::str(45.0));
                         f.cboParcours->setCurrentText(QStringLiteral("Mixte"));
                         f.cboPays->setCurrentText(QStringLiteral("France"));
                         f.cboDepartement->setCurrentText(QStringLiteral("Isère"));
                         for (QLineEdit *champ : f.txtChamp)
                             if (champ && champ->text().isEmpty())
                                 champ->setText(QStringLiteral("7"));
                         f.cmdValider_Click();
                         return 1;
                     });
                     fenetre.mnuIncererPlein->trigger();
                     QApplication::processEvents();
                 },
                 [&] {
                     ouvre();
                     fenetre.MSFlexGridCarnet->setRow(ligneDe(milieu));
                 }));
        if (GLNbPleins != n + 1) {
            std::fprintf(stderr, "inserting left %d fill-ups, not %d\n", GLNbPleins, n + 1);
            return 1;
        }
        // One day earlier: the fill-up passes the other vehicles' of those days, its own chain keeps its order.
        // Each run takes the same vehicle's next fill-up, which the runs before left where it was.
        ouvre();
        int deplaces = 0;
        note("move a fill-up by its date", n, records,
             mesure(
                 runs, [&] { valide(*ouverte); },
                 [&] {
                     const int row = milieu + 5 * (deplaces++ % (lignes / 10));
                     ouverte.reset();
                     ouverte = ouvreUnPlein(fenetre, row, ++fois);
                     ouverte->ZebCbDate1->setValue(GLLesPleins[row].datePlein - 1);
                 }));
        ouverte.reset();
        fenetre.close();
        QApplication::processEvents();
    }
    mainWindowLink = MainWindowLink{};

    for (const int n : {1000, 32000}) {
        note("recompute an all-partial vehicle", n, n,
             mesure(
                 runs, [] { updatePlein(0, GLNbPleins - 1); }, [n] { remplitPartiels(n); }));
    }

    // A stored edit in the middle of an all-partial vehicle: no full fill-up
    // ends the run, so everything after the edit is recomputed and refilled.
    for (const int n : {1000, 32000}) {
        remplitPartiels(n);
        bench::references();
        frmMain fenetre;
        fenetre.Timer1->stop();
        fenetre.resize(1200, 800);
        fenetre.show();
        selectionneTout(fenetre);
        RefreshGrille(-1);
        QApplication::processEvents();
        int fois = 0;
        std::unique_ptr<frmPlein> ouverte;
        note("store in an all-partial vehicle", n, n,
             mesure(
                 runs, [&] { valide(*ouverte); },
                 [&] {
                     ouverte.reset();
                     ouverte = ouvreUnPlein(fenetre, n / 2, ++fois);
                 }));
        ouverte.reset();
        fenetre.close();
        QApplication::processEvents();
    }
    mainWindowLink = MainWindowLink{};

    note("splash fade (blocking)", 1000, 1, mesure(runs, [] {
             frmSplash *splash = chargeSplash();
             splash->show();
             fonduSplash(GLAfficheChargementSplash != 0 ? 50 : 150);
             dechargeSplash();
         }));

    tableau.ratio("open / read the bytes", "open (no windows)", "read the file's bytes", 3);
    tableau.ratio("open from the command / cat", "open from the command to an idle window",
                  "cat of the file (a new process)", 1.5);
    tableau.ratio("save / write+sync", "save (no windows)", "write+sync the same bytes", 3);
    tableau.ratio("save with the daily backup / write+sync", "save with the daily backup", "write+sync the same bytes",
                  3);
    tableau.ratio("search with no hit / plain scan", "search with no hit", "plain scan of the table", 5);
    tableau.imprime();

    // Peak memory of a 32k load in a fresh process.
    QProcess enfant;
    enfant.start(QCoreApplication::applicationFilePath(),
                 {QStringLiteral("--memoire"), sortie + QStringLiteral("/bench-32000.vkd")});
    enfant.waitForFinished(600000);
    const QList<QByteArray> kb = enfant.readAllStandardOutput().trimmed().split(' ');
    if (kb.size() == 4) {
        const double avant = kb[0].toDouble(), pic = kb[1].toDouble(), apres = kb[2].toDouble();
        std::printf("32k load in a main window (%s grid rows): resident %.1f MB before, peak %.1f MB, %.1f MB after; "
                    "peak over what stays loaded %.2f (limit 1.5)\n",
                    kb[3].constData(), avant / 1024, pic / 1024, apres / 1024, (pic - avant) / (apres - avant));
    } else {
        std::printf("memory child failed: %s\n", enfant.readAllStandardError().constData());
    }
    return 0;
}
