#include "DataFileFixture_test.h"

#include "core/GLAPI.h"
#include "platform/Paths.h"
#include "platform/UserLocale.h"

namespace {
constexpr double kSeconde = 1.0 / 86400;
} // namespace

using Journal = DataFileTest;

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
        QFile::remove(Paths::writableDataFile(QStringLiteral("Baril.csv")));
        UserLocale::reset();
        DataFileTest::TearDown();
    }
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
    MajPrixBaril(false);
    EXPECT_EQ(dernierMessage(), Msg(777, QStringLiteral("3"), QStringLiteral("5")));
    EXPECT_EQ(BaseModifiee, -1);
    EXPECT_EQ(GLLesPleins[0].prixBaril, 0);
    EXPECT_EQ(GLLesPleins[1].prixBaril, 55);
    EXPECT_FLOAT_EQ(GLLesPleins[1].tauxChange, 1.1f);
    EXPECT_FLOAT_EQ(GLLesPleins[2].prixBaril, 65);
    EXPECT_FLOAT_EQ(GLLesPleins[2].tauxChange, 1.2f);
    EXPECT_EQ(GLLesPleins[3].prixBaril, 1);
    EXPECT_FLOAT_EQ(GLLesPleins[4].prixBaril, 80);

    okPour(1);
    MajPrixBaril(true);
    EXPECT_EQ(dernierMessage(), Msg(777, QStringLiteral("4"), QStringLiteral("5")));
    EXPECT_FLOAT_EQ(GLLesPleins[1].prixBaril, 60);
    EXPECT_FLOAT_EQ(GLLesPleins[3].prixBaril, 75);
    EXPECT_FLOAT_EQ(GLLesPleins[3].tauxChange, 1.4f);
}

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

TEST(DisqueFixe, CheminsLocauxEtReseau)
{
    EXPECT_FALSE(GLDisqueFixe(QString()));
    EXPECT_FALSE(GLDisqueFixe(QStringLiteral("\\\\serveur\\partage\\a.vkd")));
    QTemporaryDir dossier;
    EXPECT_TRUE(GLDisqueFixe(dossier.filePath(QStringLiteral("pas/encore/cree.vkd"))));
}
