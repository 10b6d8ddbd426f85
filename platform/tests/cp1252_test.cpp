/*
 * Checks the conversion between Unicode text and Windows-1252 bytes, one byte per character, both
 * ways for characters the code page has. Characters it lacks and fixed-width fields are checked
 * separately.
 */
#include "platform/Cp1252.h"

#include <gtest/gtest.h>

TEST(Cp1252, RoundTripOfAccentsAndTheHighRange)
{
    struct Case { QString text; QByteArray bytes; };
    // The euro sign and œ lie in 0x80 to 0x9F, where the code page departs from Latin-1.
    const Case cases[] = {
        {QStringLiteral("é"), QByteArray("\xE9")},
        {QStringLiteral("€"), QByteArray("\x80")},
        {QStringLiteral("œ"), QByteArray("\x9C")},
        {QStringLiteral("ß"), QByteArray("\xDF")},
        {QStringLiteral("Été 2€"), QByteArray("\xC9t\xE9 2\x80")},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(Cp1252::encode(c.text), c.bytes) << c.text.toStdString();
        EXPECT_EQ(Cp1252::decode(c.bytes), c.text) << c.text.toStdString();
    }
}

TEST(Cp1252, UnknownCharactersBecomeQuestionMarks)
{
    EXPECT_EQ(Cp1252::encode(QStringLiteral("a\u4E2Db")), QByteArray("a?b"));
    // This character is two UTF-16 units, yet gives a single "?".
    EXPECT_EQ(Cp1252::encode(QString::fromUtf8("x\xF0\x9F\x98\x80y")), QByteArray("x?y"));
}

TEST(Cp1252, FixedWidthCutsAndPads)
{
    EXPECT_EQ(Cp1252::encodeFixed(QStringLiteral("Clio"), 6), QByteArray("Clio  "));
    EXPECT_EQ(Cp1252::encodeFixed(QStringLiteral("Peugeot"), 3), QByteArray("Peu"));
    // A null text still fills its whole width with spaces.
    EXPECT_EQ(Cp1252::encodeFixed(QString(), 2), QByteArray("  "));
    EXPECT_EQ(Cp1252::fixed(QStringLiteral("abc"), 5), QStringLiteral("abc  "));
    EXPECT_EQ(Cp1252::fixed(QStringLiteral("abcdef"), 2), QStringLiteral("ab"));
}
