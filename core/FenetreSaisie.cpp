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

constexpr const char *kTouchesEnfoncees = "touchesEnfoncees";

// Keeps on a watched box the keys that went down in it and are not up yet:
// a key that comes up there without having gone down there was pressed in
// another window (the Enter that closed a message) and is no typing in the
// box. Leaving the box forgets them; their release goes elsewhere.
class TouchesEnfoncees : public QObject
{
public:
    using QObject::QObject;

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        QObject *control = controleDe(watched);
        if (event->type() == QEvent::KeyPress) {
            QList<int> touches = control->property(kTouchesEnfoncees).value<QList<int>>();
            const int touche = static_cast<QKeyEvent *>(event)->key();
            if (!touches.contains(touche))
                touches.append(touche);
            control->setProperty(kTouchesEnfoncees, QVariant::fromValue(touches));
        } else if (event->type() == QEvent::FocusOut) {
            control->setProperty(kTouchesEnfoncees, QVariant());
        }
        return false;
    }
};

// True when the key coming up went down in the box, which then forgets it.
bool relacheeApresEnfoncee(QObject *control, int touche)
{
    QList<int> touches = control->property(kTouchesEnfoncees).value<QList<int>>();
    if (!touches.removeOne(touche))
        return false;
    control->setProperty(kTouchesEnfoncees, QVariant::fromValue(touches));
    return true;
}

} // namespace

void FenetreSaisie::surveille(QWidget *control)
{
    if (!m_touches)
        m_touches = new TouchesEnfoncees(this);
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
    if (!relacheeApresEnfoncee(control, key.key()))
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
