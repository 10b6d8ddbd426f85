#pragma once

// The operations of the home tanks (fillings), kept in GLLesOperationsCuve in
// the order they were entered. Each operation keeps the tank's level after it;
// the last operation of a tank carries the tank's current level, which the
// fill-ups drawn from the tank lower as they are stored. Levels are whole
// numbers: a quantity is rounded (halves to the even neighbour) before it
// moves a level.

#include "store/Tables.h"

#include <cstdint>

// Appends the operation of tank op.idCuve; its level becomes the tank's
// current level plus the quantity. Returns its row.
int16_t ajouteOperationCuve(const tOperationCuve &op);
// Replaces operation row by op. The levels of the later operations of the
// tank follow the change of quantity; an operation moved to another tank
// leaves the old tank's levels as if it had never been made there.
void modifieOperationCuve(int row, const tOperationCuve &op);
// Removes operation row; the later levels of its tank lose its quantity.
void supprimeOperationCuve(int row);
// True when a fill-up or a tank operation refers to the tank id.
bool CuveUtilisee(int16_t idCuve);
// Rebuilds the main window's tank grid from the operations.
void rafraichitGrilleCuve();
