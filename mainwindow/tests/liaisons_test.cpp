// The entries of the main window that reach other windows or the program's
// top: archives, the toolbar's print and language keys, the settings reset
// and the internet-value panels.
#include "FenetreFixture_test.h"

#include "core/ApplicationLink.h"
#include "mainwindow/frmImprimerMain.h"
#include "store/frmRestaurer.h"

#include <QAction>
#include <QLabel>
#include <QTest>
#include <QToolBar>

namespace {

// Both the hooks and the window are replaced by these tests. The hooks they install capture local
// lists by reference, so the link saved in SetUp has to come back before the next test runs.
class Liaisons : public FenetreTest
{
protected:
    void SetUp() override
    {
        FenetreTest::SetUp();
        avant = applicationLink;
        GLCheminSauvegarde = dossier.path();
    }
    void TearDown() override
    {
        // The link is put back first, so the base teardown already runs without the test's hooks.
        applicationLink = avant;
        FenetreTest::TearDown();
    }

    // The window loaded again over the top's hooks as they are now.
    void recharge()
    {
        // Destroying the old window before building the next keeps two main windows from existing
        // at once; the assignment alone would build the new one first.
        fenetre.reset();
        fenetre = std::make_unique<frmMain>();
        fenetre->Timer1->stop();
    }

    // Gives null for an unknown name, and the callers use the result unchecked.
    QAction *touche(const char *key) const
    {
        for (QAction *a : fenetre->Toolbar1->actions())
            if (a->objectName() == QLatin1String(key))
                return a;
        return nullptr;
    }

    ApplicationLink avant;
};

} // namespace

TEST_F(Liaisons, LesArchivesOuvrentLaFenetreDeRestaurationDansLeBonMode)
{
    QStringList tags;
    // Runs in place of the dialog's own loop. The cast relies on the handler being queued under
    // the name frmRestaurer, and Tag is read while the dialog still exists.
    const auto note = [&tags](QDialog &d) {
        tags << static_cast<frmRestaurer &>(d).Tag;
        return int(QDialog::Rejected);
    };
    Modal::queueHandler(QStringLiteral("frmRestaurer"), note);
    Modal::queueHandler(QStringLiteral("frmRestaurer"), note);
    ASSERT_TRUE(fenetre->mnuRestaure->isEnabled());
    ASSERT_TRUE(fenetre->mnuSupprimerArchive->isEnabled());
    fenetre->mnuRestaure->trigger();
    fenetre->mnuSupprimerArchive->trigger();
    EXPECT_EQ(tags, (QStringList{"RESTAURE", "SUPPRIMER"}));
}

TEST_F(Liaisons, LesTouchesImprimerEtLangueEtLeRegistre)
{
    // Without the program's top, its commands stay disabled.
    applicationLink = ApplicationLink{};
    // The window is rebuilt after each change of the hooks, because the enabled state is checked
    // on a window built with them in place.
    recharge();
    EXPECT_FALSE(touche("Langue")->isEnabled());
    EXPECT_FALSE(fenetre->mnuRegistre->isEnabled());

    QStringList appels;
    applicationLink.frmLangage = [&] { appels << QStringLiteral("frmLangage"); };
    applicationLink.reinitialiseReglages = [&] { appels << QStringLiteral("reinitialiseReglages"); };
    recharge();
    ASSERT_TRUE(touche("Langue")->isEnabled());
    ASSERT_TRUE(touche("Imprimer")->isEnabled());
    ASSERT_TRUE(fenetre->mnuRegistre->isEnabled());
    touche("Langue")->trigger();
    fenetre->mnuRegistre->trigger();
    EXPECT_EQ(appels, (QStringList{"frmLangage", "reinitialiseReglages"}));

    Modal::queueAnswer(QStringLiteral("frmImprimerMain"), int(QDialog::Rejected));
    touche("Imprimer")->trigger();
    // The list holds a single name, so neither hook command opened a modal window before the print
    // dialog.
    EXPECT_EQ(Modal::shownPrompts(), QStringList{QStringLiteral("frmImprimerMain")});
}

TEST_F(Liaisons, UnClicSurLesPanneauxDuBarilEtDuTauxRechargeLesValeursAvecSonAvis)
{
    QList<int16_t> appels;
    applicationLink.getInternetData = [&appels](int16_t avertir, const std::function<void()> &) { appels << avertir; };
    fenetre->show();
    for (const int panneau : {6, 7, 8, 1})
        QTest::mouseClick(fenetre->Panels(panneau), Qt::LeftButton);
    // Four panels are clicked but two calls are expected: the other two clicks must not reload
    // anything. Both calls pass -1 as avertir.
    EXPECT_EQ(appels, (QList<int16_t>{-1, -1}));
}
