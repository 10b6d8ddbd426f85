// Times the export of a vehicle's fill-ups to tab-separated text and their
// import back from the file, with the duplicate check on: the computations
// alone, then through the import and export window beside a main window (the
// preview of the file shown, the import applied until the main window's grid
// is rebuilt, the export written; and as a user sees an import, the preview
// and the import applied in one go), offscreen until idle. Prints min and
// median for 1,000 and 32,000 fill-ups, the cost per record and the 32k/1k
// ratio.
//
// import_bench [runs]   (default 3)
// import_bench --fenetre n [times]   (for a profiler: n fill-ups previewed and
// imported through the window, each step's time printed)
#include "CarnetBench.h"
#include "app/MOD_MAIN.h"
#include "bench/Chrono.h"
#include "bench/Tableau.h"
#include "importexport/Colonnes.h"
#include "importexport/Exportation.h"
#include "importexport/Importation.h"
#include "importexport/TexteTabule.h"
#include "importexport/frmImport.h"
#include "mainwindow/Grille.h"
#include "mainwindow/frmMain.h"
#include "platform/FlexGrid.h"
#include "platform/Modal.h"
#include "platform/Paths.h"
#include "platform/PoolDeFils.h"
#include "platform/UserLocale.h"
#include "platform/ZebButton6.h"
#include "store/MainWindowLink.h"
#include "store/Tables.h"
#include "store/dataBase.h"

#include <QApplication>
#include <QCheckBox>
#include <QDate>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

// One vehicle and, from n on, n fill-ups a day apart, every tenth one partial.
void remplit(int n)
{
    resetRecordStore();
    tVehicule &v = GLLesVehicules[1];
    v.id = 1;
    v.nom = QStringLiteral("Berline");
    v.immatriculation = QStringLiteral("AB-123");
    v.kilometrage = 1000;
    GLDernierIdVehicule = 1;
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

// The import window over the main window, on the file, the vehicle chosen.
struct FenetreImport
{
    frmImport fenetre;
    explicit FenetreImport(QWidget *parent, const QString &fichier) : fenetre(parent)
    {
        fenetre.show();
        fenetre.txtFichierImporter->setText(fichier);
        fenetre.lstVehicule->item(0)->setSelected(true);
        fenetre.chkErreur->setChecked(true);
        QApplication::processEvents();
    }
};

// What a user waits for on an import: the file chosen, its preview until the
// window is at rest, then Appliquer until it is again. Prints each step's
// milliseconds when asked.
void apercuEtImport(frmImport &fenetre, bool detail = false)
{
    const double apercu = chrono_bench::tourNs([&] { fenetre.ChargeFichier(); });
    const double mesure = chrono_bench::tourNs(bench::jusquAuRepos);
    Modal::queueAnswer(QStringLiteral("frmORVMsgBox"), Modal::Ok);
    const double applique = chrono_bench::tourNs([&] { fenetre.cmdAppliquer->click(); });
    const double repos = chrono_bench::tourNs(bench::jusquAuRepos);
    if (detail)
        std::printf("preview %.1f ms, its lines measured %.1f ms, import %.1f ms, then at rest %.1f ms\n", apercu / 1e6,
                    mesure / 1e6, applique / 1e6, repos / 1e6);
}

// A main window showing no fill-up and the import window over it, on the file.
std::unique_ptr<FenetreImport> fenetreVide(QWidget *principale, const QString &fichier)
{
    remplit(0);
    RempliListeVehicules();
    RefreshGrille(-1);
    return std::make_unique<FenetreImport>(principale, fichier);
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
    UserLocale::set(QLocale(QLocale::French, QLocale::France));
    const QString fichier = dossier.filePath(QStringLiteral("consommation.txt"));
    const QStringList colonnes = colonnesParDefaut(GenreImport::Pleins).choisies;
    const int runs = argc >= 2 ? std::max(1, std::atoi(argv[1])) : 3;
    bench::Tableau tableau;

    frmMain principale;
    principale.Timer1->stop();
    principale.resize(1200, 800);
    principale.show();
    QApplication::processEvents();

    // For a profiler: the preview and import of n fill-ups through the window, again and again.
    if (argc >= 3 && std::string(argv[1]) == "--fenetre") {
        const int n = std::max(1, std::atoi(argv[2]));
        remplit(n);
        exporteVehicule(fichier, GenreImport::Pleins, 1, colonnes);
        for (int i = 0; i < (argc >= 4 ? std::max(1, std::atoi(argv[3])) : 5); ++i)
            apercuEtImport(fenetreVide(&principale, fichier)->fenetre, true);
        return 0;
    }

    for (const int n : {bench::Tableau::kPetit, bench::Tableau::kGrand}) {
        tableau.note(
            "export (computation)", n, n,
            chrono_bench::mesure(
                runs, [&] { exporteVehicule(fichier, GenreImport::Pleins, 1, colonnes); }, [&] { remplit(n); }));
        QStringList lignes;
        tableau.note("import (computation)", n, n,
                     chrono_bench::mesure(
                         runs,
                         [&] {
                             QFile f(fichier);
                             f.open(QIODevice::ReadOnly);
                             lignes = lignesFichier(f.readAll());
                             OptionsImport options;
                             options.idVehicule = 1;
                             options.colonnes = colonnes;
                             RapportImport rapport;
                             importeLignes(lignes, std::vector<bool>(static_cast<std::size_t>(lignes.size()), true),
                                           options, rapport);
                         },
                         [&] {
                             remplit(n);
                             exporteVehicule(fichier, GenreImport::Pleins, 1, colonnes);
                             remplit(0);
                         }));
        if (GLNbPleins != n) {
            std::fprintf(stderr, "the import read %d of %d records\n", GLNbPleins, n);
            return 1;
        }

        // Through the window. The main window shows the vehicle's fill-ups.
        remplit(n);
        RempliListeVehicules();
        RefreshGrille(-1);
        std::unique_ptr<FenetreImport> w;
        tableau.note("export through the window", n, n,
                     chrono_bench::mesure(
                         runs,
                         [&] {
                             Modal::queueAnswer(QStringLiteral("frmORVMsgBox"), Modal::Ok);
                             w->fenetre.Exporter();
                             QApplication::processEvents();
                         },
                         [&] {
                             w.reset();
                             w = std::make_unique<FenetreImport>(&principale, fichier);
                             w->fenetre.optExporter->setChecked(true);
                             w->fenetre.txtFichierImporter->setText(fichier);
                         }),
                     "< 100 ms");
        tableau.note("preview of the file in the window", n, n,
                     chrono_bench::mesure(
                         runs,
                         [&] {
                             w->fenetre.ChargeFichier();
                             QApplication::processEvents();
                         },
                         [&] {
                             w.reset();
                             w = std::make_unique<FenetreImport>(&principale, fichier);
                         }),
                     "first screenful at once");
        tableau.note("import through the window", n, n,
                     chrono_bench::mesure(
                         runs,
                         [&] {
                             Modal::queueAnswer(QStringLiteral("frmORVMsgBox"), Modal::Ok);
                             w->fenetre.cmdAppliquer->click();
                             QApplication::processEvents();
                         },
                         [&] {
                             w.reset();
                             w = fenetreVide(&principale, fichier);
                             w->fenetre.ChargeFichier();
                             // The preview's rest is in place before the click.
                             for (int i = 0; i < 100; ++i)
                                 QApplication::processEvents();
                         }));
        // The file chosen, its preview until the window is at rest, then Appliquer until it is again.
        tableau.note("preview and import through the window", n, n,
                     chrono_bench::mesure(
                         runs, [&] { apercuEtImport(w->fenetre); },
                         [&] {
                             w.reset();
                             w = fenetreVide(&principale, fichier);
                         }),
                     "< 500 ms");
        w.reset();
        if (GLNbPleins != n || principale.MSFlexGridCarnet->Rows() != std::min(n, kMaxLignesGrille) + 1) {
            std::fprintf(stderr, "the window imported %d of %d records, its grid shows %d rows\n", GLNbPleins, n,
                         principale.MSFlexGridCarnet->Rows() - 1);
            return 1;
        }
    }
    tableau.imprime();
    return 0;
}
