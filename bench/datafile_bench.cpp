// Times the data file on large data sets: opening (read, check, take), a full
// recompute of the fill-up chain and saving, against copying the same bytes
// (QFile read and write) in the same run. Prints the time per record (fill-ups
// plus expenses) and the ratio to the copy.
#include "CarnetBench.h"
#include "bench/Chrono.h"
#include "core/Settings.h"
#include "platform/Modal.h"
#include "platform/Paths.h"
#include "store/Fichier.h"
#include "store/MotDePasse.h"
#include "store/Tables.h"
#include "store/dataBase.h"

#include <QApplication>
#include <QDate>
#include <QFile>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>
#include <functional>

using chrono_bench::meilleurNs;

int main(int argc, char **argv)
{
    QTemporaryDir dossier;
    bench::dossiersPrives(dossier);
    QApplication app(argc, argv);
    bench::sansPrompt();

    std::printf("%8s %8s %10s | %12s %12s %12s %12s | %7s %7s %7s\n", "fill-ups", "records", "bytes", "copy ns/rec",
                "open ns/rec", "calc ns/rec", "save ns/rec", "open/cp", "calc/cp", "save/cp");
    for (const int n : {1000, 10000, 32000}) {
        bench::remplit(n);
        const int records = GLNbPleins + GLNbReparations;
        const QString path = dossier.filePath(QStringLiteral("bench.vkd"));
        const QString copie = dossier.filePath(QStringLiteral("copie.vkd"));
        const int runs = n > 10000 ? 3 : 5;

        const double save = meilleurNs(runs, [&] { sauver(path); });
        const qint64 bytes = QFileInfo(path).size();
        const double copy = meilleurNs(runs, [&] {
            QFile in(path);
            in.open(QIODevice::ReadOnly);
            const QByteArray all = in.readAll();
            QFile out(copie);
            out.open(QIODevice::WriteOnly | QIODevice::Truncate);
            out.write(all);
        });
        const double open = meilleurNs(runs, [&] { charger(path, 0); });
        if (GLNbPleins != n) {
            std::fprintf(stderr, "the file read back %d fill-ups, not %d\n", GLNbPleins, n);
            return 1;
        }
        const double calc = meilleurNs(runs, [&] { updatePlein(0, GLNbPleins - 1); });
        std::printf("%8d %8d %10lld | %12.0f %12.0f %12.0f %12.0f | %7.1f %7.1f %7.1f\n", n, records,
                    static_cast<long long>(bytes), copy / records, open / records, calc / records, save / records,
                    open / copy, calc / copy, save / copy);
    }
    return 0;
}
