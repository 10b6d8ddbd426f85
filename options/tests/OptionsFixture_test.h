#pragma once

// Small shared pieces of the options tests: a web server on 127.0.0.1 with
// fixed answers per path, and the language and record store the windows read.

#include "core/Settings.h"
#include "core/Translate.h"
#include "platform/Modal.h"
#include "platform/Paths.h"
#include "platform/UserLocale.h"
#include "store/Tables.h"

#include <QByteArray>
#include <QMap>
#include <QTcpServer>
#include <QTcpSocket>
#include <gtest/gtest.h>

#include <memory>

// One answer: the body, and the Content-Length to announce (-1: the body's
// size; -2: none at all, the end of the body being the closed connection).
struct ReponseLocale
{
    QByteArray corps;
    qint64 longueurAnnoncee = -1;
    int statut = 200;
};

class ServeurLocal
{
public:
    ServeurLocal()
    {
        m_serveur.listen(QHostAddress::LocalHost);
        QObject::connect(&m_serveur, &QTcpServer::newConnection, &m_serveur, [this] {
            while (QTcpSocket *socket = m_serveur.nextPendingConnection()) {
                auto requete = std::make_shared<QByteArray>();
                QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket, requete] {
                    *requete += socket->readAll();
                    if (!requete->contains("\r\n\r\n"))
                        return;
                    const QByteArray chemin = requete->split(' ').value(1).split('?').value(0);
                    requetes << chemin;
                    const ReponseLocale r = m_reponses.value(chemin, ReponseLocale{"absent", -1, 404});
                    QByteArray tete = "HTTP/1.1 " + QByteArray::number(r.statut) + " X\r\nConnection: close\r\n";
                    if (r.longueurAnnoncee != -2)
                        tete += "Content-Length: " +
                                QByteArray::number(r.longueurAnnoncee < 0 ? r.corps.size() : r.longueurAnnoncee) +
                                "\r\n";
                    socket->write(tete + "\r\n" + r.corps);
                    socket->disconnectFromHost();
                });
            }
        });
    }
    void repond(const QByteArray &chemin, ReponseLocale r) { m_reponses[chemin] = std::move(r); }
    QString adresse() const { return QStringLiteral("http://127.0.0.1:%1").arg(m_serveur.serverPort()); }

    QList<QByteArray> requetes;

private:
    QTcpServer m_serveur;
    QMap<QByteArray, ReponseLocale> m_reponses;
};

// The French language file of the program folder and a French locale.
class OptionsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        GLCheminProgramme = Paths::programFolder();
        GLDossierLangue = QStringLiteral("francais");
        GLLesMessages.fill(QString());
        UserLocale::set(QLocale(QLocale::French, QLocale::France));
        resetRecordStore();
    }
    void TearDown() override
    {
        UserLocale::reset();
        resetRecordStore();
    }
};
