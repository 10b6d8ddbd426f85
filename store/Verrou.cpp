/*
 * Guards a file with a lock file beside it, named from the real path so that different routes
 * contend for one lock. Construction makes the attempt and fixes the state; destruction releases a
 * lock taken. The holder's details come from the lock file and become message text.
 */
#include "store/Verrou.h"

#include "core/Translate.h"
#include "platform/UserLocale.h"

#include <QDir>
#include <QFileInfo>
#include <QLockFile>

QString cheminReel(const QString &fichier)
{
    const QFileInfo info(fichier);
    const QString canonique = info.canonicalFilePath();
    // The canonical path is empty while the file does not exist; the fallback leaves symbolic
    // links unresolved.
    return canonique.isEmpty() ? QDir::cleanPath(info.absoluteFilePath()) : canonique;
}

QString CheminVerrou(const QString &fichier)
{
    // One lock for one file, whatever the path it is reached by.
    const QFileInfo vrai(cheminReel(fichier));
    // /data/a.dat gives /data/.a.dat.lock.
    return vrai.absolutePath() + QStringLiteral("/.") + vrai.fileName() + QStringLiteral(".lock");
}

Verrou::Verrou(const QString &fichier, int attente, int perime)
    : m_verrou(std::make_unique<QLockFile>(CheminVerrou(fichier)))
{
    // Must precede tryLock, or QLockFile's default of 30 seconds would let a long hold count as
    // stale.
    m_verrou->setStaleLockTime(perime);
    if (m_verrou->tryLock(attente))
        m_etat = Pris;
    else
        m_etat = m_verrou->error() == QLockFile::LockFailedError ? TenuAilleurs : Impossible;
}

// The lock file goes with the lock.
Verrou::~Verrou() = default;

DetenteurVerrou Verrou::detenteur() const
{
    DetenteurVerrou d;
    QString programme;
    // If this fails, processus stays 0 and poste empty, which texteDetenteur shows as "?".
    m_verrou->getLockInfo(&d.processus, &d.poste, &programme);
    // The lock file is written once, when the lock is taken.
    const QFileInfo info(m_verrou->fileName());
    d.utilisateur = info.owner();
    d.depuis = info.lastModified();
    return d;
}

QString texteDetenteur(const DetenteurVerrou &d)
{
    auto ouInconnu = [](const QString &text) { return text.isEmpty() ? QStringLiteral("?") : text; };
    const QLocale locale = UserLocale::get();
    const QString depuis = d.depuis.isValid() ? locale.toString(d.depuis.date(), QLocale::ShortFormat) + u' ' +
                                                    d.depuis.time().toString(QStringLiteral("hh:mm"))
                                              : QString();
    return Msg(526, ouInconnu(d.poste), ouInconnu(d.utilisateur)) + QStringLiteral("\r\n") +
           Msg(527, d.processus > 0 ? QString::number(d.processus) : QStringLiteral("?"), ouInconnu(depuis));
}
