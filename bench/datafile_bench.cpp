// Times the data file on large data sets: opening (read, check, take), a full
// recompute of the fill-up chain and saving, against copying the same bytes
// (QFile read and write) in the same run. Prints the time per record (fill-ups
// plus expenses) and the ratio to the copy.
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

namespace {
using chrono_bench::meilleurNs;

// Five vehicles, two extra fields, n fill-ups in date order across them and
// one expense with two invoice lines for every four fill-ups.
void remplit(int n)
{
    resetRecordStore();
    GLNbChamps = 2;
    GLDernierIdChamp = 2;
    GLLesChamps[1].id = 1;
    GLLesChamps[1].nom = QStringLiteral("Conducteur");
    GLLesChamps[1].type = 2;
    GLLesChamps[2].id = 2;
    GLLesChamps[2].nom = QStringLiteral("Péage");
    for (int v = 1; v <= 5; ++v) {
        GLLesVehicules[v].id = static_cast<int16_t>(v);
        GLLesVehicules[v].nom = QStringLiteral("Véhicule %1").arg(v);
        GLLesVehicules[v].immatriculation = QStringLiteral("AB-%1").arg(v);
        GLLesVehicules[v].frais[1].idEntretien = 1;
        GLLesVehicules[v].frais[1].periodeKm = 15000;
    }
    GLDernierIdVehicule = 5;
    const OleDate debut = Ole::fromDate(QDate(1990, 1, 1));
    GLLesPleins.assign(static_cast<std::size_t>(n) + 1, tPlein{});
    for (int i = 0; i < n; ++i) {
        tPlein &p = GLLesPleins[i];
        p.idVehicule = static_cast<int16_t>(1 + i % 5);
        p.datePlein = debut + i / 2.0;
        p.kilometrage = 1000 + (i / 5) * 550.0;
        p.quantite = 40 + i % 7;
        p.montant = p.quantite * 1.8f;
        p.prixUnitaire = 1.8f;
        p.idTypeParcours = 1;
        p.commentaire = QStringLiteral("Plein %1").arg(i);
        if (i % 3 == 0) {
            p.champs.assign(3, tLibelle30{});
            p.champs[1] = tLibelle30{1, QStringLiteral("Paul")};
            p.champs[2] = tLibelle30{2, QStringLiteral("12")};
        }
    }
    GLNbPleins = static_cast<int16_t>(n);
    const int m = n / 4;
    GLLesReparations.assign(static_cast<std::size_t>(m) + 1, tReparation{});
    for (int i = 0; i < m; ++i) {
        tReparation &r = GLLesReparations[i];
        r.idVehicule = static_cast<int16_t>(1 + i % 5);
        r.dateReparation = debut + i * 2.0;
        r.montant = 120;
        r.lignes[1] = tLigneReparation{1, 1, 80, 0};
        r.lignes[2] = tLigneReparation{2, 2, 20, 0};
    }
    GLNbReparations = static_cast<int16_t>(m);
}

} // namespace

int main(int argc, char **argv)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QTemporaryDir dossier;
    const QByteArray home = dossier.path().toLocal8Bit();
    setenv("XDG_CONFIG_HOME", (home + "/config").constData(), 1);
    setenv("XDG_DATA_HOME", (home + "/data").constData(), 1);
    QApplication app(argc, argv);
    Paths::setProgramFolder(QStringLiteral(ODOMIA_BIN_DIR));
    // A prompt would mean the run went wrong: report it instead of waiting.
    Modal::setTestMode(true);
    Modal::setFailureReporter([](const QString &what) {
        std::fprintf(stderr, "unexpected prompt: %s\n", qPrintable(what));
        std::exit(1);
    });
    InitMotDePasseDefaut();
    Backup = 0;
    ControleEntretien = 0;
    GLRechercheInconnu = 0;

    std::printf("%8s %8s %10s | %12s %12s %12s %12s | %7s %7s %7s\n", "fill-ups", "records", "bytes", "copy ns/rec",
                "open ns/rec", "calc ns/rec", "save ns/rec", "open/cp", "calc/cp", "save/cp");
    for (const int n : {1000, 10000, 32000}) {
        remplit(n);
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
