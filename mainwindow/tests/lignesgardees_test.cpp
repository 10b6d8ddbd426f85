// The fill-up and expense grids keep each row as its record until a cell of
// it is needed: read, sorted, searched and printed on a main window that was
// never painted, they give exactly what rows filled at once would give.
#include "FenetreFixture_test.h"

#include "core/GLString.h"
#include "mainwindow/ImpressionGrilles.h"
#include "mainwindow/RechercheEnregistrements.h"
#include "mainwindow/TriGrille.h"
#include "mainwindow/frmRechercher.h"
#include "platform/VbColor.h"
#include "platform/ZebButton6.h"
#include "recordingprinter_test.h"
#include "store/Impression.h"

#include <QComboBox>
#include <QRadioButton>

#include <utility>

namespace {

constexpr int16_t kChamp = kCodeChamp + 1;

// The settings these tests change, given back to the tests that follow.
struct ReglagesGrille
{
    int32_t partiel = GLCouleurPleinPartiel;
    int32_t stat = GLCouleurPleinStat;
    int32_t gpl = GLCouleurPleinGPL;
    int32_t recette = GLCouleurRecette;
    uint8_t montant = GLNombreDigitMontant;
    uint8_t pompe = GLNombreDigitMontantPompe;
    int32_t immatriculation = GLAffiche_immatriculation_avec_nom_dans_grille;
    void remet() const
    {
        GLCouleurPleinPartiel = partiel;
        GLCouleurPleinStat = stat;
        GLCouleurPleinGPL = gpl;
        GLCouleurRecette = recette;
        GLNombreDigitMontant = montant;
        GLNombreDigitMontantPompe = pompe;
        GLAffiche_immatriculation_avec_nom_dans_grille = immatriculation;
    }
};

class LignesGardeesTest : public FenetreTest
{
protected:
    void TearDown() override
    {
        reglages.remet();
        FenetreTest::TearDown();
    }
    void SetUp() override
    {
        FenetreTest::SetUp();
        GLCouleurPleinPartiel = VbColor::rgb(0, 0, 255);
        GLCouleurPleinStat = VbColor::rgb(128, 128, 128);
        GLCouleurPleinGPL = VbColor::rgb(0, 128, 0);
        GLCouleurRecette = VbColor::rgb(0, 128, 0);
        GLNombreDigitMontant = 2;
        GLNombreDigitMontantPompe = 3;
        vehicule(1, 1, QStringLiteral("Clio"));
        vehicule(2, 2, QStringLiteral("Kangoo"), 1);
        GLLesCarburants[1] = tLibelle20{1, QStringLiteral("Gazole")};
        GLLesCarburants[2] = tLibelle20{2, QStringLiteral("GPL")};
        GLLesVehicules[1].idCarburant = 1;
        GLLesVehicules[2].idCarburant = 2;
        GLLesTypesParcours[1] = tLibelle20{1, QStringLiteral("Mixte")};
        GLLesPays[1].id = 1;
        GLLesPays[1].nom = QStringLiteral("France");
        GLLesPays[1].departements[1] = QStringLiteral("Isère");
        AjouteVille(QStringLiteral("Grenoble"), 1, 1);
        const int32_t grenoble = GLLesVilles[IndexVille(QStringLiteral("Grenoble"), 1, 1)].id;
        AjouteEntretien(QStringLiteral("Vidange"));
        AjouteEntretien(QStringLiteral("Pneus"));
        const int16_t vidange = GLLesEntretiens[IndexEntretien(QStringLiteral("Vidange"))].id;
        const int16_t pneus = GLLesEntretiens[IndexEntretien(QStringLiteral("Pneus"))].id;
        GLLesChamps[1].id = 4;
        GLLesChamps[1].nom = QStringLiteral("Conducteur");
        GLLesChamps[1].type = 2;
        GLNbChamps = 1;
        ColPlein[16] = kChamp;
        ColDepense[11] = kChamp;

        std::vector<tPlein> pleins;
        for (int i = 0; i < 12; ++i) {
            tPlein p = plein(static_cast<int16_t>(1 + i % 2), jour(2024, 1, 1 + 2 * i), 1000 + 450.5 * i, 30 + i);
            p.montant = 50.25f + i;
            p.prixUnitaire = 1.6789f;
            p.distance = 450.5;
            p.consommation = i % 5 == 3 ? -1 : 6.5f + 0.1f * i;
            p.idTypeParcours = static_cast<int16_t>(i % 3 == 0 ? 1 : 7);
            p.idPays = 1;
            p.departement = 1;
            p.idVille = i % 4 == 1 ? grenoble : 0;
            p.commentaire = i % 3 == 1 ? QStringLiteral("ligne un\r\nligne deux") : QStringLiteral("Plein %1").arg(i);
            p.pleinPartiel = i % 4 == 2 ? -1 : 0;
            p.horsCalcul = i == 7 ? -1 : 0;
            p.coutAdditif = i == 5 ? 3 : 0;
            p.distanceReportee = i == 6 ? 120.25 : 0;
            p.distanceAutreReservoir = i == 6 || i == 9 ? 30 : 0;
            p.pleinSecondReservoir = i == 9 ? -1 : 0;
            p.idAutreCarburant = static_cast<int16_t>(i == 10 ? 2 : 0);
            if (i % 3 == 2) {
                p.champs.assign(2, tLibelle30{});
                p.champs[1] = tLibelle30{4, QStringLiteral("Paul")};
            }
            pleins.push_back(p);
        }
        for (const tPlein &p : pleins)
            ajoutePlein(p);
        for (int i = 0; i < 6; ++i) {
            tReparation r = depense(static_cast<int16_t>(1 + i % 2), jour(2024, 2, 1 + 3 * i), 80.5f + i);
            r.kilometrage = i == 2 ? 0 : 9000 + 10.25 * i;
            r.recette = i == 4 ? -1 : 0;
            r.idVille = i == 1 ? grenoble : 0;
            r.idPays = 1;
            r.departement = static_cast<int16_t>(i == 3 ? 0 : 1);
            r.lignes[1].idEntretien = vidange;
            r.lignes[3].idEntretien = static_cast<int16_t>(i == 5 ? 99 : pneus);
            r.commentaire = QStringLiteral("Frais %1").arg(i);
            ajouteReparation(r);
        }
        RempliListeVehicules();
        for (int i = 0; i < vehicules.count(); ++i)
            setItemSelected(&vehicules, i, true);
        GLSymboleRetourChariotCommentaire = QStringLiteral(" / ");
    }

    FlexGrid *grille(int16_t plein) const { return grillePrincipale(plein); }

    const ReglagesGrille reglages;

    // What the fillers write when they fill every row at once: the same
    // records, each filled on a row that already holds a cell, which no
    // grid keeps as its record.
    std::unique_ptr<FlexGrid> grilleAussitot(int16_t plein)
    {
        auto grille = std::make_unique<FlexGrid>();
        FlexGrid &g = *grille;
        FlexGrid *&place = plein != 0 ? grillesPrincipales.MSFlexGridCarnet : grillesPrincipales.MSFlexGridReparation;
        FlexGrid *const principale = std::exchange(place, &g);
        // The set-up takes the widths back from the grid it replaces: the
        // main grid's stay the user's.
        const LargeursColonnesPlein largeursPlein = ColWidthPlein;
        const LargeursColonnesDepense largeursDepense = ColWidthFrais;
        initGrille(plein, 0);
        ColWidthPlein = largeursPlein;
        ColWidthFrais = largeursDepense;
        for (int32_t c = 0; c < g.Cols(); ++c)
            g.setColWidth(c, principale->ColWidth(c));
        ListeAffichage.fill(-1);
        filtreGrille(plein);
        int c = 0;
        for (int p = 1; p <= kMaxLignesGrille; ++p) {
            if (ListeAffichage[p] < 0)
                continue;
            g.setTextMatrix(c + 1, 0, QStringLiteral("x"));
            if (plein != 0)
                rempliLigneGrillePlein(ListeAffichage[p], c);
            else
                rempliLigneGrilleReparation(ListeAffichage[p], c);
            ++c;
        }
        g.setRows(c + 1);
        place = principale;
        return grille;
    }
    VueGrille remplieAussitot(int16_t plein) { return instantane(*grilleAussitot(plein)); }

    // No data row of the grid holds its texts.
    static bool toutesGardees(const FlexGrid &g)
    {
        for (int32_t r = 1; r < g.Rows(); ++r)
            if (g.RowKey(r) < 0)
                return false;
        return true;
    }
};

} // namespace

TEST_F(LignesGardeesTest, LesCellulesSeLisentCommeRempliesAussitot)
{
    for (const int16_t plein : {int16_t(-1), int16_t(0)}) {
        RefreshGrille(plein);
        FlexGrid &g = *grille(plein);
        ASSERT_EQ(g.Rows(), plein != 0 ? 13 : 7);
        EXPECT_TRUE(toutesGardees(g)) << plein;
        const VueGrille lue = instantane(g);
        const VueGrille attendue = remplieAussitot(plein);
        EXPECT_TRUE(lue == attendue) << premiereDifference(lue, attendue);
        // Reading gave no row its texts.
        EXPECT_TRUE(toutesGardees(g)) << plein;
    }
    const FlexGrid &carnet = *grille(-1);
    const int date = colonneGrillePlein(2);
    EXPECT_EQ(carnet.TextMatrix(7, date), QStringLiteral("13/01/2024"));
    EXPECT_EQ(carnet.TextMatrix(7, colonneGrillePlein(5)), QStringLiteral("(571) (+120,25) (-30)"));
    EXPECT_EQ(carnet.TextMatrix(2, colonneGrillePlein(14)), QStringLiteral("ligne un / ligne deux"));
    EXPECT_EQ(carnet.TextMatrix(3, carnet.Cols() - 1).trimmed(), QStringLiteral("Paul"));
    EXPECT_EQ(grille(0)->TextMatrix(6, colonneGrilleReparation(6)), QStringLiteral("Vidange+") + Msg(156));
}

// The settings of the fill hold for a row kept as its record, as they do for
// texts written at once; a new date format reaches every row's date; the
// next fill takes the new settings.
TEST_F(LignesGardeesTest, LesReglagesDuRemplissageTiennent)
{
    GLAffiche_immatriculation_avec_nom_dans_grille = 1;
    RefreshGrille(-1);
    FlexGrid &g = *grille(-1);
    VueGrille attendue = instantane(g);
    GLAffiche_immatriculation_avec_nom_dans_grille = 0;
    GLNombreDigitMontant = 0;
    GLCouleurPleinPartiel = VbColor::rgb(255, 0, 0);
    GLSymboleRetourChariotCommentaire = QStringLiteral("|");
    GLLesVehicules[2].nbDecimales = 3;
    EXPECT_TRUE(instantane(g) == attendue) << premiereDifference(instantane(g), attendue);
    EXPECT_EQ(g.TextMatrix(1, colonneGrillePlein(3)), QStringLiteral("Clio (AB-1)"));

    GLCurrentFormatDate = 1;
    RefreshDate();
    const int32_t date = colonneGrillePlein(2);
    for (int32_t r = 1; r < g.Rows(); ++r)
        attendue.cellules[r][date].texte = GLFormatDate(GLLesPleins[r - 1].datePlein);
    EXPECT_TRUE(instantane(g) == attendue) << premiereDifference(instantane(g), attendue);
    EXPECT_TRUE(toutesGardees(g));

    // Line 3 filled again shows the new settings, the others as before.
    rempliLigneGrillePlein(g.RowKey(3), 2);
    const VueGrille apres = instantane(g);
    const VueGrille nouvelle = remplieAussitot(-1);
    for (int32_t r = 0; r < g.Rows(); ++r)
        EXPECT_TRUE(apres.cellules[r] == (r == 3 ? nouvelle : attendue).cellules[r]) << r;
    EXPECT_EQ(g.TextMatrix(3, colonneGrillePlein(3)), QStringLiteral("Clio"));
}

// A click on a title sorts as read (the grid's own sort on the texts) or on
// the records' values; either way the rows end in the order and with the
// texts of rows filled at once, and stay kept as records.
TEST_F(LignesGardeesTest, LeTriDesTitres)
{
    struct Cas
    {
        int16_t plein;
        int16_t champ; // field number of the column
        bool croissant;
    };
    for (const Cas c : {Cas{-1, 3, true}, Cas{-1, 14, false}, Cas{-1, 10, false}, Cas{-1, 7, true}, Cas{0, 6, true},
                        Cas{0, 5, false}}) {
        const int32_t colonne = c.plein != 0 ? colonneGrillePlein(c.champ) : colonneGrilleReparation(c.champ);
        const auto trie = [&](FlexGrid &g) {
            g.setRow(0);
            g.setCol(colonne);
            const TriColonne tri = classeTriEnTete(c.plein, g.Text(), codeColonne(c.plein, colonne));
            ASSERT_NE(tri.classe, ClasseTri::Aucune) << c.champ;
            if (tri.classe == ClasseTri::CommeLu)
                g.setSort(c.croissant ? FlexGrid::kSortGenericAscending : FlexGrid::kSortGenericDescending);
            else
                g.sortRowsByKeys(clesTriGrille(c.plein, tri.code, g), !c.croissant);
        };
        RefreshGrille(c.plein);
        FlexGrid &gardee = *grille(c.plein);
        const VueGrille attendue = [&] {
            const std::unique_ptr<FlexGrid> aussitot = grilleAussitot(c.plein);
            trie(*aussitot);
            return instantane(*aussitot);
        }();
        trie(gardee);
        const VueGrille lue = instantane(gardee);
        EXPECT_TRUE(lue == attendue) << c.champ << " " << premiereDifference(lue, attendue);
        EXPECT_TRUE(toutesGardees(gardee)) << c.champ;
    }
}

// The search walks the records and shows the row of the one it finds; the
// replacement reaches the row through the rebuild that follows it.
TEST_F(LignesGardeesTest, RechercheEtRemplacement)
{
    RefreshGrille(-1);
    RefreshGrille(0);
    FlexGrid &g = *grille(-1);
    mnuRechercher_Click();
    frmRechercher *w = rechercheOuverte();
    ASSERT_NE(w, nullptr);
    w->optDesPleins->setChecked(true);
    w->optRecherche[Recherche::kAutresColonnes]->setChecked(true);
    w->txtRechercher->setEditText(QStringLiteral("Plein 9"));
    w->cmdAppliquer->click();
    ASSERT_EQ(w->positionRecherche, 10);
    EXPECT_EQ(g.Row(), 10);
    EXPECT_EQ(g.Col(), colonneGrillePlein(14));
    EXPECT_EQ(g.Text(), QStringLiteral("Plein 9"));
    EXPECT_TRUE(toutesGardees(g));

    w->optElement->setChecked(true);
    w->txtRemplacer->setEditText(QStringLiteral("Plein neuf"));
    Modal::queueAnswer(QStringLiteral("frmORVMsgBox"), Modal::Ok);
    w->cmdRemplacer->click();
    EXPECT_EQ(GLLesPleins[9].commentaire.texte(), QStringLiteral("Plein neuf"));
    EXPECT_EQ(g.TextMatrix(10, colonneGrillePlein(14)), QStringLiteral("Plein neuf"));
    EXPECT_EQ(g.TextMatrix(10, colonneGrillePlein(3)), QStringLiteral("Kangoo"));
    EXPECT_TRUE(toutesGardees(g));
    delete w;
}

// The printout of kept rows is the printout of rows filled at once, and
// printing gives no row its texts.
TEST_F(LignesGardeesTest, ImpressionDesGrilles)
{
    const auto imprime = [&](const QString &fichier) {
        RecordingPrinter p;
        p.beginToPdf(fichier);
        EXPECT_GE(imprimeGrilles(ChoixImpressionGrilles{true, true, true}, 60, p), 1);
        std::vector<std::pair<QString, QColor>> textes;
        for (const TexteEnregistre &t : p.textes)
            if (!t.texte.startsWith(Msg(481)) && !t.texte.startsWith(Msg(483)))
                textes.emplace_back(t.texte, t.couleur);
        return textes;
    };
    RefreshGrille(-1);
    RefreshGrille(0);
    const auto gardees = imprime(dossier.filePath(QStringLiteral("gardees.pdf")));
    EXPECT_TRUE(toutesGardees(*grille(-1)));
    EXPECT_TRUE(toutesGardees(*grille(0)));
    const std::unique_ptr<FlexGrid> pleins = grilleAussitot(-1);
    const std::unique_ptr<FlexGrid> depenses = grilleAussitot(0);
    impressionLink.MSFlexGridCarnet = pleins.get();
    impressionLink.MSFlexGridReparation = depenses.get();
    EXPECT_EQ(gardees, imprime(dossier.filePath(QStringLiteral("ecrites.pdf"))));
    const auto trouve = [&](const QString &texte) {
        return std::any_of(gardees.begin(), gardees.end(), [&](const auto &t) { return t.first == texte; });
    };
    EXPECT_TRUE(trouve(QStringLiteral("Plein 11")));
    EXPECT_TRUE(trouve(QStringLiteral("Frais 5")));
}

// A fill-up moved up after a display setting changed: the rows below it, kept
// as their records, show the records whose numbers they show.
TEST_F(LignesGardeesTest, UnPleinDeplaceApresUnReglageLaisseChaqueLigneASonPlein)
{
    GLColonneTriPlein = 2;
    GLTriCroissant = -1;
    RefreshGrille(-1);
    FlexGrid &g = *grille(-1);
    ASSERT_TRUE(toutesGardees(g));
    const int32_t couleur = std::exchange(GLLesCouleursVehicules[1], VbColor::rgb(1, 2, 3));
    const int de = 8, vers = 2;
    const tPlein deplace = GLLesPleins[de];
    for (int i = de; i > vers; --i)
        GLLesPleins[i] = GLLesPleins[i - 1];
    GLLesPleins[vers] = deplace;

    EXPECT_TRUE(deplaceLigneGrillePlein(de, vers));
    const int32_t commentaire = colonneGrillePlein(14);
    for (int32_t r = 1; r < g.Rows(); ++r) {
        const int n = g.TextMatrix(r, 1).toInt();
        EXPECT_GE(n, 1) << "row " << r;
        if (n < 1)
            continue;
        EXPECT_EQ(g.TextMatrix(r, commentaire),
                  GLSymboleRetourChariot(GLLesPleins[n - 1].commentaire.texte(), GLSymboleRetourChariotCommentaire))
            << "row " << r << ", fill-up " << n;
    }
    GLLesCouleursVehicules[1] = couleur;
}
