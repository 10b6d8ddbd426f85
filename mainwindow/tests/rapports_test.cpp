/*
 * Triggers the report and summary actions of the main window and observes what opens. The summary
 * is modeless, so it is looked up among the top-level widgets, while the report is modal, so its
 * answer or handler is queued in Modal before the action runs. The report is tried first without
 * fill-ups and again once donnees() has supplied them.
 */
#include "FenetreFixture_test.h"

#include "reports/RapportsLink.h"
#include "reports/frmSynthese.h"

#include <QApplication>
#include <QToolBar>

// The report menus and toolbar keys work, and the summary opens modeless over
// the main window, one at a time.
TEST_F(FenetreTest, RapportsEtSynthesesOuverts)
{
    for (QAction *a : {fenetre->mnuRapport, fenetre->mnuSynthese, fenetre->mnuRapportGeneral, fenetre->mnuPeriodicite})
        EXPECT_TRUE(a->isEnabled()) << a->objectName().toStdString();
    for (const char *cle : {"Rapport", "Synthese", "Periodicite"}) {
        QAction *touche = fenetre->Toolbar1->findChild<QAction *>(QString::fromLatin1(cle));
        ASSERT_NE(touche, nullptr) << cle;
        EXPECT_TRUE(touche->isEnabled()) << cle;
    }
    EXPECT_TRUE(static_cast<bool>(rapportsLink.iconeXP));

    // Counts by type, so two summaries open together would give 2.
    auto syntheses = [] {
        int n = 0;
        for (QWidget *w : QApplication::topLevelWidgets())
            n += qobject_cast<frmSynthese *>(w) != nullptr;
        return n;
    };
    fenetre->mnuPeriodicite->trigger();
    fenetre->mnuSynthese->trigger();
    EXPECT_EQ(syntheses(), 1);
    frmSynthese *ouverte = nullptr;
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *s = qobject_cast<frmSynthese *>(w))
            ouverte = s;
    ASSERT_NE(ouverte, nullptr);
    EXPECT_EQ(ouverte->Tag, QStringLiteral("SYNTHESE"));
    EXPECT_EQ(ouverte->parentWidget(), fenetre.get());

    // Without any fill-up there is no report: a notice and no window.
    Modal::queueAnswer(QStringLiteral("frmORVMsgBox"), 1);
    fenetre->mnuRapport->trigger();
    // An empty queue proves that the notice was shown and took the queued answer.
    EXPECT_EQ(Modal::pendingAnswers(), 0);
    ASSERT_FALSE(Modal::shownPrompts().isEmpty());
    EXPECT_EQ(Modal::shownPrompts().last(), Msg(167));
    int rapports = 0;
    Modal::queueHandler(QStringLiteral("frmRapport"), [&rapports](QDialog &) {
        ++rapports;
        return 0;
    });
    // With fill-ups present the same action gets past the notice and reaches the frmRapport
    // handler, which counts the call and closes with 0.
    donnees();
    fenetre->mnuRapport->trigger();
    EXPECT_EQ(rapports, 1);
    EXPECT_EQ(Modal::pendingAnswers(), 0);
    delete ouverte;
}
