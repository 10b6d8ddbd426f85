#pragma once

// The example data file opened as a French user finds it: what the tests of
// the windows' looks read.

#include "StartupFixture_test.h"

#include "mainwindow/Grille.h"
#include "platform/UserLocale.h"

class SurLExemple : public Demarrage
{
protected:
    void SetUp() override
    {
        Demarrage::SetUp();
        // The French user the windows were laid out for; a script without a
        // font on the machine would measure nothing real.
        UserLocale::set(QLocale(QLocale::French, QLocale::France));
        // The grids' columns as a new process has them: no slot shown yet.
        initOrdresColonnes();
        // Prompts raised while a window loads say nothing of its layout.
        Modal::setFailureReporter([](const QString &) {});
        // The reference lists as the start-up builds them: the example's
        // kinds, trip types and countries by name.
        if (!FichierParcoursExiste())
            InitFichierParcours();
        LireFichierParcours();
        charger(Paths::programFolder() + QStringLiteral("/Exemple de consommation.vkd"), 0);
    }
    void TearDown() override
    {
        Modal::clearAnswers();
        Modal::setFailureReporter([](const QString &what) { ADD_FAILURE() << what.toStdString(); });
        UserLocale::reset();
        Demarrage::TearDown();
    }
};
