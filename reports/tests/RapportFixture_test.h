/*
 * Resets the record store, global settings and queued modal answers around each test, then offers
 * helpers that fill the store directly. A derived fixture calls this SetUp first, adds its
 * vehicles, then records carrying their ids, and ticks the selector last, because the selector's
 * rows are filled once, at the call.
 */
#pragma once

// A small world for the report tests: French regional settings, two
// currencies, vehicles and records added by each test, no main window.

#include "core/GLDate.h"
#include "core/Settings.h"
#include "core/Translate.h"
#include "platform/Modal.h"
#include "platform/OleDate.h"
#include "platform/UserLocale.h"
#include "store/MainWindowLink.h"
#include "store/Tables.h"
#include "store/dataBase.h"

#include <QComboBox>
#include <QDate>
#include <QListWidget>
#include <gtest/gtest.h>
#include <memory>

inline OleDate jour(int y, int m, int d)
{
    return Ole::fromDate(QDate(y, m, d));
}

class RapportTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Expected texts such as "15,00" depend on the decimal comma of this locale.
        UserLocale::set(QLocale(QLocale::French, QLocale::France));
        GLInitMois();
        mainWindowLink = MainWindowLink{};
        resetRecordStore();
        GLNombreDigitMontant = 2;
        // The main currency number has to match the entry given an id and a name below.
        GLMonnaiePrincipaleDef = 1;
        GLAffiche_immatriculation_avec_nom_dans_grille = 0;
        GLChargeImageBouton = 0;
        GLLesMonnaies[1].id = 1;
        GLLesMonnaies[1].nom = QStringLiteral("Euro");
        Modal::clearAnswers();
    }

    void TearDown() override
    {
        // The link holds raw pointers to widgets this fixture owns, so it is emptied here, before
        // the destructor frees them.
        mainWindowLink = MainWindowLink{};
        resetRecordStore();
        UserLocale::reset();
        Modal::clearAnswers();
    }

    // The main window's selector in vehicles mode, its rows ticked as given.
    void selecteurPrincipal(std::initializer_list<int> cochees)
    {
        mode = std::make_unique<QComboBox>();
        mode->addItems({Msg(544), QStringLiteral("Groupes")});
        principale = std::make_unique<QListWidget>();
        markAsCheckList(principale.get());
        RempliVehicules(principale.get(), false);
        // Row numbers count from 0, so {0} ticks the first vehicle listed.
        for (const int i : cochees)
            setItemSelected(principale.get(), i, true);
        mainWindowLink.cboVehiculeGroupe = mode.get();
        mainWindowLink.lstVehicule = principale.get();
    }

    std::unique_ptr<QComboBox> mode;
    std::unique_ptr<QListWidget> principale;

    static void vehicule(int slot, int16_t id, const QString &nom, const QString &immat, double km, OleDate achat)
    {
        tVehicule &v = GLLesVehicules[slot];
        v = tVehicule{};
        v.id = id;
        v.nom = nom;
        v.immatriculation = immat;
        v.kilometrage = km;
        v.dateAchat = achat;
        v.dateService = achat;
    }

    static void plein(int16_t idVehicule, OleDate date, double km, float quantite, float montant)
    {
        tPlein p;
        p.idVehicule = idVehicule;
        p.datePlein = date;
        p.kilometrage = km;
        p.quantite = quantite;
        p.montant = montant;
        ajoutePlein(p);
        // Sorting after each addition lets callers add records out of date order.
        TriPlein();
    }

    static void depense(int16_t idVehicule, OleDate date, float montant, bool recette = false, double km = 0,
                        int16_t idEntretien = 0, float prix = 0)
    {
        tReparation r;
        r.idVehicule = idVehicule;
        r.dateReparation = date;
        r.montant = montant;
        // Income is flagged with -1 and expense with 0; the amount is stored as given.
        r.recette = recette ? -1 : 0;
        r.kilometrage = km;
        // With no idEntretien no detail line is filled. The total is not derived from prix, so
        // callers pass both, for example 120 and 120.
        if (idEntretien > 0) {
            r.lignes[1].idEntretien = idEntretien;
            r.lignes[1].prixUnitaire = prix;
            r.lignes[1].quantite = 1;
        }
        ajouteReparation(r);
        TriReparation();
    }
};
