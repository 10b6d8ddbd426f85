/*
 * Puts the program's global tables and settings into a known state before each fill-up test, and
 * drops the hooks afterwards. SetUp resets the store, then fills the lookup tables and two
 * vehicles; a test adds its own fill-ups and queues its message box answers before calling the
 * code under test. Since the state is global, a test can alter it directly or call SetUp again
 * halfway through.
 */
#pragma once

// A small, clean world for the fill-up tests: one country with two
// departments and a city, two fuels, three trip types, two currencies, two
// vehicles, French regional settings, no main window.

#include "core/ApplicationLink.h"
#include "core/Settings.h"
#include "fillups/FillupsLink.h"
#include "platform/Modal.h"
#include "platform/OleDate.h"
#include "platform/UserLocale.h"
#include "store/MainWindowLink.h"
#include "store/Tables.h"
#include "store/dataBase.h"

#include <QDate>
#include <gtest/gtest.h>

// Counts in days, so jour(2024, 1, 1) + 2 is 3 January 2024.
inline OleDate jour(int y, int m, int d)
{
    return Ole::fromDate(QDate(y, m, d));
}

class FillupsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Expected texts such as "8,00" depend on the French decimal comma.
        UserLocale::set(QLocale(QLocale::French, QLocale::France));
        mainWindowLink = MainWindowLink{};
        fillupsLink = FillupsLink{};
        // Must precede the filling below, which it would otherwise wipe.
        resetRecordStore();
        ModeSaisie = 0;
        EstRecette = 0;
        GLLibelleTousVehicules = QStringLiteral("Tous les véhicules");
        GLLibelleSelectionMultiple = QStringLiteral("Sélection multiple");
        GLNombreDigitMontant = 2;
        GLNombreDigitMontantPompe = 3;
        GLTauxConversion = 6.55957f;
        // Limits in days, both inclusive for the middle type: 1 day gives type 1, 2 to 7 days give
        // type 6, 8 days give type 4.
        GLParcoursInfJour = 2;
        GLParcoursMilieuJour = 7;
        GLParcoursInfDef = 1;
        GLParcoursMilieuDef = 6;
        GLParcoursSupDef = 4;
        GLPaysDef = 1;
        GLDepartementDef = 14;
        GLVilleDef = 1;
        GLMonnaiePrincipaleDef = 1;
        GLMonnaieSecondaireDef = 2;
        GLAfficheChampSupplementaire = 0;
        GLChargeImageBouton = 0;
        GLDernierPrixBaril.clear();
        GLDernierTauxChange.clear();

        GLLesCarburants[1] = {1, QStringLiteral("Gazole")};
        GLLesCarburants[2] = {2, QStringLiteral("SP95")};
        GLLesTypesParcours[1] = {1, QStringLiteral("Ville")};
        // Slot and id differ here; the defaults above hold ids.
        GLLesTypesParcours[2] = {4, QStringLiteral("Autoroute")};
        GLLesTypesParcours[3] = {6, QStringLiteral("Mixte")};
        GLLesMonnaies[1].id = 1;
        GLLesMonnaies[1].nom = QStringLiteral("Euro");
        GLLesMonnaies[2].id = 2;
        GLLesMonnaies[2].nom = QStringLiteral("Franc");
        GLLesPays[1].id = 1;
        GLLesPays[1].nom = QStringLiteral("France");
        GLLesPays[1].departements[14] = QStringLiteral("Calvados");
        GLLesPays[1].departements[75] = QStringLiteral("Paris");
        GLLesVilles.assign(3, tVille{});
        GLLesVilles[1] = {1, QStringLiteral("Caen"), 14, 1};
        GLNbVilles = 2;
        GLProchainIdVille = 2;

        vehicule(1, 1, QStringLiteral("Clio"), QStringLiteral("AB-123"), 10000);
        vehicule(2, 2, QStringLiteral("Kangoo"), QStringLiteral("CD-456"), 50000);
        GLIdVehiculeCourant = 1;
    }

    void TearDown() override
    {
        // Hooks may point to locals of the test that just ended.
        mainWindowLink = MainWindowLink{};
        fillupsLink = FillupsLink{};
        UserLocale::reset();
        ModeSaisie = 0;
        GLIndexPlein = -1;
        GLIndexReparation = -1;
    }

    static tVehicule &vehicule(int slot, int16_t id, const QString &nom, const QString &immat, double km)
    {
        tVehicule &v = GLLesVehicules[slot];
        v.id = id;
        v.nom = nom;
        v.immatriculation = immat;
        v.kilometrage = km;
        // -1 means the counter measures distance; 0 makes it an hour counter.
        v.compteurDistance = -1;
        v.idCarburant = 1;
        v.dateAchat = jour(2020, 1, 1);
        // Consumption bounds: 40 litres over 100 km gives 40, above 15, and is reported out of
        // bounds.
        v.consommationMin = 3;
        v.consommationMax = 15;
        if (GLDernierIdVehicule < id)
            GLDernierIdVehicule = id;
        return v;
    }

    // Appends a fill-up as stored (already in table order), without sorting.
    static tPlein &ajoute(int16_t idVehicule, OleDate date, double km, float quantite, int16_t partiel = 0)
    {
        tPlein p;
        p.idVehicule = idVehicule;
        p.datePlein = date;
        p.kilometrage = km;
        p.quantite = quantite;
        p.montant = quantite * 1.5f;
        p.prixUnitaire = 1.5f;
        // -1 marks a partial fill-up, 0 a full one.
        p.pleinPartiel = partiel;
        p.idTypeParcours = 1;
        p.idPays = 1;
        p.departement = 14;
        ajoutePlein(p);
        // Runs one row past the last fill-up, so that row must exist too.
        for (int i = 0; i <= GLNbPleins; ++i)
            GLLesPleins[i].nouveau = 0;
        // The new row is last only if the caller adds in table order; its distance is left for the
        // test to set.
        return GLLesPleins[GLNbPleins - 1];
    }

    // Every message box answers OK (or Yes) and is recorded.
    static void repondOk(int n = 1)
    {
        for (int i = 0; i < n; ++i)
            Modal::queueAnswer(QStringLiteral("frmORVMsgBox"), 1);
    }
};
