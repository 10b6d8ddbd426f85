#include "mainwindow/MenuCommands.h"
#include "mainwindow/frmBlocNote.h"
#include "platform/Modal.h"
#include "platform/SettingsStore.h"

#include <QDialog>
#include <gtest/gtest.h>

TEST(MenuCommands, ModalWindowsOpenThroughTheModalHelper)
{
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

// Answered No nothing changes; answered Yes every section but the silenced
// questions goes, and the program ends.
TEST(MenuCommands, SettingsReset)
{
    for (const char *section : {"Options", "Position", "Impression", "DialogBox"})
        SettingsStore::save(QString::fromLatin1(section), QStringLiteral("cle"), 1);
    bool fini = false;
    Modal::queueAnswer(QStringLiteral("frmORVMsgBox"), Modal::No);
    mnuRegistre_Click([&] { fini = true; });
    EXPECT_FALSE(fini);
    EXPECT_EQ(SettingsStore::get(QStringLiteral("Options"), QStringLiteral("cle")), QStringLiteral("1"));

    Modal::queueAnswer(QStringLiteral("frmORVMsgBox"), Modal::Yes);
    mnuRegistre_Click([&] { fini = true; });
    EXPECT_TRUE(fini);
    for (const char *section : {"Options", "Position", "Impression"})
        EXPECT_TRUE(SettingsStore::allOf(QString::fromLatin1(section)).isEmpty()) << section;
    EXPECT_EQ(SettingsStore::get(QStringLiteral("DialogBox"), QStringLiteral("cle")), QStringLiteral("1"));
}
