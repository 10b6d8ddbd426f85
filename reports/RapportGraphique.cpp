/*
 * Draws the chart of a report on a screen picture or a printed page and fills the summary labels
 * that go with it. findmaxY runs over the table first and gives the bounds; afficher_graph takes
 * them and has Graphique draw the axes, the average line, the curve of the sum and one curve per
 * vehicle. Graphique and its Echelle share one copy of the bounds, which the value axis rounds and
 * the logarithmic corrections change, so the axes have to come before the curves. The result of
 * afficher_graph says whether a value had to be corrected for the logarithmic scale, for which
 * avertissementEchelleLog holds the message.
 */
#include "reports/RapportGraphique.h"

#include "core/GLError.h"
#include "core/OrvMesgBox.h"
#include "core/Reglages.h"
#include "core/Settings.h"
#include "core/Translate.h"
#include "platform/DrawSurface.h"
#include "platform/PictureBox.h"
#include "platform/UserLocale.h"
#include "platform/VbFormat.h"
#include "statistics/AxesGraphiques.h"
#include "statistics/Statistiques.h"
#include "store/Formats.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

namespace {

constexpr int32_t kNoir = 0;
// As a lower bound this marks a range without values: no axes and no vehicle curves are drawn for
// it. It lies below 2^24, so a float holds it exactly and the comparisons with plage.minY are
// reliable.
constexpr float kAucun = 9999999;

// The bounds and the curves both read their values through here, so they agree on the series and
// on whether this vehicle's values are interpolated.
double valeurVehicule(const DessinRapport &d, int row, int slot)
{
    return valeurPeriode(d.table.cell(row, slot), d.choix.serie, valeursInterpolees(d.choix, slot));
}

// Writes a running series' final total into the summary when it is a new
// extreme.
void extremeCumule(ResultatRapport &r, Serie serie, double t, int slot)
{
    // The total distance has its own pair of extremes; any other series passed in shares the
    // expense pair and its labels.
    EtatResume &e = r.etat;
    const bool km = serie == Serie::KilometrageTotal;
    double &max = km ? e.kmMax : e.depenseMax;
    double &min = km ? e.kmMin : e.depenseMin;
    const QString prefixe = km ? QStringLiteral("lblKm_") : QStringLiteral("lblDepense_");
    const QString texte = km ? VbFormat::format(t, QStringLiteral("#0.00")) : VbFormat::format(t, FormatMontant());
    // Both sides are compared as floats, so a difference lost in float precision is no new
    // extreme: 1000.00001 does not replace 1000. The test is strict, so on a tie the vehicle found
    // first keeps its place.
    if (static_cast<float>(t) > static_cast<float>(max)) {
        max = t;
        r.etiquettes[prefixe + QStringLiteral("max")].texte = texte;
        r.etiquettes[prefixe + QStringLiteral("max_vehicule")] = etiquetteVehicule(slot);
    }
    if (static_cast<float>(t) < static_cast<float>(min)) {
        min = t;
        r.etiquettes[prefixe + QStringLiteral("min")].texte = texte;
        r.etiquettes[prefixe + QStringLiteral("min_vehicule")] = etiquetteVehicule(slot);
    }
}

// The value to y mapping of the drawing, with the corrections of the
// logarithmic scale; equal bounds put every value in the middle.
class Echelle
{
public:
    Echelle(PlageGraphique &p, bool log) : plage(p), logarithmique(log) {}

    // Maps the bounds to 10 and 110, the ends of the value axis. With bounds 0 and 200, 50 gives
    // 10 + 100 * 50 / 200 = 35; on the logarithmic scale with bounds 1 and 100, 10 falls halfway,
    // at 60.
    double y(double v) const
    {
        if (logarithmique) {
            const double largeur = std::log(plage.maxY) - std::log(plage.minY);
            return largeur == 0 ? 60 : 10 + (std::log(v) - std::log(plage.minY)) * 100 / largeur;
        }
        return plage.maxY == plage.minY ? 60 : 10 + 100 * (v - plage.minY) / (plage.maxY - plage.minY);
    }

    // The corrections made before each segment of the logarithmic scale.
    void corrige(float &prev, float &cur)
    {
        if (!logarithmique)
            return;
        // Zeros are replaced before the test for values that are not positive, so a zero alone
        // raises no warning when the lower bound is zero or more. With a lower bound of 0 and
        // points 0 and -3, the bound and the first point become 0.001 silently, then -3 becomes
        // 0.001 and sets the warning.
        if (plage.minY == 0)
            plage.minY = 0.001f;
        if (prev == 0)
            prev = plage.minY;
        if (cur == 0)
            cur = plage.minY;
        // The bounds are corrected in place too, and stay so for later segments and curves.
        for (float *v : {&prev, &cur, &plage.minY, &plage.maxY})
            if (*v <= 0) {
                *v = 0.001f;
                avertissement = true;
            }
    }

    // Refers to the bounds held by Graphique, so the rounding done by axeValeurs is seen here and
    // the corrections made here are seen there.
    PlageGraphique &plage;
    bool logarithmique;
    bool avertissement = false;
};

// One object makes one drawing. It works on its own copy of the bounds but on the caller's
// DessinRapport, which is how the figures of the sum reach the summary.
class Graphique
{
public:
    Graphique(DrawSurface &c, bool imp, DessinRapport &d, PlageGraphique p)
        : cible(c), impression(imp), dessin(d), plage(p),
          echelle(plage, d.choix.serie == Serie::Amortissement && d.choix.log)
    {
    }

    bool dessine()
    {
        GLTrap(QStringLiteral("afficher_graph"), [&] {
            prepareCible();
            const int n = dessin.resultat.lastX - dessin.resultat.firstX + 1;
            // A first or last row of 0 means there is nothing to draw, and without this test x
            // would also divide by a count of zero.
            if (n >= 1 && dessin.resultat.lastX != 0 && dessin.resultat.firstX != 0) {
                if (plage.minY != kAucun) {
                    // axeValeurs rounds the bounds, so each line placed by value has to be drawn
                    // after it.
                    axePeriodes(n);
                    axeValeurs();
                    axes();
                }
                ligneMoyenne();
                // With a single vehicle the sum would only repeat that vehicle's curve.
                if (dessin.choix.vehicules.size() > 1 && dessin.choix.total)
                    courbeSomme(n);
                courbesVehicules();
            }
            cible.Scale();
        });
        return echelle.avertissement;
    }

private:
    // Each of the n rows takes an equal share of the 100 units after the axis, and its point sits
    // at the start of that share: four rows fall at 16, 41, 66 and 91.
    double x(int row) const
    {
        const int n = dessin.resultat.lastX - dessin.resultat.firstX + 1;
        return 16 + 100.0 * (row - dessin.resultat.firstX) / n;
    }

    void prepareCible()
    {
        // The first pair of numbers is the left and top edge, so y grows upwards. The page has
        // margins around the same drawing area, and more height above it when the legend is
        // printed.
        if (impression) {
            if (GLImpression_rapport_legende != 0)
                cible.Scale(-5, 160, 130, -20);
            else
                cible.Scale(-5, 130, 130, -20);
        } else {
            // Only a picture box is cleared; another kind of surface keeps what it already holds.
            if (auto *pic = dynamic_cast<PictureBox *>(&cible))
                pic->Cls();
            cible.Scale(0, 120, 120, 0);
        }
        // The text measures are added to chart coordinates later, so they are taken after the
        // scale is set.
        bords = bordsTextes(cible, impression ? kMargePage : 0);
        w = 1.1 * cible.TextWidth(QStringLiteral("X"));
        cible.setForeColor(kNoir);
        cible.setDrawWidth(1);
        cible.setDrawStyle(DrawSurface::kSolid);
    }

    void ligneGrille(double x1, double y1, double x2, double y2)
    {
        cible.setDrawStyle(DrawSurface::kDot);
        cible.Line(x1, y1, x2, y2);
        // Back to solid at once, because ticks and axes drawn next set no style themselves.
        cible.setDrawStyle(DrawSurface::kSolid);
    }

    void texte(double gauche, double haut, const QString &t)
    {
        cible.setCurrentX(gauche);
        cible.setCurrentY(haut);
        cible.Print(t);
    }

    void axePeriodes(int n)
    {
        grillePeriodes(
            cible, n,
            [&](int i) {
                // i counts from 1, so the first label belongs to firstX. The period is read from
                // column 1 whichever vehicles are chosen.
                const int row = dessin.resultat.firstX + i - 1;
                return convDateLgStr(dessin.table.cell(row, 1).periode, dessin.table.periode.annees);
            },
            bords);
    }

    void ligneValeur(double y, const QString &libelle)
    {
        ligneGrille(16, y, 116, y);
        cible.Line(15, y, 17, y);
        etiquetteValeur(cible, y, libelle, w, bords.gauche);
    }

    void axeValeurs()
    {
        const Serie s = dessin.choix.serie;
        const QString masque =
            s == Serie::Cout || s == Serie::Amortissement ? QStringLiteral("#0.000") : QStringLiteral("#0");
        // Eleven lines at equal distances, each value the one before times the tenth root of maxY
        // / minY: bounds of 1 and 1024 give a factor of 2 and the labels 1, 2, 4 up to 1024. A
        // lower bound that is not positive starts at 0.001, the value corrige puts in its place.
        if (echelle.logarithmique) {
            double v = plage.minY > 0 ? plage.minY : 0.001;
            const double r = std::pow(plage.maxY / v, 0.1);
            for (int k = 0; k <= 10; ++k) {
                ligneValeur(10 + 10 * k, VbFormat::format(v, QStringLiteral("#0.000")));
                v *= r;
            }
            return;
        }
        const double pas = calcul_pas((plage.maxY - plage.minY) / 10.0, true);
        // The rounded bounds replace the measured ones, so the curves drawn later line up with the
        // labels.
        plage.minY = static_cast<float>(arrondi_lisible(plage.minY, pas, false));
        plage.maxY = static_cast<float>(arrondi_lisible(plage.maxY, pas, true));
        const bool egales = plage.maxY == plage.minY;
        // The distance between two lines: bounds 0 and 200 with a step of 20 give 100 / (200 / 20)
        // = 10.
        const double g = egales ? 100 : 100 / ((plage.maxY - plage.minY) / pas);
        double valeur = plage.minY;
        // The limit lies above 100 so that rounding errors added up in y cannot drop the top line.
        // Equal bounds start at 50 and step by 100, which leaves one line at 60, where Echelle::y
        // puts such values.
        for (double y = egales ? 50 : 0; y <= 105; y += g) {
            ligneValeur(10 + y, VbFormat::format(valeur, masque));
            valeur += pas;
        }
    }

    void axes()
    {
        cible.Line(16, 10, 16, 110);
        cible.Line(16, 10, 116, 10);
    }

    // The average of the series from the summary the listings gathered.
    double moyenne() const
    {
        // A series without entries, or one not listed below, gives 0, and ligneMoyenne then draws
        // nothing.
        const EtatResume &e = dessin.resultat.etat;
        switch (dessin.choix.serie) {
        case Serie::Kilometrage:
            return e.nbKm >= 1 ? e.kmSomme / e.nbKm : 0;
        case Serie::Cout:
            return e.nbCout >= 1 ? e.coutSomme / e.nbCout : 0;
        case Serie::DepenseCarburant:
        case Serie::DepenseReparation:
        case Serie::Depense:
        case Serie::Recette:
            return e.nbDepense >= 1 ? e.depenseSomme / e.nbDepense : 0;
        default:
            return 0;
        }
    }

    // The black and white setting counts for printing only; on screen the colours stay.
    bool noirEtBlanc() const { return impression && GLImpressionDef != 0; }

    void ligneMoyenne()
    {
        const double a = moyenne();
        cible.setDrawWidth(GLTailleTraitGraphiqueStandard);
        const int32_t couleur = noirEtBlanc() ? kNoir : GLCouleurMoyenne;
        if (a > 0) {
            // Equal bounds have no slope to place the average by, so it goes through the middle,
            // in black whatever the colour setting.
            if (plage.maxY != plage.minY)
                cible.Line(16, echelle.y(a), 116, echelle.y(a), couleur);
            else
                cible.Line(16, 60, 116, 60, kNoir);
        }
    }

    // One curve through the rows; value(row) gives the point of each row.
    template <typename Valeur> float courbe(Valeur valeur, int32_t couleur, bool toujours, bool *unSeul = nullptr)
    {
        // Asks for the value of each row once and in ascending order. The callers' functions add
        // up as they are called, so a second call or another order would falsify their totals.
        float prev = 0;
        float cur = 0;
        bool premier = true;
        bool segment = false;
        for (int row = dessin.resultat.firstX; row <= dessin.resultat.lastX; ++row) {
            const float v = static_cast<float>(valeur(row));
            // The first row only supplies a starting point. A single row therefore draws no
            // segment, and unSeul tells the caller to draw a level line at the returned value
            // instead.
            if (premier) {
                prev = v;
                premier = false;
                continue;
            }
            cur = v;
            segment = true;
            echelle.corrige(prev, cur);
            // The sum's curve leaves out only segments that are zero at both ends; a vehicle's
            // curve is drawn in full or, when the bounds are equal, not at all.
            if (toujours ? (prev != 0 || cur != 0) : plage.minY != plage.maxY)
                cible.Line(x(row - 1), echelle.y(prev), x(row), echelle.y(cur), couleur);
            prev = cur;
        }
        if (unSeul)
            *unSeul = !segment;
        return prev;
    }

    void courbeSomme(int n)
    {
        const int32_t couleur = impression ? kNoir : GLCouleurSomme;
        cible.setDrawWidth(static_cast<int16_t>(GLTailleTraitGraphiqueStandard + 2));
        const bool cumul = estCumulee(dessin.choix);
        // The maximum starts at the lowest double so that sums that are all negative still yield
        // one.
        double S = 0, T = 0, m = kAucun, M = -DBL_MAX;
        int32_t cleMin = 0, cleMax = 0;
        auto somme = [&](int row) {
            // A running series keeps S from row to row; any other starts each row at zero.
            if (!cumul)
                S = 0;
            for (const int16_t slot : dessin.choix.vehicules)
                S += valeurVehicule(dessin, row, slot);
            T += S;
            const int32_t cle = dessin.table.cell(row, 1).periode;
            if (S < m) {
                m = S;
                cleMin = cle;
            }
            // Unlike the minimum, the maximum also accepts an equal value, so ties go to the last
            // period: sums of 5, 8, 5, 8 give the minimum to the first period and the maximum to
            // the fourth.
            if (S >= M) {
                M = S;
                cleMax = cle;
            }
            return S;
        };
        bool unSeul = false;
        const float dernier = courbe(somme, couleur, true, &unSeul);
        // The extremes and T are filled while courbe runs, so the figures can only be written
        // after it.
        chiffresSomme(m, M, T / n, cleMin, cleMax);
        if (unSeul)
            cible.Line(16, echelle.y(dernier), 116, echelle.y(dernier), couleur);
        cible.setDrawWidth(GLTailleTraitGraphiqueStandard);
    }

    // Writes two labels, the value under nom and its period under nom_date. With bulle set, the
    // value also gets a tooltip with the daily average over that period, followed by the currency
    // when argent is set.
    void extreme(const QString &nom, double v, int32_t cle, const QString &masque, bool bulle, bool argent)
    {
        const bool mois = !dessin.table.periode.annees;
        const QString periode = convDateLgStr(cle, dessin.table.periode.annees);
        Etiquette e{VbFormat::format(v, masque), {}};
        if (bulle)
            e.bulle = Msg(264) + moyenneJournaliere(v, periode, mois) +
                      (argent ? QStringLiteral(" ") + dessin.nomMonnaie + Msg(268) : Msg(265));
        dessin.resultat.etiquettes[nom] = e;
        dessin.resultat.etiquettes[nom + QStringLiteral("_date")] = {periode, {}};
    }

    // Replaces the summary of the single vehicles by that of their sum. A series outside these
    // cases gets no new figures.
    void chiffresSomme(double m, double M, double moy, int32_t cleMin, int32_t cleMax)
    {
        ResultatRapport &r = dessin.resultat;
        effaceResultats(r);
        const QString montant = FormatMontant();
        switch (dessin.choix.serie) {
        case Serie::Kilometrage:
            extreme(QStringLiteral("lblKm_min"), m, cleMin, QStringLiteral("#0.00"), true, false);
            extreme(QStringLiteral("lblKm_max"), M, cleMax, QStringLiteral("#0.00"), true, false);
            r.etiquettes[QStringLiteral("lblKm_moy")].texte = VbFormat::format(moy, QStringLiteral("#0.00"));
            break;
        case Serie::DepenseCarburant:
        case Serie::DepenseReparation:
        case Serie::Depense:
        case Serie::Recette:
            // Without a positive sum the expense labels stay as effaceResultats left them.
            if (M > 0) {
                extreme(QStringLiteral("lblDepense_min"), m, cleMin, montant, true, true);
                extreme(QStringLiteral("lblDepense_max"), M, cleMax, montant, true, true);
                r.etiquettes[QStringLiteral("lblDepense_moy")].texte = VbFormat::format(moy, montant);
            }
            break;
        case Serie::Cout:
        case Serie::Amortissement:
            extreme(QStringLiteral("lblCout_min"), m, cleMin, montant, false, false);
            extreme(QStringLiteral("lblCout_max"), M, cleMax, montant, false, false);
            r.etiquettes[QStringLiteral("lblCout_moy")].texte = VbFormat::format(moy, montant);
            break;
        default:
            break;
        }
    }

    // Three entries a row as designed, fewer when the names are long, and
    // rows a line apart, so that no entry runs over another.
    struct PlaceLegende
    {
        double pas;
        int parLigne;
        double hauteur;
    };
    PlaceLegende placeLegende() const
    {
        double plusLarge = 0;
        for (const EntreeLegende &e : dessin.legende)
            plusLarge = std::max(plusLarge, cible.TextWidth(e.texte.trimmed()));
        // The column is at least 35 wide, which gives 105 / 35 = 3 entries a row. A widest name of
        // 40 with w at 2 makes it 42, so 2.5 is cut to 2; a name wider than the row still gets
        // one.
        const double pas = std::max(35.0, plusLarge + w);
        return {pas, std::clamp(static_cast<int>(105 / pas), 1, 3),
                std::max(5.0, cible.TextHeight(QStringLiteral("X")))};
    }

    void courbesVehicules()
    {
        const bool cumul = estCumulee(dessin.choix);
        for (size_t k = 0; k < dessin.choix.vehicules.size(); ++k) {
            const int16_t slot = dessin.choix.vehicules[k];
            int32_t couleur = GLLesCouleursVehicules.at(std::clamp<int>(slot, 0, 10));
            // A vehicle without a legend entry is still drawn, with the default entry in its
            // place.
            const EntreeLegende entree = k < dessin.legende.size() ? dessin.legende[k] : EntreeLegende{};
            if (noirEtBlanc()) {
                couleur = kNoir;
                // Without colours the dash pattern tells vehicles apart by legend position;
                // positions 3 and 4 share the dotted one, and a position outside 0 to 4 leaves the
                // current style in force.
                static const int16_t styles[] = {DrawSurface::kDash, DrawSurface::kDashDot, DrawSurface::kDashDotDot,
                                                 DrawSurface::kDot, DrawSurface::kDot};
                if (entree.position >= 0 && entree.position < 5)
                    cible.setDrawStyle(styles[entree.position]);
            }
            cible.setForeColor(couleur);
            const PlaceLegende place = placeLegende();
            // The remainder gives the column and the quotient the row: with three entries a row, a
            // width of 35 and a height of 5, the fifth entry (k = 4) stands at x 51 and y 115.
            texte(16 + place.pas * (k % place.parLigne), 120 - place.hauteur * static_cast<double>(k / place.parLigne),
                  entree.texte.trimmed());
            // Tested after the legend is written, so a range without values still shows the
            // vehicles' names.
            if (plage.minY == kAucun)
                continue;
            // Starts at zero for each vehicle, so one running total does not carry over into the
            // next.
            double V = 0;
            auto valeur = [&](int row) {
                const double v = valeurVehicule(dessin, row, slot);
                V = cumul ? V + v : v;
                return V;
            };
            cible.setDrawWidth(GLTailleTraitGraphiqueStandard);
            bool unSeul = false;
            const float dernier = courbe(valeur, couleur, false, &unSeul);
            if (unSeul) {
                const double y = plage.minY != plage.maxY ? echelle.y(dernier) : 60;
                cible.Line(16, y, 116, y, couleur);
            }
        }
    }

    DrawSurface &cible;
    bool impression;
    DessinRapport &dessin;
    PlageGraphique plage;
    Echelle echelle;
    BordsTextes bords;
    double w = 1;
};

} // namespace

PlageGraphique findmaxY(const TableRapport &table, const ChoixRapport &choix, ResultatRapport &r)
{
    PlageGraphique p;
    GLTrap(QStringLiteral("findmaxY"), [&] {
        // Only valeurVehicule reads this, so the legend and the currency can stay empty.
        const DessinRapport d{table, choix, r, {}, {}};
        if (estCumulee(choix)) {
            effaceResultats(r);
            double t = 0;
            for (const int16_t slot : choix.vehicules) {
                // A running series is drawn from zero, whatever its values.
                p.minY = 0;
                // With the sum requested, t runs on from vehicle to vehicle and ends as the total
                // of all: final totals of 100 and 50 give a top of 150, against 100 when each
                // vehicle stands alone.
                if (!choix.total)
                    t = 0;
                for (int row = r.firstX; row <= r.lastX; ++row) {
                    t += valeurVehicule(d, row, slot);
                    if (row == r.lastX)
                        extremeCumule(r, choix.serie, t, slot);
                }
                if (t > p.maxY)
                    p.maxY = static_cast<float>(t);
            }
            return;
        }
        // The maximum starts from the first value, so that a series whose
        // values are all negative keeps its real top.
        double max = -DBL_MAX;
        // The lower bound comes from single vehicles even when the sum is requested, because their
        // curves are drawn as well.
        for (const int16_t slot : choix.vehicules)
            for (int row = r.firstX; row <= r.lastX; ++row)
                p.minY = std::min(p.minY, static_cast<float>(valeurVehicule(d, row, slot)));
        for (int row = r.firstX; row <= r.lastX; ++row) {
            double somme = 0;
            for (const int16_t slot : choix.vehicules) {
                const double v = valeurVehicule(d, row, slot);
                somme += v;
                if (!choix.total)
                    max = std::max(max, v);
            }
            // With the sum requested the top is the highest row sum: 30 and 20 in one row count as
            // 50.
            if (choix.total && !choix.vehicules.empty())
                max = std::max(max, somme);
        }
        // No vehicle or no row leaves the starting value, which becomes 0.
        p.maxY = max == -DBL_MAX ? 0 : static_cast<float>(max);
    });
    return p;
}

// The bounds come by value, so the rounding and corrections of the drawing do not reach the
// caller's copy. The Lot is a named object so that it lasts until the drawing has ended.
bool afficher_graph(DrawSurface &cible, bool impression, DessinRapport &dessin, PlageGraphique plage)
{
    const DrawSurface::Lot lot(cible);
    return Graphique(cible, impression, dessin, plage).dessine();
}

void avertissementEchelleLog()
{
    const QString cle = QStringLiteral("LogSurNombreNegatif");
    // Any text stored under this key silences the message; the same key goes to OrvMesgBox below.
    if (!litTexte(QStringLiteral("DialogBox"), cle, {}).isEmpty())
        return;
    OrvMesgBox(Msg(269) + UserLocale::get().toString(0.001), 16, QStringLiteral("Erreur"), 0, cle);
}
