/*
 * Checks that ValeursLocales reads dates and numbers as a given locale writes them, and yields no
 * value for text it cannot read. The first test lets QLocale write a date and expects the same one
 * back; the second fixes exact spellings for French and American habits. Expected dates come from
 * jour or Ole::fromDate, so both sides are compared as OleDate.
 */
#include "core/ValeursLocales.h"

#include <QDate>
#include <gtest/gtest.h>

#include <optional>

namespace {
OleDate jour(int y, int m, int d)
{
    return Ole::fromDate(QDate(y, m, d));
}
} // namespace

// What a locale writes as its short date, it reads back.
TEST(ValeursLocales, ChaqueRegionRelitSaDateCourte)
{
    // 1930 and 2029 are the ends of the hundred years that two-digit years must map into: where a
    // locale writes yy, 30 has to read as 1930 and 29 as 2029.
    const QDate dates[] = {QDate(1986, 1, 2), QDate(2024, 3, 10), QDate(2029, 12, 31), QDate(1930, 6, 15)};
    for (const QLocale::Language langue :
         {QLocale::French, QLocale::English, QLocale::German, QLocale::Hungarian, QLocale::Japanese, QLocale::Korean,
          QLocale::Czech, QLocale::Swedish, QLocale::Arabic, QLocale::Persian, QLocale::Chinese, QLocale::Dutch}) {
        const QLocale locale(langue);
        const ValeursLocales valeurs(locale);
        for (const QDate &d : dates) {
            const QString texte = locale.toString(d, QLocale::ShortFormat);
            EXPECT_EQ(valeurs.date(texte), std::optional<OleDate>(Ole::fromDate(d)))
                << locale.name().toStdString() << ' ' << texte.toStdString();
        }
    }
}

TEST(ValeursLocales, DatesEtNombresDUnFichier)
{
    const ValeursLocales fr(QLocale(QLocale::French, QLocale::France));
    const ValeursLocales us(QLocale(QLocale::English, QLocale::UnitedStates));
    struct Cas
    {
        // A reference, so fr and us must outlive the table.
        const ValeursLocales &valeurs;
        const char *texte;
        std::optional<OleDate> attendue;
    };
    // The time is a fraction of a day: 12:30 is 0.5 plus 30 of 1440 minutes. An hour of 25 refuses
    // the whole text, not just the time.
    const Cas dates[] = {
        {fr, "10/03/2024", jour(2024, 3, 10)},
        {fr, " 10.3.24 ", jour(2024, 3, 10)},
        {fr, "2024-03-10", jour(2024, 3, 10)},
        {fr, "10/03/2024 12:30", jour(2024, 3, 10) + 0.5 + 30.0 / 1440},
        {fr, "10/03/2024 25:00", std::nullopt},
        {fr, "xx/03/2024", std::nullopt},
        {fr, "31/02/2024", std::nullopt},
        {fr, "10/03", std::nullopt},
        {fr, "10/03/2024/5", std::nullopt},
        {fr, "10/03/20245", std::nullopt},
        {fr, "", std::nullopt},
        {us, "3/10/24", jour(2024, 3, 10)},
        {us, "25/03/2024", jour(2024, 3, 25)}, // day first when the month cannot be
    };
    for (const Cas &c : dates)
        EXPECT_EQ(c.valeurs.date(QString::fromUtf8(c.texte)), c.attendue) << c.texte;

    EXPECT_EQ(fr.nombre(QStringLiteral("25,56")), 25.56);
    EXPECT_EQ(fr.nombre(QStringLiteral(" 25.56 ")), 25.56);
    EXPECT_EQ(fr.nombre(QStringLiteral("-37,63")), -37.63);
    EXPECT_EQ(fr.nombre(QStringLiteral("1e39")), 1e39);
    for (const char *texte : {"nan", "NaN", "inf", "-inf", "1e999", "", "abc", "-"})
        EXPECT_EQ(fr.nombre(QString::fromLatin1(texte)), std::nullopt) << texte;
    // 1e39 fits a double but passes the largest float, about 3.4e38, so simple refuses what nombre
    // accepts.
    EXPECT_EQ(fr.simple(QStringLiteral("1e39")), std::nullopt);
    EXPECT_EQ(fr.simple(QStringLiteral("3e38")), 3e38F);
}
