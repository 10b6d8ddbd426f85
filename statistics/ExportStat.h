#pragma once

// The text export of the statistics: the points of the chart shown, grouped
// the way the graph draws its series, written whole or not at all.

#include "statistics/Statistiques.h"

#include <QStringList>

// The lines of the file (without line ends): two header lines, then per
// group an empty line, a heading, a column line and one line per point.
QStringList lignesExport(const SelectionStat &selection, const PointsGraphique &points);
// Writes the lines with CR LF ends through a temporary file that replaces
// the old one only once complete; raises VbError when the file cannot be
// written.
void ecritExport(const QString &chemin, const QStringList &lignes);
