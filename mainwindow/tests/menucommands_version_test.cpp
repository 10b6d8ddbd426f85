#include "core/Settings.h"
#include "core/Translate.h"
#include "core/VersionProgramme.h"
#include "mainwindow/MenuCommands.h"
#include "platform/Modal.h"
#include "store/MainWindowLink.h"

#include <QTcpServer>
#include <QTcpSocket>
#include <gtest/gtest.h>

namespace {

// A web server on 127.0.0.1 that answers every request with one text.
class ServeurVersion
{
public:
    explicit ServeurVersion(QByteArray corps) : m_corps(std::move(corps))
    {
        m_serveur.listen(QHostAddress::LocalHost);
        QObject::connect(&m_serveur, &QTcpServer::newConnection, [this] {
            QTcpSocket *client = m_serveur.nextPendingConnection();
            QObject::connect(client, &QTcpSocket::readyRead, client, [this, client] {
                client->readAll();
                client->write("HTTP/1.0 200 OK\r\nContent-Type: text/plain\r\nContent-Length: " +
                              QByteArray::number(m_corps.size()) + "\r\n\r\n" + m_corps);
                client->disconnectFromHost();
            });
        });
    }
    QString adresse() const { return QStringLiteral("http://127.0.0.1:%1").arg(m_serveur.serverPort()); }

private:
    QTcpServer m_serveur;
    QByteArray m_corps;
};

class VerificationVersion : public ::testing::Test
{
protected:
    void SetUp() override
    {
        site = GLSiteSupport;
        mainWindowLink.message = [this](const QString &t) { etats << t; };
    }
    void TearDown() override
    {
        GLSiteSupport = site;
        mainWindowLink = {};
    }
    QString site;
    QStringList etats;
};

} // namespace

TEST_F(VerificationVersion, SiteUnreachable)
{
    // Nothing listens on port 1 of this computer.
    GLSiteSupport = QStringLiteral("http://127.0.0.1:1");
    Modal::queueAnswer(QStringLiteral("frmORVMsgBox"), Modal::Ok);
    mnuVerificationVersion_Click();
    EXPECT_EQ(etats, (QStringList{Msg(511), Msg(257)}));
    EXPECT_EQ(Modal::shownPrompts().last(), Msg(755));
}

TEST_F(VerificationVersion, SameOrOtherVersion)
{
    {
        ServeurVersion serveur("Version \r\n" + versionProgramme().toLatin1() + "\r\n");
        GLSiteSupport = serveur.adresse();
        mnuVerificationVersion_Click();
        EXPECT_EQ(etats.last(), Msg(256));
    }
    // An older version is offered like a newer one.
    ServeurVersion serveur("1.0.9");
    GLSiteSupport = serveur.adresse();
    Modal::queueAnswer(QStringLiteral("frmORVMsgBox"), Modal::No);
    mnuVerificationVersion_Click();
    EXPECT_EQ(Modal::shownPrompts().last(), Msg(497, QStringLiteral("1.0.9"), serveur.adresse()));
    EXPECT_TRUE(etats.last().isEmpty());
}
