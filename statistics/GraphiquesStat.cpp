/*
 * Draws the statistics' pictures on a screen or printer surface: the graph of fill-ups or distance
 * slices, the expenses as a pie or as bars, and the pie of trip types. display_graph builds a
 * GraphePleins for one drawing; it works out the value bounds, sets the scale from them, draws
 * grid, axes and legend, and then the curves in one or two passes. The pies only turn shares into
 * angles and labels and leave the layout to dessineCamembert, whereas the bars set their own scale
 * and fit their names to it. Colours, vehicles, trip types and fill-ups come from global tables
 * addressed by slot or row. The drawing functions put the default scale back once they have
 * changed it.
 */
#include "statistics/GraphiquesStat.h"

#include "statistics/AxesGraphiques.h"
#include "statistics/Camembert.h"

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

#include <algorithm>
#include <cmath>

namespace {

constexpr int32_t kNoir = 0;
constexpr double kPi = 3.1415926;
// Exactly twice kPi, so that shares summed as 2 * share * kPi end on it; the pie of expenses caps
// its angles here against rounding.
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
    // Zero serves as a mark: precedent 0 means that the series has no point yet, courant 0 that no
    // second point has followed.
    double precedent = 0, xPrecedent = 0;
    double courant = 0, xCourant = 0;
};

// One drawing of the graph. The selection, table, points and options are held by reference and
// must outlive the object. disponible finds the field behind the key and dessine sets the modes
// and the point count, so the other methods rely on these having run first.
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
    std::vector<std::pair<double, QString>> etiquettesValeurs() const;
    void echelle();
    void grilleHorizontale();
    void legende();
    // Pass 1 draws the fill-ups' own values, or the slices; pass 2 draws the moving average.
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
    // Index of the field in m_t.champs and in m_t.StatChamps, both counted from 1; 0 when the key
    // names no field.
    int m_jChamp = 0;
    // Number of points across the plot's 100 units. It divides the widths and positions, so
    // nothing is drawn when it is below 1.
    int m_n = 0;
    // The values at the bottom and top of the plot, and the step between two grid lines.
    double m_ymin = 0, m_ymax = 0, m_pas = 0;
    double m_moyenne = 0;
    bool m_aMoyenne = false;
    double m_largeurX = 0;
    BordsTextes m_bords;
    // Indexed by what indexSerie returns: a vehicle slot, a trip type or a row of the selection.
    std::vector<Serie> m_series;
};

const ChampTableau *GraphePleins::champ() const
{
    return m_jChamp > 0 ? &m_t.champs[m_jChamp] : nullptr;
}

// Maps m_ymin to 10 and m_ymax to 110: between 4 and 8, the value 6 lands on 60. Equal bounds
// would divide by zero, so a flat graph stands at mid-height, where etiquettesValeurs puts its
// only label.
double GraphePleins::Y(double v) const
{
    if (m_ymin == m_ymax)
        return 60;
    return 100 / (m_ymax - m_ymin) * (v - m_ymin) + 10;
}

// On paper, a non-zero GLImpressionDef turns every curve and bar black; the screen keeps the
// colours.
int32_t GraphePleins::couleurTrace(int32_t couleur) const
{
    return m_o.imprimante && GLImpressionDef != 0 ? kNoir : couleur;
}

// Tells whether the table holds figures for the key, and on the way records the field's index and
// whether it holds times. champ(), bornes and the curves depend on that record. A key that is
// neither one of the six measures nor a field passes, its figures being worked out elsewhere.
bool GraphePleins::disponible()
{
    if (const tStatistique *st = ligneFixe(m_t, m_cle))
        return st->aMin;
    if (m_cle.startsWith(QLatin1String("champ"))) {
        // The digits after the prefix are the field's definition number, not its place in the
        // table: champ12 looks for definition 12.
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
        // A volume of 50 at a consumption of 8 gives a range of 625; a consumption of 0 gives 9999
        // instead of a division by zero.
        return p.consommation != 0 ? static_cast<float>(volume / p.consommation * 100) : 9999.0;
    }
    if (const ChampTableau *c = champ()) {
        const tLibelle30 *entree = entreeChamp(p.champs, GLLesChamps[c->definition].id);
        if (!entree)
            return 0;
        if (!c->heure)
            return MyVal(entree->libelle.trimmed());
        OleDate t = 0;
        // Text that cannot be read as a time counts as 0, as does a missing entry.
        return texteEnDateHeure(entree->libelle.trimmed(), t) ? t : 0.0;
    }
    if (m_cle == Msg(779)) {
        const double c = static_cast<double>(p.tauxChange) * p.prixBaril / 158.9873;
        // What is left of the unit price once c is taken off, in percent: c 0.5 against a price of
        // 2 gives 75. Without a price there is nothing to divide by and c itself is returned.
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
        // The key passed to calculMoy carries the entry's place among this fill-up's own fields,
        // which may differ from one fill-up to the next. An entry in third place gives champ03; a
        // fill-up without the field gives 0.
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

// Finds the series a fill-up belongs to by the same choice as couleurSerie and legende, so that a
// curve and its legend entry share a colour. The answer -1 makes point() drop the value.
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
    // The listed values reuse ten colours, row 12 taking that of row 2; legende applies the same
    // modulo and has to change together with this.
    return GLLesCouleursParcours[static_cast<std::size_t>(serie % 10)];
}

// Sets the value range, the grid step and the mean. Slices and the Msg(779) curve take their
// bounds from the points drawn, the other keys from the statistics table, whose figures are
// already worked out.
void GraphePleins::bornes()
{
    double mini = 0, maxi = 0;
    const bool propres = m_tranches || m_cle == Msg(779);
    if (propres) {
        // Starting values for the search, meant to be replaced by the first value taken.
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
    // With autoFit the axis starts near the smallest value and the step comes from the spread;
    // otherwise it starts at 0 and the step comes from the largest value. Values from 6 to 8 ask
    // for a step around 0.2 in the first case and 0.8 in the second.
    if (m_o.autoFit) {
        m_pas = calcul_pas((maxi - mini) / 10, valeur);
        m_ymin = arrondi_lisible(mini, m_pas, false);
    } else {
        m_pas = calcul_pas(maxi / 10, valeur);
        m_ymin = 0;
    }
    // Bounds taken from the points keep their largest value as the exact top of the plot, so the
    // last grid line need not fall on it.
    m_ymax = propres ? maxi : arrondi_lisible(maxi, m_pas, true);
}

void GraphePleins::grilleVerticale()
{
    const long longueur = static_cast<long>(MyVal(m_s.periodeKm));
    grillePeriodes(
        m_cible, m_n,
        [&](int i) {
            // A slice is labelled with the distance at its end, 1500 for the third slice of 500,
            // and a fill-up with its date.
            return m_tranches ? QString::number(longueur * i) : dateStat(GLLesPleins[m_g.TabPleins[i]].datePlein);
        },
        m_bords);
}

// Gives the height and text of each horizontal grid line. echelle needs the texts before the scale
// exists and grilleHorizontale needs them again afterwards, so nothing here measures or draws.
std::vector<std::pair<double, QString>> GraphePleins::etiquettesValeurs() const
{
    double g = 100, t = 50;
    // Compared as floats, so that bounds differing only by double rounding count as equal. Equal
    // bounds or a step of 0 keep the starting values, which give a single label at height 60 and
    // spare the division below.
    if (static_cast<float>(m_ymin) != static_cast<float>(m_ymax) && m_pas > 0) {
        // Distance between two lines in plot units: from 0 to 8 by steps of 1, a line every 12.5
        // units.
        g = 100 / ((m_ymax - m_ymin) / m_pas);
        t = 0;
    }
    // Distances and ranges read in the table's own format.
    const QString masque = m_cle == QLatin1String("distance") || m_cle == QLatin1String("theorie")
                               ? QStringLiteral("#0.00")
                               : QStringLiteral("#0.000");
    std::vector<std::pair<double, QString>> r;
    double valeur = m_ymin;
    // Runs up to 5 units beyond the top, since the upper bound need not be a whole number of
    // steps. The small tolerance absorbs the error of the repeated additions.
    for (; t <= 105 + 1e-9; t += g) {
        r.emplace_back(t + 10, m_heure ? heureStat(valeur) : VbFormat::format(valeur, masque));
        valeur += m_pas;
    }
    return r;
}

// Must follow bornes, because on paper the left margin depends on the width of the value labels.
// The text bounds and the character width are read last, as they are expressed in the scale just
// set.
void GraphePleins::echelle()
{
    if (m_o.imprimante) {
        QStringList valeurs;
        for (const auto &[y, texte] : etiquettesValeurs())
            valeurs << texte;
        echellePage(m_cible, {5, m_o.legendeImprimee ? 180.0 : 130.0, 120, -20}, valeurs);
    } else {
        m_cible.Scale(0, 120, 120, 0);
    }
    m_bords = bordsTextes(m_cible, m_o.imprimante ? kMargePage : 0);
    m_largeurX = 1.1 * m_cible.TextWidth(QStringLiteral("X"));
}

void GraphePleins::grilleHorizontale()
{
    for (const auto &[y, texte] : etiquettesValeurs()) {
        m_cible.setDrawStyle(DrawSurface::kDot);
        m_cible.Line(16, y, 116, y);
        // The dotted style holds for the grid line only; the tick, and whatever is drawn after the
        // loop, need the solid one.
        m_cible.setDrawStyle(DrawSurface::kSolid);
        m_cible.Line(15, y, 17, y);
        etiquetteValeur(m_cible, y, texte, m_largeurX, m_bords.gauche);
    }
}

// Names the vehicles or the ticked values in their series' colours, row by row downwards from y
// 120.
void GraphePleins::legende()
{
    // Three entries to a row, 35 units apart; an entry too long for its place
    // pushes the next one along, or to the next row, so that none overlaps.
    int colonne = 0, rang = 0;
    double fin = 0;
    const double interligne = std::max(5.0, m_cible.TextHeight(QStringLiteral("X")));
    const auto entree = [&](const QString &texte, int32_t couleur) {
        const double largeur = m_cible.TextWidth(texte);
        // The places start at 16, 51 and 86. If the first entry ends at 60 and m_largeurX is 2,
        // the second starts at 62 instead of 51.
        double x = 16 + 35 * colonne;
        if (colonne > 0)
            x = std::max(x, fin + m_largeurX);
        // The first entry of a row stays where it is even when it is wider than the row, as a
        // further row would give it no more room.
        if (colonne > 0 && (colonne > 2 || x + largeur > m_bords.droite)) {
            colonne = 0;
            ++rang;
            x = 16;
        }
        m_cible.setForeColor(couleur);
        m_cible.setCurrentX(x);
        m_cible.setCurrentY(120 - interligne * rang);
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
            // The rows that stand for all trips or all values are choices of the list and not
            // series, so they get no entry.
            if (!l.cochee || l.texte == tous || l.texte == toutes)
                continue;
            const int index = parcours ? IndexTypeParcours(l.texte) : i % 10;
            entree(trimBlanks(l.texte), GLLesCouleursParcours[static_cast<std::size_t>(index)]);
        }
    }
    m_cible.setForeColor(kNoir);
}

// Adds one value to its series. In line mode the first point is only remembered, since a segment
// needs two ends; later ones are joined to their predecessor. In bar mode each point draws its own
// bar at once, 100 / m_n units wide, so 5 units for 20 points.
void GraphePleins::point(int serie, double v, double X)
{
    // Drops values that belong to no series, for which indexSerie returns -1.
    if (serie < 0 || serie >= static_cast<int>(m_series.size()))
        return;
    Serie &s = m_series[static_cast<std::size_t>(serie)];
    // Zero and negative values are drawn on the bottom line of the plot.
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

// A series with a single point has no segment to show, so it gets a horizontal line across the
// plot at its value. This has to run before m_series is cleared for the next pass or vehicle. Bars
// need no such help.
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
    // Values below the axis are lifted onto it. The bounds come from the fill-ups' own figures and
    // not from the moving averages; a field's values are lifted in both passes.
    const bool releve =
        m_jChamp > 0 || (numero == 2 && (m_cle == QLatin1String("consommation") || m_cle == QLatin1String("prix") ||
                                         m_cle == QLatin1String("montant") || m_cle == QLatin1String("theorie") ||
                                         m_cle == Msg(778) || m_cle == Msg(779)));
    const bool sansPartiels = m_cle == QLatin1String("consommation") || m_cle == QLatin1String("theorie");
    for (int i = 1; i <= m_n; ++i) {
        const int r = m_g.TabPleins[i];
        double v;
        if (numero == 1) {
            // A partial fill-up has no consumption or range of its own and is passed over in the
            // normal curve. Its place across the plot stays empty, because the position follows i
            // and not the points drawn.
            if (sansPartiels && GLLesPleins[r].pleinPartiel != 0)
                continue;
            v = valeurPlein(r);
        } else {
            v = valeurMoyenne(r);
        }
        if (releve && v < m_ymin)
            v = m_ymin;
        // Point i starts at the left edge of its share of the width: with 4 points, the third
        // stands at 66.
        point(indexSerie(r), v, (i - 1) * 100.0 / m_n + 16);
    }
}

// Draws one vehicle at a time. c counts the vehicle's own slices, so every curve starts at the
// axis and equal distances lie above each other. The series are cleared for each vehicle so that
// pointsIsoles sees only the current one.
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
    // The mean needs a range to stand in: on a flat graph it would coincide with the curve's own
    // height.
    if ((m_o.normale || m_o.moyenne) && m_ymin != m_ymax && m_aMoyenne)
        m_cible.Line(16, Y(m_moyenne), 116, Y(m_moyenne), couleurTrace(GLCouleurMoyenneNormal));
    const int16_t largeur = std::max<int16_t>(1, GLTailleTraitGraphiqueStandard);
    // The moving average is 2 thicker than the normal curve, 3 against 1 at the smallest setting,
    // which keeps the two apart even when both are black.
    m_cible.setDrawWidth(static_cast<int16_t>(largeur + (numero == 2 && m_o.moyenne ? 2 : 0)));
    // Slices are drawn whatever the choice between normal and average curves.
    if (m_tranches) {
        pointsTranches();
        return;
    }
    if ((numero == 1 && m_o.normale) || (numero == 2 && m_o.moyenne)) {
        pointsPleins(numero);
        pointsIsoles();
    }
}

// Draws the whole graph, or returns false with only the scale reset when there is nothing to show.
// The order matters: the modes decide the bounds, the bounds the scale, and the scale everything
// drawn after it. The curves come last and so lie over the grid.
bool GraphePleins::dessine()
{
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
    echelle();
    grilleVerticale();
    grilleHorizontale();
    m_cible.Line(16, 10, 16, 110, kNoir);
    m_cible.Line(16, 10, 116, 10, kNoir);
    legende();
    passe(1);
    // The moving average exists for fill-ups only.
    if (!m_tranches)
        passe(2);
    m_cible.setDrawWidth(1);
    m_cible.setForeColor(kNoir);
    m_cible.Scale();
    return true;
}

// --- Pies and bars -----------------------------------------------------------------

// The colour of a category by its rank from 1: the palette from 14 down to 1,
// then again. White (15), the pictures' and the paper's colour, is left out:
// a slice or bar in it could not be told from the background.
int couleurRang(int rang)
{
    return 14 - (rang - 1) % 14;
}

// Rounds by way of the printed text, so that tests on a share agree with the figure the reader
// sees: 0.004 becomes 0 and its slice is left out.
float deuxDecimales(double v)
{
    return static_cast<float>(MyVal(VbFormat::format(v, QStringLiteral("#0.00"))));
}

// Turns each expense's share of the amount or of the count into a slice. The rounded share p
// serves the label and the tests, while the angles add up the unrounded shares so that rounding
// errors do not build up around the disc.
void camembertFrais(DrawSurface &c, const RepartitionFrais &r, const OptionsFrais &o, int k, bool parNombre)
{
    // On paper the pie starts under the heading just printed, so the position is read before the
    // scale is reset.
    const double haut = o.imprimante ? c.CurrentY() : 0;
    c.Scale();
    // Leaves an inch, 1440 twips, free at the foot of the page.
    const double bas = o.imprimante ? c.ScaleHeight() - 1440 : c.ScaleHeight();
    double a0 = 0, a1 = 0;
    int rang = 0;
    std::vector<PartCamembert> parts;
    for (const tFrais &f : r.TabFrais) {
        // The rank advances for skipped expenses too, which gives an expense the same colour here
        // as in barresFrais.
        const int couleur = couleurRang(++rang);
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
            PartCamembert part{a0, a1, couleurPalette(couleur), {}, {}, kNoir};
            // A part whose right text stays null is drawn without a label. The threshold applies
            // only when the options ask for it, and a share equal to it goes unlabelled.
            if (!o.seuilLegende || p > GLLegendeCamenbertValue) {
                part.droite = pt + QStringLiteral(" % ") + f.libelle.trimmed() + suffixe;
                part.gauche = f.libelle.trimmed() + QLatin1Char(' ') + pt + QStringLiteral(" % ") + suffixe;
            }
            parts.push_back(part);
        }
        a0 = a1;
    }
    dessineCamembert(c, parts, {650.0 * k, 100.0 * k, haut, bas, o.imprimante ? kMargePage : 0});
}

// The bars' names, upright, in one font for all: as large as designed, but
// no thicker than a bar and no longer than the room inside or above it.
class NomsDesBarres
{
public:
    // To be built once the final scale is set, with the surface's size in twips measured
    // beforehand in the default scale. The ratios give units per twip: 120 units over 6000 twips
    // make 0.02. They differ across and up the picture, which is why turned text needs converting.
    NomsDesBarres(DrawSurface &c, double largeurTwips, double hauteurTwips, bool imprimante)
        : m_c(c), m_imprimante(imprimante), m_xParTwip(std::abs(c.ScaleWidth()) / largeurTwips),
          m_yParTwip(std::abs(c.ScaleHeight()) / hauteurTwips), m_plafond(c.ScaleTop())
    {
    }

    // hauteurs: each bar's top above the base line, in units.
    void choisitTaille(const std::vector<QString> &noms, const std::vector<double> &hauteurs, double largeurBarre)
    {
        // Goes down by half points until every name fits, and stops at kPlusPetite whether they
        // fit or not.
        m_taille = m_imprimante ? 32 : 10;
        for (; m_taille > kPlusPetite; m_taille -= 0.5) {
            // A tenth of the bar's width stays free, so that neighbouring names do not touch.
            bool tient = epaisseur() <= 0.9 * largeurBarre;
            for (std::size_t i = 0; tient && i < noms.size(); ++i)
                tient = longueur(noms[i]) <= std::max(dedans(hauteurs[i]), dessus(hauteurs[i]));
            if (tient)
                break;
        }
    }

    // Inside its bar in the colour that shows on it, else above it in black.
    void ecrit(const QString &nom, double gauche, double largeurBarre, double hauteur, int couleur)
    {
        const bool interieur = longueur(nom) <= dedans(hauteur);
        // White is used on the palette's dark colours only, and only for a name inside its bar;
        // above it the name stands on the background.
        const bool blanc = interieur && ((couleur >= 1 && couleur <= 5) || couleur == 9);
        m_c.setForeColor(blanc ? couleurPalette(15) : kNoir);
        m_c.setCurrentX(gauche + (largeurBarre - epaisseur()) / 2);
        m_c.setCurrentY(10 + (interieur ? 0 : hauteur) + kJeu);
        m_c.PrintRotated(nom, 90, QStringLiteral("Arial"), m_taille);
        m_c.setForeColor(kNoir);
    }

private:
    static constexpr double kPlusPetite = 5;
    static constexpr double kJeu = 1; // units between a name and its bar's ends

    // With a bar 30 high and the picture's top at 120, a name has 28 units inside and 78 above.
    // choisitTaille accepts the larger of the two, and ecrit prefers the inside.
    double dedans(double hauteur) const { return hauteur - 2 * kJeu; }
    double dessus(double hauteur) const { return m_plafond - 10 - hauteur - 2 * kJeu; }
    // Measured in the names' own font, then turned: a length runs up the
    // picture, a thickness across it.
    template <typename Mesure> double mesure(Mesure m) const
    {
        // The surface's font is borrowed for the measurement and put back, so the axis texts keep
        // theirs.
        const QString nom = m_c.FontName();
        const double taille = m_c.FontSize();
        m_c.setFontName(QStringLiteral("Arial"));
        m_c.setFontSize(m_taille);
        const double r = m();
        m_c.setFontName(nom);
        m_c.setFontSize(taille);
        return r;
    }
    double longueur(const QString &nom) const
    {
        // The width is converted to twips and then to vertical units: 10 units at 0.02 per twip
        // are 500 twips, which at 0.03 per twip upwards make 15 units.
        return mesure([&] { return m_c.TextWidth(nom) / m_xParTwip * m_yParTwip; });
    }
    double epaisseur() const
    {
        return mesure([&] { return m_c.TextHeight(QStringLiteral("X")) / m_yParTwip * m_xParTwip; });
    }

    DrawSurface &m_c;
    bool m_imprimante;
    double m_xParTwip, m_yParTwip, m_plafond;
    double m_taille = 10;
};

// Draws the expenses as bars, scaled so that the largest count or share reaches the top of the
// plot. The order is bound: size in twips, scale, axis texts, then the names, which are fitted to
// the scale.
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
    c.Scale();
    const double largeurTwips = c.ScaleWidth(), hauteurTwips = c.ScaleHeight();
    // The texts left of the axis on line g (0 to 100): the count, or the
    // share and its amount.
    const auto textesLigne = [&](int g) -> std::pair<QString, QString> {
        if (parNombre)
            return {VbFormat::format(g * m / 100, QStringLiteral("#0.00")), {}};
        return {VbFormat::format(g * m / 100, QStringLiteral("0.00")) + QStringLiteral(" %"),
                QLatin1Char('(') + VbFormat::format(m / 100 * r.totalMontant * g / 100, QStringLiteral("#0")) +
                    QLatin1Char(' ') + o.nomMonnaie + QLatin1Char(')')};
    };
    // The top line's are the widest.
    const auto [premierHaut, plusLong] = textesLigne(100);
    if (o.imprimante) {
        echellePage(c, {5, 175, 120, -20}, parNombre ? QStringList{premierHaut} : QStringList{premierHaut, plusLong});
    } else {
        c.Scale(0, 120, 120, 0);
        // The amounts under the shares stand whole left of the axis: a long
        // currency name widens the margin, the scale starting further left.
        if (!parNombre) {
            const double haut = c.ScaleTop(), bas = c.ScaleTop() + c.ScaleHeight();
            // The text's share of the whole width, which no scale changes.
            const double part = (c.TextWidth(plusLong) + 0.5) / 120;
            // Solves for the left edge at which the text, a fixed part of the total width, ends at
            // 16. With a part of 0.2 the edge is (16 - 24) / 0.8 = -10: the width becomes 130, and
            // the text takes 26 of it, from -10 to 16. The edge goes no further than -120.
            if (part * 120 > 16)
                c.Scale(std::max((16 - 120 * part) / (1 - part), -120.0), haut, 120, bas);
        }
    }
    const BordsTextes bords = bordsTextes(c, o.imprimante ? kMargePage : 0);
    const double w = 1.1 * c.TextWidth(QStringLiteral("X"));
    const double h = c.TextHeight(QStringLiteral("X"));
    const auto texte = [&](const QString &t, double x, double haut) {
        c.setCurrentX(std::max(bords.gauche, x));
        c.setCurrentY(haut);
        c.Print(t);
    };
    c.Line(16, 10, 16, 110, kNoir);
    for (int g = 0; g <= 100; g += 10) {
        c.setDrawStyle(DrawSurface::kDot);
        c.Line(16, g + 10, 116, g + 10, kNoir);
        c.setDrawStyle(DrawSurface::kSolid);
        c.Line(15, g + 10, 17, g + 10, kNoir);
        // Each line's texts stand centred on it: the share over the amount.
        const auto [t1, t2] = textesLigne(g);
        if (parNombre) {
            texte(t1, 16 - w * t1.size(), g + 10 + h / 2);
        } else {
            // y grows upwards and CurrentY is the top of a text, so the share sits on the grid
            // line and the amount hangs below it.
            texte(t1, 16 - w * t1.size(), g + 10 + h);
            // Takes whichever start lies further left, the estimate or the measured width, so the
            // amount ends by 15.5 unless the page's left bound pushes it in.
            texte(t2, std::min(16 - 0.7 * w * t2.size(), 15.5 - c.TextWidth(t2)), g + 10);
        }
    }
    c.Line(16, 10, 116, 10, kNoir);
    const int n = static_cast<int>(r.TabFrais.size());
    std::vector<QString> noms;
    std::vector<double> hauteurs;
    for (const tFrais &f : r.TabFrais) {
        const double v =
            parNombre ? f.nombre : (r.totalMontant > 0 ? deuxDecimales(f.montant * 100 / r.totalMontant) : 0);
        noms.push_back(f.libelle.trimmed());
        hauteurs.push_back(m != 0 ? 100 / m * v : 0);
    }
    NomsDesBarres libelles(c, largeurTwips, hauteurTwips, o.imprimante);
    libelles.choisitTaille(noms, hauteurs, 100.0 / n);
    for (int i = 1; i <= n; ++i) {
        const int couleur = couleurRang(i);
        const double gauche = 16 + (i - 1) * 100.0 / n;
        c.setFillStyle(DrawSurface::kFillSolid);
        c.setFillColor(couleurPalette(couleur));
        // When every figure is 0 there is no scale for the bars; the names are still written along
        // the base line.
        if (m != 0)
            c.Line(gauche, 10, 16 + i * 100.0 / n, 10 + hauteurs[static_cast<std::size_t>(i - 1)], kNoir,
                   DrawSurface::Box::Outline);
        libelles.ecrit(noms[static_cast<std::size_t>(i - 1)], gauche, 100.0 / n,
                       hauteurs[static_cast<std::size_t>(i - 1)], couleur);
    }
}

} // namespace

// Packs red in the lowest byte, then green, then blue: number 12 gives 255 and number 9 gives
// 16711680. Numbers outside 0 to 15 take the nearest end of the palette.
int32_t couleurPalette(int numero)
{
    static const int rgb[16][3] = {{0, 0, 0},       {0, 0, 128},   {0, 128, 0},   {0, 128, 128},
                                   {128, 0, 0},     {128, 0, 128}, {128, 128, 0}, {192, 192, 192},
                                   {128, 128, 128}, {0, 0, 255},   {0, 255, 0},   {0, 255, 255},
                                   {255, 0, 0},     {255, 0, 255}, {255, 255, 0}, {255, 255, 255}};
    const int *c = rgb[std::clamp(numero, 0, 15)];
    return c[0] + 256 * c[1] + 65536 * c[2];
}

// Series stand for vehicles until at least two rows are ticked; from then on they stand for trip
// types or field values. The text export uses the same test to group its lines as the graph does.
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

// Runs only the availability test and draws nothing; the surface is needed just to build the
// object.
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

// Prints the heading on paper, then the pie or the bars. Returns false when no expense was
// counted, though a page then already carries its heading.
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
        // On screen the pie's size follows the smaller side in whole steps: 5400 twips give 2.
        // Paper uses a fixed 5.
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
    // Also protects the percentages below from a division by zero.
    if (r.total == 0)
        return false;
    const double haut = imprimante ? c.CurrentY() : 0;
    const double bas = imprimante ? c.ScaleHeight() - 1440 : c.ScaleHeight();
    double a0 = 0, a1 = 0;
    std::vector<PartCamembert> parts;
    // Counter 0 holds the trips without a known type; they share their label with types whose name
    // is empty.
    for (int s = 0; s <= 10; ++s) {
        const int32_t n = r.compteurs[static_cast<std::size_t>(s)];
        QString t = VbFormat::format(static_cast<double>(n) * 100 / r.total, QStringLiteral("0#.##"));
        // A whole percentage shows without a separator left dangling after it.
        if (t.endsWith(UserLocale::get().decimalPoint()))
            t.chop(UserLocale::get().decimalPoint().size());
        // A share that prints as 0 gets no slice, and as a1 does not move, the next slice begins
        // where the last one ended.
        if (!(MyVal(t) > 0))
            continue;
        const QString nom = s > 0 ? GLLesTypesParcours[s].nom.trimmed() : QString();
        const QString libelle =
            nom.isEmpty() ? t + QStringLiteral(" % Parcours Inconnu") : t + QStringLiteral(" % ") + nom;
        if (n > 0)
            a1 += 2 * (static_cast<double>(n) / r.total) * kPi;
        if (a1 != a0) {
            const int32_t couleur = GLLesCouleursParcours[static_cast<std::size_t>(s)];
            // The label reads the same on both sides of the disc and takes the colour of its
            // slice.
            parts.push_back({a0, a1, couleur, libelle, libelle, couleur});
        }
        a0 = a1;
    }
    dessineCamembert(c, parts, {650.0 * k, 200.0 * k, haut, bas, imprimante ? kMargePage : 0});
    return true;
}
