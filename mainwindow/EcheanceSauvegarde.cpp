/*
 * Keeps the last schedule seen, so that the due moment is worked out again only when that schedule
 * changes.
 */
#include "mainwindow/EcheanceSauvegarde.h"

#include "platform/OleDate.h"

bool EcheanceSauvegarde::estDue(const QDateTime &maintenant)
{
    const tProchaineSauvegarde &prochaine = GLHeureProchaineSauvegarde;
    if (!m_connue || prochaine.heure != m_vue.heure || prochaine.passeMinuit != m_vue.passeMinuit) {
        m_connue = true;
        m_vue = prochaine;
        const QTime heure = Ole::toTime(prochaine.heure);
        const QDateTime depuis = maintenant.addSecs(-3600);
        QDateTime echeance(depuis.date(), heure);
        // For 00:10 seen at 23:50, depuis is 22:50; 00:10 that day is earlier, so the next day is
        // taken.
        if (echeance <= depuis)
            echeance = QDateTime(depuis.date().addDays(1), heure);
        m_echeance = echeance;
    }
    return maintenant > m_echeance;
}
