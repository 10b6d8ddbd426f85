/*
 * Checks both directions between the main window and the options windows: the menu and toolbar
 * entries that open them are enabled, and the callbacks in optionsLink are filled in and act on
 * the main window's fill-up grid.
 */
#include "FenetreFixture_test.h"

#include "options/OptionsLink.h"
#include "platform/FlexGrid.h"

#include <QAction>
#include <QToolBar>

TEST_F(FenetreTest, LesFenetresDesOptionsSontOuvertesEtServies)
{
    for (const char *nom : {"mnuOptions", "mnuAbout", "mnuReporterBug"}) {
        QAction *entree = fenetre->findChild<QAction *>(QString::fromLatin1(nom));
        ASSERT_NE(entree, nullptr) << nom;
        EXPECT_TRUE(entree->isEnabled()) << nom;
    }
    for (const char *cle : {"Options", "Bug"})
        EXPECT_TRUE(fenetre->Toolbar1->findChild<QAction *>(QString::fromLatin1(cle))->isEnabled()) << cle;

    // Every entry of the options' link is filled in by the main window.
    const OptionsLink &l = optionsLink;
    EXPECT_TRUE(l.ordreColonnes && l.setOrdreColonnes && l.ordreDefaut && l.RefreshDate && l.appliqueHauteurLignes &&
                l.memeLargeurColonnes);
    EXPECT_EQ(l.ordreColonnes(true), std::vector<int16_t>(ColPlein.begin(), ColPlein.end()));

    // An answer is queued before each trigger, so the dialog does not wait for a user.
    Modal::queueAnswer(QStringLiteral("frmOptions"), 0);
    fenetre->mnuOptions->trigger();
    Modal::queueAnswer(QStringLiteral("frmDescriptionBug"), 0);
    fenetre->mnuReporterBug->trigger();

    donnees();
    RefreshGrille(-1);
    const int16_t hauteur = GLHauteurLigneGille;
    // The hook takes no argument: the height reaches it through this global, which is put back
    // afterwards because other tests share it.
    GLHauteurLigneGille = 500;
    l.appliqueHauteurLignes();
    EXPECT_EQ(fenetre->MSFlexGridCarnet->RowHeight(1), 500);
    GLHauteurLigneGille = hauteur;
    l.memeLargeurColonnes(1000);
    EXPECT_EQ(fenetre->MSFlexGridCarnet->ColWidth(2), 1000);
}
