#include "platform/HelpViewer.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileInfo>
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

// A help file's context ids reach their topics through the alias list beside
// it; the help window takes the topic's title, and an id the list does not
// map is an anchor of the page itself.
TEST(HelpViewer, ContextIdsReachTheirOwnTopicsThroughTheAliasList)
{
    QTemporaryDir dossier;
    const auto ecrit = [&](const QString &nom, const QByteArray &texte) {
        QDir().mkpath(QFileInfo(dossier.filePath(nom)).path());
        QFile f(dossier.filePath(nom));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(texte);
    };
    ecrit(QStringLiteral("Aide.html"),
          "<html><head><title>Sommaire</title></head><body><a name=\"9\">x</a></body></html>");
    ecrit(QStringLiteral("Aide.alias"),
          "# id = sujet\n10014 = sujets/plein.html\n 10015=sujets/depense.html#lignes \n");
    ecrit(QStringLiteral("sujets/plein.html"),
          "<html><head><meta charset=\"utf-8\"><title>Saisie d'un plein</title></head><body>p</body></html>");
    ecrit(QStringLiteral("sujets/depense.html"),
          "<html><head><title>Dépense</title></head><body><h2 id=\"lignes\">L</h2></body></html>");
    const QString page = dossier.filePath(QStringLiteral("Aide.html"));
    const struct
    {
        int32_t id;
        const char *fichier;
        const char *ancre;
        const char *titre;
    } cas[] = {
        {10014, "sujets/plein.html", "", "Saisie d'un plein"},
        {10015, "sujets/depense.html", "lignes", "Dépense"},
        {9, "Aide.html", "9", "Sommaire"},
        {0, "Aide.html", "", "Sommaire"},
    };
    for (const auto &c : cas) {
        const int32_t aide = HelpViewer::showTopic(page, QStringLiteral("sujets"), c.id);
        const QUrl montre = HelpViewer::shownSource(aide);
        EXPECT_EQ(montre.toLocalFile(), dossier.filePath(QString::fromUtf8(c.fichier))) << c.id;
        EXPECT_EQ(montre.fragment(), QString::fromUtf8(c.ancre)) << c.id;
        EXPECT_EQ(HelpViewer::shownTitle(aide), QString::fromUtf8(c.titre)) << c.id;
    }
    HelpViewer::closeWindow(HelpViewer::showTopic(page, QStringLiteral("sujets")));
}
