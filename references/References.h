#pragma once

// State the reference-list windows share with their callers.

#include <cstdint>

// The list the reference-list editor shows: 1 fuels, 2 trip types, 3
// countries, 4 currencies, 5 cities, 6 expense kinds, 7 vehicle groups.
inline int16_t ListeReference = 1;
// The map window's mode, set by its caller before it loads: 0 statistics,
// 1 pick, country slot + 2 definition of that country's map. Back to 0 after.
inline int16_t GLModeCarte = 0;

// caracteresInterdits and nomCarteAdmis, the rule of names that become file names.
#include "store/FichierCarte.h"
