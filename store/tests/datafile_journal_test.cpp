/*
 * Checks the log of data file openings, the filling of oil prices and exchange rates into fill-ups
 * from a history file, and the test for a path on a fixed disk. The log keeps its open session in
 * globals, so the order and times of the calls decide the seconds credited to each file. For
 * prices, text is read by litHistoriqueBaril into entries, which remplitPrixBaril matches to the
 * rows by date; MajPrixBaril covers the whole path from the file to the message. Those tests need
 * the French locale for decimal commas.
 */
#include "DataFileFixture_test.h"

#include "core/GLAPI.h"
#include "platform/Paths.h"
#include "platform/UserLocale.h"

#include <QRandomGenerator>

#include <cmath>

namespace {
// Dates count in days, so a second is 1/86400 of one.
constexpr double kSeconde = 1.0 / 86400;
} // namespace

using Journal = DataFileTest;

// Opening a file ends the session of the one before and credits it with the elapsed time: a gets
// 90 seconds when b opens, and b gets 3600 - 90 = 3510 when a comes back. A known path reuses its
// entry, counted from 1, and only raises its number of openings.
TEST_F(Journal, SecondesEtOuverturesParFichier)
{
    const OleDate t0 = jour(2024, 5, 1) + 10 * 3600 * kSeconde;
    const QString a = QStringLiteral("/donnees/a.vkd");
    const QString b = QStringLiteral("/donnees/b.vkd");
    JournalOuverture(a, t0);
    ASSERT_EQ(GLNbOuvertures, 1);
    EXPECT_EQ(GLLesOuvertures[1].nbOuvertures, 1);
    EXPECT_EQ(GLLesOuvertures[1].secondes, 0);
    EXPECT_EQ(GLLesOuvertures[1].ordinateur.trimmed(), GLNomOrdinateur().left(30));

    JournalOuverture(b, t0 + 90 * kSeconde);
    EXPECT_EQ(GLLesOuvertures[1].secondes, 90);
    EXPECT_EQ(GLOuvertureCourante, 2);
    EXPECT_EQ(GLDebutSession, t0 + 90 * kSeconde);

    JournalOuverture(a, t0 + 3600 * kSeconde);
    EXPECT_EQ(GLNbOuvertures, 2);
    EXPECT_EQ(GLLesOuvertures[1].nbOuvertures, 2);
    EXPECT_EQ(GLLesOuvertures[1].derniereOuverture, t0 + 3600 * kSeconde);
    EXPECT_EQ(GLLesOuvertures[2].secondes, 3510);
    EXPECT_EQ(GLOuvertureCourante, 1);

    // Letter case counts; a path beyond 255 characters never matches again.
    JournalOuverture(QStringLiteral("/donnees/A.vkd"), t0 + 3700 * kSeconde);
    EXPECT_EQ(GLNbOuvertures, 3);
    // The path has 301 characters but the entry keeps 255, so the second opening finds no equal
    // path and adds another entry: 3 + 2 = 5.
    const QString longue = QStringLiteral("/") + QString(300, QLatin1Char('x'));
    JournalOuverture(longue, t0 + 3800 * kSeconde);
    JournalOuverture(longue, t0 + 3900 * kSeconde);
    EXPECT_EQ(GLNbOuvertures, 5);
    EXPECT_EQ(GLLesOuvertures[5].fichier.trimmed().size(), 255);
}

namespace {
class PrixBaril : public DataFileTest
{
protected:
    void SetUp() override
    {
        DataFileTest::SetUp();
        UserLocale::set(QLocale(QLocale::French, QLocale::France));
    }
    void TearDown() override
    {
        // The history must not outlive its test, because SansHistoriqueRienNeChange relies on
        // there being none.
        QFile::remove(Paths::writableDataFile(QStringLiteral("Baril.csv")));
        UserLocale::reset();
        DataFileTest::TearDown();
    }
    // The file is closed when the helper returns, so its text is on disk before the code under
    // test reads it. A failed ASSERT here leaves only the helper, not the calling test.
    static void historique(const QByteArray &text)
    {
        QFile file(Paths::writableDataFile(QStringLiteral("Baril.csv")));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
    }
};
} // namespace

TEST_F(PrixBaril, UnPleinPrendLaLigneDuJourOuLaMoyenneDesLignesQuiLEncadrent)
{
    // A line that cannot be read sits between the 10th and the 20th; the last
    // line has no line break.
    historique("10/03/2024;60;1,1\r\nxx/03/2024;abc;0\r\n20/03/2024;70;1,3\r\n25/03/2024;80;1,5");
    vehicule(1, 1, QStringLiteral("Berline"));
    tPlein avant = plein(1, jour(2024, 3, 1), 100, 30);
    tPlein milieu = plein(1, jour(2024, 3, 15), 200, 30);
    tPlein jourMeme = plein(1, jour(2024, 3, 10), 150, 30);
    jourMeme.prixBaril = 55; // set: only the zero rate is filled
    tPlein dernier = plein(1, jour(2024, 3, 25), 300, 30);
    tPlein complet = plein(1, jour(2024, 3, 22), 250, 30);
    complet.prixBaril = 1;
    complet.tauxChange = 1;
    pleins({avant, jourMeme, milieu, complet, dernier});
    BaseModifiee = 0;

    okPour(1);
    // Without overwriting, only zero fields are filled. Three of five rows change: 1 March comes
    // before the first line, and the row of 22 March already has both values.
    MajPrixBaril(false);
    EXPECT_EQ(dernierMessage(), Msg(777, QStringLiteral("3"), QStringLiteral("5")));
    EXPECT_EQ(BaseModifiee, -1);
    EXPECT_EQ(GLLesPleins[0].prixBaril, 0);
    EXPECT_EQ(GLLesPleins[1].prixBaril, 55);
    EXPECT_FLOAT_EQ(GLLesPleins[1].tauxChange, 1.1f);
    // 15 March lies between the lines of the 10th and the 20th: (60 + 70) / 2 = 65 and (1.1 + 1.3)
    // / 2 = 1.2. The unreadable line between them must not break the pair.
    EXPECT_FLOAT_EQ(GLLesPleins[2].prixBaril, 65);
    EXPECT_FLOAT_EQ(GLLesPleins[2].tauxChange, 1.2f);
    EXPECT_EQ(GLLesPleins[3].prixBaril, 1);
    EXPECT_FLOAT_EQ(GLLesPleins[4].prixBaril, 80);

    okPour(1);
    // Overwriting replaces values already set, so 22 March now takes (70 + 80) / 2 = 75. The row
    // of 1 March still matches nothing, which makes four.
    MajPrixBaril(true);
    EXPECT_EQ(dernierMessage(), Msg(777, QStringLiteral("4"), QStringLiteral("5")));
    EXPECT_FLOAT_EQ(GLLesPleins[1].prixBaril, 60);
    EXPECT_FLOAT_EQ(GLLesPleins[3].prixBaril, 75);
    EXPECT_FLOAT_EQ(GLLesPleins[3].tauxChange, 1.4f);
}

// Having no history file is not an error: the message reports 0 of 1, and the database is not
// marked as modified.
TEST_F(PrixBaril, SansHistoriqueRienNeChange)
{
    vehicule(1, 1, QStringLiteral("Berline"));
    pleins({plein(1, jour(2024, 3, 1), 100, 30)});
    BaseModifiee = 0;
    okPour(1);
    MajPrixBaril(false);
    EXPECT_EQ(dernierMessage(), Msg(777, QStringLiteral("0"), QStringLiteral("1")));
    EXPECT_EQ(BaseModifiee, 0);
}

// The history's values a fill-up can hold: a number that is not one, or one
// beyond single precision, leaves its line out.
TEST_F(PrixBaril, UneValeurQuiNEstPasUnNombreFiniLaisseSaLigneDeCote)
{
    // The first four lines go: nan, inf, 1e39, which exceeds the single-precision limit of about
    // 3.4e38, and an infinite rate. The others also show that ISO dates and a time after the date
    // are accepted.
    const std::vector<LigneBaril> lues = litHistoriqueBaril(
        "01/03/2024;nan;1\r\n02/03/2024;inf;1\r\n03/03/2024;1e39;1\r\n04/03/2024;70;-inf\r\n"
        "05/03/2024;-37,5;1,1\r\n06/03/2024;1e30;0,9\r\n2024-03-07;71;1\r\n08/03/2024 12:30;72;1\r\n");
    ASSERT_EQ(lues.size(), 4u);
    EXPECT_EQ(lues[0].date, jour(2024, 3, 5));
    EXPECT_DOUBLE_EQ(lues[0].prix, -37.5); // a crude price may be negative, as in April 2020
    // The expected value is the float nearest to 1e30, so the price has been narrowed to single
    // precision on reading.
    EXPECT_DOUBLE_EQ(lues[1].prix, 1e30f);
    EXPECT_EQ(lues[2].date, jour(2024, 3, 7));
    EXPECT_DOUBLE_EQ(lues[3].date, jour(2024, 3, 8) + 0.5 + 30.0 / 1440);
    for (const LigneBaril &l : lues)
        EXPECT_TRUE(std::isfinite(static_cast<float>(l.prix)) && std::isfinite(static_cast<float>(l.taux)));
}

// The fill-ups take the first entry, in file order, of their date or
// enclosing it, as a walk over the entries for each fill-up finds it,
// whatever the order of the entries.
TEST_F(PrixBaril, ChaquePleinPrendLaPremiereLigneQuiLuiConvientCommeUnParcours)
{
    // This plain walk is the yardstick for remplitPrixBaril. The record comes in by value, so the
    // table row stays unchanged.
    const auto parParcours = [](const std::vector<LigneBaril> &entries, tPlein p, bool overwrite) {
        if (p.prixBaril != 0 && p.tauxChange != 0 && !overwrite)
            return p;
        for (std::size_t h = 0; h < entries.size(); ++h) {
            double prix, taux;
            if (entries[h].date == p.datePlein) {
                prix = entries[h].prix;
                taux = entries[h].taux;
            } else if (h >= 1 && entries[h - 1].date < p.datePlein && entries[h].date > p.datePlein) {
                // Only neighbours in file order, the earlier date first, enclose a fill-up. With
                // entries dated 1, 10 and 5, a fill-up on the 5th takes the mean of the first two,
                // not the exact third line, because the walk stops at its first match.
                prix = (entries[h - 1].prix + entries[h].prix) / 2;
                taux = (entries[h - 1].taux + entries[h].taux) / 2;
            } else {
                continue;
            }
            if (p.prixBaril == 0 || overwrite)
                p.prixBaril = static_cast<float>(prix);
            if (p.tauxChange == 0 || overwrite)
                p.tauxChange = static_cast<float>(taux);
            break;
        }
        return p;
    };
    // A fixed seed repeats the same 200 trials on every run, so the trial number printed on
    // failure is enough to find the case again.
    QRandomGenerator alea(38);
    for (int essai = 0; essai < 200; ++essai) {
        std::vector<LigneBaril> entries(alea.bounded(1, 40));
        // Whole prices and rates make each mean a multiple of 0.5, exact in a float, which allows
        // the strict equality below. Half days add dates that differ only by the time.
        for (LigneBaril &e : entries)
            e = {jour(2024, 1, 1) + alea.bounded(30) + (alea.bounded(4) == 0 ? 0.5 : 0), double(alea.bounded(100)),
                 double(alea.bounded(1, 5))};
        resetRecordStore();
        vehicule(1, 1, QStringLiteral("Berline"));
        GLLesPleins.assign(41, tPlein{});
        GLNbPleins = static_cast<int16_t>(alea.bounded(1, 40));
        for (int i = 0; i < GLNbPleins; ++i) {
            // Fill-ups run from 30 December to 1 February, past both ends of the entries, so some
            // match nothing.
            GLLesPleins[i] = plein(1, jour(2023, 12, 30) + alea.bounded(34) + (alea.bounded(3) == 0 ? 0.5 : 0), i, 30);
            if (alea.bounded(3) == 0)
                GLLesPleins[i].prixBaril = 5;
            if (alea.bounded(3) == 0)
                GLLesPleins[i].tauxChange = 2;
        }
        const bool overwrite = alea.bounded(2) == 0;
        std::vector<tPlein> attendus;
        int32_t changes = 0;
        for (int i = 0; i < GLNbPleins; ++i) {
            // The expected rows must be computed before remplitPrixBaril writes to the table.
            attendus.push_back(parParcours(entries, GLLesPleins[i], overwrite));
            const tPlein &p = GLLesPleins[i];
            bool trouve = false;
            for (std::size_t h = 0; h < entries.size() && !trouve; ++h)
                trouve = entries[h].date == p.datePlein ||
                         (h >= 1 && entries[h - 1].date < p.datePlein && entries[h].date > p.datePlein);
            // A row counts once when it has a match and a field to fill, even if the value written
            // equals the old one, such as a price of 0.
            changes += trouve && (overwrite || p.prixBaril == 0 || p.tauxChange == 0);
        }
        ASSERT_EQ(remplitPrixBaril(entries, overwrite), changes) << essai;
        for (int i = 0; i < GLNbPleins; ++i) {
            ASSERT_EQ(GLLesPleins[i].prixBaril, attendus[i].prixBaril) << essai << ' ' << i;
            ASSERT_EQ(GLLesPleins[i].tauxChange, attendus[i].tauxChange) << essai << ' ' << i;
        }
    }
}

// An empty path and a network share are refused. A file whose folders do not exist yet is still
// accepted, judged by the existing folder above it.
TEST(DisqueFixe, CheminsLocauxEtReseau)
{
    EXPECT_FALSE(GLDisqueFixe(QString()));
    EXPECT_FALSE(GLDisqueFixe(QStringLiteral("\\\\serveur\\partage\\a.vkd")));
    QTemporaryDir dossier;
    EXPECT_TRUE(GLDisqueFixe(dossier.filePath(QStringLiteral("pas/encore/cree.vkd"))));
}
