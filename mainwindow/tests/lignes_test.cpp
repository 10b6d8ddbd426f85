// The row fillers: texts, alignments, colours and shading of one record.
#include "GrilleFixture_test.h"

#include "platform/VbColor.h"

namespace {
// Column of a code in the default orders.
int colonne(int16_t plein, int16_t code)
{
    // A code absent from the first 30 columns gives -1, which cellule would pass on to the grid as
    // it is.
    for (int c = 0; c < 30; ++c) {
        if (codeColonne(plein, c) == code)
            return c;
    }
    return -1;
}

QString cellule(FlexGrid &g, int ligne, int16_t plein, int16_t code)
{
    return g.TextMatrix(ligne + 1, colonne(plein, code));
}

// The colour is read from the current cell, so this moves the grid's cursor and leaves it there.
int32_t couleurTexte(FlexGrid &g, int ligne, int col)
{
    g.setRow(ligne + 1);
    g.setCol(col);
    return g.CellForeColor();
}
} // namespace

// Vehicle 1 runs on fuel 1, Gazole; fuel 2, GPL, serves as the other fuel of a record. Both grids
// are set up before each test, since colonne and the fillers depend on the column orders.
class LignesTest : public GrilleTest
{
protected:
    void SetUp() override
    {
        GrilleTest::SetUp();
        vehicule(1, 1, QStringLiteral("Clio"));
        GLLesCarburants[1].id = 1;
        GLLesCarburants[1].nom = QStringLiteral("Gazole");
        GLLesCarburants[2].id = 2;
        GLLesCarburants[2].nom = QStringLiteral("GPL");
        GLLesVehicules[1].idCarburant = 1;
        initGrille(-1, 0);
        initGrille(0, 0);
    }

    // Fills display line 0 from a single fill-up.
    void remplit(const tPlein &p)
    {
        // The count goes back to zero so that the added record is number 0, the one filled below.
        // Calling this again in a test therefore replaces the previous record.
        GLNbPleins = 0;
        ajoutePleins({p});
        carnet->setRows(2);
        rempliLigneGrillePlein(0, 0);
    }
};

TEST_F(LignesTest, TextesDesDistancesMontantsEtConsommations)
{
    struct Cas
    {
        double distance, reportee, autre;
        int16_t partiel;
        const char *attendu;
    };
    // A carried distance sums distances worked out from readings: no noise shows.
    for (const Cas c :
         {Cas{400, 0, 0, 0, "400"}, Cas{400, 0, 0, -1, "(400)"}, Cas{400, 120.25, 30, 0, "520 (+120,25) (-30)"},
          Cas{400, 116000.82 - 115191.0, 0, 0, "1210 (+809,82)"}}) {
        tPlein p = plein(1, jour(2024, 5, 2), 12345.6);
        p.distance = c.distance;
        p.distanceReportee = c.reportee;
        p.distanceAutreReservoir = c.autre;
        p.pleinPartiel = c.partiel;
        remplit(p);
        EXPECT_EQ(cellule(*carnet, 0, -1, 8), QString::fromUtf8(c.attendu));
    }

    tPlein p = plein(1, jour(2024, 5, 2), 12345.6, 41.256f);
    p.montant = 61.5f;
    p.coutAdditif = 2;
    p.prixUnitaire = 1.4906f;
    // A consumption of -1 stands for no value: the cell shows message 156 instead of a number.
    p.consommation = -1;
    remplit(p);
    EXPECT_EQ(carnet->TextMatrix(1, 0), QStringLiteral("1"));
    EXPECT_EQ(carnet->TextMatrix(1, 1), QStringLiteral("1"));
    EXPECT_EQ(cellule(*carnet, 0, -1, 5), QStringLiteral("02/05/2024"));
    EXPECT_EQ(cellule(*carnet, 0, -1, 6), QStringLiteral("Clio"));
    EXPECT_EQ(cellule(*carnet, 0, -1, 7), QStringLiteral("12346"));
    EXPECT_EQ(cellule(*carnet, 0, -1, 9), QStringLiteral("41,26"));
    EXPECT_EQ(cellule(*carnet, 0, -1, 10), QStringLiteral("1,491"));
    EXPECT_EQ(cellule(*carnet, 0, -1, 11), QStringLiteral("61,50 (2,00)"));
    EXPECT_EQ(cellule(*carnet, 0, -1, 12), Msg(156));
    EXPECT_EQ(cellule(*carnet, 0, -1, 501), QStringLiteral("Gazole"));

    p.consommation = 6.456f;
    p.pleinSecondReservoir = -1;
    p.distanceAutreReservoir = 12;
    GLAffiche_immatriculation_avec_nom_dans_grille = 1;
    remplit(p);
    // Put back before the cells are read: the name must still carry the registration, because the
    // row keeps the setting it was filled with.
    GLAffiche_immatriculation_avec_nom_dans_grille = 0;
    EXPECT_EQ(cellule(*carnet, 0, -1, 12), QStringLiteral("6,46"));
    EXPECT_EQ(cellule(*carnet, 0, -1, 501), Msg(502) + QStringLiteral(" + Gazole"));
    EXPECT_EQ(cellule(*carnet, 0, -1, 6), QStringLiteral("Clio (AB-1)"));
}

TEST_F(LignesTest, VehiculeSupprime)
{
    // Vehicle 9 does not exist in the fixture. The record's own other fuel still gives GPL, since
    // that name does not depend on the vehicle.
    tPlein p = plein(9, jour(2024, 5, 2), 500);
    p.idAutreCarburant = 2;
    carnet->setRows(2);
    // Written before the fill to tell a cell left alone from one emptied: the name comes out
    // empty, but the reading's cell keeps this text.
    carnet->setTextMatrix(1, colonne(-1, 7), QStringLiteral("ancien"));
    remplit(p);
    EXPECT_EQ(cellule(*carnet, 0, -1, 6), QString());
    EXPECT_EQ(cellule(*carnet, 0, -1, 7), QStringLiteral("ancien"));
    EXPECT_EQ(cellule(*carnet, 0, -1, 501), QStringLiteral("GPL"));
}

TEST_F(LignesTest, CouleursEtOmbrage)
{
    struct Cas
    {
        int16_t second, autreCarburant, partiel, hors;
        double autreReservoir;
        int32_t attendu;
    };
    const int32_t vert = VbColor::rgb(0, 128, 0);
    // The cases also fix which flag wins: a fill-up both partial and out of the calculation takes
    // the statistics colour, not the partial one. For the second tank, a distance on the other
    // tank turns green 128 into 64.
    for (const Cas c : {Cas{0, 0, 0, 0, 0, GLCouleurPlein}, Cas{-1, 0, 0, 0, 0, vert},
                        Cas{0, 2, 0, 0, 0, GLCouleurPleinSecondCarburant}, Cas{-1, 0, 0, 0, 30, VbColor::rgb(0, 64, 0)},
                        Cas{0, 0, -1, 0, 0, GLCouleurPleinPartiel}, Cas{0, 0, -1, -1, 0, GLCouleurPleinStat}}) {
        tPlein p = plein(1, jour(2024, 5, 2));
        p.pleinSecondReservoir = c.second;
        p.idAutreCarburant = c.autreCarburant;
        p.pleinPartiel = c.partiel;
        p.horsCalcul = c.hors;
        p.distanceAutreReservoir = c.autreReservoir;
        EXPECT_EQ(couleurTextePlein(p), c.attendu);
    }
    // The mean is taken channel by channel: green 129 does not spill into red.
    EXPECT_EQ(couleurMoyenne(VbColor::rgb(0, 129, 0), VbColor::rgb(0, 0, 0)), VbColor::rgb(0, 64, 0));
    // Halves round to the even number: 127.5 gives 128 and 1.5 gives 2, whereas 64.5 above gives
    // 64.
    EXPECT_EQ(couleurMoyenne(VbColor::rgb(255, 0, 3), VbColor::rgb(0, 255, 0)), VbColor::rgb(128, 128, 2));

    GLCouleurVehiculeGrille = 1;
    EXPECT_EQ(couleurTextePlein(plein(1, 0)), GLLesCouleursVehicules[1]);
    // With colours by vehicle, an unknown vehicle has no colour at all, so callers must handle an
    // empty result.
    EXPECT_FALSE(couleurTextePlein(plein(9, 0)).has_value());
    GLCouleurVehiculeGrille = 0;

    ajoutePleins({plein(1, jour(2024, 1, 1)), plein(1, jour(2024, 1, 2))});
    // Changed before the rows are filled, since the filler takes the text colour from the record.
    GLLesPleins[1].pleinPartiel = -1;
    carnet->setRows(3);
    rempliLigneGrillePlein(0, 0);
    rempliLigneGrillePlein(1, 1);
    const int col = colonne(-1, 9);
    carnet->setCol(col);
    carnet->setRow(1);
    EXPECT_EQ(carnet->CellBackColor(), VbColor::rgb(255, 255, 255));
    carnet->setRow(2);
    EXPECT_EQ(carnet->CellBackColor(), VbColor::rgb(234, 234, 240));
    EXPECT_EQ(couleurTexte(*carnet, 1, col), GLCouleurPleinPartiel);
    EXPECT_EQ(carnet->RowHeight(2), GLHauteurLigneGille);
}

TEST_F(LignesTest, DepensesEtRecettes)
{
    GLNbEntretiens = 1;
    AjouteEntretien(QStringLiteral("Vidange"));
    AjouteEntretien(QStringLiteral("Pneus"));
    tReparation r = depense(1, jour(2024, 6, 1), 120);
    r.lignes[1].idEntretien = GLLesEntretiens[1].id;
    r.lignes[3].idEntretien = GLLesEntretiens[2].id;
    // Slot 2 is left out on purpose: a gap adds neither text nor a plus sign. Id 99 matches no
    // maintenance entry and shows as message 156, giving three parts from slots 1, 3 and 4.
    r.lignes[4].idEntretien = 99;
    tReparation recette = depense(1, jour(2024, 6, 2), 50);
    recette.recette = -1;
    recette.kilometrage = 15000;
    ajouteDepenses({r, recette});
    reparation->setRows(3);
    rempliLigneGrilleReparation(0, 0);
    rempliLigneGrilleReparation(1, 1);

    EXPECT_EQ(cellule(*reparation, 0, 0, 19), QStringLiteral("Vidange+Pneus+") + Msg(156));
    EXPECT_EQ(cellule(*reparation, 0, 0, 18), QStringLiteral("120,00"));
    // An expense with no reading shows an empty cell, not 0.
    EXPECT_EQ(cellule(*reparation, 0, 0, 7), QString());
    EXPECT_EQ(cellule(*reparation, 1, 0, 7), QStringLiteral("15000"));
    EXPECT_EQ(cellule(*reparation, 1, 0, 19), QString());
    EXPECT_EQ(couleurTexte(*reparation, 0, colonne(0, 5)), GLCouleurDepense);
    EXPECT_EQ(couleurTexte(*reparation, 1, colonne(0, 5)), GLCouleurRecette);
}

TEST_F(LignesTest, ChampsSupplementairesParCode)
{
    // A field named like a built-in column still shows its own value.
    GLLesChamps[1].id = 5;
    GLLesChamps[1].nom = Msg(17);
    GLNbChamps = 1;
    // The column code carries the field's position in GLLesChamps, here 1, while the record's
    // value is matched by the field's id, here 5. The grid is set up again so that it takes the
    // new column.
    ColPlein[16] = kCodeChamp + 1;
    initGrille(-1, 0);
    tPlein p = plein(1, jour(2024, 5, 2));
    p.commentaire = QStringLiteral("un\r\ndeux");
    p.champs.redimPreserve(1);
    p.champs[1].id = 5;
    p.champs[1].libelle = QStringLiteral("Hiver");
    remplit(p);
    // The value is padded with spaces to 30 characters, so a comparison with the bare text would
    // fail.
    EXPECT_EQ(carnet->TextMatrix(1, 16), QStringLiteral("Hiver").leftJustified(30));
    EXPECT_EQ(cellule(*carnet, 0, -1, 17), QStringLiteral("un / deux"));

    // A record without a value for the field leaves the cell empty.
    carnet->setTextMatrix(1, 16, QString());
    remplit(plein(1, jour(2024, 5, 3)));
    EXPECT_EQ(carnet->TextMatrix(1, 16), QString());
}

TEST_F(LignesTest, OperationsDeCuve)
{
    GLLesCuves[1].id = 3;
    GLLesCuves[1].nom = QStringLiteral("Cuve jardin");
    GLNbOperationsCuve = 2;
    GLLesOperationsCuve.redimPreserve(2);
    GLLesOperationsCuve[1].dateOperation = jour(2024, 2, 3);
    GLLesOperationsCuve[1].idCuve = 3;
    GLLesOperationsCuve[1].quantite = 500;
    GLLesOperationsCuve[1].niveau = 800;
    GLLesOperationsCuve[1].commentaire = QStringLiteral("livraison");
    initGrille(0, -1);
    rempliLigneGrilleCuve(1, 1);
    EXPECT_EQ(cuve->TextMatrix(2, 0), QStringLiteral("2"));
    EXPECT_EQ(cuve->TextMatrix(2, 1), QStringLiteral("03/02/2024"));
    EXPECT_EQ(cuve->TextMatrix(2, 2), QStringLiteral("Cuve jardin"));
    EXPECT_EQ(cuve->TextMatrix(2, 3), QStringLiteral("500,00"));
    EXPECT_EQ(cuve->TextMatrix(2, 6), QStringLiteral("800,00"));
    EXPECT_EQ(cuve->TextMatrix(2, 7), QStringLiteral("livraison"));
    cuve->setRow(2);
    cuve->setCol(3);
    EXPECT_EQ(cuve->CellBackColor(), VbColor::rgb(234, 234, 240));
}
