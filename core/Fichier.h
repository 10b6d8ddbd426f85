#pragma once

// The settings read at start and written at exit, and the orderly way out of
// the program.

#include "platform/OleDate.h"

#include <QString>
#include <cstdint>

// -1 once the quit goes ahead, 0 while it is cancelled.
inline int16_t GLQuitterConfirme = 0;

// --- Typed reading and writing of one setting ---------------------------------
// A missing key gives the default; so does a stored text that does not read as
// the type (letters in a number, a number out of range, an unreadable date):
// one damaged value must not keep the program from starting.
QString litTexte(const QString &section, const QString &key, const QString &defaut);
int16_t litEntier(const QString &section, const QString &key, int16_t defaut);
int32_t litLong(const QString &section, const QString &key, int32_t defaut);
uint8_t litOctet(const QString &section, const QString &key, uint8_t defaut);
// A Single in the user's decimal form (the other separator is accepted too).
float litSimple(const QString &section, const QString &key, float defaut);
// A Single read as the user typed it (MyVal: either decimal separator).
float litSimpleSaisi(const QString &section, const QString &key, float defaut);
// A date in the user's date form.
OleDate litDate(const QString &section, const QString &key, OleDate defaut);
// "True" or "False".
bool litBooleen(const QString &section, const QString &key, bool defaut);

// Numbers in decimal (Singles with the user's separator), dates in the user's
// date form, truth values as "True" or "False".
void ecritTexte(const QString &section, const QString &key, const QString &value);
void ecritNombre(const QString &section, const QString &key, int64_t value);
void ecritSimple(const QString &section, const QString &key, float value);
void ecritDate(const QString &section, const QString &key, OleDate value);
void ecritBooleen(const QString &section, const QString &key, bool value);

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
