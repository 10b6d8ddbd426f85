#pragma once

// The report lists of these windows sort by the clicked column, the order
// flipping at each click, and mark the sorted header with " (+)" or " (-)".

#include <QTreeWidgetItem>

class QTreeWidget;

// A row that sorts as the user reads text; the column numericColumn, when
// given, by its number.
class LigneTriee : public QTreeWidgetItem
{
public:
    LigneTriee(QTreeWidget *list, const QStringList &texts, int numericColumn = -1)
        : QTreeWidgetItem(list, texts), m_numerique(numericColumn)
    {
    }
    bool operator<(const QTreeWidgetItem &other) const override;

private:
    int m_numerique;
};

// Sorts the list by column in the order given and moves the header marker.
void trieParColonne(QTreeWidget *list, int column, bool croissant);
