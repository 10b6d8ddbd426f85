/*
 * Carries the fillers' calls to whichever control a ListTarget holds, and reads or sets an item's
 * selection by the kind of list. A list is marked with markAsCheckList() before it is filled:
 * addItem() looks at that mark to decide whether a new item gets a box, and isItemSelected() and
 * setItemSelected() look at it again to choose between the box and Qt's own selection.
 */
#include "store/ListControls.h"

#include "platform/VbColor.h"

#include <QApplication>
#include <QComboBox>
#include <QListWidget>
#include <QPalette>

namespace {
const char *const kCheckListProperty = "odomiaCheckList";
}

void ListTarget::clear()
{
    if (m_combo)
        m_combo->clear();
    if (m_list)
        m_list->clear();
}

void ListTarget::addItem(const QString &text)
{
    if (m_combo)
        m_combo->addItem(text);
    if (m_list) {
        auto *item = new QListWidgetItem(text);
        if (isCheckList(m_list)) {
            // Qt draws a box only once a check state is set, so the unchecked state is given
            // explicitly.
            item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
            item->setCheckState(Qt::Unchecked);
        }
        m_list->addItem(item);
    }
}

int ListTarget::count() const
{
    return m_combo ? m_combo->count() : m_list ? m_list->count() : 0;
}

QString ListTarget::itemText(int i) const
{
    if (m_combo)
        return m_combo->itemText(i);
    // item(i) is null outside the rows, which then gives an empty text.
    if (m_list && m_list->item(i))
        return m_list->item(i)->text();
    return {};
}

void ListTarget::setWindowBackground()
{
    QWidget *widget = m_combo ? static_cast<QWidget *>(m_combo) : m_list;
    if (!widget)
        return;
    VbColor::setInputColour(widget, QPalette::Base);
}

void markAsCheckList(QListWidget *list)
{
    list->setProperty(kCheckListProperty, true);
}

bool isCheckList(const QListWidget *list)
{
    return list->property(kCheckListProperty).toBool();
}

bool isItemSelected(const QListWidget *list, int i)
{
    const QListWidgetItem *item = list->item(i);
    if (!item)
        return false;
    return isCheckList(list) ? item->checkState() == Qt::Checked : item->isSelected();
}

void setItemSelected(QListWidget *list, int i, bool selected)
{
    QListWidgetItem *item = list->item(i);
    if (!item)
        return;
    if (isCheckList(list)) {
        // An item added before the list was marked has no box yet; it gets one here.
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(selected ? Qt::Checked : Qt::Unchecked);
    } else {
        item->setSelected(selected);
    }
}

void tickAsCurrent(QListWidget *list, int i)
{
    setItemSelected(list, i, true);
    // NoUpdate moves the current row without touching Qt's selection.
    list->setCurrentRow(i, QItemSelectionModel::NoUpdate);
}

QString comboText(const QComboBox *combo)
{
    return combo->currentText();
}

void setComboText(QComboBox *combo, const QString &text)
{
    // With no match the index is -1, which leaves a non-editable combo without a current entry.
    const int index = combo->findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (!combo->isEditable()) {
        combo->setCurrentIndex(index);
        return;
    }
    // The entry of that text becomes the current one: Qt "chooses" the entry
    // an edited text names when the box is left, as if the user had clicked it.
    if (index >= 0)
        combo->setCurrentIndex(index);
    combo->setEditText(text);
}
