#include "statistics/AxesGraphiques.h"

#include "platform/DrawSurface.h"

#include <algorithm>
#include <cmath>
#include <vector>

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

BordsTextes bordsTextes(DrawSurface &c, double margeTwips)
{
    const double gauche = c.ScaleLeft(), haut = c.ScaleTop(), largeur = c.ScaleWidth(), hauteur = c.ScaleHeight();
    c.Scale();
    const double marge = margeTwips * largeur / c.ScaleWidth();
    c.Scale(gauche, haut, gauche + largeur, haut + hauteur);
    return {gauche + marge, gauche + largeur - marge};
}

void echellePage(DrawSurface &c, const EchelleUtilisateur &e, const QStringList &aGauche)
{
    c.Scale();
    const double page = c.ScaleWidth();
    // The widest text and two blanks before the axis.
    double place = 0;
    for (const QString &t : aGauche)
        place = std::max(place, c.TextWidth(t));
    place += c.TextWidth(QStringLiteral("  "));
    // Twips from the page's left edge to the axis and to the plot's right end.
    const double parUnite = page / (e.droite - e.gauche);
    const double axe = std::max((16 - e.gauche) * parUnite, kMargePage + place);
    const double fin = std::min((116 - e.gauche) * parUnite, page - kMargePage);
    const double twipsParUnite = (fin - axe) / 100;
    c.Scale(16 - axe / twipsParUnite, e.haut, 16 + (page - axe) / twipsParUnite, e.bas);
}

namespace {

struct EtiquettePeriode
{
    double X, gauche, largeur;
    QString texte;
};

} // namespace

void grillePeriodes(DrawSurface &c, int n, const std::function<QString(int)> &texte, const BordsTextes &bords)
{
    const double hauteur = c.TextHeight(QStringLiteral("X"));
    const double bas = c.ScaleTop() + c.ScaleHeight();
    // The first row under the lowest value's label, which a low picture
    // makes taller than the two units below the plot; the second row just
    // under the first when a line is taller than the three units between
    // them; a single row when two do not fit.
    const double premier = std::min(8.0, 10 - hauteur / 2);
    const double rangs[2] = {premier, std::min(premier - 3, premier - hauteur)};
    const std::size_t nbRangs = rangs[1] - hauteur >= bas ? 2 : 1;
    const double ecart = c.TextWidth(QStringLiteral(" "));
    const auto place = [&](int intervalle) {
        std::vector<EtiquettePeriode> r;
        for (int i = intervalle; i <= n; i += intervalle) {
            const double X = (i - 1) * 100.0 / n + 16;
            const QString t = texte(i);
            const double l = c.TextWidth(t);
            r.push_back({X, std::max(bords.gauche, std::min(X - l / 2, bords.droite - l)), l, t});
        }
        return r;
    };
    const auto separees = [&](const std::vector<EtiquettePeriode> &e) {
        for (std::size_t k = nbRangs; k < e.size(); ++k) {
            if (e[k - nbRangs].gauche + e[k - nbRangs].largeur + ecart > e[k].gauche)
                return false;
        }
        return true;
    };
    int intervalle = intervalleEtiquettes(n);
    std::vector<EtiquettePeriode> etiquettes = place(intervalle);
    while (intervalle < n && !separees(etiquettes)) {
        intervalle *= 2;
        etiquettes = place(intervalle);
    }
    for (std::size_t k = 0; k < etiquettes.size(); ++k) {
        const EtiquettePeriode &e = etiquettes[k];
        c.setDrawStyle(DrawSurface::kDot);
        c.Line(e.X, 10, e.X, 110);
        c.setDrawStyle(DrawSurface::kSolid);
        c.Line(e.X, 8, e.X, 12);
        c.setCurrentX(e.gauche);
        c.setCurrentY(rangs[k % nbRangs]);
        c.Print(e.texte);
    }
}

void etiquetteValeur(DrawSurface &c, double y, const QString &texte, double w, double gauche)
{
    const double demi = c.TextHeight(texte) / 2;
    c.setCurrentX(std::max(gauche, 16 - w * texte.size()));
    c.setCurrentY(c.ScaleHeight() < 0 ? y + demi : y - demi);
    c.Print(texte);
}
