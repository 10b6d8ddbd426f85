/*
 * These tests compress files with ZlibTool and decompress them again, comparing bytes, then check
 * what failures leave on disk. The tool takes its file names from two fields and reports through a
 * status code, so the tests set both fields before each call. They work with real files in a
 * temporary folder.
 */
#include "platform/ZlibTool.h"

#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {
// Returns nothing because ASSERT_TRUE needs a void function; a failed open leaves only this
// helper, and the caller goes on. The file is flushed and closed when f goes out of scope, before
// the tool reads it.
void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

QByteArray readFile(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Uses a new tool for each call, so no state passes from one run to the next.
int run(const QString &in, const QString &out, bool compress)
{
    ZlibTool tool;
    tool.InputFile = in;
    tool.OutputFile = out;
    return compress ? tool.Compress() : tool.Decompress();
}
} // namespace

TEST(ZlibTool, RoundTripIsByteForByte)
{
    QTemporaryDir dir;
    // Empty, small, and larger than one chunk with incompressible bytes.
    QByteArray big(200 * 1024, Qt::Uninitialized);
    QRandomGenerator gen(7);
    for (char &c : big)
        c = static_cast<char>(gen.bounded(256));
    // The explicit length of 17 carries the text past its embedded zero byte, where a plain C
    // string would stop after 13 characters; it also takes in the literal's final zero.
    for (const QByteArray &data : {QByteArray(), QByteArray("4.4  parcours\0\x01\xff", 17), big}) {
        const QString src = dir.filePath(QStringLiteral("src")), zip = dir.filePath(QStringLiteral("src.zlib")),
                      back = dir.filePath(QStringLiteral("back"));
        writeFile(src, data);
        ASSERT_EQ(run(src, zip, true), ZlibTool::Ok);
        // A zlib stream: header byte 0x78.
        EXPECT_EQ(static_cast<unsigned char>(readFile(zip).at(0)), 0x78);
        ASSERT_EQ(run(zip, back, false), ZlibTool::Ok);
        EXPECT_EQ(readFile(back), data) << data.size();
    }
}

TEST(ZlibTool, FailuresLeaveNoOutputAndKeepTheOldFile)
{
    QTemporaryDir dir;
    const QString src = dir.filePath(QStringLiteral("src"));
    writeFile(src, QByteArray(5000, 'a'));

    // Missing input, output in a folder that does not exist.
    ZlibTool tool;
    tool.InputFile = dir.filePath(QStringLiteral("absent"));
    tool.OutputFile = dir.filePath(QStringLiteral("out.zlib"));
    EXPECT_EQ(tool.Compress(), ZlibTool::InputUnreadable);
    EXPECT_FALSE(tool.ErrorText().isEmpty());
    EXPECT_FALSE(QFileInfo::exists(tool.OutputFile));
    EXPECT_EQ(run(src, dir.filePath(QStringLiteral("no/such/out.zlib")), true), ZlibTool::OutputUnwritable);

    // A damaged or cut stream does not replace what the output held.
    const QString zip = dir.filePath(QStringLiteral("src.zlib"));
    ASSERT_EQ(run(src, zip, true), ZlibTool::Ok);
    const QByteArray good = readFile(zip);
    const QString target = dir.filePath(QStringLiteral("target"));
    writeFile(target, "keep me");
    const QString bad = dir.filePath(QStringLiteral("bad.zlib"));
    // Three kinds of damage: a stream cut in half, bytes that are no stream at all, and a complete
    // stream followed by extra bytes. The last decodes fully yet must still be refused.
    for (const QByteArray &broken : {good.left(good.size() / 2), QByteArray("not zlib at all"), good + "tail"}) {
        writeFile(bad, broken);
        EXPECT_EQ(run(bad, target, false), ZlibTool::DataError) << broken.size();
        // The old content has to survive even when the fault shows only at the end of the input,
        // so the target cannot be emptied before decoding has succeeded.
        EXPECT_EQ(readFile(target), QByteArray("keep me"));
    }
}
