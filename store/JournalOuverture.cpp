// The usage log: openings and time of use per data file, computer and user.
#include "core/GLAPI.h"
#include "core/mTavCommon.h"
#include "platform/VbError.h"
#include "store/Fichier.h"
#include "store/Tables.h"

#include <QDateTime>

#include <algorithm>
#include <cmath>

void JournalOuverture(const QString &path)
{
    QDateTime now = QDateTime::currentDateTime();
    // Drops the milliseconds, so that openings are logged in whole seconds.
    now.setTime(QTime(now.time().hour(), now.time().minute(), now.time().second()));
    JournalOuverture(path, Ole::fromDateTime(now));
}

// Ends the running session, then starts one for path. The elapsed time must be credited first,
// because the steps after it replace GLOuvertureCourante and GLDebutSession.
void JournalOuverture(const QString &path, OleDate maintenant)
{
    if (GLOuvertureCourante > 0 && GLOuvertureCourante <= GLNbOuvertures) {
        tJournalOuverture &courante = GLLesOuvertures[GLOuvertureCourante];
        // Dates count in days. Rounding to the millisecond before the floor keeps a 90-second span
        // that comes out as 89.9999999 from counting as 89.
        const double secondes = std::floor(std::nearbyint((maintenant - GLDebutSession) * 86400.0 * 1000.0) / 1000.0);
        // A clock set back adds nothing.
        courante.secondes = static_cast<int32_t>(courante.secondes + std::max(secondes, 0.0));
    }

    const QString ordinateur = GLNomOrdinateur();
    const QString utilisateur = GetUsername();
    bool trouve = false;
    // The scan goes on after a match: duplicate entries each gain an opening, and the last one
    // becomes current.
    for (int i = 1; i <= GLNbOuvertures; ++i) {
        tJournalOuverture &e = GLLesOuvertures[i];
        if (e.fichier.trimmed() != path || e.ordinateur.trimmed() != ordinateur ||
            e.utilisateur.trimmed() != utilisateur)
            continue;
        trouve = true;
        GLOuvertureCourante = static_cast<int16_t>(i);
        ++e.nbOuvertures;
        e.derniereOuverture = maintenant;
        GLDebutSession = maintenant;
    }
    if (trouve)
        return;

    // Checked before the count is raised, so a full log gains no entry, though the previous
    // session's time is already credited.
    if (GLNbOuvertures >= kMaxEnregistrements)
        throw VbError(VbErr::kOverflow);
    ++GLNbOuvertures;
    GLLesOuvertures.redimPreserve(GLNbOuvertures);
    tJournalOuverture &e = GLLesOuvertures[GLNbOuvertures];
    e = tJournalOuverture{};
    e.ordinateur = ordinateur;
    e.utilisateur = utilisateur;
    e.fichier = path;
    e.nbOuvertures = 1;
    e.secondes = 0;
    e.derniereOuverture = maintenant;
    GLDebutSession = maintenant;
    GLOuvertureCourante = GLNbOuvertures;
}
