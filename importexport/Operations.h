#pragma once

// The operation list of an expense or income in a text file: items joined by
// "+", a kind name followed by its unit price, optionally "*" and the
// quantity, or by the next kind name ("Vidange+45,5*2+Filtre+12").

#include "store/Tables.h"

#include <QString>
#include <functional>

class FormeRegionale;

using LignesReparation = BoundedArray<tLigneReparation, 1, kNbLignesReparation>;

// The id of a kind by its name, the kind being added when no row has it; 0
// when the name cannot name a kind.
using TrouveEntretien = std::function<int16_t(const QString &nom)>;

// Fills the lines from the text. A kind that is given no price of its own
// takes the share, the amount divided by the number of items. False when
// the text cannot be read whole (an empty or unusable kind name, a price or
// a quantity no invoice line can hold, a price with no kind before it, a
// 51st line); the lines made until then stay.
bool analyseOperations(const QString &texte, float montant, LignesReparation &lignes, const FormeRegionale &forme,
                       const TrouveEntretien &trouve);

// The list text of a record's lines up to the first without a kind; a kind
// no row holds is written as message 156. The discount is not written.
QString texteOperations(const LignesReparation &lignes, const FormeRegionale &forme);
