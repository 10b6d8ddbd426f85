/*
 * Converts between twips and pixels, either by a scale measured from the application font or by
 * the fixed kTwipsParPixel.
 */
#include "Twips.h"

#include <QFontMetricsF>
#include <QGuiApplication>
#include <cmath>

namespace {

// The design font: 8-point MS Sans Serif at 96 dpi averages 6 pixels a
// character (over the 52 letters, as dialog units measure it) and is 13
// pixels high.
constexpr double kLargeurMoyenneConception = 6.0;
constexpr double kHauteurConception = 13.0;

EchelleTwips mesureEchelle()
{
    const QFontMetricsF metrics(QGuiApplication::font());
    const QString lettres = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
    const double largeur = metrics.horizontalAdvance(lettres) / lettres.size();
    EchelleTwips e;
    // An average width of 7.5 pixels gives 7.5 / 6 / 15 = 1/12 pixel per twip, so 1200 twips
    // become 100 pixels, not 80.
    e.x = largeur / kLargeurMoyenneConception / kTwipsParPixel;
    e.y = metrics.height() / kHauteurConception / kTwipsParPixel;
    return e;
}

} // namespace

const EchelleTwips &echelleTwips()
{
    static const EchelleTwips plain;
    // This fallback is not kept as the measure: the first call made once the application exists
    // still measures its font.
    if (!QGuiApplication::instance())
        return plain;
    // Measured on first use and kept, so a font set later leaves the scale unchanged.
    static const EchelleTwips mesuree = mesureEchelle();
    return mesuree;
}

int px(double twips)
{
    return static_cast<int>(std::lround(twips * echelleTwips().x));
}

int py(double twips)
{
    return static_cast<int>(std::lround(twips * echelleTwips().y));
}

double twips(int pixels)
{
    return pixels / echelleTwips().x;
}

double twipsY(int pixels)
{
    return pixels / echelleTwips().y;
}

int pixelsEcran(double twips)
{
    return static_cast<int>(std::lround(twips / kTwipsParPixel));
}

double twipsEcran(int pixels)
{
    return static_cast<double>(pixels) * kTwipsParPixel;
}
