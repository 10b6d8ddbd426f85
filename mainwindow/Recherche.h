#pragma once

// The texts the search window compares and the replacement rewrites: a
// record's dates and numbers as the platform writes them in the user's
// locale (so the search matches stored values, not the grids' formatted
// cells), and the strict reading back of a replaced date or number.

#include "platform/OleDate.h"

#include <QString>
#include <QStringList>
#include <optional>

namespace Recherche {

// Without its leading and trailing blanks, in lower case unless the case counts.
QString normaliseTexte(const QString &text, bool casse);

// "*** " + message + " ***": the list entry that finds the records whose
// reference is missing from its list.
QString entreeInconnue(int message);

// A place as the lists write it: "department * country" (2 parts) or
// "city * department * country" (3 parts), split on the first separators;
// nothing when a separator is missing.
std::optional<QStringList> partiesLieu(const QString &text, int parts);

// The user's short date, followed by the time of day when it is not midnight.
QString texteDate(OleDate date);
// Whether a text may occur in some text of texteNombre, or of texteDate
// lower-cased: false when it holds a character that those never hold, so
// that a search for a word formats no number and no date.
bool peutEtreDansUnNombre(const QString &texte);
bool peutEtreDansUneDate(const QString &texte);
// The platform's default text of a stored value: 15 significant digits for
// double precision, 7 for single, the user's decimal separator.
QString texteNombre(double value);
QString texteNombre(float value);

// A date written in the user's short date format (a time of day may follow);
// nothing for any other text.
std::optional<OleDate> lireDate(const QString &text);
// A number written with the user's decimal separator (an optional sign, no
// other character); nothing for any other text.
std::optional<double> lireNombre(const QString &text);

} // namespace Recherche
