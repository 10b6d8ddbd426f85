#include "platform/Paths.h"
#include "platform/SettingsStore.h"

#include <QDir>
#include <gtest/gtest.h>

TEST(SettingsStore, RoundTripInAPrivateFolder)
{
    // The test main points the per-user folders at a temporary folder.
    ASSERT_FALSE(SettingsStore::filePath().startsWith(QDir::homePath() + QStringLiteral("/.config")));
    EXPECT_EQ(SettingsStore::get(QStringLiteral("Options"), QStringLiteral("Langage"), QStringLiteral("x")), QStringLiteral("x"));

    SettingsStore::save(QStringLiteral("Options"), QStringLiteral("Langage"), QStringLiteral("Français"));
    SettingsStore::save(QStringLiteral("Options"), QStringLiteral("ColPlein0"), 7);
    SettingsStore::save(QStringLiteral("Position"), QStringLiteral("Top"), 100);
    EXPECT_EQ(SettingsStore::get(QStringLiteral("Options"), QStringLiteral("Langage")), QStringLiteral("Français"));
    EXPECT_EQ(SettingsStore::get(QStringLiteral("Options"), QStringLiteral("ColPlein0")), QStringLiteral("7"));
    EXPECT_EQ(SettingsStore::allOf(QStringLiteral("Options")).size(), 2);

    SettingsStore::deleteKey(QStringLiteral("Options"), QStringLiteral("ColPlein0"));
    EXPECT_EQ(SettingsStore::get(QStringLiteral("Options"), QStringLiteral("ColPlein0"), QStringLiteral("d")), QStringLiteral("d"));
    SettingsStore::deleteSection(QStringLiteral("Options"));
    EXPECT_TRUE(SettingsStore::allOf(QStringLiteral("Options")).isEmpty());
    EXPECT_EQ(SettingsStore::get(QStringLiteral("Position"), QStringLiteral("Top")), QStringLiteral("100"));
}
