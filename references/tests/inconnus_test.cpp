#include "ReferencesFixture_test.h"

#include "core/Translate.h"
#include "fillups/FillupsLink.h"
#include "references/Inconnus.h"
#include "references/OuvertureReferences.h"
#include "references/frmInconnu.h"

#include <QTreeWidget>

namespace {

// One fixture for every check: a vehicle with a deleted fuel, fill-ups and
// expenses holding ids that no list has.
void fixture()
{
    GLLesVehicules[1].id = 1;
    GLLesVehicules[1].nom = QStringLiteral("Zoé");
    GLLesVehicules[1].idCarburant = 7;
    GLLesTypesParcours[1] = tLibelle20{1, QStringLiteral("Ville")};
    AjouteEntretien(QStringLiteral("Vidange"));
    GLLesVilles.redimPreserve(2);
    GLLesVilles[1] = tVille{3, QStringLiteral("Caen"), 14, 1};
    GLNbVilles = 2;

    tPlein sansVille;
    sansVille.idVehicule = 1;
    sansVille.idTypeParcours = 1;
    ajoutePlein(sansVille);
    tPlein deuxInconnus = sansVille;
    deuxInconnus.idVille = 44;
    deuxInconnus.idPays = 9;
    ajoutePlein(deuxInconnus);

    tReparation r;
    r.idVehicule = 1;
    r.recette = -1;
    r.lignes[1].idEntretien = 1;
    r.lignes[3].idEntretien = 55; // after a free line
    ajouteReparation(r);
}

} // namespace

// A fill-up without a city is reported with id 0; an expense without one is not.
TEST_F(ReferencesTest, LaRechercheTrouveChaqueIdOrphelinEtLePleinSansVille)
{
    fixture();
    const QList<LigneInconnue> lignes = ChercheInconnus();
    const QList<LigneInconnue> attendu = {
        {6, 1, 501, 7}, {656, 1, 14, 0}, {656, 2, 14, 44}, {656, 2, 16, 9}, {288, 1, 59, 55}};
    EXPECT_EQ(lignes, attendu);
    EXPECT_TRUE(InconnuToujoursPresent(attendu[2]));
    GLLesPleins[1].idVille = 3;
    EXPECT_FALSE(InconnuToujoursPresent(attendu[2])) << "repaired since the search";
    EXPECT_FALSE(InconnuToujoursPresent({656, 9, 14, 44})) << "a row beyond the table";
}

TEST_F(ReferencesTest, LeFinderInteractifListeEtLeSilencieuxPrevient)
{
    fixture();
    {
        frmInconnu f;
        EXPECT_EQ(f.lstInconnu->topLevelItemCount(), 5);
        EXPECT_EQ(f.windowTitle(), Msg(657, QStringLiteral("5")));
        EXPECT_EQ(f.windowTitle().section(QLatin1Char(' '), 0, 0), QStringLiteral("5"));
        // Sorted by the kind of record, numbers padded so that text sorts them.
        EXPECT_EQ(f.lstInconnu->topLevelItem(0)->text(0), Msg(656));
        EXPECT_EQ(f.lstInconnu->topLevelItem(4)->text(3), QStringLiteral("        7"));
    }
    mainWindowLink.Tag = QStringLiteral("INIT");
    Modal::queueAnswer(QStringLiteral("frmORVMsgBox"), Modal::Ok);
    {
        frmInconnu f;
        EXPECT_EQ(f.lstInconnu->topLevelItemCount(), 0);
    }
    EXPECT_EQ(messagesAffiches().back(), Msg(858, QStringLiteral("5")).trimmed());
}

TEST_F(ReferencesTest, LesCrochetsQueCesFenetresRemplissentSontPoses)
{
    fillupsLink = FillupsLink{};
    installeLiensReferences();
    EXPECT_TRUE(fillupsLink.carte);
    EXPECT_TRUE(fillupsLink.ville);
    EXPECT_TRUE(referencesLink.legendeInconnus);
    EXPECT_TRUE(mainWindowLink.rechercheInconnu);
    // The restore window's count: the caption's first word.
    EXPECT_EQ(referencesLink.legendeInconnus().section(QLatin1Char(' '), 0, 0), QStringLiteral("0"));
    fillupsLink = FillupsLink{};
}
