/*
 * Checks a blank table twice: first as pure geometry computed from an origin and a column unit,
 * then as the page the print command draws. The second test swaps in a recording printer that
 * keeps the texts and rules of each job, so they can be compared with the translated messages and
 * the unit for each orientation. Locale, main window link and queued dialog answers are shared
 * state, set before the command runs.
 */
#include "core/Translate.h"
#include "mainwindow/ImprimerTableau.h"
#include "mainwindow/MenuCommands.h"
#include "platform/Modal.h"
#include "platform/UserLocale.h"
#include "recordingprinter_test.h"
#include "store/MainWindowLink.h"

#include <QScopeGuard>
#include <QTemporaryDir>
#include <gtest/gtest.h>

TEST(TableauVierge, HeadingsAndRules)
{
    const double u = 150;
    const TableauVierge t = geometrieTableauVierge(1000, 2000, u);
    const int titres[] = {5, 519, 631, 632, 18, 13, 14, 501};
    const int decalages[] = {0, 10, 20, 30, 40, 50, 60, 71};
    for (int c = 0; c < 8; ++c) {
        EXPECT_EQ(t.titres[c], titres[c]);
        EXPECT_EQ(t.entetes[c], QPointF(1000 + decalages[c] * u, 2000)) << c;
    }
    // The 17 horizontal rules come first, then the 9 vertical ones; the loops below index up to
    // 25.
    ASSERT_EQ(t.traits.size(), 26u);
    // The grid starts 200 left of and 400 below the origin; the last rule is at 2400 + 16 * 500 =
    // 10400, where the verticals end.
    for (int i = 0; i <= 16; ++i)
        EXPECT_EQ(t.traits[i], QLineF(800, 2400 + 500 * i, 800 + 81 * u, 2400 + 500 * i)) << i;
    // Column edges in units: each column is 10 wide except the seventh, 60 to 71.
    const int verticales[] = {0, 10, 20, 30, 40, 50, 60, 71, 81};
    for (int k = 0; k < 9; ++k)
        EXPECT_EQ(t.traits[17 + k], QLineF(800 + verticales[k] * u, 2400, 800 + verticales[k] * u, 10400)) << k;
}

// The sheet prints on one page: title, eight headings on one line, the grid
// and the footer without page numbering; portrait unless the printer is set
// to landscape, where the table is 1 / 0.85 times wider.
TEST(TableauVierge, PrintsOnOnePage)
{
    QTemporaryDir dossier;
    // The footer's date is one run of French text.
    UserLocale::set(QLocale(QLocale::French, QLocale::France));
    const auto remise = qScopeGuard([] { UserLocale::reset(); });
    QStringList etats;
    mainWindowLink.message = [&](const QString &t) { etats << t; };
    for (const bool paysage : {false, true}) {
        const QString fichier =
            dossier.filePath(paysage ? QStringLiteral("paysage.pdf") : QStringLiteral("portrait.pdf"));
        RecordingPrinter p;
        p.setOrientation(paysage ? Printer::kLandscape : Printer::kPortrait);
        p.beginToPdf(fichier);
        mnuImprimerTableau_Click(p);
        EXPECT_EQ(p.Orientation(), paysage ? Printer::kLandscape : Printer::kPortrait);
        EXPECT_EQ(Printer::pdfPageCount(fichier), 1);
        const QStringList textes = p.textesPage(1);
        ASSERT_EQ(textes.size(), 10);
        EXPECT_EQ(textes[0], Msg(480));
        EXPECT_EQ(textes[1], Msg(5));
        EXPECT_EQ(textes[8], Msg(501));
        EXPECT_TRUE(textes[9].startsWith(Msg(483)));
        for (int c = 2; c <= 8; ++c)
            EXPECT_DOUBLE_EQ(p.textes[c].position.y(), p.textes[1].position.y());
        ASSERT_EQ(p.traits.size(), 26u);
        const double largeur = p.traits[0].trait.length();
        EXPECT_NEAR(largeur, 81 * uniteTableauVierge(paysage), 1);
    }
    EXPECT_NEAR(uniteTableauVierge(false), 0.85 * uniteTableauVierge(true), 1e-9);
    // Two messages per print, a progress text then an empty one, over two orientations.
    EXPECT_EQ(etats.size(), 4);
    EXPECT_EQ(etats[0], Msg(164, QStringLiteral("PDF")));
    EXPECT_TRUE(etats[1].isEmpty());

    // No printer and the file choice given up: no error box.
    RecordingPrinter sansFichier;
    // The empty path stands for a cancelled choice and must be queued before the command asks.
    Modal::queueAnswer(QStringLiteral("SaveFile"), QString());
    mnuImprimerTableau_Click(sansFichier);
    EXPECT_EQ(Modal::pendingAnswers(), 0);
    EXPECT_FALSE(sansFichier.jobOpen());
    EXPECT_TRUE(etats.last().isEmpty());
    // The link's lambda refers to the local list, so it must not outlive this test.
    mainWindowLink = {};
}
