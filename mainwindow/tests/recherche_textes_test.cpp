/*
 * Checks the text helpers behind the search: how numbers and dates are written in the user's
 * locale and read back, how text is normalised, and how a place is split into its parts. The
 * fixture sets French for each of its tests and resets the locale afterwards, while two tests
 * switch through several locales themselves. Date writing is compared with a second method over a
 * large set of dates, and the same set feeds the check of the date filter.
 */
#include "mainwindow/Recherche.h"

#include "platform/UserLocale.h"

#include <QDateTime>
#include <gtest/gtest.h>

#include <ctime>
#include <vector>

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
    // As a double, 1.1f is about 1.10000002; the text must show the short form of the float.
    EXPECT_EQ(Recherche::texteNombre(1.1f), QStringLiteral("1,1"));
    // No grouping sign may appear between the thousands, even though French normally writes one.
    EXPECT_EQ(Recherche::texteNombre(123456.7), QStringLiteral("123456,7"));
    EXPECT_EQ(Recherche::texteNombre(0.0), QStringLiteral("0"));
}

TEST_F(RechercheTextes, DatesShowTheTimeOnlyWhenNotMidnight)
{
    const OleDate jour = Ole::fromDate(QDate(2024, 3, 9));
    EXPECT_EQ(Recherche::texteDate(jour), QStringLiteral("09/03/2024"));
    // Half a day is noon, since the fraction of an OLE date is the time of day.
    EXPECT_EQ(Recherche::texteDate(jour + 0.5), QStringLiteral("09/03/2024 12:00:00"));
}

namespace {
// The dates a search writes, at the turns of the clocks of a zone with summer
// time, through midnight, before 1900 and at every kind of time of day.
std::vector<OleDate> datesEprouvees()
{
    std::vector<OleDate> dates;
    // In Paris the first two days are the clock changes of 2024. 30 December 1899 is day 0 of OLE
    // dates, so the day before it and the one in 1850 give negative values.
    for (const QDate jour : {QDate(2024, 3, 31), QDate(2024, 10, 27), QDate(1976, 3, 28), QDate(2000, 2, 29),
                             QDate(1899, 12, 30), QDate(1899, 12, 29), QDate(1850, 6, 1), QDate(9999, 12, 31)}) {
        // On 31 March 2024 the Paris clock jumps from 2:00 to 3:00, so 2:30 does not exist there.
        // Building the moments in UTC keeps it valid.
        for (const QTime heure : {QTime(0, 0), QTime(1, 59, 59), QTime(2, 0), QTime(2, 30), QTime(3, 0), QTime(12, 0),
                                  QTime(23, 59, 59), QTime(0, 0, 1)})
            dates.push_back(Ole::fromDateTime(QDateTime(jour, heure, Qt::UTC)));
    }
    // Uneven steps give varied times of day, running from -3000 to about 31229.8; the first 176
    // values lie before day 0.
    for (int i = 0; i < 2000; ++i)
        dates.push_back(i * 17.123456789 - 3000);
    return dates;
}

// The text as it was first made, through a moment of the local time zone.
QString ancienTexteDate(OleDate date)
{
    const QLocale locale = UserLocale::get();
    const QDateTime moment = Ole::toDateTime(date);
    QString text = locale.toString(moment.date(), QLocale::ShortFormat);
    if (moment.time() != QTime(0, 0))
        text += u' ' + locale.toString(moment.time(), QStringLiteral("HH:mm:ss"));
    return text;
}

const QLocale localesEprouvees[] = {QLocale(QLocale::French, QLocale::France),
                                    QLocale(QLocale::English, QLocale::UnitedStates),
                                    QLocale(QLocale::German, QLocale::Germany), QLocale(QLocale::Japanese)};
} // namespace

TEST_F(RechercheTextes, TheDateTextNeedsNoTimeZone)
{
    // A null array means the variable was not set, which the end of the test needs to know: it is
    // then removed, not set to an empty value.
    const QByteArray zone = qgetenv("TZ");
    qputenv("TZ", "Europe/Paris");
    // The C library has to be told to read TZ again, here and after it is put back.
    tzset();
    for (const QLocale &locale : localesEprouvees) {
        UserLocale::set(locale);
        for (const OleDate date : datesEprouvees())
            ASSERT_EQ(Recherche::texteDate(date).toStdString(), ancienTexteDate(date).toStdString())
                << date << " " << locale.name().toStdString();
    }
    if (zone.isNull())
        qunsetenv("TZ");
    else
        qputenv("TZ", zone);
    tzset();
}

// The filters only leave out what cannot match: every piece of a number's
// or a date's text passes them, and a word passes neither.
TEST_F(RechercheTextes, FiltersOnlyLeaveOutWhatCannotMatch)
{
    for (const QLocale &locale : localesEprouvees) {
        UserLocale::set(locale);
        QStringList textes;
        // Very small, very large and negative values bring in signs and possible exponents, and
        // the float form may differ from the double one.
        for (const double v : {-1234.5, 0.00001234, 1e20, 12.5, 7.0})
            textes << Recherche::texteNombre(v) << Recherche::texteNombre(static_cast<float>(v));
        for (const QString &t : textes)
            for (qsizetype i = 0; i < t.size(); ++i)
                EXPECT_TRUE(Recherche::peutEtreDansUnNombre(t.mid(i, 3))) << t.toStdString();
        for (const OleDate date : datesEprouvees()) {
            // Normalised first, because the search text it stands for is normalised too.
            const QString t = Recherche::normaliseTexte(Recherche::texteDate(date), false);
            for (qsizetype i = 0; i < t.size(); ++i)
                ASSERT_TRUE(Recherche::peutEtreDansUneDate(t.mid(i, 4))) << t.toStdString();
        }
        EXPECT_FALSE(Recherche::peutEtreDansUnNombre(QStringLiteral("plein")));
        EXPECT_FALSE(Recherche::peutEtreDansUnNombre(QStringLiteral("12 5")));
        EXPECT_FALSE(Recherche::peutEtreDansUneDate(QStringLiteral("plein")));
    }
}

TEST_F(RechercheTextes, ReadingBackIsStrict)
{
    EXPECT_EQ(Recherche::lireDate(QStringLiteral("09/03/2025")), Ole::fromDate(QDate(2025, 3, 9)));
    EXPECT_EQ(Recherche::lireDate(QStringLiteral("09/03/2024 12:00:00")), Ole::fromDate(QDate(2024, 3, 9)) + 0.5);
    // In turn: a day that does not exist, another date order, a trailing letter and an empty text.
    // None may be read in part or adjusted.
    for (const char *faux : {"31/02/2024", "2024-03-09", "09/03/2024x", ""})
        EXPECT_FALSE(Recherche::lireDate(QString::fromLatin1(faux))) << faux;

    EXPECT_EQ(Recherche::lireNombre(QStringLiteral("12,5")), 12.5);
    EXPECT_EQ(Recherche::lireNombre(QStringLiteral("-3")), -3.0);
    // The point is not the French decimal sign, and neither a unit nor a grouping space is
    // accepted.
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
    // The number is the count of parts wanted. Extra separators stay in the last part, so with 3
    // the text "Caen * Calvados * France * X" ends in "France * X".
    EXPECT_EQ(Recherche::partiesLieu(QStringLiteral("Calvados * France"), 2), (QStringList{"Calvados", "France"}));
    EXPECT_EQ(Recherche::partiesLieu(QStringLiteral("Caen * Calvados * France * X"), 3),
              (QStringList{"Caen", "Calvados", "France * X"}));
    EXPECT_FALSE(Recherche::partiesLieu(QStringLiteral("Caen * Calvados"), 3));
    // The separator includes its spaces, so a bare star does not split, and too few parts give no
    // result.
    EXPECT_FALSE(Recherche::partiesLieu(QStringLiteral("Calvados*France"), 2));
}

} // namespace
