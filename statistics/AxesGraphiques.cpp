#include "statistics/AxesGraphiques.h"

#include "platform/DrawSurface.h"

#include <algorithm>
#include <cmath>

int intervalleEtiquettes(int n)
{
    if (n >= 100)
        return std::max(1, static_cast<int>(std::nearbyint(n / 10.0)));
    if (n >= 50)
        return 10;
    if (n >= 20)
        return 5;
    return n >= 10 ? 2 : 1;
}

void grillePeriodes(DrawSurface &c, int n, const std::function<QString(int)> &texte)
{
    int intervalle = intervalleEtiquettes(n);
    const double hauteur = c.TextHeight(QStringLiteral("X"));
    const double bas = c.ScaleTop() + c.ScaleHeight();
    const double droite = c.ScaleLeft() + c.ScaleWidth();
    // The second row just under the first when a line is taller than the
    // three units between them; a single row when two do not fit.
    const double rangs[2] = {8, std::min(5.0, 8 - hauteur)};
    const int nbRangs = rangs[1] - hauteur >= bas ? 2 : 1;
    // Labels of a kind share a width: the first's and the last's stand for all.
    const int dernier = n / intervalle * intervalle;
    const double largeur = dernier >= 1 ? std::max(c.TextWidth(texte(intervalle)), c.TextWidth(texte(dernier))) : 0;
    while (intervalle < n && intervalle * 100.0 / n * nbRangs < largeur + c.TextWidth(QStringLiteral(" ")))
        intervalle *= 2;
    int etiquette = 0;
    for (int i = intervalle; i <= n; i += intervalle) {
        const double X = (i - 1) * 100.0 / n + 16;
        c.setDrawStyle(DrawSurface::kDot);
        c.Line(X, 10, X, 110);
        c.setDrawStyle(DrawSurface::kSolid);
        c.Line(X, 8, X, 12);
        const QString t = texte(i);
        double gauche = X - 6;
        if (gauche + largeur > droite)
            gauche = std::min(gauche, droite - c.TextWidth(t));
        c.setCurrentX(gauche);
        c.setCurrentY(rangs[etiquette++ % nbRangs]);
        c.Print(t);
    }
}

void etiquetteValeur(DrawSurface &c, double y, const QString &texte, double w)
{
    const double demi = c.TextHeight(texte) / 2;
    c.setCurrentX(std::max(c.ScaleLeft(), 16 - w * texte.size()));
    c.setCurrentY(c.ScaleHeight() < 0 ? y + demi : y - demi);
    c.Print(texte);
}
