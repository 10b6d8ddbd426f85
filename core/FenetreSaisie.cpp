#include "core/FenetreSaisie.h"

#include "core/GLFichier.h"
#include "core/GLString.h"
#include "platform/VbInput.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QKeyEvent>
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

void FenetreSaisie::toucheRelachee(QObject *watched, const QKeyEvent &key, QComboBox *ville, QWidget *commentaire,
                                   std::initializer_list<ChoixCombo> choix)
{
    QObject *control = controleSurveille(watched);
    if (watched != control)
        return;
    const int16_t code = VbInput::keyCode(key);
    const int16_t shift = VbInput::shift(key.modifiers());
    if (control == ville) {
        VerifieLongueur(code, ville, 30);
    } else if (control == commentaire) {
        VerifieLongueur(code, commentaire, 255);
    } else if (auto *c = qobject_cast<QComboBox *>(control); c && AutoCompleteChoisit(code, shift, c)) {
        for (const ChoixCombo &un : choix)
            if (un.first == c)
                un.second();
    }
}
