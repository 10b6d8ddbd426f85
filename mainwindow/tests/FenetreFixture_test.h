/*
 * Builds a main window on top of GrilleTest: the base's links are blanked, the settings reset,
 * then frmMain is created with its timer stopped. Requested saves land in a list that a test reads
 * back, with an optional hook run after each is noted. Tests add records themselves, for instance
 * with donnees, and then refresh the grids.
 */
#pragma once

// A freshly loaded main window over a clean record store; the data-file
// save is watched instead of writing.

#include "GrilleFixture_test.h"

#include "core/OrvMesgBox.h"
#include "mainwindow/BarreEtat.h"
#include "mainwindow/frmMain.h"
#include "platform/Modal.h"

#include <QTabWidget>
#include <QTemporaryDir>
#include <QTimer>

struct Sauvegarde
{
    QString chemin;
    QString nomBase;
    int32_t backup;
};

class FenetreTest : public GrilleTest
{
protected:
    void SetUp() override
    {
        GrilleTest::SetUp();
        grillesPrincipales = GrillesPrincipales{};
        mainWindowLink = MainWindowLink{};
        GLClasseurDefautPlein = 1;
        BaseModifiee = 0;
        GLParcoursModifie = 0;
        GLCheminSauvegarde.clear();
        fenetre = std::make_unique<frmMain>();
        fenetre->Timer1->stop();
        fenetre->sauverFichier = [this](const QString &chemin) {
            sauvegardes.push_back({chemin, GLNomBase, Backup});
            if (effetSauvegarde)
                effetSauvegarde(chemin);
        };
        initGrille(-1, 0);
        initGrille(0, 0);
        initGrille(0, -1);
    }
    void TearDown() override
    {
        // The window must go while the base's locale is still set; left to its member, it would be
        // destroyed only after the base's TearDown.
        fenetre.reset();
        GrilleTest::TearDown();
    }

    // Three fill-ups and two expenses of two vehicles, straight into the tables.
    void donnees()
    {
        vehicule(1, 1, QStringLiteral("Clio"));
        vehicule(2, 2, QStringLiteral("Kangoo"));
        ajoutePleins(
            {plein(1, jour(2024, 1, 1), 1000), plein(2, jour(2024, 1, 5), 5000), plein(1, jour(2024, 2, 1), 1500)});
        ajouteDepenses({depense(1, jour(2024, 1, 10)), depense(2, jour(2024, 3, 1))});
    }

    std::unique_ptr<frmMain> fenetre;
    std::vector<Sauvegarde> sauvegardes;
    std::function<void(const QString &)> effetSauvegarde;
    QTemporaryDir dossier;
};
