#include "statistics/Camembert.h"

#include "platform/DrawSurface.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

constexpr int32_t kNoir = 0;
constexpr double kTourComplet = 6.2831852;
// Kept clear along the zone's edges, in twips.
constexpr double kMarge = 60;
// Between a label and the end of its leader, in twips.
constexpr double kJeu = 45;
// Below this the labels would no longer be read.
constexpr double kTaillePlusPetite = 6;
// A disc smaller than this (twips) is not worth the labels' size.
constexpr double kRayonLisible = 450;

struct Etiquette
{
    double theta = 0;
    bool droite = true;
    QString texte;
    int32_t couleur = 0;
    double largeur = 0;
    double y = 0; // the centre of its line
};

struct Disposition
{
    double cx = 0, cy = 0, rayon = 0;
    double hauteurLigne = 0;
    double colonneGauche = 0, colonneDroite = 0; // the labels' inner edges
    std::vector<Etiquette> etiquettes;
    bool tient = true;
};

// Centres of one side's lines, a line apart in their slices' order, each
// group of crowded labels centred on its slices as far as the zone allows.
// False when the side holds more lines than the zone.
bool placeCote(std::vector<Etiquette *> &cote, double haut, double bas, double ligne)
{
    std::sort(cote.begin(), cote.end(), [](const Etiquette *a, const Etiquette *b) { return a->y < b->y; });
    struct Groupe
    {
        std::size_t premier, nombre;
        double somme; // of the wished tops, each less its place in the group
        double haut = 0;
    };
    const auto cale = [&](Groupe &g) {
        g.haut = std::clamp(g.somme / g.nombre, haut, std::max(haut, bas - g.nombre * ligne));
    };
    std::vector<Groupe> groupes;
    for (std::size_t i = 0; i < cote.size(); ++i) {
        groupes.push_back({i, 1, cote[i]->y - ligne / 2});
        cale(groupes.back());
        while (groupes.size() > 1) {
            Groupe &avant = groupes[groupes.size() - 2];
            const Groupe &dernier = groupes.back();
            if (avant.haut + avant.nombre * ligne <= dernier.haut)
                break;
            avant.somme += dernier.somme - dernier.nombre * avant.nombre * ligne;
            avant.nombre += dernier.nombre;
            groupes.pop_back();
            cale(avant);
        }
    }
    for (const Groupe &g : groupes) {
        for (std::size_t k = 0; k < g.nombre; ++k)
            cote[g.premier + k]->y = g.haut + (k + 0.5) * ligne;
    }
    return static_cast<double>(cote.size()) * ligne <= bas - haut + 1e-6;
}

Disposition dispose(const DrawSurface &c, const std::vector<PartCamembert> &parts, const ZoneCamembert &zone)
{
    Disposition d;
    d.hauteurLigne = c.TextHeight(QStringLiteral("X"));
    double largeurGauche = 0, largeurDroite = 0;
    for (const PartCamembert &p : parts) {
        if (p.droite.isNull())
            continue;
        Etiquette e;
        e.theta = (p.a0 + std::min(p.a1, kTourComplet)) / 2;
        e.droite = std::cos(e.theta) > 0;
        e.texte = e.droite ? p.droite : p.gauche;
        e.couleur = p.couleurTexte;
        e.largeur = c.TextWidth(e.texte);
        (e.droite ? largeurDroite : largeurGauche) = std::max(e.droite ? largeurDroite : largeurGauche, e.largeur);
        d.etiquettes.push_back(e);
    }
    // A side with labels takes their width, the tick and room for the
    // leaders of crowded labels to fan out.
    const double ecart = zone.trait + 1.5 * d.hauteurLigne;
    const double gauche = largeurGauche > 0 ? largeurGauche + ecart + kJeu : 0;
    const double droite = largeurDroite > 0 ? largeurDroite + ecart + kJeu : 0;
    const double bord = kMarge + zone.cotes;
    const double largeurLibre = c.ScaleWidth() - 2 * bord - gauche - droite;
    const double hauteurLibre = zone.bas - zone.haut - 2 * kMarge;
    d.rayon = std::max(0.0, std::min({zone.rayonMax, largeurLibre / 2, hauteurLibre / 2}));
    d.tient = largeurLibre >= 0 && d.rayon >= std::min(zone.rayonMax, kRayonLisible);
    d.cx = bord + gauche + d.rayon + std::max(0.0, largeurLibre - 2 * d.rayon) / 2;
    d.cy = (zone.haut + zone.bas) / 2;
    d.colonneDroite = d.cx + d.rayon + ecart + kJeu;
    d.colonneGauche = d.cx - d.rayon - ecart - kJeu;
    std::vector<Etiquette *> cotes[2];
    for (Etiquette &e : d.etiquettes) {
        e.y = d.cy - d.rayon * std::sin(e.theta);
        cotes[e.droite ? 1 : 0].push_back(&e);
    }
    for (auto &cote : cotes)
        d.tient = placeCote(cote, zone.haut + kMarge, zone.bas - kMarge, d.hauteurLigne) && d.tient;
    return d;
}

// The tick leaves the slice level, then the leader bends to its label's line.
void etiquette(DrawSurface &c, const Disposition &d, const Etiquette &e, double trait)
{
    const double px = d.cx + d.rayon * std::cos(e.theta), py = d.cy - d.rayon * std::sin(e.theta);
    const double sens = e.droite ? 1 : -1;
    c.Line(px, py, px + sens * trait, py, kNoir);
    c.Line(px + sens * trait, py, (e.droite ? d.colonneDroite : d.colonneGauche) - sens * kJeu, e.y, kNoir);
    c.setForeColor(e.couleur);
    c.setCurrentX(e.droite ? d.colonneDroite : d.colonneGauche - e.largeur);
    c.setCurrentY(e.y - d.hauteurLigne / 2);
    c.Print(e.texte);
    c.setForeColor(kNoir);
}

} // namespace

void dessineCamembert(DrawSurface &c, const std::vector<PartCamembert> &parts, const ZoneCamembert &zone)
{
    const double taille = c.FontSize();
    Disposition d = dispose(c, parts, zone);
    for (double t = taille - 0.5; !d.tient && t >= kTaillePlusPetite; t -= 0.5) {
        c.setFontSize(t);
        d = dispose(c, parts, zone);
    }
    c.setFillStyle(DrawSurface::kFillSolid);
    for (const PartCamembert &p : parts) {
        if (p.a1 == p.a0)
            continue;
        c.setFillColor(p.remplissage);
        // Negative angles draw both bounding radii: a pie slice.
        c.Circle(d.cx, d.cy, d.rayon, kNoir, -p.a0, -std::min(p.a1, kTourComplet));
    }
    for (const Etiquette &e : d.etiquettes)
        etiquette(c, d, e, zone.trait);
    c.setFontSize(taille);
}
