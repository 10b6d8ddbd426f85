#include "platform/PictureBox.h"
#include "platform/VbColor.h"
#include "platform/testing/AutreEcran.h"

#include <QPixmap>
#include <QTemporaryDir>
#include <QWidget>
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <optional>
#include <utility>

namespace {
constexpr int32_t kWhite = VbColor::rgb(255, 255, 255);
constexpr int32_t kRed = VbColor::rgb(255, 0, 0);
constexpr int32_t kBlue = VbColor::rgb(0, 0, 255);
constexpr int32_t kGreen = VbColor::rgb(0, 128, 0);
} // namespace

// The charts' scale: x 0 to 120 from the left, y 0 to 120 from the bottom,
// on a box of 240 x 120 pixels (two pixels per unit across, one up), drawn
// while its window is still hidden.
TEST(PictureBox, UserScaleMapsBoxesToPixels)
{
    QWidget window;
    auto &box = *new PictureBox(&window);
    box.resize(240, 120);
    box.setBackColor(kWhite);
    box.Scale(0, 120, 120, 0);
    EXPECT_DOUBLE_EQ(box.ScaleHeight(), -120);
    box.Line(10, 10, 20, 30, kRed, DrawSurface::Box::Filled);
    const QImage image = box.Image();
    // Covered: x 20 to 39, y 90 to 109 (120 - 30 up to 120 - 10).
    struct Pixel
    {
        int x, y;
        int32_t colour;
    };
    for (const Pixel p : {Pixel{20, 90, kRed}, Pixel{39, 109, kRed}, Pixel{30, 100, kRed}, Pixel{19, 100, kWhite},
                          Pixel{40, 100, kWhite}, Pixel{30, 89, kWhite}, Pixel{30, 110, kWhite}})
        EXPECT_EQ(VbColor::fromQColor(image.pixelColor(p.x, p.y)), p.colour) << p.x << "," << p.y;
    EXPECT_EQ(box.Point(15, 20), kRed);
    EXPECT_EQ(box.Point(25, 20), kWhite);
    EXPECT_EQ(box.Point(130, 20), -1);
    EXPECT_DOUBLE_EQ(box.CurrentX(), 20);
    EXPECT_DOUBLE_EQ(box.CurrentY(), 30);

    // Back to twips: 15 to the pixel.
    box.Scale();
    box.Line(1500, 150, 1800, 300, kBlue, DrawSurface::Box::Filled);
    EXPECT_EQ(box.Point(1600, 200), kBlue);
    EXPECT_EQ(VbColor::fromQColor(box.Image().pixelColor(100, 10)), kBlue);
}

TEST(PictureBox, CirclesSlicesAndPoints)
{
    PictureBox box;
    box.resize(100, 100);
    box.setBackColor(kWhite);
    box.setScaleMode(DrawSurface::kPixels);
    box.setFillStyle(DrawSurface::kFillSolid);
    box.setFillColor(kRed);
    box.Circle(50, 50, 20, kBlue);
    EXPECT_EQ(box.Point(50, 50), kRed); // filled
    EXPECT_EQ(box.Point(50, 31), kRed);
    EXPECT_EQ(box.Point(50, 25), kWhite); // outside
    EXPECT_EQ(box.Point(50, 70), kBlue);  // on the outline, straight below

    // A quarter slice from 3 o'clock counter-clockwise to 12 o'clock.
    box.Cls();
    EXPECT_EQ(box.Point(50, 50), kWhite);
    box.setFillColor(kGreen);
    box.Circle(50, 50, 30, 0, -0.0, -std::numbers::pi / 2);
    EXPECT_EQ(box.Point(60, 40), kGreen); // upper right
    EXPECT_EQ(box.Point(40, 40), kWhite); // upper left
    EXPECT_EQ(box.Point(60, 60), kWhite); // lower right

    box.PSet(5, 7, kRed);
    EXPECT_EQ(box.Point(5, 7), kRed);
    EXPECT_EQ(box.Point(6, 7), kWhite);
    box.setDrawWidth(5);
    box.PSet(80, 80, kBlue);
    EXPECT_EQ(box.Point(81, 81), kBlue);
    EXPECT_EQ(box.Point(86, 80), kWhite);
}

TEST(PictureBox, TextAndPicturesFollowTheScale)
{
    PictureBox box;
    box.resize(200, 100);
    box.setBackColor(kWhite);
    box.setForeColor(0);
    box.setScaleMode(DrawSurface::kPixels);
    box.setFontSize(12);
    const double height = box.TextHeight(QStringLiteral("X"));
    EXPECT_GT(height, 14); // 12 points = 16 pixels, give or take the leading
    EXPECT_LT(height, 24);
    box.setCurrentX(10);
    box.setCurrentY(10);
    box.Print(QStringLiteral("XXXX"));
    EXPECT_DOUBLE_EQ(box.CurrentY(), 10 + height);
    bool inked = false;
    for (int y = 10; y < 10 + height && !inked; ++y)
        for (int x = 10; x < 10 + box.TextWidth(QStringLiteral("XXXX")) && !inked; ++x)
            inked = box.Point(x, y) != kWhite;
    EXPECT_TRUE(inked);

    QImage picture(10, 10, QImage::Format_RGB32);
    picture.fill(Qt::blue);
    box.PaintPicture(picture, 100, 50, 40, 20);
    EXPECT_EQ(box.Point(100, 50), kBlue);
    EXPECT_EQ(box.Point(139, 69), kBlue);
    EXPECT_EQ(box.Point(141, 60), kWhite);
}

// A run of drawings on one painter draws what each drawing on its own did:
// no pen, brush, font or rotation carries over to the next, and a clear or
// a growth of the box in the middle of the run is honoured.
TEST(PictureBox, ARunOfDrawingsDrawsWhatEachDrawsAlone)
{
    const auto dessine = [](PictureBox &box, bool enLot) {
        box.resize(240, 160);
        box.setBackColor(kWhite);
        std::optional<DrawSurface::Lot> lot;
        if (enLot)
            lot.emplace(box);
        box.Scale(0, 120, 120, 0);
        box.setFillStyle(DrawSurface::kFillSolid);
        box.setFillColor(kGreen);
        box.Line(10, 10, 40, 40, kRed, DrawSurface::Box::Outline);
        box.Line(0, 0, 120, 120, kBlue);
        box.setCurrentX(50);
        box.setCurrentY(60);
        box.PrintRotated(QStringLiteral("Tourné"), 90, QStringLiteral("DejaVu Sans"), 9);
        box.Line(60, 10, 110, 15, kRed);
        box.setDrawStyle(DrawSurface::kDash);
        box.Circle(80, 80, 15, kBlue, -0.5, -2.0);
        box.setDrawStyle(DrawSurface::kSolid);
        box.Circle(30, 90, 10, kRed);
        box.setCurrentX(5);
        box.setCurrentY(115);
        box.Print(QStringLiteral("Texte droit"));
        // A curve of many short segments, crossing itself, in two pens, a
        // dashed one between them, then thick.
        for (int i = 0; i < 200; ++i)
            box.Line(i * 0.6, 60 + 40 * std::sin(i * 0.3), (i + 1) * 0.6, 60 + 40 * std::sin((i + 1) * 0.3),
                     i % 50 < 25 ? kRed : kGreen);
        box.setDrawStyle(DrawSurface::kDot);
        box.Line(0, 30, 120, 35, kBlue);
        box.Line(0, 32, 120, 37, kBlue);
        box.setDrawStyle(DrawSurface::kSolid);
        box.setDrawWidth(3);
        for (int i = 0; i < 40; ++i)
            box.Line(i * 3.0, 20 + (i % 7), (i + 1) * 3.0, 20 + ((i + 3) % 7), kBlue);
        box.PSet(100, 100, kRed);
        const QImage avant = box.Image();
        box.resize(300, 200);
        box.Line(0, 60, 120, 60, kBlue);
        box.Cls();
        box.Line(5, 5, 115, 5, kRed, DrawSurface::Box::Filled);
        box.Line(5, 20, 115, 100, kBlue);
        return std::pair{avant, box.Image()};
    };
    QWidget a, b;
    const auto seuls = dessine(*new PictureBox(&a), false);
    const auto enLot = dessine(*new PictureBox(&b), true);
    EXPECT_EQ(seuls.first, enLot.first);
    EXPECT_EQ(seuls.second, enLot.second);
}

// A picture on a screen of a device pixel ratio r: sizes stay in logical
// pixels (15 twips each) and reads in the box's scale, but the screen shows
// the drawing at its own resolution, not the logical bitmap blown up.
class PictureBoxHauteDensite : public ::testing::TestWithParam<double>
{
protected:
    // In twips: a box one device pixel wide, off the logical grid (device
    // column 3 at ratio 2, 4 at ratio 1.5); a one-pixel line on logical row
    // 40; digits; a slice. Some of it in a run, some of it alone.
    static void dessine(PictureBox &box, double rapport)
    {
        box.resize(200, 100);
        box.setBackColor(kWhite);
        const double point = 15 / rapport;
        const double colonne = rapport == 2 ? 3 : 4;
        {
            DrawSurface::Lot lot(box);
            box.Line(colonne * point, 150, (colonne + 1) * point, 1200, kRed, DrawSurface::Box::Filled);
            box.Line(300, 600, 2700, 600, kBlue);
            box.Line(300, 650, 2700, 1300, kBlue);
        }
        box.setForeColor(0);
        box.setFontSize(10);
        box.setCurrentX(600);
        box.setCurrentY(150);
        box.Print(QStringLiteral("0,8 %"));
        box.setFillStyle(DrawSurface::kFillSolid);
        box.setFillColor(kGreen);
        box.Circle(2250, 750, 400, 0, -0.0, -1.0);
    }
};

TEST_P(PictureBoxHauteDensite, DrawsAtTheScreensResolutionAndReadsBackLogicalPixels)
{
    const double rapport = GetParam();
    QTemporaryDir dossier;
    const QString reference = dossier.path() + QStringLiteral("/rapport1.png");
    {
        // The same drawing on this screen, of ratio 1: what the box must
        // read back on the other.
        PictureBox box;
        dessine(box, rapport);
        ASSERT_TRUE(box.Image().save(reference));
    }
    QProcessEnvironment variables;
    variables.insert(QStringLiteral("ODOMIA_IMAGE_RAPPORT_1"), reference);
    if (relanceAuRapport(rapport, variables))
        return;

    PictureBox box;
    dessine(box, rapport);
    const QPixmap ecran = box.grab();
    ASSERT_EQ(ecran.devicePixelRatio(), rapport);
    const QImage vu = ecran.toImage();
    ASSERT_EQ(vu.size(), QSize(200, 100) * rapport);
    const auto couleur = [&vu](int x, int y) { return VbColor::fromQColor(vu.pixelColor(x, y)); };
    const int colonne = rapport == 2 ? 3 : 4;
    for (int y = static_cast<int>(rapport * 15); y < static_cast<int>(rapport * 75); y += 7) {
        EXPECT_EQ(couleur(colonne - 1, y), kWhite) << y;
        EXPECT_EQ(couleur(colonne, y), kRed) << y;
        EXPECT_EQ(couleur(colonne + 1, y), kWhite) << y;
    }
    // The line covers its logical row's device pixels, and no others.
    const int haut = static_cast<int>(std::ceil(40 * rapport));
    const int bas = static_cast<int>(std::ceil(41 * rapport));
    for (int y = haut - 1; y <= bas; ++y)
        EXPECT_EQ(couleur(static_cast<int>(100 * rapport), y), y >= haut && y < bas ? kBlue : kWhite) << y;
    if (rapport == 2) {
        // Digits drawn at the screen's resolution, not blown up.
        EXPECT_GT(blocsMelanges(vu, QRect(80, 20, 60, 40)), 10);
    }

    // What the box reads back: its logical pixels, as on a screen of ratio 1.
    const QImage image = box.Image();
    EXPECT_EQ(image.size(), QSize(200, 100));
    EXPECT_EQ(image.devicePixelRatio(), 1.0);
    const QImage attendue(qEnvironmentVariable("ODOMIA_IMAGE_RAPPORT_1"));
    ASSERT_FALSE(attendue.isNull());
    EXPECT_EQ(image.convertToFormat(QImage::Format_RGB32), attendue.convertToFormat(QImage::Format_RGB32));
    EXPECT_EQ(box.Point(1500, 607), kBlue);
    EXPECT_EQ(box.Point(1500, 585), kWhite);
    EXPECT_DOUBLE_EQ(box.ScaleWidth(), 3000);
}

INSTANTIATE_TEST_SUITE_P(Rapports, PictureBoxHauteDensite, ::testing::Values(2.0, 1.5),
                         [](const ::testing::TestParamInfo<double> &info) {
                             return info.param == 2 ? std::string("x2") : std::string("x1_5");
                         });
