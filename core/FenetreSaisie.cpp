#include "core/FenetreSaisie.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QLineEdit>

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

void FenetreSaisie::surveille(QWidget *control)
{
    control->installEventFilter(this);
    if (auto *c = qobject_cast<QComboBox *>(control); c && c->lineEdit())
        c->lineEdit()->installEventFilter(this);
}

QObject *FenetreSaisie::controleSurveille(QObject *watched)
{
    if (auto *edit = qobject_cast<QLineEdit *>(watched); edit && qobject_cast<QComboBox *>(edit->parent()))
        return edit->parent();
    return watched;
}
