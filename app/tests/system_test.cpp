#include "StartupFixture_test.h"
#include "core/IPAdress.h"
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
    for (const Cas &c : {Cas{QString(), false}, Cas{QStringLiteral("\\\\serveur\\partage\\essai.vkd"), false},
                         Cas{dossier.filePath(QStringLiteral("pas/encore/essai.vkd")), true}})
        EXPECT_EQ(GLDisqueFixe(c.chemin), c.fixe) << c.chemin.toStdString();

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
// Pages of the crude price and of a currency rate on 127.0.0.1.
class Cotations
{
public:
    Cotations()
    {
        m_server.listen(QHostAddress::LocalHost);
        QObject::connect(&m_server, &QTcpServer::newConnection, &m_server, [this] {
            while (QTcpSocket *socket = m_server.nextPendingConnection()) {
                auto requete = std::make_shared<QByteArray>();
                QObject::connect(socket, &QTcpSocket::readyRead, socket, [socket, requete] {
                    *requete += socket->readAll();
                    if (!requete->contains("\r\n\r\n"))
                        return;
                    QByteArray corps;
                    if (requete->startsWith("GET /bourse/matieres-premieres/cours/8xBRN "))
                        corps = "baril:81,25";
                    else if (requete->startsWith("GET /q?s=USDEUR=X "))
                        corps = "taux:0,9214";
                    const QByteArray statut = corps.isEmpty() ? "404 Not Found" : "200 OK";
                    socket->write("HTTP/1.1 " + statut + "\r\nContent-Length: " + QByteArray::number(corps.size()) +
                                  "\r\nConnection: close\r\n\r\n" + corps);
                    socket->disconnectFromHost();
                });
            }
        });
    }
    QString hote() const { return QStringLiteral("http://127.0.0.1:%1").arg(m_server.serverPort()); }

private:
    QTcpServer m_server;
};
} // namespace

TEST_F(Demarrage, InternetValuesGoToTheirPanelsAndAFailedPageKeepsTheLastValue)
{
    if (!GLInternetConnecte())
        GTEST_SKIP() << "no network interface is up";
    Cotations serveur;
    GLHoteCoursBaril = serveur.hote();
    GLHoteCoursMonnaies = serveur.hote() + QStringLiteral("/");
    GLLesMonnaies[2].id = 5;
    GLLesMonnaies[2].nom = QStringLiteral("Euro");
    GLLesMonnaies[2].url = QStringLiteral("/q?s=USDEUR=X");
    GLMonnaiePrincipaleDef = 5;
    QStringList adresses;
    neighbourServices.ExtraireValeurPage = [&adresses](const QString &path, const QString &address) {
        adresses << address;
        QFile page(path);
        page.open(QIODevice::ReadOnly);
        return QString::fromLatin1(page.readAll()).section(QLatin1Char(':'), 1);
    };
    frmMain main;

    getInternetData(-1);

    EXPECT_EQ(main.Panels(6)->text(), QStringLiteral("81,25 $"));
    EXPECT_EQ(main.Panels(7)->text(), QStringLiteral("0,9214 Euro"));
    EXPECT_EQ(GLDernierPrixBaril, QStringLiteral("81,25"));
    EXPECT_EQ(main.Panels(8)->text(), QString());
    // Each page is recognised by the address its reader knows it by.
    EXPECT_EQ(adresses, (QStringList{adresseCoursBaril(), QStringLiteral("/q?s=USDEUR=X")}));

    // A currency id that no slot holds takes slot 1, whose page is missing:
    // the last rate and its panel stay.
    GLMonnaiePrincipaleDef = 9;
    GLLesMonnaies[1].url = QStringLiteral("/q?s=USDXXX=X");
    GLLesMonnaies[1].nom = QStringLiteral("Autre");
    getInternetData(0);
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
        getInternetData(0);
        EXPECT_EQ(GLDernierPrixBaril, QStringLiteral("81,25")) << lecteur;
        EXPECT_EQ(GLDernierTauxChange, QStringLiteral("0,9214")) << lecteur;
        EXPECT_EQ(main.Panels(6)->text(), QStringLiteral("81,25 $")) << lecteur;
        EXPECT_EQ(main.Panels(7)->text(), QStringLiteral("0,9214 Euro")) << lecteur;
    }
    EffaceMonnaies();
}
