// The periodic-cost editor's checks, writes and copies, without the window.
#include "ExpensesFixture_test.h"

#include "expenses/Entretiens.h"

namespace {

// An entry that passes the checks, on which each test changes only what it is about. The values
// are texts, as typed in the window. The period ends at 25000, above the 10000 that the fixture
// gives vehicle 1.
SaisieEntretien saisieKm()
{
    SaisieEntretien s;
    s.vehicleSlot = 1;
    s.montant = QStringLiteral("80");
    s.nom = QStringLiteral("Vidange");
    s.km = true;
    s.periodeKm = QStringLiteral("15000");
    s.debutKm = QStringLiteral("10000");
    s.alarmeKm = QStringLiteral("90 %");
    return s;
}

SaisieEntretien saisieTemps()
{
    SaisieEntretien s = saisieKm();
    // The distance texts stay filled in, but with this off they no longer count.
    s.km = false;
    s.temps = true;
    s.annee = QStringLiteral("1");
    s.mois = QStringLiteral("6");
    s.debutDate = jour(2024, 1, 1);
    s.alarmeTemps = QStringLiteral("90 %");
    return s;
}

} // namespace

TEST_F(ExpensesTest, TheEditorsChecksInTheirOrder)
{
    struct Cas
    {
        // nom labels the case in a failure report, message is the expected refusal with 0 for
        // none, and focus names the control the refusal points to.
        const char *nom;
        std::function<void(SaisieEntretien &)> change;
        int message;
        const char *focus;
    };
    const Cas cas[] = {
        {"montant lu comme nombre", [](SaisieEntretien &s) { s.montant = QStringLiteral("12,5"); }, 0, ""},
        {"plus", [](SaisieEntretien &s) { s.nom = QStringLiteral("Huile+filtre"); }, 95, "cboEntretien"},
        {"nom vide", [](SaisieEntretien &s) { s.nom = QStringLiteral("  "); }, 96, "cboEntretien"},
        {"aucun déclencheur", [](SaisieEntretien &s) { s.km = false; }, 97, "chkKm"},
        {"période vide", [](SaisieEntretien &s) { s.periodeKm.clear(); }, 98, "txtKm"},
        {"période texte", [](SaisieEntretien &s) { s.periodeKm = QStringLiteral("abc"); }, 99, "txtKm"},
        {"période nulle", [](SaisieEntretien &s) { s.periodeKm = QStringLiteral("0"); }, 100, "txtKm"},
        {"départ vide", [](SaisieEntretien &s) { s.debutKm.clear(); }, 101, "txtKmDebut"},
        {"départ négatif", [](SaisieEntretien &s) { s.debutKm = QStringLiteral("-5"); }, 103, "txtKmDebut"},
        {"départ 0 accepté",
         [](SaisieEntretien &s) {
             // The long period keeps the end at 50000, above the vehicle's reading. With a short
             // one the case would be refused for its end and would say nothing about a start of 0.
             s.debutKm = QStringLiteral("0");
             s.periodeKm = QStringLiteral("50000");
         },
         0, ""},
        {"alarme vide", [](SaisieEntretien &s) { s.alarmeKm.clear(); }, 104, "cboAlarmeKm"},
        {"alarme hors liste", [](SaisieEntretien &s) { s.alarmeKm = QStringLiteral("150 %"); }, 105, "cboAlarmeKm"},
        {"fin égale au compteur",
         [](SaisieEntretien &s) {
             // 4000 + 6000 = 10000, exactly the vehicle's reading, which is still accepted. One
             // unit less, in the next case, is refused.
             s.debutKm = QStringLiteral("4000");
             s.periodeKm = QStringLiteral("6000");
         },
         0, ""},
        {"fin sous le compteur",
         [](SaisieEntretien &s) {
             s.debutKm = QStringLiteral("4000");
             s.periodeKm = QStringLiteral("5999");
         },
         106, "txtKmDebut"},
    };
    for (const Cas &c : cas) {
        // A fresh entry for each case, so that changes do not add up.
        SaisieEntretien s = saisieKm();
        c.change(s);
        const auto refus = VerifieEntretien(s);
        EXPECT_EQ(refus ? refus->message : 0, c.message) << c.nom;
        if (refus) {
            EXPECT_EQ(refus->focus, QString::fromUtf8(c.focus)) << c.nom;
        }
    }
    SaisieEntretien s = saisieKm();
    s.debutKm = QStringLiteral("0");
    s.periodeKm = QStringLiteral("9999");
    // The refusal carries the vehicle's reading, 10000, as the value to put into the message, and
    // not the end of 9999 that was too low.
    EXPECT_EQ(VerifieEntretien(s)->argument, QStringLiteral("10000"));
}

TEST_F(ExpensesTest, TheTimeAndDependentChecks)
{
    struct Cas
    {
        const char *nom;
        std::function<void(SaisieEntretien &)> change;
        int message;
    };
    const OleDate date = jour(2024, 5, 1);
    const Cas cas[] = {
        {"complet", [](SaisieEntretien &) {}, 0},
        {"années vides", [](SaisieEntretien &s) { s.annee.clear(); }, 107},
        {"années hors liste", [](SaisieEntretien &s) { s.annee = QStringLiteral("30"); }, 108},
        {"mois vides", [](SaisieEntretien &s) { s.mois.clear(); }, 109},
        {"mois hors liste", [](SaisieEntretien &s) { s.mois = QStringLiteral("12"); }, 110},
        {"sans départ", [](SaisieEntretien &s) { s.debutDate = 0; }, 111},
        {"sans alarme", [](SaisieEntretien &s) { s.alarmeTemps.clear(); }, 104},
        {"période nulle", [](SaisieEntretien &s) { s.annee = s.mois = QStringLiteral("0"); }, 112},
        {"dates seules",
         [date](SaisieEntretien &s) {
             // Specific dates can stand alone: the period, its start and its alarm may then all be
             // left empty.
             s.annee = s.mois = s.alarmeTemps = QString();
             s.debutDate = 0;
             s.dates = {date};
         },
         0},
        {"0 et 0 avec dates",
         [date](SaisieEntretien &s) {
             // The same 0 and 0 is refused in the case "période nulle". A specific date makes it
             // acceptable, because the slot then has something to fall due.
             s.annee = s.mois = QStringLiteral("0");
             s.dates = {date};
         },
         0},
    };
    for (const Cas &c : cas) {
        SaisieEntretien s = saisieTemps();
        c.change(s);
        const auto refus = VerifieEntretien(s);
        EXPECT_EQ(refus ? refus->message : 0, c.message) << c.nom;
    }

    // A dependent cost needs no distance or time trigger of its own, only a parent and its two
    // counts.
    SaisieEntretien d = saisieKm();
    d.km = false;
    d.dependant = true;
    d.parent = QStringLiteral("Vidange");
    d.occurrences = QStringLiteral("3");
    // Four left out of three is impossible, so the remaining count is checked against the full
    // one.
    d.restantes = QStringLiteral("4");
    EXPECT_EQ(VerifieEntretien(d)->message, 889);
    d.restantes = QStringLiteral("0");
    // Nothing left is allowed, but it is reported through the second argument so that the caller
    // can react to it. The other calls leave that argument out.
    bool zero = false;
    EXPECT_FALSE(VerifieEntretien(d, &zero).has_value());
    EXPECT_TRUE(zero);
    // The parent has to be a cost that the table already knows. An empty parent is refused with a
    // message of its own.
    d.parent = QStringLiteral("Essuie-glaces");
    EXPECT_EQ(VerifieEntretien(d)->message, 887);
    d.parent.clear();
    EXPECT_EQ(VerifieEntretien(d)->message, 885);
}

TEST_F(ExpensesTest, DuplicateKindAndTheDependentLimit)
{
    frais(1, 1, kVidange);
    // Slots 2 and 3 use up the two dependent costs that a vehicle may have, which the second half
    // of the test relies on.
    frais(1, 2, kCourroie).dependant = -1;
    frais(1, 3, kPneus).dependant = -1;
    SaisieEntretien s = saisieKm();
    // State 1 adds a slot. State 2 changes the slot given by indexFraisModifie, which must then be
    // left out when looking for a duplicate.
    s.etat = 1;
    EXPECT_EQ(VerifieEntretienVehicule(s, kVidange)->message, 113);
    s.etat = 2;
    s.indexFraisModifie = 1;
    EXPECT_FALSE(VerifieEntretienVehicule(s, kVidange).has_value()); // its own kind kept
    EXPECT_EQ(VerifieEntretienVehicule(s, kPneus)->message, 113);    // renamed to another slot's kind

    // A third dependent cost is refused; one of the two stays dependent when changed.
    s.dependant = true;
    s.etat = 1;
    // 99 is not used by any slot, so the duplicate check cannot answer in place of the limit.
    EXPECT_EQ(VerifieEntretienVehicule(s, 99)->message, 894);
    s.etat = 2;
    s.indexFraisModifie = 2;
    EXPECT_FALSE(VerifieEntretienVehicule(s, kCourroie).has_value());
}

TEST_F(ExpensesTest, WritingASlotAndANewKind)
{
    SaisieEntretien s = saisieTemps();
    s.etat = 1;
    s.km = true;
    s.automatique = true;
    s.dates = {jour(2024, 3, 1), jour(2024, 9, 1)};
    // When adding, the first free slot is taken and its number returned. The vehicle has none in
    // use yet, so this is 1.
    const int j = EcritEntretien(s, kVidange, 1, 14, 1);
    ASSERT_EQ(j, 1);
    const tEntretienVehicule &f = GLLesVehicules[1].frais[1];
    EXPECT_EQ(f.periodeDate, periodeDate(1, 6));
    // Read as a time, the stored period shows its packing: 6 minutes for the months and 1 second
    // for the year.
    EXPECT_EQ(Ole::toTime(f.periodeDate), QTime(0, 6, 1));
    EXPECT_EQ(f.debutKm, 10000);
    EXPECT_EQ(f.periodeKm, 15000);
    EXPECT_EQ(f.alarmeKm, 90);
    EXPECT_EQ(f.automatique, 1);
    EXPECT_EQ(f.datesSpecifiques[2], jour(2024, 9, 1));
    EXPECT_FLOAT_EQ(f.montant, 80);

    // Years without months and specific dates: no period is stored.
    s.mois.clear();
    s.etat = 2;
    // Changing slot 1 writes in place, so f goes on showing the current values.
    s.indexFraisModifie = 1;
    EcritEntretien(s, kVidange, 1, 14, 1);
    EXPECT_EQ(f.periodeDate, 0.0);

    // Noted before the calls, because creating a kind hands out this id and raises the counter by
    // one.
    const int16_t avant = GLProchainIdEntretien;
    // The search ignores case: "vidange" finds the existing kind and creates nothing.
    EXPECT_EQ(EntretienPourNom(QStringLiteral("vidange")), kVidange);
    EXPECT_EQ(EntretienPourNom(QStringLiteral("Essuie-glaces")), avant);
    EXPECT_EQ(GLProchainIdEntretien, avant + 1);
    EXPECT_NE(IndexEntretien(QStringLiteral("Essuie-glaces")), 0);
    EXPECT_EQ(GLParcoursModifie, -1);
}

TEST_F(ExpensesTest, CopiedCostsStartFromTheTargetsReadingAndToday)
{
    tEntretienVehicule &a = frais(2, 1, kVidange);
    parKm(a, 50000, 15000, 90);
    parTemps(a, jour(2020, 1, 1), 1, 0, 90);
    a.commentaire = QStringLiteral("huile 5W30");
    parKm(frais(2, 2, kPneus), 48000, 40000, 90);
    frais(1, 1, kPneus); // the target already has this kind
    // The target comes first and the source second: vehicle 2's costs go to vehicle 1. The names
    // returned are only those really copied, so the tyres are not among them.
    const QStringList copies = CopieEntretiens(1, 2);
    EXPECT_EQ(copies, QStringList{QStringLiteral("Vidange")});
    // The copy lands in slot 2, the first free one after the target's own tyres.
    const tEntretienVehicule &c = GLLesVehicules[1].frais[2];
    EXPECT_EQ(c.idEntretien, kVidange);
    // The reading of vehicle 1, not the source's start of 50000. The length of the period is
    // copied, but it has to run from where the target stands now.
    EXPECT_EQ(c.debutKm, 10000);
    EXPECT_EQ(c.debutDate, Ole::today());
    EXPECT_EQ(c.commentaire.trimmed(), QStringLiteral("huile 5W30"));
    EXPECT_EQ(GLLesVehicules[1].frais[1].debutKm, 0); // never overwritten
    // Both kinds are now present on the target, so a repeated copy adds no duplicates.
    EXPECT_TRUE(CopieEntretiens(1, 2).isEmpty());     // nothing the second time
    EXPECT_EQ(BaseModifiee, -1);
}

TEST_F(ExpensesTest, LeadingNumbersAndDateKeys)
{
    // Leading spaces are skipped and reading stops at the first character that cannot belong to a
    // number, which is how "90 %" yields 90.
    EXPECT_EQ(nombreEnTete(QStringLiteral(" 90 %")), 90);
    // The decimal sign here is a point, even under the French settings.
    EXPECT_EQ(nombreEnTete(QStringLiteral("-12.5km")), -12.5);
    // Text without a number gives 0, so a caller that must tell it apart from a typed 0 has to
    // check the text itself.
    EXPECT_EQ(nombreEnTete(QStringLiteral("abc")), 0);
    EXPECT_EQ(cleDate(jour(2024, 3, 15)), QStringLiteral("20240315"));
    EXPECT_EQ(texteCleDate(QStringLiteral("20240315")), QStringLiteral("15/03/2024"));
}
