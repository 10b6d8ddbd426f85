#pragma once

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QPair>
#include <QString>
#include <QUrl>
#include <functional>

class QNetworkReply;
class QSaveFile;
class QTimer;

// Our stand-in for the Internet Transfer control. Every transfer runs beside
// the event loop: it is started, the program goes on, and the answer comes
// back through a callback. Nothing waits for it, so a dead or slow server
// never holds a window still; bounds on time and size end the transfers that
// would never end.
namespace HttpClient {

struct Reglages
{
    // A transfer that receives nothing for this long is given up.
    int delaiMs = 10000;
    // A page that has not come whole in this time is given up, however
    // steadily its bytes trickle in. Not for file downloads, which the user
    // can cancel and which show their progress.
    int dureeMaxPageMs = 60000;
    // The largest page kept in memory, and the largest file written.
    qint64 limitePage = 4 * 1024 * 1024;
    qint64 limiteFichier = qint64(1) << 30;
    // The most a reply holds before it is read: the network waits beyond.
    qint64 tamponLecture = 2 * 1024 * 1024;
};
// The bounds in force; tests lower them.
inline Reglages reglages;

enum class Echec {
    Aucun,
    Adresse,   // not an address that can be fetched
    Connexion, // no connection, refused, or closed before the answer
    Delai,     // nothing received in time
    Statut,    // the server answered with an error status
    TropGrand, // the body went past the size bound; reading stopped there
    Ecriture,  // the local file could not be written
    Incomplet, // a file download without its announced length, or short of it
    Annule,    // cancelled by the program
};

struct Reponse
{
    bool ok = false; // an answer came whole, with a status below 400
    int status = 0;  // 0 when no answer came
    Echec echec = Echec::Aucun;
    QList<QPair<QByteArray, QByteArray>> headers;
    QByteArray body;      // the page (empty for a file download)
    qint64 recus = 0;     // bytes of the body received
    qint64 annonces = -1; // the announced Content-Length, -1 when none
};

using Fin = std::function<void(const Reponse &)>;

// One transfer under way. It deletes itself once its callback has run.
class Transfert : public QObject
{
    Q_OBJECT
public:
    ~Transfert() override;
    // Ends the transfer now; its callback runs before this returns, with
    // Echec::Annule.
    void annule();
    // Ends the transfer without calling back.
    void abandonne();

signals:
    void progression(qint64 recus, qint64 annonces);

private:
    friend Transfert *demarre(const QUrl &, QObject *, Fin, const QByteArray &, const QString &, bool);
    Transfert(QObject *contexte, Fin fini);
    void lance(const QUrl &url, const QByteArray &extraHeader);
    void lit();
    void constate(Echec echec);
    void arrete(Echec echec);
    void termine();
    void rend(Reponse reponse);

    Fin m_fini;
    QNetworkReply *m_reply = nullptr;
    QSaveFile *m_fichier = nullptr;
    QTimer *m_inactivite = nullptr;
    QTimer *m_duree = nullptr;
    bool m_longueurExigee = false;
    qint64 m_limite = 0;
    Reponse m_reponse;
};

// GET of url with one extra header line ("Name: value"; none when empty),
// the body kept in memory up to reglages.limitePage. fini runs once, on the
// event loop and never inside get; not at all when contexte (when given) is
// destroyed first or the program ends: the transfer is dropped then.
Transfert *get(const QUrl &url, QObject *contexte, Fin fini, const QByteArray &extraHeader = {});

// GET whose body is written to destination as it arrives, up to
// reglages.limiteFichier bytes. destination is replaced only once the whole
// body came; with longueurExigee, only when the server announced its length
// and sent exactly that (a partial installer must never pass for one).
Transfert *telecharge(const QUrl &url, const QString &destination, QObject *contexte, Fin fini,
                      const QByteArray &extraHeader = {}, bool longueurExigee = false);

// The body in a fresh private file of the temporary folder (the caller
// removes it); "" when it cannot be written.
QString fichierTemporaire(const QByteArray &corps);

// Ends every transfer under way without calling back: the program is ending.
void arreteTout();
// How many transfers are under way.
int enCours();

} // namespace HttpClient
