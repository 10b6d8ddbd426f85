#pragma once

// A clean record store for every test, and small builders of its records.

#include "platform/OleDate.h"
#include "platform/UserLocale.h"
#include "store/MainWindowLink.h"
#include "store/Tables.h"
#include "store/dataBase.h"

#include <QDate>
#include <gtest/gtest.h>

class StoreTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Names, dates and numbers as a French user has them, whatever the machine's locale.
        UserLocale::set(QLocale(QLocale::French, QLocale::France));
        mainWindowLink = MainWindowLink{};
        resetRecordStore();
        GLLibelleTousVehicules = QStringLiteral("Tous les véhicules");
    }
    void TearDown() override
    {
        mainWindowLink = MainWindowLink{};
        UserLocale::reset();
    }
};

inline OleDate jour(int y, int m, int d)
{
    return Ole::fromDate(QDate(y, m, d));
}

// Puts a vehicle in a slot; returns the slot.
inline int16_t vehicule(int slot, int16_t id, const QString &nom, const QString &immat = QStringLiteral("AA-1"),
                        double kmDepart = 0, int16_t compteurDistance = -1)
{
    tVehicule &v = GLLesVehicules[slot];
    v.id = id;
    v.nom = nom;
    v.immatriculation = immat;
    v.kilometrage = kmDepart;
    v.compteurDistance = compteurDistance;
    if (GLDernierIdVehicule < id)
        GLDernierIdVehicule = id;
    return static_cast<int16_t>(slot);
}

inline tPlein plein(int16_t idVehicule, OleDate date, double km, float quantite, int16_t partiel = 0,
                    int16_t secondReservoir = 0, double autreReservoir = 0)
{
    tPlein p;
    p.idVehicule = idVehicule;
    p.datePlein = date;
    p.kilometrage = km;
    p.quantite = quantite;
    p.pleinPartiel = partiel;
    p.pleinSecondReservoir = secondReservoir;
    p.distanceAutreReservoir = autreReservoir;
    p.idTypeParcours = 1;
    return p;
}

// Appends fill-ups in the order given (already in table order), without sorting.
inline void pleins(std::initializer_list<tPlein> records)
{
    for (const tPlein &p : records)
        ajoutePlein(p);
    for (int i = 0; i <= GLNbPleins; ++i)
        GLLesPleins[i].nouveau = 0;
}

inline tReparation depense(int16_t idVehicule, OleDate date, float montant = 10)
{
    tReparation r;
    r.idVehicule = idVehicule;
    r.dateReparation = date;
    r.montant = montant;
    return r;
}
