#include "importexport/CLBHScroll.h"

#include <QFontMetrics>
#include <QListWidget>

void CLBHScroll::Init(QListWidget *list)
{
    m_liste = list;
    m_liste->clear();
    m_liste->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_largeurMax = 0;
}

void CLBHScroll::AddItem(const QString &text)
{
    m_liste->addItem(text);
    // The view sizes its horizontal range from its items: the widest is
    // kept for the list's owner to read.
    const int largeur = QFontMetrics(m_liste->font()).horizontalAdvance(text);
    if (largeur > m_largeurMax)
        m_largeurMax = largeur;
    // A hidden list is being filled in one go: it is scrolled once shown.
    if (m_liste->isVisible())
        m_liste->scrollToBottom();
}
