/*
 * Gives grid tests a known starting point and the tools to fill and compare grids. SetUp resets
 * the process-wide settings and tables, then points the global links at controls the fixture owns;
 * TearDown unhooks them again. A test registers vehicles first, appends records built with plein
 * and depense, fills a grid through the code under test, and takes an instantane of it. Two such
 * pictures are compared with ==, and premiereDifference puts a mismatch into words.
 */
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
#include <vector>

// GoogleTest finds this overload by argument lookup, since QString and this function both live in
// the global namespace; failed comparisons then show the text in quotes.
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

        // The first entry added to an empty combo box becomes the current one, so tests start in
        // the mode labelled Msg(544) unless they select the other.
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
        // The links hold raw pointers to members of this fixture. They are cleared here because
        // those members are destroyed right after TearDown, while the globals live on into the
        // next test.
        grillesPrincipales = GrillesPrincipales{};
        mainWindowLink = MainWindowLink{};
        UserLocale::reset();
    }

    // Puts a vehicle in a slot and checks it in the selector.
    void vehicule(int slot, int16_t id, const QString &nom, uint8_t decimales = 0)
    {
        // Slot and id are separate: the slot is the place in the table, the id is what plein and
        // depense refer to. Reusing a slot overwrites these fields of its vehicle.
        tVehicule &v = GLLesVehicules[slot];
        v.id = id;
        v.nom = nom;
        v.immatriculation = QStringLiteral("AB-%1").arg(id);
        v.nbDecimales = decimales;
        // Keeps the highest id whatever the order of calls: id 5 followed by id 3 still leaves at
        // least 5.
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
    // Runs over the whole table, so records from earlier calls lose their mark as well.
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

// Everything a grid shows: texts, colours and alignment of every cell, and the
// row heights. Two grids that compare equal look the same to the user.
struct CelluleVue
{
    QString texte;
    int32_t encre = 0;
    int32_t fond = 0;
    int16_t alignement = 0;
    bool operator==(const CelluleVue &) const = default;
};
struct VueGrille
{
    std::vector<std::vector<CelluleVue>> cellules;
    std::vector<int32_t> hauteurs;
    // Vectors of different length are unequal, so a missing row or column counts as a difference
    // too.
    bool operator==(const VueGrille &) const = default;
};

inline VueGrille instantane(FlexGrid &g)
{
    // Text and cell colours are read from the current cell, so the loop has to move it; the
    // position is kept here and put back at the end.
    const int32_t row = g.Row(), col = g.Col();
    VueGrille i;
    for (int32_t r = 0; r < g.Rows(); ++r) {
        i.hauteurs.push_back(g.RowHeight(r));
        std::vector<CelluleVue> ligne;
        for (int32_t c = 0; c < g.Cols(); ++c) {
            g.setRow(r);
            g.setCol(c);
            ligne.push_back({g.Text(), g.CellForeColor(), g.CellBackColor(), g.CellAlignment()});
        }
        i.cellules.push_back(std::move(ligne));
    }
    if (g.Rows() > 0 && g.Cols() > 0) {
        g.setRow(std::min(row, g.Rows() - 1));
        g.setCol(std::min(col, g.Cols() - 1));
    }
    return i;
}

// The first difference between two grids, for a failure message.
inline std::string premiereDifference(const VueGrille &a, const VueGrille &b)
{
    // Row counts are compared first, so that one row index is valid in both pictures below.
    if (a.cellules.size() != b.cellules.size())
        return "rows " + std::to_string(a.cellules.size()) + " vs " + std::to_string(b.cellules.size());
    for (std::size_t r = 0; r < a.cellules.size(); ++r) {
        if (a.hauteurs[r] != b.hauteurs[r])
            return "height of row " + std::to_string(r);
        for (std::size_t c = 0; c < a.cellules[r].size() && c < b.cellules[r].size(); ++c) {
            const CelluleVue &x = a.cellules[r][c], &y = b.cellules[r][c];
            if (!(x == y))
                return "cell (" + std::to_string(r) + ", " + std::to_string(c) + "): \"" + x.texte.toStdString() +
                       "\" fore " + std::to_string(x.encre) + " back " + std::to_string(x.fond) + " align " +
                       std::to_string(x.alignement) + " vs \"" + y.texte.toStdString() + "\" fore " +
                       std::to_string(y.encre) + " back " + std::to_string(y.fond) + " align " +
                       std::to_string(y.alignement);
        }
    }
    return {};
}
