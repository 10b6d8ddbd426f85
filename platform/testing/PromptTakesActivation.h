#pragma once

// What a prompt does while it waits for its answer, for tests whose prompts
// are answered through the Modal queue: it takes the activation, so an open
// popup closes, and the events of its wait are handled meanwhile (a popup's
// deferred deletion included). Queued as the prompt's handler.

#include <QApplication>
#include <QDialog>
#include <QEventLoop>
#include <QTimer>
#include <QWidget>

inline int promptTakesActivation(QDialog &)
{
    QEventLoop wait;
    QTimer::singleShot(0, &wait, [] {
        if (QWidget *popup = QApplication::activePopupWidget())
            popup->close();
    });
    QTimer::singleShot(20, &wait, &QEventLoop::quit);
    wait.exec();
    return QDialog::Accepted;
}
