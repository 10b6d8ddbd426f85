#include "platform/Twips.h"

#include <QApplication>
#include <QFontMetricsF>
#include <gtest/gtest.h>

// A design character (6 x 13 pixels of the 8-point font, 90 x 195 twips)
// takes the room of one average character of today's interface font, while
// places stored in the settings keep 15 twips to the pixel.
TEST(Twips, UnCaractereDeConceptionPrendLaPlaceDUnCaractereDAujourdhui)
{
    const QFontMetricsF metrics(QApplication::font());
    const QString lettres = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
    const double largeur = metrics.horizontalAdvance(lettres) / lettres.size();
    EXPECT_NEAR(px(90), largeur, 0.5);
    EXPECT_NEAR(py(195), metrics.height(), 0.5);
    EXPECT_NEAR(px(90 * 40), 40 * largeur, 0.5);
    for (const int pixels : {0, 1, 7, 120, 1279}) {
        EXPECT_EQ(px(twips(pixels)), pixels);
        EXPECT_EQ(py(twipsY(pixels)), pixels);
        EXPECT_EQ(pixelsEcran(twipsEcran(pixels)), pixels);
    }
    EXPECT_EQ(pixelsEcran(11505), 767);
    EXPECT_DOUBLE_EQ(twipsEcran(767), 11505);
}
