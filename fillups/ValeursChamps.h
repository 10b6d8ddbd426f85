#pragma once

#include "store/Tables.h"

#include <vector>

class QComboBox;
class QLabel;
class QLineEdit;

// The extra-field rows of an entry window: element i of each array is the
// row of definition i (1..GLNbChamps); a row has a text box or a combo.

// Creates the row of definition index in cadre, 350 twips below the row
// before it, from the hidden templates (element 0), and shows it: its label
// (the field's trimmed name, its id as tag, tip 593) and by the field's type
// a text box holding the default value (number, date) or a sorted combo of
// the listed values showing the default (list).
void creeLigneChamp(int index, QWidget *cadre, std::vector<QLabel *> &labels, std::vector<QLineEdit *> &textes,
                    std::vector<QComboBox *> &listes);

// The values of a stored record shown in the rows of their fields (the row
// whose label's tag is the entry's id), trimmed.
void afficheValeursChamps(const GrowableArray<tLibelle30> &champs, const std::vector<QLabel *> &labels,
                          const std::vector<QLineEdit *> &textes, const std::vector<QComboBox *> &listes);

// The values the rows hold, written into the record's champs from element 1:
// one entry per row whose label is enabled, in the order of the rows, with
// the field's id (the label's tag) and the text of its box or combo. A combo
// text that its definition does not list yet (blanks aside) joins the
// definition's values and the combo's list; an empty one joins nothing.
// Without any field defined, champs is the single placeholder element 0;
// with no row enabled, it is left as it was.
void ecritValeursChamps(GrowableArray<tLibelle30> &champs, const std::vector<QLabel *> &labels,
                        const std::vector<QLineEdit *> &textes, const std::vector<QComboBox *> &listes);
