// The reference-list editor's store (cmdValider) and deletion (cmdSupprimer).
#include "references/frmParcours.h"

#include "core/GLError.h"
#include "core/GLFichier.h"
#include "core/OrvMesgBox.h"
#include "core/Settings.h"
#include "core/Translate.h"
#include "references/References.h"
#include "store/FichierCarte.h"
#include "store/ListControls.h"
#include "store/MainWindowLink.h"
#include "store/dataBase.h"
#include "vehicles/OutilsFenetres.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QTreeWidget>

namespace {

// Issues both refreshes, -1 and then 0; a renamed route type asks for -1 alone and a renamed
// maintenance entry for 0 alone.
void rafraichitGrilles()
{
    MainWindowLink::call(mainWindowLink.RefreshGrille, int16_t(-1));
    MainWindowLink::call(mainWindowLink.RefreshGrille, int16_t(0));
}

// The main window's selector shows groups: its list follows the change.
void rafraichitSelecteurGroupes()
{
    // Both links are tested before use, and the list is refilled only while the selector's text is
    // the group choice, Msg(545); otherwise the list shows something else and must stay.
    if (mainWindowLink.cboVehiculeGroupe && mainWindowLink.lstVehicule &&
        comboText(mainWindowLink.cboVehiculeGroupe) == Msg(545))
        RempliGroupesSelection(mainWindowLink.lstVehicule);
}

// A name found at slot found is taken, unless it is the entry being modified
// itself (its own name, kept unchanged).
bool nomPris(int16_t found, int16_t modeAction, int16_t indexCourant)
{
    // found is 0 when the name is absent. While slot 4 is being modified, a match at slot 4 passes
    // and a match at slot 7 is refused; while adding (mode 1), both are refused.
    return found > 0 && !(modeAction == 2 && found == indexCourant);
}

// Empties the slot in place: the entries after it keep their indexes, since nothing is shifted
// here.
void effaceLibelle20(tLibelle20 &e)
{
    e.nom = QString();
    e.id = 0;
}

} // namespace

// Shows why an entry was refused and puts the focus on the field to correct, the name box by
// default. The stores return false right after it, so the editor stays in its editing state with
// the typed text.
void frmParcours::refuse(int message, QWidget *focus)
{
    const QString texte = message == 198 ? Msg(198, caracteresInterdits()) : Msg(message);
    OrvMesgBox(QStringLiteral("\r\n") + texte, 48, Msg(39));
    (focus ? focus : txtNom)->setFocus();
}

// The text is cut first and trimmed afterwards, so a blank left at the cut goes too. With width
// 20, a name of 25 characters is stored as its first 20, and the duplicate checks compare this
// same shortened form.
QString frmParcours::nomSaisi(int width) const
{
    return trimBlanks(txtNom->text().left(width));
}

// Gives the id of a new entry: the one asked for in Tag if it is above 0, otherwise the next value
// of the list's counter, which is passed by reference and updated here.
int16_t frmParcours::nouvelId(int16_t &prochain) const
{
    // The id 0 stands for "none": an entry defined under it takes a fresh id.
    if (Tag.toInt() > 0) {
        // With Tag "12" and the counter at 10, the entry gets 12 and the counter moves to 13. With
        // Tag "3", the entry gets 3 and the counter stays at 10.
        const int16_t id = static_cast<int16_t>(Tag.toInt());
        // The counter stays above every id in use, so the next entry never
        // takes the id just given.
        if (id >= prochain)
            prochain = static_cast<int16_t>(id + 1);
        return id;
    }
    // The limit is tested before the counter moves, so a full list raises an error and leaves the
    // counter unchanged.
    if (prochain >= kMaxEnregistrements)
        throw VbError(VbErr::kOverflow);
    return prochain++;
}

// takeItem only detaches the row from the list and hands it to the caller, so it has to be deleted
// here. Without a current row nothing happens.
void frmParcours::retireSelection()
{
    if (QListWidgetItem *item = lstParcours->currentItem())
        delete lstParcours->takeItem(lstParcours->row(item));
}

// The row is removed and inserted again rather than renamed in place, so that the new name lands
// at its sorted position.
void frmParcours::remplaceSelection(const QString &name)
{
    retireSelection();
    ajouteTrie(lstParcours, name);
}

void frmParcours::cmdValider_Click()
{
    // Declared outside the trapped block and false from the start: a store that is refused or left
    // by an error never reaches finStockage.
    bool stocke = false;
    GLTrap(QStringLiteral("cmdValider_Click"), [&] {
        switch (ListeReference) {
        case 1:
        case 2:
            stocke = stockeLibelle20(ListeReference);
            break;
        case 3:
            stocke = stockePays();
            break;
        case 4:
            stocke = stockeMonnaie();
            break;
        case 5:
            stocke = stockeVille();
            break;
        case 6:
            stocke = stockeEntretien();
            break;
        default:
            // Groups are edited in two separate steps. An enabled member list means that the
            // members are being chosen; otherwise the name of the group is being stored.
            if (lstMultiple->isEnabled()) {
                stockeMembresGroupe();
                stocke = true;
            } else {
                stocke = stockeGroupe();
            }
            break;
        }
    });
    if (stocke)
        finStockage();
}

// Ends a successful store by locking the detail fields and leaving the add or modify mode. Without
// a Tag the dialog stays open for another entry; with one, it answers its caller and closes.
void frmParcours::finStockage()
{
    ActiveDetail(false);
    ModeAction = 0;
    if (!Tag.isEmpty()) {
        GLParcoursModifie = -1;
        ecritTagFenetre(QStringLiteral("frmInconnu"), QStringLiteral("VALIDER"));
        accept();
    }
}

// Lists 1 and 2 share the same record type, so one routine serves both and only the table, the
// search functions, the messages and the counter differ. The checks come before the first change,
// so a refusal leaves the table and the modified flag untouched.
bool frmParcours::stockeLibelle20(int16_t list)
{
    const bool carburant = list == 1;
    auto &table = carburant ? GLLesCarburants : GLLesTypesParcours;
    const QString nom = nomSaisi(20);
    if (nom.isEmpty()) {
        refuse(carburant ? 192 : 190);
        return false;
    }
    if (nomPris(carburant ? IndexCarburant(nom) : IndexTypeParcours(nom), ModeAction, IndexCourant)) {
        refuse(carburant ? 193 : 191);
        return false;
    }
    GLParcoursModifie = -1;
    if (ModeAction == 1) {
        const int16_t slot = carburant ? PremierCarburantLibre() : PremierTypeParcoursLibre();
        tLibelle20 &e = table[slot];
        ajouteTrie(lstParcours, nom);
        e.nom = nom;
        e.id = nouvelId(carburant ? GLProchainIdCarburant : GLProchainIdTypeParcours);
    } else {
        // A rename changes the list row and the name only; the entry keeps its slot and its id.
        remplaceSelection(nom);
        table[IndexCourant].nom = nom;
        if (!carburant)
            MainWindowLink::call(mainWindowLink.RefreshGrille, int16_t(-1));
    }
    return true;
}

bool frmParcours::stockePays()
{
    const QString nom = nomSaisi(30);
    if (nom.isEmpty()) {
        refuse(194);
        return false;
    }
    // The name becomes the map's file name: no folder part may come with it.
    if (!nomCarteAdmis(nom)) {
        refuse(198);
        return false;
    }
    if (nomPris(IndexPays(nom), ModeAction, IndexCourant)) {
        refuse(195);
        return false;
    }
    GLParcoursModifie = -1;
    // The slot being modified by default, replaced below by a free one when adding, so that the
    // map is read into the right entry in both modes.
    int16_t slot = IndexCourant;
    if (ModeAction == 1) {
        slot = PremierPaysLibre();
        tPays &p = GLLesPays[slot];
        ajouteTrie(lstParcours, nom);
        p.nom = nom;
        p.id = nouvelId(GLProchainIdPays);
    } else {
        remplaceSelection(nom);
        GLLesPays[slot].nom = nom;
    }
    // Done after both branches because the map's path is built from the name: renaming a country
    // also reads the map file of the new name into the same slot.
    QString chemin = CheminCarte(nom);
    LireFichierCarte(chemin, GLLesPays[slot]);
    return true;
}

bool frmParcours::stockeMonnaie()
{
    const QString nom = nomSaisi(20);
    if (nom.isEmpty()) {
        refuse(196);
        return false;
    }
    GLParcoursModifie = -1;
    int16_t slot = IndexCourant;
    if (ModeAction == 1) {
        slot = PremiereMonnaieLibre();
        tMonnaie &m = GLLesMonnaies[slot];
        ajouteTrie(lstParcours, nom);
        m.nom = nom;
        m.id = nouvelId(GLProchainIdMonnaie);
    } else {
        remplaceSelection(nom);
        GLLesMonnaies[slot].nom = nom;
    }
    tMonnaie &m = GLLesMonnaies[slot];
    // The text box carries two values, the code in its Tag property and the address in its text.
    // Both are written when adding and when modifying, so emptying the box also empties the stored
    // address.
    m.code = trimBlanks(txtChange->property("Tag").toString());
    m.url = trimBlanks(txtChange->text());
    return true;
}

bool frmParcours::stockeVille()
{
    const QString nom = nomSaisi(30);
    // This check looks at the whole typed text and not at the 30 characters kept: a forbidden
    // character in position 35 still refuses the name.
    if (ContientCaractere(trimBlanks(txtNom->text()), caracteresInterdits())) {
        refuse(198);
        return false;
    }
    if (nom.isEmpty()) {
        refuse(199);
        return false;
    }
    const QString textePays = trimBlanks(comboText(cboPays));
    const QString texteDep = trimBlanks(comboText(cboDepartement));
    if (texteDep.isEmpty()) {
        refuse(68, cboDepartement);
        return false;
    }
    if (textePays.isEmpty()) {
        refuse(194, cboPays);
        return false;
    }
    // The country has to be resolved before the department, because a department is an index
    // within the table of its own country.
    const int16_t slot = IndexPays(textePays);
    if (slot == 0) {
        refuse(201, cboPays);
        return false;
    }
    const int16_t departement = IndexDepartement(slot, texteDep);
    if (departement == 0) {
        refuse(200, cboDepartement);
        return false;
    }
    const int16_t idPays = GLLesPays[slot].id;
    // A city counts as a duplicate only for the same name, department and country, so the same
    // name can be stored again under another department.
    if (nomPris(IndexVille(nom, departement, idPays), ModeAction, IndexCourant)) {
        refuse(202);
        return false;
    }
    GLParcoursModifie = -1;
    if (ModeAction == 1) {
        const int16_t row = PremiereVilleLibre();
        tVille &v = GLLesVilles[row];
        v.departement = departement;
        v.nom = nom;
        v.idPays = idPays;
        // Under the id 0 (no city) the new city takes a fresh id and the
        // records without a city stay as they are.
        while (Tag.toInt() <= 0 && VilleExiste(GLProchainIdVille))
            ++GLProchainIdVille;
        // The loop above has moved the counter past ids already present: with the counter at 8 and
        // cities 8 and 9 existing, the new city gets 10 and the counter goes to 11.
        v.id = nouvelId(GLProchainIdVille);
        // The row is added after the id is set because it carries that id, which supprimeVille
        // reads back from column 3 to find the record.
        ajouteLigneVille(nom, texteDep, textePays, v.id);
        if (GLNbVilles >= kMaxEnregistrements)
            throw VbError(VbErr::kOverflow);
        // The table is kept with one blank row at its end. With 40 rows, the count goes to 41 and
        // row 41 is emptied for a later city; the limit is tested first so that the count cannot
        // pass it.
        ++GLNbVilles;
        GLLesVilles.redimPreserve(GLNbVilles);
        EffaceVille(GLNbVilles);
    } else {
        // The row is updated where it stands; its id column is not touched, since a modified city
        // keeps its id.
        if (QTreeWidgetItem *item = ListView1->currentItem()) {
            item->setText(0, nom);
            item->setText(1, texteDep);
            item->setText(2, textePays);
        }
        tVille &v = GLLesVilles[IndexCourant];
        v.nom = nom;
        v.departement = departement;
        v.idPays = idPays;
        if (VilleUtilisee(v.id))
            rafraichitGrilles();
    }
    return true;
}

bool frmParcours::stockeEntretien()
{
    const QString nom = nomSaisi(30);
    if (nom.isEmpty()) {
        refuse(203);
        return false;
    }
    if (nomPris(IndexEntretien(nom), ModeAction, IndexCourant)) {
        refuse(204);
        return false;
    }
    GLParcoursModifie = -1;
    if (ModeAction == 1) {
        const int16_t row = PremierEntretienLibre();
        tLibelle30 &e = GLLesEntretiens[row];
        ajouteTrie(lstParcours, nom);
        e.libelle = nom;
        e.id = nouvelId(GLProchainIdEntretien);
        if (GLNbEntretiens >= kMaxEnregistrements)
            throw VbError(VbErr::kOverflow);
        // As for the cities, each added entry extends the table by one emptied row at the end.
        ++GLNbEntretiens;
        GLLesEntretiens.redimPreserve(GLNbEntretiens);
        EffaceEntretien(GLNbEntretiens);
    } else {
        remplaceSelection(nom);
        GLLesEntretiens[IndexCourant].libelle = nom;
        if (EntretienUtilise(GLLesEntretiens[IndexCourant].id))
            MainWindowLink::call(mainWindowLink.RefreshGrille, int16_t(0));
    }
    return true;
}

// Rewrites the group's member table from the selected rows. The old members are cleared first, so
// a smaller selection leaves none of them behind.
void frmParcours::stockeMembresGroupe()
{
    EffaceGroupeVehicules(IndexCourant);
    BaseModifiee = -1;
    // Members are stored from index 1, and k moves only when a vehicle is found: if the second of
    // three selected rows is unknown, the first and third take places 1 and 2. Selected rows
    // beyond NbMaxVehicules are not stored.
    int k = 1;
    for (int i = 0; i < lstMultiple->count() && k <= NbMaxVehicules; ++i) {
        if (!lstMultiple->item(i)->isSelected())
            continue;
        const int16_t slot = IndexVehiculeNomImmat(lstMultiple->item(i)->text());
        if (slot >= 1)
            GLLesGroupes[IndexCourant].idVehicules[k++] = GLLesVehicules[slot].id;
    }
    // Disabling the list also ends the member step: cmdValider_Click tests this state to decide
    // what the next store means.
    lstMultiple->setEnabled(false);
    ActiveDetail(false);
    ModeAction = 0;
    // The grids are refreshed only if the row current in the main window is this group, since its
    // content depends on the members just changed.
    const QListWidgetItem *courant = mainWindowLink.lstVehicule ? mainWindowLink.lstVehicule->currentItem() : nullptr;
    if (courant && trimBlanks(courant->text()) == GLLesGroupes[IndexCourant].nom.trimmed())
        rafraichitGrilles();
}

bool frmParcours::stockeGroupe()
{
    const QString nom = nomSaisi(50);
    if (nom.isEmpty()) {
        refuse(414);
        return false;
    }
    if (nomPris(IndexGroupe(nom), ModeAction, IndexCourant)) {
        refuse(415);
        return false;
    }
    BaseModifiee = -1;
    if (ModeAction == 1) {
        const int16_t slot = PremierGroupeLibre();
        tGroupe &g = GLLesGroupes[slot];
        ajouteTrie(lstParcours, nom);
        g.nom = nom;
        // A new group starts without members, whatever its slot held before; they are chosen in a
        // separate step.
        EffaceGroupeVehicules(slot);
    } else {
        remplaceSelection(nom);
        GLLesGroupes[IndexCourant].nom = nom;
    }
    // Puts the member list back in place of the name box and restores the frame's title now that
    // the name is stored.
    montreMembres(true);
    frmDetail->setTitle(Msg(510));
    ActiveDetail(false);
    ModeAction = 0;
    rafraichitSelecteurGroupes();
    return true;
}

void frmParcours::cmdSupprimer_Click()
{
    GLTrap(QStringLiteral("CmdSupprimer_Click"), [this] {
        if (ListeReference == 5)
            supprimeVille();
        else
            supprimeEntree();
    });
}

void frmParcours::supprimeVille()
{
    QTreeWidgetItem *item = ListView1->currentItem();
    // A tree can have a current row that is not selected, so both are required before anything is
    // deleted.
    if (!item || !item->isSelected() || trimBlanks(item->text(0)).isEmpty())
        return;
    const int16_t row = IndexVilleId(item->text(3).trimmed().toInt());
    IndexCourant = row;
    if (row == 0)
        return;
    // Read before the deletion, because the id is needed for the test and EffaceVille clears the
    // record. Use does not forbid the deletion: it adds a warning to the question and triggers the
    // refresh afterwards.
    const bool utilisee = VilleUtilisee(GLLesVilles[row].id);
    QString question = Msg(93) + item->text(0) + QStringLiteral(" * ") + item->text(1) + QStringLiteral(" * ") +
                       item->text(2) + QStringLiteral(" ?");
    if (utilisee)
        question += QStringLiteral("\r\n") + Msg(205);
    OrvMesgBox(question, 36, Msg(94));
    if (GLReponseMsgBox != 6)
        return;
    delete item;
    GLParcoursModifie = -1;
    EffaceVille(row);
    // Runs after the row is emptied, so that the rebuild works on the table without that city.
    RebuildVille();
    if (utilisee)
        rafraichitGrilles();
}

// Works in two passes around the confirmation: the first switch finds the slot and whether it is
// used, the second clears it. Until the answer is 6, only IndexCourant has changed.
void frmParcours::supprimeEntree()
{
    const QString nom = texteSelection();
    if (nom.isEmpty())
        return;
    int16_t slot = 0;
    bool utilise = false;
    int messageUtilise = 0;
    switch (ListeReference) {
    case 1:
        slot = IndexCarburant(nom);
        // The slot is tested first in these expressions, so the use check never runs on the index
        // 0 that means "not found".
        utilise = slot > 0 && CarburantUtilise(GLLesCarburants[slot]);
        messageUtilise = 207;
        break;
    case 2:
        slot = IndexTypeParcours(nom);
        utilise = slot > 0 && TypeParcoursUtilise(GLLesTypesParcours[slot]);
        messageUtilise = 206;
        break;
    case 3:
        slot = IndexPays(nom);
        utilise = slot > 0 && PaysUtilise(GLLesPays[slot]);
        messageUtilise = 208;
        break;
    // No use check is made for currencies, nor for groups below, so their question never carries
    // the extra warning.
    case 4:
        slot = IndexMonnaieParNom(nom);
        break;
    case 6:
        slot = IndexEntretien(nom);
        utilise = slot > 0 && EntretienUtilise(GLLesEntretiens[slot].id);
        messageUtilise = 209;
        break;
    default:
        slot = IndexGroupe(nom);
        break;
    }
    IndexCourant = slot;
    if (slot == 0)
        return;
    QString question = Msg(93) + nom + QStringLiteral(" ?");
    if (utilise)
        question += QStringLiteral("\r\n") + Msg(messageUtilise);
    OrvMesgBox(question, 36, Msg(94));
    if (GLReponseMsgBox != 6)
        return;
    retireSelection();
    switch (ListeReference) {
    case 1:
        GLParcoursModifie = -1;
        effaceLibelle20(GLLesCarburants[slot]);
        break;
    case 2:
        GLParcoursModifie = -1;
        effaceLibelle20(GLLesTypesParcours[slot]);
        MainWindowLink::call(mainWindowLink.RefreshGrille, int16_t(-1));
        break;
    case 3: {
        // The departments belong to the country's record and are emptied with it, so a country
        // stored later in this slot does not inherit them.
        GLParcoursModifie = -1;
        tPays &p = GLLesPays[slot];
        p.nom = QString();
        p.id = 0;
        for (FixedText<30> &d : p.departements)
            d = QString();
        break;
    }
    case 4:
        GLParcoursModifie = -1;
        GLLesMonnaies[slot].nom = QString();
        GLLesMonnaies[slot].id = 0;
        break;
    case 6:
        GLParcoursModifie = -1;
        // Maintenance entries and groups are rebuilt after the clearing, whereas fuels, route
        // types, countries and currencies simply leave an emptied slot.
        EffaceEntretien(slot);
        RebuildEntretien();
        if (utilise)
            rafraichitGrilles();
        break;
    default:
        BaseModifiee = -1;
        GLLesGroupes[slot].nom = QString();
        EffaceGroupeVehicules(slot);
        RebuildGroupe();
        rafraichitSelecteurGroupes();
        break;
    }
}
