/*
 * Checks the text exports, the formatting of sizes with a unit, the entry routine and the error
 * record. The cases are tables of UTF-8 literals, turned into library strings for the length of
 * one call. The error record belongs to the thread and lasts until taken, so a test that provokes
 * an error also takes it, leaving nothing for the next one.
 */
#include "common/tests/TavText.h"
#include "platform/UserLocale.h"

#include <gtest/gtest.h>

using namespace TavAbi;

TEST(Strings, SansAccent)
{
    // Only the letters listed in plainLetter lose their accent: û, ÿ, œ and æ are lowered but
    // otherwise kept, so "Sûr" gives "sûr".
    const std::pair<const char *, const char *> cases[] = {
        {"Évry-Courcouronnes", "evry-courcouronnes"},
        {"Noël", "noel"},
        {"Sûr", "sûr"},
        {"", ""},
        {"ÀÂÄ àâä ÉÈÊË ÏÎ ÖÔ ÙÜ Çç", "aaa aaa eeee ii oo uu cc"},
        {"ÿœæ ÛŒ", "ÿœæ ûœ"},
    };
    for (const auto &[text, expected] : cases)
        EXPECT_EQ(taken(TavStringSansAccent(TavText(QString::fromUtf8(text)).get())), QString::fromUtf8(expected))
            << text;
}

TEST(Strings, LastOccurrence)
{
    struct Case
    {
        int16_t start;
        const char *text, *searched;
        int16_t position;
    };
    // Positions count from 1 in the whole text, whatever the start: from 3, the last dot of
    // "a.b.c" is still at 4. Case matters, so "a" in "Aa" is found at 2 only.
    const Case cases[] = {
        {1, "a.b.c", ".", 4}, {1, "aaa", "aa", 2}, {5, "a.b.c", ".", 0}, {1, "abc", "x", 0},
        {3, "a.b.c", ".", 4}, {1, "Aa", "a", 2},   {1, "", "a", 0},
    };
    for (const Case &c : cases) {
        int16_t start = c.start;
        EXPECT_EQ(TavLastSubStrInStr(&start, TavText(QString::fromUtf8(c.text)).get(),
                                     TavText(QString::fromUtf8(c.searched)).get()),
                  c.position)
            << c.text << " " << c.searched;
        EXPECT_EQ(start, c.start) << "the start is read, not written";
    }
    int16_t start = 0;
    // The 0 returned here looks like "not found"; the error number makes the difference.
    EXPECT_EQ(TavLastSubStrInStr(&start, TavText(QStringLiteral("abc")).get(), TavText(QStringLiteral("b")).get()), 0);
    EXPECT_EQ(takenErrorNumber(), 5) << "a start below 1 is refused";
}

TEST(Strings, NulAndAccentsCrossUnchanged)
{
    // The NUL sits second in the name, so a copy that stopped at a terminator would return just
    // "a".
    const QString name = QStringLiteral("a") + QChar(0) + QStringLiteral("Été.vkd");
    EXPECT_EQ(taken(TavGetFileName(TavText(QStringLiteral("/Données/") + name).get())), name);
    EXPECT_EQ(taken(TavTrimNull(TavText(QStringLiteral("abc") + QChar(0) + QStringLiteral("def")).ref())),
              QStringLiteral("abc"));
    EXPECT_EQ(taken(TavTrimNull(TavText(QStringLiteral("abc")).ref())), QStringLiteral("abc"));
    EXPECT_EQ(taken(TavGetFileName(nullptr)), QString()) << "a null string is an empty text";
}

TEST(Numbers, DoubleToUnitInTheUsersLocale)
{
    struct Case
    {
        double value;
        const char *english, *french;
        double left;
    };
    // The value is divided by 1024 until it is below that, and the quotient is written back: 1536
    // becomes 1.5 with K, while 1023 stays as it is. Without a unit the trailing space remains,
    // both for small values and for 2 * 1024^6, which is beyond the last letter. A zero before the
    // decimal sign is dropped.
    const Case cases[] = {
        {1536, "1.500 K", "1,500 K", 1.5},
        {512, "512.000 ", "512,000 ", 512},
        {0.5, ".500 ", ",500 ", 0.5},
        {1023, "1023.000 ", "1023,000 ", 1023},
        {1024, "1.000 K", "1,000 K", 1},
        {1048576, "1.000 M", "1,000 M", 1},
        {1536.0 * 1024 * 1024 * 1024, "1.500 T", "1,500 T", 1.5},
        {std::pow(1024.0, 6) * 2, "2.000 ", "2,000 ", 2},
    };
    for (const auto &[locale, french] : {std::pair{QLocale(QLocale::English, QLocale::UnitedStates), false},
                                         std::pair{QLocale(QLocale::French, QLocale::France), true}}) {
        UserLocale::set(locale);
        for (const Case &c : cases) {
            double value = c.value;
            EXPECT_EQ(taken(TavDoubleToUnit(&value)), QString::fromUtf8(french ? c.french : c.english)) << c.value;
            EXPECT_DOUBLE_EQ(value, c.left);
        }
    }
    // The checks above do not end the test when they fail, so the locale is put back for later
    // tests even then.
    UserLocale::reset();
}

TEST(Frame, EntryRoutineAndErrorRecord)
{
    EXPECT_EQ(DllMain(nullptr, 1, nullptr), -1);
    for (uint32_t reason : {0u, 2u, 3u})
        EXPECT_EQ(DllMain(nullptr, reason, nullptr), 0) << reason;

    // An error is kept for the thread that met it, until taken.
    int16_t start = 0;
    // The result is dropped on purpose: the call is there to leave an error in the record.
    TavLastSubStrInStr(&start, TavText(QStringLiteral("abc")).get(), TavText(QStringLiteral("b")).get());
    QString description;
    EXPECT_EQ(takenErrorNumber(&description), 5);
    EXPECT_FALSE(description.isEmpty());
    EXPECT_EQ(takenErrorNumber(), 0);
}
