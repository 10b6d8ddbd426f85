#pragma once

// What the reference file "parcours.dat" holds, apart from the tables in
// memory: what a read found in the file, or what a write puts there. Two
// states of the file can so be compared and merged before one is written.

#include "store/Tables.h"

#include <QByteArray>
#include <QString>
#include <optional>
#include <vector>

// One list of the file with the id its next new entry takes. The count is
// the one the file gives (for the cities and the kinds, the next free row);
// it stays empty when the file ends before it.
template <typename Entry> struct ListeParcours
{
    int16_t prochainId = 0;
    std::optional<int16_t> compte;
    std::vector<Entry> entrees;
    friend bool operator==(const ListeParcours &, const ListeParcours &) = default;
};

struct ContenuParcours
{
    // The sections in file order; atteinte is the last one the reader began.
    enum Section {
        Version,
        TypesParcours,
        Carburants,
        Pays,
        Monnaies,
        Villes,
        Entretiens,
        Cuves,
        Operations,
        Journal,
        Fin
    };
    Section atteinte = Fin;

    QString version; // trimmed, up to its first NUL
    ListeParcours<tLibelle20> typesParcours;
    ListeParcours<tLibelle20> carburants;
    // Ids and names only: the departments come from the map files.
    ListeParcours<tPays> pays;
    ListeParcours<tMonnaie> monnaies;
    // Without the empty rows of older writers.
    ListeParcours<tVille> villes;
    ListeParcours<tLibelle30> entretiens;
    ListeParcours<tCuve> cuves;
    // A negative count reads as none.
    std::vector<tOperationCuve> operations;
    // Only in the versions that have one, when the file goes that far.
    std::optional<std::vector<tJournalOuverture>> journal;
};

// Reads the file's bytes, section by section. Raises the reading error where
// the bytes end or a count cannot be held; contenu then keeps what came
// before, atteinte naming the section that was being read.
void lisContenuParcours(const QByteArray &bytes, ContenuParcours &contenu);
// The same, for a file that must be whole.
ContenuParcours contenuParcours(const QByteArray &bytes);

// What a write of the tables in memory puts in the file: the named entries
// in slot and row order, the current opening with the seconds of this
// session added (memory keeps its stored seconds, so that each second is
// counted once however often the file is written).
ContenuParcours contenuEnMemoire(int32_t secondesSession);
// The file's bytes, in the version this program writes.
QByteArray octetsParcours(const ContenuParcours &contenu);

// The whole seconds of use of the current opening not yet in its entry.
int32_t secondesSessionEnCours();

// The entry of a list with that id, or none.
template <typename Entry> const Entry *entreeParId(const std::vector<Entry> &entries, int32_t id)
{
    for (const Entry &e : entries)
        if (e.id == id)
            return &e;
    return nullptr;
}
