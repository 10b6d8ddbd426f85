// The due check of periodic costs: rows, bookings and sort keys.
#include "ExpensesFixture_test.h"

#include "core/Translate.h"
#include "expenses/ControleEntretien.h"
#include "expenses/Reparations.h"

#include <QFileInfo>
#include <QTemporaryDir>

namespace {

// Returns the first row of that kind of trigger, or null if there is none; a sorte of 0 accepts
// any cost. The pointer leads into r.lignes, so it is good only while that result lives and is not
// reassigned.
const LigneControle *trouve(const ResultatControle &r, GenreLigne genre, int16_t sorte = 0)
{
    for (const LigneControle &l : r.lignes)
        if (l.genre == genre && (sorte == 0 || l.idEntretien == sorte))
            return &l;
    return nullptr;
}

} // namespace

TEST_F(ExpensesTest, DistanceTriggerDueFromItsAlarmReading)
{
    // Due at 10000 + 15000 = 25000, with the alarm at 10000 + 90 % of 15000 = 23500. The cases
    // below sit one unit under the alarm, on it, and past the due reading.
    parKm(frais(1, 1, kVidange), 10000, 15000, 90);
    struct Cas
    {
        double compteur;
        bool aFaire;
    };
    for (const Cas c : {Cas{23499, false}, Cas{23500, true}, Cas{30000, true}}) {
        GLLesVehicules[1].kilometrage = c.compteur; // no fill-up: the vehicle's own reading
        const ResultatControle r = calcul(GLLibelleTousVehicules, jour(2024, 6, 1));
        const LigneControle *l = trouve(r, GenreLigne::Distance);
        ASSERT_NE(l, nullptr);
        EXPECT_EQ(l->aFaire, c.aFaire) << c.compteur;
        EXPECT_EQ(r.fraisAFaire, c.aFaire);
        // Column 0 holds the due reading and column 3 the alarm reading. Columns 1 and 2 name the
        // vehicle and the cost, and RecupereParametre later reads them back.
        EXPECT_EQ(l->colonnes[0], QStringLiteral("K 25000"));
        EXPECT_EQ(l->colonnes[3], QStringLiteral("23500"));
        EXPECT_EQ(l->colonnes[1], QStringLiteral("Clio (AB-123)"));
        EXPECT_EQ(l->colonnes[2], QStringLiteral("Vidange"));
    }
}

TEST_F(ExpensesTest, TimeTriggerAlarmDateAndMonthEnd)
{
    tEntretienVehicule &f = frais(1, 1, kVidange);
    parTemps(f, jour(2024, 1, 1), 1, 0, 90);
    ResultatControle r = calcul(GLLibelleTousVehicules, jour(2024, 11, 24));
    const LigneControle *l = trouve(r, GenreLigne::Temps);
    ASSERT_NE(l, nullptr);
    // 366 days x 90 % = 329.4: 329 days after the start.
    EXPECT_EQ(l->cle4, QStringLiteral("20241125"));
    EXPECT_EQ(l->colonnes[0], QStringLiteral("D 01/01/2025"));
    // The key writes the date as year, month, day, so that keys sort in date order, which the
    // displayed 01/01/2025 would not.
    EXPECT_EQ(l->cle, QStringLiteral("D 20250101"));
    EXPECT_FALSE(l->aFaire);
    // The temporary result lives until the end of this whole statement, so the pointer from trouve
    // may be followed here but not kept.
    EXPECT_TRUE(trouve(calcul(GLLibelleTousVehicules, jour(2024, 11, 25)), GenreLigne::Temps)->aFaire);

    // At 0 % the alarm falls on the start date itself, so the cost is due from its first day.
    f.alarmeDate = 0;
    EXPECT_TRUE(trouve(calcul(GLLibelleTousVehicules, jour(2024, 1, 1)), GenreLigne::Temps)->aFaire);

    // With "fin de mois" an alarm on 10 March falls due on 31 March.
    parTemps(f, jour(2024, 1, 10), 0, 2, 100);
    f.finDeMois = 1;
    EXPECT_FALSE(trouve(calcul(GLLibelleTousVehicules, jour(2024, 3, 30)), GenreLigne::Temps)->aFaire);
    // This replaces the rows that l points into, so from here on each check looks its row up
    // again.
    r = calcul(GLLibelleTousVehicules, jour(2024, 3, 31));
    EXPECT_TRUE(trouve(r, GenreLigne::Temps)->aFaire);
    // Only the moment of the alarm moves to the end of the month. The due date shown stays 10
    // March.
    EXPECT_EQ(trouve(r, GenreLigne::Temps)->colonnes[0], QStringLiteral("D 10/03/2024"));
}

TEST_F(ExpensesTest, SpecificDatesDependentRowsAndSkippedVehicles)
{
    tEntretienVehicule &pneus = frais(1, 1, kPneus);
    // A date trigger without a period: the slot gives one row for each specific date and no
    // periodic time row.
    pneus.declencheurDate = -1;
    pneus.datesSpecifiques[1] = jour(2024, 6, 1);
    pneus.datesSpecifiques[2] = jour(2024, 9, 1);
    tEntretienVehicule &courroie = frais(1, 2, kCourroie);
    courroie.dependant = -1;
    courroie.idEntretienParent = kVidange;
    courroie.occurrences = 3;
    courroie.occurrencesRestantes = 2;
    parKm(frais(2, 1, kVidange), 0, 1000, 50); // due, but Kangoo is sold below

    ResultatControle r = calcul(GLLibelleTousVehicules, jour(2024, 6, 1));
    // Two dates for the tyres, one dependent row for the belt and one distance row for the Kangoo.
    ASSERT_EQ(r.lignes.size(), 4u);
    EXPECT_TRUE(r.lignes[0].aFaire); // a date equal to today is due
    EXPECT_EQ(r.lignes[0].colonnes[0], QStringLiteral("DS 01/06/2024"));
    EXPECT_FALSE(r.lignes[1].aFaire);
    const LigneControle *d = trouve(r, GenreLigne::Dependant);
    ASSERT_NE(d, nullptr);
    EXPECT_FALSE(d->aFaire);
    // A dependent row uses the columns in its own way: the parent's name in 0, the full count in 3
    // and what is left in 4.
    EXPECT_EQ(d->colonnes[0], QStringLiteral("Vidange"));
    EXPECT_EQ(d->colonnes[3], QStringLiteral("3"));
    EXPECT_EQ(d->colonnes[4], QStringLiteral("2"));
    // The belt has no trigger of its own, so the only distance row is the Kangoo's oil change and
    // both searches must end on the same row. Two null pointers would be equal as well, hence the
    // check after it.
    EXPECT_EQ(trouve(r, GenreLigne::Distance), trouve(r, GenreLigne::Distance, kVidange));
    EXPECT_NE(trouve(r, GenreLigne::Distance), nullptr);

    // A sale price other than 0 takes the Kangoo's row away, and a count of 0 takes the belt's
    // dependent row away. Of the four rows, the two tyre dates are left.
    GLLesVehicules[2].prixVente = 3000;
    courroie.occurrencesRestantes = 0;
    r = calcul(GLLibelleTousVehicules, jour(2024, 6, 1));
    EXPECT_EQ(r.lignes.size(), 2u);
    // One vehicle chosen: only its rows, even when it is the sold one.
    EXPECT_TRUE(calcul(QStringLiteral("Kangoo (CD-456)"), jour(2024, 6, 1)).lignes.empty());
    // The sale price alone decides: with it back at 0, the choice that just gave an empty list
    // gives the distance row.
    GLLesVehicules[2].prixVente = 0;
    EXPECT_EQ(calcul(QStringLiteral("Kangoo (CD-456)"), jour(2024, 6, 1)).lignes.size(), 1u);
}

TEST_F(ExpensesTest, BookingsOfTwoDueDatesAreEachCountedOnce)
{
    tEntretienVehicule &f = frais(1, 1, kPneus);
    f.declencheurDate = -1;
    // Marks the slot for booking by the check itself; without it the callback is not called.
    f.automatique = 1;
    f.datesSpecifiques[1] = jour(2024, 5, 1);
    f.datesSpecifiques[2] = jour(2024, 5, 20);
    f.datesSpecifiques[3] = jour(2024, 12, 1);
    // A stand-in for the expense window: the booking renews the slot.
    std::vector<ParametreFrais> vues;
    const Comptabilisation reserve = [&vues](const ParametreFrais &p) {
        vues.push_back(p);
        // Removing the booked date moves the next one into its place, so the check must look at
        // the same place again or it would miss 20 May. No question callback is given, because
        // settling a specific date asks nothing.
        MiseAJourEntretiens(IndexVehicule(p.idVehicule),
                            depense(p.idVehicule, p.dateSpecifique, {{p.idEntretien, 1, 1, 0}}), p.dateSpecifique, {});
        return true;
    };
    const ResultatControle r = calcul(GLLibelleTousVehicules, jour(2024, 6, 1), reserve);
    ASSERT_EQ(vues.size(), 2u);
    EXPECT_EQ(vues[0].dateSpecifique, jour(2024, 5, 1));
    EXPECT_EQ(vues[1].dateSpecifique, jour(2024, 5, 20));
    EXPECT_EQ(r.comptabilises(), 2);
    // Both due dates are gone and the one still to come has moved from place 3 to place 1.
    EXPECT_EQ(f.datesSpecifiques[1], jour(2024, 12, 1));

    // A booking that leaves the dates as they were is not repeated, and a
    // failed one is not counted.
    f.datesSpecifiques[1] = jour(2024, 5, 1);
    int appels = 0;
    // The comma counts the call first and then returns false, which reports a failed booking.
    const ResultatControle echec =
        calcul(GLLibelleTousVehicules, jour(2024, 6, 1), [&appels](const ParametreFrais &) { return ++appels, false; });
    EXPECT_EQ(appels, 1);
    EXPECT_EQ(echec.comptabilises(), 0);
    int sansEffet = 0;
    // This callback claims success but leaves the date in the slot. The date is still due
    // afterwards, so without a guard the check would offer it again and again.
    calcul(GLLibelleTousVehicules, jour(2024, 6, 1),
           [&sansEffet](const ParametreFrais &) { return ++sansEffet, true; });
    EXPECT_EQ(sansEffet, 1);
}

TEST_F(ExpensesTest, DistanceRowsAndUnmarkedSlotsAreNeverBooked)
{
    tEntretienVehicule &f = frais(1, 1, kVidange);
    parKm(f, 0, 1000, 50);
    // The alarm of this period is 25 November 2024, so on 1 June only the distance side is due:
    // 5000 is far past the alarm reading of 500.
    parTemps(f, jour(2024, 1, 1), 1, 0, 90);
    f.automatique = 1;
    GLLesVehicules[1].kilometrage = 5000;
    int appels = 0;
    const Comptabilisation compte = [&appels](const ParametreFrais &) { return ++appels, true; };
    calcul(GLLibelleTousVehicules, jour(2024, 6, 1), compte); // distance due, time not
    EXPECT_EQ(appels, 0);
    f.automatique = 0;
    // A year later the time side is due as well, and now the cleared mark alone holds the booking
    // back.
    calcul(GLLibelleTousVehicules, jour(2025, 6, 1), compte);
    EXPECT_EQ(appels, 0);
}

TEST_F(ExpensesTest, AFaultySlotIsReportedAndTheOthersChecked)
{
    // A due reading beyond 32 bits is carried in 64; a date beyond the
    // calendar cannot be, and only that slot is left out.
    parKm(frais(1, 1, kVidange), 2147483000, 2000, 90);
    // The faulty slot stands between two good ones, so finding the belt in slot 3 shows that the
    // check went on after the error.
    parTemps(frais(1, 2, kPneus), 1e12, 29, 11, 90);
    parKm(frais(1, 3, kCourroie), 0, 100000, 90);
    const ResultatControle r = calcul(GLLibelleTousVehicules, jour(2024, 6, 1));
    ASSERT_NE(trouve(r, GenreLigne::Distance, kVidange), nullptr);
    EXPECT_EQ(trouve(r, GenreLigne::Distance, kVidange)->colonnes[0], QStringLiteral("K 2147485000"));
    EXPECT_NE(trouve(r, GenreLigne::Distance, kCourroie), nullptr);
    EXPECT_EQ(r.slotsEnErreur, QStringList{QStringLiteral("Clio (AB-123): Pneus")});
}

TEST_F(ExpensesTest, ParametersOfARowAndNumericSortKeys)
{
    LigneControle ds;
    ds.genre = GenreLigne::DateSpecifique;
    // A row carries no ids. The vehicle is found again from its "name (plate)" label and the cost
    // from its name, so these texts must match the tables exactly as the check writes them.
    ds.colonnes[1] = QStringLiteral("Kangoo (CD-456)");
    ds.colonnes[2] = QStringLiteral("Pneus");
    ds.date = jour(2025, 3, 15);
    const std::optional<ParametreFrais> p = RecupereParametre(ds);
    ASSERT_TRUE(p.has_value());
    EXPECT_EQ(p->idVehicule, 2);
    EXPECT_EQ(p->idEntretien, kPneus);
    EXPECT_EQ(p->dateSpecifique, jour(2025, 3, 15));
    ds.colonnes[2] = QStringLiteral("Inconnu");
    // A name that matches no known cost gives no parameters at all, and neither does a blank row.
    EXPECT_FALSE(RecupereParametre(ds).has_value());
    EXPECT_FALSE(RecupereParametre(LigneControle{}).has_value());

    // Compared as text, "K 25000" would come before "K 9000" because 2 is less than 9. The column
    // has to compare the numbers behind the letter.
    LigneControle a, b;
    a.cle = QStringLiteral("K 9000");
    b.cle = QStringLiteral("K 25000");
    EXPECT_TRUE(avantDansColonne(a, b, 0));
    EXPECT_FALSE(avantDansColonne(b, a, 0));
    a.cle = QStringLiteral("D 20250101");
    b.cle = QStringLiteral("D 20241231");
    EXPECT_TRUE(avantDansColonne(b, a, 0));
}

TEST_F(ExpensesTest, PrintedLinesByRowKindAndAPrintedPage)
{
    tEntretienVehicule &f = frais(1, 1, kVidange);
    parKm(f, 10000, 15000, 90);
    parTemps(f, jour(2024, 1, 1), 1, 0, 90);
    f.montant = 80;
    // With this date the single slot gives three rows: distance, time and specific date.
    f.datesSpecifiques[1] = jour(2024, 3, 15);
    tEntretienVehicule &c = frais(1, 2, kCourroie);
    c.dependant = -1;
    c.idEntretienParent = kVidange;
    c.occurrences = 2;
    c.occurrencesRestantes = 1;
    const ResultatControle r = calcul(GLLibelleTousVehicules, jour(2024, 6, 1));
    const QString euro = QStringLiteral("Euro");
    const QString sorte = QStringLiteral("\tVidange (80 Euro)");
    // A distance row prints three lines: the due reading with the vehicle, the cost with its
    // amount and alarm reading, and the start of the period. A time row prints two, with no start
    // line.
    EXPECT_EQ(lignesImprimees(*trouve(r, GenreLigne::Distance), euro),
              (QStringList{Msg(49, QStringLiteral("25000")) + QStringLiteral("Clio (AB-123):"),
                           sorte + Msg(51, QStringLiteral("23500")),
                           QStringLiteral("\t") + Msg(53) + QStringLiteral("10000")}));
    EXPECT_EQ(lignesImprimees(*trouve(r, GenreLigne::Temps), euro),
              (QStringList{Msg(46, QStringLiteral("01/01/2025")) + QStringLiteral("Clio (AB-123):"),
                           sorte + Msg(48) + QStringLiteral("25/11/2024")}));
    EXPECT_EQ(lignesImprimees(*trouve(r, GenreLigne::DateSpecifique), euro).size(), 2u);
    EXPECT_TRUE(lignesImprimees(*trouve(r, GenreLigne::Dependant), euro).isEmpty());
    GLLesVehicules[1].compteurDistance = 0;
    // The row itself is still there, or trouve would return null. Only its printed form is empty
    // once the vehicle's compteurDistance is 0.
    EXPECT_TRUE(lignesImprimees(*trouve(calcul(GLLibelleTousVehicules, jour(2024, 6, 1)), GenreLigne::Distance), euro)
                    .isEmpty());

    // Declared before the printer and so destroyed after it: the folder is deleted only when the
    // printer is gone.
    QTemporaryDir dossier;
    Printer p;
    p.beginToPdf(dossier.filePath(QStringLiteral("controle.pdf")));
    // These lists hold pointers into r.lignes, so r must stay unchanged until the printing is
    // over.
    std::vector<const LigneControle *> aFaire, futurs;
    for (const LigneControle &l : r.lignes)
        (l.aFaire ? aFaire : futurs).push_back(&l);
    ImprimeControle(p, aFaire, {}, euro);
    EXPECT_GE(p.pagesPrinted(), 1);
    EXPECT_TRUE(QFileInfo(dossier.filePath(QStringLiteral("controle.pdf"))).size() > 0);
}
