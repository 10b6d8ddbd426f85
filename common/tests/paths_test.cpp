/*
 * Checks the exports that split paths and those that read, count and create files. Arguments go in
 * through TavText and results come back through taken, so each string is freed on the way. The
 * file tests work in a temporary folder that disappears with its QTemporaryDir. Failures show in
 * two places, the thread's error record or the caller's own number and description, and the tests
 * check which one is used.
 */
#include "common/tests/TavText.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace TavAbi;

namespace {
// The argument is a named local, so it outlives both the call and the copy that taken makes of the
// result.
QString call(TavString (*fn)(TavString) noexcept, const QString &argument)
{
    const TavText text(argument);
    return taken(fn(text.get()));
}

// Opened without text mode, so line ends reach the disk exactly as given, and an earlier content
// is cut off. A failed ASSERT leaves only this helper; the calling test goes on.
void writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}
} // namespace

TEST(PathSplitting, FolderNameExtensionAndStem)
{
    struct Case
    {
        const char *path, *folder, *name, *extension, *stem;
    };
    // The extension starts after the last dot of the whole path, even one in a folder:
    // "/dossier.old/fichier" gives "old/fichier" and the stem "/dossier". A path without any
    // separator has neither folder nor name, so "fichier.txt" yields only an extension and a stem.
    const Case cases[] = {
        {"/dossier/fichier.txt", "/dossier", "fichier.txt", "txt", "/dossier/fichier"},
        {"C:\\dossier\\fichier.txt", "C:\\dossier", "fichier.txt", "txt", "C:\\dossier\\fichier"},
        {"/home/u/", "/home/u", "", "", "/home/u/"},
        {"/dossier.old/fichier", "/dossier.old", "fichier", "old/fichier", "/dossier"},
        {"/d/.profile", "/d", ".profile", "profile", "/d/"},
        {".profile", "", "", "profile", ""},
        {"/d/archive.tar.gz", "/d", "archive.tar.gz", "gz", "/d/archive.tar"},
        {"fichier.txt", "", "", "txt", "fichier"},
        {"/fichier", "", "fichier", "", "/fichier"},
        {"", "", "", "", ""},
    };
    for (const Case &c : cases) {
        const QString path = QString::fromUtf8(c.path);
        EXPECT_EQ(call(TavGetPath, path), QString::fromUtf8(c.folder)) << c.path;
        EXPECT_EQ(call(TavGetFileName, path), QString::fromUtf8(c.name)) << c.path;
        EXPECT_EQ(call(TavGetExtension, path), QString::fromUtf8(c.extension)) << c.path;
        EXPECT_EQ(call(TavStrWithoutExt, path), QString::fromUtf8(c.stem)) << c.path;
        EXPECT_EQ(takenErrorNumber(), 0) << c.path;
    }
}

TEST(PathSplitting, TooLongForASixteenBitPositionIsAnOverflow)
{
    // Both calls return an empty text, the first because there is no separator, so only the error
    // number tells them apart. The added slash makes 32768 characters, one more than a signed
    // 16-bit position can hold.
    EXPECT_EQ(call(TavGetFileName, QString(32767, QLatin1Char('a'))), QString());
    EXPECT_EQ(takenErrorNumber(), 0);
    EXPECT_EQ(call(TavGetFileName, QStringLiteral("/") + QString(32767, QLatin1Char('a'))), QString());
    EXPECT_EQ(takenErrorNumber(), 6);
}

TEST(Files, LineCounting)
{
    QTemporaryDir dir;
    struct Case
    {
        QByteArray bytes;
        int32_t lines;
    };
    // One CRLF is enough for lone line feeds to go uncounted, hence 1 for the mixed file. An empty
    // file gives -1, unlike the 0 of a file without a line end.
    const Case cases[] = {
        {"un\r\ndeux\r\n", 2}, {"un\ndeux\n", 2}, {"un\r\ndeux\ntrois\n", 1}, {"sans fin de ligne", 0}, {"", -1},
    };
    for (const Case &c : cases) {
        const QString path = dir.filePath(QStringLiteral("lignes.txt"));
        writeBytes(path, c.bytes);
        TavText text(path);
        EXPECT_EQ(TavNumberLineInFile(text.ref()), c.lines) << c.bytes.constData();
        // The path is passed by reference but must come back unchanged.
        EXPECT_EQ(text.text(), path);
    }
    TavText missing(dir.filePath(QStringLiteral("absent.txt")));
    EXPECT_EQ(TavNumberLineInFile(missing.ref()), 0);
    TavText folder(dir.path());
    EXPECT_EQ(TavNumberLineInFile(folder.ref()), 0);
}

TEST(Files, ReadingCreatesAMissingFileAndReportsAFolder)
{
    QTemporaryDir dir;
    const QString missing = dir.filePath(QStringLiteral("nouveau.txt"));
    int16_t number = 0;
    TavText description;
    EXPECT_EQ(taken(TavReadFileToBuffer(TavText(missing).get(), &number, description.ref())), QString());
    EXPECT_EQ(number, 0);
    EXPECT_TRUE(QFileInfo(missing).isFile());

    // The byte E9 is é in Latin-1 and is not valid UTF-8 at the end of a text, so the result shows
    // that the file is not decoded as UTF-8.
    writeBytes(missing, "caf\xe9");
    EXPECT_EQ(taken(TavReadFileToBuffer(TavText(missing).get(), &number, description.ref())), QStringLiteral("café"));

    EXPECT_EQ(taken(TavReadFileToBuffer(TavText(dir.path()).get(), &number, description.ref())), QString());
    EXPECT_EQ(number, 75);
    EXPECT_FALSE(description.text().isEmpty());
    EXPECT_EQ(takenErrorNumber(), 0) << "the export traps its own errors";
}

TEST(Files, FoldersAndQualifiedPaths)
{
    QTemporaryDir dir;
    TavText folder(dir.path());
    // A folder counts as an existing file too; yes is -1 and no is 0.
    EXPECT_EQ(TavFileExists(folder.ref()), -1);
    EXPECT_EQ(TavIsDir(folder.ref()), -1);
    TavText absent(dir.filePath(QStringLiteral("absent")));
    EXPECT_EQ(TavFileExists(absent.ref()), 0);

    const QString nested = dir.filePath(QStringLiteral("a/b/c"));
    // Neither a nor a/b exists yet, so the parents have to be made as well.
    EXPECT_EQ(TavCreateNestedFolders(TavText(nested).get()), -1);
    EXPECT_TRUE(QFileInfo(nested).isDir());

    EXPECT_EQ(taken(TavQualifyPath(TavText(QStringLiteral("/tmp")).ref())), QStringLiteral("/tmp/"));
    EXPECT_EQ(taken(TavQualifyPath(TavText(QStringLiteral("/tmp/")).ref())), QStringLiteral("/tmp/"));
    EXPECT_EQ(taken(TavQualifyPath(TavText(QString()).ref())), QStringLiteral("/"));
    EXPECT_TRUE(taken(TavGetTempDir()).endsWith(QLatin1Char('/')));
}
