// Which records the grids show, and the rebuild.
#include "GrilleFixture_test.h"

#include "platform/Modal.h"

#include <vector>

namespace {
// The listed table rows, in the order the grid shows them.
std::vector<int> listes()
{
    std::vector<int> rows;
    for (int p = 1; p <= kMaxLignesGrille; ++p) {
        if (ListeAffichage[p] >= 0)
            rows.push_back(ListeAffichage[p]);
    }
    return rows;
}

std::vector<int> filtre(int16_t plein)
{
    ListeAffichage.fill(-1);
    filtreGrille(plein);
    return listes();
}
} // namespace

TEST_F(GrilleTest, DerniersParVehicule)
{
    vehicule(1, 1, QStringLiteral("Clio"));
    vehicule(2, 2, QStringLiteral("Kangoo"));
    // Rows 0..7, two vehicles interleaved in date order.
    ajoutePleins({plein(1, jour(2024, 1, 1)), plein(2, jour(2024, 1, 2)), plein(1, jour(2024, 1, 3)),
                  plein(1, jour(2024, 1, 4)), plein(2, jour(2024, 1, 5)), plein(2, jour(2024, 1, 6)),
                  plein(1, jour(2024, 1, 7)), plein(2, jour(2024, 1, 8))});
    GLAfficherPlein = 1;
    GLNombrePleinAfficher = 2;
    EXPECT_EQ(filtre(-1), (std::vector<int>{3, 5, 6, 7}));

    // Only the checked vehicle; N = 0 shows nothing.
    setItemSelected(&vehicules, 1, false);
    EXPECT_EQ(filtre(-1), (std::vector<int>{3, 6}));
    GLNombrePleinAfficher = 0;
    EXPECT_TRUE(filtre(-1).empty());
    GLAfficherPlein = 7;
    GLNombrePleinAfficher = 2;
    EXPECT_TRUE(filtre(-1).empty());
}

TEST_F(GrilleTest, PlageDeDates)
{
    vehicule(1, 1, QStringLiteral("Clio"));
    ajouteDepenses({depense(1, jour(2024, 2, 28)), depense(1, jour(2024, 3, 1)), depense(1, jour(2024, 3, 15)),
                    depense(1, jour(2024, 3, 31)), depense(1, jour(2024, 4, 1))});
    // Every kind checked or no kind at all: no kind filter.
    GLAfficherDepense = 2;
    GLDateDebutDepenseAfficher = jour(2024, 3, 1);
    GLDateFinDepenseAfficher = jour(2024, 3, 31);
    EXPECT_EQ(filtre(0), (std::vector<int>{1, 2, 3}));

    // A record before the start ends the walk: older ones are not looked at,
    // even one that the table holds out of order.
    GLLesReparations[0].dateReparation = jour(2024, 3, 10);
    GLDateDebutDepenseAfficher = jour(2024, 3, 2);
    EXPECT_EQ(filtre(0), (std::vector<int>{2, 3}));

    GLDateDebutDepenseAfficher = jour(2024, 5, 1);
    EXPECT_TRUE(filtre(0).empty());
}

TEST_F(GrilleTest, TypesDeDepensesEtGroupes)
{
    vehicule(1, 1, QStringLiteral("Clio"));
    vehicule(2, 2, QStringLiteral("Kangoo"));
    GLNbEntretiens = 1;
    AjouteEntretien(QStringLiteral("Vidange"));
    AjouteEntretien(QStringLiteral("Pneus"));
    tReparation deuxTypes = depense(1, jour(2024, 1, 1));
    deuxTypes.lignes[1].idEntretien = GLLesEntretiens[1].id;
    deuxTypes.lignes[2].idEntretien = GLLesEntretiens[1].id;
    tReparation autre = depense(2, jour(2024, 1, 2));
    autre.lignes[1].idEntretien = GLLesEntretiens[2].id;
    ajouteDepenses({deuxTypes, autre});
    RempliEntretiensSelection(true, true);
    ASSERT_EQ(types.count(), 2);
    EXPECT_EQ(filtre(0), (std::vector<int>{0, 1}));
    for (int i = 0; i < types.count(); ++i)
        setItemSelected(&types, i, types.item(i)->text() == QStringLiteral("Vidange"));
    EXPECT_EQ(filtre(0), (std::vector<int>{0}));
    setItemSelected(&types, 0, false);
    setItemSelected(&types, 1, false);
    EXPECT_TRUE(filtre(0).empty());

    // Groups mode: the group named in the summary, or nothing when it is gone.
    RempliEntretiensSelection(true, true);
    GLLesGroupes[1].nom = QStringLiteral("Utilitaires");
    GLLesGroupes[1].idVehicules[1] = 2;
    setComboText(&modes, Msg(545));
    selection.setText(QStringLiteral("Utilitaires"));
    EXPECT_EQ(filtre(0), (std::vector<int>{1}));
    selection.setText(QStringLiteral("Disparu"));
    EXPECT_TRUE(filtre(0).empty());
}

TEST_F(GrilleTest, ReconstructionGardeLesPlusRecents)
{
    vehicule(1, 1, QStringLiteral("Clio"));
    GLLesPleins.assign(10002, tPlein{});
    for (int i = 0; i < 10001; ++i) {
        GLLesPleins[i] = plein(1, jour(2000, 1, 1) + i, 1000 + i);
    }
    GLNbPleins = 10001;
    RefreshGrille(-1);
    ASSERT_EQ(carnet->Rows(), 10001);
    // The newest 10,000, oldest at the top: record 1 (row 0) is left out.
    EXPECT_EQ(carnet->TextMatrix(1, 1), QStringLiteral("2"));
    EXPECT_EQ(carnet->TextMatrix(10000, 1), QStringLiteral("10001"));
    EXPECT_EQ(carnet->TextMatrix(10000, 0), QStringLiteral("10000"));
    EXPECT_EQ(carnet->Row(), 10000);
    EXPECT_EQ(chercheLigneGrille(5000, -1), 4999);

    // No record passes: the header row alone.
    GLAfficherPlein = 1;
    GLNombrePleinAfficher = 0;
    RefreshGrille(-1);
    EXPECT_EQ(carnet->Rows(), 1);
    EXPECT_TRUE(carnet->TextMatrix(0, 2).startsWith(Msg(5)));
}

TEST_F(GrilleTest, ReconstructionEnEchecRemontreLesGrilles)
{
    vehicule(1, 1, QStringLiteral("Clio"));
    // A count beyond the table: the walk fails on the first record.
    GLNbPleins = 3;
    Modal::queueAnswer(QStringLiteral("frmORVMsgBox"), Modal::Ok);
    RefreshGrille(-1);
    GLNbPleins = 0;
    EXPECT_TRUE(Modal::shownPrompts().last().contains(QStringLiteral("RefreshGrille")));
    EXPECT_FALSE(carnet->isHidden());
    EXPECT_FALSE(reparation->isHidden());
}

// While the start-up's splash window shows, a rebuild's progress goes to it;
// once it is gone, to the main window's bar.
TEST_F(GrilleTest, LaProgressionVaALaFenetreDAccueilTantQuElleSAffiche)
{
    vehicule(1, 1, QStringLiteral("Clio"));
    ajoutePleins({plein(1, jour(2024, 1, 1)), plein(1, jour(2024, 1, 2)), plein(1, jour(2024, 1, 3))});
    std::vector<int16_t> accueil, barre;
    const int32_t afficheChargement = std::exchange(GLAfficheChargementSplash, -1);
    mainWindowLink.AfficheSplashPourcent = [&](int16_t p) { accueil.push_back(p); };
    grillesPrincipales.UpdateProgress = [&](int16_t p) { barre.push_back(p); };
    QWidget splash;
    splash.setObjectName(QStringLiteral("frmSplash"));
    splash.show();
    RefreshGrille(-1);
    EXPECT_FALSE(accueil.empty());
    EXPECT_TRUE(barre.empty());
    EXPECT_EQ(accueil.back(), 100);

    splash.hide();
    accueil.clear();
    RefreshGrille(0);
    RefreshGrille(-1);
    EXPECT_TRUE(accueil.empty());
    EXPECT_FALSE(barre.empty());
    EXPECT_EQ(barre.back(), 100);
    GLAfficheChargementSplash = afficheChargement;
}
