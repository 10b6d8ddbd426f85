#pragma once

// The map files: a country's picture (".gif") and its department labels
// (".dat"), named after the country in the "cartes" folder. The shipped maps
// sit in the program folder; a map the user edits is written to the user's
// own "cartes" folder, which readers search first.
//
// ".dat" layout (little-endian, no gaps, 6,635 bytes): Text(5) version "4.4",
// Text(30) map name, then 150 entries of 44 bytes: Text(30) name, Single
// left, Single top (left before top), Integer back style, Long colour.

#include "store/FichierCarte.h"
#include "store/FixedText.h"
#include "store/RecordArrays.h"
#include "store/Tables.h"

#include <QString>
#include <cstdint>

struct tDepartementCarte
{
    FixedText<30> nom;
    float top = 0;
    float left = 0;
    int16_t fond = 0;    // 0 transparent, 1 coloured
    int32_t couleur = 0; // a VB colour; new labels take the system window colour
};
using TableCarte = BoundedArray<tDepartementCarte, 1, kNbDepartements>;

// The colour labels start with: the system's window colour.
constexpr int32_t kCouleurFenetre = static_cast<int32_t>(0x80000005u);

// The department's name as shown: cut at its first NUL, trimmed; "" when it
// has no label.
QString nomDepartementCarte(const tDepartementCarte &d);

// The file of a map with its extension (".dat" or ".gif"): the name as it
// stands, then its accent-free form, in the user's folder then the program's;
// "" when none exists or the name is not admitted.
QString fichierCarte(const QString &name, const QString &extension);

// Writes the table as the map of that name into the user's folder (the
// previous copy kept as ".bak"). Failures are reported; false then.
bool sauveDataCarte(const QString &nomCarte, const TableCarte &table);
// nameOnly: the map's 30-character name as stored, table untouched.
// Otherwise reads the 150 entries into table and returns "". A version the
// program does not read is reported (message 65) and gives "".
QString chargeDataCarte(const QString &file, bool nameOnly, TableCarte &table);
