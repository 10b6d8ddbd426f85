/*
 * Turns a number of decimals into a number pattern for amounts, pump prices and counter readings.
 * FormatDecimales does the mapping, and the other formatters bring it a count from the settings,
 * the caller or a vehicle.
 */
#include "store/Formats.h"

#include "core/Settings.h"
#include "store/Tables.h"
#include "store/dataBase.h"

QString FormatDecimales(int decimales)
{
    switch (decimales) {
    case 0:
        return QStringLiteral("#0");
    case 1:
        return QStringLiteral("#0.0");
    case 2:
        return QStringLiteral("#0.00");
    case 3:
        return QStringLiteral("#0.000");
    case 4:
        return QStringLiteral("#0.0000");
    case 5:
        return QStringLiteral("#0.00000");
    default:
        return QStringLiteral("#");
    }
}

QString FormatMontant()
{
    return FormatDecimales(GLNombreDigitMontant);
}

QString FormatMontantPompe()
{
    return FormatDecimales(GLNombreDigitMontantPompe);
}

QString FormatNombre(int16_t idVehicule, int16_t decimales)
{
    if (decimales == -1) {
        const std::optional<int16_t> duVehicule = DecimalesCompteurVehicule(idVehicule);
        // Counter patterns stop at 3 decimals: a vehicle set to 4 gets "#" here, although
        // FormatDecimales has a pattern for 4.
        return duVehicule && *duVehicule >= 0 && *duVehicule <= 3 ? FormatDecimales(*duVehicule) : QStringLiteral("#");
    }
    return decimales >= 0 && decimales <= 3 ? FormatDecimales(decimales) : QStringLiteral("#");
}

std::optional<int16_t> DecimalesCompteurVehicule(int16_t idVehicule)
{
    const int16_t slot = IndexVehicule(idVehicule);
    // A slot of 0 or below counts as no such vehicle.
    if (slot <= 0)
        return std::nullopt;
    return GLLesVehicules[slot].nbDecimales;
}
