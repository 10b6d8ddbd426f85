#pragma once

// A clean record store and three stand-alone grids registered as the main
// window's, with the selector controls the filter reads.

#include "core/GLDate.h"
#include "core/Settings.h"
#include "core/Translate.h"
#include "mainwindow/Grille.h"
#include "platform/FlexGrid.h"
#include "platform/OleDate.h"
#include "platform/UserLocale.h"
#include "store/ListControls.h"
#include "store/MainWindowLink.h"
#include "store/Tables.h"
#include "store/dataBase.h"

#include <QComboBox>
#include <QDate>
#include <QLineEdit>
#include <QListWidget>
#include <gtest/gtest.h>

#include <memory>
#include <ostream>

inline void PrintTo(const QString &text, std::ostream *os)
{
    *os << '"' << text.toStdString() << '"';
}

class GrilleTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        UserLocale::set(QLocale(QLocale::French, QLocale::France));
        GLLesMessages.fill(QString());
        mainWindowLink = MainWindowLink{};
        resetRecordStore();
        initOrdresColonnes();
        GLLibelleTousVehicules = QStringLiteral("Tous les véhicules");
        GLCurrentFormatDate = 3;
        GLAfficherPlein = 0;
        GLAfficherDepense = 0;
        GLCouleurVehiculeGrille = 0;
        GLSymboleRetourChariotCommentaire = QStringLiteral(" / ");

        carnet = std::make_unique<FlexGrid>();
        reparation = std::make_unique<FlexGrid>();
        cuve = std::make_unique<FlexGrid>();
        carnet->setFixedRows(1);
        grillesPrincipales = GrillesPrincipales{};
        grillesPrincipales.MSFlexGridCarnet = carnet.get();
        grillesPrincipales.MSFlexGridReparation = reparation.get();
        grillesPrincipales.MSFlexGridCuve = cuve.get();

        modes.addItem(Msg(544));
        modes.addItem(Msg(545));
        markAsCheckList(&vehicules);
        markAsCheckList(&types);
        mainWindowLink.cboVehiculeGroupe = &modes;
        mainWindowLink.cbovehicule = &selection;
        mainWindowLink.lstVehicule = &vehicules;
        mainWindowLink.lstAffichageDepenses = &types;
    }
    void TearDown() override
    {
        grillesPrincipales = GrillesPrincipales{};
        mainWindowLink = MainWindowLink{};
        UserLocale::reset();
    }

    // Puts a vehicle in a slot and checks it in the selector.
    void vehicule(int slot, int16_t id, const QString &nom, uint8_t decimales = 0)
    {
        tVehicule &v = GLLesVehicules[slot];
        v.id = id;
        v.nom = nom;
        v.immatriculation = QStringLiteral("AB-%1").arg(id);
        v.nbDecimales = decimales;
        GLDernierIdVehicule = std::max(GLDernierIdVehicule, id);
        RempliListeVehicules();
    }

    std::unique_ptr<FlexGrid> carnet;
    std::unique_ptr<FlexGrid> reparation;
    std::unique_ptr<FlexGrid> cuve;
    QComboBox modes;
    QLineEdit selection;
    QListWidget vehicules;
    QListWidget types;
};

inline OleDate jour(int y, int m, int d)
{
    return Ole::fromDate(QDate(y, m, d));
}

inline tPlein plein(int16_t idVehicule, OleDate date, double km = 1000, float quantite = 40)
{
    tPlein p;
    p.idVehicule = idVehicule;
    p.datePlein = date;
    p.kilometrage = km;
    p.quantite = quantite;
    return p;
}

inline tReparation depense(int16_t idVehicule, OleDate date, float montant = 10)
{
    tReparation r;
    r.idVehicule = idVehicule;
    r.dateReparation = date;
    r.montant = montant;
    return r;
}

// Appends records in table order, without their new-record marks.
inline void ajoutePleins(std::initializer_list<tPlein> records)
{
    for (const tPlein &p : records)
        ajoutePlein(p);
    for (int i = 0; i <= GLNbPleins; ++i)
        GLLesPleins[i].nouveau = 0;
}

inline void ajouteDepenses(std::initializer_list<tReparation> records)
{
    for (const tReparation &r : records)
        ajouteReparation(r);
    for (int i = 0; i <= GLNbReparations; ++i)
        GLLesReparations[i].nouveau = 0;
}
