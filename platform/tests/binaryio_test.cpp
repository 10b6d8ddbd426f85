/*
 * Checks the binary field format byte by byte, then that the readers return what the writers
 * wrote. The written helper runs a set of writes on a BinaryWriter over a memory device and hands
 * back the bytes, which serve as the reference for BufferWriter. Fields carry no type mark, so
 * each read must follow the order and widths of the writes. The last tests cover input that ends
 * inside a field.
 */
#include "platform/BinaryIO.h"
#include "platform/VbError.h"

#include <QBuffer>
#include <functional>
#include <gtest/gtest.h>
#include <vector>

namespace {
QByteArray written(const std::function<void(BinaryWriter &)> &write)
{
    // The buffer writes straight into this array, which is returned with the device still open: a
    // writer that held bytes back would fail these tests.
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    BinaryWriter writer(buffer);
    write(writer);
    return bytes;
}
} // namespace

TEST(BinaryIO, ExactBytesOfEachFieldType)
{
    // Low byte first: -2 is 0xFFFE, so FE comes before FF. Expected values holding a zero byte
    // need their explicit length, as QByteArray would otherwise stop at the first zero.
    EXPECT_EQ(written([](BinaryWriter &w) { w.writeInteger(-2); }), QByteArray("\xFE\xFF", 2));
    EXPECT_EQ(written([](BinaryWriter &w) { w.writeLong(0x01020304); }), QByteArray("\x04\x03\x02\x01", 4));
    EXPECT_EQ(written([](BinaryWriter &w) { w.writeSingle(1.0f); }), QByteArray("\x00\x00\x80\x3F", 4));
    EXPECT_EQ(written([](BinaryWriter &w) { w.writeDouble(2.0); }), QByteArray("\0\0\0\0\0\0\0\x40", 8));
    // A date is its plain eight-byte double: 36526.5 is 0x40E1D5D000000000.
    EXPECT_EQ(written([](BinaryWriter &w) { w.writeDate(36526.5); }), QByteArray("\0\0\0\0\xD0\xD5\xE1\x40", 8));
    EXPECT_EQ(written([](BinaryWriter &w) { w.writeFixedText(QStringLiteral("é"), 3); }), QByteArray("\xE9  "));
    // The count takes two bytes and precedes the text: 2, then R and E9.
    EXPECT_EQ(written([](BinaryWriter &w) { w.writeCountedText(QStringLiteral("Ré")); }),
              QByteArray("\x02\x00R\xE9", 4));
}

TEST(BinaryIO, ReadsBackWhatWasWritten)
{
    QByteArray bytes = written([](BinaryWriter &w) {
        w.writeInteger(-300);
        w.writeLong(-70000);
        w.writeSingle(6.5f);
        w.writeDouble(-1.25);
        w.writeFixedText(QStringLiteral("œuf"), 5);
        w.writeCountedText(QStringLiteral("€"));
    });
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    BinaryReader reader(buffer);
    EXPECT_EQ(reader.readInteger(), -300);
    EXPECT_EQ(reader.readLong(), -70000);
    EXPECT_EQ(reader.readSingle(), 6.5f);
    // Reads the field that writeDouble wrote, since both share one layout.
    EXPECT_EQ(reader.readDate(), -1.25);
    // The padding is kept on reading: three letters come back with two spaces.
    EXPECT_EQ(reader.readFixedText(5), QStringLiteral("œuf  "));
    EXPECT_EQ(reader.readCountedText(), QStringLiteral("€"));
    EXPECT_TRUE(reader.atEnd());
}

TEST(BinaryIO, ReadingPastTheEndRaisesError62)
{
    // One byte is too short for an integer; the second sample announces five characters and holds
    // three. Its literal is split because "\x00abc" would be read as one long hex escape.
    const QByteArray samples[] = {QByteArray("\x01", 1), QByteArray("\x05\x00"
                                                                    "abc",
                                                                    5)};
    for (QByteArray bytes : samples) {
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::ReadOnly);
        BinaryReader reader(buffer);
        try {
            // The casts give both branches the type void, as the two readers return different
            // types.
            bytes.size() == 1 ? (void)reader.readInteger() : (void)reader.readCountedText();
            FAIL() << "no error";
        } catch (const VbError &e) {
            EXPECT_EQ(e.number(), VbErr::kInputPastEnd);
            EXPECT_EQ(e.description(), QStringLiteral("Entrée au-delà de la fin du fichier"));
        }
    }
}

TEST(BinaryIO, TheBufferAndTheSpanWorkAsTheDevice)
{
    // Generic, so that the same calls run on both writer classes.
    const auto champs = [](auto &w) {
        w.writeInteger(-300);
        w.writeLong(-70000);
        w.writeSingle(6.5f);
        w.writeDouble(-1.25);
        w.writeFixedText(QStringLiteral("œuf😀x"), 5);
        // The cut at 3 falls inside the pair, and the half left over still gives one "?".
        w.writeFixedText(QStringLiteral("ab😀"), 3);
        w.writeCountedText(QStringLiteral("€ Ω"));
    };
    QByteArray memoire;
    BufferWriter tampon(memoire);
    champs(tampon);
    tampon.writeByte(0xE9);
    tampon.writeInt64(-2);
    EXPECT_EQ(memoire, written(champs) + QByteArray("\xE9\xFE\xFF\xFF\xFF\xFF\xFF\xFF\xFF", 9));

    SpanReader reader(memoire);
    EXPECT_EQ(reader.readInteger(), -300);
    EXPECT_EQ(reader.readLong(), -70000);
    EXPECT_EQ(reader.readSingle(), 6.5f);
    EXPECT_EQ(reader.readDate(), -1.25);
    // A fixed field is cut at n UTF-16 units; a pair inside it is one "?".
    EXPECT_EQ(reader.readFixedText(5), QStringLiteral("œuf? "));
    EXPECT_EQ(reader.readFixedText(3), QStringLiteral("ab?"));
    EXPECT_EQ(reader.readCountedText(), QStringLiteral("€ ?"));
    EXPECT_EQ(reader.readByte(), 0xE9);
    EXPECT_EQ(reader.readInt64(), -2);
    EXPECT_TRUE(reader.atEnd());
}

TEST(BinaryIO, TheSpanStopsAtItsEndWhereTheFieldBegan)
{
    const QByteArray bytes("\x05\x00"
                           "abc",
                           5);
    SpanReader reader(bytes);
    // Each read fails differently: the text after its count was read, the double and the six bytes
    // for want of room in five.
    for (const auto &lit : std::vector<std::function<void()>>{
             [&] { reader.readCountedText(); }, [&] { reader.readDouble(); }, [&] { reader.readBytes(6); }}) {
        try {
            lit();
            ADD_FAILURE() << "no error";
        } catch (const VbError &e) {
            EXPECT_EQ(e.number(), VbErr::kInputPastEnd);
        }
        EXPECT_EQ(reader.pos(), 0);
    }
    // All five bytes are still there, the count now read as two characters.
    EXPECT_EQ(reader.readFixedText(5), QStringLiteral("\x05") + QChar(0) + QStringLiteral("abc"));
}
