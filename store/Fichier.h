#pragma once

#include <QString>
#include <cstdint>

// Opening, merging and saving a data file.
void charger(const QString &path, int16_t fusion);
void sauver(const QString &path);
bool EstFichierExemple(const QString &path);
int16_t NouvelIdFusion(int16_t columns, int16_t vehicleId);
