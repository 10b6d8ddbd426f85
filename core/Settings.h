#pragma once

// Process-wide settings variables, named after their keys, with their
// defaults. Read at start-up, written together at exit.

#include "platform/OleDate.h"

#include <QDate>

#include <QString>
#include <array>
#include <cstdint>

// Folder of the program (what ships with it) and of the chosen language.
inline QString GLCheminProgramme;
inline QString GLLangage = QStringLiteral("Français");
inline QString GLDossierLangue = QStringLiteral("francais");

// 0 kilometres / litres, 1 miles / gallons.
inline int16_t GLUniteDistanceKM = 0;
inline int16_t GLUniteVolumeL = 0;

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
// The main window's grids: row height in twips, text colours of the records,
// the vehicle colours (slots 1..10, the palette's entries 1..10) used instead
// while GLCouleurVehiculeGrille is 1, and the registration beside the name when 1.
inline int16_t GLHauteurLigneGille = 240;
inline int32_t GLCouleurVehiculeGrille = 0;
inline std::array<int32_t, 11> GLLesCouleursVehicules = {0,        255,   25600,   16711680, 16711935, 52736,
                                                         16744448, 33023, 8355711, 4569731,  16711808};
inline int32_t GLCouleurPlein = 0;
inline int32_t GLCouleurPleinGPL = 32768;
inline int32_t GLCouleurPleinSecondCarburant = 8388608;
inline int32_t GLCouleurPleinPartiel = 128;
inline int32_t GLCouleurPleinStat = 8421504;
inline int32_t GLCouleurDepense = 0;
inline int32_t GLCouleurRecette = 8388608;
inline int32_t GLAffiche_immatriculation_avec_nom_dans_grille = 0;
// 1 opens the main window's notebook on the fill-up tab, else on the expense tab.
inline int32_t GLClasseurDefautPlein = 1;
// Date ranges of the display filters of the main grids.
inline OleDate GLDateDebutPleinAfficher = Ole::fromDate(QDate::currentDate().addMonths(-1));
inline OleDate GLDateFinPleinAfficher = Ole::today();
inline OleDate GLDateDebutDepenseAfficher = Ole::fromDate(QDate::currentDate().addMonths(-1));
inline OleDate GLDateFinDepenseAfficher = Ole::today();
// Automatic save copy every AutoSaveValue minutes while AutoSave is 1.
inline int32_t AutoSave = 0;
// --- Settings of the start-up, the quit and the main window's frame --------
// The main window's notebook opens on the fill-up tab when 1.
// Write the automatic save copy periodically (its period: AutoSaveValue).
// Open the remembered data file at start, and its full path.
inline int32_t AutoLoad = 1;
inline QString AutoLoadValue;
// Start with the system (the hidden start ends when nothing is due).
inline int32_t GLLancerWindows = 0;
// Version of the last run, "major.minor.revision".
inline QString CurrentVersion;
// Ask before quitting when nothing is to be saved.
inline int32_t GLConfirmQuitter = 1;
// Fetch the crude price and the exchange rate at start when 1.
inline int32_t GLDownloadInternet = 0;
// Number of the last message of the day shown.
inline int16_t GLNumeroMessageInternet = 0;
// The calculator the entry windows start.
inline QString GLCalculatrice;
// Main and secondary currency ids, and the rate from the first to the second.
inline int16_t GLMonnaiePrincipaleDef = 1;
inline int16_t GLMonnaieSecondaireDef = 2;
inline float GLTauxConversion = 6.55957f;
// Show the extra fields in the entry windows.
inline int32_t GLAfficheChampSupplementaire = 0;
// Print graphs in black and white.
inline int32_t GLImpressionDef = 0;
// Colours (r + 256 g + 65536 b) of the graphs' lines.
inline int32_t GLCouleurMoyenneNormal = 0 + 256 * 255 + 65536 * 255;
inline int32_t GLCouleurMoyenne = 0 + 256 * 255 + 65536 * 255;
// The report's sum curve black, as it prints: white did not show on the graph.
inline int32_t GLCouleurSomme = 0;
// Trip-type colours, 0 the unknown trip type; vehicle colours in 1..NbMaxVehicules.
inline std::array<int32_t, 11> GLLesCouleursParcours{};
// Colours of the grid rows by kind of record.
// Colour the grid rows with the vehicle's colour.
// Pie labels are hidden below this percentage.
inline float GLLegendeCamenbertValue = 2.5f;
// Line width of the standard graphs, 1 to 10.
inline int16_t GLTailleTraitGraphiqueStandard = 1;
// Date ranges of the display filters.
// Registration shown with the vehicle name in grids and summary.
// Grid rows per mouse-wheel notch; grid row height in twips.
inline int16_t GLiNbLigneParCran = 4;
// What the statistics and report windows print (1 yes, 0 no).
inline int32_t GLImpression_stat_legende = 1;
inline int32_t GLImpression_stat_graph_principal = 1;
inline int32_t GLImpression_stat_graph_parcours = 1;
inline int32_t GLImpression_stat_graph_frais = 1;
inline int32_t GLImpression_rapport_legende = 1;
inline int32_t GLImpression_rapport_graph = 1;
inline int32_t GLImpression_rapport_listing = 1;
// Hosts of the crude-oil price page and of the currencies' rate pages (the
// currency table keeps only the pages' paths).
inline QString GLHoteCoursBaril = QStringLiteral("https://www.boursorama.com");
inline QString GLHoteCoursMonnaies = QStringLiteral("https://fr.finance.yahoo.com");
// Main-grid printing: which grids (1 or 0), and all rows rather than the selection.
inline int32_t GLImprimerPlein = 1;
inline int32_t GLImprimerDepense = 1;
inline bool GLImprimerTout = true;
// The notepad's current file; empty until the start-up reads it (default message 614).
inline QString GLLastBlocNoteFile;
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
// The support site (online manual, versions); no trailing "/". A setting:
// the program ships with kSiteSupportDefaut.
inline const QString kSiteSupportDefaut = QStringLiteral("https://odomia.example.org");
inline QString GLSiteSupport = kSiteSupportDefaut;
// Make compressed backups when saving the data file.
inline int32_t Backup = 1;
// Run the due check of periodic costs after a data file is opened.
inline int32_t ControleEntretien = 1;
// Period of the automatic save, in minutes.
inline int16_t AutoSaveValue = 10;
// Count the references that no list holds after a data file is opened.
inline int32_t GLRechercheInconnu = 1;
// Show the loading progress on the splash window.
inline int32_t GLAfficheChargementSplash = 0;
// Folder of the compressed backups.
inline QString GLCheminSauvegarde;
// Process-wide flags of the run (not settings): the program was started
// hidden; the due check runs after a load and books automatic costs; a
// backup was restored, so nothing is written again until the next start.
inline int16_t GLDemarrageCache = 0;
inline int16_t GLControleAutomatique = 0;
inline int16_t GLComptabilisationAuto = 0;
inline int16_t GLRestaurationFaite = 0;
