/*
 * Fills, sorts and searches the list controls of the vehicle windows, and sets a window's tag by
 * its name. Sorting and inserting share the order given by avantDansListe, so inserting expects a
 * list already in that order. The combo helpers save the typed text first, because changing the
 * entries can change it.
 */
#include "vehicles/OutilsFenetres.h"

#include "platform/Twips.h"
#include "platform/ZebButton6.h"
#include "store/MainWindowLink.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPalette>

#include <algorithm>
#include <cmath>

ZebButton6 *nouveauBouton(QWidget *parent, const QString &name, const QString &caption)
{
    auto *button = new ZebButton6(caption, parent);
    button->setObjectName(name);
    // Keeps Enter in a dialog from pressing this button just because it has the focus or comes
    // first.
    button->setAutoDefault(false);
    return button;
}

void trieListe(QListWidget *list)
{
    QStringList texts;
    for (int i = 0; i < list->count(); ++i)
        texts << list->item(i)->text();
    std::stable_sort(texts.begin(), texts.end(), avantDansListe);
    // Only the texts move: selection and item data stay with their row.
    for (int i = 0; i < list->count(); ++i)
        list->item(i)->setText(texts[i]);
}

void ajouteTrie(QListWidget *list, const QString &text)
{
    int row = 0;
    // Goes past entries that compare equal, so a duplicate lands after them.
    while (row < list->count() && !avantDansListe(text, list->item(row)->text()))
        ++row;
    list->insertItem(row, text);
}

void ajouteTrie(QComboBox *combo, const QString &text)
{
    const QString shown = combo->currentText();
    int row = 0;
    while (row < combo->count() && !avantDansListe(text, combo->itemText(row)))
        ++row;
    combo->insertItem(row, text);
    if (combo->isEditable())
        combo->setEditText(shown);
}

int16_t IndexDansListe(const QListWidget *list, const QString &text)
{
    for (int i = 0; i < list->count(); ++i) {
        // Exact, case-sensitive match; the first of several duplicates wins.
        if (list->item(i)->text() == text)
            return static_cast<int16_t>(i);
    }
    return -1;
}

int16_t IndexDansListe(const QComboBox *combo, const QString &text)
{
    for (int i = 0; i < combo->count(); ++i) {
        if (combo->itemText(i) == text)
            return static_cast<int16_t>(i);
    }
    return -1;
}

void retireDeListe(QComboBox *combo, int index)
{
    const QString shown = combo->currentText();
    combo->removeItem(index);
    // The typed text stays even when it equals the removed entry.
    if (combo->isEditable())
        combo->setEditText(shown);
}

void videListe(QComboBox *combo, bool texteAussi)
{
    const QString shown = combo->currentText();
    combo->clear();
    // clear() empties the edit field too, so the text is put back unless texteAussi is set.
    if (combo->isEditable())
        combo->setEditText(texteAussi ? QString() : shown);
}

void ecritTagFenetre(const QString &name, const QString &text)
{
    if (name == QLatin1String("GLfMainForm")) {
        // The main window's tag lives in the record store's link.
        mainWindowLink.Tag = text;
        return;
    }
    // Only the first top-level window with this name gets the tag; if there is none, nothing
    // happens.
    for (QWidget *window : QApplication::topLevelWidgets()) {
        if (window->objectName() == name) {
            window->setProperty("Tag", text);
            return;
        }
    }
}
