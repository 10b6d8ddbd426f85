#include "app/Bureau.h"

#include <QApplication>
#include <QFile>
#include <QIcon>
#include <QImage>
#include <QWidget>
#include <gtest/gtest.h>

namespace {
QString texteDe(const QString &chemin)
{
    QFile fichier(chemin);
    return fichier.open(QIODevice::ReadOnly) ? QString::fromUtf8(fichier.readAll()) : QString();
}
} // namespace

// The taskbar finds the menu entry, and so the icon, by the name the program
// gives; every window shows the program's icon.
TEST(Bureau, TheWindowsShowTheIconOfTheDesktopEntryThatNamesTheProgram)
{
    prepareIdentiteBureau();
    const QString id = QGuiApplication::desktopFileName();
    const QString paquet = QStringLiteral(ODOMIA_SOURCE_DIR "/packaging/");
    const QString entree = texteDe(paquet + id + QStringLiteral(".desktop.in"));
    EXPECT_TRUE(entree.contains(QStringLiteral("\nIcon=") + id + QLatin1Char('\n'))) << id.toStdString();
    EXPECT_TRUE(texteDe(paquet + id + QStringLiteral(".metainfo.xml"))
                    .contains(QStringLiteral("<launchable type=\"desktop-id\">") + id + QStringLiteral(".desktop<")));
    EXPECT_TRUE(QFile::exists(paquet + QStringLiteral("icons/hicolor/scalable/apps/") + id + QStringLiteral(".svg")));

    QWidget fenetre;
    for (const int taille : {16, 48, 256}) {
        const QImage image = fenetre.windowIcon().pixmap(taille).toImage();
        ASSERT_EQ(image.width(), taille);
        // Inside the dial, the drawing's blue tile.
        const QColor milieu = image.pixelColor(taille * 3 / 10, taille * 45 / 100);
        EXPECT_GT(milieu.blue(), milieu.red() + 40) << taille;
    }
}
