/*
 * Checks the recompute of fill-ups and the consistency pass over the tables. updatePlein takes an
 * inclusive range of rows in GLLesPleins and derives distance, carried distance and consumption
 * from the same vehicle's earlier rows; VerificationDB fills empty fields and can list what it did
 * in a widget. The tests fill the global tables with the fixture's builders, run the function and
 * read the rows back. Rows count from 0 and vehicle slots from 1, and a fill-up names its vehicle
 * by id, not by slot. The pleins helper does not sort, so records must be given in table order.
 */
#include "StoreFixture_test.h"

#include "core/Settings.h"
#include "core/Translate.h"
#include "platform/Modal.h"
#include "platform/UserLocale.h"

#include <QListWidget>

#include <cstring>
#include <vector>

using ChainePleins = StoreTest;

// A vehicle's first fill-up has no row before it, so its distance counts from the starting
// reading: 10500 - 10000 = 500. With compteurDistance at -1 consumption is per 100 units, 40 / 500
// x 100 = 8; at 0 it is per single unit, 40 / 20 = 2.
TEST_F(ChainePleins, PleinCompletEtCompteurHoraire)
{
    struct Cas
    {
        int16_t compteur;
        double depart, km;
        float litres;
        double distance, conso;
    };
    for (const Cas c : {Cas{-1, 10000, 10500, 40, 500, 8.0}, Cas{0, 100, 120, 40, 20, 2.0}}) {
        // Both cases read row 0, so the store must be emptied first, or the second fill-up would
        // be appended after the first.
        resetRecordStore();
        vehicule(1, 1, QStringLiteral("Berline"), QStringLiteral("AB"), c.depart, c.compteur);
        pleins({plein(1, jour(2024, 1, 10), c.km, c.litres)});
        updatePlein(0, GLNbPleins - 1);
        EXPECT_DOUBLE_EQ(GLLesPleins[0].distance, c.distance) << c.compteur;
        EXPECT_FLOAT_EQ(GLLesPleins[0].consommation, float(c.conso)) << c.compteur;
    }
}

// A partial fill-up gets -1 as consumption, and its litres and distance wait for the next full
// one. Here 100 + 150 = 250 is carried to the last row, whose own distance stays 450 - 250 = 200.
TEST_F(ChainePleins, PartielsReportesSurLePleinComplet)
{
    vehicule(1, 1, QStringLiteral("Berline"));
    pleins({plein(1, jour(2024, 1, 1), 100, 10, -1), plein(1, jour(2024, 1, 5), 250, 15, -1),
            plein(1, jour(2024, 1, 9), 450, 20)});
    updatePlein(0, 2);
    EXPECT_FLOAT_EQ(GLLesPleins[0].consommation, -1);
    EXPECT_FLOAT_EQ(GLLesPleins[1].consommation, -1);
    EXPECT_DOUBLE_EQ(GLLesPleins[2].distance, 200);
    EXPECT_DOUBLE_EQ(GLLesPleins[2].distanceReportee, 250);
    EXPECT_FLOAT_EQ(GLLesPleins[2].consommation, 10); // 45 / 450 x 100
}

TEST_F(ChainePleins, UnePlageFinissantSurUnPartielPrendLePleinCompletSuivant)
{
    vehicule(1, 1, QStringLiteral("Berline"));
    vehicule(2, 2, QStringLiteral("Coupé"));
    pleins({plein(1, jour(2024, 1, 1), 100, 10, -1), plein(2, jour(2024, 1, 2), 300, 30),
            plein(1, jour(2024, 1, 5), 250, 15, -1), plein(1, jour(2024, 1, 9), 450, 20)});
    // Row 3 lies outside the range, yet it depends on the partial rows 0 and 2, so the recompute
    // must run on to it. Stopping at row 2 would leave its consumption stale.
    updatePlein(0, 2);
    EXPECT_FLOAT_EQ(GLLesPleins[3].consommation, 10);
    EXPECT_FLOAT_EQ(GLLesPleins[1].consommation, 10); // the other vehicle's row inside the range

    // With no full fill-up after the run, the range stops at the last partial one.
    GLLesPleins[3].pleinPartiel = -1;
    updatePlein(3, 3);
    EXPECT_FLOAT_EQ(GLLesPleins[3].consommation, -1);
}

TEST_F(ChainePleins, UnCalculDUnePlageDonneLesValeursDuCalculLigneParLigne)
{
    // Two vehicles interleaved, runs of partial fill-ups of every length (a
    // whole-range recompute remembers where each run starts), second-tank
    // fill-ups on the second vehicle, and a vehicle ending on a partial run.
    vehicule(1, 1, QStringLiteral("Berline"), QStringLiteral("AB"), 500);
    vehicule(2, 2, QStringLiteral("Bicarbu"), QStringLiteral("CD"), 800);
    GLLesVehicules[2].secondReservoir = -1;
    const char *partiels = "PFPPFPPPFFPPPPPFPFPPPFFPPPP";
    const int n = static_cast<int>(std::strlen(partiels)) * 2;
    for (int i = 0; i < n; ++i) {
        const int16_t v = static_cast<int16_t>(1 + i % 2);
        const int k = i / 2;
        // These second-tank rows fall at k = 3, 8, 13, 18 and 23, on partial and full fill-ups
        // alike, so both kinds of carrying overlap.
        const bool second = v == 2 && k % 5 == 3;
        tPlein p = plein(v, jour(2024, 1, 1) + i, 1000 + 300.0 * k + 37.0 * (k % 3), 20 + float(k % 7),
                         partiels[k] == 'P' ? -1 : 0, second ? -1 : 0, second ? 60 : 0);
        pleins({p});
    }
    updatePlein(0, GLNbPleins - 1);
    const std::vector<tPlein> ensemble(GLLesPleins.begin(), GLLesPleins.begin() + GLNbPleins);
    // The computed fields are spoiled with -7, a value the calculation does not give here, so that
    // a row the second pass fails to write cannot pass on its earlier result.
    for (int r = 0; r < GLNbPleins; ++r) {
        GLLesPleins[r].distance = GLLesPleins[r].distanceReportee = -7;
        GLLesPleins[r].consommation = -7;
    }
    // Each call covers a single row and has to find the start of its partial run by itself,
    // without anything remembered from the rows before it.
    for (int r = 0; r < GLNbPleins; ++r)
        updatePlein(r, r);
    for (int r = 0; r < GLNbPleins; ++r) {
        EXPECT_DOUBLE_EQ(GLLesPleins[r].distance, ensemble[r].distance) << r;
        EXPECT_DOUBLE_EQ(GLLesPleins[r].distanceReportee, ensemble[r].distanceReportee) << r;
        EXPECT_FLOAT_EQ(GLLesPleins[r].consommation, ensemble[r].consommation) << r;
    }
    // The full fill-up after five partial ones carries their distance.
    const tPlein &apresCinq = ensemble[2 * 15];
    EXPECT_EQ(apresCinq.pleinPartiel, 0);
    // Row 30 is the first vehicle's entry k = 15, after the partial ones k = 10 to 14. Their
    // distances add up to the odometer at k = 14 less that at k = 9: 5274 - 3700 = 1574.
    EXPECT_DOUBLE_EQ(apresCinq.distanceReportee, ensemble[2 * 14].kilometrage - ensemble[2 * 9].kilometrage);
}

// Distance driven on the other tank is taken off the second-tank fill-up, 1300 - 1000 - 120 = 180,
// and handed to the next main-tank one as carried distance. Both tanks share one odometer, so
// without this the 120 would count for the wrong fuel.
TEST_F(ChainePleins, SecondReservoir)
{
    vehicule(1, 1, QStringLiteral("Bicarbu"), QStringLiteral("GPL"), 900);
    GLLesVehicules[1].secondReservoir = -1;
    pleins({plein(1, jour(2024, 1, 1), 1000, 50), plein(1, jour(2024, 1, 5), 1300, 30, 0, -1, 120),
            plein(1, jour(2024, 1, 9), 1500, 16)});
    updatePlein(0, 2);
    EXPECT_DOUBLE_EQ(SommeSecondReservoir(2, 0), 120);
    EXPECT_DOUBLE_EQ(GLLesPleins[1].distance, 180); // B's own distance leaves out the 120 on the main tank
    EXPECT_DOUBLE_EQ(GLLesPleins[2].distanceReportee, 120);
    EXPECT_FLOAT_EQ(GLLesPleins[2].consommation, 5); // 16 / (200 + 120) x 100
}

// An odometer equal to the previous one gives a distance of 0, and the consumption becomes -1
// instead of a division by zero. The searches for neighbouring rows skip other vehicles.
TEST_F(ChainePleins, OdometreEgalAuPrecedentEtNavigation)
{
    vehicule(1, 1, QStringLiteral("Berline"));
    vehicule(2, 2, QStringLiteral("Coupé"));
    pleins(
        {plein(1, jour(2024, 1, 1), 100, 10), plein(2, jour(2024, 1, 2), 50, 5), plein(1, jour(2024, 1, 3), 100, 10)});
    updatePlein(0, 2);
    EXPECT_FLOAT_EQ(GLLesPleins[2].consommation, -1);
    // -1 means no such row, since 0 is a valid index; from row 2 the search passes over row 1,
    // which belongs to vehicle 2.
    EXPECT_EQ(PleinPrecedent(0, 0, 0), -1);
    EXPECT_EQ(PleinPrecedent(2, 0, 0), 0);
    EXPECT_EQ(PleinSuivant(0), 2);
    EXPECT_EQ(PleinSuivantVehicule(0, 2), 1);
    EXPECT_EQ(PremierPleinVehicule(2), 1);
    EXPECT_EQ(DernierPleinVehicule(1), 0); // the first of the rows sharing the greatest odometer
}

// GLIndexPlein is shared state that updatePlein must leave as it found it, even when it fails. The
// failure ends in a message naming the function, not in an exception to the caller.
TEST_F(ChainePleins, ErreurEtAnnulationRendentGLIndexPlein)
{
    pleins({plein(7, jour(2024, 1, 1), 100, 10)}); // no vehicle slot holds id 7
    GLIndexPlein = 3;
    Modal::queueAnswer(QStringLiteral("frmORVMsgBox"), Modal::Ok);
    updatePlein(0, 0);
    EXPECT_EQ(GLIndexPlein, 3);
    ASSERT_EQ(Modal::shownPrompts().size(), 1);
    EXPECT_TRUE(Modal::shownPrompts().first().contains(QStringLiteral("updatePlein")));

    resetRecordStore();
    vehicule(1, 1, QStringLiteral("Berline"));
    pleins({plein(1, jour(2024, 1, 1), 100, 10), plein(1, jour(2024, 1, 2), 200, 10)});
    int ouvertures = 0, fermetures = 0;
    QStringList etapes;
    mainWindowLink.progressionOuvre = [&] { ++ouvertures; };
    mainWindowLink.progressionFerme = [&] { ++fermetures; };
    // Returning true asks for a stop. The second call does so, hence row 0 is complete, row 1 is
    // untouched, and the progress display is still closed exactly once.
    mainWindowLink.progressionEtape = [&](const std::function<QString()> &t) {
        etapes << t();
        return etapes.size() == 2; // cancelled while the first row was being done
    };
    updatePlein(0, 1, -1);
    EXPECT_EQ(ouvertures, 1);
    EXPECT_EQ(fermetures, 1);
    EXPECT_FLOAT_EQ(GLLesPleins[0].consommation, 10);
    EXPECT_FLOAT_EQ(GLLesPleins[1].consommation, 0); // left as it was
}

// The days since the vehicle's previous fill-up choose the trip type: 1 day is under the limit of
// 2 and gives type 1, 3 days fall between 2 and 7 and give 6, 8 days exceed 7 and give 4. The
// first fill-up counts from the purchase date.
TEST_F(ChainePleins, VerificationDBProposeLeTypeDeParcours)
{
    for (const int16_t id : {1, 4, 6}) {
        GLLesTypesParcours[id].id = id;
        GLLesTypesParcours[id].nom = QStringLiteral("Parcours %1").arg(id);
    }
    GLParcoursInfJour = 2;
    GLParcoursMilieuJour = 7;
    GLParcoursInfDef = 1;
    GLParcoursMilieuDef = 6;
    GLParcoursSupDef = 4;
    vehicule(1, 1, QStringLiteral("Berline"));
    GLLesVehicules[1].dateAchat = 0; // no purchase date: 45,000 days before the first fill-up
    pleins({plein(1, jour(2024, 1, 1), 100, 10), plein(1, jour(2024, 1, 4), 200, 10),
            plein(1, jour(2024, 1, 5), 300, 10), plein(1, jour(2024, 1, 13), 400, 10)});
    // The builder sets trip type 1, so it is cleared to make a proposal due. Price, quantity and
    // amount agree (1 x 10 = 10), which leaves nothing to warn about and a result of 0.
    for (int i = 0; i < GLNbPleins; ++i) {
        GLLesPleins[i].idTypeParcours = 0;
        GLLesPleins[i].prixUnitaire = 1;
        GLLesPleins[i].montant = 10;
    }
    EXPECT_EQ(VerificationDB(), 0);
    EXPECT_EQ(GLLesPleins[0].idTypeParcours, 4);
    EXPECT_EQ(GLLesPleins[1].idTypeParcours, 6); // 3 days
    EXPECT_EQ(GLLesPleins[2].idTypeParcours, 1); // 1 day
    EXPECT_EQ(GLLesPleins[3].idTypeParcours, 4); // 8 days

    // A proposed id that names no trip type leaves the field at 0.
    GLLesPleins[1].idTypeParcours = 0;
    GLParcoursMilieuDef = 9;
    VerificationDB();
    EXPECT_EQ(GLLesPleins[1].idTypeParcours, 0);
}

// Any one of unit price, quantity and amount is worked out from the other two: 50 / 40 = 1.25, 50
// / 1.25 = 40 and 40 x 1.5 = 60. Each value filled in gives a warning, and warnings make the
// result -1.
TEST_F(ChainePleins, VerificationDBCompleteLesChampsEtAvertit)
{
    UserLocale::set(QLocale(QLocale::French, QLocale::France));
    vehicule(1, 1, QStringLiteral("Berline"), QStringLiteral("AB"), 1000);
    tPlein prix = plein(1, jour(2024, 1, 1), 1100, 40);
    prix.montant = 50;
    tPlein quantite = plein(1, jour(2024, 1, 2), 1200, 0);
    quantite.montant = 50;
    quantite.prixUnitaire = 1.25f;
    tPlein montant = plein(1, jour(2024, 1, 3), 1200, 40); // odometer not above the previous one
    montant.prixUnitaire = 1.5f;
    pleins({prix, quantite, montant});

    QListWidget avertissements;
    EXPECT_EQ(VerificationDB(&avertissements), -1);
    EXPECT_FLOAT_EQ(GLLesPleins[0].prixUnitaire, 1.25f);
    EXPECT_FLOAT_EQ(GLLesPleins[1].quantite, 40);
    EXPECT_FLOAT_EQ(GLLesPleins[2].montant, 60);
    ASSERT_EQ(avertissements.count(), 4);
    EXPECT_EQ(avertissements.item(0)->text(), Msg(391) + "1" + Msg(392) + "1,25");
    EXPECT_EQ(avertissements.item(1)->text(), Msg(393) + "2" + Msg(392) + "40,00");
    // Messages number rows from 1, so row 2 appears as 3. Its odometer warning comes before the
    // one for its amount.
    EXPECT_EQ(avertissements.item(2)->text(), Msg(389) + "3 :1200" + Msg(390) + "1200" + Msg(88));
    EXPECT_EQ(avertissements.item(3)->text(), Msg(394) + "3" + Msg(392) + "60,00");
    EXPECT_EQ(VerificationDB(&avertissements), -1); // the odometer warning stays
    UserLocale::reset();
}
