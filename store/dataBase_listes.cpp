// The list fillers of the reference tables and the main window's display filter.
#include "store/dataBase.h"

#include "core/GLError.h"
#include "core/OrvMesgBox.h"
#include "core/Settings.h"
#include "core/Translate.h"
#include "store/MainWindowLink.h"

#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QTabWidget>

namespace {
void prepare(ListTarget &list)
{
    // The fillers only append, so without this a second filling would add its entries after the
    // old ones.
    list.clear();
    list.setWindowBackground();
}

// The department name as the fillers read it: the text up to its first NUL.
QString nomDepartement(const tPays &pays, int departement)
{
    // Whatever follows the NUL in the fixed-length text is dropped before trimming; the blanks in
    // front of it can only be trimmed once it is gone.
    const QString texte = pays.departements[departement].value();
    const qsizetype nul = texte.indexOf(QChar(u'\0'));
    return trimBlanks(nul < 0 ? texte : texte.left(nul));
}
} // namespace

void RempliCarburants(ListTarget list)
{
    prepare(list);
    // Blank slots are skipped, so a position in the list is not a table slot; an entry has to be
    // found again by its name.
    for (const tLibelle20 &e : GLLesCarburants) {
        if (!e.nom.isBlank())
            list.addItem(e.nom.trimmed());
    }
}

void RempliTypesParcours(ListTarget list)
{
    prepare(list);
    for (const tLibelle20 &e : GLLesTypesParcours) {
        if (!e.nom.isBlank())
            list.addItem(e.nom.trimmed());
    }
}

void RempliPays(ListTarget list)
{
    prepare(list);
    for (const tPays &e : GLLesPays) {
        if (!e.nom.isBlank())
            list.addItem(e.nom.trimmed());
    }
}

void RempliNomGroupe(ListTarget list)
{
    GLTrap(QStringLiteral("RempliNomGroupe"), [&] {
        prepare(list);
        for (const tGroupe &g : GLLesGroupes) {
            if (!g.nom.isBlank())
                list.addItem(g.nom.trimmed());
        }
    });
}

void Rempli_nom_entretien(ListTarget list)
{
    GLTrap(QStringLiteral("Rempli_nom_entretien"), [&] {
        prepare(list);
        // Stops one short of the count: with GLNbEntretiens at 5, rows 1 to 4 are listed.
        // RempliVilles and rempliCBOVille bound their loops in the same way.
        for (int row = 1; row <= GLNbEntretiens - 1; ++row) {
            const tLibelle30 &e = GLLesEntretiens[row];
            if (!e.libelle.isBlank())
                list.addItem(e.libelle.trimmed());
        }
    });
}

void RempliVehicules(ListTarget list, bool excludeSold)
{
    prepare(list);
    for (int slot = 1; slot <= NbMaxVehicules; ++slot) {
        const tVehicule &v = GLLesVehicules[slot];
        // A non-zero sale price is what marks a vehicle as sold; with excludeSold false, it is
        // listed like the others.
        if (v.nom.isBlank() || (excludeSold && v.prixVente != 0))
            continue;
        list.addItem(libelleVehicule(slot));
    }
}

void RempliValeursChamp(ListTarget list, int16_t fieldId)
{
    prepare(list);
    for (int i = 1; i <= GLNbChamps; ++i) {
        const tChamp &champ = GLLesChamps[i];
        if (champ.id != fieldId)
            continue;
        // Values start at 1, and blank ones are added too, unlike the names in the other fillers.
        // A field without values adds nothing.
        for (int j = 1; j <= champ.valeurs.ubound(); ++j)
            list.addItem(champ.valeurs[j].trimmed());
    }
}

void RempliDepartementsPays(ListTarget list)
{
    prepare(list);
    for (const tPays &pays : GLLesPays) {
        if (pays.nom.isBlank())
            continue;
        // The country follows each department, as in "Rhône * France", because two countries may
        // hold a department of the same name.
        for (const FixedText<30> &departement : pays.departements) {
            if (!departement.isBlank())
                list.addItem(departement.trimmed() + QStringLiteral(" * ") + pays.nom.trimmed());
        }
    }
}

void RempliVilles(ListTarget list)
{
    prepare(list);
    for (int row = 1; row <= GLNbVilles - 1; ++row) {
        const tVille &ville = GLLesVilles[row];
        if (ville.nom.isBlank())
            continue;
        // Builds "city * department * country", for example "Nantes * Loire-Atlantique * France".
        QString item = ville.nom.trimmed() + QStringLiteral(" * ");
        QString probleme;
        const int16_t slot = IndexPaysId(ville.idPays);
        if (slot > 0) {
            const tPays &pays = GLLesPays[slot];
            // A department number outside 1..150 raises the subscript error for the caller.
            const QString departement = pays.departements[ville.departement].trimmed();
            if (!departement.isEmpty())
                item += departement + QStringLiteral(" * ");
            else
                probleme = Msg(383) + QStringLiteral("\r\n");
            if (!pays.nom.isBlank())
                item += pays.nom.trimmed();
            else
                probleme += Msg(384) + QStringLiteral("\r\n");
        }
        // A city whose department or country name is blank is reported in a message and left out
        // of the list; the loop then goes on with the next city.
        if (!probleme.isEmpty())
            OrvMesgBox(Msg(385, ville.nom.trimmed(), probleme) + Msg(387), 48, Msg(2));
        else
            list.addItem(item);
    }
}

void RempliGroupesSelection(ListTarget list)
{
    RempliNomGroupe(list);
    // Without these controls the groups are still listed, but no vehicle is ticked.
    QLineEdit *selection = mainWindowLink.cbovehicule;
    QListWidget *vehicules = mainWindowLink.lstVehicule;
    if (!selection || !vehicules)
        return;
    const QString texte = trimBlanks(selection->text());
    if (texte.isEmpty())
        return;
    for (int i = 0; i < vehicules->count(); ++i) {
        // Both sides are trimmed so that outer blanks do not prevent a match. Only the first
        // matching vehicle is ticked, and a selection that names no vehicle, such as a group,
        // ticks nothing.
        if (trimBlanks(vehicules->item(i)->text()) == texte) {
            tickAsCurrent(vehicules, i);
            break;
        }
    }
}

void RempliEntretiensSelection(bool setState, bool state)
{
    QListWidget *list = mainWindowLink.lstAffichageDepenses;
    if (!list)
        return;
    Rempli_nom_entretien(list);
    // When setState is false, state is ignored and the entries stay as the filler left them.
    if (setState) {
        for (int i = 0; i < list->count(); ++i)
            setItemSelected(list, i, state);
    }
}

void RempliDepartements(QComboBox *countryCombo, QComboBox *departmentCombo)
{
    // Cleared before the country is looked up, so an unknown country leaves an empty list and not
    // the departments of the previous one.
    departmentCombo->clear();
    const int16_t slot = IndexPays(comboText(countryCombo));
    if (slot == 0) {
        OrvMesgBox(QStringLiteral("\r\n") + Msg(388), 48, Msg(39));
        return;
    }
    const tPays &pays = GLLesPays[slot];
    for (int d = 1; d <= kNbDepartements; ++d) {
        const QString nom = nomDepartement(pays, d);
        if (!nom.isEmpty())
            departmentCombo->addItem(nom);
    }
}

void rempliCBOVille(QComboBox *cityCombo, QComboBox *countryCombo, QComboBox *departmentCombo)
{
    GLTrap(QStringLiteral("rempliCBOVille"), [&] {
        cityCombo->clear();
        const QString pays = comboText(countryCombo);
        const QString departement = comboText(departmentCombo);
        for (int row = 1; row <= GLNbVilles - 1; ++row) {
            const tVille &ville = GLLesVilles[row];
            // Cities without a country or department cannot match, and skipping them keeps a zero
            // or negative department out of the subscript below.
            if (ville.idPays <= 0 || ville.departement <= 0)
                continue;
            const int16_t slot = IndexPaysId(ville.idPays);
            if (slot == 0)
                continue;
            const tPays &p = GLLesPays[slot];
            // Matching goes by name, since the combos hold only text; the names are trimmed
            // because the fillers list them trimmed.
            if (p.nom.trimmed() == pays && p.departements[ville.departement].trimmed() == departement)
                cityCombo->addItem(ville.nom.trimmed());
        }
        // Leaves no city chosen. The default city is proposed further down only if the combos show
        // both the default country and the default department.
        setComboText(cityCombo, QString());

        const int16_t slotDefaut = IndexPaysId(GLPaysDef);
        if (slotDefaut == 0)
            return;
        const tPays &p = GLLesPays[slotDefaut];
        if (p.nom.trimmed() != pays || p.departements[GLDepartementDef].trimmed() != departement)
            return;
        const int16_t ligne = IndexVilleId(GLVilleDef);
        // The default city may no longer exist; the city text then stays empty.
        if (ligne > 0)
            setComboText(cityCombo, GLLesVilles[ligne].nom.trimmed());
    });
}

void RempliComboAffichage()
{
    QComboBox *combo = mainWindowLink.cboAffichage;
    if (!combo || !mainWindowLink.TabClasseur)
        return;
    combo->clear();
    // Shown again here because the third tab hides it.
    combo->setVisible(true);
    switch (mainWindowLink.TabClasseur->currentIndex()) {
    case 0: {
        const QString nom = Msg(298);
        combo->addItem(Msg(745, nom));
        combo->addItem(Msg(746, QString::number(GLNombrePleinAfficher), nom));
        combo->addItem(Msg(747, nom));
        // A saved choice outside the three entries selects none, instead of passing an invalid
        // index to the combo.
        combo->setCurrentIndex(GLAfficherPlein >= 0 && GLAfficherPlein < combo->count() ? GLAfficherPlein : -1);
        break;
    }
    case 1: {
        const QString nom = Msg(271);
        combo->addItem(Msg(835, nom));
        combo->addItem(Msg(836, QString::number(GLNombreDepenseAfficher), nom));
        combo->addItem(Msg(747, nom));
        combo->setCurrentIndex(GLAfficherDepense >= 0 && GLAfficherDepense < combo->count() ? GLAfficherDepense : -1);
        break;
    }
    case 2:
        combo->setVisible(false);
        break;
    default:
        break;
    }
    // Run for every tab, after the entries and the current choice are in place.
    MainWindowLink::call(mainWindowLink.cboAffichage_click);
}

bool isVehiculeSelected(const QString &vehicleText)
{
    const MainWindowLink &link = mainWindowLink;
    // Without the main window no grid shows any record.
    if (!link.cbovehicule || !link.cboVehiculeGroupe || !link.lstVehicule)
        return false;
    bool selected = false;
    GLTrap(QStringLiteral("isVehiculeSelected (Module DataBase)"), [&] {
        const QString selection = link.cbovehicule->text();
        // The texts are compared as they stand, without trimming. The "all vehicles" label accepts
        // every vehicle before any lookup.
        if (vehicleText == selection || selection == GLLibelleTousVehicules) {
            selected = true;
            return;
        }
        // In this mode the ticks in the vehicle list decide alone: a vehicle that is not ticked is
        // refused without trying the selection as a group name.
        if (comboText(link.cboVehiculeGroupe) == Msg(544)) {
            for (int i = 0; i < link.lstVehicule->count(); ++i) {
                if (link.lstVehicule->item(i)->text() == vehicleText && isItemSelected(link.lstVehicule, i)) {
                    selected = true;
                    return;
                }
            }
            return;
        }
        const int16_t vehicule = IndexVehiculeNomImmat(vehicleText);
        // Here the selection is read as a group name; if it names no group, or the vehicle is
        // unknown, the answer is false.
        const int16_t groupe = IndexGroupe(selection);
        if (vehicule == 0 || groupe == 0)
            return;
        const int16_t id = GLLesVehicules[vehicule].id;
        // An id of 0 would match any member entry holding 0, so only positive ids are compared.
        if (id <= 0)
            return;
        for (const int16_t membre : GLLesGroupes[groupe].idVehicules) {
            if (membre == id) {
                selected = true;
                return;
            }
        }
    });
    // Still false if an error ended the search before a match.
    return selected;
}
