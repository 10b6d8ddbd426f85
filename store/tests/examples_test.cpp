// The example data files of the program folder: each opens with only the
// example notice, holds what the generator put in it, refers only to entries
// of the default reference lists, carries the derived values a recompute
// gives, and cannot be saved under its own name.
#include "DataFileFixture_test.h"

#include "platform/Paths.h"
#include "store/FichierParcours.h"

#include <QDir>
#include <QSet>
#include <QTime>

#include <cmath>

namespace {

// The counts are compared, after the load, with the store's own counters. An empty consommations
// means that no consumption is checked, since the check loops over that list.
struct Exemple
{
    const char *nom;
    int16_t vehicules;
    int16_t pleins;
    int16_t reparations;
    int16_t groupes;
    int16_t champs;
    // The consumption of each fill-up, as its comment explains it (case files only).
    std::vector<float> consommations;
};

// The logbook must stay first, because LeCarnetMontreChaqueSorteDEnregistrement opens
// kExemples[0]. In a case file the consumptions follow the order of the fill-ups, one value for
// each: Cas5.vkd has 4 of both. A -1 is compared like the other values.
const std::vector<Exemple> kExemples = {
    {"Exemple de consommation.vkd", 3, 173, 46, 1, 4, {}},
    {"Cas1-2.vkd", 1, 6, 0, 0, 0, {8, 6, -1, -1, 10, 6.5f}},
    {"Cas3-4.vkd", 1, 5, 0, 0, 0, {6, 8, 6, 8, 6.5f}},
    {"Cas5.vkd", 1, 4, 0, 0, 0, {2, 2.2f, -1, 2}},
};

QString cheminExemple(const char *nom)
{
    return QDir(Paths::programFolder()).filePath(QString::fromUtf8(nom));
}

// The references that the unknown-reference search reports, counted against
// the lists in memory.
QStringList referencesInconnues()
{
    // Builds one line of text for each bad reference, so that a comparison with an empty list
    // prints which entries failed. The index lookups return 0 when nothing matches. An id of 0
    // means no reference and is accepted only where the code tests for it first.
    QStringList inconnues;
    for (int slot = 1; slot <= NbMaxVehicules; ++slot) {
        const tVehicule &v = GLLesVehicules[slot];
        if (v.idCarburant != 0 && IndexCarburantId(v.idCarburant) == 0)
            inconnues << QStringLiteral("vehicle %1 fuel").arg(slot);
    }
    for (int i = 0; i < GLNbPleins; ++i) {
        const tPlein &p = GLLesPleins[i];
        if (p.idAutreCarburant != 0 && IndexCarburantId(p.idAutreCarburant) == 0)
            inconnues << QStringLiteral("fill-up %1 fuel").arg(i);
        // No test for 0 here: a fill-up must name a vehicle that exists, and the same holds for
        // its city and country below, while its other fuel and its trip type may stay at 0.
        if (IndexVehicule(p.idVehicule) == 0)
            inconnues << QStringLiteral("fill-up %1 vehicle").arg(i);
        if (p.idTypeParcours != 0 && IndexTypeParcoursId(p.idTypeParcours) == 0)
            inconnues << QStringLiteral("fill-up %1 trip type").arg(i);
        if (IndexVilleId(p.idVille) == 0)
            inconnues << QStringLiteral("fill-up %1 city").arg(i);
        if (IndexPaysId(p.idPays) == 0)
            inconnues << QStringLiteral("fill-up %1 country").arg(i);
    }
    for (int i = 0; i < GLNbReparations; ++i) {
        const tReparation &r = GLLesReparations[i];
        if (IndexVehicule(r.idVehicule) == 0)
            inconnues << QStringLiteral("expense %1 vehicle").arg(i);
        // Unlike a fill-up, an expense may leave its city and country at 0.
        if (r.idVille != 0 && IndexVilleId(r.idVille) == 0)
            inconnues << QStringLiteral("expense %1 city").arg(i);
        if (r.idPays != 0 && IndexPaysId(r.idPays) == 0)
            inconnues << QStringLiteral("expense %1 country").arg(i);
        for (const tLigneReparation &l : r.lignes)
            if (l.idEntretien != 0 && IndexEntretienId(l.idEntretien) == 0)
                inconnues << QStringLiteral("expense %1 kind %2").arg(i).arg(l.idEntretien);
    }
    for (int slot = 1; slot <= NbMaxVehicules; ++slot)
        for (const tEntretienVehicule &f : GLLesVehicules[slot].frais)
            if (f.idEntretien != 0 && IndexEntretienId(f.idEntretien) == 0)
                inconnues << QStringLiteral("vehicle %1 periodic cost %2").arg(slot).arg(f.idEntretien);
    return inconnues;
}

} // namespace

class FichiersExemple : public DataFileTest
{
protected:
    void SetUp() override
    {
        DataFileTest::SetUp();
        // The default lists of a first start: every default country's map
        // ships, so nothing is announced.
        InitFichierParcours();
    }

    // Opens an example: the example notice is the one message.
    void ouvre(const Exemple &e)
    {
        // Prompts pile up over a test, so the count taken before the load lets mid() keep only the
        // ones this load added. The answer is prepared before charger, which shows the notice
        // while it runs.
        const int avant = static_cast<int>(Modal::shownPrompts().size());
        okPour(1);
        charger(cheminExemple(e.nom), 0);
        const QStringList montres = Modal::shownPrompts().mid(avant);
        // Comparing the whole list rejects a missing notice as well as an extra message. ASSERT_EQ
        // returns from the function on failure, so this helper has to return void.
        ASSERT_EQ(montres, QStringList{Msg(707)}) << e.nom;
    }
};

TEST_F(FichiersExemple, SOuvrentCompletsEtCoherents)
{
    for (const Exemple &e : kExemples) {
        SCOPED_TRACE(e.nom);
        ASSERT_TRUE(QFile::exists(cheminExemple(e.nom)));
        ouvre(e);
        EXPECT_EQ(GLNomBase, QString::fromUtf8(e.nom));
        EXPECT_EQ(BaseModifiee, 0);
        for (int slot = 1; slot <= 3; ++slot)
            EXPECT_TRUE(MotDePasseVide(GLMotsDePasse[slot])) << slot;
        EXPECT_EQ(NombreVehicules(), e.vehicules);
        EXPECT_EQ(GLNbPleins, e.pleins);
        EXPECT_EQ(GLNbReparations, e.reparations);
        EXPECT_EQ(NombreGroupes(), e.groupes);
        EXPECT_EQ(GLNbChamps, e.champs);
        EXPECT_GE(IndexVehicule(GLIdVehiculeCourant), 1);
        // Every vehicle ticked in the selector.
        EXPECT_EQ(selection.text(), GLLibelleTousVehicules);
        EXPECT_EQ(referencesInconnues(), QStringList());

        // The stored derived values are those a full recompute gives.
        std::vector<tPlein> lus(GLLesPleins.begin(), GLLesPleins.begin() + GLNbPleins);
        // updatePlein rewrites the fill-ups in place, from the first index to the last inclusive,
        // so the loaded values are copied beforehand. The comparisons below are exact: the file
        // must hold the very values that the recompute gives, not close ones.
        updatePlein(0, GLNbPleins - 1);
        for (int i = 0; i < GLNbPleins; ++i) {
            EXPECT_EQ(GLLesPleins[i].distance, lus[i].distance) << i;
            EXPECT_EQ(GLLesPleins[i].distanceReportee, lus[i].distanceReportee) << i;
            EXPECT_EQ(GLLesPleins[i].consommation, lus[i].consommation) << i;
        }
        // Runs over the expected list, not over the fill-ups, so the logbook, whose list is empty,
        // is skipped. For Cas1-2.vkd, i = 4 expects 10 within 0.0001.
        for (size_t i = 0; i < e.consommations.size(); ++i)
            EXPECT_NEAR(GLLesPleins[static_cast<int>(i)].consommation, e.consommations[i], 1e-4) << i;
    }
}

// Counts the kinds of record in the logbook in one pass over the vehicles, one over the fill-ups
// and one over the expenses, then compares the totals with minimums; only the picture and the
// second tank are held to exactly 1.
TEST_F(FichiersExemple, LeCarnetMontreChaqueSorteDEnregistrement)
{
    ouvre(kExemples[0]);
    int images = 0, secondReservoir = 0, partiels = 0, pleinsSecond = 0, autreCarburant = 0, recettes = 0, remises = 0,
        valeurs = 0;
    int parDistance = 0, parDate = 0, datesSpecifiques = 0, dependants = 0;
    for (const tVehicule &v : GLLesVehicules) {
        if (v.nom.isBlank())
            continue;
        // A comparison adds 1 or 0 whatever nonzero value the flag holds. Flags can be -1 in this
        // store, so adding them directly would make the totals go down.
        images += v.aImage != 0 && !v.image.isNull();
        secondReservoir += v.secondReservoir != 0;
        for (const tEntretienVehicule &f : v.frais) {
            parDistance += f.declencheurKm != 0;
            parDate += f.declencheurDate != 0;
            datesSpecifiques += f.datesSpecifiques[1] != 0;
            dependants += f.dependant != 0;
        }
    }
    for (int i = 0; i < GLNbPleins; ++i) {
        const tPlein &p = GLLesPleins[i];
        partiels += p.pleinPartiel != 0;
        pleinsSecond += p.pleinSecondReservoir != 0;
        autreCarburant += p.idAutreCarburant != 0 && p.pleinSecondReservoir == 0;
        for (int j = 1; j <= p.champs.ubound(); ++j)
            valeurs += !p.champs[j].libelle.isBlank();
        // Odometers rise along each vehicle's chain.
        const int16_t precedent = PleinPrecedent(i, 0, 0);
        // Index 0 is a real fill-up, so a negative result is what means that there is no earlier
        // one; a vehicle's first fill-up has nothing to compare with.
        if (precedent >= 0) {
            EXPECT_GT(p.kilometrage, GLLesPleins[precedent].kilometrage) << i;
        }
    }
    for (int i = 0; i < GLNbReparations; ++i) {
        const tReparation &r = GLLesReparations[i];
        recettes += r.recette != 0;
        EXPECT_GE(NombreLignesReparation(i), 1) << i;
        for (const tLigneReparation &l : r.lignes)
            remises += l.idEntretien != 0 && l.remise > 0;
    }
    EXPECT_EQ(images, 1);
    EXPECT_EQ(secondReservoir, 1);
    EXPECT_GE(partiels, 3);
    EXPECT_GE(pleinsSecond, 20);
    EXPECT_GE(autreCarburant, 1);
    EXPECT_GE(recettes, 3);
    EXPECT_GE(remises, 5);
    // More values than fill-ups means more than one filled field per fill-up on average: with 173
    // fill-ups, at least 174 values.
    EXPECT_GT(valeurs, GLNbPleins);
    EXPECT_GT(parDistance, 0);
    EXPECT_GT(parDate, 0);
    EXPECT_GT(datesSpecifiques, 0);
    EXPECT_GT(dependants, 0);
    // Three years of fill-ups.
    EXPECT_GE(GLLesPleins[GLNbPleins - 1].datePlein - GLLesPleins[0].datePlein, 3 * 365 - 60);
}

TEST_F(FichiersExemple, NeSEnregistrentPasSousLeurNom)
{
    for (const Exemple &e : kExemples) {
        SCOPED_TRACE(e.nom);
        ouvre(e);
        const QString chemin = cheminExemple(e.nom);
        // The bytes are read before the save and compared after it, which shows that the content
        // on disk was not altered. Opening used up its own answer, so another is prepared for the
        // message of the save.
        const QByteArray avant = octets(chemin);
        okPour(1);
        sauver(chemin);
        EXPECT_EQ(dernierMessage(), Msg(707));
        EXPECT_EQ(octets(chemin), avant);
    }
}

// The examples' periodic costs hold only what the periodic-cost editor writes:
// its lists' values, no field of a trigger that is off, specific dates only
// with the time trigger, at the front and ascending, one slot per kind.
TEST_F(FichiersExemple, LesFraisPeriodiquesSontCeuxQueLEditeurEcrit)
{
    for (const Exemple &e : kExemples) {
        ouvre(e);
        for (int v = 1; v <= NbMaxVehicules; ++v) {
            const tVehicule &vehicule = GLLesVehicules[v];
            if (vehicule.nom.isBlank())
                continue;
            // Both start afresh for each vehicle: two vehicles may have the same kind of cost, but
            // one vehicle may not have it twice.
            QSet<int16_t> sortes;
            bool libre = false;
            for (int j = 1; j <= kNbFraisVehicule; ++j) {
                const tEntretienVehicule &f = vehicule.frais[j];
                const std::string ou =
                    std::string(e.nom) + " " + vehicule.nom.trimmed().toStdString() + " slot " + std::to_string(j);
                if (f.idEntretien == 0) {
                    libre = true;
                    continue;
                }
                EXPECT_FALSE(libre) << ou << ": used slots at the front";
                EXPECT_FALSE(sortes.contains(f.idEntretien)) << ou << ": one slot per kind";
                sortes.insert(f.idEntretien);
                if (f.declencheurKm != 0) {
                    EXPECT_GT(f.periodeKm, 0) << ou;
                    EXPECT_GE(f.debutKm, 0) << ou;
                    // The field can hold fractions, so floor() is what demands a whole number: 12
                    // passes, 12.5 gives 12 and fails.
                    EXPECT_TRUE(f.alarmeKm >= 0 && f.alarmeKm <= 99 && f.alarmeKm == std::floor(f.alarmeKm)) << ou;
                } else {
                    EXPECT_TRUE(f.periodeKm == 0 && f.debutKm == 0 && f.alarmeKm == 0) << ou;
                }
                if (f.declencheurDate != 0) {
                    const QTime t = Ole::toTime(f.periodeDate);
                    // The period is checked as a time of day: the hour must be 0, so 00:11:29 is
                    // the highest value accepted.
                    EXPECT_TRUE(t.second() <= 29 && t.minute() <= 11 && t.hour() == 0) << ou;
                    EXPECT_TRUE(f.alarmeDate >= 0 && f.alarmeDate <= 99 && f.alarmeDate == std::floor(f.alarmeDate))
                        << ou;
                } else {
                    EXPECT_TRUE(f.periodeDate == 0 && f.debutDate == 0 && f.alarmeDate == 0 && f.finDeMois == 0 &&
                                f.automatique == 0)
                        << ou;
                }
                // Starting at 0, the unset value, lets the first date pass if it is positive; the
                // strict comparison then refuses a repeated date.
                OleDate precedente = 0;
                bool fin = false;
                for (const OleDate d : f.datesSpecifiques) {
                    if (d == 0) {
                        fin = true;
                        continue;
                    }
                    EXPECT_NE(f.declencheurDate, 0) << ou << ": specific dates without the time trigger";
                    EXPECT_FALSE(fin) << ou << ": set dates at the front";
                    EXPECT_GT(d, precedente) << ou << ": dates ascending";
                    precedente = d;
                }
                // A dependent cost has no trigger of its own and names a parent kind, which must
                // be in the reference list. 3 occurrences with 1 remaining pass, 3 with 4
                // remaining fail.
                if (f.dependant != 0) {
                    EXPECT_TRUE(f.declencheurKm == 0 && f.declencheurDate == 0) << ou;
                    EXPECT_GT(IndexEntretienId(f.idEntretienParent), 0) << ou;
                    EXPECT_TRUE(f.occurrences >= 1 && f.occurrences <= 10) << ou;
                    EXPECT_LE(f.occurrencesRestantes, f.occurrences) << ou;
                } else {
                    EXPECT_TRUE(f.idEntretienParent == 0 && f.occurrences == 0 && f.occurrencesRestantes == 0) << ou;
                }
            }
        }
    }
}
