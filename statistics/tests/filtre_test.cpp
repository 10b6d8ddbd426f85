// The record filter: exclusion, tank and fuel, period, history tag, trip
// types and list values; and the figures of the two charts.
#include "StatsFixture_test.h"

namespace {
bool passe(const SelectionStat &s, int row, bool surPrecedent = false, bool sansReservoir = false)
{
    return A_faire(s, row, periodeStat(s), true, surPrecedent, sansReservoir);
}

void coche(SelectionStat &s, const QString &texte, bool on)
{
    for (LigneCochee &l : s.parcours) {
        if (l.texte == texte)
            l.cochee = on;
    }
}
} // namespace

TEST_F(StatsTest, FiltreExclusionReservoirEtCarburant)
{
    plein(1, jour(2024, 1, 1), 500, 40, 8);                           // 0 main fuel
    plein(1, jour(2024, 1, 2), 500, 40, 8).idAutreCarburant = 2;      // 1 other fuel
    plein(1, jour(2024, 1, 3), 500, 40, 8).pleinSecondReservoir = -1; // 2 second tank
    plein(1, jour(2024, 1, 4), 500, 40, 8).horsCalcul = -1;           // 3 excluded
    SelectionStat s = selection();
    struct Cas
    {
        bool gpl, autre;
        int16_t carburant;
        int onglet;
        std::array<bool, 4> attendu;
    };
    for (const Cas c :
         {Cas{false, false, 0, 0, {true, true, false, false}}, Cas{false, false, 0, 1, {true, true, false, true}},
          Cas{true, false, 0, 0, {false, false, true, false}}, Cas{false, true, 2, 0, {false, true, false, false}},
          Cas{false, true, 1, 0, {true, false, false, false}}}) {
        s.secondReservoir = c.gpl;
        s.autreCarburant = c.autre;
        s.idAutreCarburant = c.carburant;
        s.onglet = c.onglet;
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(passe(s, i), c.attendu[i]) << i << " gpl " << c.gpl << " autre " << c.carburant;
    }
    // Judged on the previous fill-up of the same tank: row 1 by row 0's fuel;
    // the first fill-up, without a previous one, by itself.
    s.onglet = 0;
    s.secondReservoir = false;
    s.autreCarburant = true;
    s.idAutreCarburant = 2;
    EXPECT_FALSE(passe(s, 1, true));
    EXPECT_FALSE(passe(s, 0, true));
    // The expense chart counts fill-ups whatever their tank.
    EXPECT_TRUE(passe(s, 2, false, true));
}

TEST_F(StatsTest, FiltrePeriodeEtHistorique)
{
    const QDate aujourdhui = QDate::currentDate();
    plein(1, jour(2023, 12, 31), 500, 40, 8);
    plein(1, jour(2024, 3, 15), 500, 40, 8);
    plein(1, Ole::fromDate(aujourdhui.addMonths(-2)), 500, 40, 8);
    SelectionStat s = selection();
    s.periode = 1;
    s.annee = QStringLiteral("2024");
    EXPECT_FALSE(passe(s, 0));
    EXPECT_TRUE(passe(s, 1));
    s.periode = 2;
    s.mois = GLLesMois[3].nom;
    EXPECT_TRUE(passe(s, 1));
    s.mois = GLLesMois[4].nom;
    EXPECT_FALSE(passe(s, 1));
    // A month text that names no month: the year decides.
    s.mois = QStringLiteral("Brumaire");
    EXPECT_TRUE(passe(s, 1));
    // A date range counts both end days.
    s.periode = 3;
    s.dateDebut = jour(2023, 12, 31);
    s.dateFin = jour(2024, 3, 15);
    GLLesPleins[1].datePlein += 0.75; // 18:00 on the last day
    EXPECT_TRUE(passe(s, 0));
    EXPECT_TRUE(passe(s, 1));
    // The history tag wins over the period, in any letter case; any other tag counts every date.
    s.tag = QStringLiteral("HIST=3");
    EXPECT_FALSE(passe(s, 1));
    EXPECT_TRUE(passe(s, 2));
    s.tag = QStringLiteral("hist=1");
    EXPECT_FALSE(passe(s, 2));
    s.tag = QStringLiteral("NO");
    EXPECT_TRUE(passe(s, 0));
}

TEST_F(StatsTest, FiltreTypesDeParcours)
{
    plein(1, jour(2024, 1, 1), 500, 40, 8).idTypeParcours = 1;  // Ville
    plein(1, jour(2024, 1, 2), 500, 40, 8).idTypeParcours = 4;  // Autoroute
    plein(1, jour(2024, 1, 3), 500, 40, 8).idTypeParcours = 99; // gone
    SelectionStat s = selection();
    // "Autoroute" sorts before the all-types row: the ticked all-types row still wins.
    coche(s, QStringLiteral("Autoroute"), false);
    EXPECT_TRUE(passe(s, 1));
    coche(s, LibelleTousParcours(), false);
    coche(s, QStringLiteral("Ville"), true);
    EXPECT_TRUE(passe(s, 0));
    EXPECT_FALSE(passe(s, 1));
    EXPECT_FALSE(passe(s, 2));
    coche(s, LibelleParcoursInconnu(), true);
    EXPECT_TRUE(passe(s, 2));
    EXPECT_FALSE(passe(s, 1));
}

TEST_F(StatsTest, FiltreValeursDeListe)
{
    GLNbChamps = 1;
    GLLesChamps[1].id = 5;
    GLLesChamps[1].nom = QStringLiteral("Conducteur");
    GLLesChamps[1].type = 2;
    GLLesChamps[1].valeurs.redimPreserve(2);
    GLLesChamps[1].valeurs[1] = QStringLiteral("Paul");
    GLLesChamps[1].valeurs[2] = QStringLiteral("Anne");
    tPlein &a = plein(1, jour(2024, 1, 1), 500, 40, 8);
    a.champs.redimPreserve(1);
    a.champs[1] = {5, QStringLiteral("Anne")};
    plein(1, jour(2024, 1, 2), 500, 40, 8); // no value for the field
    SelectionStat s = selection();
    s.tri = QStringLiteral("Conducteur");
    s.parcours = lignesParcours(s.tri, s.idChampTri);
    EXPECT_EQ(s.idChampTri, 5);
    ASSERT_EQ(s.parcours.size(), 3u);
    EXPECT_TRUE(passe(s, 0));
    EXPECT_FALSE(passe(s, 1));
    coche(s, Msg(597), false);
    EXPECT_FALSE(passe(s, 0));
    coche(s, QStringLiteral("Anne"), true);
    EXPECT_TRUE(passe(s, 0));
}

TEST_F(StatsTest, RepartitionDesFrais)
{
    GLLesVehicules[1].prixAchat = 0;
    tReparation r;
    r.idVehicule = 1;
    r.dateReparation = jour(2024, 5, 1);
    r.lignes[1] = {1, 2.5f, 10, 0}; // Vidange: 25, count 2 (2.5 to the even neighbour)
    r.lignes[2] = {2, 1, 100, 20};  // Pneus with 20 % discount: 80
    r.lignes[3] = {77, 1, 5, 0};    // a kind that is gone: not listed, skipped
    ajouteReparation(r);
    tReparation recette;
    recette.recette = -1;
    recette.idVehicule = 1;
    recette.lignes[1] = {1, 1, 1000, 0};
    ajouteReparation(recette);
    plein(1, jour(2024, 1, 1), 500, 40, 8).horsCalcul = -1;
    SelectionStat s = selection();
    s.onglet = 1;
    s.prixAchatVehicule = true;
    s.pleins = true;
    RepartitionFrais f = calculeRepartitionFrais(s);
    ASSERT_EQ(f.TabFrais.size(), 4u);
    EXPECT_EQ(f.TabFrais[0].libelle.trimmed(), QStringLiteral("Pneus"));
    EXPECT_DOUBLE_EQ(f.TabFrais[0].montant, 80);
    EXPECT_EQ(f.TabFrais[1].libelle, Msg(298)); // 60: excluded fill-ups count here
    EXPECT_DOUBLE_EQ(f.TabFrais[1].montant, 60);
    EXPECT_EQ(f.TabFrais[2].nombre, 2);
    EXPECT_EQ(f.TabFrais[3].libelle, QStringLiteral("Achat du véhicule"));
    EXPECT_EQ(f.totalNombre, 6);
    // Income: fill-ups and the purchase are not income.
    s.recettes = true;
    f = calculeRepartitionFrais(s);
    ASSERT_EQ(f.TabFrais.size(), 1u);
    EXPECT_DOUBLE_EQ(f.totalMontant, 1000);
}

TEST_F(StatsTest, RepartitionDesParcours)
{
    plein(1, jour(2024, 1, 1), 500, 40, 8).idTypeParcours = 4;
    plein(1, jour(2024, 1, 2), 500, 40, 8).idTypeParcours = 4;
    plein(1, jour(2024, 1, 3), 500, 40, 8).idTypeParcours = 99;
    plein(2, jour(2024, 1, 4), 500, 40, 8).idTypeParcours = 1;
    const RepartitionParcours r = calculeRepartitionParcours(selection());
    EXPECT_EQ(r.total, 3);
    EXPECT_EQ(r.compteurs[2], 2);
    EXPECT_EQ(r.compteurs[0], 1);
    EXPECT_EQ(r.compteurs[1], 0);
}
