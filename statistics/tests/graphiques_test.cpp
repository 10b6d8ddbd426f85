// The charts' geometry, read back from a recording surface.
#include "StatsFixture_test.h"

#include "platform/RecordingSurface.h"
#include "statistics/GraphiquesStat.h"

#include <algorithm>
#include <cmath>

namespace {

std::vector<DrawCall> pointilles(const RecordingSurface &s, bool verticaux)
{
    std::vector<DrawCall> r;
    for (const DrawCall &c : s.calls) {
        if (c.kind == DrawCall::Line && c.drawStyle == DrawSurface::kDot && (c.x1 == c.x2) == verticaux)
            r.push_back(c);
    }
    return r;
}

std::vector<DrawCall> textes(const RecordingSurface &s)
{
    std::vector<DrawCall> r;
    for (const DrawCall &c : s.calls) {
        if (c.kind == DrawCall::Text)
            r.push_back(c);
    }
    return r;
}

} // namespace

class GraphiqueTest : public StatsTest
{
protected:
    // n fill-ups of vehicle 1 with consumptions from the list, cycled.
    void pleins(int n, std::vector<float> consos)
    {
        for (int i = 0; i < n; ++i)
            plein(1, jour(2024, 1, 1) + i, 500, 40, consos[static_cast<std::size_t>(i) % consos.size()]);
    }

    // Also checks that the window, before it shows, tells the same without drawing.
    bool dessine(const SelectionStat &s, OptionsGraphique o = {})
    {
        const ResultatStat r = TableauDesStatistiques(s);
        const QString cle = cleGraphique(s.choixGraphique);
        const bool possible = graphiquePossible(surface, cle, s, r.tableau, r.points, o);
        const bool dessine = display_graph(surface, cle, s, r.tableau, r.points, o);
        EXPECT_EQ(possible, dessine) << cle.toStdString();
        return dessine;
    }

    RecordingSurface surface;
};

TEST_F(GraphiqueTest, IntervallesDesEtiquettesDeDates)
{
    struct Cas
    {
        int n, intervalle;
    };
    for (const Cas c : {Cas{9, 1}, Cas{10, 2}, Cas{25, 5}, Cas{150, 15}}) {
        resetRecordStore();
        SetUp();
        surface.Cls();
        pleins(c.n, {6, 7});
        ASSERT_TRUE(dessine(selection()));
        const auto v = pointilles(surface, true);
        ASSERT_EQ(static_cast<int>(v.size()), c.n / c.intervalle) << c.n;
        // The first label stands at point number "interval".
        EXPECT_NEAR(v[0].x1, (c.intervalle - 1) * 100.0 / c.n + 16, 1e-9) << c.n;
        // Labels alternate between two rows: 8, and 5 or lower, so that the
        // second row's texts stand clear of the first's.
        const auto t = textes(surface);
        ASSERT_GE(t.size(), 2u);
        EXPECT_EQ(t[0].y1, 8);
        EXPECT_LE(t[1].y1, 5);
        EXPECT_LE(t[1].boite.top(), t[0].boite.bottom() + 1e-6);
    }
}

TEST_F(GraphiqueTest, AjustementAutomatiqueEtPasDeLAxe)
{
    plein(1, jour(2024, 1, 1), 500, 40, 5.2f);
    plein(1, jour(2024, 1, 2), 500, 40, 7.9f);
    SelectionStat s = selection();
    ASSERT_TRUE(dessine(s));
    auto h = pointilles(surface, false);
    // 5.000 to 8.000 by 0.25: 13 lines, the first labelled 5,000.
    EXPECT_EQ(h.size(), 13u);
    bool etiquette = false;
    for (const DrawCall &t : textes(surface))
        etiquette |= t.text == QStringLiteral("5,000");
    EXPECT_TRUE(etiquette);
    // Without auto fit: step 1 from 0 to 8, 9 lines.
    surface.Cls();
    OptionsGraphique o;
    o.autoFit = false;
    ASSERT_TRUE(dessine(s, o));
    EXPECT_EQ(pointilles(surface, false).size(), 9u);
}

// Distances read as in the table. With auto fit, bars stand on the fitted
// minimum as lines do; without it, on zero.
TEST_F(GraphiqueTest, DistancesEtPiedDesBarres)
{
    plein(1, jour(2024, 1, 1), 1650, 40, 6);
    plein(1, jour(2024, 1, 2), 1210, 40, 6);
    SelectionStat s = selection();
    s.choixGraphique = Msg(565);
    // The label of the bottom line, y 10, where the bars stand.
    const auto etiquetteDuBas = [&] {
        const DrawCall bas = pointilles(surface, false).front();
        for (const DrawCall &t : textes(surface)) {
            if (t.x1 < 16 && t.boite.contains(t.boite.center().x(), bas.trait.y1()))
                return t.text;
        }
        return QString();
    };
    struct Cas
    {
        bool ligne, autoFit;
        const char *bas;
    };
    for (const Cas c : {Cas{true, true, "1200,00"}, Cas{false, true, "1200,00"}, Cas{true, false, "0,00"},
                        Cas{false, false, "0,00"}}) {
        surface.Cls();
        OptionsGraphique o;
        o.ligne = c.ligne;
        o.autoFit = c.autoFit;
        ASSERT_TRUE(dessine(s, o));
        EXPECT_EQ(etiquetteDuBas().toStdString(), c.bas) << "lines " << c.ligne << ", auto fit " << c.autoFit;
        int barres = 0;
        for (const DrawCall &b : surface.calls) {
            if (b.kind == DrawCall::Box && b.fillStyle == DrawSurface::kFillSolid) {
                ++barres;
                EXPECT_EQ(b.y2, 10) << "auto fit " << c.autoFit;
            }
        }
        EXPECT_EQ(barres, c.ligne ? 0 : 2);
    }
}

TEST_F(GraphiqueTest, SerieDUnPointEtValeursEgales)
{
    plein(1, jour(2024, 1, 1), 500, 20, 6);
    SelectionStat s = selection();
    s.choixGraphique = Msg(564); // quantities: all 20, ymin = ymax
    ASSERT_TRUE(dessine(s));
    // One grid line at 60 and the one-point line across the plot at 60.
    const auto h = pointilles(surface, false);
    ASSERT_EQ(h.size(), 1u);
    EXPECT_EQ(h[0].y1, 60);
    bool ligne = false;
    for (const DrawCall &c : surface.calls)
        ligne |= c.kind == DrawCall::Line && c.drawStyle == DrawSurface::kSolid && c.x1 == 16 && c.x2 == 116 &&
                 c.y1 == 60 && c.y2 == 60 && c.colour == GLLesCouleursVehicules[1];
    EXPECT_TRUE(ligne);
    // A chart whose row has no value: nothing drawn.
    surface.Cls();
    GLLesPleins[0].prixUnitaire = 0;
    s.choixGraphique = Msg(10);
    EXPECT_FALSE(dessine(s));
    EXPECT_TRUE(pointilles(surface, true).empty());
}

TEST_F(GraphiqueTest, PlacesDeLaLegende)
{
    for (int slot = 3; slot <= 4; ++slot)
        vehicule(slot, static_cast<int16_t>(slot), QStringLiteral("V%1").arg(slot), QStringLiteral("X"));
    QStringList vehicules;
    for (int slot = 1; slot <= 4; ++slot) {
        plein(GLLesVehicules[slot].id, jour(2024, 1, slot), 500, 40, 6);
        vehicules << libelleVehicule(slot);
    }
    ASSERT_TRUE(dessine(selection(vehicules)));
    std::vector<DrawCall> legende;
    for (const DrawCall &t : textes(surface)) {
        if (vehicules.contains(t.text))
            legende.push_back(t);
    }
    ASSERT_EQ(legende.size(), 4u);
    const double attendu[4][2] = {{16, 120}, {51, 120}, {86, 120}, {16, 115}};
    for (int e = 0; e < 4; ++e) {
        EXPECT_EQ(legende[e].x1, attendu[e][0]) << e;
        EXPECT_EQ(legende[e].y1, attendu[e][1]) << e;
    }
}

TEST_F(GraphiqueTest, CamembertDUneCategorieEtSeuil)
{
    RepartitionFrais r;
    rempliTabFrais(r, QStringLiteral("Vidange"), 50, 1);
    OptionsFrais o;
    o.nomMonnaie = QStringLiteral("Euro");
    SelectionStat s = selection();
    ASSERT_TRUE(statFrais(surface, s, r, o));
    std::vector<DrawCall> secteurs;
    for (const DrawCall &c : surface.calls) {
        if (c.kind == DrawCall::Circle)
            secteurs.push_back(c);
    }
    ASSERT_EQ(secteurs.size(), 1u);
    EXPECT_NEAR(std::abs(secteurs[0].end), 6.2831852, 1e-9);
    EXPECT_TRUE(std::signbit(secteurs[0].start));
    // The whole disc's label sits on its left.
    const auto t = textes(surface);
    ASSERT_EQ(t.size(), 1u);
    EXPECT_LT(t[0].x1, secteurs[0].x1 - secteurs[0].radius);
    EXPECT_TRUE(t[0].text.startsWith(QStringLiteral("Vidange 100 %")));

    // Threshold 2.5: exactly 2.5 % has no label, 2.51 % has one.
    GLLegendeCamenbertValue = 2.5f;
    o.seuilLegende = true;
    for (const auto &[petit, etiquettes] : {std::pair{2.5, 1u}, std::pair{2.51, 2u}}) {
        RepartitionFrais p;
        rempliTabFrais(p, QStringLiteral("Gros"), 100 - petit, 1);
        rempliTabFrais(p, QStringLiteral("Petit"), petit, 1);
        surface.Cls();
        ASSERT_TRUE(statFrais(surface, s, p, o));
        EXPECT_EQ(textes(surface).size(), etiquettes) << petit;
    }
    // Nothing counted: nothing drawn.
    surface.Cls();
    EXPECT_FALSE(statFrais(surface, s, RepartitionFrais{}, o));
    EXPECT_TRUE(surface.calls.empty());
}

// Bars by amount: each line's share and amount stand left of the axis, whole,
// and centred on their line, also with a long currency name, on screen and
// on paper.
TEST_F(GraphiqueTest, LesMontantsDeLAxeTiennentAGaucheDeLAxe)
{
    RepartitionFrais r;
    rempliTabFrais(r, QStringLiteral("Assurance"), 1250, 1);
    rempliTabFrais(r, QStringLiteral("Vidange"), 425, 1);
    for (const QString &monnaie : {QStringLiteral("Euro"), QStringLiteral("Dollar néo-zélandais")}) {
        for (const bool papier : {false, true}) {
            RecordingSurface s;
            OptionsFrais o;
            o.camembert = false;
            o.imprimante = papier;
            o.nomMonnaie = monnaie;
            ASSERT_TRUE(statFrais(s, selection(), r, o));
            const auto axe = std::find_if(s.calls.begin(), s.calls.end(), [](const DrawCall &c) {
                return c.kind == DrawCall::Line && c.trait.dx() == 0 && c.trait.length() > 1000;
            });
            ASSERT_NE(axe, s.calls.end());
            int montants = 0;
            for (const DrawCall &t : textes(s)) {
                if (!t.text.endsWith(monnaie + QLatin1Char(')')))
                    continue;
                ++montants;
                EXPECT_LE(t.boite.right(), axe->trait.x1()) << t.text.toStdString() << papier;
                EXPECT_GE(t.boite.left(), 0) << t.text.toStdString() << papier;
            }
            EXPECT_EQ(montants, 11) << monnaie.toStdString() << papier;
        }
    }
}

TEST_F(GraphiqueTest, CamembertDesParcours)
{
    RepartitionParcours r;
    r.compteurs[0] = 1;
    r.compteurs[2] = 3;
    r.total = 4;
    GLLesCouleursParcours[0] = 255;
    ASSERT_TRUE(StatParcours(surface, r, false));
    const auto t = textes(surface);
    ASSERT_EQ(t.size(), 2u);
    EXPECT_EQ(t[0].text, QStringLiteral("25 % Parcours Inconnu"));
    EXPECT_EQ(t[0].colour, 255);
    EXPECT_EQ(t[1].text, QStringLiteral("75 % Autoroute"));
}

TEST_F(GraphiqueTest, MoyennesSurTroisPointsEtNoirEtBlanc)
{
    pleins(5, {6, 7, 8});
    GLTailleTraitGraphiqueStandard = 1;
    OptionsGraphique o;
    o.normale = false;
    o.moyenne = true;
    ASSERT_TRUE(dessine(selection(), o));
    // Only the moving-average curve, two wider than the standard width.
    std::vector<DrawCall> courbe;
    for (const DrawCall &c : surface.calls) {
        if (c.kind == DrawCall::Line && c.colour == GLLesCouleursVehicules[1])
            courbe.push_back(c);
    }
    ASSERT_EQ(courbe.size(), 4u);
    for (const DrawCall &c : courbe)
        EXPECT_EQ(c.drawWidth, 3);
    // On paper in black and white: curves and the average line black, the legend coloured.
    surface.Cls();
    GLImpressionDef = -1;
    o.normale = true;
    o.moyenne = false;
    o.imprimante = true;
    ASSERT_TRUE(dessine(selection(), o));
    GLImpressionDef = 0;
    bool couleur = false, legende = false;
    for (const DrawCall &c : surface.calls) {
        couleur |= c.kind == DrawCall::Line && c.colour != 0;
        legende |= c.kind == DrawCall::Text && c.colour == GLLesCouleursVehicules[1];
    }
    EXPECT_FALSE(couleur);
    EXPECT_TRUE(legende);
}
