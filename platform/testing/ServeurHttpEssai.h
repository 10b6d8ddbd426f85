#pragma once

// A web server on 127.0.0.1 for the tests: fixed answers per path, and the
// ways a real server goes wrong (silent, slow, closing at once, endless).

#include <QByteArray>
#include <QElapsedTimer>
#include <QList>
#include <QMap>
#include <QPointer>
#include <QString>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>
#include <QTimer>
#include <QUrl>

#include <functional>
#include <memory>

class ServeurHttpEssai
{
public:
    enum class Conduite {
        Normale,       // the whole answer at once
        Muette,        // the request is read and never answered
        Lente,         // the head at once, then the body a byte at a time
        FermeAussitot, // the connection is closed without a word
        SansFin,       // a body that never ends, sent as fast as it is read
    };
    struct Reponse
    {
        QByteArray corps;
        // The Content-Length to announce: -1 the body's size, -2 none at all
        // (the end of the body being the closed connection).
        qint64 longueurAnnoncee = -1;
        int statut = 200;
        Conduite conduite = Conduite::Normale;
        int intervalleMs = 1000; // between two bytes of a slow answer
    };

    ServeurHttpEssai()
    {
        m_serveur.listen(QHostAddress::LocalHost);
        QObject::connect(&m_serveur, &QTcpServer::newConnection, &m_serveur, [this] {
            while (QTcpSocket *socket = m_serveur.nextPendingConnection())
                accueille(socket);
        });
    }
    void repond(const QByteArray &chemin, Reponse r) { m_reponses[chemin] = std::move(r); }
    QString adresse() const { return QStringLiteral("http://127.0.0.1:%1").arg(m_serveur.serverPort()); }
    QUrl url(const char *chemin) const { return QUrl(adresse() + QLatin1String(chemin)); }

    QList<QByteArray> requetes; // the paths asked for, in order
    QByteArray derniereRequete; // the last request's head, whole

private:
    void accueille(QTcpSocket *socket)
    {
        auto requete = std::make_shared<QByteArray>();
        QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket, requete] {
            if (requete->contains("\r\n\r\n"))
                return socket->readAll(), void();
            *requete += socket->readAll();
            if (!requete->contains("\r\n\r\n"))
                return;
            derniereRequete = *requete;
            const QByteArray chemin = requete->split(' ').value(1).split('?').value(0);
            requetes << chemin;
            sert(socket, m_reponses.value(chemin, Reponse{"absent", -1, 404}));
        });
        QObject::connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
    }

    static void sert(QTcpSocket *socket, const Reponse &r)
    {
        switch (r.conduite) {
        case Conduite::Muette:
            return;
        case Conduite::FermeAussitot:
            socket->abort();
            return;
        case Conduite::Normale:
            socket->write(tete(r) + r.corps);
            socket->disconnectFromHost();
            return;
        case Conduite::Lente: {
            socket->write(tete(r));
            auto *minuterie = new QTimer(socket);
            auto reste = std::make_shared<QByteArray>(r.corps);
            QObject::connect(minuterie, &QTimer::timeout, socket, [socket, reste] {
                if (reste->isEmpty())
                    return socket->disconnectFromHost();
                socket->write(reste->left(1));
                reste->remove(0, 1);
            });
            minuterie->start(r.intervalleMs);
            return;
        }
        case Conduite::SansFin: {
            socket->write(tete(r));
            const QByteArray bloc(64 * 1024, 'z');
            const auto remplit = [socket, bloc] {
                while (socket->state() == QAbstractSocket::ConnectedState && socket->bytesToWrite() < 4 * bloc.size())
                    socket->write(bloc);
            };
            QObject::connect(socket, &QTcpSocket::bytesWritten, socket, remplit);
            remplit();
            return;
        }
        }
    }

    static QByteArray tete(const Reponse &r)
    {
        QByteArray t = "HTTP/1.1 " + QByteArray::number(r.statut) + " X\r\nConnection: close\r\n";
        if (r.longueurAnnoncee != -2)
            t += "Content-Length: " + QByteArray::number(r.longueurAnnoncee < 0 ? r.corps.size() : r.longueurAnnoncee) +
                 "\r\n";
        return t + "\r\n";
    }

    QTcpServer m_serveur;
    QMap<QByteArray, Reponse> m_reponses;
};

// Turns the event loop until fait() holds or limiteMs passed, as the program's
// own loop would; true when fait() held.
inline bool attendsQue(const std::function<bool()> &fait, int limiteMs = 20000)
{
    return QTest::qWaitFor(fait, limiteMs);
}

// A timer that ticks while a test waits: the largest gap between its ticks
// shows whether the event loop kept turning.
class Metronome
{
public:
    explicit Metronome(int periodeMs = 50) : m_periode(periodeMs)
    {
        QObject::connect(&m_minuterie, &QTimer::timeout, [this] {
            m_ecartMax = std::max(m_ecartMax, m_montre.restart());
            ++tics;
        });
        m_montre.start();
        m_minuterie.start(periodeMs);
    }
    qint64 ecartMaxMs() const { return std::max(m_ecartMax, m_montre.elapsed()); }
    int tics = 0;

private:
    int m_periode;
    QTimer m_minuterie;
    QElapsedTimer m_montre;
    qint64 m_ecartMax = 0;
};
