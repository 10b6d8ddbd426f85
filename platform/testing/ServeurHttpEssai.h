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

#include <cerrno>
#include <fcntl.h>
#include <functional>
#include <memory>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>
#include <vector>

class ServeurHttpEssai
{
public:
    enum class Conduite {
        Normale,        // the whole answer at once
        Muette,         // the request is read and never answered
        Lente,          // the head at once, then the body a byte at a time
        FermeAussitot,  // the connection is closed without a word
        SansFin,        // a body that never ends, sent as fast as it is read
        SansFinMorcele, // the same in chunks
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
    ~ServeurHttpEssai()
    {
        for (const int flot : m_flots)
            ::shutdown(flot, SHUT_RDWR);
        for (std::thread &fil : m_fils)
            fil.join();
        for (const int flot : m_flots)
            ::close(flot);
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

    void sert(QTcpSocket *socket, const Reponse &r)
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
        case Conduite::SansFin:
        case Conduite::SansFinMorcele: {
            QByteArray bloc(64 * 1024, 'z');
            if (r.conduite == Conduite::SansFinMorcele)
                bloc = QByteArray::number(bloc.size(), 16) + "\r\n" + bloc + "\r\n";
            nourrit(socket, tete(r), bloc);
            return;
        }
        }
    }

    // An endless body is sent from a thread of its own, as fast as the client
    // takes it in: this thread's event loop, which the client shares, would
    // slow down with a flooded client and spare it.
    void nourrit(QTcpSocket *socket, const QByteArray &tete, const QByteArray &bloc)
    {
        const int flot = ::dup(static_cast<int>(socket->socketDescriptor()));
        socket->abort();
        if (flot < 0)
            return;
        ::fcntl(flot, F_SETFL, ::fcntl(flot, F_GETFL) & ~O_NONBLOCK);
        m_flots.push_back(flot);
        m_fils.emplace_back([flot, tete, bloc] {
            if (envoie(flot, tete))
                while (envoie(flot, bloc)) {
                }
        });
    }

    // False once the client is gone.
    static bool envoie(int flot, const QByteArray &octets)
    {
        for (qsizetype fait = 0; fait < octets.size();) {
            const ssize_t n = ::send(flot, octets.constData() + fait, octets.size() - fait, MSG_NOSIGNAL);
            if (n < 0 && errno != EINTR)
                return false;
            fait += std::max<ssize_t>(n, 0);
        }
        return true;
    }

    static QByteArray tete(const Reponse &r)
    {
        QByteArray t = "HTTP/1.1 " + QByteArray::number(r.statut) + " X\r\nConnection: close\r\n";
        if (r.conduite == Conduite::SansFinMorcele)
            t += "Transfer-Encoding: chunked\r\n";
        else if (r.longueurAnnoncee != -2)
            t += "Content-Length: " + QByteArray::number(r.longueurAnnoncee < 0 ? r.corps.size() : r.longueurAnnoncee) +
                 "\r\n";
        return t + "\r\n";
    }

    QTcpServer m_serveur;
    QMap<QByteArray, Reponse> m_reponses;
    std::vector<int> m_flots;
    std::vector<std::thread> m_fils;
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
