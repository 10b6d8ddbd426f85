#pragma once

// The log book the benchmarks time: five vehicles, two extra fields, n
// fill-ups in date order across them (every eleventh one partial) and one
// expense with two invoice lines for every four fill-ups, every value
// computed; and what the reference file gives them.
#include "bench/Tableau.h"
#include "core/Settings.h"
#include "core/Translate.h"
#include "platform/Modal.h"
#include "platform/OleDate.h"
#include "platform/Paths.h"
#include "store/ListControls.h"
#include "store/MainWindowLink.h"
#include "store/MotDePasse.h"
#include "store/Tables.h"
#include "store/dataBase.h"

#include <QComboBox>
#include <QDate>
#include <QEventLoop>
#include <QListWidget>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>

namespace bench {

// Before the application: offscreen, with settings and data in a folder of the run's own.
inline void dossiersPrives(const QTemporaryDir &dossier)
{
    ecranHorsEcran();
    const QByteArray home = dossier.path().toLocal8Bit();
    setenv("XDG_CONFIG_HOME", (home + "/config").constData(), 1);
    setenv("XDG_DATA_HOME", (home + "/data").constData(), 1);
}

// After it: the build's program folder, no backup, no check at opening; a
// prompt would mean the run went wrong, so it ends the run instead of waiting.
inline void sansPrompt()
{
    Paths::setProgramFolder(QStringLiteral(ODOMIA_BIN_DIR));
    GLCheminProgramme = Paths::programFolder();
    Modal::setTestMode(true);
    Modal::setFailureReporter([](const QString &what) {
        std::fprintf(stderr, "unexpected prompt: %s\n", qPrintable(what));
        std::exit(1);
    });
    InitMotDePasseDefaut();
    Backup = 0;
    ControleEntretien = 0;
    GLRechercheInconnu = 0;
}

// Handles events until none is left, as a user's window comes to rest; a
// repeating timer may keep the queue busy, hence the bound.
inline void jusquAuRepos()
{
    QEventLoop boucle;
    for (int i = 0; i < 1000 && boucle.processEvents(QEventLoop::AllEvents); ++i) {
    }
}

// What the reference file gives: a fuel, a trip type, a country and its region.
inline void references()
{
    GLLesCarburants[1].id = 1;
    GLLesCarburants[1].nom = QStringLiteral("Gazole");
    GLLesTypesParcours[1].id = 1;
    GLLesTypesParcours[1].nom = QStringLiteral("Mixte");
    GLLesPays[1].id = 1;
    GLLesPays[1].nom = QStringLiteral("France");
    GLLesPays[1].departements[1] = QStringLiteral("Isère");
}

// Five vehicles, two extra fields, n fill-ups in date order across them and
// one expense with two invoice lines for every four fill-ups.
inline void remplit(int n)
{
    resetRecordStore();
    references();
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
        GLLesVehicules[v].kilometrage = 500;
        GLLesVehicules[v].idCarburant = 1;
        GLLesVehicules[v].dateAchat = Ole::fromDate(QDate(1989, 12, 1));
        GLLesVehicules[v].frais[1].idEntretien = 1;
        GLLesVehicules[v].frais[1].periodeKm = 15000;
    }
    GLDernierIdVehicule = 5;
    const OleDate debut = Ole::fromDate(QDate(1990, 1, 1));
    GLLesPleins.assign(static_cast<std::size_t>(n) + 1, tPlein{});
    for (int i = 0; i < n; ++i) {
        tPlein &p = GLLesPleins[i];
        p.idVehicule = static_cast<int16_t>(1 + i % 5);
        p.datePlein = debut + i / 5;
        p.kilometrage = 1000 + (i / 5) * 550.0;
        p.quantite = 40 + i % 7;
        p.montant = p.quantite * 1.8f;
        p.prixUnitaire = 1.8f;
        p.idTypeParcours = 1;
        p.idPays = 1;
        p.departement = 1;
        p.pleinPartiel = i % 11 == 3 ? -1 : 0;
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
        r.dateReparation = debut + i * 4 / 5;
        r.montant = 120;
        r.idPays = 1;
        r.departement = 1;
        r.lignes[1] = tLigneReparation{1, 1, 80, 0};
        r.lignes[2] = tLigneReparation{2, 2, 20, 0};
    }
    GLNbReparations = static_cast<int16_t>(m);
    updatePlein(0, GLNbPleins - 1);
}

// The main window's selector with every vehicle ticked, as the statistics,
// report and summary windows copy it when they open.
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
    SelecteurPrincipal(const SelecteurPrincipal &) = delete;
    SelecteurPrincipal &operator=(const SelecteurPrincipal &) = delete;
};

} // namespace bench
