// Times the opening of the statistics window offscreen, shown and laid out (the table, the
// fill-up graph and the trip-type pie computed and drawn) with 1,000 and
// 32,000 fill-ups of three vehicles all selected, and the expense chart.
// Prints the cost per fill-up and the 32k/1k ratio.
#include "core/GLDate.h"
#include "core/Settings.h"
#include "core/Translate.h"
#include "platform/OleDate.h"
#include "platform/Paths.h"
#include "statistics/frmStatistiques.h"
#include "store/ListControls.h"
#include "store/MainWindowLink.h"
#include "store/Tables.h"
#include "store/dataBase.h"

#include <QApplication>
#include <QComboBox>
#include <QDate>
#include <QListWidget>
#include <QTabWidget>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>

namespace {
using Clock = std::chrono::steady_clock;

double msPour(int runs, const std::function<void()> &work)
{
    double best = 1e300;
    for (int i = 0; i < runs; ++i) {
        const auto start = Clock::now();
        work();
        const std::chrono::duration<double, std::milli> elapsed = Clock::now() - start;
        best = std::min(best, elapsed.count());
    }
    return best;
}

void donnees(int n)
{
    resetRecordStore();
    for (int i = 1; i <= 3; ++i) {
        GLLesVehicules[i].id = static_cast<int16_t>(i);
        GLLesVehicules[i].nom = QStringLiteral("Voiture %1").arg(i);
        GLLesVehicules[i].immatriculation = QStringLiteral("AA-%1").arg(i);
        GLLesVehicules[i].volumePrincipal = 50;
        GLLesTypesParcours[i].id = static_cast<int16_t>(i);
        GLLesTypesParcours[i].nom = QStringLiteral("Parcours %1").arg(i);
    }
    GLLesEntretiens.assign(3, tLibelle30{});
    GLLesEntretiens[1] = {1, QStringLiteral("Vidange")};
    GLNbEntretiens = 2;
    const OleDate debut = Ole::fromDate(QDate(1940, 1, 1));
    for (int i = 0; i < n; ++i) {
        tPlein p;
        p.idVehicule = static_cast<int16_t>(1 + i % 3);
        p.datePlein = debut + i;
        p.kilometrage = 1000 + 200.0 * i;
        p.quantite = 38.5f + static_cast<float>(i % 7);
        p.montant = 61.2f;
        p.prixUnitaire = 1.511f;
        p.idTypeParcours = static_cast<int16_t>(1 + i % 3);
        p.pleinPartiel = i % 11 == 5 ? -1 : 0;
        ajoutePlein(p);
    }
    TriPlein();
    updatePlein(0, GLNbPleins - 1);
    for (int i = 0; i < n / 10; ++i) {
        tReparation r;
        r.idVehicule = static_cast<int16_t>(1 + i % 3);
        r.dateReparation = debut + 10 * i;
        r.lignes[1] = {1, 1, 80, 0};
        ajouteReparation(r);
    }
}

// The main window's selector with every vehicle ticked, as the window copies it.
struct SelecteurPrincipal
{
    QComboBox mode;
    QListWidget liste;
    SelecteurPrincipal()
    {
        mode.addItem(Msg(544));
        markAsCheckList(&liste);
        RempliVehicules(&liste, false);
        for (int i = 0; i < liste.count(); ++i)
            setItemSelected(&liste, i, true);
        mainWindowLink.cboVehiculeGroupe = &mode;
        mainWindowLink.lstVehicule = &liste;
    }
    ~SelecteurPrincipal()
    {
        mainWindowLink.cboVehiculeGroupe = nullptr;
        mainWindowLink.lstVehicule = nullptr;
    }
};

struct Mesure
{
    double ouverture = 0;
    double frais = 0;
};

Mesure mesure(int n)
{
    donnees(n);
    SelecteurPrincipal selecteur;
    Mesure m;
    m.ouverture = msPour(3, [] {
        frmStatistiques f;
        f.Tag = QStringLiteral("NO");
        f.show();
        QApplication::processEvents();
    });
    frmStatistiques f;
    f.Tag = QStringLiteral("NO");
    m.frais = msPour(3, [&f] {
        f.SSTab1->setCurrentIndex(1);
        f.SSTab1->setCurrentIndex(0);
    });
    return m;
}
} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    Paths::setProgramFolder(QCoreApplication::applicationDirPath() + QStringLiteral("/../bin"));
    GLCheminProgramme = Paths::programFolder();
    GLInitMois();
    GLChargeImageBouton = 0;
    const Mesure petit = mesure(1000);
    const Mesure grand = mesure(32000);
    std::printf("statistics window opened, 1000 fill-ups:  %8.2f ms  (%.2f us per fill-up)\n", petit.ouverture,
                petit.ouverture * 1000 / 1000);
    std::printf("statistics window opened, 32000 fill-ups: %8.2f ms  (%.2f us per fill-up)\n", grand.ouverture,
                grand.ouverture * 1000 / 32000);
    std::printf("per-record cost ratio 32k/1k: %.2f\n", (grand.ouverture / 32000) / (petit.ouverture / 1000));
    std::printf("expense tab and back, 1000: %.2f ms, 32000: %.2f ms, per-record ratio %.2f\n", petit.frais,
                grand.frais, (grand.frais / 32000) / (petit.frais / 1000));
    return 0;
}
