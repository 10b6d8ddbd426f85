#pragma once

// The reference file is shared by every running copy of the program. Before
// one writes it, what another wrote since this one last read or wrote it is
// merged in, so that no write drops an entry another copy added.

#include "store/ContenuParcours.h"

#include <QStringList>
#include <functional>
#include <map>

// The lists whose ids the records and the settings hold.
enum class ListeReference { TypesParcours, Carburants, Pays, Monnaies, Villes, Entretiens, Cuves };

// Ids of this program's new entries that another program gave to another
// entry meanwhile, with the ids they take instead.
using Renumerotation = std::map<ListeReference, std::map<int32_t, int32_t>>;

// Whether the open data or the settings of this program hold an id.
using IdUtilise = std::function<bool(ListeReference, int32_t)>;

struct FusionParcours
{
    ContenuParcours contenu;
    Renumerotation renumerotation;
    // Entries that a full fixed list had no slot for ("name (id)").
    QStringList sansPlace;
};

// Merges, list by list and entry by entry (by id; tank operations by their
// whole content; usage-log entries by computer, user and file):
// - base: the file as this program last read or wrote it;
// - disque: the file as it is now, written by another program since;
// - memoire: what this program would write.
// An entry only one side changed takes that change; one both changed keeps
// this program's (a tank's level and the usage-log counts add both
// changes). An entry the other program deleted goes, unless this program
// changed it or still uses it; one this program deleted goes unless the
// other changed it. A new entry of this program whose id the other gave to
// another entry takes a free id. Next ids are the larger of the two.
FusionParcours fusionneParcours(const ContenuParcours &base, const ContenuParcours &disque,
                                const ContenuParcours &memoire, const IdUtilise &utilise);

// Calls visite on every id of a reference list that the open data (vehicles,
// fill-ups, expenses and income) and the settings hold; visite may change it.
void pourChaqueReference(const std::function<void(ListeReference, int32_t &id)> &visite);
// Gives the open data and the settings the new ids; true when a record changed.
bool renumeroteReferences(const Renumerotation &renumerotation);
