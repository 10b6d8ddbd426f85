/*
 * Builds the same starting state for each expense test by writing straight into the program's
 * global tables and settings. SetUp resets the stored records before it fills the tables, and
 * TearDown puts back the global values that other tests could trip over. The helpers then shape
 * one case: vehicule and frais return references into the global tables, parKm and parTemps arm a
 * trigger on such a slot, and depense builds an expense that is not stored anywhere. What a test
 * sets and what the tested code changes therefore meet in the same globals.
 */
#pragma once

// A small, clean world for the expense tests: one country with a department
// and a city, three cost kinds, two currencies, two vehicles, French regional
// settings, no main window unless a test gives one.

#include "core/OrvMesgBox.h"
#include "core/Settings.h"
#include "expenses/ExpensesLink.h"
#include "fillups/FillupsLink.h"
#include "platform/Modal.h"
#include "platform/OleDate.h"
#include "platform/UserLocale.h"
#include "store/MainWindowLink.h"
#include "store/Tables.h"
#include "store/dataBase.h"

#include <QDate>
#include <gtest/gtest.h>

inline OleDate jour(int y, int m, int d)
{
    return Ole::fromDate(QDate(y, m, d));
}

class ExpensesTest : public ::testing::Test
{
protected:
    // The ids differ from the table positions 1 to 3 that SetUp gives these kinds, so code that
    // mixes up an id and an index fails a test.
    static constexpr int16_t kVidange = 10;
    static constexpr int16_t kCourroie = 11;
    static constexpr int16_t kPneus = 12;

    void SetUp() override
    {
        // The expected texts depend on this: "10,00 %" needs the decimal comma.
        UserLocale::set(QLocale(QLocale::French, QLocale::France));
        mainWindowLink = MainWindowLink{};
        expensesLink = ExpensesLink{};
        fillupsLink = FillupsLink{};
        // Must come before the tables are filled below, or the reset could undo them.
        resetRecordStore();
        ModeSaisie = 0;
        EstRecette = 0;
        GLIndexReparation = -1;
        GLIndexPlein = -1;
        GLComptabilisationAuto = 0;
        GLControleAutomatique = 0;
        GLDemarrageCache = 0;
        GLLancerWindows = 0;
        GLLibelleTousVehicules = QStringLiteral("Tous les véhicules");
        GLLibelleSelectionMultiple = QStringLiteral("Sélection multiple");
        GLNombreDigitMontant = 2;
        GLTauxConversion = 6.55957f;
        GLPaysDef = 1;
        GLDepartementDef = 14;
        GLVilleDef = 1;
        GLMonnaiePrincipaleDef = 1;
        GLMonnaieSecondaireDef = 2;
        GLAfficheChampSupplementaire = 0;
        GLChargeImageBouton = 0;
        GLAfficherDepense = 0;
        GLNiveauAcces = 0;

        GLLesMonnaies[1].id = 1;
        GLLesMonnaies[1].nom = QStringLiteral("Euro");
        GLLesMonnaies[2].id = 2;
        GLLesMonnaies[2].nom = QStringLiteral("Franc");
        GLLesPays[1].id = 1;
        GLLesPays[1].nom = QStringLiteral("France");
        GLLesPays[1].departements[14] = QStringLiteral("Calvados");
        // Three entries for one city: 0 is unused, 1 is Caen and 2 stays blank. GLNbVilles is 2,
        // one past the last used index, and GLLesEntretiens follows the same pattern with kinds in
        // 1 to 3 and a count of 4.
        GLLesVilles.assign(3, tVille{});
        GLLesVilles[1] = {1, QStringLiteral("Caen"), 14, 1};
        GLNbVilles = 2;
        GLProchainIdVille = 2;
        GLLesEntretiens.assign(5, tLibelle30{});
        GLLesEntretiens[1] = {kVidange, QStringLiteral("Vidange")};
        GLLesEntretiens[2] = {kCourroie, QStringLiteral("Courroie")};
        GLLesEntretiens[3] = {kPneus, QStringLiteral("Pneus")};
        GLNbEntretiens = 4;
        // One above kPneus, the highest id in use, so a new kind cannot clash with an existing
        // one.
        GLProchainIdEntretien = 13;

        vehicule(1, 1, QStringLiteral("Clio"), QStringLiteral("AB-123"), 10000);
        vehicule(2, 2, QStringLiteral("Kangoo"), QStringLiteral("CD-456"), 50000);
        GLIdVehiculeCourant = 1;
        // An answer left in the queue by an earlier test would otherwise reply to a question in
        // this one.
        Modal::clearAnswers();
    }

    void TearDown() override
    {
        mainWindowLink = MainWindowLink{};
        expensesLink = ExpensesLink{};
        UserLocale::reset();
        ModeSaisie = 0;
        EstRecette = 0;
        GLIndexPlein = -1;
        GLIndexReparation = -1;
        GLComptabilisationAuto = 0;
        GLControleAutomatique = 0;
        Modal::clearAnswers();
    }

    static tVehicule &vehicule(int slot, int16_t id, const QString &nom, const QString &immat, double km)
    {
        tVehicule &v = GLLesVehicules[slot];
        v.id = id;
        v.nom = nom;
        v.immatriculation = immat;
        v.kilometrage = km;
        v.compteurDistance = -1;
        // Raised only by a higher id, so vehicles may be added in any order.
        if (GLDernierIdVehicule < id)
            GLDernierIdVehicule = id;
        return v;
    }

    // A slot with a distance trigger, a time trigger, or both.
    static tEntretienVehicule &frais(int v, int j, int16_t sorte)
    {
        // Only the kind is written. Triggers already in the slot stay, so a test that reuses a
        // slot has to arm it again.
        tEntretienVehicule &f = GLLesVehicules[v].frais[j];
        f.idEntretien = sorte;
        return f;
    }

    // The alarm is a percentage of the period: start 10000, period 15000 and alarm 90 fall due at
    // 25000 and warn from 23500.
    static void parKm(tEntretienVehicule &f, int32_t debut, int32_t periode, double alarme)
    {
        f.declencheurKm = -1;
        f.debutKm = debut;
        f.periodeKm = periode;
        f.alarmeKm = alarme;
    }

    static void parTemps(tEntretienVehicule &f, OleDate debut, int annees, int mois, float alarme)
    {
        f.declencheurDate = -1;
        f.debutDate = debut;
        // The period is packed as a time of day, with years as seconds and months as minutes. One
        // year and six months give 361 / 86400, which reads as 00:06:01.
        f.periodeDate = (mois * 60.0 + annees) / 86400.0;
        f.alarmeDate = alarme;
    }

    static tReparation depense(int16_t idVehicule, OleDate date, std::initializer_list<tLigneReparation> lignes)
    {
        tReparation r;
        r.idVehicule = idVehicule;
        r.dateReparation = date;
        // Lines are numbered from 1, so the first one given lands in lignes[1].
        int i = 1;
        for (const tLigneReparation &l : lignes)
            r.lignes[i++] = l;
        return r;
    }

    // Answers are queued under the dialog's name and must be there before the tested code opens
    // it.
    static void repond(int reponse, int n = 1)
    {
        for (int i = 0; i < n; ++i)
            Modal::queueAnswer(QStringLiteral("frmORVMsgBox"), reponse);
    }
};
