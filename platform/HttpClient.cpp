#include "platform/HttpClient.h"

#include <QCoreApplication>
#include <QDir>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <QSaveFile>
#include <QTemporaryFile>
#include <QTimer>

namespace HttpClient {

namespace {

// The transfers under way hang under one root, so that the end of the
// program finds them all.
QObject *racine()
{
    static QPointer<QObject> objet;
    if (!objet) {
        objet = new QObject(QCoreApplication::instance());
        QObject::connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit, objet, &arreteTout);
    }
    return objet;
}

QNetworkAccessManager *gestionnaire()
{
    static QPointer<QNetworkAccessManager> manager;
    if (!manager)
        manager = new QNetworkAccessManager(QCoreApplication::instance());
    return manager;
}

bool adresseValide(const QUrl &url)
{
    return url.isValid() && !url.scheme().isEmpty() && !url.host().isEmpty() && QCoreApplication::instance();
}

} // namespace

Transfert::Transfert(QObject *contexte, Fin fini) : QObject(racine()), m_fini(std::move(fini))
{
    // A caller that is gone wants no answer: its transfer goes with it.
    if (contexte)
        connect(contexte, &QObject::destroyed, this, &Transfert::abandonne);
}

Transfert::~Transfert()
{
    if (m_reply) {
        m_reply->disconnect(this);
        m_reply->abort();
    }
    if (m_fichier)
        m_fichier->cancelWriting();
}

void Transfert::lance(const QUrl &url, const QByteArray &extraHeader)
{
    QNetworkRequest request(url);
    if (!extraHeader.isEmpty()) {
        const int colon = extraHeader.indexOf(':');
        if (colon > 0)
            request.setRawHeader(extraHeader.left(colon).trimmed(), extraHeader.mid(colon + 1).trimmed());
    }
    m_reply = gestionnaire()->get(request);
    m_reply->setParent(this);
    // Left unbounded, the reply takes in all the network brings, however
    // little of it is wanted, and one signal can carry hundreds of megabytes.
    m_reply->setReadBufferSize(reglages.tamponLecture);
    connect(m_reply, &QNetworkReply::metaDataChanged, this, [this] {
        const QVariant longueur = m_reply->header(QNetworkRequest::ContentLengthHeader);
        if (longueur.isValid())
            m_reponse.annonces = longueur.toLongLong();
        // A body announced past the bound is not even begun (the reply
        // cannot be ended from inside this signal).
        if (m_reponse.annonces > m_limite) {
            constate(Echec::TropGrand);
            QTimer::singleShot(0, this, [this] { arrete(Echec::TropGrand); });
        }
    });
    connect(m_reply, &QNetworkReply::readyRead, this, &Transfert::lit);
    connect(m_reply, &QNetworkReply::finished, this, &Transfert::termine);

    m_inactivite = new QTimer(this);
    m_inactivite->setSingleShot(true);
    connect(m_inactivite, &QTimer::timeout, this, [this] { arrete(Echec::Delai); });
    m_inactivite->start(reglages.delaiMs);
    if (!m_fichier) {
        m_duree = new QTimer(this);
        m_duree->setSingleShot(true);
        connect(m_duree, &QTimer::timeout, this, [this] { arrete(Echec::Delai); });
        m_duree->start(reglages.dureeMaxPageMs);
    }
}

void Transfert::lit()
{
    if (m_reponse.echec != Echec::Aucun)
        return;
    m_inactivite->start(reglages.delaiMs);
    // All the reply holds is taken at each call: the network waits while it
    // is full, and the bound is judged on every byte that came.
    while (m_reply->bytesAvailable() > 0) {
        const qint64 place = m_limite - m_reponse.recus;
        const QByteArray morceau = m_reply->read(std::min(place + 1, m_reply->bytesAvailable()));
        if (morceau.size() > place) {
            arrete(Echec::TropGrand);
            return;
        }
        m_reponse.recus += morceau.size();
        if (m_fichier) {
            if (m_fichier->write(morceau) != morceau.size()) {
                arrete(Echec::Ecriture);
                return;
            }
        } else {
            m_reponse.body += morceau;
        }
    }
    emit progression(m_reponse.recus, m_reponse.annonces);
}

void Transfert::constate(Echec echec)
{
    if (m_reponse.echec != Echec::Aucun)
        return;
    m_reponse.echec = echec;
    if (echec == Echec::TropGrand)
        qWarning("HttpClient: %s sends more than %lld bytes; reading stopped there",
                 qPrintable(m_reply->url().toDisplayString()), static_cast<long long>(m_limite));
}

void Transfert::arrete(Echec echec)
{
    if (!m_reply)
        return;
    constate(echec);
    if (!m_reply->isFinished())
        m_reply->abort();
}

void Transfert::termine()
{
    m_inactivite->stop();
    if (m_duree)
        m_duree->stop();
    // What came with the end is read like the rest.
    if (m_reply->bytesAvailable() > 0)
        lit();
    Reponse &r = m_reponse;
    r.status = m_reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    r.headers = m_reply->rawHeaderPairs();
    if (r.echec == Echec::Aucun && m_reply->error() != QNetworkReply::NoError)
        r.echec = r.status >= 400 ? Echec::Statut : Echec::Connexion;
    if (r.echec == Echec::Aucun && (r.status <= 0 || r.status >= 400))
        r.echec = Echec::Statut;
    if (m_fichier && r.echec == Echec::Aucun) {
        const bool entier = r.annonces >= 0 ? r.recus == r.annonces : !m_longueurExigee;
        if (!entier)
            r.echec = Echec::Incomplet;
        else if (!m_fichier->commit())
            r.echec = Echec::Ecriture;
    }
    r.ok = r.echec == Echec::Aucun;
    // Part of a page is no page: nothing half-read reaches a caller.
    if (!r.ok)
        r.body.clear();
    m_reply->disconnect(this);
    m_reply->deleteLater();
    m_reply = nullptr;
    rend(std::move(m_reponse));
}

void Transfert::rend(Reponse reponse)
{
    if (m_fichier && !reponse.ok)
        m_fichier->cancelWriting();
    const Fin fini = std::move(m_fini);
    m_fini = nullptr;
    // No longer under way: the end of the program leaves it alone.
    setParent(nullptr);
    deleteLater();
    if (fini)
        fini(reponse);
}

void Transfert::annule()
{
    if (!m_reply)
        return;
    arrete(Echec::Annule);
    if (m_reply)
        termine();
}

void Transfert::abandonne()
{
    m_fini = nullptr;
    setParent(nullptr);
    for (QTimer *minuterie : {m_inactivite, m_duree})
        if (minuterie)
            minuterie->stop();
    if (m_reply) {
        m_reply->disconnect(this);
        m_reply->abort();
        m_reply = nullptr;
    }
    if (m_fichier)
        m_fichier->cancelWriting();
    // It may be on the stack of its own signal: it goes once that is left.
    deleteLater();
}

Transfert *demarre(const QUrl &url, QObject *contexte, Fin fini, const QByteArray &extraHeader,
                   const QString &destination, bool longueurExigee)
{
    auto *t = new Transfert(contexte, std::move(fini));
    t->m_longueurExigee = longueurExigee;
    t->m_limite = destination.isEmpty() ? reglages.limitePage : reglages.limiteFichier;
    Reponse echec;
    if (!adresseValide(url))
        echec.echec = Echec::Adresse;
    if (!destination.isEmpty() && echec.echec == Echec::Aucun) {
        t->m_fichier = new QSaveFile(destination, t);
        if (!t->m_fichier->open(QIODevice::WriteOnly))
            echec.echec = Echec::Ecriture;
    }
    // Even a transfer that cannot start answers later, as every other does.
    if (echec.echec != Echec::Aucun)
        QTimer::singleShot(0, t, [t, echec] { t->rend(echec); });
    else
        t->lance(url, extraHeader);
    return t;
}

Transfert *get(const QUrl &url, QObject *contexte, Fin fini, const QByteArray &extraHeader)
{
    return demarre(url, contexte, std::move(fini), extraHeader, {}, false);
}

Transfert *telecharge(const QUrl &url, const QString &destination, QObject *contexte, Fin fini,
                      const QByteArray &extraHeader, bool longueurExigee)
{
    return demarre(url, contexte, std::move(fini), extraHeader, destination, longueurExigee);
}

QString fichierTemporaire(const QByteArray &corps)
{
    QTemporaryFile file(QDir::tempPath() + QStringLiteral("/odomia-XXXXXX.htm"));
    if (!file.open() || file.write(corps) != corps.size() || !file.flush())
        return {};
    file.setAutoRemove(false);
    return file.fileName();
}

void arreteTout()
{
    for (Transfert *t : racine()->findChildren<Transfert *>(Qt::FindDirectChildrenOnly))
        t->abandonne();
}

int enCours()
{
    return static_cast<int>(racine()->findChildren<Transfert *>(Qt::FindDirectChildrenOnly).size());
}

} // namespace HttpClient
