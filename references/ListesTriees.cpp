/*
 * Orders the rows of a report list, by number in one chosen column and as text elsewhere, and
 * marks the sorted header.
 */
#include "references/ListesTriees.h"

#include "core/Controles.h"
#include "store/dataBase.h"

#include <QTreeWidget>

bool LigneTriee::operator<(const QTreeWidgetItem &other) const
{
    const int col = treeWidget() ? treeWidget()->sortColumn() : 0;
    if (col == m_numerique)
        return text(col).trimmed().toInt() < other.text(col).trimmed().toInt();
    return avantDansListe(text(col), other.text(col));
}

void trieParColonne(QTreeWidget *list, int column, bool croissant)
{
    list->sortItems(column, croissant ? Qt::AscendingOrder : Qt::DescendingOrder);
    QTreeWidgetItem *entetes = list->headerItem();
    // Every header is stripped first, the sorted one included, so that repeated sorts do not pile
    // up marks.
    for (int c = 0; c < list->columnCount(); ++c)
        entetes->setText(c, enTeteSansMarque(entetes->text(c)));
    entetes->setText(column, entetes->text(column) + marqueTri(croissant));
}
