#pragma once

// The settings read at start and written at exit, and the orderly way out of
// the program.

#include "core/ApplicationLink.h"
#include "core/Reglages.h"

#include <QString>
#include <cstdint>

// --- The general settings, in the order the start-up reads them ---------------

// GLLangage, the units and GLChargeImageBouton.
void litOptionsLangue();
// GLCheminSauvegarde; a folder that no longer exists reads as defaut.
void litCheminSauvegarde(const QString &defaut);
// GLAfficheChargementSplash, and GLClasseurDefautPlein (read just before the
// main window loads).
void litAfficheChargementSplash();
void litClasseurDefautPlein();
// Backup, ControleEntretien, AutoSave and AutoSaveValue.
void litOptionsSauvegarde();
// AutoLoad and AutoLoadValue.
void litOptionsChargementAuto();
// From GLLancerWindows to the column orders; then the rest, which the
// start-up reads once the grids have their widths.
void litOptionsAvantLargeurs();
void litOptionsApresLargeurs();
// Every general setting in that order, as the start-up reads them, without
// the main window's place and widths.
void lireOptions(const QString &cheminSauvegardeDefaut);

// Writes every general setting (and the main window's place, its grids'
// column widths and orders when it is loaded).
void SauverOptions();
// Does nothing; kept where the settings are written and reset.
void SauverRegistre();

// --- Quitting -------------------------------------------------------------------

// 0 asks whether to save or to leave, as needed; any other value quits at
// once. Returns only when the user stays.
void Quitter(int16_t force);
// The settings reset: after the user's Yes, deletes the settings sections of
// the program (not the silenced questions) and ends it without writing them
// again, so that the next start takes every default. Changed data get the
// save question first; Continuer there cancels the reset.
void reinitialiseReglages();
