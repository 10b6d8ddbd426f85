/*
 * Checks the printed report: the number of pages it takes, the contrast of its text on paper and
 * the wording of a legend cell. One helper builds a small report whose two listings have equal
 * length. The other asks the layout for its page count, prints to a temporary PDF and counts the
 * pages of that PDF. The colour test reads recorded draw calls instead.
 */
#include "core/Translate.h"
#include "reports/RapportImpression.h"
#include "reports/tests/RapportFixture_test.h"

#include "platform/testing/Contraste.h"

#include <QTemporaryDir>

namespace {

ContenuImpressionRapport contenu(int lignes)
{
    ContenuImpressionRapport c;
    c.titre = QStringLiteral("Rapport mensuel");
    c.lignes[0] = {QStringLiteral("Kilomètres"),
                   {QStringLiteral("10,00"), QStringLiteral("01/2007"), QStringLiteral("Clio")},
                   QStringLiteral("20,00"),
                   {},
                   false};
    c.enteteKilometrage = QStringLiteral("Kilométrage");
    c.enteteDepenses = QStringLiteral("Dépenses");
    for (int i = 0; i < lignes; ++i) {
        c.lstKilometrage << QStringLiteral("01/2007 -> %1").arg(i);
        c.lstDepenses << QStringLiteral("01/2007 -> %1").arg(i);
    }
    return c;
}

// Returns the pages found in the PDF and hands back the layout's count through attendues, taken
// before printing starts. The callback stands in for the graph and must run once when the report
// has one, otherwise not at all.
int imprimeEtCompte(const ContenuImpressionRapport &c, int &attendues)
{
    QTemporaryDir dossier;
    const QString chemin = dossier.filePath(QStringLiteral("rapport.pdf"));
    Printer p;
    attendues = pagesRapport(p, c);
    p.beginToPdf(chemin);
    int graphes = 0;
    imprimeRapport(p, c, [&] { ++graphes; });
    EXPECT_EQ(graphes, c.graphique ? 1 : 0);
    return Printer::pdfPageCount(chemin);
}

} // namespace

// The pages printed are the pages the layout counted: a listing that fills
// its last page exactly leaves no blank page, an empty listing no page of
// headings alone.
TEST_F(RapportTest, PagesImprimeesCommeComptees)
{
    Printer mesure;
    const int parPage = lignesParPage(mesure);
    ASSERT_GT(parPage, 5);
    struct Cas
    {
        int lignes;
        bool legende, graphique, listing;
        int pages;
    };
    // Legend and graph share one page, and both listings advance together, so their length counts
    // once. The first row gives 1 + 3 pages for parPage * 2 + 3 lines, the last 1 + 2 for parPage
    // + 1 lines.
    const Cas cas[] = {
        {parPage * 2 + 3, true, true, true, 4},
        {parPage, false, false, true, 1},
        {0, true, false, true, 1},
        {parPage + 1, false, true, true, 3},
    };
    for (const Cas &k : cas) {
        ContenuImpressionRapport c = contenu(k.lignes);
        c.legende = k.legende;
        c.graphique = k.graphique;
        c.listing = k.listing;
        int attendues = 0;
        EXPECT_EQ(imprimeEtCompte(c, attendues), k.pages) << k.lignes;
        EXPECT_EQ(attendues, k.pages) << k.lignes;
    }
}

// The legend's minima, averages and maxima read on white paper.
TEST_F(RapportTest, LesCouleursDeLaLegendeSeLisentSurLePapier)
{
    ContenuImpressionRapport c = contenu(0);
    // With max equal to min, two legend cells start with 10,00; finding both at the end proves
    // that the legend was drawn and its colours compared.
    c.lignes[0].max = c.lignes[0].min;
    c.graphique = false;
    QTemporaryDir dossier;
    Printer p;
    std::vector<DrawCall> appels;
    p.setRecorder(&appels);
    p.beginToPdf(dossier.filePath(QStringLiteral("rapport.pdf")));
    imprimeRapport(p, c, [] {});
    // appels is declared after p and destroyed before it, so the printer must let go of the
    // pointer.
    p.setRecorder(nullptr);
    int cellules = 0;
    for (const DrawCall &t : appels) {
        if (t.kind != DrawCall::Text)
            continue;
        cellules += t.text.startsWith(QStringLiteral("10,00"));
        EXPECT_GE(contraste(t.colour, VbColor::rgb(255, 255, 255)), kContrasteLisible) << t.text.toStdString();
    }
    EXPECT_EQ(cellules, 2);
}

// The first flag drops the vehicle. A cell without a date gives text only when the second flag is
// set and the first is not.
TEST_F(RapportTest, CellulesDeLaLegende)
{
    const CelluleLegende avecDate{QStringLiteral("12"), QStringLiteral("03/2006"), QStringLiteral("Clio")};
    EXPECT_EQ(texteCelluleLegende(avecDate, false, false),
              QStringLiteral("12") + Msg(286) + QStringLiteral("03/2006") + Msg(287) + QStringLiteral("Clio"));
    EXPECT_EQ(texteCelluleLegende(avecDate, true, false), QStringLiteral("12") + Msg(286) + QStringLiteral("03/2006"));
    const CelluleLegende sansDate{QStringLiteral("300"), {}, QStringLiteral("Clio")};
    EXPECT_EQ(texteCelluleLegende(sansDate, false, true), QStringLiteral("300") + Msg(287) + QStringLiteral("Clio"));
    EXPECT_EQ(texteCelluleLegende(sansDate, false, false), QString());
    EXPECT_EQ(texteCelluleLegende(sansDate, true, true), QString());
}
