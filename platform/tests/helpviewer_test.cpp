#include "platform/HelpViewer.h"

#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

// Help asked from a modal dialog belongs to it, so the dialog does not block
// it: it can be read and closed while the dialog stays open.
TEST(HelpViewer, HelpFromAModalDialogIsNotBlockedByIt)
{
    QTemporaryDir dossier;
    const QString page = dossier.filePath(QStringLiteral("aide.html"));
    QFile f(page);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("<html><head><title>Aide</title></head><body><a name=\"7\">x</a></body></html>");
    f.close();

    QDialog dialogue;
    dialogue.setWindowModality(Qt::ApplicationModal);
    dialogue.show();
    ASSERT_EQ(QApplication::activeModalWidget(), &dialogue);

    const int32_t aide = HelpViewer::showTopic(page, QStringLiteral("essai"), 7);
    auto *fenetre = dialogue.findChild<QWidget *>(QStringLiteral("HelpViewer"));
    ASSERT_NE(fenetre, nullptr);
    EXPECT_TRUE(fenetre->isWindow());
    EXPECT_TRUE(fenetre->isVisible());
    EXPECT_EQ(HelpViewer::shownSource(aide).fragment(), QStringLiteral("7"));
    HelpViewer::closeWindow(aide);
    dialogue.close();
}
