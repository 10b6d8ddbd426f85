#include "StartupFixture_test.h"
#include "core/IPAdress.h"
#include "options/DonneesInternet.h"
#include "platform/HttpClient.h"
#include "platform/testing/ServeurHttpEssai.h"
#include "store/dataBase.h"

#include <QHostAddress>
#include <QLabel>
#include <QRegularExpression>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <memory>

TEST(FaitsSysteme, FixedDisksAndWhatTheMachineSays)
{
    QTemporaryDir dossier;
    struct Cas
    {
        QString chemin;
        bool fixe;
    };
    // Asked again, a file system answers as remembered: the same.
    for (int fois = 1; fois <= 2; ++fois)
        for (const Cas &c : {Cas{QString(), false}, Cas{QStringLiteral("\\\\serveur\\partage\\essai.vkd"), false},
                             Cas{dossier.filePath(QStringLiteral("pas/encore/essai.vkd")), true}})
            EXPECT_EQ(GLDisqueFixe(c.chemin), c.fixe) << c.chemin.toStdString() << " " << fois;

    EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\d+$")).match(GLFrequenceProcesseur()).hasMatch());
    EXPECT_EQ(GLNomProcesseur(), GLNomProcesseur().trimmed());
    EXPECT_FALSE(GLRepertoireSysteme().isEmpty());
    EXPECT_FALSE(GLNomOrdinateur().isEmpty());
    // A command that cannot start returns at once, without a word.
    int32_t style = 6;
    GLShellAttendre(QStringLiteral("/nulle/part/programme-absent --option"), style);
    EXPECT_TRUE(Modal::shownPrompts().isEmpty());
}

TEST(FaitsSysteme, TheProcessorFactsComeFromTheKernelsFiles)
{
    QTemporaryDir dossier;
    const auto fichier = [&dossier](const char *nom, const QByteArray &texte) {
        const QString chemin = dossier.filePath(QString::fromLatin1(nom));
        QFile f(chemin);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(texte);
        return chemin;
    };
    const QString cpuinfo = fichier("cpuinfo", "processor\t: 0\nmodel name\t:  Processeur d'essai @ 2.40GHz \n"
                                               "cpu MHz\t\t: 2394.561\nprocessor\t: 1\ncpu MHz\t\t: 800.000\n");
    const QString sansVitesse = fichier("sansvitesse", "processor\t: 0\nmodel name\t: Sans vitesse\n");
    const QString frequence = fichier("max_freq", "3600000\n");
    const QString absent = dossier.filePath(QStringLiteral("absent"));
    struct Cas
    {
        QString cpuinfo, frequence, mhz, nom;
    };
    for (const Cas &c : {Cas{cpuinfo, frequence, "2395", "Processeur d'essai @ 2.40GHz"},
                         Cas{sansVitesse, frequence, "3600", "Sans vitesse"},
                         Cas{sansVitesse, absent, "0", "Sans vitesse"}, Cas{absent, absent, "0", ""}}) {
        EXPECT_EQ(GLFrequenceProcesseur(c.cpuinfo, c.frequence), c.mhz) << c.mhz.toStdString();
        EXPECT_EQ(GLNomProcesseur(c.cpuinfo), c.nom) << c.nom.toStdString();
    }
}

TEST(FaitsSysteme, ARunCommandIsWaitedForToItsEnd)
{
    // The command writes its file only as it ends: found at once after the
    // return, it was waited for.
    QTemporaryDir dossier;
    const QString fin = dossier.filePath(QStringLiteral("fin.txt"));
    int32_t style = 6;
    GLShellAttendre(QStringLiteral("/bin/sh -c \"sleep 0.3; echo fini > %1\"").arg(fin), style);
    QFile f(fin);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("fini\n"));
}

// Connected means a host can be reached: a route to the outside, or a route
// to the host's own address, named as such or through the hosts file.
TEST(FaitsSysteme, ConnectedMeansAHostCanBeReached)
{
    const QByteArray tete = "Iface\tDestination\tGateway \tFlags\tRefCnt\tUse\tMetric\tMask\t\tMTU\tWindow\tIRTT\n";
    // 192.0.2.0/24 on the network card, in the kernel's byte order.
    const QByteArray reseauLocal = tete + "eth0\t000200C0\t00000000\t0001\t0\t0\t0\t00FFFFFF\t0\t0\t0\n";
    const QByteArray parDefaut = reseauLocal + "eth0\t00000000\t010200C0\t0003\t0\t0\t0\t00000000\t0\t0\t0\n";
    const QByteArray eteinte = tete + "eth0\t00000000\t010200C0\t0000\t0\t0\t0\t00000000\t0\t0\t0\n";
    const QByteArray zero(32, '0');
    const QByteArray v6ParDefaut = zero + " 00 " + zero +
                                   " 00 fd000000000000000000000000000001 00000400 00000002 "
                                   "00000000 00000003 eth0\n";
    // The loopback's rejecting default route leads nowhere.
    const QByteArray v6Rejet = zero + " 00 " + zero + " 00 " + zero + " ffffffff 00000001 00000000 00200200 lo\n";
    const QByteArray hosts = "127.0.0.1\tlocalhost # ici\n192.0.2.9 serveur.maison serveur\n";
    struct Cas
    {
        const char *adresse;
        QByteArray routes4, routes6;
        bool connecte;
    };
    const Cas cas[] = {
        {"", parDefaut, "", true},
        {"https://www.boursorama.com", parDefaut, "", true},
        {"https://www.boursorama.com", "", v6ParDefaut, true},
        // A network card and no route out: not connected.
        {"", reseauLocal, v6Rejet, false},
        {"https://www.boursorama.com", reseauLocal, v6Rejet, false},
        {"https://www.boursorama.com", eteinte, "", false},
        {"http://192.0.2.7:8080/x", reseauLocal, "", true},
        {"http://203.0.113.5/x", reseauLocal, "", false},
        {"http://serveur/x", reseauLocal, "", true},
        {"http://127.0.0.1:9/x", "", "", true},
        {"http://localhost:9/x", "", "", true},
        {"http://[::1]:9/x", "", "", true},
        {"http://inconnu.exemple/x", "", "", false},
    };
    for (const Cas &c : cas)
        EXPECT_EQ(GLInternetConnecte(QString::fromLatin1(c.adresse), c.routes4, c.routes6, hosts), c.connecte)
            << c.adresse << " / " << c.routes4.size() << " / " << c.routes6.size();
}

TEST(FaitsSysteme, TheLocalAddressIsTheHostNamesFirstIPv4Address)
{
    EXPECT_EQ(OctetHaut(257), 1);
    EXPECT_EQ(OctetBas(257), 1);
    EXPECT_EQ(OctetHaut(0x1234), 0x12);
    EXPECT_TRUE(DemarreWinsock());
    EXPECT_TRUE(Modal::shownPrompts().isEmpty());

    // The rule on the version granted (major in the low byte) and the sockets.
    struct CasService
    {
        int32_t version, sockets;
        bool utilisable;
        QString message;
    };
    for (const CasService &c :
         {CasService{257, 32767, true, {}}, CasService{2, 1, true, {}}, CasService{0x0302, 1, true, {}},
          CasService{1, 8, false, QStringLiteral("Sockets version 1.0 is not supported by 32-bit Windows Sockets.")},
          CasService{0x0100, 8, false,
                     QStringLiteral("Sockets version 0.1 is not supported by 32-bit Windows Sockets.")},
          CasService{257, 0, false, QStringLiteral("This application requires a minimum of 1 supported sockets.")}}) {
        Modal::clearAnswers();
        if (!c.message.isEmpty())
            Modal::queueAnswer(QStringLiteral("MsgBox"), 1);
        const qsizetype avant = Modal::shownPrompts().size();
        EXPECT_EQ(DemarreWinsock(c.version, c.sockets), c.utilisable) << c.version;
        const QStringList vus = Modal::shownPrompts().mid(avant);
        EXPECT_EQ(vus, c.message.isEmpty() ? QStringList() : QStringList{c.message}) << c.version;
    }

    // Known names: the loopback name, an empty name and one that cannot be looked up.
    EXPECT_EQ(AdresseIPLocale(QStringLiteral("localhost")), QStringLiteral("127.0.0.1"));
    for (const auto &[nom, message] :
         {std::pair{QStringLiteral("  "),
                    QStringLiteral("Windows Sockets error  0 has occurred. Unable to successfully get Host Name.")},
          std::pair{QStringLiteral("nom invalide"),
                    QStringLiteral("Windows Sockets are not responding. Unable to successfully get Host Name.")}}) {
        Modal::queueAnswer(QStringLiteral("MsgBox"), 1);
        const qsizetype avant = Modal::shownPrompts().size();
        EXPECT_EQ(AdresseIPLocale(nom), QString()) << nom.toStdString();
        EXPECT_EQ(Modal::shownPrompts().mid(avant), QStringList{message}) << nom.toStdString();
    }
    // A machine whose name does not resolve is told so; either way the
    // answer is an IPv4 address or nothing.
    Modal::queueHandler(QStringLiteral("MsgBox"), [](QDialog &) { return 1; });
    const QString adresse = AdresseIPLocale();
    if (adresse.isEmpty()) {
        EXPECT_EQ(Modal::shownPrompts().size(), 1);
    } else {
        Modal::clearAnswers();
        EXPECT_EQ(QHostAddress(adresse).protocol(), QAbstractSocket::IPv4Protocol) << adresse.toStdString();
    }
}

namespace {

// The hosts of the internet values on a server of the test, the main
// currency's rate page among its pages; all put back afterwards.
class ValeursInternet : public Demarrage
{
protected:
    void SetUp() override
    {
        Demarrage::SetUp();
        hotes = {GLHoteCoursBaril, GLHoteCoursMonnaies};
        reglages = HttpClient::reglages;
        GLHoteCoursBaril = serveur.adresse();
        GLHoteCoursMonnaies = serveur.adresse() + QStringLiteral("/");
        GLLesMonnaies[2].id = 5;
        GLLesMonnaies[2].nom = QStringLiteral("Euro");
        GLLesMonnaies[2].url = QStringLiteral("/taux/EUR");
        GLMonnaiePrincipaleDef = 5;
        neighbourServices.ExtraireValeurPage = [this](const QString &path, const QString &address) {
            adresses << address;
            QFile page(path);
            page.open(QIODevice::ReadOnly);
            return QString::fromLatin1(page.readAll()).section(QLatin1Char(':'), 1);
        };
    }
    void TearDown() override
    {
        GLHoteCoursBaril = hotes[0];
        GLHoteCoursMonnaies = hotes[1];
        HttpClient::reglages = reglages;
        GLDernierPrixBaril.clear();
        GLDernierTauxChange.clear();
        connexionInternet = nullptr;
        EffaceMonnaies();
        Demarrage::TearDown();
    }
    // Starts the fetch and turns the event loop until its end.
    static void recupere(int16_t avertir)
    {
        bool fini = false;
        getInternetData(avertir, [&fini] { fini = true; });
        EXPECT_TRUE(attendsQue([&fini] { return fini; }));
    }

    ServeurHttpEssai serveur;
    std::array<QString, 2> hotes;
    HttpClient::Reglages reglages;
    QStringList adresses;
};

} // namespace

TEST_F(ValeursInternet, InternetValuesGoToTheirPanelsAndAFailedPageKeepsTheLastValue)
{
    serveur.repond("/bourse/matieres-premieres/cours/8xBRN", {"baril:81,25"});
    serveur.repond("/taux/EUR", {"taux:0,9214"});
    frmMain main;

    recupere(-1);

    EXPECT_EQ(main.Panels(6)->text(), QStringLiteral("81,25 $"));
    EXPECT_EQ(main.Panels(7)->text(), QStringLiteral("0,9214 Euro"));
    EXPECT_EQ(GLDernierPrixBaril, QStringLiteral("81,25"));
    EXPECT_EQ(main.Panels(8)->text(), QString());
    // Each page is recognised by the address its reader knows it by; both
    // were asked for at once.
    adresses.sort();
    EXPECT_EQ(adresses, (QStringList{QStringLiteral("/taux/EUR"), adressePageCoursBaril()}));

    // A currency id that no slot holds takes slot 1, whose page is missing:
    // the last rate and its panel stay.
    GLMonnaiePrincipaleDef = 9;
    GLLesMonnaies[1].url = QStringLiteral("/taux/XXX");
    GLLesMonnaies[1].nom = QStringLiteral("Autre");
    recupere(0);
    EXPECT_EQ(GLDernierTauxChange, QStringLiteral("0,9214"));
    EXPECT_EQ(main.Panels(7)->text(), QStringLiteral("0,9214 Euro"));
    EXPECT_TRUE(Modal::shownPrompts().isEmpty());

    // Pages that came back without a value, or no reader of values at all:
    // the last price and rate and their panels stay.
    GLMonnaiePrincipaleDef = 5;
    for (const bool lecteur : {true, false}) {
        neighbourServices.ExtraireValeurPage = nullptr;
        if (lecteur)
            neighbourServices.ExtraireValeurPage = [](const QString &, const QString &) { return QString(); };
        recupere(0);
        EXPECT_EQ(GLDernierPrixBaril, QStringLiteral("81,25")) << lecteur;
        EXPECT_EQ(GLDernierTauxChange, QStringLiteral("0,9214")) << lecteur;
        EXPECT_EQ(main.Panels(6)->text(), QStringLiteral("81,25 $")) << lecteur;
        EXPECT_EQ(main.Panels(7)->text(), QStringLiteral("0,9214 Euro")) << lecteur;
    }

    // Offline: the notice when asked for, else nothing; the callers go on.
    connexionInternet = [] { return false; };
    Modal::queueAnswer(QStringLiteral("frmORVMsgBox"), Modal::Ok);
    recupere(-1);
    EXPECT_EQ(Modal::shownPrompts(), QStringList{Msg(769)});
    recupere(0);
    EXPECT_EQ(Modal::shownPrompts().size(), 1);
}

// Hosts that never answer, close at once, or send without end: the fetch
// returns at once, the event loop turns while it waits, and no value is
// lost or wiped.
TEST_F(ValeursInternet, BadHostsNeitherHoldTheWindowNorTouchTheValues)
{
    HttpClient::reglages.delaiMs = 500;
    HttpClient::reglages.limitePage = 64 * 1024;
    using Conduite = ServeurHttpEssai::Conduite;
    frmMain main;
    for (const auto &[baril, taux] :
         {std::pair{Conduite::Muette, Conduite::FermeAussitot}, std::pair{Conduite::SansFin, Conduite::Muette}}) {
        serveur.repond("/bourse/matieres-premieres/cours/8xBRN", {"", -2, 200, baril});
        serveur.repond("/taux/EUR", {"", -2, 200, taux});
        GLDernierPrixBaril = QStringLiteral("80,00");
        GLDernierTauxChange = QStringLiteral("0,9");
        main.Panels(6)->setText(QStringLiteral("80,00 $"));
        main.Panels(7)->setText(QStringLiteral("0,9 Euro"));
        serveur.requetes.clear();
        Metronome metronome;
        bool premier = false;
        bool second = false;
        getInternetData(-1, [&] { premier = true; });
        EXPECT_FALSE(premier);
        EXPECT_EQ(main.Panels(8)->text(), Msg(766));
        // Asked again meanwhile: it waits for the same answers.
        getInternetData(0, [&] { second = true; });
        ASSERT_TRUE(attendsQue([&] { return premier && second; }));
        EXPECT_LT(metronome.ecartMaxMs(), 400);
        // One request for the crude page: the second call fetched nothing.
        EXPECT_EQ(serveur.requetes.count("/bourse/matieres-premieres/cours/8xBRN"), 1);
        EXPECT_EQ(GLDernierPrixBaril, QStringLiteral("80,00"));
        EXPECT_EQ(GLDernierTauxChange, QStringLiteral("0,9"));
        EXPECT_EQ(main.Panels(6)->text(), QStringLiteral("80,00 $"));
        EXPECT_EQ(main.Panels(7)->text(), QStringLiteral("0,9 Euro"));
        EXPECT_EQ(main.Panels(8)->text(), QString());
    }

    // Another status text written meanwhile stays when the fetch ends.
    bool fini = false;
    getInternetData(0, [&] { fini = true; });
    message(QStringLiteral("Recherche de la dernière version"));
    ASSERT_TRUE(attendsQue([&] { return fini; }));
    EXPECT_EQ(main.Panels(8)->text(), QStringLiteral("Recherche de la dernière version"));
    EXPECT_TRUE(Modal::shownPrompts().isEmpty());
}

// Quitting while a fetch is under way ends it: no answer comes back into
// the windows, nothing is left running, and a new fetch can start later.
TEST_F(ValeursInternet, QuittingEndsTheFetchUnderWay)
{
    serveur.repond("/bourse/matieres-premieres/cours/8xBRN",
                   {"baril:81,25", -1, 200, ServeurHttpEssai::Conduite::Lente, 50});
    serveur.repond("/taux/EUR", {"", -1, 200, ServeurHttpEssai::Conduite::Muette});
    frmMain main;
    const QString panneau6 = main.Panels(6)->text();
    bool rappele = false;
    getInternetData(0, [&] { rappele = true; });
    ASSERT_TRUE(attendsQue([&] { return serveur.requetes.size() == 2; }));
    finProgramme();
    EXPECT_EQ(HttpClient::enCours(), 0);
    // Long enough for the crude page to have come whole.
    QTest::qWait(800);
    EXPECT_FALSE(rappele);
    EXPECT_EQ(GLDernierPrixBaril, QString());
    EXPECT_EQ(main.Panels(6)->text(), panneau6);

    programmeTermine = false;
    serveur.repond("/bourse/matieres-premieres/cours/8xBRN", {"baril:81,25"});
    serveur.repond("/taux/EUR", {"taux:0,95"});
    recupere(0);
    EXPECT_EQ(GLDernierTauxChange, QStringLiteral("0,95"));
}
