#include "statistics/GraphiquesStat.h"

#include "core/GLFichier.h"
#include "core/GLString.h"
#include "core/Settings.h"
#include "core/Translate.h"
#include "platform/DrawSurface.h"
#include "platform/UserLocale.h"
#include "platform/VbFormat.h"
#include "store/Formats.h"
#include "store/Tables.h"
#include "store/dataBase.h"

#include <QRectF>

#include <algorithm>
#include <cmath>

namespace {

constexpr int32_t kNoir = 0;
constexpr double kPi = 3.1415926;
constexpr double kTourComplet = 6.2831852;

// --- The fill-up graph ---------------------------------------------------------

// The table row of one of the six measures' keys, nullptr for another key.
const tStatistique *ligneFixe(const TableauStat &t, const QString &cle)
{
    static const std::pair<const char *, const tStatistique TableauStat::*> lignes[] = {
        {"consommation", &TableauStat::StatConso}, {"prix", &TableauStat::StatPrix},
        {"plein", &TableauStat::StatLitre},        {"distance", &TableauStat::StatDistance},
        {"montant", &TableauStat::StatMontant},    {"theorie", &TableauStat::StatTheorie}};
    for (const auto &[nom, ligne] : lignes) {
        if (cle == QLatin1String(nom))
            return &(t.*ligne);
    }
    return nullptr;
}

// The drawing state of one series: its previous and current point.
struct Serie
{
    double precedent = 0, xPrecedent = 0;
    double courant = 0, xCourant = 0;
};

class GraphePleins
{
public:
    GraphePleins(DrawSurface &cible, const QString &cle, const SelectionStat &s, const TableauStat &t,
                 const PointsGraphique &g, const OptionsGraphique &o)
        : m_cible(cible), m_cle(cle), m_s(s), m_t(t), m_g(g), m_o(o)
    {
    }

    bool dessine();
    // What dessine answers, without drawing.
    bool possible() { return disponible() && m_g.NbPoints >= 1; }

private:
    bool disponible();
    void bornes();
    void grilleVerticale();
    void grilleHorizontale();
    void legende();
    void passe(int numero);
    void pointsPleins(int numero);
    void pointsTranches();
    void point(int serie, double v, double x);
    void pointsIsoles();
    double Y(double v) const;
    double valeurPlein(int row) const;
    double valeurMoyenne(int row) const;
    int indexSerie(int row) const;
    int32_t couleurSerie(int serie) const;
    int32_t couleurTrace(int32_t couleur) const;
    const ChampTableau *champ() const;

    DrawSurface &m_cible;
    QString m_cle;
    const SelectionStat &m_s;
    const TableauStat &m_t;
    const PointsGraphique &m_g;
    const OptionsGraphique &m_o;
    bool m_parVehicule = true;
    bool m_tranches = false;
    bool m_heure = false;
    int m_jChamp = 0;
    int m_n = 0;
    double m_ymin = 0, m_ymax = 0, m_pas = 0;
    double m_moyenne = 0;
    bool m_aMoyenne = false;
    double m_largeurX = 0;
    std::vector<Serie> m_series;
};

const ChampTableau *GraphePleins::champ() const
{
    return m_jChamp > 0 ? &m_t.champs[m_jChamp] : nullptr;
}

double GraphePleins::Y(double v) const
{
    if (m_ymin == m_ymax)
        return 60;
    return 100 / (m_ymax - m_ymin) * (v - m_ymin) + 10;
}

int32_t GraphePleins::couleurTrace(int32_t couleur) const
{
    return m_o.imprimante && GLImpressionDef != 0 ? kNoir : couleur;
}

bool GraphePleins::disponible()
{
    if (const tStatistique *st = ligneFixe(m_t, m_cle))
        return st->aMin;
    if (m_cle.startsWith(QLatin1String("champ"))) {
        const int def = m_cle.mid(5).toInt();
        for (int j = 1; j < static_cast<int>(m_t.champs.size()); ++j) {
            if (m_t.champs[j].definition == def) {
                m_jChamp = j;
                m_heure = m_t.champs[j].heure;
                return m_t.StatChamps[j].aMin;
            }
        }
        return false;
    }
    return true;
}

// The value of a fill-up on the normal curve.
double GraphePleins::valeurPlein(int row) const
{
    const tPlein &p = GLLesPleins[row];
    if (m_cle == QLatin1String("theorie")) {
        const int16_t slot = IndexVehicule(p.idVehicule);
        if (slot == 0)
            return 0;
        const tVehicule &v = GLLesVehicules[slot];
        const double volume = p.pleinSecondReservoir != 0 ? v.volumeSecond : v.volumePrincipal;
        return p.consommation != 0 ? static_cast<float>(volume / p.consommation * 100) : 9999.0;
    }
    if (const ChampTableau *c = champ()) {
        const tLibelle30 *entree = entreeChamp(p.champs, GLLesChamps[c->definition].id);
        if (!entree)
            return 0;
        if (!c->heure)
            return MyVal(entree->libelle.trimmed());
        OleDate t = 0;
        return texteEnDateHeure(entree->libelle.trimmed(), t) ? t : 0.0;
    }
    if (m_cle == Msg(779)) {
        const double c = static_cast<double>(p.tauxChange) * p.prixBaril / 158.9873;
        return p.prixUnitaire != 0 ? 100 - c * 100 / p.prixUnitaire : c;
    }
    return valeurPourMoyenne(m_cle, row, true).valeur;
}

double GraphePleins::valeurMoyenne(int row) const
{
    QString base = m_cle;
    if (const ChampTableau *c = champ()) {
        // The moving average of a field reads the fill-up's own entry of it.
        const tPlein &p = GLLesPleins[row];
        int position = 0;
        for (int k = 1; k <= p.champs.ubound(); ++k) {
            if (p.champs[k].id == GLLesChamps[c->definition].id) {
                position = k;
                break;
            }
        }
        if (position == 0)
            return 0;
        base = QStringLiteral("champ%1").arg(position, 2, 10, QLatin1Char('0'));
    }
    return calculMoy(m_s, base, row, !m_parVehicule);
}

int GraphePleins::indexSerie(int row) const
{
    const tPlein &p = GLLesPleins[row];
    if (m_parVehicule)
        return IndexVehicule(p.idVehicule);
    if (m_s.tri == Msg(13))
        return IndexTypeParcoursId(p.idTypeParcours);
    const tLibelle30 *entree = entreeChamp(p.champs, m_s.idChampTri);
    if (!entree)
        return -1;
    const QString valeur = entree->libelle.trimmed();
    for (int i = 0; i < static_cast<int>(m_s.parcours.size()); ++i) {
        if (m_s.parcours[i].texte == valeur)
            return i;
    }
    // A value that no row lists joins no series.
    return -1;
}

int32_t GraphePleins::couleurSerie(int serie) const
{
    if (m_parVehicule)
        return GLLesCouleursVehicules[static_cast<std::size_t>(std::clamp(serie, 0, 10))];
    if (m_s.tri == Msg(13))
        return GLLesCouleursParcours[static_cast<std::size_t>(std::clamp(serie, 0, 10))];
    return GLLesCouleursParcours[static_cast<std::size_t>(serie % 10)];
}

void GraphePleins::bornes()
{
    double mini = 0, maxi = 0;
    const bool propres = m_tranches || m_cle == Msg(779);
    if (propres) {
        mini = 99999;
        maxi = -1;
        double somme = 0;
        int nombre = 0;
        const auto prend = [&](double v) {
            mini = std::min(mini, v);
            maxi = std::max(maxi, v);
            somme += v;
            ++nombre;
        };
        if (m_tranches) {
            for (const tTranche &t : m_g.TabTranches)
                prend(t.consommation);
        } else {
            for (int i = 1; i <= m_n; ++i)
                prend(valeurPlein(m_g.TabPleins[i]));
        }
        m_aMoyenne = nombre > 0;
        m_moyenne = nombre > 0 ? somme / nombre : 0;
    } else {
        const tStatistique *st = ligneFixe(m_t, m_cle);
        if (m_cle == Msg(778))
            st = &m_t.StatBaril;
        if (m_jChamp > 0)
            st = &m_t.StatChamps[m_jChamp];
        if (st) {
            mini = m_heure ? static_cast<float>(st->minHeure) : st->min;
            maxi = m_heure ? static_cast<float>(st->maxHeure) : st->max;
        }
        m_aMoyenne = moyenneLigne(m_t, m_cle, m_moyenne);
    }
    const bool valeur = !m_heure;
    if (m_o.autoFit) {
        m_pas = calcul_pas((maxi - mini) / 10, valeur);
        m_ymin = arrondi_lisible(mini, m_pas, false);
    } else {
        m_pas = calcul_pas(maxi / 10, valeur);
        m_ymin = 0;
    }
    m_ymax = propres ? maxi : arrondi_lisible(maxi, m_pas, true);
}

void GraphePleins::grilleVerticale()
{
    int intervalle = 1;
    if (m_n >= 100)
        intervalle = std::max(1, static_cast<int>(std::nearbyint(m_n / 10.0)));
    else if (m_n >= 50)
        intervalle = 10;
    else if (m_n >= 20)
        intervalle = 5;
    else if (m_n >= 10)
        intervalle = 2;
    int etiquette = 0;
    const long longueur = static_cast<long>(MyVal(m_s.periodeKm));
    for (int i = intervalle; i <= m_n; i += intervalle) {
        const double X = (i - 1) * 100.0 / m_n + 16;
        m_cible.setDrawStyle(DrawSurface::kDot);
        m_cible.Line(X, 10, X, 110);
        m_cible.setDrawStyle(DrawSurface::kSolid);
        m_cible.Line(X, 8, X, 12);
        ++etiquette;
        m_cible.setCurrentX(X - 6);
        m_cible.setCurrentY(etiquette % 2 == 1 ? 8 : 5);
        m_cible.Print(m_tranches ? QString::number(longueur * i) : dateStat(GLLesPleins[m_g.TabPleins[i]].datePlein));
    }
}

void GraphePleins::grilleHorizontale()
{
    double g = 100, t = 50;
    if (static_cast<float>(m_ymin) != static_cast<float>(m_ymax) && m_pas > 0) {
        g = 100 / ((m_ymax - m_ymin) / m_pas);
        t = 0;
    }
    double valeur = m_ymin;
    for (; t <= 105 + 1e-9; t += g) {
        const double y = t + 10;
        m_cible.setDrawStyle(DrawSurface::kDot);
        m_cible.Line(16, y, 116, y);
        m_cible.setDrawStyle(DrawSurface::kSolid);
        m_cible.Line(15, y, 17, y);
        const QString texte = m_heure ? heureStat(valeur) : VbFormat::format(valeur, QStringLiteral("#0.000"));
        m_cible.setCurrentX(16 - m_largeurX * texte.size());
        m_cible.setCurrentY(y + 4);
        m_cible.Print(texte);
        valeur += m_pas;
    }
}

void GraphePleins::legende()
{
    // Three entries to a row, 35 units apart; an entry too long for its place
    // pushes the next one along, or to the next row, so that none overlaps.
    int colonne = 0, rang = 0;
    double fin = 0;
    const auto entree = [&](const QString &texte, int32_t couleur) {
        const double largeur = m_cible.TextWidth(texte);
        double x = 16 + 35 * colonne;
        if (colonne > 0)
            x = std::max(x, fin + m_largeurX);
        if (colonne > 0 && (colonne > 2 || x + largeur > 120)) {
            colonne = 0;
            ++rang;
            x = 16;
        }
        m_cible.setForeColor(couleur);
        m_cible.setCurrentX(x);
        m_cible.setCurrentY(120 - 5 * rang);
        m_cible.Print(texte);
        fin = x + largeur;
        ++colonne;
    };
    if (m_parVehicule) {
        for (const QString &v : m_s.vehicules) {
            const int16_t slot = IndexVehiculeNomImmat(v);
            entree(trimBlanks(v), GLLesCouleursVehicules[static_cast<std::size_t>(slot)]);
        }
    } else {
        const QString tous = LibelleTousParcours();
        const QString toutes = Msg(597);
        const bool parcours = m_s.tri == Msg(13);
        for (int i = 0; i < static_cast<int>(m_s.parcours.size()); ++i) {
            const LigneCochee &l = m_s.parcours[i];
            if (!l.cochee || l.texte == tous || l.texte == toutes)
                continue;
            const int index = parcours ? IndexTypeParcours(l.texte) : i % 10;
            entree(trimBlanks(l.texte), GLLesCouleursParcours[static_cast<std::size_t>(index)]);
        }
    }
    m_cible.setForeColor(kNoir);
}

void GraphePleins::point(int serie, double v, double X)
{
    if (serie < 0 || serie >= static_cast<int>(m_series.size()))
        return;
    Serie &s = m_series[static_cast<std::size_t>(serie)];
    const double vp = v > 0 ? v : m_ymin;
    const double largeur = 100.0 / m_n;
    const int32_t couleur = couleurTrace(couleurSerie(serie));
    const auto barre = [&] {
        m_cible.setFillStyle(DrawSurface::kFillSolid);
        m_cible.setFillColor(couleur);
        m_cible.Line(X, Y(vp), X + largeur, 10, kNoir, DrawSurface::Box::Outline);
    };
    if (s.precedent == 0) {
        s.precedent = vp;
        s.xPrecedent = X;
        if (!m_o.ligne)
            barre();
        return;
    }
    s.courant = vp;
    s.xCourant = X;
    if (m_o.ligne)
        m_cible.Line(s.xPrecedent, Y(s.precedent), X, Y(vp), couleur);
    else
        barre();
    s.precedent = s.courant;
    s.xPrecedent = s.xCourant;
}

void GraphePleins::pointsIsoles()
{
    if (!m_o.ligne)
        return;
    for (std::size_t i = 0; i < m_series.size(); ++i) {
        const Serie &s = m_series[i];
        if (s.courant == 0 && s.precedent > 0)
            m_cible.Line(16, Y(s.precedent), 116, Y(s.precedent), couleurTrace(couleurSerie(static_cast<int>(i))));
    }
}

void GraphePleins::pointsPleins(int numero)
{
    const bool releve =
        m_jChamp > 0 || (numero == 2 && (m_cle == QLatin1String("consommation") || m_cle == QLatin1String("prix") ||
                                         m_cle == QLatin1String("montant") || m_cle == QLatin1String("theorie") ||
                                         m_cle == Msg(778) || m_cle == Msg(779)));
    const bool sansPartiels = m_cle == QLatin1String("consommation") || m_cle == QLatin1String("theorie");
    for (int i = 1; i <= m_n; ++i) {
        const int r = m_g.TabPleins[i];
        double v;
        if (numero == 1) {
            if (sansPartiels && GLLesPleins[r].pleinPartiel != 0)
                continue;
            v = valeurPlein(r);
        } else {
            v = valeurMoyenne(r);
        }
        if (releve && v < m_ymin)
            v = m_ymin;
        point(indexSerie(r), v, (i - 1) * 100.0 / m_n + 16);
    }
}

void GraphePleins::pointsTranches()
{
    for (int k = 1; k <= NbMaxVehicules; ++k) {
        std::fill(m_series.begin(), m_series.end(), Serie{});
        int c = 0;
        for (const tTranche &t : m_g.TabTranches) {
            if (IndexVehicule(t.idVehicule) != k)
                continue;
            point(k, t.consommation, 100.0 / m_n * c + 16);
            ++c;
        }
        // Every vehicle with a single slice gets its line, not only the last one.
        pointsIsoles();
    }
}

void GraphePleins::passe(int numero)
{
    std::fill(m_series.begin(), m_series.end(), Serie{});
    if ((m_o.normale || m_o.moyenne) && m_ymin != m_ymax && m_aMoyenne)
        m_cible.Line(16, Y(m_moyenne), 116, Y(m_moyenne), couleurTrace(GLCouleurMoyenneNormal));
    const int16_t largeur = std::max<int16_t>(1, GLTailleTraitGraphiqueStandard);
    m_cible.setDrawWidth(static_cast<int16_t>(largeur + (numero == 2 && m_o.moyenne ? 2 : 0)));
    if (m_tranches) {
        pointsTranches();
        return;
    }
    if ((numero == 1 && m_o.normale) || (numero == 2 && m_o.moyenne)) {
        pointsPleins(numero);
        pointsIsoles();
    }
}

bool GraphePleins::dessine()
{
    if (m_o.imprimante)
        m_cible.Scale(5, m_o.legendeImprimee ? 180 : 130, 120, -20);
    else
        m_cible.Scale(0, 120, 120, 0);
    m_largeurX = 1.1 * m_cible.TextWidth(QStringLiteral("X"));
    m_cible.setForeColor(kNoir);
    m_cible.setDrawWidth(1);
    m_cible.setDrawStyle(DrawSurface::kSolid);
    m_tranches = m_cle == Msg(701);
    m_parVehicule = graphiqueParVehicule(m_s) || m_tranches;
    m_n = m_g.NbPoints;
    if (!disponible() || m_n < 1) {
        m_cible.Scale();
        return false;
    }
    // One slot per vehicle, trip type or listed value.
    m_series.assign(std::max<std::size_t>(NbMaxVehicules + 1, m_s.parcours.size()), Serie{});
    bornes();
    grilleVerticale();
    grilleHorizontale();
    m_cible.Line(16, 10, 16, 110, kNoir);
    m_cible.Line(16, 10, 116, 10, kNoir);
    legende();
    passe(1);
    if (!m_tranches)
        passe(2);
    m_cible.setDrawWidth(1);
    m_cible.setForeColor(kNoir);
    m_cible.Scale();
    return true;
}

// --- Pies -------------------------------------------------------------------------

// One slice from a0 to a1 with its label on a tick outside the circle.
// A pie's label, printed once every slice is drawn so that no slice covers it.
struct EtiquettePart
{
    double px = 0, py = 0; // the point of the circle the tick leaves from
    bool droite = true;
    QString texte;
    int32_t couleur = 0;
};

// One slice from a0 to a1; its label, when it has one, joins the labels.
void secteur(DrawSurface &c, double cx, double cy, double rayon, double a0, double a1, int32_t remplissage,
             const QString &texteDroite, const QString &texteGauche, int32_t couleurTexte,
             std::vector<EtiquettePart> &etiquettes)
{
    c.setFillStyle(DrawSurface::kFillSolid);
    c.setFillColor(remplissage);
    // Negative angles draw both bounding radii: a pie slice.
    c.Circle(cx, cy, rayon, kNoir, -a0, -std::min(a1, kTourComplet));
    if (texteDroite.isNull())
        return;
    const double theta = (a0 + a1) / 2;
    const bool droite = std::cos(theta) > 0;
    etiquettes.push_back({cx + rayon * std::cos(theta), cy - rayon * std::sin(theta), droite,
                          droite ? texteDroite : texteGauche, couleurTexte});
}

// The labels on their ticks: on the left a label ends at its tick; a label
// that would cover another moves down past it.
void etiquettesCamembert(DrawSurface &c, const std::vector<EtiquettePart> &etiquettes, double tick)
{
    const double hauteur = c.TextHeight(QStringLiteral("X"));
    std::vector<QRectF> placees;
    for (const EtiquettePart &e : etiquettes) {
        const double largeur = c.TextWidth(e.texte);
        // Kept inside the picture: a long label slides in rather than being cut.
        const double x =
            std::clamp(e.droite ? e.px + tick : e.px - tick - largeur, 0.0, std::max(0.0, c.ScaleWidth() - largeur));
        QRectF cadre(x, e.py - hauteur / 2, largeur, hauteur);
        for (int essai = 0; essai < 50; ++essai) {
            const auto chevauche =
                std::find_if(placees.begin(), placees.end(), [&](const QRectF &r) { return r.intersects(cadre); });
            if (chevauche == placees.end())
                break;
            cadre.moveTop(chevauche->bottom() + 1);
        }
        placees.push_back(cadre);
        c.Line(e.px, e.py, e.droite ? e.px + tick : e.px - tick, cadre.center().y(), kNoir);
        c.setForeColor(e.couleur);
        c.setCurrentX(cadre.left());
        c.setCurrentY(cadre.top());
        c.Print(e.texte);
    }
    c.setForeColor(kNoir);
}

float deuxDecimales(double v)
{
    return static_cast<float>(MyVal(VbFormat::format(v, QStringLiteral("#0.00"))));
}

void camembertFrais(DrawSurface &c, const RepartitionFrais &r, const OptionsFrais &o, int k, bool parNombre)
{
    c.Scale();
    const double cx = c.ScaleWidth() / 2, cy = c.ScaleHeight() / 2;
    const double rayon = 650.0 * k;
    double a0 = 0, a1 = 0;
    int couleur = 16;
    std::vector<EtiquettePart> etiquettes;
    for (const tFrais &f : r.TabFrais) {
        if (--couleur == 0)
            couleur = 15;
        float p = 0;
        if (!parNombre && r.totalMontant > 0)
            p = deuxDecimales(f.montant * 100 / r.totalMontant);
        else if (parNombre && r.totalNombre > 0)
            p = deuxDecimales(static_cast<float>(f.nombre) / r.totalNombre * 100);
        if (p <= 0)
            continue;
        if (!parNombre && f.montant > 0)
            a1 += 2 * (f.montant / r.totalMontant) * kPi;
        else if (parNombre && f.nombre >= 1)
            a1 += 2 * (static_cast<double>(f.nombre) / r.totalNombre) * kPi;
        a1 = std::min(a1, kTourComplet);
        if (a1 != a0) {
            const QString pt = VbFormat::str(p);
            const QString suffixe = parNombre ? QStringLiteral(" (") + QString::number(f.nombre) + Msg(548)
                                              : QStringLiteral(" (") + VbFormat::format(f.montant, FormatMontant()) +
                                                    QLatin1Char(' ') + o.nomMonnaie + QLatin1Char(')');
            const bool etiquette = !o.seuilLegende || p > GLLegendeCamenbertValue;
            const QString droite = pt + QStringLiteral(" % ") + f.libelle.trimmed() + suffixe;
            const QString gauche = f.libelle.trimmed() + QLatin1Char(' ') + pt + QStringLiteral(" % ") + suffixe;
            secteur(c, cx, cy, rayon, a0, a1, couleurPalette(couleur), etiquette ? droite : QString(), gauche, kNoir,
                    etiquettes);
        }
        a0 = a1;
    }
    etiquettesCamembert(c, etiquettes, 100.0 * k);
}

void barresFrais(DrawSurface &c, const RepartitionFrais &r, const OptionsFrais &o, bool parNombre)
{
    double m = 0;
    for (const tFrais &f : r.TabFrais) {
        if (parNombre)
            m = std::max(m, static_cast<double>(f.nombre));
        else if (r.totalMontant != 0)
            m = std::max(m, f.montant * 100 / r.totalMontant);
    }
    c.setFillColor(kNoir);
    if (o.imprimante)
        c.Scale(5, 175, 120, -20);
    else
        c.Scale(0, 120, 120, 0);
    const double w = 1.1 * c.TextWidth(QStringLiteral("X"));
    c.Line(16, 10, 16, 110, kNoir);
    for (int g = 0; g <= 100; g += 10) {
        c.setDrawStyle(DrawSurface::kDot);
        c.Line(16, g + 10, 116, g + 10, kNoir);
        c.setDrawStyle(DrawSurface::kSolid);
        c.Line(15, g + 10, 17, g + 10, kNoir);
        const auto texte = [&](const QString &t, double x, double y) {
            c.setCurrentX(x);
            c.setCurrentY(y);
            c.Print(t);
        };
        if (parNombre) {
            const QString t = VbFormat::format(g * m / 100, QStringLiteral("#0.00"));
            texte(t, 16 - w * t.size(), g + 14);
        } else {
            const QString t1 = VbFormat::format(g * m / 100, QStringLiteral("0.00")) + QStringLiteral(" %");
            texte(t1, 16 - w * t1.size(), g + 14);
            const QString t2 = QLatin1Char('(') +
                               VbFormat::format(m / 100 * r.totalMontant * g / 100, QStringLiteral("#0")) +
                               QLatin1Char(' ') + o.nomMonnaie + QLatin1Char(')');
            texte(t2, 16 - 0.7 * w * t2.size(), g + 10);
        }
    }
    c.Line(16, 10, 116, 10, kNoir);
    const int n = static_cast<int>(r.TabFrais.size());
    int couleur = 16;
    for (int i = 1; i <= n; ++i) {
        const tFrais &f = r.TabFrais[static_cast<std::size_t>(i - 1)];
        if (--couleur == 0)
            couleur = 15;
        c.setFillStyle(DrawSurface::kFillSolid);
        c.setFillColor(couleurPalette(couleur));
        const double v =
            parNombre ? f.nombre : (r.totalMontant > 0 ? deuxDecimales(f.montant * 100 / r.totalMontant) : 0);
        if (m != 0)
            c.Line(16 + (i - 1) * 100.0 / n, 10, 16 + i * 100.0 / n, 10 + 100 / m * v, kNoir,
                   DrawSurface::Box::Outline);
        c.setCurrentX(std::nearbyint(16 + (i - 1) * 100.0 / n + 100.0 / (n + 1) / 2 - 1));
        if (o.imprimante) {
            // With no bar above 0 the name sits just above the base line.
            c.setCurrentY(m != 0 ? std::nearbyint(100 / m * v + 15) : 15);
            c.PrintRotated(f.libelle.trimmed(), 90, QStringLiteral("Arial"), 32);
        } else {
            const bool blanc = (couleur >= 1 && couleur <= 5) || couleur == 9;
            c.setForeColor(blanc ? couleurPalette(15) : kNoir);
            c.setCurrentY(11);
            c.PrintRotated(f.libelle.trimmed(), 90, QStringLiteral("Arial"), 10);
            c.setForeColor(kNoir);
        }
    }
}

} // namespace

int32_t couleurPalette(int numero)
{
    static const int rgb[16][3] = {{0, 0, 0},       {0, 0, 128},   {0, 128, 0},   {0, 128, 128},
                                   {128, 0, 0},     {128, 0, 128}, {128, 128, 0}, {192, 192, 192},
                                   {128, 128, 128}, {0, 0, 255},   {0, 255, 0},   {0, 255, 255},
                                   {255, 0, 0},     {255, 0, 255}, {255, 255, 0}, {255, 255, 255}};
    const int *c = rgb[std::clamp(numero, 0, 15)];
    return c[0] + 256 * c[1] + 65536 * c[2];
}

bool graphiqueParVehicule(const SelectionStat &s)
{
    return std::count_if(s.parcours.begin(), s.parcours.end(), [](const LigneCochee &l) { return l.cochee; }) < 2;
}

bool display_graph(DrawSurface &cible, const QString &cle, const SelectionStat &selection, const TableauStat &tableau,
                   const PointsGraphique &points, const OptionsGraphique &options)
{
    const DrawSurface::Lot lot(cible);
    return GraphePleins(cible, cle, selection, tableau, points, options).dessine();
}

bool graphiquePossible(DrawSurface &cible, const QString &cle, const SelectionStat &selection,
                       const TableauStat &tableau, const PointsGraphique &points, const OptionsGraphique &options)
{
    return GraphePleins(cible, cle, selection, tableau, points, options).possible();
}

QString texteMontantTotal(const RepartitionFrais &r, const QString &nomMonnaie)
{
    return VbFormat::format(r.totalMontant, FormatMontant()) + QLatin1Char(' ') + nomMonnaie;
}

QString bulleMontantTotal(const RepartitionFrais &r, const QString &nomMonnaieSecondaire)
{
    return VbFormat::format(r.totalMontant * static_cast<double>(GLTauxConversion), FormatMontant()) +
           QLatin1Char(' ') + nomMonnaieSecondaire;
}

bool statFrais(DrawSurface &c, const SelectionStat &s, const RepartitionFrais &r, const OptionsFrais &o)
{
    const DrawSurface::Lot lot(c);
    int k = 5;
    if (o.imprimante) {
        c.setCurrentX(1000);
        c.setCurrentY(1000);
        c.Print(Msg(324) + Msg(s.recettes ? 326 : 325) + Msg(s.parNombre ? 328 : 327));
        c.setCurrentX(1000);
        c.Print(o.libelleTotal + texteMontantTotal(r, o.nomMonnaie));
    } else {
        k = static_cast<int>(std::nearbyint(std::min(c.ScaleWidth(), c.ScaleHeight()) / 2700));
    }
    bool dessine = false;
    if (r.totalNombre >= 1) {
        dessine = true;
        if (o.camembert)
            camembertFrais(c, r, o, k, s.parNombre);
        else
            barresFrais(c, r, o, s.parNombre);
    }
    c.setForeColor(kNoir);
    c.Scale();
    return dessine;
}

bool StatParcours(DrawSurface &c, const RepartitionParcours &r, bool imprimante)
{
    const DrawSurface::Lot lot(c);
    const int k = imprimante ? 5 : 1;
    if (imprimante) {
        c.setCurrentX(1000);
        c.setCurrentY(1000);
        c.Print(QStringLiteral("Statistiques des parcours"));
    }
    if (r.total == 0)
        return false;
    const double cx = c.ScaleWidth() / 2, cy = c.ScaleHeight() / 2;
    double a0 = 0, a1 = 0;
    std::vector<EtiquettePart> etiquettes;
    for (int s = 0; s <= 10; ++s) {
        const int32_t n = r.compteurs[static_cast<std::size_t>(s)];
        QString t = VbFormat::format(static_cast<double>(n) * 100 / r.total, QStringLiteral("0#.##"));
        // A whole percentage shows without a separator left dangling after it.
        if (t.endsWith(UserLocale::get().decimalPoint()))
            t.chop(UserLocale::get().decimalPoint().size());
        if (!(MyVal(t) > 0))
            continue;
        const QString nom = s > 0 ? GLLesTypesParcours[s].nom.trimmed() : QString();
        const QString libelle =
            nom.isEmpty() ? t + QStringLiteral(" % Parcours Inconnu") : t + QStringLiteral(" % ") + nom;
        if (n > 0)
            a1 += 2 * (static_cast<double>(n) / r.total) * kPi;
        if (a1 != a0) {
            const int32_t couleur = GLLesCouleursParcours[static_cast<std::size_t>(s)];
            secteur(c, cx, cy, 650.0 * k, a0, a1, couleur, libelle, libelle, couleur, etiquettes);
        }
        a0 = a1;
    }
    etiquettesCamembert(c, etiquettes, 200.0 * k);
    return true;
}
