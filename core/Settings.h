#pragma once

// Process-wide settings variables, named after their keys, with their
// defaults. Read at start-up, written together at exit.

#include <QString>
#include <cstdint>

// Folder of the program (what ships with it) and of the chosen language.
inline QString GLCheminProgramme;
inline QString GLLangage = QStringLiteral("Français");
inline QString GLDossierLangue = QStringLiteral("francais");

// 0 kilometres / litres, 1 miles / gallons.
inline int16_t GLUniteDistanceKM = 0;
inline int16_t GLUniteVolumeL = 0;
