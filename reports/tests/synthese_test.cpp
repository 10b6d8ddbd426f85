/*
 * Checks the calculations behind the summary, the general report and the periodicity table,
 * together with the formats they share. The tests put kinds, vehicles, fill-ups and expenses into
 * the program's global lists, run a calculation and read the resulting grid cell by cell as text.
 * The kind list must be set before the calculation runs. Each calculation also takes a progress
 * callback whose result decides whether it goes on.
 */
#include "core/Translate.h"
#include "reports/SyntheseCalculs.h"
#include "reports/tests/RapportFixture_test.h"

namespace {

// Returning true lets the calculation continue; the cancel case passes its own callback that
// returns false.
const EtapeProgression toujours = [](const QString &) { return true; };

// Replaces the whole global kind list by three blank entries and fills entry 1 only, so kinds from
// an earlier call do not remain.
void genre(int16_t id, const QString &nom)
{
    GLLesEntretiens.assign(3, tLibelle30{});
    GLLesEntretiens[1] = {id, nom};
    GLNbEntretiens = 2;
}

} // namespace

TEST_F(RapportTest, FormatsDesSyntheses)
{
    // The change is relative to the first value: (6 - 5) / 5 = 20 %, (3 - 4) / 4 = -25 %. A zero
    // on either side gives no text at all.
    EXPECT_EQ(FormatEcartPourcent(5, 6), QStringLiteral(" (20,00 %)"));
    EXPECT_EQ(FormatEcartPourcent(4, 3), QStringLiteral(" (-25,00 %)"));
    EXPECT_EQ(FormatEcartPourcent(0, 3), QString());
    EXPECT_EQ(FormatEcartPourcent(4, 0), QString());

    // The number of decimals is chosen before rounding, so 99.999 keeps two and reads 100,00. The
    // sign counts as well: -2500 keeps two decimals where 1000 has none.
    const std::pair<double, const char *> grandeurs[] = {
        {1000, "1000"}, {150.26, "150,3"}, {99.999, "100,00"}, {-2500, "-2500,00"}};
    for (const auto &[v, texte] : grandeurs)
        EXPECT_EQ(FormatSelonGrandeur(v), QString::fromUtf8(texte)) << v;

    // Days stay days up to 30, then become months of 30 days (45 / 30 = 1,50) and years of 365
    // (400 / 365 = 1,10). Negative values and the very large starting values of a minimum read as
    // a dash, while 0 is a real interval. The flag marks a distance, which gets no unit.
    const std::tuple<double, bool, const char *> intervalles[] = {
        {30, false, "30,00j"}, {31, false, "1,03m "},    {45, false, "1,50m "}, {400, false, "1,10a "},
        {-1, false, "-"},      {2147483647, false, "-"}, {0, false, "0,00j"},   {9999999, true, "-"},
        {-5, true, "-"},       {1234.5, true, "1234,50"}};
    for (const auto &[v, distance, texte] : intervalles)
        EXPECT_EQ(FormatPeriodicite(v, distance), QString::fromUtf8(texte)) << v;
}

// Rows 9 and 10: less than a year in service gives the total itself per year
// unless interpolation is on; more than 30 days always gives a month's rate.
TEST_F(RapportTest, SyntheseCoutParAnEtParMois)
{
    genre(1, QStringLiteral("Vidange"));
    // Read once and passed on in the options, so the vehicle is exactly 200 days old for the whole
    // test, even across midnight.
    const OleDate aujourdhui = Ole::today();
    vehicule(1, 1, QStringLiteral("Clio"), QStringLiteral("A"), 0, aujourdhui - 200);
    depense(1, aujourdhui - 10, 1000, false, 0, 1, 1000);
    for (const bool interpoler : {false, true}) {
        OptionsSynthese o{interpoler, false, QStringLiteral("Euro"), aujourdhui};
        const ModeleGrille g = syntheseMain({1}, o, toujours);
        ASSERT_EQ(g.colonnes, 2);
        EXPECT_EQ(g(8, 1).texte, QStringLiteral("1000,00 Euro"));
        // Interpolated, 1000 over 200 days becomes 1000 * 365 / 200 = 1825.
        EXPECT_EQ(g(9, 1).texte, interpoler ? QStringLiteral("1825,00 Euro") : QStringLiteral("1000,00 Euro"));
        // 1825 / 12 = 152,08, the same with and without interpolation; the next row is 1000 / 200
        // = 5,00 per day.
        EXPECT_EQ(g(10, 1).texte, QStringLiteral("152,08 Euro"));
        EXPECT_EQ(g(11, 1).texte, QStringLiteral("5,00 Euro"));
        EXPECT_EQ(g(12, 1).texte, Msg(635)); // no fill-up
        EXPECT_EQ(g(5, 1).texte, GMsg(10));
        EXPECT_EQ(g(0, 1).texte, QStringLiteral("Clio"));
    }
    // No vehicle: the captions alone.
    const ModeleGrille vide = syntheseMain({}, {}, toujours);
    EXPECT_EQ(vide.colonnes, 1);
    EXPECT_EQ(vide.lignes, 19);
}

TEST_F(RapportTest, RapportGeneralLigneDesTotaux)
{
    genre(1, QStringLiteral("Pneus"));
    vehicule(1, 1, QStringLiteral("Clio"), QStringLiteral("A"), 0, jour(2006, 1, 1));
    vehicule(2, 2, QStringLiteral("Zoe"), QStringLiteral("B"), 0, jour(2006, 1, 1));
    plein(1, jour(2007, 3, 10), 500, 40, 60);
    plein(1, jour(2007, 6, 10), 1000, 40, 80);
    depense(2, jour(2007, 5, 4), 100, false, 0, 1, 100);
    depense(2, jour(2007, 8, 4), 50, true, 0, 1, 50);
    // Outside the year asked for, so 999 must appear in no figure.
    depense(2, jour(2008, 8, 4), 999, false, 0, 1, 999);
    const ModeleGrille g = rapportGeneral({1, 2}, {false, QStringLiteral("2007"), {}}, false, false, toujours);
    ASSERT_EQ(g.lignes, 4);
    // Both fill-ups of 2007 are summed, 60 + 80 = 140, and the last column is income less
    // expenses, here 0 - 140.
    const QStringList ligne1 = {QStringLiteral("Clio"),   QStringLiteral("0,000"), QStringLiteral("0,000"),
                                QStringLiteral("80,00"),  QStringLiteral("80,00"), QStringLiteral("0,00"),
                                QStringLiteral("140,00"), QStringLiteral("0,00"),  QStringLiteral("-140,00")};
    for (int c = 0; c < 9; ++c)
        EXPECT_EQ(g(1, c).texte, ligne1[c]) << c;
    EXPECT_EQ(g(2, 7).texte, QStringLiteral("100,00"));
    EXPECT_EQ(g(2, 5).texte, QStringLiteral("50,00"));
    // Averages divide by both vehicles, even one without a value: 80 litres give 40,00. The first
    // two figures are averages only and show a dash for the total. The balance is -140 + (50 -
    // 100) = -190.
    const QStringList totaux = {
        QStringLiteral("Moyenne ( Total )"), QStringLiteral("0,000 ( - )"),      QStringLiteral("0,000 ( - )"),
        QStringLiteral("40,00 ( 80,00 )"),   QStringLiteral("40,00 ( 80,00 )"),  QStringLiteral("25,00 ( 50,00 )"),
        QStringLiteral("70,00 ( 140,00 )"),  QStringLiteral("50,00 ( 100,00 )"), QStringLiteral("-95,00 ( -190,00 )")};
    for (int c = 0; c < 9; ++c)
        EXPECT_EQ(g(3, c).texte, totaux[c]) << c;

    // Month mode: March's fuel expense; the interpolation-only run leaves
    // the consumption columns to the window.
    const ModeleGrille mars =
        rapportGeneral({1, 2}, {true, QStringLiteral("2007"), GLLesMois[3].nom}, false, true, toujours);
    EXPECT_EQ(mars(1, 6).texte, QStringLiteral("60,00"));
    EXPECT_TRUE(mars(1, 3).texte.isEmpty());
    EXPECT_EQ(mars(0, 1).texte, Msg(834));

    // A cancel leaves the figures empty, headers and names shown.
    const ModeleGrille annule = rapportGeneral({1, 2}, {false, QStringLiteral("2007"), {}}, false, false,
                                               [](const QString &) { return false; });
    EXPECT_EQ(annule(1, 0).texte, QStringLiteral("Clio"));
    EXPECT_TRUE(annule(1, 6).texte.isEmpty());
}

// Prices, days and distances between records of one kind; a kind counts once
// per record and a record without odometer opens no distance.
TEST_F(RapportTest, PeriodiciteDesFrais)
{
    genre(4, QStringLiteral("Vidange"));
    vehicule(1, 1, QStringLiteral("Clio"), QStringLiteral("A"), 0, jour(2006, 1, 1));
    depense(1, jour(2007, 1, 1), 50, false, 1000, 4, 50);
    {
        // The depense calls pass one kind each, so this record with two lines of the same kind is
        // filled in by hand.
        tReparation r;
        r.idVehicule = 1;
        r.dateReparation = jour(2007, 2, 15);
        r.kilometrage = 2500;
        r.lignes[1] = {4, 1, 70, 0};
        r.lignes[2] = {4, 1, 10, 0};
        ajouteReparation(r);
        TriReparation();
    }
    // A free repair without odometer: it sets the lowest price to 0 and ends an interval of days,
    // but gives no distance.
    depense(1, jour(2007, 3, 17), 0, false, 0, 4, 0);
    const auto frais = accumuleFrais({1}, toujours);
    ASSERT_EQ(frais.size(), 1u);
    const AccumulateurFrais &a = frais[0][0];
    EXPECT_EQ(a.idEntretien, 4);
    // Three records count, though the sum takes all four lines: 50 + 70 + 10 + 0 = 130. The
    // maximum is the single line of 70, not that record's 80.
    EXPECT_EQ(a.prixNombre, 3);
    EXPECT_FLOAT_EQ(a.prixSomme, 130);
    EXPECT_FLOAT_EQ(a.prixMin, 0);
    EXPECT_FLOAT_EQ(a.prixMax, 70);
    // 1 January to 15 February is 45 days, from there to 17 March 30.
    EXPECT_EQ(a.joursNombre, 2);
    EXPECT_DOUBLE_EQ(a.joursMin, 30);
    EXPECT_DOUBLE_EQ(a.joursMax, 45);
    EXPECT_DOUBLE_EQ(a.kmNombre, 1);
    EXPECT_DOUBLE_EQ(a.kmMin, 1500);

    const ModeleGrille g = periodicite({1}, toujours);
    ASSERT_EQ(g.lignes, 2 + 4 + 1);
    ASSERT_EQ(g.colonnes, 4);
    EXPECT_EQ(g(2, 0).texte, QStringLiteral("Vidange"));
    EXPECT_EQ(g(4, 0).texte, QStringLiteral("Période"));
    // The average with its count: (45 + 30) / 2 = 37,5 days, or 1,25 months of 30 days. The price
    // below is 130 / 3.
    EXPECT_EQ(g(4, 2).texte, QStringLiteral("1,25m  (2)"));
    EXPECT_EQ(g(5, 1).texte, QStringLiteral("1500,00"));
    EXPECT_EQ(g(3, 2).texte, QStringLiteral("43,33 (3)"));
    EXPECT_EQ(g(0, 3).texte, QStringLiteral("Clio"));
    // The kind list keeps its own order.
    EXPECT_EQ(GLLesEntretiens[1].id, 4);
}
