// A drawing surface's log of statements, as chart tests read it back.
#include "platform/PictureBox.h"
#include "platform/RecordingSurface.h"

#include <gtest/gtest.h>

#include <cmath>

TEST(RecordingSurface, KeepsStatementsInTheScaleOfTheMoment)
{
    RecordingSurface s(1500, 1500);
    s.Scale(0, 120, 120, 0);
    s.setDrawStyle(DrawSurface::kDot);
    s.Line(16, 10, 16, 110, 255);
    s.setDrawStyle(DrawSurface::kSolid);
    s.setFillStyle(DrawSurface::kFillSolid);
    s.setFillColor(65280);
    s.Line(20, 60, 30, 10, 0, DrawSurface::Box::Outline);
    s.setCurrentX(5);
    s.setCurrentY(8);
    s.Print(QStringLiteral("01/01/2024"));
    s.Scale();
    s.Circle(750, 750, 300, 0, -0.0, -1.5);
    ASSERT_EQ(s.calls.size(), 4u);
    EXPECT_EQ(s.calls[0].kind, DrawCall::Line);
    EXPECT_EQ(s.calls[0].drawStyle, DrawSurface::kDot);
    EXPECT_EQ(s.calls[0].colour, 255);
    EXPECT_EQ(s.calls[0].y2, 110);
    EXPECT_EQ(s.calls[1].kind, DrawCall::Box);
    EXPECT_EQ(s.calls[1].fillColour, 65280);
    EXPECT_EQ(s.calls[2].kind, DrawCall::Text);
    EXPECT_EQ(s.calls[2].x1, 5);
    EXPECT_EQ(s.calls[2].text, QStringLiteral("01/01/2024"));
    EXPECT_EQ(s.calls[3].kind, DrawCall::Circle);
    EXPECT_TRUE(std::signbit(s.calls[3].start));
    // The picture is drawn too: the sector's fill is on it.
    EXPECT_NE(s.image().pixelColor(s.image().width() / 2 + 5, s.image().height() / 2 - 2), QColor(Qt::white));
    s.Cls();
    EXPECT_TRUE(s.calls.empty());
}

TEST(RecordingSurface, APictureBoxLogsOnRequest)
{
    PictureBox box;
    box.resize(200, 100);
    std::vector<DrawCall> log;
    box.Line(0, 0, 100, 100);
    box.setRecorder(&log);
    box.PrintRotated(QStringLiteral("Vidange"), 90, QStringLiteral("Arial"), 10);
    box.setRecorder(nullptr);
    box.Line(0, 0, 100, 100);
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0].angle, 90);
}

// A text's box is where it lands on the surface, whatever the scale: a
// reader compares boxes drawn under different scales.
TEST(RecordingSurface, TextBoxesInTwipsFromTheTopLeftCorner)
{
    RecordingSurface s(1800, 1200);
    s.Scale(0, 120, 120, 0); // 15 twips to the unit across, 10 down, y upwards
    s.setCurrentX(60);
    s.setCurrentY(60);
    s.Print(QStringLiteral("Vidange"));
    const double largeur = s.TextWidth(QStringLiteral("Vidange")) * 15;
    const double hauteur = s.TextHeight(QStringLiteral("Vidange")) * 10;
    s.Scale();
    s.setCurrentX(300);
    s.setCurrentY(900);
    s.PrintRotated(QStringLiteral("Pneus"), 90, QStringLiteral("Arial"), 10);
    const auto t = s.textes();
    ASSERT_EQ(t.size(), 2u);
    EXPECT_EQ(t[0].texte, QStringLiteral("Vidange"));
    EXPECT_NEAR(t[0].rect.left(), 900, 1e-6);
    EXPECT_NEAR(t[0].rect.top(), 600, 1e-6);
    EXPECT_NEAR(t[0].rect.width(), largeur, 1e-6);
    EXPECT_NEAR(t[0].rect.height(), hauteur, 1e-6);
    // Turned a quarter counter-clockwise: it rises from its point and its
    // lines stack to the right.
    EXPECT_NEAR(t[1].rect.bottom(), 900, 1e-6);
    EXPECT_NEAR(t[1].rect.left(), 300, 1e-6);
    EXPECT_GT(t[1].rect.height(), t[1].rect.width());
    EXPECT_TRUE(s.cadre().contains(t[0].rect));
    EXPECT_EQ(s.cadre(), QRectF(0, 0, 1800, 1200));
}
