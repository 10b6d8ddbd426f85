// A fill-up inserted or moved by its date: the grid changes only the rows
// that differ and ends exactly as a rebuild would leave it.
#include "GrilleFixture_test.h"

#include "fillups/PleinCalculs.h"

#include <functional>

namespace {

struct CasDeplacement
{
    const char *nom;
    // The display filter: 0 every record, 1 the last N per vehicle, 2 a date range.
    int32_t mode = 0;
    // The vehicle slots checked in the selector (three vehicles exist).
    std::vector<int> coches = {1, 2, 3};
    // A new fill-up (vehicle id, day of January, odometer), or a record moved to another day.
    bool ajout = true;
    int16_t idVehicule = 1;
    int jourNouveau = 1;
    double km = 0;
    int ligneDeplacee = -1;
};

class DeplacementTest : public GrilleTest
{
protected:
    void SetUp() override
    {
        GrilleTest::SetUp();
        GLColonneTriPlein = 2;
        GLTriCroissant = -1;
        GLNombrePleinAfficher = 2;
        GLDateDebutPleinAfficher = jour(2024, 1, 10);
        GLDateFinPleinAfficher = jour(2024, 1, 25);
        vehicule(1, 1, QStringLiteral("Clio"));
        vehicule(2, 2, QStringLiteral("Kangoo"));
        vehicule(3, 3, QStringLiteral("Twingo"));
    }

    // No record, the three vehicles, the grid in record order.
    void aZero()
    {
        resetRecordStore();
        GLColonneTriPlein = 2;
        vehicule(1, 1, QStringLiteral("Clio"));
        vehicule(2, 2, QStringLiteral("Kangoo"));
        vehicule(3, 3, QStringLiteral("Twingo"));
    }

    // Twelve fill-ups, the three vehicles in turn, one every third day of January 2024.
    static void douzePleins()
    {
        for (int i = 0; i < 12; ++i) {
            tPlein p = plein(static_cast<int16_t>(1 + i % 3), jour(2024, 1, 2 + 2 * i), 1000 + 100 * i);
            p.pleinPartiel = i % 4 == 1 ? -1 : 0;
            p.commentaire = QStringLiteral("n°%1").arg(i);
            ajoutePleins({p});
        }
    }

    void coche(const std::vector<int> &choisis)
    {
        for (int i = 0; i < vehicules.count(); ++i)
            setItemSelected(&vehicules, i, false);
        for (const int slot : choisis) {
            for (int i = 0; i < vehicules.count(); ++i)
                if (vehicules.item(i)->text() == libelleVehicule(slot))
                    setItemSelected(&vehicules, i, true);
        }
    }

    // What the fill-up window does to the tables and the grid before the grid
    // follows: a new record's row added at the end when its vehicle is
    // checked, the sort; gives the move (from, to).
    std::pair<int32_t, int32_t> enregistre(const CasDeplacement &c)
    {
        int de = c.ligneDeplacee;
        if (c.ajout) {
            tPlein p = plein(c.idVehicule, jour(2024, 1, c.jourNouveau), c.km);
            p.commentaire = QStringLiteral("nouveau");
            GLLesPleins[GLNbPleins] = p;
            const int16_t slot = IndexVehicule(c.idVehicule);
            if (std::find(c.coches.begin(), c.coches.end(), slot) != c.coches.end()) {
                carnet->AddItem(QString::number(GLNbPleins));
                rempliLigneGrillePlein(GLNbPleins, carnet->Rows() - 2);
            }
            ajoutePlein(p);
            de = GLNbPleins - 1;
        } else {
            GLLesPleins[de].datePlein = jour(2024, 1, c.jourNouveau);
            GLLesPleins[de].nouveau = -1;
        }
        int16_t depuis = -1;
        const int16_t trie = TriPlein(&depuis);
        EXPECT_TRUE(trie < 0 || depuis >= 0) << c.nom;
        return trie >= 0 ? std::pair<int32_t, int32_t>{depuis, trie} : std::pair<int32_t, int32_t>{de, de};
    }

    // Every record shown is found on its row, every other one on none.
    void indexJuste(const char *nom)
    {
        std::vector<int> lignes(static_cast<std::size_t>(GLNbPleins) + 1, 0);
        for (int32_t r = 1; r < carnet->Rows(); ++r)
            lignes[static_cast<std::size_t>(carnet->TextMatrix(r, 1).toInt())] = r;
        for (int numero = 1; numero <= GLNbPleins; ++numero)
            EXPECT_EQ(chercheLigneGrille(numero, -1), lignes[static_cast<std::size_t>(numero)])
                << nom << " record " << numero;
    }

    void verifie(const CasDeplacement &c, const std::function<void()> &donnees)
    {
        aZero();
        donnees();
        GLAfficherPlein = c.mode;
        coche(c.coches);
        RefreshGrille(-1);
        const auto [de, vers] = enregistre(c);
        EXPECT_TRUE(deplaceLigneGrillePlein(de, vers)) << c.nom;
        const VueGrille enPlace = instantane(*carnet);
        indexJuste(c.nom);
        RefreshGrille(-1);
        const VueGrille reconstruite = instantane(*carnet);
        EXPECT_TRUE(enPlace == reconstruite) << c.nom << ": " << premiereDifference(enPlace, reconstruite);
    }
};

} // namespace

TEST_F(DeplacementTest, CommeUneReconstruction)
{
    const CasDeplacement cas[] = {
        {.nom = "insert at the start", .jourNouveau = 1, .km = 900},
        {.nom = "insert in the middle", .jourNouveau = 11, .km = 1450},
        {.nom = "insert in the middle, Kangoo", .idVehicule = 2, .jourNouveau = 11, .km = 1450},
        {.nom = "insert at the end", .jourNouveau = 30, .km = 2500},
        {.nom = "moved earlier", .ajout = false, .jourNouveau = 3, .ligneDeplacee = 8},
        {.nom = "moved later", .ajout = false, .jourNouveau = 21, .ligneDeplacee = 1},
        {.nom = "moved to the end", .ajout = false, .jourNouveau = 31, .ligneDeplacee = 0},
        {.nom = "last 2: newest of its vehicle", .mode = 1, .jourNouveau = 29, .km = 2400},
        {.nom = "last 2: among the shown", .mode = 1, .jourNouveau = 21, .km = 1950},
        {.nom = "last 2: older than the shown", .mode = 1, .jourNouveau = 3, .km = 950},
        {.nom = "last 2: moved out", .mode = 1, .ajout = false, .jourNouveau = 1, .ligneDeplacee = 9},
        {.nom = "last 2: moved in", .mode = 1, .ajout = false, .jourNouveau = 26, .ligneDeplacee = 0},
        {.nom = "date range: inside", .mode = 2, .jourNouveau = 15, .km = 1650},
        {.nom = "date range: before it", .mode = 2, .jourNouveau = 5, .km = 1150},
        {.nom = "date range: after it", .mode = 2, .jourNouveau = 28, .km = 2300},
        {.nom = "date range: moved into it", .mode = 2, .ajout = false, .jourNouveau = 12, .ligneDeplacee = 0},
        {.nom = "date range: moved out of it", .mode = 2, .ajout = false, .jourNouveau = 2, .ligneDeplacee = 6},
        {.nom = "two vehicles checked", .coches = {1, 3}, .jourNouveau = 13, .km = 1550},
        {.nom = "unchecked vehicle inserted", .coches = {1, 3}, .idVehicule = 2, .jourNouveau = 13, .km = 1550},
        {.nom = "unchecked vehicle moved", .coches = {1, 3}, .ajout = false, .jourNouveau = 24, .ligneDeplacee = 1},
        {.nom = "one vehicle, last 2", .mode = 1, .coches = {2}, .idVehicule = 2, .jourNouveau = 27, .km = 2350},
    };
    for (const CasDeplacement &c : cas)
        verifie(c, douzePleins);
}

TEST_F(DeplacementTest, GrillePleineLePlusAncienSort)
{
    const auto beaucoup = [] {
        const int n = kMaxLignesGrille + 3;
        GLLesPleins.assign(static_cast<std::size_t>(n) + 1, tPlein{});
        for (int i = 0; i < n; ++i)
            GLLesPleins[i] = plein(1, jour(1990, 1, 1) + i, 1000 + 10.0 * i);
        GLNbPleins = static_cast<int16_t>(n);
    };
    const double km = 1000 + 10.0 * (kMaxLignesGrille / 2) + 5;
    // A new fill-up in the middle of what the grid shows.
    const auto [de, vers] = [&] {
        resetRecordStore();
        GLColonneTriPlein = 2;
        vehicule(1, 1, QStringLiteral("Clio"));
        beaucoup();
        GLAfficherPlein = 0;
        RefreshGrille(-1);
        EXPECT_EQ(carnet->Rows(), kMaxLignesGrille + 1);
        EXPECT_EQ(carnet->TextMatrix(1, 1), QStringLiteral("4"));
        tPlein p = plein(1, GLLesPleins[kMaxLignesGrille / 2].datePlein, km);
        GLLesPleins[GLNbPleins] = p;
        carnet->AddItem(QString::number(GLNbPleins));
        rempliLigneGrillePlein(GLNbPleins, carnet->Rows() - 2);
        ajoutePlein(p);
        int16_t depuis = -1;
        const int16_t trie = TriPlein(&depuis);
        return std::pair<int32_t, int32_t>{depuis, trie};
    }();
    EXPECT_TRUE(deplaceLigneGrillePlein(de, vers));
    // Record 4, the oldest shown, has left; the new one is on its line.
    EXPECT_EQ(carnet->Rows(), kMaxLignesGrille + 1);
    EXPECT_EQ(carnet->TextMatrix(1, 1), QStringLiteral("5"));
    EXPECT_EQ(chercheLigneGrille(4, -1), 0);
    const VueGrille enPlace = instantane(*carnet);
    indexJuste("capped");
    RefreshGrille(-1);
    const VueGrille reconstruite = instantane(*carnet);
    EXPECT_TRUE(enPlace == reconstruite) << premiereDifference(enPlace, reconstruite);
}

TEST_F(DeplacementTest, ReconstruitQuandLaGrilleNeSuitPasLesEnregistrements)
{
    douzePleins();
    RefreshGrille(-1);
    const CasDeplacement milieu{.nom = "sorted by a column", .jourNouveau = 11, .km = 1450};

    // Sorted by the odometer column: rebuilt, as the store always did.
    GLColonneTriPlein = 4;
    auto [de, vers] = enregistre(milieu);
    EXPECT_FALSE(deplaceLigneGrillePlein(de, vers));
    EXPECT_EQ(GLColonneTriPlein, 2);
    VueGrille apres = instantane(*carnet);
    RefreshGrille(-1);
    EXPECT_TRUE(apres == instantane(*carnet));

    // A row showing a number no record has.
    carnet->setTextMatrix(3, 1, QStringLiteral("99"));
    EXPECT_FALSE(deplaceLigneGrillePlein(2, 2));
    EXPECT_EQ(carnet->TextMatrix(3, 1), QStringLiteral("3"));
    indexJuste("stale number");
}

TEST_F(DeplacementTest, ReconstruitQuandTropDeLignesChangent)
{
    for (int i = 0; i < 60; ++i)
        ajoutePleins({plein(1, jour(2024, 1, 1) + i, 1000 + 100.0 * i)});
    RefreshGrille(-1);
    // The filter changed since the grid was built: all but two rows go.
    GLAfficherPlein = 1;
    EXPECT_FALSE(deplaceLigneGrillePlein(59, 59));
    EXPECT_EQ(carnet->Rows(), 3);
    EXPECT_EQ(carnet->TextMatrix(1, 1), QStringLiteral("59"));
    indexJuste("many rows");
}

// Lines taken out of a grid of every record end as a rebuild leaves it:
// numbers, row index and the stripes of the lines that moved up.
TEST_F(DeplacementTest, RetirerDesLignesCommeUneReconstruction)
{
    for (const std::vector<int> &rows : {std::vector<int>{3}, std::vector<int>{2, 5, 6}, std::vector<int>{0, 11}}) {
        aZero();
        douzePleins();
        coche({1, 2, 3});
        RefreshGrille(-1);
        carnet->setRow(8);
        std::vector<int32_t> lignes;
        for (const int row : rows)
            lignes.push_back(chercheLigneGrille(row + 1, -1));
        carnet->setRow(8);
        retirePleins(rows);
        retireLignesGrillePlein(lignes);
        EXPECT_EQ(carnet->Row(), 8) << rows.size();
        indexJuste("after removal");
        const VueGrille enPlace = instantane(*carnet);
        RefreshGrille(-1);
        const VueGrille reconstruite = instantane(*carnet);
        EXPECT_TRUE(enPlace == reconstruite) << rows.size() << ": " << premiereDifference(enPlace, reconstruite);
    }
}
