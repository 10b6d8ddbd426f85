#pragma once

// A list box whose every added line stays readable: it keeps the width of
// the widest line added since it was bound, so that the horizontal scroll
// range covers it, and shows the last line after each addition.

#include <QString>

class QListWidget;

class CLBHScroll
{
public:
    // Binds to the list and empties it; the widest width starts again at 0.
    void Init(QListWidget *list);
    // Must follow Init.
    void AddItem(const QString &text);

    // In pixels of the list's font.
    int largeurMax() const { return m_largeurMax; }

private:
    QListWidget *m_liste = nullptr;
    int m_largeurMax = 0;
};
