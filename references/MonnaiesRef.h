#pragma once

// The built-in reference currencies that the currency list offers for
// picking: name (by message, in the language of the start), ISO code and the
// page that quotes the currency against the US dollar.

#include <QString>
#include <cstdint>

// The quote server that precedes every rate page's path.
inline const QString kServeurCotations = QStringLiteral("https://finance.yahoo.com");
// What the US dollar, in which every rate is given, holds instead of a page.
inline const QString kMonnaieReference = QStringLiteral("Monnaie référence");

// Fills GLLesMonnaiesRef once, after the language is known.
void InitMonnaies();
// The row 0..38 of the first built-in currency of that name (letter case,
// accents and surrounding blanks ignored), -1 when none.
int16_t IndexMonnaie(const QString &name);
