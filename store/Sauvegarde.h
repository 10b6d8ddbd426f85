#pragma once

#include <QString>

// Compressed daily backups of the data file and the reference file.
// The backup step at the end of a save of the data file at path.
void SauvegardeCompressee(const QString &path);
QString LireSauvegardeBase(const QString &path);
QString LireSauvegardeParcours(const QString &path);
