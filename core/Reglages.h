#pragma once

// Typed reading and writing of one setting in the per-user settings store.

#include "platform/OleDate.h"

#include <QString>
#include <cstdint>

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
