/*
 * Keeps the running levels of the home tanks right while operations are added, changed or removed.
 * The operations share one array for all tanks, so each change looks for the neighbours with the
 * same tank id and shifts the later levels. A tank without an earlier operation falls back on the
 * level in its own record. One blank entry is kept just after the last operation. Changes do not
 * redraw the grid; rafraichitGrilleCuve does that separately.
 */
#include "mainwindow/OperationsCuve.h"

#include "fillups/PleinCalculs.h"
#include "platform/FlexGrid.h"
#include "platform/VbError.h"
#include "store/MainWindowLink.h"
#include "store/dataBase.h"

namespace {

// Each quantity is rounded by itself, 2.5 to 2 and 3.5 to 4, so taking one out removes exactly
// what was added.
int32_t quantiteEntiere(float quantite)
{
    return static_cast<int32_t>(arrondiVb(quantite));
}

// Adds delta to the levels of the tank's operations from row on.
void decaleNiveaux(int16_t idCuve, int from, int32_t delta)
{
    for (int r = from; r < GLNbOperationsCuve; ++r)
        if (GLLesOperationsCuve[r].idCuve == idCuve)
            GLLesOperationsCuve[r].niveau += delta;
}

int operationPrecedente(int16_t idCuve, int row)
{
    for (int r = row - 1; r >= 0; --r)
        if (GLLesOperationsCuve[r].idCuve == idCuve)
            return r;
    return -1;
}

bool operationSuivante(int16_t idCuve, int row)
{
    for (int r = row + 1; r < GLNbOperationsCuve; ++r)
        if (GLLesOperationsCuve[r].idCuve == idCuve)
            return true;
    return false;
}

// Takes operation row out of its tank's levels.
void retireDeLaCuve(int row)
{
    const tOperationCuve &op = GLLesOperationsCuve[row];
    const int32_t quantite = quantiteEntiere(op.quantite);
    if (operationSuivante(op.idCuve, row)) {
        decaleNiveaux(op.idCuve, row + 1, -quantite);
        return;
    }
    // It carried the current level, which now rests on what came before it.
    const int32_t niveau = op.niveau - quantite;
    // Fill-ups already drawn stay counted. With 100 before, an operation of 50 and 30 drawn since,
    // the level is 120; removal hands 70 to the previous operation, not its old 100.
    const int precedente = operationPrecedente(op.idCuve, row);
    if (precedente >= 0) {
        GLLesOperationsCuve[precedente].niveau = niveau;
    } else if (const int16_t slot = IndexCuveId(op.idCuve); slot > 0 && op.idCuve > 0) {
        GLLesCuves[slot].niveau = niveau;
    }
}

// Puts operation row into its tank's levels.
void placeDansLaCuve(int row)
{
    tOperationCuve &op = GLLesOperationsCuve[row];
    const int32_t quantite = quantiteEntiere(op.quantite);
    const int precedente = operationPrecedente(op.idCuve, row);
    const int16_t slot = op.idCuve > 0 ? IndexCuveId(op.idCuve) : int16_t(0);
    // The starting level is that of the tank's nearest earlier operation, then the tank's own
    // record, then 0 for an unknown tank.
    const int32_t avant = precedente >= 0 ? GLLesOperationsCuve[precedente].niveau
                          : slot > 0      ? GLLesCuves[slot].niveau
                                          : 0;
    op.niveau = avant + quantite;
    decaleNiveaux(op.idCuve, row + 1, quantite);
}

} // namespace

int16_t ajouteOperationCuve(const tOperationCuve &op)
{
    if (GLNbOperationsCuve >= kMaxEnregistrements)
        throw VbError(VbErr::kOverflow);
    const int row = GLNbOperationsCuve;
    // Room is needed for the new row and for the blank entry after it.
    if (GLLesOperationsCuve.ubound() < row + 1)
        GLLesOperationsCuve.redimPreserve(row + 1);
    GLLesOperationsCuve[row] = op;
    const int16_t slot = op.idCuve > 0 ? IndexCuveId(op.idCuve) : int16_t(0);
    // The tank's level is read before the count goes up, while the new row is not yet among the
    // operations. The level passed in op is ignored: 120 plus 49.5, rounded to 50, gives 170.
    GLLesOperationsCuve[row].niveau = (slot > 0 ? niveauCuve(slot) : 0) + quantiteEntiere(op.quantite);
    ++GLNbOperationsCuve;
    GLLesOperationsCuve[GLNbOperationsCuve] = tOperationCuve{};
    return static_cast<int16_t>(row);
}

void modifieOperationCuve(int row, const tOperationCuve &op)
{
    if (row < 0 || row >= GLNbOperationsCuve)
        throw VbError(VbErr::kSubscriptOutOfRange);
    tOperationCuve &ancienne = GLLesOperationsCuve[row];
    if (ancienne.idCuve == op.idCuve) {
        // Rounded apart, not as a difference: from 10.4 to 10.6 the level moves by 11 - 10 = 1,
        // where rounding 0.2 would give 0.
        const int32_t delta = quantiteEntiere(op.quantite) - quantiteEntiere(ancienne.quantite);
        const int32_t niveau = ancienne.niveau;
        ancienne = op;
        ancienne.niveau = niveau;
        // Starts at row itself, since the old level was just put back over the one copied from op.
        decaleNiveaux(op.idCuve, row, delta);
        return;
    }
    // Must come before the overwrite, as it reads the old tank and quantity from the row;
    // placeDansLaCuve then needs the new ones.
    retireDeLaCuve(row);
    ancienne = op;
    placeDansLaCuve(row);
}

void supprimeOperationCuve(int row)
{
    if (row < 0 || row >= GLNbOperationsCuve)
        throw VbError(VbErr::kSubscriptOutOfRange);
    // Levels are settled while the row and its neighbours are still in place; the erase shifts the
    // later rows down by one.
    retireDeLaCuve(row);
    GLLesOperationsCuve.erase(GLLesOperationsCuve.begin() + row);
    --GLNbOperationsCuve;
    GLLesOperationsCuve.redimPreserve(GLNbOperationsCuve);
    GLLesOperationsCuve[GLNbOperationsCuve] = tOperationCuve{};
}

bool CuveUtilisee(int16_t idCuve)
{
    // Without this test, id 0 would match the records that name no tank.
    if (idCuve <= 0)
        return false;
    for (int i = 0; i < GLNbPleins; ++i)
        if (GLLesPleins[i].idCuve == idCuve)
            return true;
    for (int i = 0; i < GLNbOperationsCuve; ++i)
        if (GLLesOperationsCuve[i].idCuve == idCuve)
            return true;
    return false;
}

void rafraichitGrilleCuve()
{
    MainWindowLink::call(mainWindowLink.prepareGrilleCuve, GLNbOperationsCuve);
    for (int i = 0; i < GLNbOperationsCuve; ++i)
        MainWindowLink::call(mainWindowLink.rempliLigneGrilleCuve, i, i);
    MainWindowLink::call(mainWindowLink.montreGrilleCuve, GLNbOperationsCuve);
}
