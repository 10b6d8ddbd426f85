#pragma once

// The list boxes and combo boxes that the list fillers fill. A list given to
// a filler is either; a check list (the main window's vehicle and kind lists)
// is a QListWidget marked with markAsCheckList(), whose items carry a check
// box and whose "selected" state is that box.

#include <QString>

class QComboBox;
class QListWidget;
class QWidget;

class ListTarget
{
public:
    ListTarget(QComboBox *combo) : m_combo(combo) {}
    ListTarget(QListWidget *list) : m_list(list) {}

    void clear();
    void addItem(const QString &text);
    int count() const;
    QString itemText(int i) const;
    // The system colour of window backgrounds, as the fillers leave a list.
    void setWindowBackground();

private:
    QComboBox *m_combo = nullptr;
    QListWidget *m_list = nullptr;
};

void markAsCheckList(QListWidget *list);
bool isCheckList(const QListWidget *list);
// An item's selection as the original's Selected(i): the check box of a check
// list, the selection of another list.
bool isItemSelected(const QListWidget *list, int i);
void setItemSelected(QListWidget *list, int i, bool selected);
// Ticks item i and makes it the list's current entry, its text, as the
// user's own tick does: the group selector's text names the shown group.
void tickAsCurrent(QListWidget *list, int i);

// A combo's text as the original's Text property: the edit text of an
// editable combo, else the item with that text (none when there is none).
QString comboText(const QComboBox *combo);
void setComboText(QComboBox *combo, const QString &text);
