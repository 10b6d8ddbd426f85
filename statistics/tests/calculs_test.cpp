// The axis arithmetic, the table, the moving average and the slices.
#include "StatsFixture_test.h"

#include <cmath>

TEST(AxeStat, PasLisibleEnModeValeur)
{
    struct Cas
    {
        double brut, pas;
    };
    for (const Cas c : {Cas{0.003, 0.0025}, Cas{0.3, 0.25},  Cas{1, 1},        Cas{1.2, 1},     Cas{1.25, 2.5},
                        Cas{3.75, 5},       Cas{7.4, 5},     Cas{7.5, 10},     Cas{12.4, 10},   Cas{12.5, 25},
                        Cas{74.9, 50},      Cas{75, 100},    Cas{100, 100},    Cas{100.5, 100}, Cas{130, 250},
                        Cas{420, 500},      Cas{1234, 1000}, Cas{8000, 10000}, Cas{0, 10},      Cas{-3, 10},
                        Cas{9.999, 10},     Cas{1000, 1000}, Cas{10, 10},      Cas{37.5, 50},   Cas{1e-30, 1e-30}})
        EXPECT_NEAR(calcul_pas(c.brut, true), c.pas, c.pas * 1e-9) << c.brut;
}

TEST(AxeStat, PasLisibleEnModeHeure)
{
    const double s = 1.0 / 86400;
    struct Cas
    {
        double brut, pas;
    };
    for (const Cas c : {Cas{9 * s, 10 * s}, Cas{10 * s, 30 * s}, Cas{30 * s, 60 * s}, Cas{299 * s, 300 * s},
                        Cas{(4 * 3600 + 59 * 60) * s, 5.0 / 24}, Cas{5.0 / 24, 0.5}, Cas{0.6, 1}, Cas{3, 2.5}})
        EXPECT_NEAR(calcul_pas(c.brut, false), c.pas, 1e-12) << c.brut / s;
}

TEST(AxeStat, ArrondiLisible)
{
    struct Cas
    {
        double valeur, pas, haut, bas;
    };
    for (const Cas c :
         {Cas{7.3, 1, 8, 7}, Cas{7.5, 1, 8, 7}, Cas{8, 1, 8, 8}, Cas{-2.4, 1, -2, -3}, Cas{0, 0.25, 0, 0},
          Cas{2.5, 1, 3, 2}, Cas{0.3, 0.1, 0.3, 0.3}, Cas{5.2, 0.25, 5.25, 5}, Cas{40000, 1, 40000, 40000}}) {
        EXPECT_NEAR(arrondi_lisible(c.valeur, c.pas, true), c.haut, 1e-9) << c.valeur;
        EXPECT_NEAR(arrondi_lisible(c.valeur, c.pas, false), c.bas, 1e-9) << c.valeur;
    }
}

TEST_F(StatsTest, TableauPondereEtExtremes)
{
    plein(1, jour(2024, 1, 10), 500, 40, 8.0f);
    plein(1, jour(2024, 2, 10), 1000, 60, 6.0f);
    tPlein &b = plein(1, jour(2024, 3, 10), 400, 60, 15.0f); // same largest quantity, later
    b.prixUnitaire = 0;
    plein(2, jour(2024, 3, 11), 300, 90, 30.0f); // another vehicle, not selected
    const TableauStat t = calculeTableau(selection());
    // Consumption weighted by distance: (8*500 + 6*1000 + 15*400) / 1900.
    EXPECT_EQ(t.conso.moy, QStringLiteral("8,421"));
    EXPECT_EQ(t.conso.min, QStringLiteral("6,000"));
    EXPECT_EQ(t.conso.max, QStringLiteral("15,000"));
    EXPECT_EQ(t.conso.maxDate, QStringLiteral("10/03/2024"));
    EXPECT_EQ(t.conso.maxBulle, QStringLiteral("Clio (AB-123)"));
    // Equal largest quantities: the first fill-up of the table keeps the maximum.
    EXPECT_EQ(t.litre.max, QStringLiteral("60,000"));
    EXPECT_EQ(t.litre.maxDate, QStringLiteral("10/02/2024"));
    // A fill-up without unit price takes no part in the price row.
    EXPECT_EQ(t.prix.moy, QStringLiteral("1,500"));
    EXPECT_EQ(t.distance.moy, QStringLiteral("633,33"));
    // Range: 50 litres / consumption x 100.
    EXPECT_EQ(t.theorie.max, QStringLiteral("833,33"));
    EXPECT_EQ(t.NbPleins, 3);
}

TEST_F(StatsTest, CellulesSansValeurEtGrandesValeurs)
{
    // Nothing selected: every cell "?.??".
    SelectionStat vide = selection({});
    plein(1, jour(2024, 1, 10), 500, 40, 8.0f);
    const TableauStat rien = calculeTableau(vide);
    for (const LigneTableau *l : {&rien.conso, &rien.prix, &rien.litre, &rien.distance, &rien.montant})
        EXPECT_EQ(l->min + l->moy + l->max + l->minDate, QStringLiteral("?.???.???.???.??"));
    EXPECT_TRUE(pointsGraphique(vide).NbPoints == 0);

    // Distances over 9999 (an hour meter, a long trip) are extremes like any other.
    resetRecordStore();
    SetUp();
    plein(1, jour(2024, 1, 10), 12000, 40, 0.0004f);
    plein(1, jour(2024, 2, 10), 15000, 40, -1);
    const TableauStat t = calculeTableau(selection());
    EXPECT_EQ(t.distance.min, QStringLiteral("12000,00"));
    EXPECT_EQ(t.distance.max, QStringLiteral("15000,00"));
    // A consumption that formats as zero reads as no value.
    EXPECT_EQ(t.conso.min, QStringLiteral("?.??"));
    EXPECT_EQ(t.conso.moy, QStringLiteral("?.??"));
}

TEST_F(StatsTest, PleinsPartielsComptesUneFois)
{
    // A partial fill-up of 200 km, then a full one that carries it: 700 km
    // in two fill-ups, 350 km between fill-ups, not 450.
    tPlein &partiel = plein(1, jour(2024, 1, 10), 200, 15, -1);
    partiel.pleinPartiel = -1;
    tPlein &complet = plein(1, jour(2024, 1, 20), 500, 35, 7.14f);
    complet.distanceReportee = 200;
    const TableauStat t = calculeTableau(selection());
    EXPECT_EQ(t.distance.moy, QStringLiteral("350,00"));
    EXPECT_EQ(t.distance.max, QStringLiteral("700,00"));

    // Only partial fill-ups: no consumption nor range, the distance still counts.
    GLNbPleins = 1;
    const TableauStat p = calculeTableau(selection());
    EXPECT_EQ(p.conso.moy, QStringLiteral("?.??"));
    EXPECT_EQ(p.theorie.moy, QStringLiteral("?.??"));
    EXPECT_EQ(p.distance.moy, QStringLiteral("200,00"));
}

TEST_F(StatsTest, AutonomieSansReservoirHorsMoyenne)
{
    GLLesVehicules[2].volumePrincipal = 0;
    plein(1, jour(2024, 1, 10), 500, 40, 8.0f);
    plein(2, jour(2024, 1, 11), 500, 40, 8.0f);
    const TableauStat t =
        calculeTableau(selection({QStringLiteral("Clio (AB-123)"), QStringLiteral("Kangoo (CD-456)")}));
    EXPECT_EQ(t.theorie.moy, QStringLiteral("625,00"));
    EXPECT_EQ(t.theorie.min, QStringLiteral("625,00"));
}

TEST_F(StatsTest, ChampsNombreEtHeure)
{
    GLNbChamps = 2;
    GLLesChamps[1].id = 7;
    GLLesChamps[1].nom = QStringLiteral("Pression");
    GLLesChamps[1].type = 0;
    GLLesChamps[2].id = 8;
    GLLesChamps[2].nom = QStringLiteral("Heure");
    GLLesChamps[2].type = 3;
    const auto valeurs = [](tPlein &p, const QString &pression, const QString &heure) {
        p.champs.redimPreserve(2);
        p.champs[1] = {7, pression};
        p.champs[2] = {8, heure};
    };
    valeurs(plein(1, jour(2024, 1, 1), 500, 40, 8), QStringLiteral("2,5"), QStringLiteral("08:00:00"));
    valeurs(plein(1, jour(2024, 1, 2), 500, 40, 8), QStringLiteral("3"), QStringLiteral("10:00:00"));
    valeurs(plein(1, jour(2024, 1, 3), 500, 40, 8), QString(), QStringLiteral("n'importe quoi"));
    valeurs(plein(1, jour(2024, 1, 4), 500, 40, 8), QStringLiteral("x"), QStringLiteral("00:00:00"));
    const TableauStat t = calculeTableau(selection());
    ASSERT_EQ(t.champs.size(), 3u);
    EXPECT_EQ(t.lignesChamps[1].min, QStringLiteral("?.??")); // "x" reads as 0
    EXPECT_EQ(t.lignesChamps[1].max, QStringLiteral("3,000"));
    // The bad and empty times are passed over, not fatal.
    EXPECT_EQ(t.lignesChamps[2].moy, QStringLiteral("09:00:00"));
    EXPECT_EQ(t.lignesChamps[2].min, QStringLiteral("08:00:00"));
    double moyenne = 0;
    ASSERT_TRUE(moyenneLigne(t, QStringLiteral("champ02"), moyenne));
    EXPECT_NEAR(moyenne, 9.0 / 24, 1e-9);
}

TEST_F(StatsTest, MoyenneSurTroisPoints)
{
    plein(1, jour(2024, 1, 1), 500, 40, 6);
    plein(2, jour(2024, 1, 2), 500, 40, 20); // another vehicle between them
    plein(1, jour(2024, 1, 3), 500, 40, 7);
    plein(1, jour(2024, 1, 4), 500, 40, 8);
    tPlein &milieu = GLLesPleins[2];
    const SelectionStat s = selection();
    const QString cle = QStringLiteral("consommation");
    EXPECT_DOUBLE_EQ(calculMoy(s, cle, 0, false), 6.5);
    EXPECT_DOUBLE_EQ(calculMoy(s, cle, 2, false), 7.0);
    EXPECT_DOUBLE_EQ(calculMoy(s, cle, 3, false), 7.5);
    // A partial fill-up in the middle: its neighbours are averaged, and theirs skip it.
    milieu.consommation = -1;
    EXPECT_DOUBLE_EQ(calculMoy(s, cle, 2, false), 7.0);
    EXPECT_DOUBLE_EQ(calculMoy(s, cle, 3, false), 7.0);
    // Same trip type: an earlier fill-up of another type is passed over.
    milieu.consommation = 7;
    milieu.idTypeParcours = 4;
    EXPECT_DOUBLE_EQ(calculMoy(s, cle, 3, true), 7.0);
    // Unit price: an earlier fill-up without price is passed over, the search goes on.
    milieu.prixUnitaire = 0;
    GLLesPleins[0].prixUnitaire = 1.2f;
    EXPECT_NEAR(calculMoy(s, QStringLiteral("prix"), 3, false), (1.5 + 1.2) / 2, 1e-6);
    // No valid value at all.
    for (int i = 0; i < GLNbPleins; ++i)
        GLLesPleins[i].consommation = -1;
    EXPECT_DOUBLE_EQ(calculMoy(s, cle, 2, false), 0.0);
}

TEST_F(StatsTest, MoyenneSurTroisPointsDesChamps)
{
    GLNbChamps = 2;
    GLLesChamps[1] = tChamp{};
    GLLesChamps[1].id = 7;
    GLLesChamps[1].nom = QStringLiteral("Heure");
    GLLesChamps[1].type = 3;
    GLLesChamps[2].id = 9;
    GLLesChamps[2].nom = QStringLiteral("Pression");
    GLLesChamps[2].type = 0;
    const auto valeur = [](tPlein &p, const QString &heure, const QString &pression) {
        p.champs.redimPreserve(2);
        p.champs[1] = {7, heure};
        p.champs[2] = {9, pression};
    };
    valeur(plein(1, jour(2024, 1, 1), 500, 40, 6), QStringLiteral("08:00:00"), QStringLiteral("2"));
    valeur(plein(1, jour(2024, 1, 2), 500, 40, 6), QStringLiteral("09:00:00"), QStringLiteral("0"));
    valeur(plein(1, jour(2024, 1, 3), 500, 40, 6), QStringLiteral("11:00:00"), QStringLiteral("3"));
    const SelectionStat s = selection();
    EXPECT_NEAR(calculMoy(s, QStringLiteral("champ01"), 1, false), (9 + 1.0 / 3) / 24, 1e-9);
    // A number field: an earlier value of 0 ends the search without adding.
    EXPECT_DOUBLE_EQ(calculMoy(s, QStringLiteral("champ02"), 2, false), 3.0);
}

TEST_F(StatsTest, TranchesDeDistance)
{
    plein(1, jour(2024, 1, 1), 3000, 180, 6);
    plein(1, jour(2024, 1, 2), 3000, 180, 6);
    SelectionStat s = selection();
    s.choixGraphique = Msg(701);
    PointsGraphique g = pointsGraphique(s);
    ASSERT_EQ(g.TabTranches.size(), 1u);
    EXPECT_FLOAT_EQ(g.TabTranches[0].consommation, 6.0f);
    EXPECT_EQ(g.NbPoints, 1);
    // A fill-up spanning several slices leaves no negative slice behind, and
    // a fill-up without distance closes none.
    plein(1, jour(2024, 1, 3), 12000, 600, 5);
    plein(1, jour(2024, 1, 4), 0, 30, 5);
    plein(1, jour(2024, 1, 5), 100, 10, 5);
    g = pointsGraphique(s);
    ASSERT_GE(g.TabTranches.size(), 3u);
    for (const tTranche &t : g.TabTranches)
        EXPECT_GT(t.consommation, 0) << g.TabTranches.size();
    // A slice length of 0 gives no slice rather than a division by zero.
    s.periodeKm = QStringLiteral("0");
    EXPECT_EQ(pointsGraphique(s).NbPoints, 0);
}

// A two-tank vehicle: each fill-up's `distance` leaves out what was driven on
// the other tank, but the slices add the fuel of both tanks, so they must
// count the whole distance driven.
TEST_F(StatsTest, TranchesDUnVehiculeADeuxReservoirs)
{
    GLLesVehicules[1].secondReservoir = -1;
    // Driven 600, 500 and 900 km: 600 on the main tank; 300 on the second
    // and 200 on the main; 750 on the main and 150 on the second.
    plein(1, jour(2024, 1, 1), 600, 48, 8);
    tPlein &b = plein(1, jour(2024, 1, 2), 300, 36, 7.2f);
    b.pleinSecondReservoir = -1;
    b.distanceAutreReservoir = 200;
    plein(1, jour(2024, 1, 3), 750, 63, 7).distanceAutreReservoir = 150;
    SelectionStat s = selection();
    s.choixGraphique = Msg(701);
    s.periodeKm = QStringLiteral("1000");
    const PointsGraphique g = pointsGraphique(s);
    // 1100 km at the second fill-up, a fifth of its 500 km past the slice:
    // 48 + 36 - 7.2 litres over 1000 km; then 7.2 + 63 litres over 1000 km.
    ASSERT_EQ(g.TabTranches.size(), 2u);
    EXPECT_NEAR(g.TabTranches[0].consommation, 7.68, 1e-4);
    EXPECT_NEAR(g.TabTranches[1].consommation, 7.02, 1e-4);
    EXPECT_EQ(g.NbPoints, 2);
    // Their mean is all the fuel over all the distance driven.
    EXPECT_NEAR((g.TabTranches[0].consommation + g.TabTranches[1].consommation) / 2, 147.0 / 2000 * 100, 1e-4);
}
