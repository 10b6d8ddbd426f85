#include "OptionsFixture_test.h"

#include "options/DonneesInternet.h"
#include "options/frmOptions.h"
#include "platform/Cp1252.h"
#include "platform/HttpClient.h"
#include "platform/ZebButton6.h"

#include <QFile>
#include <QLabel>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <cmath>
#include <signal.h>

namespace {

void ecrit(const QString &chemin, const QByteArray &octets)
{
    QFile f(chemin);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(octets);
}

QByteArray lit(const QString &chemin)
{
    QFile f(chemin);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// An export with two currency columns, newest day first.
QByteArray exportTaux(const char *unite = "Unité :")
{
    return Cp1252::encode(QStringLiteral("Titre;Dollar;Yen\r\nSource;BCE;BCE\r\n") + QString::fromUtf8(unite) +
                          QStringLiteral(";USD;JPY\r\n03/01/2024;1,0919;155,5\r\n02/01/2024;1,0956;-\r\n"
                                         "01/01/2024;-;156,2\r\n"));
}

class Marche : public OptionsTest
{
protected:
    void SetUp() override
    {
        OptionsTest::SetUp();
        GLLesMonnaies[1] = tMonnaie{1, QStringLiteral("Euro"), QStringLiteral("/q/EURUSD"), QStringLiteral("EUR")};
        GLLesMonnaies[2] = tMonnaie{2, QStringLiteral("Dollar"), QString(), QStringLiteral("USD")};
        GLLesMonnaies[3] = tMonnaie{3, QStringLiteral("Yen"), QString(), QStringLiteral("JPY")};
        principale = GLMonnaiePrincipaleDef;
        GLMonnaiePrincipaleDef = 1;
    }
    void TearDown() override
    {
        GLMonnaiePrincipaleDef = principale;
        OptionsTest::TearDown();
    }
    int16_t principale = 1;
};

} // namespace

TEST(MarcheCsv, LaFeuilleConvertiePasseAuPointVirgule)
{
    EXPECT_EQ(reecritLigneCsv(QStringLiteral("1/2/1986,25.56")), QStringLiteral("1/2/1986;25,56"));
    EXPECT_EQ(reecritLigneCsv(QStringLiteral("1986-01-02,25.56")), QStringLiteral("1/2/1986;25,56"));
    EXPECT_EQ(reecritLigneCsv(QStringLiteral("Date,Price")), QStringLiteral("Date;Price"));
}

TEST_F(Marche, LeTauxSuitLaColonneDeLaMonnaiePrincipale)
{
    // Code absent: 1 / value1; code in column 1: 1; code in column 2: value2 / value1,
    // with the last readable value2 when a line has none. A dash leaves no row.
    struct Cas
    {
        const char *code;
        float premier;
        float second;
    };
    for (const Cas c :
         {Cas{"EUR", 1 / 1.0919f, 1 / 1.0956f}, Cas{"USD", 1, 1}, Cas{"JPY", 155.5f / 1.0919f, 155.5f / 1.0956f}}) {
        const std::vector<JourMarche> jours = litExportTaux(exportTaux(), QString::fromLatin1(c.code));
        ASSERT_EQ(jours.size(), 2u) << c.code;
        EXPECT_EQ(jours[0].jour, QDate(2024, 1, 3));
        EXPECT_NEAR(jours[0].taux, c.premier, 1e-4) << c.code;
        EXPECT_NEAR(jours[1].taux, c.second, 1e-4) << c.code;
    }
    // The heading of a UTF-8 export read as ANSI is found too; without one, no day.
    EXPECT_EQ(litExportTaux(QByteArray(exportTaux()).replace("Unit\xe9", "Unit\xc3\xa9"), QStringLiteral("USD")).size(),
              2u);
    EXPECT_TRUE(litExportTaux(exportTaux("Devise"), QStringLiteral("USD")).empty());
}

TEST_F(Marche, LesPrixSeJoignentParJour)
{
    std::vector<JourMarche> jours = litExportTaux(exportTaux(), QStringLiteral("EUR"));
    joinPrixBaril(jours, QStringLiteral("Date;Prix\r\n1/3/2024;72,7\r\n1/2/2024;70,38\r\n12/29/2023;71,65\r\n"));
    EXPECT_FLOAT_EQ(jours[0].prix, 72.7f);
    EXPECT_FLOAT_EQ(jours[1].prix, 70.38f);
    // A crude day missing from the rates gives nothing; every locale reads m/d/yyyy.
    std::vector<JourMarche> seul = {{QDate(1999, 12, 31), 0, 1}};
    joinPrixBaril(seul, QStringLiteral("12/31/1999;25,60"));
    EXPECT_FLOAT_EQ(seul[0].prix, 25.6f);
    EXPECT_EQ(ligneBaril({QDate(1986, 1, 2), 25.56f, 0.926f}), QStringLiteral("02/01/1986;25,56;0,926\r\n"));
}

// A downloaded value that is not a number a fill-up can hold ("nan", "inf",
// beyond single precision) never enters the history.
TEST_F(Marche, UneValeurTelechargeeNonFinieEstRefusee)
{
    const QByteArray taux = Cp1252::encode(
        QStringLiteral("Unité :;USD\r\n08/01/2024;nan\r\n07/01/2024;inf\r\n06/01/2024;1e-300\r\n05/01/2024;1e39\r\n"
                       "04/01/2024;1,1\r\n03/01/2024;1,2\r\n02/01/2024;1,3\r\n01/01/2024;1,4\r\n"));
    std::vector<JourMarche> jours = litExportTaux(taux, QStringLiteral("EUR"));
    ASSERT_EQ(jours.size(), 5u); // 1e39 gives a rate of 1e-39, which a Single holds
    EXPECT_EQ(jours[0].jour, QDate(2024, 1, 5));
    for (const JourMarche &j : jours)
        EXPECT_TRUE(std::isfinite(j.taux) && j.taux > 0) << j.jour.toString().toStdString();
    joinPrixBaril(jours, QStringLiteral("1/5/2024;nan\r\n1/4/2024;inf\r\n1/3/2024;1e39\r\n1/2/2024;-1e40\r\n"
                                        "1/1/2024;-37,63\r\n"));
    for (std::size_t i = 0; i + 1 < jours.size(); ++i)
        EXPECT_EQ(jours[i].prix, 0) << jours[i].jour.toString().toStdString();
    EXPECT_FLOAT_EQ(jours.back().prix, -37.63f); // a negative crude price is a price
}

// A crude day goes to the first rate row of that day that the walk from the
// first row reaches before a row of an earlier day, whatever the rows' order.
TEST_F(Marche, LaJointureTrouveLeJourQueLeParcoursTrouve)
{
    QRandomGenerator alea(38);
    for (int essai = 0; essai < 200; ++essai) {
        std::vector<JourMarche> jours(alea.bounded(1, 30));
        for (JourMarche &j : jours)
            j = {QDate(2024, 1, 1).addDays(alea.bounded(20)), 0, 1};
        std::vector<JourMarche> attendus = jours;
        QString texte;
        for (int l = 0; l < 30; ++l) {
            const QDate d = QDate(2024, 1, 1).addDays(alea.bounded(22));
            const float prix = static_cast<float>(l + 1);
            texte += QStringLiteral("%1/%2/%3;%4\r\n").arg(d.month()).arg(d.day()).arg(d.year()).arg(l + 1);
            for (JourMarche &j : attendus) {
                if (j.jour < d)
                    break;
                if (j.jour == d) {
                    j.prix = prix;
                    break;
                }
            }
        }
        joinPrixBaril(jours, texte);
        for (std::size_t i = 0; i < jours.size(); ++i)
            ASSERT_EQ(jours[i].prix, attendus[i].prix) << essai << ' ' << i;
    }
}

TEST_F(Marche, LHistoriqueEstRemplaceEntierAvecSaCopieEtJamaisParDuVide)
{
    QTemporaryDir dossier;
    const QString baril = dossier.filePath(QStringLiteral("Baril.csv"));
    const QString export_ =
        dossier.filePath(QStringLiteral("Webstat_Export_") + QDate::currentDate().toString(QStringLiteral("yyyyMMdd")) +
                         QStringLiteral(".csv"));
    ecrit(baril, "ancien\r\n");
    // One file missing: nothing is touched.
    EXPECT_FALSE(EcrireInternetFiles(dossier.path(), baril).ecrit);
    EXPECT_EQ(lit(baril), QByteArray("ancien\r\n"));

    ecrit(export_, exportTaux());
    ecrit(dossier.filePath(QStringLiteral("RWTCd.csv")), "Date;Prix\r\n6/1/2020;40\r\n");
    // No day in common: the history stays as it was.
    EXPECT_FALSE(EcrireInternetFiles(dossier.path(), baril).ecrit);
    EXPECT_EQ(lit(baril), QByteArray("ancien\r\n"));

    ecrit(dossier.filePath(QStringLiteral("RWTCd.csv")), "1/3/2024;72,7\r\n1/2/2024;70,38\r\n");
    const ResultatFusion r = EcrireInternetFiles(dossier.path(), baril);
    EXPECT_TRUE(r.ecrit);
    EXPECT_EQ(r.lignes, 2);
    EXPECT_EQ(r.premierJour, QDate(2024, 1, 3));
    EXPECT_EQ(lit(baril + QStringLiteral(".bak")), QByteArray("ancien\r\n"));
    EXPECT_TRUE(lit(baril).startsWith("03/01/2024;72,7;0,9158"));
    // A second run keeps one generation: the first run's history.
    const QByteArray premier = lit(baril);
    EXPECT_TRUE(EcrireInternetFiles(dossier.path(), baril).ecrit);
    EXPECT_EQ(lit(baril + QStringLiteral(".bak")), premier);
}

TEST_F(Marche, ExtraireValeurPageSelonLAdresse)
{
    QTemporaryDir dossier;
    const QString page = dossier.filePath(QStringLiteral("page.html"));
    const QString debutBaril =
        QStringLiteral("Brent Crude Oil FEB 25</option></select></div><div class=\"c-faceplate__info\"><div "
                       "class=\"c-faceplate__values\"><div class=\"c-faceplate__price\"><span class=\"c-instrument "
                       "c-instrument--last\" data-ist-last>");
    ecrit(page, ("<html>\r\n" + debutBaril + " 74,12 </span>\n</html>").toUtf8());
    EXPECT_EQ(ExtraireValeurPage(page, adressePageCoursBaril()), QStringLiteral("74,12"));
    // Another address gives the whole text, line breaks removed; a missing marker gives nothing.
    ecrit(page, "4.4.2\r\n");
    EXPECT_EQ(ExtraireValeurPage(page, QStringLiteral("http://x/version.txt")), QStringLiteral("4.4.2"));
    EXPECT_EQ(ExtraireValeurPage(page, adressePageCoursBaril()), QString());
    EXPECT_EQ(ExtraireValeurPage(page, QStringLiteral("/q/EURUSD")), QString());
    ecrit(page, "<span class=\"Trsdu(0.3s) Fw(b) Fz(36px) Mb(-4px) D(ib)\" data-reactid=\"15\">1,0842 </span>");
    EXPECT_EQ(ExtraireValeurPage(page, QStringLiteral("/q/EURUSD")), QStringLiteral("1,0842 "));
    EXPECT_THROW(ExtraireValeurPage(dossier.filePath(QStringLiteral("absent")), QString()), VbError);
}

namespace {

// Stands for the office suite: a shell script run on the spreadsheet ("$1")
// that leaves its sheet in the output folder ("$2"); run by programme, which
// is the shell unless a converter that cannot be started is wanted.
class ConvertisseurFactice : public ConvertisseurClasseur
{
public:
    explicit ConvertisseurFactice(QString script, bool present = true, QString programme = QStringLiteral("/bin/sh"))
        : m_script(std::move(script)), m_present(present), m_programme(std::move(programme))
    {
    }
    bool disponible() const override { return m_present; }
    QStringList commande(const QString &classeur, const QString &sortie) const override
    {
        return {m_programme, QStringLiteral("-c"), m_script, QStringLiteral("sh"), classeur, sortie};
    }

private:
    QString m_script;
    bool m_present;
    QString m_programme;
};

// The script that writes csv as the converted sheet.
QString feuille(const char *csv)
{
    return QStringLiteral("printf '%s' '") + QString::fromLatin1(csv) + QStringLiteral("' > \"$2/RWTCd.csv\"");
}
const char *const kFeuille = "Date,Price\n1/3/2024,72.7\n1/2/2024,70.38\n";

// The download chain against the local server, with Baril.csv in the
// per-user folder.
class TelechargementMarche : public Marche
{
protected:
    void SetUp() override
    {
        Marche::SetUp();
        hotes = {GLHoteDonneesBaril, GLHoteTauxChange};
        GLHoteDonneesBaril = serveur.adresse();
        GLHoteTauxChange = serveur.adresse();
        connexionInternet = [] { return true; };
        QFile::remove(baril);
        serveur.repond("/dnav/pet/hist_xls/RWTCd.xls", {"classeur"});
        serveur.repond("/fr/downloadFile.do", {exportTaux()});
    }
    void TearDown() override
    {
        delaiConversionMs = delai;
        remplaceConvertisseur(nullptr);
        connexionInternet = nullptr;
        GLHoteDonneesBaril = hotes.value(0);
        GLHoteTauxChange = hotes.value(1);
        QFile::remove(baril);
        Marche::TearDown();
    }
    // Runs the chain to its end, as the program's event loop would.
    void lance()
    {
        bool fini = false;
        telechargeDonneesMarche(
            nullptr, [&](const QString &t) { statuts << t; }, [&] { fini = true; });
        EXPECT_TRUE(attendsQue([&] { return fini; }));
    }
    ServeurLocal serveur;
    QStringList hotes;
    const int delai = delaiConversionMs;
    const QString baril = Paths::writableDataFile(QStringLiteral("Baril.csv"));
    QStringList statuts;
};

// Whether the process numbered pid has ended (and been reaped).
// Gone, or ended and waiting for whoever adopted it to collect it.
bool termine(qint64 pid)
{
    const auto fini = [pid] {
        QFile etat(QStringLiteral("/proc/%1/stat").arg(pid));
        return ::kill(static_cast<pid_t>(pid), 0) != 0 ||
               (etat.open(QIODevice::ReadOnly) && etat.readAll().split(')').value(1).trimmed().startsWith('Z'));
    };
    return pid > 0 && attendsQue(fini, 5000);
}

} // namespace

TEST_F(TelechargementMarche, LaChaineTelechargeConvertitEtFusionne)
{
    // Without the converter nothing is downloaded.
    remplaceConvertisseur(std::make_unique<ConvertisseurFactice>(QString(), false));
    Modal::queueAnswer(QStringLiteral("frmORVMsgBox"), Modal::Ok);
    lance();
    EXPECT_TRUE(serveur.requetes.isEmpty());
    EXPECT_EQ(Modal::shownPrompts().last(), Msg(781));

    // A failed rate download leaves the history alone.
    remplaceConvertisseur(std::make_unique<ConvertisseurFactice>(feuille(kFeuille)));
    serveur.repond("/fr/downloadFile.do", {"absent", -1, 404});
    Modal::queueAnswer(QStringLiteral("frmORVMsgBox"), Modal::Ok);
    lance();
    EXPECT_EQ(Modal::shownPrompts().last(), Msg(775));
    EXPECT_EQ(statuts.last(), Msg(776));
    EXPECT_FALSE(QFile::exists(baril));

    serveur.repond("/fr/downloadFile.do", {exportTaux()});
    Modal::queueAnswer(QStringLiteral("frmORVMsgBox"), Modal::Ok);
    statuts.clear();
    lance();
    EXPECT_EQ(statuts.first(), Msg(605));
    EXPECT_EQ(statuts.last(), Msg(773));
    EXPECT_TRUE(lit(baril).startsWith("03/01/2024;72,7;"));

    // Both files are asked for at once; a crude-price site that never
    // answers ends the chain after its time-out, with the event loop turning
    // all along, and the rates' transfer goes with it.
    const HttpClient::Reglages avant = HttpClient::reglages;
    HttpClient::reglages.delaiMs = 500;
    serveur.repond("/dnav/pet/hist_xls/RWTCd.xls", {"", -1, 200, ServeurHttpEssai::Conduite::Muette});
    serveur.repond("/fr/downloadFile.do", {"", -1, 200, ServeurHttpEssai::Conduite::Muette});
    serveur.requetes.clear();
    Modal::queueAnswer(QStringLiteral("frmORVMsgBox"), Modal::Ok);
    Metronome metronome;
    lance();
    EXPECT_LT(metronome.ecartMaxMs(), 400);
    EXPECT_EQ(serveur.requetes.size(), 2);
    EXPECT_EQ(Modal::shownPrompts().last(), Msg(774));
    EXPECT_EQ(statuts.last(), Msg(776));
    EXPECT_EQ(HttpClient::enCours(), 0);
    EXPECT_TRUE(lit(baril).startsWith("03/01/2024;72,7;"));
    HttpClient::reglages = avant;
}

// A converter that is slow, never ends, fails, writes nothing or garbage, or
// cannot be started: the event loop turns all along, one past its time is
// ended, the history in place stays until a whole new sheet was read, and the
// user is told what happened.
TEST_F(TelechargementMarche, LaConversionLaisseLaFenetreRepondreEtLHistoriqueEnPlace)
{
    QTemporaryDir dossier;
    const QString fichierPid = dossier.filePath(QStringLiteral("pid"));
    const QString pid = QStringLiteral("echo $$ > '") + fichierPid + QStringLiteral("'; ");
    // A box ends the chain (the count of days of a new history, a conversion
    // that did not succeed, a converter that cannot be started), but for
    // garbage: it converts, with no day to merge.
    struct Cas
    {
        const char *nom;
        QString script;
        bool remplace;
        QString boite;
        QString programme = QStringLiteral("/bin/sh");
    };
    const QString nouvelHistorique =
        Msg(833, QStringLiteral("2"), UserLocale::get().toString(QDate(2024, 1, 3), QLocale::ShortFormat));
    const Cas cas[] = {
        {"slow", pid + QStringLiteral("sleep 1; ") + feuille(kFeuille), true, nouvelHistorique},
        {"endless", pid + QStringLiteral("exec sleep 1000"), false, Msg(760)},
        {"half then endless", pid + feuille("Date,Price\n1/3/2024,72.7\n") + QStringLiteral("; exec sleep 1000"), false,
         Msg(760)},
        {"failing", pid + feuille(kFeuille) + QStringLiteral("; exit 3"), false, Msg(760)},
        {"nothing written", pid + QStringLiteral("exit 0"), false, Msg(760)},
        // Its work left to a process of its own, as LibreOffice's launcher does.
        {"worker of its own", QStringLiteral("sleep 1000 & echo $! > '") + fichierPid + QStringLiteral("'; wait"),
         false, Msg(760)},
        {"garbage", pid + QStringLiteral("head -c 200000 /dev/urandom > \"$2/RWTCd.csv\""), false, QString()},
        // Found, but gone or not a program by the time it is run.
        {"not startable", pid, false, Msg(781), dossier.filePath(QStringLiteral("absent"))},
    };
    delaiConversionMs = 1500;
    const QByteArray ancien = "ancien\r\n";
    for (const Cas &c : cas) {
        ecrit(baril, ancien);
        QFile::remove(fichierPid);
        remplaceConvertisseur(std::make_unique<ConvertisseurFactice>(c.script, true, c.programme));
        const auto invites = Modal::shownPrompts().size();
        if (!c.boite.isEmpty())
            Modal::queueAnswer(QStringLiteral("frmORVMsgBox"), Modal::Ok);
        statuts.clear();
        bool fini = false;
        bool ancienGarde = true;
        Metronome metronome;
        telechargeDonneesMarche(
            nullptr, [&](const QString &t) { statuts << t; }, [&] { fini = true; });
        EXPECT_TRUE(attendsQue([&] {
            ancienGarde = ancienGarde && (fini || lit(baril) == ancien);
            return fini;
        })) << c.nom;
        EXPECT_LT(metronome.ecartMaxMs(), 900) << c.nom;
        EXPECT_TRUE(ancienGarde) << c.nom;
        EXPECT_TRUE(statuts.contains(Msg(770))) << c.nom;
        EXPECT_EQ(Modal::pendingAnswers(), 0) << c.nom;
        EXPECT_EQ(Modal::shownPrompts().mid(invites), c.boite.isEmpty() ? QStringList() : QStringList{c.boite})
            << c.nom;
        if (c.remplace) {
            EXPECT_TRUE(lit(baril).startsWith("03/01/2024;72,7;")) << c.nom;
            EXPECT_EQ(statuts.last(), Msg(773)) << c.nom;
        } else {
            EXPECT_EQ(lit(baril), ancien) << c.nom;
            EXPECT_EQ(statuts.last(), Msg(776)) << c.nom;
        }
        if (QFile::exists(c.programme)) {
            EXPECT_TRUE(termine(lit(fichierPid).trimmed().toLongLong())) << c.nom;
        }
    }
}

// The options window closed while the sheet is converted: the converter is
// ended at once and nothing more is said, neither to the gone window nor in
// a box.
TEST_F(TelechargementMarche, FermerLaFenetrePendantLaConversionLArrete)
{
    QTemporaryDir dossier;
    const QString fichierPid = dossier.filePath(QStringLiteral("pid"));
    remplaceConvertisseur(std::make_unique<ConvertisseurFactice>(QStringLiteral("echo $$ > '") + fichierPid +
                                                                 QStringLiteral("'; exec sleep 1000")));
    ecrit(baril, "ancien\r\n");
    const auto invites = Modal::shownPrompts().size();
    auto fenetre = std::make_unique<frmOptions>();
    Metronome metronome;
    fenetre->cmdUpdateDataInternet->click();
    ASSERT_TRUE(
        attendsQue([&] { return fenetre->lblStatusDownload->text() == Msg(770) && QFile::exists(fichierPid); }));
    QTest::qWait(300);
    EXPECT_LT(metronome.ecartMaxMs(), 900);
    EXPECT_FALSE(fenetre->cmdUpdateDataInternet->isEnabled());
    fenetre->cmdAnnuler->click();
    EXPECT_EQ(fenetre->result(), QDialog::Rejected);
    fenetre.reset();
    // Well before the conversion's own time runs out.
    EXPECT_TRUE(termine(lit(fichierPid).trimmed().toLongLong()));
    QTest::qWait(300);
    EXPECT_EQ(Modal::shownPrompts().size(), invites);
    EXPECT_EQ(lit(baril), QByteArray("ancien\r\n"));
}
