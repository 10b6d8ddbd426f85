#pragma once

// A fresh process for the start-up and quit tests: no settings, no windows,
// an empty record store and the program's own state as a new process has it.

#include "core/Fichier.h"
#include "core/GLAPI.h"
#include "core/MOD_MAIN.h"
#include "core/NeighbourServices.h"
#include "core/Settings.h"
#include "core/Translate.h"
#include "mainwindow/frmMain.h"
#include "platform/Modal.h"
#include "platform/Paths.h"
#include "platform/SettingsStore.h"
#include "store/Tables.h"

#include <QDir>
#include <QFile>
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
        initOrdresDefaut();
    }

    // The texts the program's message box showed.
    static bool montre(const QString &text) { return Modal::shownPrompts().contains(text); }
};
