#pragma once

// A clean record store with two fuels for every test, no main window, and
// small builders of vehicles and records.

#include "core/Translate.h"
#include "platform/Modal.h"
#include "platform/OleDate.h"
#include "platform/UserLocale.h"
#include "store/ListControls.h"
#include "store/MainWindowLink.h"
#include "store/Tables.h"
#include "store/dataBase.h"
#include "vehicles/VehiculesLink.h"

#include <QComboBox>
#include <QDate>
#include <QLineEdit>
#include <QListWidget>
#include <QStringList>
#include <gtest/gtest.h>

class VehiculesTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        mainWindowLink = MainWindowLink{};
        vehiculesLink = VehiculesLink{};
        resetRecordStore();
        ModeSaisie = 0;
        UserLocale::set(QLocale(QLocale::French, QLocale::France));
        GLLibelleTousVehicules = QStringLiteral("Tous les véhicules");
        GLLibelleSelectionMultiple = QStringLiteral("Sélection multiple");
        GLLesCarburants[1] = tLibelle20{1, QStringLiteral("Gazole")};
        GLLesCarburants[2] = tLibelle20{2, QStringLiteral("Essence")};
    }
    void TearDown() override
    {
        mainWindowLink = MainWindowLink{};
        vehiculesLink = VehiculesLink{};
        UserLocale::reset();
    }
};

// The main window's vehicle selector: mode box (vehicles), tick list and
// summary, linked as the main window links them.
struct SelecteurPrincipal
{
    SelecteurPrincipal()
    {
        markAsCheckList(&liste);
        mode.addItems({Msg(544), Msg(545)});
        mainWindowLink.lstVehicule = &liste;
        mainWindowLink.cboVehiculeGroupe = &mode;
        mainWindowLink.cbovehicule = &resume;
    }
    QListWidget liste;
    QComboBox mode;
    QLineEdit resume;
};

inline OleDate jour(int y, int m, int d)
{
    return Ole::fromDate(QDate(y, m, d));
}

// A vehicle in a slot, with its id, name, registration and starting odometer.
inline tVehicule &vehicule(int slot, int16_t id, const QString &nom, const QString &immat, double kmDepart = 1000,
                           int16_t idCarburant = 1)
{
    tVehicule &v = GLLesVehicules[slot];
    v.id = id;
    v.nom = nom;
    v.immatriculation = immat;
    v.kilometrage = kmDepart;
    v.kmAcquisition = kmDepart;
    v.idCarburant = idCarburant;
    if (GLDernierIdVehicule < id)
        GLDernierIdVehicule = id;
    return v;
}

inline tPlein plein(int16_t idVehicule, OleDate date, double km, float quantite, int16_t autreCarburant = 0)
{
    tPlein p;
    p.idVehicule = idVehicule;
    p.datePlein = date;
    p.kilometrage = km;
    p.quantite = quantite;
    p.idAutreCarburant = autreCarburant;
    p.idTypeParcours = 1;
    return p;
}

// Appends fill-ups in table order, without sorting.
inline void pleins(std::initializer_list<tPlein> records)
{
    for (const tPlein &p : records)
        ajoutePlein(p);
    for (int i = 0; i <= GLNbPleins; ++i)
        GLLesPleins[i].nouveau = 0;
}

inline void depenses(std::initializer_list<int16_t> idVehicules)
{
    for (const int16_t id : idVehicules) {
        tReparation r;
        r.idVehicule = id;
        r.montant = 10;
        ajouteReparation(r);
    }
    for (int i = 0; i <= GLNbReparations; ++i)
        GLLesReparations[i].nouveau = 0;
}

// The message boxes shown so far, their leading line break dropped.
inline QStringList messagesAffiches()
{
    QStringList texts = Modal::shownPrompts();
    for (QString &t : texts)
        t = t.trimmed();
    return texts;
}
