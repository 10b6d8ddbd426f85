#include "core/Settings.h"
#include "core/Translate.h"
#include "core/VersionProgramme.h"
#include "mainwindow/ImpressionGrilles.h"
#include "platform/FlexGrid.h"
#include "platform/Modal.h"
#include "platform/UserLocale.h"
#include "recordingprinter_test.h"
#include "store/Impression.h"
#include "store/Tables.h"

#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cmath>
#include <set>

namespace {

class Impression : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The footer's date is one run of French text.
        UserLocale::set(QLocale(QLocale::French, QLocale::France));
        resetRecordStore();
        impressionLink = {};
        GLSymboleRetourChariotCommentaire.clear();
        ASSERT_TRUE(dossier.isValid());
    }
    void TearDown() override
    {
        UserLocale::reset();
        impressionLink = {};
        GLSymboleRetourChariotCommentaire.clear();
        resetRecordStore();
    }
    QString pdf(const char *nom) const { return dossier.filePath(QString::fromLatin1(nom)); }

    QTemporaryDir dossier;
};

// A grid of the given column widths with rows of "r.c" texts.
void remplis(FlexGrid &grille, const std::vector<int> &largeurs, int lignes)
{
    grille.setCols(static_cast<int32_t>(largeurs.size()));
    grille.setRows(lignes + 1);
    grille.setFixedRows(1);
    grille.setFixedCols(0);
    for (int c = 0; c < static_cast<int>(largeurs.size()); ++c)
        grille.setColWidth(c, largeurs[c]);
    for (int r = 1; r <= lignes; ++r)
        for (int c = 0; c < static_cast<int>(largeurs.size()); ++c)
            grille.setTextMatrix(r, c, QStringLiteral("%1.%2").arg(r).arg(c));
}

} // namespace

// Three shown columns of 500, 500 and 1000 twips on a printed width of 14000:
// 3500, 3500 and 7000 twips from 1000. A slot of 0 and an extra field the
// data file does not define take no column; an extra field placed after the
// built-in positions prints under its trimmed name.
TEST_F(Impression, TitleRowKeepsTheScreenProportions)
{
    GLLesChamps[1].id = 1;
    GLLesChamps[1].nom = QStringLiteral("Péage");
    FlexGrid grille;
    remplis(grille, {500, 500, 1000}, 0);
    std::vector<int16_t> ordre(20, 0);
    ordre[0] = 5;
    ordre[2] = 10002; // no definition 2
    ordre[3] = 14;
    ordre[17] = 10001;
    const GrilleImprimee g{&grille, ordre};

    const std::vector<ColonneImprimee> colonnes = colonnesImprimees(g, 14000, 1000);
    ASSERT_EQ(colonnes.size(), 3u);
    const double x[] = {1000, 4500, 8000};
    const double l[] = {3500, 3500, 7000};
    const int position[] = {0, 3, 17};
    for (int i = 0; i < 3; ++i) {
        EXPECT_DOUBLE_EQ(colonnes[i].x, x[i]);
        EXPECT_DOUBLE_EQ(colonnes[i].largeur, l[i]);
        EXPECT_EQ(colonnes[i].position, position[i]);
        EXPECT_EQ(colonnes[i].colonne, i);
    }

    impressionLink.MSFlexGridCarnet = &grille;
    impressionLink.ColPlein = [ordre] { return ordre; };
    RecordingPrinter p;
    p.beginToPdf(pdf("titres.pdf"));
    p.setFontName(QStringLiteral("MS Sans Serif"));
    p.setFontSize(8);
    const float bas = printEnteteGrillePlein(1000, 1000, p);
    EXPECT_NEAR(bas, 1000 + p.TextHeight(QStringLiteral("Péage")), 0.1);
    EXPECT_EQ(p.ForeColor(), 0);
    p.EndDoc();

    ASSERT_EQ(p.textes.size(), 3u);
    const int largeur = largeurImprimee(p, 1000);
    const std::vector<ColonneImprimee> surPapier = colonnesImprimees(g, largeur, 1000);
    const QString titres[] = {Msg(5), Msg(14), QStringLiteral("Péage")};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(p.textes[i].texte, titres[i]);
        EXPECT_NEAR(p.textes[i].position.x(), surPapier[i].x, 1);
        EXPECT_EQ(p.textes[i].couleur, QColor(255, 0, 0));
    }
    EXPECT_FALSE(Msg(5).isEmpty());
}

TEST_F(Impression, FooterFormsAndPageNumber)
{
    GLNomBase = QStringLiteral("voitures.vkd");
    const QString avecPages = texteBasPage(3, 5);
    EXPECT_TRUE(
        avecPages.startsWith(Msg(481) + QStringLiteral("3/5") + Msg(482) + QStringLiteral("voitures.vkd") + Msg(483)));
    EXPECT_TRUE(avecPages.endsWith(QStringLiteral("ODOMIA ") + Msg(485) + versionProgramme()));
    const QString sansPages = texteBasPage(3, 0);
    EXPECT_TRUE(sansPages.startsWith(Msg(483)));
    EXPECT_FALSE(sansPages.contains(QStringLiteral("voitures")));
    // The two texts may be made on either side of a second.
    const QRegularExpression heure(QStringLiteral("\\d\\d:\\d\\d:\\d\\d"));
    EXPECT_TRUE(QString(avecPages)
                    .replace(heure, QStringLiteral("hh:mm:ss"))
                    .endsWith(QString(sansPages).replace(heure, QStringLiteral("hh:mm:ss"))));

    RecordingPrinter p;
    p.beginToPdf(pdf("pied.pdf"));
    p.setFontSize(10);
    int16_t page = 3;
    EXPECT_EQ(printBasPage(1000, 9000, page, 5, p), 4);
    EXPECT_EQ(page, 4);
    EXPECT_DOUBLE_EQ(p.FontSize(), 10);
    p.EndDoc();
    ASSERT_EQ(p.textes.size(), 1u);
    EXPECT_DOUBLE_EQ(p.textes[0].taille, 6);
    EXPECT_EQ(p.textes[0].couleur, QColor(0, 0, 0));
    EXPECT_NEAR(p.textes[0].position.x(), 1000, 1);
    // One line of the caller's font below y.
    EXPECT_GT(p.textes[0].position.y(), 9000 + 150);

    // A footer that fails reports itself, returns 0 and leaves the page alone.
    Printer sansFichier;
    sansFichier.beginToPdf(pdf("absent/dossier/pied.pdf"));
    Modal::queueAnswer(QStringLiteral("frmORVMsgBox"), Modal::Ok);
    page = 7;
    EXPECT_EQ(printBasPage(1000, 9000, page, 9, sansFichier), 0);
    EXPECT_EQ(page, 7);
    EXPECT_TRUE(Modal::shownPrompts().last().contains(QStringLiteral("printBasPage")));
}

// A line whose bottom falls exactly on the limit turns the page; the font of
// the listing carries over.
TEST_F(Impression, LineOnTheBottomLimitTurnsThePage)
{
    const QString fichier = pdf("lignes.pdf");
    RecordingPrinter p;
    p.beginToPdf(fichier);
    p.setFontSize(9);
    p.setCurrentY(4000);
    printLigne(1e9, QStringLiteral("mesure"), p);
    const double basLigne = p.CurrentY();

    p.setCurrentY(4000);
    printLigne(static_cast<float>(basLigne + 1), QStringLiteral("au-dessus"), p);
    EXPECT_EQ(p.Page(), 1);
    p.setCurrentY(4000);
    printLigne(static_cast<float>(basLigne), QStringLiteral("sur la limite"), p);
    EXPECT_EQ(p.Page(), 2);
    EXPECT_DOUBLE_EQ(p.CurrentY(), 1000);
    EXPECT_DOUBLE_EQ(p.FontSize(), 9);
    printLigne(1e9, QStringLiteral("suite"), p);
    p.EndDoc();

    EXPECT_EQ(Printer::pdfPageCount(fichier), 2);
    const QStringList page1 = p.textesPage(1);
    ASSERT_EQ(page1.size(), 4);
    EXPECT_EQ(page1[2], QStringLiteral("sur la limite"));
    EXPECT_TRUE(page1[3].startsWith(Msg(483))); // the footer without page numbers
    EXPECT_EQ(p.textesPage(2), QStringList{QStringLiteral("suite")});
}

TEST_F(Impression, RowRangesCommentColumnAndCut)
{
    FlexGrid grille;
    remplis(grille, {500, 500}, 6);
    grille.setRow(5);
    grille.setRowSel(2);
    const LignesImprimees selection = lignesImprimees(&grille, true, false);
    EXPECT_EQ(selection.premiere, 2);
    EXPECT_EQ(selection.derniere, 5);
    const LignesImprimees tout = lignesImprimees(&grille, true, true);
    EXPECT_EQ(tout.premiere, 1);
    EXPECT_EQ(tout.derniere, 6);
    EXPECT_EQ(lignesImprimees(&grille, false, true).premiere, 0);
    FlexGrid vide;
    remplis(vide, {500}, 0);
    EXPECT_EQ(lignesImprimees(&vide, true, true).premiere, 0);

    EXPECT_EQ(positionCommentaire({3, 4, 5, 6, 17, 501}), 4);
    EXPECT_EQ(positionCommentaire({17, 4, 5}), -1); // only from position 2 on
    EXPECT_EQ(positionCommentaire({3, 4, 5, 10001}), -1);

    struct Cas
    {
        double largeur;
        QString attendu;
    };
    for (const Cas &c : {Cas{600, "abcdef"}, Cas{300, "abc"}, Cas{250, "ab"}, Cas{350, "abcd"}})
        EXPECT_EQ(coupeCellule(QStringLiteral("abcdef"), c.largeur, 100), c.attendu) << c.largeur;
}

// 60 fill-ups (some comments on three lines) and 5 expenses: every page has
// its title row and a footer "page k/N" where N is the number of pages the
// PDF holds; each row prints once; the expenses start on a page of their own;
// no page is left without rows.
TEST_F(Impression, MainGridsPrintWithTheirRealPageCount)
{
    GLNomBase = QStringLiteral("flotte.vkd");
    GLSymboleRetourChariotCommentaire = QStringLiteral("¤");
    QWidget fenetre;
    auto *pleinsGrille = new FlexGrid(&fenetre);
    auto *depensesGrille = new FlexGrid(&fenetre);
    FlexGrid &pleins = *pleinsGrille;
    FlexGrid &depenses = *depensesGrille;
    remplis(pleins, {500, 500, 1500, 1500, 3000}, 60);
    for (int r = 1; r <= 60; ++r) {
        pleins.setTextMatrix(r, 0, QStringLiteral("P%1").arg(r));
        pleins.setTextMatrix(r, 4, r % 10 == 0 ? QStringLiteral("vidange¤pneus¤freins") : QStringLiteral("RAS"));
    }
    pleins.setRow(7);
    pleins.setCol(3);
    pleins.setCellForeColor(0x800000);
    remplis(depenses, {500, 500, 1500, 900}, 5);
    for (int r = 1; r <= 5; ++r)
        depenses.setTextMatrix(r, 0, QStringLiteral("D%1").arg(r));
    impressionLink.MSFlexGridCarnet = &pleins;
    impressionLink.MSFlexGridReparation = &depenses;
    impressionLink.ColPlein = [] { return std::vector<int16_t>{5, 14, 13, 18, 17}; };
    impressionLink.ColDepense = [] { return std::vector<int16_t>{5, 14, 13, 18}; };
    std::vector<int16_t> progression;
    impressionLink.UpdateProgress = [&](int16_t v) { progression.push_back(v); };

    const QString fichier = pdf("carnet.pdf");
    RecordingPrinter p;
    p.beginToPdf(fichier);
    const int n = imprimeGrilles(ChoixImpressionGrilles{true, true, true}, 60, p);

    ASSERT_GE(n, 3);
    EXPECT_EQ(Printer::pdfPageCount(fichier), n);
    EXPECT_EQ(p.Orientation(), Printer::kLandscape);
    EXPECT_EQ(progression.size(), 65u); // one step per printed row
    std::multiset<QString> vus;
    bool depensesCommencees = false;
    for (int k = 1; k <= n; ++k) {
        const QStringList textes = p.textesPage(k);
        ASSERT_GE(textes.size(), 6) << k;
        EXPECT_EQ(textes[0], Msg(5)) << k;
        const QString pied = textes.last();
        EXPECT_TRUE(
            pied.startsWith(Msg(481) + QStringLiteral("%1/%2").arg(k).arg(n) + Msg(482) + QStringLiteral("flotte.vkd")))
            << pied.toStdString();
        bool pagePleins = false, pageDepenses = false;
        for (const QString &t : textes) {
            if (QRegularExpression(QStringLiteral("^[PD]\\d+$")).match(t).hasMatch()) {
                vus.insert(t);
                (t.startsWith(u'P') ? pagePleins : pageDepenses) = true;
            }
        }
        EXPECT_TRUE(pagePleins != pageDepenses) << "one grid per page, and rows on every page: " << k;
        if (depensesCommencees) {
            EXPECT_TRUE(pageDepenses) << k;
        }
        depensesCommencees = depensesCommencees || pageDepenses;
    }
    EXPECT_EQ(vus.size(), 65u);
    EXPECT_EQ(std::set<QString>(vus.begin(), vus.end()).size(), 65u);

    // A comment holding the symbol twice prints as three lines, and the next
    // row starts below the lowest of them.
    auto ou = [&](const QString &texte) {
        for (const TexteEnregistre &t : p.textes)
            if (t.texte == texte)
                return t;
        return TexteEnregistre{};
    };
    const TexteEnregistre vidange = ou(QStringLiteral("vidange"));
    const TexteEnregistre freins = ou(QStringLiteral("freins"));
    EXPECT_NEAR(freins.position.x(), vidange.position.x(), 1);
    if (freins.page == vidange.page) {
        const TexteEnregistre suivant = ou(QStringLiteral("P11"));
        EXPECT_GT(freins.position.y(), vidange.position.y());
        if (suivant.page == freins.page) {
            EXPECT_GT(suivant.position.y(), freins.position.y());
        }
    }
    // The cell colours of the screen.
    EXPECT_EQ(ou(QStringLiteral("7.3")).couleur, QColor(0, 0, 128));
    EXPECT_EQ(ou(QStringLiteral("6.3")).couleur, QColor(0, 0, 0));
    EXPECT_FALSE(pleins.isHidden());
    EXPECT_FALSE(depenses.isHidden());
}

TEST_F(Impression, NothingTickedPrintsNothing)
{
    FlexGrid pleins;
    remplis(pleins, {500, 500}, 3);
    impressionLink.MSFlexGridCarnet = &pleins;
    impressionLink.ColPlein = [] { return std::vector<int16_t>{3, 4}; };
    const QString fichier = pdf("rien.pdf");
    RecordingPrinter p;
    p.beginToPdf(fichier);
    EXPECT_EQ(imprimeGrilles(ChoixImpressionGrilles{false, true, true}, 60, p), 0);
    EXPECT_TRUE(p.textes.empty());
    EXPECT_FALSE(QFile::exists(fichier));

    // No printer and the file choice given up: no error box.
    RecordingPrinter sansFichier;
    Modal::queueAnswer(QStringLiteral("SaveFile"), QString());
    EXPECT_EQ(imprimeGrilles(ChoixImpressionGrilles{true, true, true}, 60, sansFichier), 0);
    EXPECT_EQ(Modal::pendingAnswers(), 0);
    EXPECT_FALSE(sansFichier.jobOpen());
}

// Narrow columns: every title prints whole; a cell longer than its column by
// the estimate keeps its first n characters (n = printed width / width of
// "I"), with no mark of the cut, and a cell within the estimate prints whole
// even where the font draws it wider than its column.
TEST_F(Impression, TitlesPrintWholeAndCellsAreCutToTheirCharacterCount)
{
    GLNomBase = QStringLiteral("flotte.vkd");
    QWidget fenetre;
    auto *grille = new FlexGrid(&fenetre);
    remplis(*grille, {800, 300, 300, 300, 12300}, 3);
    const QString date = QStringLiteral("10 janvier 2026");
    const QString ville = QStringLiteral("Saint-Rémy-de-Provence");
    for (int r = 1; r <= 3; ++r) {
        grille->setTextMatrix(r, 0, date);
        grille->setTextMatrix(r, 1, ville);
    }
    FlexGrid depenses;
    remplis(depenses, {500}, 0);
    const std::vector<int16_t> ordre{5, 14, 7, 631, 17};
    impressionLink.MSFlexGridCarnet = grille;
    impressionLink.MSFlexGridReparation = &depenses;
    impressionLink.ColPlein = [ordre] { return ordre; };
    impressionLink.ColDepense = [] { return std::vector<int16_t>{5}; };

    RecordingPrinter p;
    p.beginToPdf(pdf("etroit.pdf"));
    p.setOrientation(Printer::kLandscape);
    const std::vector<ColonneImprimee> colonnes =
        colonnesImprimees(GrilleImprimee{grille, ordre}, largeurImprimee(p, 1000), 1000);
    ASSERT_EQ(colonnes.size(), 5u);
    // The date's 15 characters are within the estimate of its column.
    const double largeurI = colonnes[0].largeur / 16;
    ASSERT_EQ(imprimeGrilles(ChoixImpressionGrilles{true, true, true}, largeurI, p), 1);

    const QStringList textes = p.textesPage(1);
    for (const int16_t slot : ordre)
        EXPECT_TRUE(textes.contains(Msg(slot))) << Msg(slot).toStdString();
    const auto n = static_cast<qsizetype>(std::nearbyint(colonnes[1].largeur / largeurI));
    ASSERT_LT(n, ville.size());
    EXPECT_EQ(textes.count(date), 3);
    EXPECT_EQ(textes.count(ville.left(n)), 3);
    for (const QString &t : textes)
        EXPECT_FALSE(t.contains(QStringLiteral("…"))) << t.toStdString();
    // The narrow titles are indeed wider than their columns on paper.
    p.setFontName(QStringLiteral("MS Sans Serif"));
    p.setFontSize(8);
    EXPECT_GT(p.TextWidth(Msg(7)), colonnes[2].largeur);
}
