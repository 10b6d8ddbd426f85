#pragma once

#include "store/Tables.h"

#include <QString>
#include <QStringList>

// Map files: a country's department names come from the map file named after
// it in the "cartes" folder. The map window writes them; the record store
// only takes their names.
//
// Map file (little-endian, no gaps): Text(5) version, Text(30) map name, then
// 150 departments of 44 bytes { Text(30) name, Single left, Single top,
// Integer back style, Long colour }: 6,635 bytes in all.
constexpr int kTailleEnregistrementCarte = 44;
constexpr int kTailleFichierCarte = 5 + 30 + kNbDepartements * kTailleEnregistrementCarte;

// The characters that file names and city names refuse.
inline QString caracteresInterdits()
{
    return QStringLiteral("\\/:*?<>|\"");
}
// A map or country name can become a file name: none of the characters that
// city names refuse, and not "." or "..". Every name that reaches a map or
// city-list path passes this check, whether typed, read from the reference
// file or held inside a map file.
bool nomCarteAdmis(const QString &name);

// The folders that hold map files, the user's own (edited maps) first, then
// the program's "cartes" folder.
QStringList dossiersCartes();
// The map file of a country, as the program folder names it; "" for a name
// that cannot be a file name (such a country has no map).
QString CheminCarte(const QString &countryName);

// Reads the department names of the map file at path into the country slot
// whose id is country's. When no file exists at path, path becomes its
// accent-free form (in the caller's variable too). A missing or unreadable
// map is reported and the country keeps the departments it had; an empty
// path (a name CheminCarte refused) reads nothing.
void LireFichierCarte(QString &path, const tPays &country);

// While one lives, the maps that reading the reference file misses are
// gathered instead of told one by one; at its end they are told in one box,
// each only the first time it is missed (kept in the settings), so a start
// does not repeat what the user already knows.
class RecueilCartesAbsentes
{
public:
    RecueilCartesAbsentes();
    ~RecueilCartesAbsentes();
    RecueilCartesAbsentes(const RecueilCartesAbsentes &) = delete;
    RecueilCartesAbsentes &operator=(const RecueilCartesAbsentes &) = delete;
};

// The name-only read of a map file: its 30-character name as stored, or ""
// when its version is not one the program reads (reported with message 65)
// or it cannot be read (reported as a file error).
QString LireNomCarte(const QString &path);

// The map scan of reading the reference file: a country for every map file
// whose name no country slot holds and that can name a file. Sets
// GLParcoursModifie when it adds one.
void ajoutePaysDesCartes();
