/*
 * Checks how a table of periods becomes the report window's two listings and its labels for
 * minimum, average and maximum. Each test builds a month table by hand, fills the cells of one
 * series and passes it with a set of choices through the calculation. The expected texts are then
 * compared as displayed, with decimal commas. Vehicles come from the fixture's global list, so a
 * test registers them before calculating: names and purchase dates are taken from there.
 */
#include "core/Translate.h"
#include "reports/RapportSeries.h"
#include "reports/tests/RapportFixture_test.h"

namespace {

// A month table from first, n rows, with every cell's key and slot.
TableRapport tableMois(int32_t premiere, int n)
{
    TableRapport t;
    t.nbPeriodes = static_cast<int16_t>(n);
    // One row more than n, because rows are numbered from 1 and row 0 stays unused.
    t.lignes.assign(n + 1, {});
    int32_t cle = premiere;
    for (int r = 1; r <= n; ++r) {
        for (int v = 1; v <= NbMaxVehicules; ++v) {
            t.lignes[r][v].periode = cle;
            t.lignes[r][v].vehicule = static_cast<int16_t>(v);
        }
        // Keys are year * 100 + month. After 200612 comes (2006 + 1) * 100 + 1 = 200701; any other
        // month just adds 1.
        cle = cle % 100 == 12 ? (cle / 100 + 1) * 100 + 1 : cle + 1;
    }
    return t;
}

// The order matters: lignesAffichees first sets the range of rows to show in r, and findData then
// completes the same result.
ResultatRapport calcule(const TableRapport &t, const ChoixRapport &choix)
{
    ResultatRapport r;
    lignesAffichees(t, choix, r.firstX, r.lastX);
    findData(t, choix, QStringLiteral("Euro"), r);
    return r;
}

} // namespace

// The purchase in May 2006 precedes the table, so both months are listed. The closing lines give
// (45,20 + 60,00) / 2 = 52,60 and the sum 105,20. The tooltip of the maximum shows 60 / 28 = 2,14.
TEST_F(RapportTest, ListingMoyenneEtTotalDUnVehicule)
{
    vehicule(1, 1, QStringLiteral("Clio"), QStringLiteral("AB-1"), 0, jour(2006, 5, 1));
    TableRapport t = tableMois(200701, 2);
    t.cell(1, 1).depenseCarburant = t.cell(1, 1).depenseCarburantInterpolee = 45.2f;
    t.cell(2, 1).depenseCarburant = t.cell(2, 1).depenseCarburantInterpolee = 60;
    ChoixRapport choix;
    choix.serie = Serie::DepenseCarburant;
    choix.vehicules = {1};
    const ResultatRapport r = calcule(t, choix);
    const QStringList attendu = {QStringLiteral("*Clio (AB-1) *"), QStringLiteral("01/2007 -> 45,20"),
                                 QStringLiteral("02/2007 -> 60,00"), Msg(266) + QStringLiteral("52,60"),
                                 Msg(267) + QStringLiteral("105,20")};
    EXPECT_EQ(r.lstDepenses, attendu);
    EXPECT_EQ(r.etiquettes.at(QStringLiteral("lblDepense_min")).texte, QStringLiteral("45,20"));
    EXPECT_EQ(r.etiquettes.at(QStringLiteral("lblDepense_max_date")).texte, QStringLiteral("02/2007"));
    EXPECT_EQ(r.etiquettes.at(QStringLiteral("lblDepense_max_vehicule")).texte, QStringLiteral("Clio"));
    // February divides by 28 for the value per day.
    EXPECT_EQ(r.etiquettes.at(QStringLiteral("lblDepense_max")).bulle,
              Msg(264) + QStringLiteral("2,14 Euro") + Msg(268));
}

// Distances 0, 0, 120, 0, 80: trimmed, the two leading rows leave the count.
TEST_F(RapportTest, ValeursNullesSupprimeesOuNon)
{
    vehicule(1, 1, QStringLiteral("Clio"), QStringLiteral("AB-1"), 0, jour(2006, 1, 1));
    TableRapport t = tableMois(200601, 5);
    const double km[] = {0, 0, 120, 0, 80};
    // Plain and interpolated distances are equal, so the result does not depend on the
    // interpolation choice.
    for (int r = 1; r <= 5; ++r)
        t.cell(r, 1).kilometrage = t.cell(r, 1).kilometrageInterpole = km[r - 1];
    for (const bool zero : {true, false}) {
        ChoixRapport choix;
        choix.zero = zero;
        choix.vehicules = {1};
        const ResultatRapport r = calcule(t, choix);
        // Trimmed, the range is rows 3 to 5 and the average 200 / 3 = 66,67: the zero in row 4
        // still counts. Untrimmed it is 200 / 5 = 40,00.
        EXPECT_EQ(r.etiquettes.at(QStringLiteral("lblKm_moy")).texte,
                  zero ? QStringLiteral("66,67") : QStringLiteral("40,00"));
        // The zero inside the trimmed range is counted in the average but passed over for the
        // minimum, which is 80 and not 0.
        EXPECT_EQ(r.etiquettes.at(QStringLiteral("lblKm_min")).texte,
                  zero ? QStringLiteral("80,00") : QStringLiteral("0,00"));
        EXPECT_EQ(r.firstX, zero ? 3 : 1);
    }
}

// Without a chosen vehicle the listings stay empty and the labels show the unknown mark instead of
// a zero. Whether the cost is visible depends on the series alone, so it is checked even here.
TEST_F(RapportTest, AucunVehiculeTout_Inconnu)
{
    TableRapport t = tableMois(200601, 3);
    for (const Serie serie : {Serie::Kilometrage, Serie::Carburant}) {
        ChoixRapport choix;
        choix.serie = serie;
        const ResultatRapport r = calcule(t, choix);
        EXPECT_TRUE(r.lstKilometrage.isEmpty());
        EXPECT_TRUE(r.lstDepenses.isEmpty());
        for (const char *nom : {"lblKm_min", "lblKm_moy", "lblDepense_max", "lblCout_moy", "lblCout"})
            EXPECT_EQ(r.etiquettes.at(QString::fromLatin1(nom)).texte, QStringLiteral("?.??")) << nom;
        EXPECT_EQ(r.coutVisible, serie != Serie::Carburant);
    }
}

// A vehicle bought in May: its earlier rows are neither listed nor counted;
// two vehicles each get their heading and closing lines.
TEST_F(RapportTest, AchatEtDeuxVehicules)
{
    vehicule(1, 1, QStringLiteral("Clio"), QStringLiteral("A"), 0, jour(2006, 5, 10));
    vehicule(2, 2, QStringLiteral("Zoe"), QStringLiteral("B"), 0, jour(2005, 1, 1));
    TableRapport t = tableMois(200601, 6);
    for (int r = 1; r <= 6; ++r) {
        t.cell(r, 1).recette = 10;
        t.cell(r, 2).recette = 20.0f * r;
    }
    ChoixRapport choix;
    choix.serie = Serie::Recette;
    choix.zero = false;
    choix.vehicules = {1, 2};
    const ResultatRapport r = calcule(t, choix);
    // Heading, listed rows, then average and total. The Clio has only May and June, since the
    // month of purchase itself counts; the Zoe has all six rows.
    EXPECT_EQ(r.lstDepenses.size(), (1 + 2 + 2) + (1 + 6 + 2));
    EXPECT_EQ(r.lstDepenses.at(1), QStringLiteral("05/2006 -> 10,00"));
    // Index 4 closes the Clio's block with 10 + 10, before the Zoe's heading.
    EXPECT_EQ(r.lstDepenses.at(4), Msg(267) + QStringLiteral("20,00"));
    // The extremes are taken over both vehicles: the Zoe's 20 * 6 = 120 in June is the maximum,
    // the Clio's 10 the minimum, below the Zoe's 20 of January.
    EXPECT_EQ(r.etiquettes.at(QStringLiteral("lblDepense_max_vehicule")).texte, QStringLiteral("Zoe"));
    EXPECT_EQ(r.etiquettes.at(QStringLiteral("lblDepense_max_date")).texte, QStringLiteral("06/2006"));
    EXPECT_EQ(r.etiquettes.at(QStringLiteral("lblDepense_min_vehicule")).texte, QStringLiteral("Clio"));
}

// Running totals: the distance grows row by row; no closing lines; a
// negative cost per distance is the minimum while the maximum stays unknown.
TEST_F(RapportTest, TotauxCumulesEtCoutsNegatifs)
{
    vehicule(1, 1, QStringLiteral("Clio"), QStringLiteral("A"), 0, jour(2006, 1, 1));
    TableRapport t = tableMois(200601, 3);
    for (int r = 1; r <= 3; ++r) {
        t.cell(r, 1).kilometrage = 100;
        t.cell(r, 1).coutKm = -0.5f * r;
    }
    ChoixRapport choix;
    choix.serie = Serie::KilometrageTotal;
    // Only the plain distance is filled, not its interpolated twin.
    choix.interpoler = false;
    choix.vehicules = {1};
    ResultatRapport r = calcule(t, choix);
    // The last line is still a month, 100 + 100 + 100, which shows that no average or total
    // follows.
    EXPECT_EQ(r.lstKilometrage.last(), QStringLiteral("03/2006 -> 300,00"));
    EXPECT_EQ(r.lstDepenses.last(), QStringLiteral("03/2006 -> 0,00"));
    EXPECT_FALSE(r.coutVisible);

    choix.serie = Serie::Cout;
    r = calcule(t, choix);
    // The costs are -0,50, -1,00 and -1,50. All are negative, so none qualifies as a maximum, yet
    // they do enter the average of -1,00.
    EXPECT_EQ(r.etiquettes.at(QStringLiteral("lblCout_min")).texte, QStringLiteral("-1,50"));
    EXPECT_EQ(r.etiquettes.at(QStringLiteral("lblCout_max")).texte, QStringLiteral("?.??"));
    // The average is the last line but one; the total follows it.
    EXPECT_EQ(r.lstDepenses.at(r.lstDepenses.size() - 2), Msg(266) + QStringLiteral("-1,00"));
}

// The divisor comes from the label: 28 days for 02/2007, 31 for 03/2007, 365 for 2007. A bare year
// read as a month cannot be resolved and gives the question marks.
TEST_F(RapportTest, ValeurParJour)
{
    EXPECT_EQ(moyenneJournaliere(280, QStringLiteral("02/2007"), true), QStringLiteral("10,00"));
    EXPECT_EQ(moyenneJournaliere(310, QStringLiteral("03/2007"), true), QStringLiteral("10,00"));
    EXPECT_EQ(moyenneJournaliere(365, QStringLiteral("2007"), false), QStringLiteral("1,00"));
    EXPECT_EQ(moyenneJournaliere(1, QStringLiteral("2007"), true), QStringLiteral("??"));
}
