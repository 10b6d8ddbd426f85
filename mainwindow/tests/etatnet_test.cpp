#include "FenetreFixture_test.h"

#include "platform/testing/AutreEcran.h"

// The state of the data in the status bar, on a screen of two device pixels
// to the pixel: the icon's own picture for that ratio, 16 pixels across as
// elsewhere, not its 16-dot picture blown up.
TEST_F(FenetreTest, LEtatDeLaBaseEstNetSurUnEcranHauteDensite)
{
    if (relanceAuRapport(2))
        return;
    AutoSave = 0;
    for (const int16_t modifiee : {int16_t(0), int16_t(-1)}) {
        BaseModifiee = modifiee;
        fenetre->Timer1_Timer();
        const QPixmap image = fenetre->StatusBar1->panelPicture(4);
        EXPECT_EQ(image.devicePixelRatio(), 2.0) << modifiee;
        EXPECT_EQ(image.size(), QSize(32, 32)) << modifiee;
    }
    BaseModifiee = 0;
}
