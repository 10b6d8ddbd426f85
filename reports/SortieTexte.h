#pragma once

// The text exports of the report and of the summaries: what their lines
// hold, and their writing as one whole file.

#include "reports/RapportSeries.h"

#include <QString>
#include <QStringList>
#include <vector>

// "# " + the product and its version, and "# " + today's long date and the
// time: the two header lines every text export starts with.
QStringList enteteExportTexte();

// Writes the lines in the system code page, each ended by CR LF. The file is
// replaced only once every line is written, so a failed export leaves the
// old file whole (VbError 75 on failure).
void ecritFichierTexte(const QString &chemin, const QStringList &lignes);

// The report export: the header, the series caption, the vehicles' names and
// one line per shown period with one value per selected vehicle.
QStringList lignesExportRapport(const TableRapport &table, const ChoixRapport &choix, int firstX, int lastX,
                                const QString &legendeSerie);

// A summary grid row: its cells trimmed and centred in fields of width
// (first column firstWidth), joined by " ; ".
QString ligneExportSynthese(const QStringList &cellules, int16_t largeurPremiere);
