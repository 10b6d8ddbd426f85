// Times the rebuild of the main window's fill-up grid with 10,000 fill-ups
// under the offscreen platform, and the row lookup over the whole table that
// a full recompute of the fill-ups makes. Prints the time per row.
#include "bench/Chrono.h"
#include "core/Settings.h"
#include "mainwindow/Grille.h"
#include "mainwindow/frmMain.h"
#include "platform/FlexGrid.h"
#include "platform/OleDate.h"
#include "platform/Paths.h"
#include "store/Tables.h"
#include "store/dataBase.h"

#include <QApplication>
#include <QDate>
#include <QTimer>

#include <cstdio>
#include <functional>

namespace {
using chrono_bench::meilleurMs;

void donnees(int n)
{
    resetRecordStore();
    for (int i = 1; i <= 3; ++i) {
        GLLesVehicules[i].id = static_cast<int16_t>(i);
        GLLesVehicules[i].nom = QStringLiteral("Voiture %1").arg(i);
        GLLesVehicules[i].immatriculation = QStringLiteral("AA-%1").arg(i);
        GLLesCarburants[i].id = static_cast<int16_t>(i);
        GLLesCarburants[i].nom = QStringLiteral("Carburant %1").arg(i);
        GLLesTypesParcours[i].id = static_cast<int16_t>(i);
        GLLesTypesParcours[i].nom = QStringLiteral("Parcours %1").arg(i);
        GLLesPays[i].id = static_cast<int16_t>(i);
        GLLesPays[i].nom = QStringLiteral("Pays %1").arg(i);
        GLLesPays[i].departements[1] = QStringLiteral("Département");
    }
    for (int i = 1; i <= 50; ++i)
        AjouteVille(QStringLiteral("Ville %1").arg(i), 1, static_cast<int16_t>(1 + i % 3));
    const OleDate debut = Ole::fromDate(QDate(1990, 1, 1));
    for (int i = 0; i < n; ++i) {
        tPlein p;
        p.idVehicule = static_cast<int16_t>(1 + i % 3);
        p.datePlein = debut + i;
        p.kilometrage = 1000 + 500.0 * i;
        p.quantite = 40.5f;
        p.montant = 61.2f;
        p.prixUnitaire = 1.511f;
        p.idTypeParcours = static_cast<int16_t>(1 + i % 3);
        p.idVille = 1 + i % 50;
        p.commentaire = QStringLiteral("Plein %1").arg(i);
        ajoutePlein(p);
    }
    TriPlein();
    updatePlein(0, GLNbPleins - 1);
}
} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // The texts come from the program folder's language file.
    Paths::setProgramFolder(QCoreApplication::applicationDirPath() + QStringLiteral("/../bin"));
    GLCheminProgramme = Paths::programFolder();
    frmMain fenetre;
    fenetre.Timer1->stop();
    fenetre.resize(1200, 800);
    fenetre.show();
    QApplication::processEvents();

    for (const int n : {1000, 10000}) {
        donnees(n);
        RempliListeVehicules();
        const double reconstruction = meilleurMs(5, [] { RefreshGrille(-1); });
        if (fenetre.MSFlexGridCarnet->Rows() != n + 1)
            std::printf("the grid shows %d rows instead of %d\n", fenetre.MSFlexGridCarnet->Rows() - 1, n);
        const double recherche = meilleurMs(5, [n] {
            for (int i = 1; i <= n; ++i)
                chercheLigneGrille(i, -1);
        });
        const double recalcul = meilleurMs(3, [] { updatePlein(0, GLNbPleins - 1); });
        std::printf("%6d fill-ups: rebuild %8.1f ms (%6.2f us/row), lookup of every row %7.1f ms (%5.2f us/row), "
                    "recompute with grid redraw %8.1f ms\n",
                    n, reconstruction, reconstruction * 1000.0 / n, recherche, recherche * 1000.0 / n, recalcul);
    }
    return 0;
}
