#pragma once

// Window layouts are given in twips, as the original's screens measured them
// with its small interface font. Today's fonts are wider and taller, so a
// layout's twips scale with the interface font, as dialog units do: a
// position across by the font's average character width, a position down by
// its height, each against the design font's.

// Twips to the pixel on the original's screens. Window places stored in the
// settings keep this plain measure, so a stored file means the same at any
// font.
constexpr int kTwipsParPixel = 15;

// Pixels per twip across and down at the interface font, computed once from
// the application font (1/15 before there is an application).
struct EchelleTwips
{
    double x = 1.0 / kTwipsParPixel;
    double y = 1.0 / kTwipsParPixel;
};
const EchelleTwips &echelleTwips();

// Layout twips across (a left or a width) to the nearest pixel.
int px(double twips);
// Layout twips down (a top or a height) to the nearest pixel.
int py(double twips);
// Pixels across to layout twips.
double twips(int pixels);
// Pixels down to layout twips.
double twipsY(int pixels);

// Plain twips of the screen, 15 to the pixel: window places stored in the
// settings, and a screen measure handed to the printer.
int pixelsEcran(double twips);
double twipsEcran(int pixels);
