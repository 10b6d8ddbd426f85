#pragma once

// Extra fields without windows: deleting a definition, and a vehicle's choice
// of the fields its fill-ups and its expenses carry, with what that choice
// does to the vehicle's stored records.

#include "store/Tables.h"

#include <QList>
#include <QString>
#include <cstdint>

// tChamp.type
constexpr int32_t kTypeNombre = 0;
constexpr int32_t kTypeListe = 2;
constexpr int32_t kTypeDate = 3;

// True when some vehicle slot chose the definition for its fill-ups or for
// its expenses and income.
bool ChampUtiliseParVehicule(const tChamp &champ);

// Records lose each value entry whose field is no definition any more; the
// other entries keep their order.
void PurgeValeursChamps();

// Deletes the definition in slot (1..GLNbChamps): the later ones move up one
// slot and the last slot is freed; every record loses the deleted field's
// values; every vehicle's choices move up with the slots, since a vehicle's
// choice at position i is that of the definition in slot i. Sets BaseModifiee.
void SupprimeChamp(int16_t slot);

// One row of the per-vehicle window: the definition of slot i is row i.
struct LigneChampVehicule
{
    int16_t id = 0; // the definition's id
    int32_t type = kTypeNombre;
    bool plein = false;   // ticked for fill-ups
    bool depense = false; // ticked for expenses and income
    // The field's id when the vehicle used it when the window opened, else 0.
    int16_t pleinAvant = 0;
    int16_t depenseAvant = 0;
    // The text of the row's value control; aValeur false when the row has none.
    QString valeur;
    bool aValeur = false;
};

struct ChangementsChamps
{
    bool pleins = false;
    bool depenses = false;
};

// A field the vehicle used is no longer ticked.
bool RetraitChampsNecessaire(const QList<LigneChampVehicule> &lignes);
// The vehicle's records keep only the entries of ticked fields (fill-ups by
// the fill-up ticks, expenses by the expense ticks). Dropping a shown field
// marks the kind changed; an entry of a field that exists no more goes silently.
void RetireValeursChampsVehicule(int16_t idVehicule, const QList<LigneChampVehicule> &lignes,
                                 ChangementsChamps &changements);
// Writes positions 1..lignes.size() of the vehicle's choices: the ticked
// fields with the row's default, the others cleared. Sets BaseModifiee when
// something changed.
void EcritChoixChampsVehicule(int16_t slot, const QList<LigneChampVehicule> &lignes);
// Each record of the vehicle that lacks a ticked field gets an entry holding
// the row's default; an entry already there is kept as it is.
void AjouteValeursChampsVehicule(int16_t idVehicule, const QList<LigneChampVehicule> &lignes,
                                 ChangementsChamps &changements);
