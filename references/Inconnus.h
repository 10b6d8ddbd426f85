#pragma once

// The references that no list holds: ids in the records that name no entry of
// their list any more (the reference file is shared by every data file).

#include <QList>
#include <cstdint>
#include <functional>

struct LigneInconnue
{
    int typeLigne = 0;     // message: 6 vehicle, 656 fill-up, 19 expense, 288 income
    int numero = 0;        // vehicle slot, or the record's row + 1
    int typeReference = 0; // message: 501 fuel, 6 vehicle, 13 trip type, 14 city, 16 country, 59 expense kind
    int32_t id = 0;        // the id that no list holds
    friend bool operator==(const LigneInconnue &, const LigneInconnue &) = default;
};

// Every orphan id, vehicles first, then the fill-ups and the expenses in
// table order. A record without a city is not an orphan. avance runs before
// each fill-up and each expense is examined.
QList<LigneInconnue> ChercheInconnus(const std::function<void()> &avance = {});

// The finding still holds: the record it names still carries that id, and
// no list holds it (the records may have changed since the search).
bool InconnuToujoursPresent(const LigneInconnue &ligne);
