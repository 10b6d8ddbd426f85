/*
 * Gives each statistics test a known set of global tables to compute on. SetUp empties the record
 * store and then fills the tables, so whatever a test adds must come after it. Tests append
 * fill-ups with plein, adjust the row it returns, and pass a selection to the calculations, which
 * read the same globals. TearDown empties the store again and drops the French locale.
 */
#pragma once

// A small world for the statistics tests: two vehicles, three trip types,
// two fuels, two expense kinds, French regional settings, no window.

#include "core/GLDate.h"
#include "core/Settings.h"
#include "core/Translate.h"
#include "platform/UserLocale.h"
#include "statistics/Statistiques.h"
#include "store/MainWindowLink.h"
#include "store/Tables.h"
#include "store/dataBase.h"

#include <QDate>
#include <gtest/gtest.h>

inline OleDate jour(int y, int m, int d)
{
    return Ole::fromDate(QDate(y, m, d));
}

class StatsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        UserLocale::set(QLocale(QLocale::French, QLocale::France));
        mainWindowLink = MainWindowLink{};
        resetRecordStore();
        GLInitMois();
        GLNombreDigitMontant = 2;
        GLLesCarburants[1] = {1, QStringLiteral("Gazole")};
        GLLesCarburants[2] = {2, QStringLiteral("SP95")};
        // Slot and id differ from here on: idTypeParcours = 4 means Autoroute, held in slot 2.
        GLLesTypesParcours[1] = {1, QStringLiteral("Ville")};
        GLLesTypesParcours[2] = {4, QStringLiteral("Autoroute")};
        GLLesTypesParcours[3] = {6, QStringLiteral("Mixte")};
        GLLesEntretiens.assign(4, tLibelle30{});
        GLLesEntretiens[1] = {1, QStringLiteral("Vidange")};
        GLLesEntretiens[2] = {2, QStringLiteral("Pneus")};
        GLNbEntretiens = 3;
        vehicule(1, 1, QStringLiteral("Clio"), QStringLiteral("AB-123"));
        vehicule(2, 2, QStringLiteral("Kangoo"), QStringLiteral("CD-456"));
        GLIdVehiculeCourant = 1;
    }

    void TearDown() override
    {
        resetRecordStore();
        UserLocale::reset();
    }

    static tVehicule &vehicule(int slot, int16_t id, const QString &nom, const QString &immat)
    {
        tVehicule &v = GLLesVehicules[slot];
        v.id = id;
        v.nom = nom;
        v.immatriculation = immat;
        v.idCarburant = 1;
        // The expected ranges rest on this volume: 50 litres at 6 per 100 km give 833,33 km.
        v.volumePrincipal = 50;
        v.volumeSecond = 30;
        return v;
    }

    // A fill-up appended as the store keeps it (table order), with its
    // derived distance and consumption given.
    static tPlein &plein(int16_t idVehicule, OleDate date, double distance, float quantite, float conso)
    {
        tPlein p;
        p.idVehicule = idVehicule;
        p.datePlein = date;
        p.distance = distance;
        p.quantite = quantite;
        p.prixUnitaire = 1.5f;
        // Computed once, 40 litres giving 60; a test that later changes prixUnitaire leaves this
        // amount as it was.
        p.montant = quantite * 1.5f;
        p.consommation = conso;
        p.idTypeParcours = 1;
        const int row = GLNbPleins;
        GLLesPleins.redimPreserve(row + 1);
        GLLesPleins[row] = p;
        ++GLNbPleins;
        // The row after the last fill-up is kept blank, which is why the resize above asks for
        // index row + 1.
        GLLesPleins[GLNbPleins] = tPlein{};
        // Finish with this reference before the next call, which resizes the array.
        return GLLesPleins[row];
    }

    // The selection of one or more vehicles, every record and trip type.
    static SelectionStat selection(const QStringList &vehicules = {QStringLiteral("Clio (AB-123)")})
    {
        SelectionStat s = selectionInitiale();
        // Each text must match the nom and immatriculation given in SetUp; an empty list selects
        // no vehicle.
        s.vehicules = vehicules;
        return s;
    }
};
