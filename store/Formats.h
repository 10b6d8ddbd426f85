#pragma once

#include <QString>
#include <cstdint>
#include <optional>

// Number patterns (see VbFormat) for amounts, pump unit prices and counter
// readings, from the number of decimals the user chose.

// "#0", "#0.0" ... "#0.00000" for 0 to 5 decimals; "#" for anything else.
QString FormatDecimales(int decimales);
// For GLNombreDigitMontant.
QString FormatMontant();
// For GLNombreDigitMontantPompe.
QString FormatMontantPompe();
// decimales 0..3: that pattern; -1: the pattern of the counter decimals of
// the vehicle idVehicule when it exists and they are 0..3; "#" otherwise.
QString FormatNombre(int16_t idVehicule, int16_t decimales);

// The counter decimals (tVehicule.nbDecimales) of the vehicle with that id,
// nothing when no vehicle has it.
std::optional<int16_t> DecimalesCompteurVehicule(int16_t idVehicule);
