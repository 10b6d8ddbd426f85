#include "core/FenetreSaisie.h"

#include <QCloseEvent>

void FenetreSaisie::Unload()
{
    if (m_decharge)
        return;
    m_decharge = true;
    done(QDialog::Rejected);
}

void FenetreSaisie::closeEvent(QCloseEvent *event)
{
    if (!m_decharge)
        annule();
    event->accept();
}

void FenetreSaisie::reject()
{
    if (!m_decharge)
        annule();
}
