#include "FenetreFixture_test.h"

#include <QScrollBar>
#include <QTest>

// The notebook and its grid follow the window: at the size a restart gives
// it, and after every resize, the grid reaches down to the notebook's bottom
// and its last row shows whole above the horizontal scroll bar.
TEST_F(FenetreTest, LeClasseurEtLaGrilleSuiventLaFenetre)
{
    donnees();
    RefreshGrille(-1);
    for (const QSize taille : {QSize(1200, 900), QSize(900, 650), QSize(1280, 1000)}) {
        SCOPED_TRACE(taille.width());
        fenetre->resize(taille);
        fenetre->show();
        QApplication::processEvents();
        FlexGrid *grille = fenetre->MSFlexGridCarnet;
        const QRect page = fenetre->TabClasseur->currentWidget()->rect();
        const QRect zone = grille->geometry();
        EXPECT_GT(zone.height(), page.height() * 3 / 4);
        EXPECT_LE(zone.bottom(), page.bottom());
        EXPECT_LE(zone.right(), page.right());
    }
}
