/*
 * These tests save, read and delete settings by section and key through static calls on one store,
 * then check the file behind it. That file is shared by the tests of the run, so they use
 * different section names and count on finding those sections empty. A Batch holds back writing to
 * disk for as long as it lives.
 */
#include "platform/Paths.h"
#include "platform/SettingsStore.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

TEST(SettingsStore, RoundTripInAPrivateFolder)
{
    // The test main points the per-user folders at a temporary folder.
    ASSERT_FALSE(SettingsStore::filePath().startsWith(QDir::homePath() + QStringLiteral("/.config")));
    EXPECT_EQ(SettingsStore::get(QStringLiteral("Options"), QStringLiteral("Langage"), QStringLiteral("x")), QStringLiteral("x"));

    SettingsStore::save(QStringLiteral("Options"), QStringLiteral("Langage"), QStringLiteral("Français"));
    // The number is kept as text and reads back as "7".
    SettingsStore::save(QStringLiteral("Options"), QStringLiteral("ColPlein0"), 7);
    SettingsStore::save(QStringLiteral("Position"), QStringLiteral("Top"), 100);
    EXPECT_EQ(SettingsStore::get(QStringLiteral("Options"), QStringLiteral("Langage")), QStringLiteral("Français"));
    EXPECT_EQ(SettingsStore::get(QStringLiteral("Options"), QStringLiteral("ColPlein0")), QStringLiteral("7"));
    // Only the two keys of Options are counted; Top belongs to Position, which must also outlive
    // the deletion of Options below.
    EXPECT_EQ(SettingsStore::allOf(QStringLiteral("Options")).size(), 2);

    SettingsStore::deleteKey(QStringLiteral("Options"), QStringLiteral("ColPlein0"));
    EXPECT_EQ(SettingsStore::get(QStringLiteral("Options"), QStringLiteral("ColPlein0"), QStringLiteral("d")), QStringLiteral("d"));
    SettingsStore::deleteSection(QStringLiteral("Options"));
    EXPECT_TRUE(SettingsStore::allOf(QStringLiteral("Options")).isEmpty());
    EXPECT_EQ(SettingsStore::get(QStringLiteral("Position"), QStringLiteral("Top")), QStringLiteral("100"));
}

TEST(SettingsStore, ABatchWritesOnceAtItsEndAndReadsItsOwnWrites)
{
    const QString section = QStringLiteral("Lot");
    {
        SettingsStore::Batch batch;
        SettingsStore::save(section, QStringLiteral("a"), 1);
        {
            // Batches nest: the end of this inner one must not write, as the outer one is still
            // open.
            SettingsStore::Batch inner;
            SettingsStore::save(section, QStringLiteral("b"), 2);
        }
        EXPECT_EQ(SettingsStore::get(section, QStringLiteral("b")), QStringLiteral("2"));
        // Not on disk before the outer batch ends.
        QFile fichier(SettingsStore::filePath());
        // Either outcome passes: the file cannot be opened yet, or it can and does not hold the
        // section.
        EXPECT_FALSE(fichier.open(QIODevice::ReadOnly) && fichier.readAll().contains("[Lot]"));
    }
    QFile fichier(SettingsStore::filePath());
    ASSERT_TRUE(fichier.open(QIODevice::ReadOnly));
    const QByteArray texte = fichier.readAll();
    // The raw layout is checked: bare line feeds, no blanks around the equals sign, and both keys
    // together under one header.
    EXPECT_TRUE(texte.contains("[Lot]\na=1\nb=2\n")) << texte.constData();
    SettingsStore::deleteSection(section);
}
