/*
 * Checks the alarms of periodic costs, that is the distance or date reached after a percentage of
 * a period, and the upkeep of a vehicle's cost slots and of the dates inside a slot. Slots are
 * numbered from 1, and an id or date of 0 marks a free one, which is what compaction closes up.
 */
#include "StoreFixture_test.h"

#include "platform/Modal.h"

using FraisPeriodiques = StoreTest;

TEST_F(FraisPeriodiques, AlarmeKilometre)
{
    struct Cas
    {
        int32_t debut, periode, pourcent, attendu;
    };
    // The result is start + period * percent / 100, with a half rounded to the even number: 1000 +
    // 166.5 gives 1166, 1000 + 167.5 gives 1168.
    for (const Cas c : {Cas{10000, 15000, 90, 23500}, Cas{10000, 15000, 100, 25000}, Cas{0, 0, 90, 0},
                        Cas{1000, 333, 50, 1166}, Cas{1000, 335, 50, 1168},
                        // 2.7e9 as an intermediate product: beyond 32 bits, the result is not.
                        Cas{0, 30000000, 90, 27000000}})
        EXPECT_EQ(alarme_kilometre(c.debut, c.periode, c.pourcent), c.attendu) << c.periode << " " << c.pourcent;

    // The sum, 4e9, does not fit in 32 bits: the function shows a message with its own name and
    // returns 0, so the answer is queued first.
    Modal::queueAnswer(QStringLiteral("frmORVMsgBox"), Modal::Ok);
    EXPECT_EQ(alarme_kilometre(2000000000, 2000000000, 100), 0);
    EXPECT_TRUE(Modal::shownPrompts().last().contains(QStringLiteral("alarme_kilometre")));
}

TEST_F(FraisPeriodiques, DateAlarme)
{
    struct Cas
    {
        QDate debut;
        int16_t ans, mois;
        int32_t pourcent;
        QDate attendu;
    };
    // The percentage applies to the days up to the end of the period, so a month counts for its
    // real length: 29 days from January 31, 31 from January 1. A half day goes to the even number.
    for (const Cas &c : {
             Cas{QDate(2024, 1, 31), 0, 1, 100, QDate(2024, 2, 29)}, // month end, leap day
             Cas{QDate(2024, 1, 31), 0, 1, 50, QDate(2024, 2, 14)},  // 14.5 days to 14
             Cas{QDate(2024, 1, 1), 0, 1, 50, QDate(2024, 1, 17)},   // 15.5 days to 16
             Cas{QDate(2024, 2, 29), 1, 0, 100, QDate(2025, 2, 28)}, // span 365
             Cas{QDate(2023, 6, 15), 0, 0, 80, QDate(2023, 6, 15)},
             Cas{QDate(2023, 6, 15), 2, 6, 100, QDate(2025, 12, 15)},
         })
        EXPECT_EQ(Ole::toDate(DateAlarme(Ole::fromDate(c.debut), c.ans, c.mois, c.pourcent)), c.attendu)
            << c.debut.toString(Qt::ISODate).toStdString() << " " << c.pourcent;
    // The time of day of the start is kept.
    const OleDate avecHeure = jour(2024, 1, 1) + 0.5;
    EXPECT_DOUBLE_EQ(DateAlarme(avecHeure, 0, 1, 100), jour(2024, 2, 1) + 0.5);
}

// "Fin de mois" takes the alarm to the last day of its month, February's in a
// leap year included; without it the alarm is DateAlarme's.
TEST_F(FraisPeriodiques, DateAlarmeFinDeMois)
{
    struct Cas
    {
        QDate debut;
        int16_t ans, mois;
        bool finDeMois;
        QDate attendu;
    };
    // The month end is taken from the computed date, not from the start: August 2 plus 6 months is
    // February 2, then February 29.
    for (const Cas &c : {
             Cas{QDate(2024, 5, 10), 2, 0, false, QDate(2026, 5, 10)},
             Cas{QDate(2024, 5, 10), 2, 0, true, QDate(2026, 5, 31)},
             Cas{QDate(2023, 8, 2), 0, 6, true, QDate(2024, 2, 29)},
         })
        EXPECT_EQ(Ole::toDate(dateAlarmeFrais(Ole::fromDate(c.debut), c.ans, c.mois, 100, c.finDeMois)), c.attendu)
            << c.debut.toString(Qt::ISODate).toStdString() << " " << c.finDeMois;
}

TEST_F(FraisPeriodiques, CompactionFermeTousLesTrous)
{
    vehicule(1, 1, QStringLiteral("Berline"));
    auto &frais = GLLesVehicules[1].frais;
    const int16_t kinds[] = {11, 0, 0, 12, 0, 13};
    for (int k = 1; k <= 6; ++k) {
        frais[k].idEntretien = kinds[k - 1];
        frais[k].montant = 10.0f * k;
    }
    // The used slots are now 1, 4, 6 and 20, which must become 1, 2, 3 and 4; the amount of 40 set
    // in slot 4 has to arrive in slot 2.
    frais[20].idEntretien = 14;
    CompacteEntretiensVehicule(1);
    EXPECT_EQ(frais[1].idEntretien, 11);
    EXPECT_EQ(frais[2].idEntretien, 12);
    EXPECT_FLOAT_EQ(frais[2].montant, 40); // whole slots move
    EXPECT_EQ(frais[3].idEntretien, 13);
    EXPECT_EQ(frais[4].idEntretien, 14);
    for (int k = 5; k <= 20; ++k)
        EXPECT_EQ(frais[k].idEntretien, 0) << k;
    EXPECT_FLOAT_EQ(frais[20].montant, 0);
    EXPECT_EQ(NombreEntretiensVehicule(1), 4);

    auto &dates = frais[1].datesSpecifiques;
    dates[1] = jour(2024, 1, 1);
    dates[4] = jour(2024, 4, 1);
    EXPECT_EQ(NombreDatesEntretien(1, 1), 2);
    CompacteDatesEntretien(1, 1);
    EXPECT_EQ(dates[1], jour(2024, 1, 1));
    EXPECT_EQ(dates[2], jour(2024, 4, 1));
    for (int k = 3; k <= 5; ++k)
        EXPECT_EQ(dates[k], 0);
}

TEST_F(FraisPeriodiques, EmplacementDUnTypeEtEffacement)
{
    vehicule(1, 1, QStringLiteral("Berline"));
    AjouteEntretien(QStringLiteral("Vidange"));
    AjouteEntretien(QStringLiteral("Pneus"));
    auto &frais = GLLesVehicules[1].frais;
    frais[3].idEntretien = GLLesEntretiens[1].id;
    // The same kind sits in two slots: the lookup, which ignores case, must return the first.
    frais[7].idEntretien = GLLesEntretiens[1].id;
    EXPECT_EQ(IndexEntretienVehicule(1, QStringLiteral("vidange")), 3);
    EXPECT_EQ(IndexEntretienVehicule(1, QStringLiteral("Pneus")), 0);
    EXPECT_EQ(IndexEntretienVehicule(1, QStringLiteral("Freins")), 0); // not the first free slot

    frais[3].dependant = -1;
    frais[3].idEntretienParent = 2;
    frais[3].occurrences = 3;
    frais[3].occurrencesRestantes = 1;
    frais[3].idPays = 4;
    // Erasing frees the slot and clears its country, but the four dependency fields keep their
    // values: a slot used again still has them until they are written.
    EffaceEntretienVehicule(1, 3);
    EXPECT_EQ(frais[3].idEntretien, 0);
    EXPECT_EQ(frais[3].idPays, 0);
    EXPECT_EQ(frais[3].dependant, -1);
    EXPECT_EQ(frais[3].idEntretienParent, 2);
    EXPECT_EQ(frais[3].occurrences, 3);
    EXPECT_EQ(frais[3].occurrencesRestantes, 1);
    // Vehicle slots start at 1, so 0 is refused with an exception.
    EXPECT_THROW(EffaceEntretienVehicule(0, 1), VbError);
}
