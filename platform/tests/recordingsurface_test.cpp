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
