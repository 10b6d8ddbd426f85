#pragma once

// A fresh process for the start-up and quit tests: no settings, no windows,
// an empty record store and the program's own state as a new process has it.

#include "app/Fichier.h"
#include "app/MOD_MAIN.h"
#include "core/CHelp.h"
#include "core/GLAPI.h"
#include "core/NeighbourServices.h"
#include "core/Settings.h"
#include "core/Translate.h"
#include "mainwindow/frmMain.h"
#include "platform/Modal.h"
#include "platform/Paths.h"
#include "platform/SettingsStore.h"
#include "store/Fichier.h"
#include "store/FichierParcours.h"
#include "store/MotDePasse.h"
#include "store/Tables.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

class Demarrage : public ::testing::Test
{
protected:
    void SetUp() override { remiseAZero(); }
    void TearDown() override { remiseAZero(); }

    static void remiseAZero()
    {
        reinitialiseDemarrage();
        neighbourServices = NeighbourServices{};
        brancheApplication();
        QFile::remove(SettingsStore::filePath());
        QFile::remove(Paths::userDataFolder() + QStringLiteral("/parcours.dat"));
        resetRecordStore();
        GLCheminProgramme = Paths::programFolder();
        GLCheminParcoursDat = GLCheminProgramme;
        GLLangage = QStringLiteral("Français");
        GLDossierLangue = QStringLiteral("francais");
        for (QString &texte : GLLesMessages)
            texte.clear();
        AutoLoad = 1;
        AutoLoadValue.clear();
        GLUniteDistanceKM = 0;
        GLUniteVolumeL = 0;
        GLConfirmQuitter = 1;
        // No help window is open in a fresh process.
        GLHandleAide = 0;
        initOrdresDefaut();
        cartesDesPaysParDefaut();
    }

    // The first-run country list names maps that the program folder may not
    // ship yet: stand-ins keep their notices out of these tests.
    static void cartesDesPaysParDefaut()
    {
        const QString cartes = Paths::userDataFolder() + QStringLiteral("/cartes/");
        QDir().mkpath(cartes);
        const QString france = Paths::programFolder() + QStringLiteral("/cartes/france.dat");
        for (const char *pays : {"quebec", "suisse", "france (dom)"}) {
            const QString nom = QString::fromLatin1(pays) + QStringLiteral(".dat");
            if (!QFileInfo::exists(Paths::programFolder() + QStringLiteral("/cartes/") + nom))
                QFile::copy(france, cartes + nom);
        }
    }

    // A data file saved empty in folder under nom, the store cleared after;
    // automatic backups stay off until the test puts Backup back.
    static QString fichierEnregistre(const QTemporaryDir &dossier, const QString &nom)
    {
        Backup = 0;
        InitMotDePasseDefaut();
        const QString fichier = dossier.filePath(nom);
        GLCheminBase = dossier.path();
        sauver(fichier);
        resetRecordStore();
        return fichier;
    }

    // The texts the program's message box showed.
    static bool montre(const QString &text) { return Modal::shownPrompts().contains(text); }
};
