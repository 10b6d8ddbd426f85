/*
 * Builds the rows of user-defined fields in an entry window, shows a record's values in them and
 * reads them back. Rows are made in rising order, because each takes its height from the row
 * above. A value finds its row through the field id kept in the label's "Tag" property, so the
 * order of a record's entries does not matter. Reading back can also add newly typed list values
 * to the shared GLLesChamps.
 */
#include "fillups/ValeursChamps.h"

#include "core/Controles.h"
#include "core/Translate.h"
#include "store/dataBase.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

namespace {

// A list value typed that the definition lacks joins its values and the combo.
void ajouteValeurListe(int16_t id, const QString &texte, QComboBox *liste)
{
    const int16_t definition = IndexChampId(id);
    if (definition <= 0 || texte.trimmed().isEmpty())
        return;
    tChamp &champ = GLLesChamps[definition];
    // The search starts at 1 because element 0 is the default, not a listed value: a default
    // missing from the list joins it when it is stored. Blanks around the text are ignored, case
    // is not.
    for (int j = 1; j <= champ.valeurs.ubound(); ++j)
        if (champ.valeurs[j].trimmed() == texte.trimmed())
            return;
    champ.valeurs.redimPreserve(champ.valeurs.ubound() + 1);
    champ.valeurs[champ.valeurs.ubound()] = texte;
    liste->addItem(texte);
}

} // namespace

void creeLigneChamp(int index, QWidget *cadre, std::vector<QLabel *> &labels, std::vector<QLineEdit *> &textes,
                    std::vector<QComboBox *> &listes)
{
    const auto i = static_cast<std::size_t>(index);
    const tChamp &champ = GLLesChamps[index];
    auto *label = new QLabel(cadre);
    label->setObjectName(QStringLiteral("lblChamp(%1)").arg(index));
    label->setFont(labels[0]->font());
    label->setText(champ.nom.trimmed());
    label->setProperty("Tag", QString::number(champ.id));
    label->setToolTip(Msg(593));
    label->adjustSize();
    labels[i] = label;
    // Reads the label above, so row index - 1 must already exist; row 1 hangs from the hidden
    // template in element 0.
    label->move(px(240), labels[i - 1]->y() + py(350));
    // Any other type gets its label alone; ecritValeursChamps then stores its id with no text set.
    if (champ.type == 0 || champ.type == 3) {
        auto *edit = new QLineEdit(cadre);
        edit->setObjectName(QStringLiteral("txtChamp(%1)").arg(index));
        edit->setGeometry(textes[0]->x(), label->y(), textes[0]->width(), textes[0]->height());
        edit->setText(champ.valeurs[0].trimmed());
        textes[i] = edit;
        edit->show();
    } else if (champ.type == 2) {
        auto *c = new QComboBox(cadre);
        c->setObjectName(QStringLiteral("cboChamp(%1)").arg(index));
        c->setEditable(true);
        c->setInsertPolicy(QComboBox::NoInsert);
        c->setGeometry(listes[0]->x(), label->y(), listes[0]->width(), listes[0]->height());
        for (int j = 1; j <= champ.valeurs.ubound(); ++j)
            c->addItem(champ.valeurs[j].trimmed());
        trieCombo(c);
        // Set after filling and sorting, since adding the first item to an editable combo puts
        // that item in its box.
        c->setEditText(champ.valeurs[0].trimmed());
        listes[i] = c;
        c->show();
    }
    label->show();
}

void ecritValeursChamps(GrowableArray<tLibelle30> &champs, const std::vector<QLabel *> &labels,
                        const std::vector<QLineEdit *> &textes, const std::vector<QComboBox *> &listes)
{
    if (GLNbChamps == 0) {
        champs = GrowableArray<tLibelle30>(1);
        return;
    }
    std::vector<tLibelle30> valeurs;
    // The size test covers definitions that have no place in the arrays; textes and listes must be
    // as long as labels.
    for (int i = 1; i <= GLNbChamps && i < static_cast<int>(labels.size()); ++i) {
        const QLabel *label = labels[i];
        if (!label || !label->isEnabled())
            continue;
        tLibelle30 valeur;
        valeur.id = static_cast<int16_t>(label->property("Tag").toInt());
        if (QComboBox *liste = listes[i]) {
            const QString texte = liste->currentText();
            valeur.libelle = texte;
            ajouteValeurListe(valeur.id, texte, liste);
        } else if (textes[i]) {
            valeur.libelle = textes[i]->text();
        }
        valeurs.push_back(valeur);
    }
    if (valeurs.empty())
        return;
    champs = GrowableArray<tLibelle30>(1);
    champs.insert(champs.end(), valeurs.begin(), valeurs.end());
}

void afficheValeursChamps(const GrowableArray<tLibelle30> &champs, const std::vector<QLabel *> &labels,
                          const std::vector<QLineEdit *> &textes, const std::vector<QComboBox *> &listes)
{
    // Entries start at 1, element 0 being the placeholder. An entry whose field has no row is
    // shown nowhere.
    for (int i = 1; i <= champs.ubound(); ++i) {
        const tLibelle30 &valeur = champs[i];
        for (int d = 1; d <= GLNbChamps && d < static_cast<int>(labels.size()); ++d) {
            if (!labels[d] || labels[d]->property("Tag").toString() != QString::number(valeur.id))
                continue;
            if (textes[d])
                textes[d]->setText(valeur.libelle.trimmed());
            if (listes[d])
                listes[d]->setEditText(valeur.libelle.trimmed());
            break;
        }
    }
}
