/*
 * Builds the named controls of the entry windows and keeps the three linked boxes of a place in
 * step. Data runs from country to department to city: the departments come from a country's slot
 * in the global tables, and the city list is filled from the country and department shown at that
 * moment. The boxes must therefore be set in that order. Texts are set with the combo's signals
 * blocked, so no handler refills the next list and each method does it itself. A place is read
 * back by looking its texts up in the same tables.
 */
#include "expenses/ControlesSaisie.h"

#include "core/Controles.h"
#include "core/OrvMesgBox.h"
#include "core/Settings.h"
#include "core/Translate.h"
#include "datecombo/ZebCbDate.h"
#include "fillups/FillupsLink.h"
#include "store/FichierParcours.h"
#include "store/dataBase.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QListView>
#include <QSignalBlocker>

namespace saisie {

QComboBox *combo(QWidget *parent, const char *name, int left, int top, int width, int height)
{
    auto *c = nomme(new QComboBox(parent), name);
    c->setEditable(true);
    c->setInsertPolicy(QComboBox::NoInsert);
    return place(c, left, top, width, height);
}

// The list shares the combo's model, so entries added, removed or sorted there show here without
// copying. The combo must already be in place, because its position and width are read once, now.
QListView *listeOuverte(QComboBox *c, QWidget *parent, const char *name, int height)
{
    auto *liste = nomme(new QListView(parent), name);
    liste->setModel(c->model());
    // Only the height goes through py: the combo's own values are already in pixels.
    liste->setGeometry(c->x(), c->y() + c->height(), c->width(), py(height));
    liste->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // The combo is the context object, so the connection ends with it and the captured pointer is
    // not used afterwards.
    QObject::connect(liste, &QListView::clicked, c, [c](const QModelIndex &index) {
        c->setCurrentIndex(index.row());
        c->setEditText(c->itemText(index.row()));
    });
    return liste;
}

QCheckBox *coche(QWidget *parent, const char *name, const QString &caption, int left, int top)
{
    auto *b = nomme(new QCheckBox(caption, parent), name);
    // The size comes from the caption and the font, so only the position is given.
    b->adjustSize();
    b->move(px(left), py(top));
    return b;
}

QGroupBox *cadre(QWidget *parent, const char *name, const QString &caption, int left, int top, int width, int height)
{
    return place(new QGroupBox(caption, parent), name, left, top, width, height);
}

ZebCbDate *controleDate(QWidget *parent, const char *name, int left, int top, int width)
{
    ZebCbDate *controle = creeControleDate(parent);
    place(controle, name, left, top, width, 315);
    // Packs the bytes 198, 199 and 215 into one colour number, lowest byte first.
    controle->setCalendarBackColor(198 + 256 * 199 + 65536 * 215);
    return controle;
}

void rougeGras(QWidget *control)
{
    QFont gras = control->font();
    gras.setBold(true);
    control->setFont(gras);
    QPalette rouge = control->palette();
    // Two roles are set because labels draw with WindowText and entry fields with Text.
    rouge.setColor(QPalette::WindowText, Qt::red);
    rouge.setColor(QPalette::Text, Qt::red);
    control->setPalette(rouge);
}

// Also shows a text that is not in the list: findText then gives -1, which clears the box, so the
// text has to be set after the index.
void fixeTexteCombo(QComboBox *c, const QString &text)
{
    const QSignalBlocker blocker(c);
    c->setCurrentIndex(c->findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive));
    c->setEditText(text);
}

void avertit(int message, QWidget *focus)
{
    OrvMesgBox(QStringLiteral("\r\n") + Msg(message), 48, Msg(39));
    if (focus)
        focus->setFocus();
}

// Shows the defaults from the settings. An unknown default country leaves the country and
// department boxes as they were, and the city list is filled from whatever they show.
void ChampsLieu::parDefaut() const
{
    const int16_t slot = GLPaysDef > 0 ? IndexPaysId(GLPaysDef) : int16_t(0);
    if (slot > 0) {
        fixeTexteCombo(pays, GLLesPays[slot].nom.trimmed());
        departements(slot);
        // The range test keeps the stored number inside the department table, whose entries start
        // at 1.
        if (GLDepartementDef >= 1 && GLDepartementDef <= kNbDepartements)
            fixeTexteCombo(departement, GLLesPays[slot].departements[GLDepartementDef].trimmed());
    }
    rempliCBOVille(ville, pays, departement);
    trieCombo(ville);
    const int16_t v = IndexVilleId(GLVilleDef);
    fixeTexteCombo(ville, v > 0 ? GLLesVilles[v].nom.trimmed() : QString());
}

// The country list keeps its entries; only its text goes.
void ChampsLieu::vide() const
{
    departement->clear();
    ville->clear();
    for (QComboBox *c : {pays, departement, ville})
        fixeTexteCombo(c, QString());
}

bool ChampsLieu::estVide() const
{
    return pays->currentText().trimmed().isEmpty() && departement->currentText().trimmed().isEmpty() &&
           ville->currentText().trimmed().isEmpty();
}

// Blank names are skipped and the rest sorted, so a position in the list is not the department's
// number. verifie finds the number by name for that reason.
void ChampsLieu::departements(int paysSlot) const
{
    departement->clear();
    for (int d = 1; d <= kNbDepartements; ++d)
        if (!GLLesPays[paysSlot].departements[d].isBlank())
            departement->addItem(GLLesPays[paysSlot].departements[d].trimmed());
    trieCombo(departement);
    // Qt selects the first entry added to an empty combo, so the text has to be cleared
    // afterwards.
    videTexteCombo(departement);
}

void ChampsLieu::affiche(int32_t idVille, int16_t idPays, int16_t numero) const
{
    if (idVille > 0) {
        const int16_t ligne = IndexVilleId(idVille);
        // An unknown city blanks only its own box; the country and department stay as shown.
        if (ligne == 0) {
            fixeTexteCombo(ville, QString());
            return;
        }
        const tVille &v = GLLesVilles[ligne];
        // The city's own country and department win here; idPays and numero count only when no
        // city is given.
        const int16_t slot = IndexPaysId(v.idPays);
        if (slot > 0) {
            fixeTexteCombo(pays, GLLesPays[slot].nom.trimmed());
            departements(slot);
        } else {
            fixeTexteCombo(pays, QString());
            departement->clear();
        }
        if (slot > 0 && v.departement >= 1 && v.departement <= kNbDepartements) {
            fixeTexteCombo(departement, GLLesPays[slot].departements[v.departement].trimmed());
            rempliCBOVille(ville, pays, departement);
            trieCombo(ville);
        } else {
            fixeTexteCombo(departement, QString());
            ville->clear();
        }
        // Set last, because refilling the list could change the text. It shows even when the city
        // list is empty.
        fixeTexteCombo(ville, v.nom.trimmed());
        return;
    }
    const int16_t slot = idPays >= 1 ? IndexPaysId(idPays) : int16_t(0);
    if (slot > 0) {
        fixeTexteCombo(pays, GLLesPays[slot].nom.trimmed());
        departements(slot);
        if (numero >= 1 && numero <= kNbDepartements) {
            fixeTexteCombo(departement, GLLesPays[slot].departements[numero].trimmed());
            rempliCBOVille(ville, pays, departement);
            trieCombo(ville);
        }
    }
    fixeTexteCombo(ville, QString());
}

void ChampsLieu::paysChoisi() const
{
    RempliDepartements(pays, departement);
    trieCombo(departement);
    fixeTexteCombo(departement, departement->count() > 0 ? departement->itemText(0) : QString());
    // Called directly, because the department was set with its signals blocked and no handler will
    // follow.
    premiereVille();
    // Goes back to the parent's colours, dropping any set on the box itself.
    pays->setPalette(pays->parentWidget()->palette());
}

void ChampsLieu::premiereVille() const
{
    rempliCBOVille(ville, pays, departement);
    trieCombo(ville);
    fixeTexteCombo(ville, ville->count() > 0 ? ville->itemText(0) : QString());
}

// idPays is already written when the department turns out to be unknown, so callers should use the
// two outputs only after true.
bool ChampsLieu::verifie(int16_t &idPays, int16_t &numero) const
{
    const int16_t slot = IndexPays(pays->currentText());
    if (slot == 0) {
        avertit(244, pays);
        return false;
    }
    idPays = GLLesPays[slot].id;
    const QString texte = departement->currentText().trimmed();
    // An empty text skips the loop; otherwise it would match the first unused, blank department.
    for (int d = 1; d <= kNbDepartements && !texte.isEmpty(); ++d) {
        if (GLLesPays[slot].departements[d].trimmed() == texte) {
            numero = static_cast<int16_t>(d);
            return true;
        }
    }
    avertit(243, departement);
    return false;
}

// The map call takes no country, so the one shown is passed through GLPaysDef for its duration and
// the user's default is put back afterwards.
void ChampsLieu::carte(QDialog *fenetre) const
{
    const int16_t paysSauve = GLPaysDef;
    const int16_t slot = IndexPays(pays->currentText());
    if (slot > 0 && fillupsLink.carte) {
        GLPaysDef = GLLesPays[slot].id;
        fillupsLink.carte(fenetre);
    }
    GLPaysDef = paysSauve;
}

} // namespace saisie
