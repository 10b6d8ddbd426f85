// The column model of the main grids: counts, titles, stale codes, the maps
// between fields and grid columns, widths per slot and the row cap.
#include "GrilleFixture_test.h"

#include "platform/SettingsStore.h"

namespace {
void toutesLesGrilles()
{
    initGrille(-1, 0);
    initGrille(0, 0);
    initGrille(0, -1);
}

void definitChamp(int index, int16_t id, const QString &nom)
{
    GLLesChamps[index].id = id;
    GLLesChamps[index].nom = nom;
    GLNbChamps = std::max<int16_t>(GLNbChamps, static_cast<int16_t>(index));
}
} // namespace

TEST_F(GrilleTest, OrdresParDefautEtNombreDeColonnes)
{
    toutesLesGrilles();
    EXPECT_EQ(carnet->Cols(), 16);
    EXPECT_EQ(reparation->Cols(), 11);
    EXPECT_EQ(cuve->Cols(), 8);
    EXPECT_EQ(carnet->FixedCols(), 2);
    EXPECT_EQ(cuve->FixedCols(), 1);
    // Titles are the messages of the codes; the date carries the sort mark.
    EXPECT_EQ(carnet->TextMatrix(0, 2), Msg(5) + QStringLiteral(" (+)"));
    EXPECT_EQ(carnet->TextMatrix(0, 15), Msg(501));
    EXPECT_EQ(reparation->TextMatrix(0, 6), Msg(19));
    EXPECT_EQ(cuve->TextMatrix(0, 2), Msg(733));
    EXPECT_EQ(carnet->ColWidth(6), 1250);
    EXPECT_EQ(reparation->ColWidth(6), 5000);

    GLTriCroissant = 0;
    initGrille(-1, 0);
    EXPECT_TRUE(carnet->TextMatrix(0, 2).endsWith(QStringLiteral(" (-)")));
}

TEST_F(GrilleTest, CodesDeChampsSupplementaires)
{
    definitChamp(1, 7, QStringLiteral("  Pneus  "));
    ColPlein[16] = kCodeChamp + 1;               // defined: shown
    ColPlein[17] = kCodeChamp + 2;               // no definition: hidden, kept
    ColPlein[18] = kCodeChamp + NbMaxChamps + 1; // no slot can define it: cleared
    ColDepense[11] = kCodeChamp + NbMaxChamps + 5;
    initGrille(-1, 0);
    EXPECT_EQ(carnet->Cols(), 17);
    EXPECT_EQ(carnet->TextMatrix(0, 16), QStringLiteral("Pneus"));
    EXPECT_EQ(ColPlein[17], kCodeChamp + 2);
    EXPECT_EQ(ColPlein[18], 0);
    EXPECT_EQ(ColDepense[11], 0);
}

TEST_F(GrilleTest, CartesDesColonnes)
{
    // Slot 3 holds an extra field without definition, the date sits in slot 4.
    ColPlein[2] = 6;
    ColPlein[3] = kCodeChamp + 3;
    ColPlein[4] = 5;
    EXPECT_EQ(colonneGrillePlein(2), 3);
    EXPECT_EQ(champGrillePlein(3), 2);
    EXPECT_EQ(champGrillePlein(2), 3);
    EXPECT_EQ(champGrillePlein(1), 0);
    EXPECT_EQ(champGrillePlein(40), 0);
    EXPECT_EQ(codeColonne(-1, 3), 5);
    EXPECT_EQ(colonneGrilleReparation(5), 5);
    EXPECT_EQ(champGrilleReparation(6), 6);

    // The date refresh rewrites that column from the records in the new format.
    vehicule(1, 1, QStringLiteral("Clio"));
    ajoutePleins({plein(1, jour(2024, 3, 5))});
    RefreshGrille(-1);
    EXPECT_EQ(carnet->TextMatrix(1, 3), QStringLiteral("05/03/2024"));
    GLCurrentFormatDate = 2;
    RefreshDate();
    EXPECT_EQ(carnet->TextMatrix(1, 3), GLFormatDate(jour(2024, 3, 5)));
    EXPECT_NE(carnet->TextMatrix(1, 3), QStringLiteral("05/03/2024"));
    EXPECT_FALSE(carnet->isHidden());
}

TEST_F(GrilleTest, LargeursSuiventLeursColonnes)
{
    // A hidden slot before shown ones does not shift their widths.
    ColPlein[2] = kCodeChamp + 1; // hidden: no definition
    ColPlein[3] = 5;
    ColWidthPlein[2] = 4444;
    ColWidthPlein[3] = 1234;
    initGrille(-1, 0);
    EXPECT_TRUE(carnet->TextMatrix(0, 2).startsWith(Msg(5)));
    EXPECT_EQ(carnet->ColWidth(2), 1234);

    // A width the user drags follows its slot through a rebuild and to the settings.
    carnet->setColWidth(2, 2222);
    definitChamp(1, 4, QStringLiteral("Pneus"));
    initGrille(-1, 0);
    EXPECT_EQ(carnet->TextMatrix(0, 3), Msg(5));
    EXPECT_EQ(carnet->ColWidth(3), 2222);
    EXPECT_EQ(carnet->ColWidth(2), 4444);
    ecrireLargeursColonnes();
    EXPECT_EQ(SettingsStore::get(QStringLiteral("Position"), QStringLiteral("ColWidthPlein3")), QStringLiteral("2222"));
    ColWidthPlein[3] = 0;
    lireLargeursColonnes();
    EXPECT_EQ(ColWidthPlein[3], 2222);
}

TEST_F(GrilleTest, AuPlusDixMilleLignes)
{
    struct Cas
    {
        int16_t pleins, depenses;
        int32_t lignesPleins, lignesDepenses;
    };
    for (const Cas c : {Cas{10000, 0, 10001, 1}, Cas{10001, 10001, 10001, 10002}, Cas{0, 3, 1, 4}}) {
        GLNbPleins = c.pleins;
        GLNbReparations = c.depenses;
        initGrille(-1, 0);
        initGrille(0, 0);
        EXPECT_EQ(carnet->Rows(), c.lignesPleins) << c.pleins;
        EXPECT_EQ(reparation->Rows(), c.lignesDepenses) << c.depenses;
    }
    GLNbPleins = 0;
    GLNbReparations = 0;
}

TEST_F(GrilleTest, LigneDUnEnregistrement)
{
    vehicule(1, 1, QStringLiteral("Clio"));
    ajoutePleins({plein(1, jour(2024, 1, 1)), plein(1, jour(2024, 2, 1)), plein(1, jour(2024, 3, 1))});
    RefreshGrille(-1);
    ASSERT_EQ(carnet->Rows(), 4);

    EXPECT_EQ(chercheLigneGrille(2, -1), 2);
    EXPECT_EQ(GLIgnorerFocusVehicule, -1);
    EXPECT_EQ(carnet->Row(), 2);
    EXPECT_EQ(carnet->Col(), 0);

    EXPECT_EQ(chercheLigneGrille(9, -1), 0);
    EXPECT_EQ(GLIgnorerFocusVehicule, 0);
    EXPECT_EQ(carnet->Row(), 3);
    EXPECT_EQ(carnet->Col(), 1);

    // Rows that moved (a header sort) are still found.
    carnet->setRow(1);
    carnet->setCol(1);
    carnet->setSort(FlexGrid::kSortNumericDescending);
    EXPECT_EQ(carnet->TextMatrix(1, 1), QStringLiteral("3"));
    EXPECT_EQ(chercheLigneGrille(3, -1), 1);
    EXPECT_EQ(chercheLigneGrille(1, -1), 3);

    // Renumbering after the row of record 3 was removed: the rows after it
    // move up and their records down by one.
    carnet->RemoveItem(1);
    renumeroteGrillePlein(1);
    EXPECT_EQ(carnet->TextMatrix(2, 0), QStringLiteral("2"));
    EXPECT_EQ(chercheLigneGrille(2, -1), 0);
    EXPECT_EQ(chercheLigneGrille(1, -1), 1);
    EXPECT_EQ(chercheLigneGrille(0, -1), 2);
}
