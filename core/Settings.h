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

// Buttons take their pictures from "langages/common" while set.
inline int32_t GLChargeImageBouton = 1;
// -1 on a screen of 4 or 8 bits per pixel: buttons lose their gradient.
inline int16_t GLCouleursReduites = 0;
// Date display: 1 "dd mmmm yyyy", 2 "dd mmm yyyy", 3 "dd/mm/yyyy".
inline int16_t GLCurrentFormatDate = 1;
// Decimals of amounts and of pump unit prices (0..5).
inline uint8_t GLNombreDigitMontant = 2;
inline uint8_t GLNombreDigitMontantPompe = 3;
// Shown in the grids in place of the line breaks of comments.
inline QString GLSymboleRetourChariotCommentaire;
// The support site (online manual, versions); no trailing "/".
inline QString GLSiteSupport = QStringLiteral("https://odomia.example.org");
// Trip type proposed by the days since the previous fill-up, and its thresholds.
inline int16_t GLParcoursInfDef = 1;
inline int16_t GLParcoursMilieuDef = 6;
inline int16_t GLParcoursSupDef = 4;
inline int16_t GLParcoursInfJour = 2;
inline int16_t GLParcoursMilieuJour = 7;
// Default place of a new record: department number, country id, city id.
inline int16_t GLDepartementDef = 14;
inline int16_t GLPaysDef = 1;
inline int16_t GLVilleDef = 1;
// Display filters of the main grids: 0 all, 1 the last N, 2 a date range.
inline int32_t GLAfficherPlein = 0;
inline int32_t GLAfficherDepense = 0;
inline int16_t GLNombrePleinAfficher = 10;
inline int16_t GLNombreDepenseAfficher = 10;
// The calculator the entry windows start.
inline QString GLCalculatrice;
// Id of the main currency.
inline int16_t GLMonnaiePrincipaleDef = 1;
