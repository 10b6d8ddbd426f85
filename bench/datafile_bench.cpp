// Times the data file on large data sets: opening (read, check, take), a full
// recompute of the fill-up chain and saving, against copying the same bytes
// (QFile read and write) in the same run. Prints min and median at 1,000 and
// 32,000 fill-ups (with one expense for every four), the time per record, the
// 32k/1k ratio and the ratios to the copy.
//
// datafile_bench [runs]   (default 5)
#include "CarnetBench.h"
#include "bench/Chrono.h"
#include "bench/Tableau.h"
#include "core/Settings.h"
#include "platform/Modal.h"
#include "platform/Paths.h"
#include "platform/PoolDeFils.h"
#include "store/Fichier.h"
#include "store/MotDePasse.h"
#include "store/Tables.h"
#include "store/dataBase.h"

#include <QApplication>
#include <QDate>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

int main(int argc, char **argv)
{
    QTemporaryDir dossier;
    bench::dossiersPrives(dossier);
    QApplication app(argc, argv);
    // The thread pool as the program runs it.
    preparePoolDeFils();
    bench::sansPrompt();
    const int runs = argc >= 2 ? std::max(1, std::atoi(argv[1])) : 5;
    bench::Tableau tableau;
    for (const int n : {bench::Tableau::kPetit, bench::Tableau::kGrand}) {
        bench::remplit(n);
        const int records = GLNbPleins + GLNbReparations;
        const QString path = dossier.filePath(QStringLiteral("bench.vkd"));
        const QString copie = dossier.filePath(QStringLiteral("copie.vkd"));
        tableau.note("save (no windows)", n, records, chrono_bench::mesure(runs, [&] { sauver(path); }));
        tableau.note("copy of the same bytes", n, records, chrono_bench::mesure(runs, [&] {
                         QFile in(path);
                         in.open(QIODevice::ReadOnly);
                         const QByteArray all = in.readAll();
                         QFile out(copie);
                         out.open(QIODevice::WriteOnly | QIODevice::Truncate);
                         out.write(all);
                     }));
        tableau.note("open (no windows)", n, records, chrono_bench::mesure(runs, [&] { charger(path, 0); }));
        if (GLNbPleins != n) {
            std::fprintf(stderr, "the file read back %d fill-ups, not %d\n", GLNbPleins, n);
            return 1;
        }
        tableau.note("recompute every fill-up", n, records,
                     chrono_bench::mesure(runs, [&] { updatePlein(0, GLNbPleins - 1); }));
    }
    tableau.ratio("open / copy", "open (no windows)", "copy of the same bytes", 0);
    tableau.ratio("save / copy", "save (no windows)", "copy of the same bytes", 0);
    tableau.imprime();
    return 0;
}
