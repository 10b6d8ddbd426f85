#pragma once

#include <QKeyEvent>
#include <QObject>
#include <functional>

// Hands the key releases of a control to its KeyUp handler with the key code
// the original's handlers tested (8 Backspace, 13 Enter, 27 Escape, 37 to 40
// the arrows, a letter's capital).
class FiltreTouches : public QObject
{
public:
    FiltreTouches(QObject *parent, std::function<void(int)> action) : QObject(parent), m_action(std::move(action)) {}
    static void installe(QObject *control, QObject *owner, std::function<void(int)> action)
    {
        control->installEventFilter(new FiltreTouches(owner, std::move(action)));
    }
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::KeyRelease)
            m_action(codeTouche(static_cast<QKeyEvent *>(event)));
        return false;
    }
    static int codeTouche(const QKeyEvent *e)
    {
        switch (e->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            return 13;
        case Qt::Key_Escape:
            return 27;
        case Qt::Key_Backspace:
            return 8;
        case Qt::Key_Left:
            return 37;
        case Qt::Key_Up:
            return 38;
        case Qt::Key_Right:
            return 39;
        case Qt::Key_Down:
            return 40;
        default:
            return e->text().isEmpty() ? 0 : e->text().at(0).toUpper().unicode();
        }
    }

private:
    std::function<void(int)> m_action;
};
