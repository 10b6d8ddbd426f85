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

namespace {

QObject *controleDe(QObject *watched)
{
    if (auto *edit = qobject_cast<QLineEdit *>(watched); edit && qobject_cast<QComboBox *>(edit->parent()))
        return edit->parent();
    return watched;
}

constexpr const char *kToucheEnfoncee = "toucheEnfoncee";

// Marks on a watched box the key last pressed in it: a key that comes up
// there without having gone down there was pressed in another window (the
// Enter that closed a message) and is no typing in the box.
class ToucheEnfoncee : public QObject
{
public:
    using QObject::QObject;

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::KeyPress)
            controleDe(watched)->setProperty(kToucheEnfoncee, static_cast<QKeyEvent *>(event)->key());
        return false;
    }
};

} // namespace

void FenetreSaisie::surveille(QWidget *control)
{
    if (!m_touches)
        m_touches = new ToucheEnfoncee(this);
    control->installEventFilter(this);
    control->installEventFilter(m_touches);
    if (auto *c = qobject_cast<QComboBox *>(control); c && c->lineEdit()) {
        c->lineEdit()->installEventFilter(this);
        c->lineEdit()->installEventFilter(m_touches);
    }
}

QObject *FenetreSaisie::controleSurveille(QObject *watched)
{
    return controleDe(watched);
}

void FenetreSaisie::toucheRelachee(QObject *watched, const QKeyEvent &key, QComboBox *ville, QWidget *commentaire,
                                   std::initializer_list<ChoixCombo> choix)
{
    QObject *control = controleSurveille(watched);
    if (watched != control)
        return;
    const bool tapee = control->property(kToucheEnfoncee).toInt() == key.key();
    control->setProperty(kToucheEnfoncee, QVariant());
    if (!tapee)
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
