/*
 * Prints a blank ruled sheet with column headings. The geometry is computed separately from the
 * printing, in twips and from a unit based on screen font metrics, so it can be obtained without a
 * printer. Printing sets orientation and font, prints the title, and starts the headings where the
 * title left the printer's position.
 */
#include "mainwindow/ImprimerTableau.h"

#include "core/Translate.h"
#include "store/Impression.h"

#include <QFont>
#include <QFontMetricsF>

namespace {

constexpr double kX0 = 1000;
constexpr double kHaut = 1000;
constexpr double kMargeBas = 1440;
constexpr double kRetrait = 200;
constexpr double kLargeurUnites = 81;
constexpr int kNbLignes = 16;
constexpr double kEcartEntete = 400;
constexpr double kHauteurLigne = 500;
constexpr int kTitres[] = {5, 519, 631, 632, 18, 13, 14, 501};
// Heading positions in units, parallel to kTitres. The seventh column is 11 units wide, the others
// 10; kVerticales repeats these values and adds the right edge, which must equal kLargeurUnites.
constexpr int kDecalages[] = {0, 10, 20, 30, 40, 50, 60, 71};
constexpr int kVerticales[] = {0, 10, 20, 30, 40, 50, 60, 71, 81};

} // namespace

TableauVierge geometrieTableauVierge(double x0, double y, double u)
{
    TableauVierge t;
    for (int c = 0; c < 8; ++c) {
        t.titres[c] = kTitres[c];
        t.entetes[c] = QPointF(x0 + kDecalages[c] * u, y);
    }
    // The rules start 200 twips left of the headings so that the text stands inside its column.
    // With x0 1000 and u 100, they run from 800 to 8900.
    const double gauche = x0 - kRetrait;
    // Sixteen rows need seventeen rules, hence the inclusive bound. For y 1500 they go from 1900
    // to 9900.
    for (int i = 0; i <= kNbLignes; ++i) {
        const double ligne = y + kEcartEntete + kHauteurLigne * i;
        t.traits.emplace_back(gauche, ligne, gauche + kLargeurUnites * u, ligne);
    }
    for (const int c : kVerticales)
        t.traits.emplace_back(gauche + c * u, y + kEcartEntete, gauche + c * u,
                              y + kEcartEntete + kHauteurLigne * kNbLignes);
    return t;
}

double uniteTableauVierge(bool paysage)
{
    QFont police(QStringLiteral("Arial"));
    police.setStyleHint(QFont::SansSerif);
    police.setPointSizeF(9.75);
    police.setBold(true);
    // A screen pixel is 15 twips: the sheet does not depend on the printer.
    const double x = QFontMetricsF(police).horizontalAdvance(QLatin1Char('X')) * 15;
    // An "X" of 10 pixels gives 150 twips, a grid 12150 wide in landscape; in portrait the unit is
    // 127.5 and the width 10327.5.
    return x * (paysage ? 1.0 : 0.85);
}

void imprimeTableauVierge(Printer &p)
{
    const bool paysage = p.Orientation() == Printer::kLandscape;
    if (!paysage)
        p.setOrientation(Printer::kPortrait);
    p.setCurrentX(kX0);
    p.setCurrentY(kHaut);
    p.setFontName(QStringLiteral("MS Sans Serif"));
    p.setFontSize(8);
    p.setForeColor(0);
    const double u = uniteTableauVierge(paysage);
    const double bas = p.ScaleHeight() + p.ScaleTop() - kMargeBas;

    p.Print(Msg(480));
    p.Print();
    p.Print();
    // The two empty prints above move the position down, so the heading row depends on the font
    // chosen earlier.
    const TableauVierge t = geometrieTableauVierge(kX0, p.CurrentY(), u);
    for (int c = 0; c < 8; ++c) {
        p.setCurrentX(t.entetes[c].x());
        p.setCurrentY(t.entetes[c].y());
        p.Print(Msg(t.titres[c]));
    }
    for (const QLineF &trait : t.traits)
        p.Line(trait.x1(), trait.y1(), trait.x2(), trait.y2(), 0);
    int16_t page = 0;
    printBasPage(static_cast<float>(kX0), static_cast<float>(bas), page, 0, p);
    p.EndDoc();
}
