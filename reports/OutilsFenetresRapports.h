#pragma once

// Small helpers the report and summary windows share.

#include "store/MainWindowLink.h"

#include <QApplication>
#include <QString>

class QWidget;

// A control with its caption, named for the language file and the tests.
template <typename W> W *cree(QWidget *parent, const char *nom, const QString &texte = {})
{
    auto *w = new W(texte, parent);
    w->setObjectName(QString::fromLatin1(nom));
    return w;
}

// The busy pointer on this window and the main window while a computation
// runs; both go back whatever ends it.
struct Sablier
{
    Sablier()
    {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        MainWindowLink::call(mainWindowLink.sablier, true);
    }
    ~Sablier()
    {
        MainWindowLink::call(mainWindowLink.sablier, false);
        QApplication::restoreOverrideCursor();
    }
    Sablier(const Sablier &) = delete;
    Sablier &operator=(const Sablier &) = delete;
};
