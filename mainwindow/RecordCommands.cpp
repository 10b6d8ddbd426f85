// The record commands of the main window.
#include "mainwindow/RecordCommands.h"

#include "core/GLError.h"
#include "core/OrvMesgBox.h"
#include "core/Translate.h"
#include "fillups/FillupsLink.h"
#include "fillups/frmPlein.h"
#include "mainwindow/Grille.h"
#include "mainwindow/frmCuve.h"
#include "mainwindow/frmCuveRemplissage.h"
#include "mainwindow/frmMain.h"
#include "platform/FlexGrid.h"
#include "platform/Modal.h"
#include "platform/VbFormat.h"
#include "store/Formats.h"
#include "store/MainWindowLink.h"
#include "store/dataBase.h"
#include "vehicles/frmCopier.h"

#include <QLabel>
#include <QListWidget>
#include <QMenu>

namespace {

// The record row that the grid's current line shows (column 1 less one), -1
// when the grid has no data line under its cursor or the cell holds no number.
int ligneEnregistrement(const FlexGrid &grille, int colonne = 1)
{
    if (grille.Row() < 1 || grille.Rows() < 2 || grille.Row() >= grille.Rows())
        return -1;
    bool ok = false;
    const int numero = grille.TextMatrix(grille.Row(), colonne).toInt(&ok);
    // The cell numbers records from 1 while the tables count from 0, so a cell showing 5 gives
    // index 4. A cell showing 0 gives -1, the same answer as no record at all.
    return ok ? numero - 1 : -1;
}

void focus(FlexGrid *grille)
{
    // Null is accepted because several commands take their grid by pointer and hand it on
    // untested.
    if (grille)
        grille->setFocus();
}

// The vehicle chooser of a copy, without the sold vehicles; its answer comes
// back in the main window's tag, read and emptied here.
QString choisitVehiculeCopie(QWidget *owner)
{
    // Emptied before the chooser opens, so that a text left there by an earlier use cannot be read
    // as this choice.
    mainWindowLink.Tag.clear();
    frmCopier chooser(owner);
    chooser.Tag = QStringLiteral("GLfMainForm");
    chooser.setWindowTitle(Msg(756));
    chooser.Label1->setText(Msg(757));
    // Goes from the last entry to the first: taking an entry out shifts only those after it, so
    // the positions still to visit stay valid.
    for (int i = chooser.lstVehicule->count() - 1; i >= 0; --i) {
        const int16_t slot = IndexVehiculeNomImmat(chooser.lstVehicule->item(i)->text());
        // takeItem detaches the entry and gives up its ownership, hence the delete. A text that
        // leads to no vehicle slot stays in the list.
        if (slot > 0 && GLLesVehicules[slot].prixVente > 0)
            delete chooser.lstVehicule->takeItem(i);
    }
    chooser.montreModal();
    const QString choix = mainWindowLink.Tag;
    mainWindowLink.Tag.clear();
    if (frmMain *principale = mainWindow())
        principale->Tag.clear();
    return choix;
}

void ouvreReparation(QWidget *owner, const QString &tag = {})
{
    // Calling an empty std::function would throw std::bad_function_call, so the hook is tested
    // first.
    if (fenetresEntree.frmReparation)
        fenetresEntree.frmReparation(owner, tag);
}

} // namespace

void mnuNouveauPlein_Click(QWidget *owner, FlexGrid *carnet)
{
    frmPlein::Afficher(owner);
    focus(carnet);
}

void mnuReparation_Click(QWidget *owner, FlexGrid *reparation)
{
    EstRecette = 0;
    ouvreReparation(owner);
    focus(reparation);
}

void mnuRecette_Click(QWidget *owner, FlexGrid *reparation)
{
    // -1 marks an income and 0 an expense, the same values as the recette field of a record.
    EstRecette = -1;
    ouvreReparation(owner);
    focus(reparation);
    // Back to the expense value before returning: mnuSupprimer_Click opens the same window without
    // setting the flag itself.
    EstRecette = 0;
}

void mnuCuve_Click(QWidget *owner)
{
    frmCuve fenetre(owner);
    Modal::exec(fenetre);
}

void mnuCuveRemplissage_Click(QWidget *owner, FlexGrid *cuve)
{
    frmCuveRemplissage::Afficher(owner);
    focus(cuve);
}

void mnuControleEntretiens_Click(QWidget *owner)
{
    if (fenetresEntree.frmControleEntretien)
        fenetresEntree.frmControleEntretien(owner);
}

// Opens the fill-up under the cursor through the global state: its index goes into GLIndexPlein,
// the command for a new fill-up is called, and the index returns to -1. Without that last step the
// next plain "new" command would start with this record's index still set.
void MSFlexGridCarnet_DblClick(QWidget *owner, FlexGrid &carnet)
{
    const int r = ligneEnregistrement(carnet);
    if (carnet.Row() < 1 || carnet.Rows() < 2)
        return;
    GLIndexPlein = static_cast<int16_t>(r);
    GLIndexReparation = static_cast<int16_t>(r);
    // A line whose number is outside the table opens nothing.
    if (r >= 0 && r < GLNbPleins)
        mnuNouveauPlein_Click(owner, &carnet);
    focus(&carnet);
    GLIndexReparation = -1;
    GLIndexPlein = -1;
}

void MSFlexGridReparation_DblClick(QWidget *owner, FlexGrid &reparation)
{
    const int r = ligneEnregistrement(reparation);
    if (reparation.Row() < 1 || reparation.Rows() < 2)
        return;
    // Both globals get the same index, as for the fill-ups, but here it is checked against the
    // number of expenses before the window opens.
    GLIndexPlein = static_cast<int16_t>(r);
    GLIndexReparation = static_cast<int16_t>(r);
    if (r >= 0 && r < GLNbReparations)
        mnuReparation_Click(owner, &reparation);
    focus(&reparation);
    GLIndexPlein = -1;
    GLIndexReparation = -1;
}

void MSFlexGridCuve_DblClick(QWidget *owner, FlexGrid &cuve)
{
    // The tank grid is read in column 0 for its record number, where the two other grids use
    // column 1.
    const int r = ligneEnregistrement(cuve, 0);
    if (cuve.Row() < 1 || cuve.Rows() < 2)
        return;
    GLIndexPlein = static_cast<int16_t>(r);
    if (r >= 0 && r < GLNbOperationsCuve)
        frmCuveRemplissage::Afficher(owner);
    focus(&cuve);
    GLIndexPlein = -1;
}

void MSFlexGrid_MouseDown(QMenu *mnuPopup, int16_t Button, const QPoint &endroit)
{
    // popup shows the menu and returns at once, unlike exec, so the chosen command runs after this
    // function has ended.
    if (Button == 2 && mnuPopup)
        mnuPopup->popup(endroit);
}

void mnuModifier_Click(QWidget *owner, const GrillesCommandes &grilles)
{
    // ModeSaisie tells the opened window what is wanted. The commands here set 1 to delete, 2 to
    // insert, 3 to modify, 5 to copy and 6 to define a periodic cost, with 0 at rest. Modifying is
    // otherwise the same path as a double-click: the handlers below find the record and open its
    // window.
    ModeSaisie = 3;
    switch (grilles.onglet) {
    case 0:
        if (grilles.carnet)
            MSFlexGridCarnet_DblClick(owner, *grilles.carnet);
        break;
    case 1:
        if (grilles.reparation)
            MSFlexGridReparation_DblClick(owner, *grilles.reparation);
        break;
    case 2:
        if (grilles.cuve)
            MSFlexGridCuve_DblClick(owner, *grilles.cuve);
        break;
    default:
        break;
    }
    ModeSaisie = 0;
}

void mnuSupprimer_Click(QWidget *owner, const GrillesCommandes &grilles)
{
    GLIgnorerFocusVehicule = -1;
    ModeSaisie = 1;
    // A failure ends the command without a message, the entry state at rest.
    try {
        // Shared by the three tabs: it accepts a null grid and one that has no line below its
        // headings, and must pass before the grid is dereferenced.
        const auto aUneLigne = [](const FlexGrid *g) { return g && g->Row() >= 1 && g->Rows() >= 2; };
        switch (grilles.onglet) {
        case 0:
            if (aUneLigne(grilles.carnet)) {
                GLIndexPlein = static_cast<int16_t>(grilles.carnet->Row() - 1);
                GLIndexReparation = static_cast<int16_t>(grilles.carnet->RowSel() - 1);
                if (GLIndexPlein < GLNbPleins) {
                    // The window is built and loaded but not shown by this command; Form_Load is
                    // called directly with ModeSaisie at 1. The object is destroyed at the end of
                    // the block.
                    frmPlein fenetre(owner);
                    fenetre.Form_Load();
                }
            }
            break;
        case 1:
            if (aUneLigne(grilles.reparation)) {
                // The roles are swapped compared with the fill-ups: GLIndexReparation holds the
                // cursor line and GLIndexPlein the other end of the selection.
                GLIndexReparation = static_cast<int16_t>(grilles.reparation->Row() - 1);
                GLIndexPlein = static_cast<int16_t>(grilles.reparation->RowSel() - 1);
                if (GLIndexReparation < GLNbReparations)
                    ouvreReparation(owner);
            }
            break;
        case 2:
            if (aUneLigne(grilles.cuve)) {
                // For the tanks only the cursor line is passed on; the end of the selection is not
                // used.
                GLIndexPlein = static_cast<int16_t>(grilles.cuve->Row() - 1);
                if (GLIndexPlein < GLNbOperationsCuve) {
                    frmCuveRemplissage fenetre(owner);
                    fenetre.Form_Load();
                }
            }
            break;
        default:
            break;
        }
    } catch (...) {
    }
    // Reached after a normal end and after a swallowed exception alike, which is why the reset
    // stands outside the try block.
    ModeSaisie = 0;
    GLIndexPlein = -1;
    GLIndexReparation = -1;
}

void mnuIncererPlein_Click(QWidget *owner, FlexGrid *carnet)
{
    ModeSaisie = 2;
    mnuNouveauPlein_Click(owner, carnet);
    ModeSaisie = 0;
    GLIndexPlein = -1;
    focus(carnet);
}

void mnuIncererDepense_Click(QWidget *owner, FlexGrid *reparation)
{
    ModeSaisie = 2;
    mnuReparation_Click(owner, reparation);
    ModeSaisie = 0;
}

void mnuIncererRecette_Click(QWidget *owner, FlexGrid *reparation)
{
    // Insertion mode wraps the ordinary income command, which sets and clears EstRecette by
    // itself.
    ModeSaisie = 2;
    mnuRecette_Click(owner, reparation);
    ModeSaisie = 0;
    EstRecette = 0;
}

void mnuInverserDepenseRecette_Click(FlexGrid &reparation)
{
    const int r = ligneEnregistrement(reparation);
    if (r < 0 || r >= GLNbReparations)
        return;
    tReparation &record = GLLesReparations[r];
    // The question depends on the present kind, message 822 for an income and 821 for an expense,
    // and names the record by its number counted from 1. Any answer but 6 leaves the record
    // unchanged.
    OrvMesgBox(Msg(record.recette != 0 ? 822 : 821, QString::number(r + 1)), 36, QStringLiteral("Message"));
    if (GLReponseMsgBox != 6)
        return;
    record.recette = record.recette != 0 ? 0 : -1;
    if (grillesPrincipales.MSFlexGridReparation) {
        // The line is searched by record number, counted from 1, while the refill takes the record
        // index and the line less one. When the search gives no positive line nothing is redrawn,
        // but the record has changed all the same.
        const int16_t ligne = chercheLigneGrille(r + 1, 0);
        if (ligne > 0)
            rempliLigneGrilleReparation(r, ligne - 1);
    }
    BaseModifiee = -1;
}

void mnuCopier_Click(QWidget *owner, FlexGrid &reparation)
{
    const int r = ligneEnregistrement(reparation);
    GLIndexReparation = static_cast<int16_t>(r);
    // Only one record can be copied at a time: a selection over several lines is refused and the
    // index goes back to rest.
    if (reparation.RowSel() != reparation.Row()) {
        OrvMesgBox(Msg(758), 64, Msg(2));
        GLIndexReparation = -1;
        return;
    }
    // The copy leads to the expense window: without it there is nothing to choose for.
    if (r >= 0 && r < GLNbReparations && IndexVehicule(GLLesReparations[r].idVehicule) > 0 &&
        fenetresEntree.frmReparation) {
        const QString choix = choisitVehiculeCopie(owner);
        if (!choix.isEmpty()) {
            // The chooser answers with the vehicle's text, which has to be turned back into a
            // slot; an answer that leads to no slot ends the copy quietly.
            const int16_t slot = IndexVehiculeNomImmat(choix);
            if (slot >= 1) {
                ModeSaisie = 5;
                EstRecette = 0;
                ouvreReparation(owner, QString::number(slot));
                focus(&reparation);
                ModeSaisie = 0;
            }
        }
    }
    GLIndexReparation = -1;
}

// Turns the ids stored in the expense into the names and formatted amounts the editor takes. The
// row must be a valid index of GLLesReparations, which the calling command checks beforehand. An
// id that leads to no entry leaves its text empty or drops its cost line.
ParametresEntretien ParametresFraisPeriodiques(int row)
{
    const tReparation &record = GLLesReparations[row];
    ParametresEntretien p;
    const int16_t slotPays = record.idPays > 0 ? IndexPaysId(record.idPays) : int16_t(0);
    if (slotPays > 0) {
        p.pays = GLLesPays[slotPays].nom.trimmed();
        // A department number outside the country's list names none.
        if (record.departement >= 1 && record.departement <= kNbDepartements)
            p.departement = GLLesPays[slotPays].departements[record.departement].trimmed();
        // Looked up only inside the known-country branch, so a record without a usable country
        // yields neither department nor town.
        const int16_t ligneVille = IndexVilleId(record.idVille);
        if (ligneVille > 0)
            p.ville = GLLesVilles[ligneVille].nom.trimmed();
    }
    // Goes through all the lines instead of stopping at the first unused one, so a gap between two
    // used lines loses nothing.
    for (const tLigneReparation &ligne : record.lignes) {
        if (ligne.idEntretien <= 0)
            continue;
        const int16_t sorte = IndexEntretienId(ligne.idEntretien);
        if (sorte <= 0)
            continue;
        p.frais.push_back(
            {GLLesEntretiens[sorte].libelle.trimmed(), VbFormat::format(ligne.prixUnitaire, FormatMontant())});
    }
    return p;
}

void mnuDefinirFraisPeriodique_Click(QWidget *owner, FlexGrid &reparation)
{
    const int r = ligneEnregistrement(reparation);
    if (r < 0 || r >= GLNbReparations)
        return;
    // Gathered before the global state changes, because GLIndexReparation takes another meaning
    // just below.
    const ParametresEntretien parametres = ParametresFraisPeriodiques(r);
    ModeSaisie = 6;
    // Here GLIndexReparation carries a vehicle slot, not an expense index: for the expense at
    // index 12 whose vehicle sits in slot 3, the editor finds 3.
    GLIndexReparation = IndexVehicule(GLLesReparations[r].idVehicule);
    if (fenetresEntree.frmEntretien)
        fenetresEntree.frmEntretien(owner, parametres);
    GLIndexReparation = -1;
    ModeSaisie = 0;
}

bool Toolbar1_ButtonClick_Saisie(QWidget *owner, const QString &key, const GrillesCommandes &grilles)
{
    if (key == QStringLiteral("Plein"))
        mnuNouveauPlein_Click(owner, grilles.carnet);
    else if (key == QStringLiteral("Dépense"))
        mnuReparation_Click(owner, grilles.reparation);
    else if (key == QStringLiteral("Recette"))
        mnuRecette_Click(owner, grilles.reparation);
    else if (key == QStringLiteral("remplissage_cuve"))
        mnuCuveRemplissage_Click(owner, grilles.cuve);
    else if (key == QStringLiteral("Entretien"))
        mnuControleEntretiens_Click(owner);
    else
        return false;
    // True says that the key belongs to these commands, not that a window was opened: a missing
    // entry window still gives true.
    return true;
}
