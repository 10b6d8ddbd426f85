#include "core/ApplicationLink.h"
#include "mainwindow/MenuCommands.h"
#include "mainwindow/frmBlocNote.h"
#include "platform/Modal.h"
#include "store/Tables.h"

#include <QDialog>
#include <gtest/gtest.h>

TEST(MenuCommands, ModalWindowsOpenThroughTheModalHelper)
{
    // No data file is open: the properties have no file to describe.
    GLNomBase = QStringLiteral("Vide");
    GLCheminBase = QStringLiteral("Inconnu");
    for (const char *nom : {"frmImprimerMain", "frmPropriete", "frmCuveNiveau"})
        Modal::queueAnswer(QString::fromLatin1(nom), int(QDialog::Rejected));
    mnuImprimer_Click();
    mnuProprietes_Click();
    mnuNiveauCuve_Click();
    const QStringList vus = Modal::shownPrompts().mid(Modal::shownPrompts().size() - 3);
    EXPECT_EQ(vus, (QStringList{"frmImprimerMain", "frmPropriete", "frmCuveNiveau"}));
}

TEST(MenuCommands, OneNotepadAtATime)
{
    mnuBlocNotes_Click();
    frmBlocNote *premier = blocNoteOuvert();
    ASSERT_NE(premier, nullptr);
    EXPECT_TRUE(premier->isVisible());
    EXPECT_EQ(premier->parent(), nullptr);
    mnuBlocNotes_Click();
    EXPECT_EQ(blocNoteOuvert(), premier);
    premier->close();
}

// The reset and the language chooser belong to the program's top: the
// commands only hand over to it, and do nothing without it.
TEST(MenuCommands, SettingsResetAndLanguageGoToTheTop)
{
    const ApplicationLink avant = applicationLink;
    applicationLink = ApplicationLink{};
    mnuRegistre_Click();
    langue_Click();

    QStringList appels;
    applicationLink.reinitialiseReglages = [&] { appels << QStringLiteral("reinitialiseReglages"); };
    applicationLink.frmLangage = [&] { appels << QStringLiteral("frmLangage"); };
    mnuRegistre_Click();
    langue_Click();
    EXPECT_EQ(appels, (QStringList{"reinitialiseReglages", "frmLangage"}));
    EXPECT_TRUE(Modal::shownPrompts().isEmpty());
    applicationLink = avant;
}
