#pragma once

// The export of fill-ups, expenses or income to tab-separated text: one
// record per line, every chosen column followed by a TAB, in the format the
// import reads back.

#include "importexport/Colonnes.h"
#include "store/Tables.h"

#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>

class FormeRegionale;

// The line of a record without its line break.
QString lignePlein(const tPlein &plein, const QStringList &colonnes, const FormeRegionale &forme);
QString ligneReparation(const tReparation &reparation, GenreImport genre, const QStringList &colonnes,
                        const FormeRegionale &forme);

// The kinds used by the vehicle's records of that kind whose names hold the
// list's "+", which no list text could carry back.
QStringList entretiensInexportables(GenreImport genre, int16_t idVehicule);

// The file of one of several vehicles: the path without its extension, a
// blank, the vehicle's display text and the extension. Characters a file
// name cannot hold become "_".
QString nomFichierExport(const QString &chemin, const QString &libelleVehicule);

// Writes the vehicle's records of that kind, replacing the file only once it
// is whole. progression gets the share done in percent whenever it changes
// and answers true to cancel: nothing is then written. Raises VbError when
// the file cannot be written.
bool exporteVehicule(const QString &chemin, GenreImport genre, int16_t idVehicule, const QStringList &colonnes,
                     const std::function<bool(int)> &progression = {});
