// Invoice lines, spreads, renewal of periodic costs and removal of expenses.
#include "ExpensesFixture_test.h"

#include "core/Translate.h"
#include "expenses/Reparations.h"

#include <QTime>

TEST_F(ExpensesTest, LineTotalAndDiscountCellRoundTrip)
{
    struct Cas
    {
        float prix, quantite, remise, total;
    };
    // The discount is a percentage of price times quantity: 8 x 0.5 = 4, less 12.5 %, leaves 3.5.
    // A discount of 100 brings the total to exactly 0.
    for (const Cas c : {Cas{10, 3, 10, 27}, Cas{45.5f, 2, 0, 91}, Cas{100, 1, 100, 0}, Cas{8, 0.5f, 12.5f, 3.5f}})
        EXPECT_FLOAT_EQ(totalLigne(c.prix, c.quantite, c.remise), c.total) << c.prix << " x " << c.quantite;
    EXPECT_EQ(texteRemise(10), QStringLiteral("10,00 %"));
    // Reading the cell back has to accept both the decimal comma and the percent sign that
    // texteRemise wrote.
    EXPECT_DOUBLE_EQ(remiseDepuisTexte(texteRemise(10)), 10);
    // Two decimals survive the cell: 12.345 comes back as 12.35.
    EXPECT_EQ(texteRemise(12.345), QStringLiteral("12,35 %"));
    EXPECT_DOUBLE_EQ(remiseDepuisTexte(texteRemise(12.345)), 12.35);
    // A cell without text counts as no discount, not as an error.
    EXPECT_DOUBLE_EQ(remiseDepuisTexte(QString()), 0);
}

TEST_F(ExpensesTest, SpreadOverTheYearKeepsTheDayOrTheMonthsLast)
{
    // The month of the given date is left out, so May is missing and eleven dates remain. Each
    // date is worked out from the original day 31: April falls back to the 30th, yet July returns
    // to the 31st. February is expected on the 28th even though 2024 is a leap year.
    const std::vector<OleDate> dates = datesRepartitionAnnee(jour(2024, 5, 31));
    const std::vector<QDate> attendues = {{2024, 1, 31},  {2024, 2, 28},  {2024, 3, 31}, {2024, 4, 30},
                                          {2024, 6, 30},  {2024, 7, 31},  {2024, 8, 31}, {2024, 9, 30},
                                          {2024, 10, 31}, {2024, 11, 30}, {2024, 12, 31}};
    // Stops the test on a wrong size, because the loop below uses the same index in both lists.
    ASSERT_EQ(dates.size(), attendues.size());
    for (std::size_t i = 0; i < dates.size(); ++i)
        EXPECT_EQ(Ole::toDate(dates[i]), attendues[i]) << i;
}

TEST_F(ExpensesTest, SpreadOverTwelveMonthsKeepsTheShortenedDay)
{
    // Here a shortened day carries over to the following months: 31 January becomes 29 February,
    // and from then on the day stays 29 up to December. That is the difference from the spread
    // over the year, which returns to the 31st.
    const std::vector<OleDate> dates = datesRepartitionMois(jour(2024, 1, 31));
    ASSERT_EQ(dates.size(), 11u);
    EXPECT_EQ(Ole::toDate(dates[0]), QDate(2024, 2, 29));
    EXPECT_EQ(Ole::toDate(dates[1]), QDate(2024, 3, 29));
    EXPECT_EQ(Ole::toDate(dates[10]), QDate(2024, 12, 29));
    // Without a leap year the same start is cut to the 28th.
    EXPECT_EQ(Ole::toDate(datesRepartitionMois(jour(2023, 1, 31))[0]), QDate(2023, 2, 28));
}

TEST_F(ExpensesTest, RenewalOfAnOilChangeOnYesOnly)
{
    // Both passes use the same slot, so the triggers are armed again inside the loop. Otherwise
    // the second pass would start from the 24000 written by the first.
    for (const bool oui : {true, false}) {
        tEntretienVehicule &f = frais(1, 3, kVidange);
        parKm(f, 10000, 15000, 90);
        parTemps(f, jour(2023, 1, 1), 1, 0, 90);
        int questions = 0;
        // The callback stands for the question put to the user. It receives the slot found for the
        // line's kind, and returns the new start of the period, or nullopt to leave the slot as it
        // is. Slot 3 is used so that the slot number differs from the line number. The 0 before it
        // means that no specific date is being settled.
        MiseAJourEntretiens(1, depense(1, jour(2024, 3, 1), {{kVidange, 1, 80, 0}}), 0, [&](int slot) {
            ++questions;
            EXPECT_EQ(slot, 3);
            return oui ? std::optional<DebutPeriode>(DebutPeriode{true, 24000, jour(2024, 3, 1)}) : std::nullopt;
        });
        // One question covers both triggers, although the slot has a distance and a time period.
        EXPECT_EQ(questions, 1);
        EXPECT_EQ(GLLesVehicules[1].frais[3].debutKm, oui ? 24000 : 10000);
        EXPECT_EQ(GLLesVehicules[1].frais[3].debutDate, oui ? jour(2024, 3, 1) : jour(2023, 1, 1));
    }
}

TEST_F(ExpensesTest, AnExpenseWithoutReadingKeepsTheDistanceStart)
{
    tEntretienVehicule &f = frais(1, 1, kVidange);
    parKm(f, 10000, 15000, 90);
    parTemps(f, jour(2023, 1, 1), 1, 0, 90);
    MiseAJourEntretiens(1, depense(1, jour(2024, 3, 1), {{kVidange, 1, 80, 0}}), 0, [](int) {
        // The false says that there is no reading, so the 0 next to it must not be taken as a new
        // start. The date is still moved.
        return std::optional<DebutPeriode>(DebutPeriode{false, 0, jour(2024, 3, 1)});
    });
    EXPECT_EQ(GLLesVehicules[1].frais[1].debutKm, 10000);
    EXPECT_EQ(GLLesVehicules[1].frais[1].debutDate, jour(2024, 3, 1));
}

TEST_F(ExpensesTest, TimingBeltCountsDownTakesTheParentsTriggersAndIsReArmed)
{
    tEntretienVehicule &vidange = frais(1, 1, kVidange);
    parKm(vidange, 10000, 15000, 90);
    tEntretienVehicule &courroie = frais(1, 2, kCourroie);
    courroie.dependant = -1;
    courroie.idEntretienParent = kVidange;
    courroie.occurrences = 3;
    // One step from the end: the next renewal of the parent brings the count to 0 and so sets off
    // the copy of its triggers.
    courroie.occurrencesRestantes = 1;
    const auto oui = [](int) { return std::optional<DebutPeriode>(DebutPeriode{true, 25000, jour(2024, 5, 1)}); };

    MiseAJourEntretiens(1, depense(1, jour(2024, 5, 1), {{kVidange, 1, 80, 0}}), 0, oui);
    // A reference to the live slot, so the checks further down see what the later calls write.
    const tEntretienVehicule &c = GLLesVehicules[1].frais[2];
    EXPECT_EQ(c.occurrencesRestantes, 0);
    EXPECT_EQ(c.declencheurKm, -1);
    // 25000 is the parent's new start and not its old 10000, so the parent must be renewed before
    // its triggers are copied.
    EXPECT_EQ(c.debutKm, 25000);
    EXPECT_EQ(c.periodeKm, 15000);

    // At 0 the parent's triggers are copied again at every renewal.
    MiseAJourEntretiens(1, depense(1, jour(2024, 9, 1), {{kVidange, 1, 80, 0}}), 0, [](int) {
        return std::optional<DebutPeriode>(DebutPeriode{true, 40000, jour(2024, 9, 1)});
    });
    EXPECT_EQ(GLLesVehicules[1].frais[2].debutKm, 40000);

    // The belt itself re-arms: count back to 3, its own triggers cleared.
    MiseAJourEntretiens(1, depense(1, jour(2024, 10, 1), {{kCourroie, 1, 400, 0}}), 0, oui);
    EXPECT_EQ(c.occurrencesRestantes, 3);
    EXPECT_EQ(c.declencheurKm, 0);
    // The callback offers 25000 here too, but a re-armed belt must not keep it: its next start
    // comes from the parent once the count has run down again.
    EXPECT_EQ(c.debutKm, 0);
    EXPECT_EQ(c.periodeDate, 0.0);
}

TEST_F(ExpensesTest, TwoLinesOfOneKindRenewTwiceAndOnlyTheFirstSlot)
{
    frais(1, 1, kVidange);
    frais(1, 2, kVidange);
    tEntretienVehicule &courroie = frais(1, 3, kCourroie);
    courroie.idEntretienParent = kVidange;
    courroie.dependant = -1;
    courroie.occurrences = 5;
    courroie.occurrencesRestantes = 5;
    std::vector<int> vus;
    MiseAJourEntretiens(1, depense(1, jour(2024, 5, 1), {{kVidange, 1, 80, 0}, {kVidange, 1, 20, 0}}), 0,
                        [&](int slot) -> std::optional<DebutPeriode> {
                            // Records the slots asked about. Slot 2 has the same kind but never
                            // shows up, since the search stops at the first match.
                            vus.push_back(slot);
                            return std::nullopt;
                        });
    EXPECT_EQ(vus, (std::vector<int>{1, 1}));
    // Each oil change line takes one off the count, 5 to 3, although both questions were answered
    // with nullopt. The countdown does not depend on the renewal being accepted.
    EXPECT_EQ(GLLesVehicules[1].frais[3].occurrencesRestantes, 3);
}

TEST_F(ExpensesTest, AnExpenseForASpecificDateRemovesThatDateOnly)
{
    tEntretienVehicule &f = frais(1, 1, kPneus);
    f.declencheurDate = -1;
    f.debutDate = jour(2020, 1, 1);
    f.datesSpecifiques[1] = jour(2024, 3, 15);
    f.datesSpecifiques[2] = jour(2024, 9, 15);
    int questions = 0;
    // The date to remove is the last 15 March, passed apart from the expense, which is dated the
    // 16th. Matching on the expense's own date would find nothing.
    MiseAJourEntretiens(1, depense(1, jour(2024, 3, 16), {{kPneus, 1, 300, 0}}), jour(2024, 3, 15),
                        [&](int) -> std::optional<DebutPeriode> {
                            ++questions;
                            return std::nullopt;
                        });
    EXPECT_EQ(questions, 0);
    // The later date moves down into the freed place and a 0 closes the list, so the dates stay
    // without gaps.
    EXPECT_EQ(f.datesSpecifiques[1], jour(2024, 9, 15));
    EXPECT_EQ(f.datesSpecifiques[2], 0.0);
    EXPECT_EQ(f.debutDate, jour(2020, 1, 1));
}

TEST_F(ExpensesTest, PeriodTextOfTheRenewalQuestion)
{
    // Same packing as parTemps: months as minutes, years as seconds.
    const auto periode = [](int annees, int mois) { return (mois * 60.0 + annees) / 86400.0; };
    EXPECT_EQ(textePeriodeQuestion(periode(1, 0)), QStringLiteral(" 1") + Msg(84));
    // One year and several years use different messages, and a part that is zero, as the months
    // above, is left out of the text.
    EXPECT_EQ(textePeriodeQuestion(periode(2, 6)), QStringLiteral(" 2") + Msg(85) + QStringLiteral(" 6") + Msg(86));
}

TEST_F(ExpensesTest, RemovingARangeTakesExactlyThoseRecords)
{
    // The unit price equals the loop number and serves as a label, so a record can still be
    // recognised after the others have moved.
    for (int i = 0; i < 6; ++i) {
        tReparation r = depense(1, jour(2024, 1, 1 + i), {{kPneus, 1, static_cast<float>(i), 0}});
        ajouteReparation(r);
    }
    // Records whose vehicle is gone (no slot, or a slot without a name) go
    // with the deleted ones.
    GLLesReparations[5].idVehicule = 9;
    // An empty name is enough to make the slot count as free, even though its id is still 2.
    GLLesVehicules[2].nom = QString();
    GLLesReparations[1].idVehicule = 2;
    EXPECT_EQ(supprimeReparations({5, 3, 4, 4, 40}), 3);
    ASSERT_EQ(GLNbReparations, 1);
    EXPECT_EQ(GLLesReparations[0].lignes[1].prixUnitaire, 0);
    // The table keeps one blank record after the last used one, and the next check reads it.
    EXPECT_EQ(static_cast<int>(GLLesReparations.size()), GLNbReparations + 1);
    EXPECT_EQ(GLLesReparations[1].idVehicule, 0);
}
