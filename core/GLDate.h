#pragma once

#include "platform/OleDate.h"

#include <QString>
#include <QTime>
#include <array>
#include <cstdint>

// One month: its full name in the user's locale and its days (February 28).
struct tMois
{
    QString nom;
    int16_t nbJours = 0;
};

// The time of the next automatic save: a time of day only, whole seconds;
// passeMinuit -1 when it falls after midnight (earlier in the day than the
// moment it was computed), else 0.
struct tProchaineSauvegarde
{
    OleDate heure = 0;
    int16_t passeMinuit = 0;
};

// Months 1 (January) to 12; slot 0 unused.
inline std::array<tMois, 13> GLLesMois;
inline tProchaineSauvegarde GLHeureProchaineSauvegarde;

void GLInitMois();
// The day of the month, or with restant the days left in its month (never below 0).
int16_t GLCalculNbJour(OleDate date, bool restant);
// The month whose name is exactly name (case counts), 0 when none.
int16_t GLNumeroMois(const QString &name);
// The next save time, minutes from now; more than 546 minutes raises error 6
// (the original multiplied in 16 bits).
tProchaineSauvegarde GLProchaineSauvegarde(int16_t minutes);
tProchaineSauvegarde GLProchaineSauvegarde(int16_t minutes, const QTime &maintenant);
int32_t GLHeureEnSecondes(OleDate time);
// "hh:mm:ss"; hours are not wrapped (90000 gives "25:00:00").
QString GLSecondesEnHeure(int32_t seconds);
// A text the platform reads as a date: a date in the user's form or a
// common numeric one, or a time of day; surrounding blanks aside.
bool estDateTexte(const QString &text);
// The date in the user's chosen format (GLCurrentFormatDate), "" for an unknown format.
QString GLFormatDate(OleDate date);
// The same in a given format (a value of GLCurrentFormatDate).
QString GLFormatDate(OleDate date, int16_t format);
