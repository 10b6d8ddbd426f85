#pragma once

#include "core/GLDate.h"

#include <QDateTime>

// When the automatic save copy is due. GLHeureProchaineSauvegarde holds a
// time of day only; the first time a new value is seen, it becomes a full
// date and time: the first moment with that time of day after one hour
// before now. The schedule is computed at most a second before the timer
// sees it and its period is far below a day, so that moment is the one meant,
// on the same day or after the next midnight, and a copy due after midnight
// is written once, at its time.
class EcheanceSauvegarde
{
public:
    // True once the due moment of the current schedule has passed.
    bool estDue(const QDateTime &maintenant);
    // The due moment of the schedule last seen (invalid before the first call).
    QDateTime echeance() const { return m_echeance; }

private:
    bool m_connue = false;
    tProchaineSauvegarde m_vue;
    QDateTime m_echeance;
};
