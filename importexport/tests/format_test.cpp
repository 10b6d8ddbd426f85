/*
 * Checks the text layer under the import and export: cutting bytes into lines and fields, reading
 * and writing numbers and dates in the user's regional form, cleaning text, and keeping the column
 * order in the settings. FormeRegionale takes no argument and follows UserLocale, so a test that
 * needs another region sets it before building the form. Some tests use fixed examples, others go
 * through the regions Qt knows and require that what is written reads back to the same value. The
 * column test shares the "Position" settings section, which it empties before and after.
 */
#include "ImportFixture_test.h"

#include "importexport/Colonnes.h"
#include "importexport/TexteTabule.h"
#include "platform/SettingsStore.h"
#include "platform/UserLocale.h"

#include <vector>

using FormatTexte = ImportTest;

TEST_F(FormatTexte, LesLignesEtLesChampsSeDecoupentCommeLeFichierLesDonne)
{
    // The three line endings may be mixed in one file, and CR LF counts as one break. A final
    // break ends the last line without adding an empty one, while an empty line in the middle is
    // kept.
    EXPECT_EQ(lignesFichier("a\r\nb\nc\rd"), QStringList({"a", "b", "c", "d"}));
    EXPECT_EQ(lignesFichier("a\r\n\r\nb\r\n"), QStringList({"a", "", "b"}));
    EXPECT_EQ(lignesFichier(""), QStringList());
    // Bytes are read as Windows-1252, where 0x80 is the euro sign.
    EXPECT_EQ(lignesFichier("\xe9t\xe9\x80"), QStringList({QStringLiteral("été€")}));

    EXPECT_EQ(champsLigne("12/03/2018\t45230"), QStringList({"12/03/2018", "45230"}));
    // A tab closes a field, so a trailing one adds nothing: lines with and without it give the
    // same two fields. This fits the exported lines, which end with a tab. A lone tab is one empty
    // field.
    EXPECT_EQ(champsLigne("12/03/2018\t45230\t"), QStringList({"12/03/2018", "45230"}));
    EXPECT_EQ(champsLigne("a\t\tb\t"), QStringList({"a", "", "b"}));
    EXPECT_EQ(champsLigne("a\tb\tc"), QStringList({"a", "b", "c"}));
    EXPECT_EQ(champsLigne("\t"), QStringList({""}));
}

TEST_F(FormatTexte, NombresEtDatesSuiventLaFormeRegionale)
{
    const FormeRegionale fr;
    EXPECT_EQ(fr.nombre(" 45,5 "), 45.5);
    // The region's comma is tried, but a dot is accepted too.
    EXPECT_EQ(fr.nombre("45.5"), 45.5);
    EXPECT_EQ(fr.nombre("-1"), -1);
    EXPECT_EQ(fr.nombre("1,5E-05"), 1.5e-05);
    // The result is an optional, so these check that nothing was read, not that zero was. 1e400
    // overflows a double and is refused rather than turned into infinity.
    for (const char *faux : {"", "abc", "12abc", "1e400", "nan", "inf", "1,2,3"})
        EXPECT_FALSE(fr.nombre(faux)) << faux;
    // The limit here is that of a float, about 3.4e38: 1e39 fits a double but not a float.
    EXPECT_FALSE(fr.simple("1e39"));
    EXPECT_TRUE(fr.simple("1e38"));

    EXPECT_EQ(fr.date("12/03/2018"), jour(2018, 3, 12));
    // Two-digit years fall in either century: 18 gives 2018 and 75 gives 1975.
    EXPECT_EQ(fr.date("12.3.18"), jour(2018, 3, 12));
    EXPECT_EQ(fr.date("1/2/75"), jour(1975, 2, 1));
    // The time is the fraction of the day, 6 / 24 = 0.25 here, and seconds may be left out.
    EXPECT_DOUBLE_EQ(*fr.date("12/03/2018 06:00"), jour(2018, 3, 12) + 0.25);
    EXPECT_DOUBLE_EQ(*fr.date("12/03/2018 18:00:00"), jour(2018, 3, 12) + 0.75);
    // A day the month does not have is refused, not carried into the next month. 30/12/1899 is a
    // real day but is day zero of OLE dates, and is refused as well. The long run of digits would
    // overflow an integer.
    for (const char *faux :
         {"", "31/02/2018", "12/03", "12/03/2018/1", "2018-03-12x", "12/03/2018 25:00", "12/03/2018 midi", "30/12/1899",
          "aa/bb/cccc", "12/03/99999", "1/1/123456789012345678901234567890"})
        EXPECT_FALSE(fr.date(faux)) << faux;

    EXPECT_EQ(fr.texte(45.5f), QStringLiteral("45,5"));
    // No thousands separator is written, since the reader refuses them.
    EXPECT_EQ(fr.texte(12345.6), QStringLiteral("12345,6"));
    EXPECT_EQ(fr.texteDate(jour(2018, 3, 2)), QStringLiteral("02/03/2018"));
    // The time is written only when there is one; midnight gives the date alone.
    EXPECT_EQ(fr.texteDate(jour(2018, 3, 2) + 0.75), QStringLiteral("02/03/2018 18:00:00"));

    // Another order of the day, month and year.
    UserLocale::set(QLocale(QLocale::English, QLocale::UnitedStates));
    const FormeRegionale us;
    EXPECT_EQ(us.date("3/12/2018"), jour(2018, 3, 12));
    EXPECT_EQ(us.texteDate(jour(2018, 3, 12)), QStringLiteral("3/12/2018"));
    EXPECT_EQ(us.nombre("45.5"), 45.5);
    // Refused instead of being taken as 1234 or 1.234: in this region the comma groups thousands,
    // and guessing would change the amount silently.
    EXPECT_FALSE(us.nombre("1,234"));
}

TEST_F(FormatTexte, ChaqueRegionRelitLaDateQuElleEcrit)
{
    struct Cas
    {
        const char *region;
        const char *ecrite;
        std::vector<const char *> lues; // other forms a user's file may hold
    };
    // Day 17 cannot be a month, so a region whose order is misread fails instead of giving another
    // valid date. The strings are UTF-8, hence fromUtf8 below.
    const Cas cas[] = {
        {"C", "17 01 2022", {"17 Jan 2022", "17 january 2022"}},
        {"fr_FR", "17/01/2022", {"17 janv. 2022", "17 janvier 2022", "17.01.2022", " 17 / 1 / 22 "}},
        {"en_US", "1/17/2022", {"Jan 17, 2022", "January 17 2022"}},
        {"de_DE", "17.01.2022", {"17. Januar 2022", "17.1.22"}},
        {"hu_HU", "2022. 01. 17.", {"2022. jan. 17.", "2022.01.17"}},
        {"ko_KR", "2022. 1. 17.", {"2022. 1월 17.", "22. 1. 17."}},
        {"ja_JP", "2022/01/17", {"2022年1月17日"}},
    };
    const OleDate attendue = jour(2022, 1, 17);
    for (const Cas &c : cas) {
        SCOPED_TRACE(c.region);
        UserLocale::set(QLocale(QString::fromLatin1(c.region)));
        const FormeRegionale forme;
        EXPECT_EQ(forme.texteDate(attendue), QString::fromUtf8(c.ecrite));
        EXPECT_EQ(forme.date(QString::fromUtf8(c.ecrite)), attendue);
        // The same round trip with a time, 0.75 being 18:00, in the way the region writes it.
        EXPECT_DOUBLE_EQ(*forme.date(forme.texteDate(attendue + 0.75)), attendue + 0.75);
        for (const char *autre : c.lues)
            EXPECT_EQ(forme.date(QString::fromUtf8(autre)), attendue) << autre;
        // In turn: no year, a word that is no month, a fourth number that is not a time, two
        // months without a day, and a word in place of the time.
        for (const char *faux : {"17 01", "17 truc 2022", "17 01 2022 1", "Jan Feb 2022", "17 01 2022 midi"})
            EXPECT_FALSE(forme.date(QString::fromUtf8(faux))) << faux;
    }
}

TEST_F(FormatTexte, ToutesLesRegionsConnuesRelisentLeursDates)
{
    const QList<QLocale> regions =
        QLocale::matchingLocales(QLocale::AnyLanguage, QLocale::AnyScript, QLocale::AnyTerritory);
    // Guards against a Qt with little locale data, where the loop would pass having checked next
    // to nothing.
    ASSERT_GT(regions.size(), 100);
    for (const QLocale &region : regions) {
        UserLocale::set(region);
        const FormeRegionale forme;
        // 3 December is the date that catches a swap of day and month, since 12 March is valid
        // too; the other two would be refused if swapped. It also carries a time, noon.
        for (const OleDate d : {jour(2022, 1, 17), jour(1999, 12, 3) + 0.5, jour(2031, 11, 30)}) {
            const QString texte = forme.texteDate(d);
            const auto lue = forme.date(texte);
            // Must stop the test here, as the next line dereferences the optional.
            ASSERT_TRUE(lue) << region.name().toStdString() << " " << texte.toStdString();
            EXPECT_DOUBLE_EQ(*lue, d) << region.name().toStdString() << " " << texte.toStdString();
        }
    }
}

// A plain decimal is read without the region's parser, to the same value as
// the parser gives, in every region.
TEST_F(FormatTexte, LesNombresSimplesValentCeQueLitLaRegion)
{
    // Chosen for where a shortcut could differ from the parser: separators that mean decimals in
    // one region and thousands in another, a missing digit on either side, a misplaced minus, and
    // more digits than a double holds exactly, such as 123456789012345678, which is above 2^53.
    const QStringList textes = {QStringLiteral("45,5"),
                                QStringLiteral("45.5"),
                                QStringLiteral("-1"),
                                QStringLiteral("-12,25"),
                                QStringLiteral("007"),
                                QStringLiteral("1,234"),
                                QStringLiteral("1.234"),
                                QStringLiteral("0,1"),
                                QStringLiteral("123456789012345678"),
                                QStringLiteral("-0,0001"),
                                QStringLiteral("1."),
                                QStringLiteral("5,"),
                                QStringLiteral(",5"),
                                QStringLiteral("-"),
                                QStringLiteral("1.2.3"),
                                QStringLiteral("2,675"),
                                QStringLiteral("99999999999999999999999999,125"),
                                QStringLiteral("0.30000000000000004"),
                                QStringLiteral("1-2")};
    for (const QLocale &region :
         QLocale::matchingLocales(QLocale::AnyLanguage, QLocale::AnyScript, QLocale::AnyTerritory)) {
        UserLocale::set(region);
        const FormeRegionale forme;
        // The reference result: the region's own parser first, then the C locale with its dot.
        // Rejecting group separators matters in both: a German "1.234" fails the first and is read
        // as 1.234 by the second, while an English "1,234" fails both.
        QLocale regional = region;
        regional.setNumberOptions(QLocale::OmitGroupSeparator | QLocale::RejectGroupSeparator);
        QLocale point = QLocale::c();
        point.setNumberOptions(QLocale::RejectGroupSeparator);
        for (const QString &t : textes) {
            bool ok = false;
            double attendu = regional.toDouble(t, &ok);
            if (!ok)
                attendu = point.toDouble(t, &ok);
            const auto lu = forme.nombre(t);
            ASSERT_EQ(lu.has_value(), ok) << region.name().toStdString() << " " << t.toStdString();
            if (ok) {
                // Exact equality, not a tolerance: even a last-bit rounding difference counts as a
                // failure.
                ASSERT_EQ(*lu, attendu) << region.name().toStdString() << " " << t.toStdString();
            }
        }
    }
}

TEST_F(FormatTexte, UnTexteDeChampNePorteNiTabulationNiRetourALaLigne)
{
    // A CR LF pair becomes one space, not two, and trailing spaces go. A tab or break left in
    // would add a field or a line to the file.
    EXPECT_EQ(texteChamp("deux\r\nlignes\tet\nfin  "), QStringLiteral("deux lignes et fin"));
    // The length is given because the NUL would otherwise end the string at "a".
    EXPECT_EQ(texteAffichable(QString::fromLatin1("a\0b", 3), 10), QStringLiteral("a?b"));
    // The limit counts the characters kept; the dots come on top of it.
    EXPECT_EQ(texteAffichable("abcdef", 3), QStringLiteral("abc..."));
    EXPECT_EQ(texteAffichable("a\tb", 10), QStringLiteral("a    b"));
    // The bytes C3 A9 are a UTF-8 "é" that the line reader has turned into two characters, and
    // that trace is what gets recognised. Lone high bytes do not form such a sequence, and plain
    // ASCII reads the same both ways, so neither is reported.
    EXPECT_TRUE(ligneUtf8(lignesFichier("R\xc3\xa9vision").value(0)));
    EXPECT_FALSE(ligneUtf8(lignesFichier("R\xe9vision \x80").value(0)));
    EXPECT_FALSE(ligneUtf8(QStringLiteral("Vidange")));
    EXPECT_EQ(nomReference("  Vidange  "), QStringLiteral("Vidange"));
    // Longer names are cut to 30 characters, but a control character, U+0081 included, empties the
    // name altogether instead of being removed.
    EXPECT_EQ(nomReference(QString(40, u'x')), QString(30, u'x'));
    EXPECT_EQ(nomReference(QString::fromLatin1("a\0b", 3)), QString());
    EXPECT_EQ(nomReference(QStringLiteral("Ca\u0081en")), QString());
    // For display the control characters become question marks, while the no-break space and the
    // euro sign, also outside ASCII, are kept.
    EXPECT_EQ(texteAffichable(QStringLiteral("Ca\u0081en\u009d\u00a0\u20ac"), 10),
              QStringLiteral("Ca?en?\u00a0\u20ac"));
}

TEST_F(FormatTexte, LOrdreDesColonnesSeGardeDansLesReglages)
{
    // Start from no saved order, so that the first read gives the defaults.
    SettingsStore::deleteSection(QStringLiteral("Position"));
    const ListesColonnes defaut = litColonnes(GenreImport::Pleins);
    EXPECT_EQ(defaut.choisies, colonnesParDefaut(GenreImport::Pleins).choisies);
    EXPECT_EQ(defaut.disponibles.last(), Colonne::Ignorer);

    sauveColonnes(GenreImport::Pleins, {Colonne::Consommation, Colonne::Date, Colonne::Kilometrage, Colonne::Ignorer,
                                        Colonne::Ignorer, Colonne::PrixPlein, Colonne::NombreLitres});
    // Seven columns are saved and 6 is stored: the key holds the last index counted from zero, not
    // the number of columns.
    EXPECT_EQ(SettingsStore::get(QStringLiteral("Position"), QStringLiteral("NbColImportPlein"), {}),
              QStringLiteral("6"));
    const ListesColonnes lues = litColonnes(GenreImport::Pleins);
    EXPECT_EQ(lues.choisies.first(), Colonne::Consommation);
    EXPECT_EQ(lues.choisies.count(Colonne::Ignorer), 2);
    // The available list is what was not chosen, in its own order. The ignored column stays in it
    // even though it was chosen twice.
    EXPECT_EQ(lues.disponibles, QStringList({Colonne::PrixLitre, Colonne::Parcours, Colonne::Pays, Colonne::Departement,
                                             Colonne::Ville, Colonne::Commentaire, Colonne::Ignorer}));
    // A shorter list later: the longer one's last entries are left unread.
    sauveColonnes(GenreImport::Pleins, {Colonne::Date});
    EXPECT_EQ(litColonnes(GenreImport::Pleins).choisies, QStringList({Colonne::Date}));
    // Each kind its own keys; the income's available order is its own.
    sauveColonnes(GenreImport::Recettes, {Colonne::Date, Colonne::Kilometrage});
    EXPECT_EQ(litColonnes(GenreImport::Recettes).disponibles,
              QStringList({Colonne::Recette, Colonne::MontantRecette, Colonne::Commentaire, Colonne::Ignorer}));
    // Saving the two other kinds has left the expenses on their defaults.
    EXPECT_EQ(litColonnes(GenreImport::Depenses).choisies, colonnesParDefaut(GenreImport::Depenses).choisies);

    // One message for each required column that is absent, each ended by a line break; nothing
    // missing gives an empty string.
    EXPECT_EQ(colonnesManquantes(GenreImport::Depenses, {Colonne::Date, Colonne::Depense}),
              Msg(144) + "\r\n" + Msg(145) + "\r\n");
    EXPECT_EQ(colonnesManquantes(GenreImport::Pleins, colonnesParDefaut(GenreImport::Pleins).choisies), QString());
    SettingsStore::deleteSection(QStringLiteral("Position"));
}
