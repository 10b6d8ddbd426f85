#include "mainwindow/Recherche.h"

#include "platform/UserLocale.h"

#include <gtest/gtest.h>

namespace {

class RechercheTextes : public ::testing::Test
{
protected:
    void SetUp() override { UserLocale::set(QLocale(QLocale::French, QLocale::France)); }
    void TearDown() override { UserLocale::reset(); }
};

TEST_F(RechercheTextes, NumbersAreWrittenAsStoredInTheUserLocale)
{
    EXPECT_EQ(Recherche::texteNombre(12.5f), QStringLiteral("12,5"));
    EXPECT_EQ(Recherche::texteNombre(1.1f), QStringLiteral("1,1"));
    EXPECT_EQ(Recherche::texteNombre(123456.7), QStringLiteral("123456,7"));
    EXPECT_EQ(Recherche::texteNombre(0.0), QStringLiteral("0"));
}

TEST_F(RechercheTextes, DatesShowTheTimeOnlyWhenNotMidnight)
{
    const OleDate jour = Ole::fromDate(QDate(2024, 3, 9));
    EXPECT_EQ(Recherche::texteDate(jour), QStringLiteral("09/03/2024"));
    EXPECT_EQ(Recherche::texteDate(jour + 0.5), QStringLiteral("09/03/2024 12:00:00"));
}

TEST_F(RechercheTextes, ReadingBackIsStrict)
{
    EXPECT_EQ(Recherche::lireDate(QStringLiteral("09/03/2025")), Ole::fromDate(QDate(2025, 3, 9)));
    EXPECT_EQ(Recherche::lireDate(QStringLiteral("09/03/2024 12:00:00")), Ole::fromDate(QDate(2024, 3, 9)) + 0.5);
    for (const char *faux : {"31/02/2024", "2024-03-09", "09/03/2024x", ""})
        EXPECT_FALSE(Recherche::lireDate(QString::fromLatin1(faux))) << faux;

    EXPECT_EQ(Recherche::lireNombre(QStringLiteral("12,5")), 12.5);
    EXPECT_EQ(Recherche::lireNombre(QStringLiteral("-3")), -3.0);
    for (const char *faux : {"12.5", "12,5 l", "1 200", "", "abc"})
        EXPECT_FALSE(Recherche::lireNombre(QString::fromLatin1(faux))) << faux;
}

TEST_F(RechercheTextes, NormalisationFollowsTheCaseBox)
{
    EXPECT_EQ(Recherche::normaliseTexte(QStringLiteral("  Gazole "), false), QStringLiteral("gazole"));
    EXPECT_EQ(Recherche::normaliseTexte(QStringLiteral("  Gazole "), true), QStringLiteral("Gazole"));
}

} // namespace

namespace {

TEST(RecherchePartiesLieu, SplitsOnTheFirstSeparatorsOnly)
{
    EXPECT_EQ(Recherche::partiesLieu(QStringLiteral("Calvados * France"), 2), (QStringList{"Calvados", "France"}));
    EXPECT_EQ(Recherche::partiesLieu(QStringLiteral("Caen * Calvados * France * X"), 3),
              (QStringList{"Caen", "Calvados", "France * X"}));
    EXPECT_FALSE(Recherche::partiesLieu(QStringLiteral("Caen * Calvados"), 3));
    EXPECT_FALSE(Recherche::partiesLieu(QStringLiteral("Calvados*France"), 2));
}

} // namespace
