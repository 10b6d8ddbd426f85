#pragma once

#include <cmath>

// Window layouts are given in twips, as the original's screens measured
// them: 15 twips to the pixel.
constexpr int kTwipsParPixel = 15;

// Twips to the nearest pixel.
inline int px(double twips)
{
    return static_cast<int>(std::lround(twips / kTwipsParPixel));
}

// Pixels to twips.
constexpr double twips(int pixels)
{
    return static_cast<double>(pixels) * kTwipsParPixel;
}
