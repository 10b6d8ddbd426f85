#include "reports/RapportTable.h"
#include "reports/tests/RapportFixture_test.h"

namespace {

// The cell of a period key for a slot, or a failure when the table lacks it.
const tCaseRapport &caseDe(const TableRapport &t, int32_t cle, int slot)
{
    const int r = t.ligneDe(cle);
    EXPECT_GT(r, 0) << cle;
    return t.cell(std::max(r, 1), slot);
}

} // namespace

// The spreading examples: each month or year receives the share of days.
TEST_F(RapportTest, InterpolationPartageLesJours)
{
    struct Cas
    {
        OleDate q, p;
        bool annees;
        std::vector<std::pair<int32_t, double>> parts; // key, share of 1
    };
    const Cas cas[] = {
        {jour(2007, 12, 20), jour(2008, 1, 10), false, {{200712, 11.0 / 21}, {200801, 10.0 / 21}}},
        {jour(2007, 12, 20), jour(2008, 1, 10), true, {{2007, 11.0 / 21}, {2008, 10.0 / 21}}},
        {jour(2006, 3, 15), jour(2006, 5, 10), false, {{200603, 16.0 / 56}, {200604, 30.0 / 56}, {200605, 10.0 / 56}}},
        {jour(2008, 1, 31), jour(2008, 3, 1), false, {{200801, 0}, {200802, 28.0 / 29}, {200803, 1.0 / 29}}},
        // A February 29 as the earlier date leaves nothing in February.
        {jour(2008, 2, 29), jour(2008, 3, 10), false, {{200802, 0}, {200803, 1}}},
        // A purchase after the first fill-up puts everything in its period.
        {jour(2008, 5, 31), jour(2008, 4, 10), false, {{200805, 1}, {200804, 0}}},
    };
    vehicule(1, 1, QStringLiteral("Clio"), QStringLiteral("AB"), 0, jour(2006, 1, 1));
    for (const Cas &c : cas) {
        TableRapport t;
        t.periode.annees = c.annees;
        t.nbPeriodes = c.annees ? 3 : 36;
        t.lignes.assign(t.nbPeriodes + 1, {});
        int32_t cle = c.annees ? 2006 : 200601;
        for (int r = 1; r <= t.nbPeriodes; ++r) {
            t.lignes[r][1].periode = cle;
            cle = c.annees ? cle + 1 : (cle % 100 == 12 ? (cle / 100 + 1) * 100 + 1 : cle + 1);
        }
        interpolation(t, c.p, c.q, 210.0, 42.0f, 1);
        for (const auto &[k, part] : c.parts) {
            EXPECT_NEAR(caseDe(t, k, 1).kilometrageInterpole, 210.0 * part, 1e-9) << k;
            EXPECT_NEAR(caseDe(t, k, 1).depenseCarburantInterpolee, 42.0 * part, 1e-4) << k;
        }
    }
}

TEST_F(RapportTest, LibellesDesPeriodes)
{
    EXPECT_EQ(convDateLgStr(200511, false), QStringLiteral("11/2005"));
    EXPECT_EQ(convDateLgStr(200603, false), QStringLiteral("03/2006"));
    EXPECT_EQ(convDateLgStr(2006, true), QStringLiteral("2006"));
}

// The span runs from the earliest record of any kind to the latest, expenses
// after the last fill-up included; a free slot keeps an empty column.
TEST_F(RapportTest, EtendueCouvreTousLesEnregistrements)
{
    vehicule(3, 7, QStringLiteral("Clio"), QStringLiteral("AB"), 1000, jour(2004, 5, 3));
    plein(7, jour(2005, 1, 10), 1500, 40, 50);
    plein(7, jour(2008, 6, 2), 9000, 40, 60);
    depense(7, jour(2008, 9, 15), 120);
    const TableRapport t = nbDateRapport({false, false, 0});
    ASSERT_EQ(t.nbPeriodes, (2008 - 2004) * 12 + 9 - 5 + 1);
    EXPECT_EQ(t.cell(1, 3).periode, 200405);
    EXPECT_EQ(t.cell(t.nbPeriodes, 3).periode, 200809);
    EXPECT_FLOAT_EQ(caseDe(t, 200809, 3).depenseAutre, 120);
    EXPECT_DOUBLE_EQ(caseDe(t, 200501, 3).kilometrage, 500); // from the starting odometer
    for (int r = 1; r <= t.nbPeriodes; ++r)
        EXPECT_EQ(t.cell(r, 2).kilometrage, 0);

    const TableRapport annees = nbDateRapport({true, false, 0});
    EXPECT_EQ(annees.nbPeriodes, 5);
    EXPECT_EQ(annees.cell(1, 3).periode, 2004);
}

TEST_F(RapportTest, SansEnregistrementUnePeriodeVide)
{
    const TableRapport t = nbDateRapport({false, false, 0});
    ASSERT_EQ(t.nbPeriodes, 1);
    EXPECT_EQ(t.cell(1, 1).periode, clePeriode(Ole::today(), false));
}

// One-year report of 2007: a January 2008 fill-up adds only its December
// share; an expense of 3 January 2008 is accepted but placed nowhere; a 2006
// fill-up goes to the plain running values only.
TEST_F(RapportTest, RapportDUneAnnee)
{
    vehicule(1, 1, QStringLiteral("Clio"), QStringLiteral("AB"), 0, jour(2006, 3, 1));
    GLLesVehicules[1].prixPleinDepart = 50;
    GLLesVehicules[1].prixAchat = 1000;
    plein(1, jour(2006, 6, 1), 1000, 40, 60);
    plein(1, jour(2007, 12, 20), 2000, 40, 70);
    plein(1, jour(2008, 1, 10), 2210, 40, 42);
    depense(1, jour(2008, 1, 3), 99);
    const TableRapport t = nbDateRapport({false, true, 2007});
    ASSERT_EQ(t.nbPeriodes, 12);
    EXPECT_EQ(t.cell(1, 1).periode, 200701);
    const tCaseRapport &dec = caseDe(t, 200712, 1);
    EXPECT_DOUBLE_EQ(dec.kilometrage, 1000);
    // December receives 11/21 of the January fill-up's 210.
    const double partJanvier = 210.0 * 11 / 21;
    double partJuin = 0; // of the December fill-up, spread from June 2006 on
    {
        int total = 29 + 31 + 31 + 30 + 31 + 30 + 31 + 31 + 28 + 31 + 30 + 31 + 30 + 31 + 31 + 30 + 31 + 30 + 20;
        partJuin = 1000.0 * 20 / total;
    }
    EXPECT_NEAR(dec.kilometrageInterpole, partJanvier + partJuin, 1e-6);
    for (int r = 1; r <= 12; ++r)
        EXPECT_EQ(t.cell(r, 1).depenseAutre, 0);
    // Plain real cost of December: purchase + first fill + 2006's fill-up
    // carried, over the distance since the start.
    EXPECT_NEAR(dec.coutReel, (1000 + 50 + 60 + 70) / 2000.0, 1e-5);
}

TEST_F(RapportTest, PrixDuPremierPleinDansLeMoisDAchat)
{
    vehicule(1, 1, QStringLiteral("Clio"), QStringLiteral("AB"), 0, jour(2006, 3, 5));
    GLLesVehicules[1].prixPleinDepart = 50;
    plein(1, jour(2006, 3, 25), 100, 10, 20);
    const TableRapport t = nbDateRapport({false, false, 0});
    const tCaseRapport &mars = caseDe(t, 200603, 1);
    EXPECT_FLOAT_EQ(mars.depenseCarburant, 70);
    EXPECT_FLOAT_EQ(mars.depenseCarburantInterpolee, 70);
    EXPECT_FLOAT_EQ(mars.coutKm, 0.7f);
    EXPECT_FLOAT_EQ(mars.coutReel, 0.7f);
}
