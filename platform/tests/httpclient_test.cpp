#include "platform/HttpClient.h"

#include <QFile>
#include <QTcpServer>
#include <QTcpSocket>
#include <gtest/gtest.h>

#include <memory>

namespace {
// Answers on 127.0.0.1: /cours with a page and the extra header it received,
// /absent with 404; /muet is accepted and never answered.
class Serveur
{
public:
    Serveur()
    {
        m_server.listen(QHostAddress::LocalHost);
        QObject::connect(&m_server, &QTcpServer::newConnection, &m_server, [this] {
            while (QTcpSocket *socket = m_server.nextPendingConnection()) {
                auto requete = std::make_shared<QByteArray>();
                QObject::connect(socket, &QTcpSocket::readyRead, socket, [socket, requete] {
                    *requete += socket->readAll();
                    if (!requete->contains("\r\n\r\n") || requete->startsWith("GET /muet "))
                        return;
                    const bool connu = requete->startsWith("GET /cours ");
                    const int debut = requete->indexOf("X-Odomia: ");
                    const QByteArray entete =
                        debut < 0 ? QByteArray()
                                  : requete->mid(debut + 10, requete->indexOf("\r\n", debut) - debut - 10);
                    const QByteArray corps = connu ? "<span>81,25</span>" + entete : QByteArray("absent");
                    socket->write((connu ? "HTTP/1.1 200 OK\r\n" : "HTTP/1.1 404 Not Found\r\n") +
                                  QByteArray("Content-Length: ") + QByteArray::number(corps.size()) +
                                  "\r\nConnection: close\r\n\r\n" + corps);
                    socket->disconnectFromHost();
                });
            }
        });
    }
    QUrl url(const char *path) const
    {
        return QUrl(QStringLiteral("http://127.0.0.1:%1%2").arg(m_server.serverPort()).arg(QLatin1String(path)));
    }

private:
    QTcpServer m_server;
};
} // namespace

TEST(HttpClient, APageComesBackInAFileAndFailuresGiveNothing)
{
    Serveur serveur;
    const HttpClient::Reponse reponse = HttpClient::get(serveur.url("/cours"), "X-Odomia: 4.4");
    EXPECT_TRUE(reponse.ok);
    EXPECT_EQ(reponse.status, 200);
    EXPECT_EQ(reponse.body, QByteArray("<span>81,25</span>4.4"));

    const QString fichier = HttpClient::downloadToFile(serveur.url("/cours"));
    ASSERT_FALSE(fichier.isEmpty());
    QFile page(fichier);
    ASSERT_TRUE(page.open(QIODevice::ReadOnly));
    EXPECT_EQ(page.readAll(), QByteArray("<span>81,25</span>"));
    page.remove();

    EXPECT_EQ(HttpClient::get(serveur.url("/absent")).status, 404);
    EXPECT_TRUE(HttpClient::downloadToFile(serveur.url("/absent")).isEmpty());
    // A server that never answers is given up; so is an address with no host.
    EXPECT_TRUE(HttpClient::downloadToFile(serveur.url("/muet"), 300).isEmpty());
    EXPECT_TRUE(HttpClient::downloadToFile(QUrl(QStringLiteral("/bourse/cours"))).isEmpty());
}
