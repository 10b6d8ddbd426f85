#pragma once

// The replacement of the search window: rewrites the field of the record
// that the last search found, then, once the command is over, puts the table
// back in order, recomputes the fill-up chains that moved and rebuilds the
// grid.

#include <QList>
#include <QString>
#include <cstdint>
#include <optional>

namespace Remplacement {

// One hit to replace.
struct Demande
{
    bool pleins = true;         // "Des pleins" selected, else expenses and income
    int16_t genre = 8;          // the selected search kind, 0 to 8
    int index = -1;             // the hit's row in its table (positionRecherche - 1)
    int16_t champ = 0;          // the hit's field number (champGrillePlein/champGrilleReparation)
    QString texteRecherche;     // txtRechercher as typed
    QString texteRemplacement;  // txtRemplacer as typed
    int16_t idChampRecherche = 0;
    bool casse = false;         // "respecter la casse" checked
};

// What one replace command did, over all its hits.
struct Bilan
{
    int16_t nbRemplacements = 0;         // records really changed
    bool separateurManquant = false;     // message 489 is owed once the command is over
    QList<int16_t> vehiculesARecalculer; // vehicles whose fill-up chain must be recomputed
};

// Replaces the field of the hit. Returns the text the hit's grid cell shows
// now, or nothing when the record did not change. Shows its own messages
// (253, 299, 238, the date message) and reports a run-time error under
// "remplacer".
std::optional<QString> remplacer(const Demande &demande, Bilan &bilan);

// The end of a replace command: message 489 when owed; when something
// changed, the table sorted again, the chains recomputed, the grid rebuilt
// and the data marked modified.
void termine(bool pleins, Bilan &bilan);

} // namespace Remplacement
