/*
 * Checks the two windows that ask what to print, by clicking their real buttons and reading back
 * the shared settings. The chooser for statistics and reports runs through the modal helper, where
 * a queued handler plays the user, and it answers its caller through a tag string as well as its
 * result. The main window's dialog is shown directly and prints a grid to a PDF through the shared
 * printer. Settings, printer and print links are global, so each test sets the values it relies on
 * before it opens a window.
 */
#include "core/Settings.h"
#include "core/frmImprimer.h"
#include "mainwindow/frmImprimerMain.h"
#include "platform/FlexGrid.h"
#include "platform/Modal.h"
#include "platform/Printer.h"
#include "platform/ZebButton6.h"
#include "store/Impression.h"
#include "store/Tables.h"

#include <QCheckBox>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// The first four values belong to the statistics and the last three to the report, in the order
// that reglages() returns them.
void reglagesImpression(int32_t a, int32_t b, int32_t c, int32_t d, int32_t e, int32_t f, int32_t g)
{
    GLImpression_stat_legende = a;
    GLImpression_stat_graph_principal = b;
    GLImpression_stat_graph_parcours = c;
    GLImpression_stat_graph_frais = d;
    GLImpression_rapport_legende = e;
    GLImpression_rapport_graph = f;
    GLImpression_rapport_listing = g;
}

// Reading all seven at once lets one comparison show both the stored group and the group that had
// to stay untouched.
std::vector<int32_t> reglages()
{
    return {GLImpression_stat_legende,     GLImpression_stat_graph_principal, GLImpression_stat_graph_parcours,
            GLImpression_stat_graph_frais, GLImpression_rapport_legende,      GLImpression_rapport_graph,
            GLImpression_rapport_listing};
}

// Shows the chooser for a caller through the modal helper; act drives it.
int choisis(const QString &tag, QString &tagAppelant, const std::function<void(frmImprimer &)> &act)
{
    // The form holds a pointer to the caller's string, so a test sees the tag change while the
    // window is still open. The handler must be queued before exec, which runs it in place of a
    // user.
    frmImprimer f;
    f.Tag = tag;
    f.TagAppelant = &tagAppelant;
    Modal::queueHandler(QStringLiteral("frmImprimer"), [&](QDialog &d) {
        d.show();
        act(static_cast<frmImprimer &>(d));
        return d.result();
    });
    return Modal::exec(f);
}

} // namespace

TEST(frmImprimer, StatisticsBoxesAreStoredOrLeftAsTheyWere)
{
    reglagesImpression(1, 0, 1, 1, 1, 1, 1);
    // Starting from the cancel mark makes the clearing visible.
    QString tag = QStringLiteral("annuler");
    // Unticking every box and confirming stores zeros; the caller's tag is
    // cleared, which is no cancellation.
    int result = choisis(QStringLiteral("stat"), tag, [&](frmImprimer &f) {
        EXPECT_TRUE(tag.isEmpty());
        // These follow the settings 1, 0, 1, 1 stored above.
        const bool attendu[] = {true, false, true, true};
        for (int i = 0; i < 4; ++i) {
            EXPECT_FALSE(f.chkStat[i]->isHidden());
            EXPECT_EQ(f.chkStat[i]->isChecked(), attendu[i]) << i;
            f.chkStat[i]->setChecked(false);
        }
        for (QCheckBox *box : f.chkRapport)
            EXPECT_TRUE(box->isHidden());
        QTest::mouseClick(f.cmdImprimer, Qt::LeftButton);
    });
    EXPECT_EQ(result, QDialog::Accepted);
    EXPECT_EQ(reglages(), (std::vector<int32_t>{0, 0, 0, 0, 1, 1, 1}));
    EXPECT_TRUE(tag.isEmpty());

    // Cancelling after changes keeps the settings and marks the caller.
    choisis(QStringLiteral("stat"), tag, [](frmImprimer &f) {
        f.chkStat[2]->setChecked(true);
        QTest::mouseClick(f.cmdAnnuler, Qt::LeftButton);
    });
    EXPECT_EQ(reglages(), (std::vector<int32_t>{0, 0, 0, 0, 1, 1, 1}));
    // The tag was empty before this second run, so the mark comes from the cancel button.
    EXPECT_EQ(tag, QStringLiteral("annuler"));
}

TEST(frmImprimer, ReportBoxesStandInTheStatisticsColumn)
{
    reglagesImpression(1, 1, 1, 1, 1, 0, 1);
    QString tag = QStringLiteral("x");
    choisis(QStringLiteral("rapport"), tag, [&](frmImprimer &f) {
        for (int i = 0; i < 3; ++i) {
            EXPECT_FALSE(f.chkRapport[i]->isHidden());
            // Both groups share one place in the window, which works because only one of them is
            // shown at a time.
            EXPECT_EQ(f.chkRapport[i]->x(), f.chkStat[0]->x());
        }
        for (QCheckBox *box : f.chkStat)
            EXPECT_TRUE(box->isHidden());
        EXPECT_FALSE(f.chkRapport[1]->isChecked());
        // Becoming active again presets the boxes from the settings anew.
        f.chkRapport[1]->setChecked(true);
        // A fresh value shows that the second activation clears the tag again.
        tag = QStringLiteral("y");
        f.Form_Activate();
        // The tick just made was never stored, so the setting, still 0, wins.
        EXPECT_FALSE(f.chkRapport[1]->isChecked());
        EXPECT_TRUE(tag.isEmpty());
        f.chkRapport[0]->setChecked(false);
        QTest::mouseClick(f.cmdImprimer, Qt::LeftButton);
    });
    // The report settings go from 1, 0, 1 to 0, 0, 1, since only the first box was unticked after
    // the last preset.
    EXPECT_EQ(reglages(), (std::vector<int32_t>{1, 1, 1, 1, 0, 0, 1}));
}

TEST(frmImprimerMain, StoresTheChoicesAndGivesBackTheSelection)
{
    GLImprimerPlein = 1;
    GLImprimerDepense = 0;
    GLImprimerTout = false;
    // The widget owns the grid and deletes it at the end of the test, while the print link keeps
    // only a plain pointer.
    QWidget fenetre;
    auto *pleins = new FlexGrid(&fenetre);
    pleins->setCols(3);
    pleins->setRows(9);
    pleins->setFixedRows(1);
    for (int r = 1; r < 9; ++r)
        pleins->setTextMatrix(r, 2, QStringLiteral("ligne %1").arg(r));
    // A selection made from the bottom upwards.
    pleins->setRow(6);
    pleins->setCol(2);
    pleins->setRowSel(3);
    pleins->setColSel(1);
    impressionLink.MSFlexGridCarnet = pleins;
    impressionLink.ColPlein = [] { return std::vector<int16_t>{5, 14, 17}; };

    QTemporaryDir dossier;
    const QString fichier = dossier.filePath(QStringLiteral("selection.pdf"));
    // The job is opened on a file beforehand, so the click prints there without asking for one.
    printer().beginToPdf(fichier);
    frmImprimerMain f;
    EXPECT_TRUE(f.chkPlein->isChecked());
    EXPECT_FALSE(f.chkDepense->isChecked());
    EXPECT_TRUE(f.optSelection->isChecked());
    f.show();
    QTest::mouseClick(f.cmdImprimer, Qt::LeftButton);
    EXPECT_EQ(f.result(), QDialog::Accepted);
    EXPECT_EQ(Printer::pdfPageCount(fichier), 1);
    // The selection ran from row 6 up to row 3 and comes back with its ends swapped, 3 to 6: the
    // same rows, now from the top. The columns keep their direction, 2 to 1.
    EXPECT_EQ(pleins->Row(), 3);
    EXPECT_EQ(pleins->RowSel(), 6);
    EXPECT_EQ(pleins->Col(), 2);
    EXPECT_EQ(pleins->ColSel(), 1);
    EXPECT_FALSE(pleins->isHidden());
    // Printing happens once: a second click would open another job (and ask
    // for a file, which fails the test).
    QTest::mouseClick(f.cmdImprimer, Qt::LeftButton);
    EXPECT_FALSE(printer().jobOpen());

    // Neither box ticked: the choices are stored, nothing is printed.
    frmImprimerMain rien;
    // The expense box needs no click, as its setting is already 0.
    rien.chkPlein->setChecked(false);
    rien.optTout->setChecked(true);
    rien.show();
    QTest::mouseClick(rien.cmdImprimer, Qt::LeftButton);
    EXPECT_EQ(GLImprimerPlein, 0);
    EXPECT_EQ(GLImprimerDepense, 0);
    EXPECT_TRUE(GLImprimerTout);
    EXPECT_FALSE(printer().jobOpen());
    // Drops the pointer to the grid before the grid is destroyed, so that no later test prints
    // through it.
    impressionLink = {};
    GLImprimerPlein = 1;
    GLImprimerDepense = 1;
}
