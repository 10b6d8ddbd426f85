// Times the export of a vehicle's fill-ups to tab-separated text and their
// import back from the file, with the duplicate check on. Prints the time per
// record for 1,000 and 32,000 fill-ups and the ratio between the two.
#include "importexport/Colonnes.h"
#include "importexport/Exportation.h"
#include "importexport/Importation.h"
#include "importexport/TexteTabule.h"
#include "platform/Paths.h"
#include "platform/UserLocale.h"
#include "store/Tables.h"
#include "store/dataBase.h"

#include <QApplication>
#include <QDate>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <vector>

namespace {
using Clock = std::chrono::steady_clock;

double nsParEnregistrement(int n, int runs, const std::function<void()> &prepare, const std::function<void()> &work)
{
    double best = 1e300;
    for (int i = 0; i < runs; ++i) {
        prepare();
        const auto start = Clock::now();
        work();
        const std::chrono::duration<double, std::nano> elapsed = Clock::now() - start;
        best = std::min(best, elapsed.count());
    }
    return best / n;
}

// n fill-ups of one vehicle, a day apart, every tenth one partial.
void remplit(int n)
{
    resetRecordStore();
    tVehicule &v = GLLesVehicules[1];
    v.id = 1;
    v.nom = QStringLiteral("Berline");
    v.immatriculation = QStringLiteral("AB-123");
    v.kilometrage = 1000;
    GLLesTypesParcours[1] = {1, QStringLiteral("Ville")};
    GLLesPleins.assign(static_cast<std::size_t>(n) + 1, tPlein{});
    const OleDate debut = Ole::fromDate(QDate(1990, 1, 1));
    for (int i = 0; i < n; ++i) {
        tPlein &p = GLLesPleins[i];
        p.idVehicule = 1;
        p.datePlein = debut + i + (i % 3) * 0.25;
        p.kilometrage = 1000 + 500.5 * (i + 1);
        p.quantite = 30.0f + static_cast<float>(i % 17);
        p.prixUnitaire = 1.499f;
        p.montant = p.quantite * p.prixUnitaire;
        p.idTypeParcours = 1;
        p.pleinPartiel = i % 10 == 9 ? -1 : 0;
    }
    GLNbPleins = static_cast<int16_t>(n);
    updatePlein(0, n - 1);
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    UserLocale::set(QLocale(QLocale::French, QLocale::France));
    // The messages come from the program folder's language file.
    Paths::setProgramFolder(QStringLiteral(ODOMIA_BIN_DIR));
    QTemporaryDir dossier;
    const QString fichier = dossier.filePath(QStringLiteral("consommation.txt"));
    const QStringList colonnes = colonnesParDefaut(GenreImport::Pleins).choisies;

    std::printf("%8s %16s %16s   (ns per record, best of 3)\n", "records", "export", "import");
    double exportPremier = 0, importPremier = 0, exportDernier = 0, importDernier = 0;
    for (const int n : {1000, 32000}) {
        const double exporte = nsParEnregistrement(
            n, 3, [&] { remplit(n); }, [&] { exporteVehicule(fichier, GenreImport::Pleins, 1, colonnes); });
        QStringList lignes;
        const double importe = nsParEnregistrement(
            n, 3,
            [&] {
                remplit(n);
                exporteVehicule(fichier, GenreImport::Pleins, 1, colonnes);
                resetRecordStore();
                remplit(0);
            },
            [&] {
                QFile f(fichier);
                f.open(QIODevice::ReadOnly);
                lignes = lignesFichier(f.readAll());
                OptionsImport options;
                options.idVehicule = 1;
                options.colonnes = colonnes;
                RapportImport rapport;
                importeLignes(lignes, std::vector<bool>(static_cast<std::size_t>(lignes.size()), true), options,
                              rapport);
                if (!rapport.erreurs.isEmpty() || !rapport.avertissements.isEmpty())
                    std::printf("%lld errors, %lld warnings: %s\n", static_cast<long long>(rapport.erreurs.size()),
                                static_cast<long long>(rapport.avertissements.size()),
                                qPrintable(rapport.avertissements.value(0)));
            });
        if (GLNbPleins != n)
            std::printf("import read %d of %d records\n", GLNbPleins, n);
        std::printf("%8d %16.0f %16.0f\n", n, exporte, importe);
        (n == 1000 ? exportPremier : exportDernier) = exporte;
        (n == 1000 ? importPremier : importDernier) = importe;
    }
    std::printf("32k/1k per record: export %.2f, import %.2f (1.00 is linear)\n", exportDernier / exportPremier,
                importDernier / importPremier);
    return 0;
}
