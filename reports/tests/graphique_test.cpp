/*
 * Checks the report graph from hand-built period tables, without opening the report window. Each
 * table goes through the same chain: the shown rows are found, the summary labels are filled, the
 * value range is computed, and the graph is drawn into a picture box. Tests then look at the
 * labels, the range, the returned flag, the pixels or the recorded drawing calls. The order
 * matters, since each step works on the result structure the previous ones filled.
 */
#include "core/Reglages.h"
#include "core/Translate.h"
#include "platform/PictureBox.h"
#include "platform/VbColor.h"
#include "reports/RapportGraphique.h"
#include "reports/tests/RapportFixture_test.h"

namespace {

// Rows and vehicle columns are used from 1, hence the n + 1 rows. Periods are year times 100 plus
// month, so row 3 is 200603; n must stay within 12 to give real months.
TableRapport tableMois(int n)
{
    TableRapport t;
    t.nbPeriodes = static_cast<int16_t>(n);
    t.lignes.assign(n + 1, {});
    for (int r = 1; r <= n; ++r)
        for (int v = 1; v <= NbMaxVehicules; ++v)
            t.lignes[r][v].periode = 200600 + r;
    return t;
}

} // namespace

// The vehicles sit in slots 1 and 2, matching the table columns the tests fill. No fuel or expense
// records are added, because the figures are written straight into the table.
class GraphiqueRapportTest : public RapportTest
{
protected:
    void SetUp() override
    {
        RapportTest::SetUp();
        vehicule(1, 1, QStringLiteral("Clio"), QStringLiteral("A"), 0, jour(2005, 1, 1));
        vehicule(2, 2, QStringLiteral("Zoe"), QStringLiteral("B"), 0, jour(2005, 1, 1));
        pic.resize(400, 300);
    }

    // Runs the whole chain and returns the flag of afficher_graph, which the logarithmic test
    // expects to be true for a negative value. Both vehicle names are passed even when the choice
    // holds one vehicle.
    bool dessine(const TableRapport &t, const ChoixRapport &choix, ResultatRapport &r)
    {
        lignesAffichees(t, choix, r.firstX, r.lastX);
        findData(t, choix, QStringLiteral("Euro"), r);
        const PlageGraphique p = findmaxY(t, choix, r);
        DessinRapport d{t, choix, r, {{QStringLiteral("Clio (A)"), 0}, {QStringLiteral("Zoe (B)"), 1}}, "Euro"};
        // Keeps the range as computed, before drawing rounds it: with one value of 12 it stays 12
        // to 12 although the axis runs from 10 to 20.
        plage = p;
        return afficher_graph(pic, false, d, p);
    }

    PictureBox pic;
    PlageGraphique plage;
};

// Fuel used with "Total" and two vehicles: each sum point adds both; the
// summary shows the sum's extremes; an all-zero series draws without a range.
TEST_F(GraphiqueRapportTest, SommeDeDeuxVehiculesEtValeursNulles)
{
    TableRapport t = tableMois(3);
    const float a[] = {10, 20, 30}, b[] = {5, 1, 2};
    for (int r = 1; r <= 3; ++r) {
        t.cell(r, 1).depenseAutre = a[r - 1];
        t.cell(r, 2).depenseAutre = b[r - 1];
    }
    ChoixRapport choix;
    choix.serie = Serie::DepenseReparation;
    choix.total = true;
    choix.zero = false;
    choix.vehicules = {1, 2};
    ResultatRapport r;
    EXPECT_FALSE(dessine(t, choix, r));
    // The range covers the single curves and their sum: the sums are 15, 21 and 32, while the
    // lowest single value is 1.
    EXPECT_FLOAT_EQ(plage.maxY, 32);
    EXPECT_FLOAT_EQ(plage.minY, 1);
    // The labels follow the sums only, so the minimum is 15 and not 1; the mean is 68 / 3, shown
    // as 22,67.
    EXPECT_EQ(r.etiquettes.at(QStringLiteral("lblDepense_min")).texte, QStringLiteral("15,00"));
    EXPECT_EQ(r.etiquettes.at(QStringLiteral("lblDepense_max")).texte, QStringLiteral("32,00"));
    EXPECT_EQ(r.etiquettes.at(QStringLiteral("lblDepense_max_date")).texte, QStringLiteral("03/2006"));
    EXPECT_EQ(r.etiquettes.at(QStringLiteral("lblDepense_moy")).texte, QStringLiteral("22,67"));

    ResultatRapport vide;
    ChoixRapport zero = choix;
    // No cell has income, so the whole series is zero.
    zero.serie = Serie::Recette;
    EXPECT_FALSE(dessine(t, zero, vide));
    EXPECT_FLOAT_EQ(plage.minY, 0);
    EXPECT_FLOAT_EQ(plage.maxY, 0);
}

// Costs all negative keep their negative top; the sum's maximum names its
// period instead of staying unknown.
TEST_F(GraphiqueRapportTest, MaximumsNegatifs)
{
    TableRapport t = tableMois(2);
    // Plain and interpolated values are set alike, so the result does not depend on which one the
    // choice reads.
    t.cell(1, 1).coutKm = t.cell(1, 1).coutKmInterpole = -3;
    t.cell(2, 1).coutKm = t.cell(2, 1).coutKmInterpole = -1;
    t.cell(1, 2).coutKm = t.cell(1, 2).coutKmInterpole = -2;
    t.cell(2, 2).coutKm = t.cell(2, 2).coutKmInterpole = -2;
    ChoixRapport choix;
    choix.serie = Serie::Cout;
    choix.zero = false;
    choix.vehicules = {1, 2};
    ResultatRapport r;
    dessine(t, choix, r);
    EXPECT_FLOAT_EQ(plage.maxY, -1);
    EXPECT_FLOAT_EQ(plage.minY, -3);
    // The sums are -5 for January and -3 for February, so the maximum is -3 in 02/2006. A maximum
    // search starting from 0 would find neither.
    choix.total = true;
    dessine(t, choix, r);
    EXPECT_EQ(r.etiquettes.at(QStringLiteral("lblCout_max")).texte, QStringLiteral("-3,00"));
    EXPECT_EQ(r.etiquettes.at(QStringLiteral("lblCout_max_date")).texte, QStringLiteral("02/2006"));
}

// Real cost on the logarithmic scale: a negative value warns once, unless
// the warning was silenced.
TEST_F(GraphiqueRapportTest, EchelleLogarithmiqueAvertit)
{
    TableRapport t = tableMois(3);
    const float c[] = {0.5f, -0.2f, 0.4f};
    for (int r = 1; r <= 3; ++r)
        t.cell(r, 1).coutReel = t.cell(r, 1).coutReelInterpole = c[r - 1];
    ChoixRapport choix;
    choix.serie = Serie::Amortissement;
    choix.log = true;
    choix.zero = false;
    choix.vehicules = {1};
    ResultatRapport r;
    EXPECT_TRUE(dessine(t, choix, r));
    // An empty setting leaves the warning active; the queued answer must be consumed by the box.
    ecritTexte(QStringLiteral("DialogBox"), QStringLiteral("LogSurNombreNegatif"), {});
    Modal::queueAnswer(QStringLiteral("frmORVMsgBox"), Modal::Ok);
    avertissementEchelleLog();
    EXPECT_EQ(Modal::pendingAnswers(), 0);
    ecritTexte(QStringLiteral("DialogBox"), QStringLiteral("LogSurNombreNegatif"),
               QStringLiteral("LogSurNombreNegatif"));
    avertissementEchelleLog(); // silenced: no box asked for
    // Zero replaces the only negative value, and zero alone does not raise the flag.
    t.cell(2, 1).coutReel = t.cell(2, 1).coutReelInterpole = 0;
    EXPECT_FALSE(dessine(t, choix, r));
}

// One row shown: the curves become horizontal lines; equal bounds divide by nothing.
TEST_F(GraphiqueRapportTest, UneSeuleLigne)
{
    TableRapport t = tableMois(1);
    t.cell(1, 1).kilometrage = t.cell(1, 1).kilometrageInterpole = 12;
    ChoixRapport choix;
    choix.vehicules = {1};
    ResultatRapport r;
    EXPECT_FALSE(dessine(t, choix, r));
    EXPECT_FLOAT_EQ(plage.minY, 12);
    EXPECT_FLOAT_EQ(plage.maxY, 12);
    // The range becomes 10 to 20 and the vehicle's line crosses the plot at
    // y 30 of 120, a quarter of the height from the bottom.
    const QImage image = pic.Image();
    const QColor couleur = VbColor::toQColor(GLLesCouleursVehicules[1]);
    // Image rows count from the top, so a quarter up from the bottom is three quarters down. Three
    // columns are probed because a single point, not stretched into a line, could match at one of
    // them at best.
    for (const int x : {120, 200, 300})
        EXPECT_EQ(image.pixelColor(x, image.height() * 3 / 4), couleur) << x;
}

namespace {

// Keeps the texts in drawing order, so comparing two lists also compares the order of the labels.
QStringList textes(const std::vector<DrawCall> &log)
{
    QStringList t;
    for (const DrawCall &c : log)
        if (c.kind == DrawCall::Text)
            t << c.text;
    return t;
}

} // namespace

// Ten periods label every second one, from the second; a range of 0 to 1240
// reads up to 1300 at every redraw instead of widening each time.
TEST_F(GraphiqueRapportTest, EtiquettesEtRedessinsStables)
{
    TableRapport t = tableMois(10);
    for (int r = 1; r <= 10; ++r)
        t.cell(r, 1).kilometrage = t.cell(r, 1).kilometrageInterpole = r == 10 ? 1240 : 100;
    ChoixRapport choix;
    choix.zero = false;
    choix.vehicules = {1};
    ResultatRapport r;
    lignesAffichees(t, choix, r.firstX, r.lastX);
    findData(t, choix, QStringLiteral("Euro"), r);
    const PlageGraphique p = findmaxY(t, choix, r);
    // The drawing data and range are built once and reused for both drawings, which dessine would
    // recompute at each call.
    DessinRapport d{t, choix, r, {{QStringLiteral("Clio (A)"), 0}}, QStringLiteral("Euro")};
    std::vector<std::vector<DrawCall>> dessins(2);
    for (auto &log : dessins) {
        // The recorder is detached after each pass so that each log holds one drawing only.
        pic.setRecorder(&log);
        afficher_graph(pic, false, d, p);
        pic.setRecorder(nullptr);
    }
    EXPECT_EQ(textes(dessins[0]), textes(dessins[1]));
    const QStringList t0 = textes(dessins[0]);
    for (const char *cle : {"02/2006", "04/2006", "06/2006", "08/2006", "10/2006"})
        EXPECT_TRUE(t0.contains(QString::fromLatin1(cle))) << cle;
    for (const char *cle : {"01/2006", "03/2006"})
        EXPECT_FALSE(t0.contains(QString::fromLatin1(cle))) << cle;
    // The top of 1240 is rounded up to 1300; a 1500 label would mean the axis had been widened
    // further.
    EXPECT_TRUE(t0.contains(QStringLiteral("1300")));
    EXPECT_FALSE(t0.contains(QStringLiteral("1500")));
}
