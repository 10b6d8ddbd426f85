/*
 * Checks the registry exports, the version facts and window transparency against what they leave
 * behind, not just their return codes. Registry values are read back from the JSON store itself,
 * and Run key values from the desktop entry written in their place. The registry tests share one
 * store and one autostart folder, so each removes what it made. The transparency test needs a real
 * widget, because the exports find windows by their native id.
 */
#include "common/tests/TavText.h"
#include "platform/Registry.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QWidget>
#include <gtest/gtest.h>

using namespace TavAbi;

namespace {
// The temporary strings live until the end of the full expression, so they are still valid during
// the call and are freed after it.
int32_t setString(uint32_t root, const QString &key, const QString &name, uint32_t type, const QString &value)
{
    return TavSetRegString(root, TavText(key).get(), TavText(name).get(), type, TavText(value).get());
}

int32_t deleteValue(uint32_t root, const QString &key, const QString &name)
{
    return TavDelRegVal(root, TavText(key).get(), TavText(name).get());
}

// Reads the store without going through the exports, and only under the current user's root. A
// store that is absent or not valid JSON gives an empty object, the same as a key without values.
QJsonObject storedValues(const QString &key)
{
    QFile file(Registry::filePath());
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QJsonDocument::fromJson(file.readAll())
        .object()
        .value(QStringLiteral("HKEY_CURRENT_USER\\") + key)
        .toObject();
}
} // namespace

TEST(Registry, SetReplaceAndDeleteAValue)
{
    const QString key = QStringLiteral("Software\\Odomia\\Essai");
    EXPECT_EQ(setString(kTavCurrentUser, key, QStringLiteral("Nom"), 0, QStringLiteral("un")), 0);
    // The second name differs only in case, so it replaces the data while the first spelling,
    // "Nom", stays in the store.
    EXPECT_EQ(setString(kTavCurrentUser, key, QStringLiteral("nom"), 0, QStringLiteral("Été")), 0);
    const QJsonObject values = storedValues(key);
    ASSERT_EQ(values.size(), 1) << "names compare without regard to case";
    EXPECT_EQ(values.value(QStringLiteral("Nom")).toObject().value(QStringLiteral("data")).toString(),
              QStringLiteral("Été"));
    // Both calls passed type 0, which is stored as 1.
    EXPECT_EQ(values.value(QStringLiteral("Nom")).toObject().value(QStringLiteral("type")).toInt(), 1);

    EXPECT_EQ(deleteValue(kTavCurrentUser, key, QStringLiteral("NOM")), 0);
    // The value went with the call before, whose name was in capitals; a missing value and a
    // missing key both give 2.
    EXPECT_EQ(deleteValue(kTavCurrentUser, key, QStringLiteral("Nom")), 2);
    EXPECT_EQ(deleteValue(kTavCurrentUser, QStringLiteral("Software\\Absent"), QStringLiteral("Nom")), 2);
    // The machine-wide root is refused with 5, for setting and deleting alike.
    EXPECT_EQ(setString(kTavLocalMachine, key, QStringLiteral("Nom"), 1, QStringLiteral("x")), 5);
    EXPECT_EQ(deleteValue(kTavLocalMachine, key, QStringLiteral("Nom")), 5);

    // A store that cannot be read is reported, never written over.
    QFile store(Registry::filePath());
    ASSERT_TRUE(store.open(QIODevice::WriteOnly));
    store.write("{ abîmé");
    // Closing flushes the bytes, so the export meets the damaged content and not an empty file.
    store.close();
    EXPECT_EQ(setString(kTavCurrentUser, key, QStringLiteral("Nom"), 1, QStringLiteral("x")), 1009);
    ASSERT_TRUE(store.open(QIODevice::ReadOnly));
    EXPECT_EQ(store.readAll(), QByteArray("{ abîmé"));
    store.close();
    // Without this the unreadable store would make later registry calls fail.
    store.remove();
}

TEST(Registry, RunKeyValuesAreAutostartEntries)
{
    const QString runKey = Registry::kRunKey;
    const QString entry = Registry::autostartFolder() + QStringLiteral("/Odomia.desktop");
    // Ends the test before anything is written if the entries would land outside the configured
    // folder.
    ASSERT_TRUE(Registry::autostartFolder().startsWith(qEnvironmentVariable("XDG_CONFIG_HOME")));

    const QString command = QStringLiteral("\"/opt/Mes Programmes/Odomia\" /hide");
    EXPECT_EQ(setString(kTavCurrentUser, runKey, QStringLiteral("Odomia"), 1, command), 0);
    QFile file(entry);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(file.readAll());
    file.close();
    EXPECT_TRUE(text.startsWith(QStringLiteral("[Desktop Entry]\n")));
    EXPECT_TRUE(text.contains(QStringLiteral("\nExec=\"/opt/Mes Programmes/Odomia\" /hide\n"))) << qPrintable(text);
    EXPECT_TRUE(storedValues(runKey).isEmpty()) << "run values live only in the entry";

    // Characters with a meaning on an Exec line stay plain characters.
    EXPECT_EQ(
        setString(kTavCurrentUser, runKey, QStringLiteral("Odomia"), 1, QStringLiteral("\"/opt/a$b%c\\d\" /hide")), 0);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // Two rounds of escaping add up. Inside the quotes $ and the backslash each get a backslash,
    // then the entry's string form doubles every backslash: $ ends up behind two of them, and one
    // backslash becomes four. The percent sign is doubled, as a single one would start a field
    // code.
    EXPECT_TRUE(
        QString::fromUtf8(file.readAll()).contains(QStringLiteral("\nExec=\"/opt/a\\\\$b%%c\\\\\\\\d\" /hide\n")));
    file.close();

    EXPECT_EQ(deleteValue(kTavCurrentUser, runKey, QStringLiteral("Odomia")), 0);
    EXPECT_FALSE(QFile::exists(entry));
    EXPECT_EQ(deleteValue(kTavCurrentUser, runKey, QStringLiteral("Odomia")), 2);
    // The name becomes the file name of the entry, so one that leads out of the autostart folder
    // is refused.
    EXPECT_EQ(setString(kTavCurrentUser, runKey, QStringLiteral("../evil"), 1, command), Registry::kInvalidName);
}

TEST(SystemFacts, VersionOfOurOwnFiles)
{
    EXPECT_EQ(taken(TavGetVersionInformation(TavText(QStringLiteral("libTavCommon.so")).ref())),
              QStringLiteral("4.4.0.0"));
    EXPECT_EQ(taken(TavGetVersionInformation(TavText(QStringLiteral("odomia")).ref())), QStringLiteral("4.4.0.0"));
    // Found but without a known version, which is a different answer from the one for a file that
    // does not exist.
    EXPECT_EQ(taken(TavGetVersionInformation(TavText(QStringLiteral("langages")).ref())),
              QStringLiteral("Version Inconnue"));
    EXPECT_EQ(taken(TavGetVersionInformation(TavText(QStringLiteral("absent.so")).ref())),
              QStringLiteral("Fichier inconnu"));
    const QString system = taken(TavGetSystemDirectory());
    // An empty folder would turn the next check into a look at the root of the file system.
    ASSERT_FALSE(system.isEmpty());
    EXPECT_TRUE(QFile::exists(system + QStringLiteral("/libc.so.6")));
    EXPECT_EQ(taken(TavGetVersionInformation(TavText(QStringLiteral("libc.so.6")).ref())),
              QStringLiteral("Version Inconnue"));
    EXPECT_EQ(TavIs64bits(), 1);
}

TEST(SystemFacts, TransparencyNeedsTheLayeredMark)
{
    QWidget window;
    window.show();
    // Asking for winId makes sure the native window exists; topLevelWindow compares with
    // internalWinId, which is 0 before that.
    const TavWindow id = window.winId();
    // The call answers -1 even when it changes nothing, so the opacity itself has to be read.
    EXPECT_EQ(TavChangeTransparence(id, 128), -1);
    EXPECT_DOUBLE_EQ(window.windowOpacity(), 1.0) << "no effect before the window is made layered";
    EXPECT_EQ(TavActiveTransparence(id), -1);
    // Only the low byte counts: 0x100 is masked off and 51 / 255 gives 0.2.
    EXPECT_EQ(TavChangeTransparence(id, 0x100 | 51), -1);
    EXPECT_NEAR(window.windowOpacity(), 0.2, 0.01);
    EXPECT_EQ(TavDesactiveTransparence(id), -1);
    EXPECT_DOUBLE_EQ(window.windowOpacity(), 1.0);
    // The mark is already gone, so this second call finds nothing to undo and still answers -1.
    EXPECT_EQ(TavDesactiveTransparence(id), -1);
    EXPECT_EQ(TavActiveTransparence(0), -1) << "an unknown window goes unreported";
}
