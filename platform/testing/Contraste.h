#pragma once

// Whether a colour reads on another, for the tests of what charts and
// printouts show.

#include "platform/VbColor.h"

#include <QColor>

#include <algorithm>
#include <cmath>
#include <cstdint>

// The contrast ratio of two colours, from 1 (the same) to 21 (black on white).
inline double contraste(int32_t a, int32_t b)
{
    const auto luminance = [](int32_t couleur) {
        const QColor c = VbColor::toQColor(couleur);
        const auto lineaire = [](double v) { return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
        return 0.2126 * lineaire(c.redF()) + 0.7152 * lineaire(c.greenF()) + 0.0722 * lineaire(c.blueF());
    };
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// What a line or a text needs to be read on its background.
constexpr double kContrasteLisible = 3;
