#pragma once

// The periodic-cost schedule without any window: the editor's checks in
// their order, the writing of a slot, the copy from another vehicle and the
// specific-date keys.

#include "platform/OleDate.h"
#include "store/Tables.h"

#include <QString>
#include <QStringList>
#include <cstdint>
#include <optional>
#include <vector>

// What the editor's fields hold when the user confirms.
struct SaisieEntretien
{
    int vehicleSlot = 0;
    int etat = 1;              // 1 adding, 2 modifying
    int indexFraisModifie = 0; // the slot being modified
    QString montant;
    QString nom; // the kind, as typed
    bool km = false;
    QString periodeKm, debutKm, alarmeKm;
    bool temps = false;
    QString annee, mois;
    OleDate debutDate = 0;
    QString alarmeTemps;
    bool finDeMois = false;
    bool automatique = false;
    std::vector<OleDate> dates; // the specific dates, ascending
    bool dependant = false;
    QString parent, occurrences, restantes;
};

// A refused confirmation: the message (with its argument), the control that
// takes the focus, and how it is shown.
struct RefusEntretien
{
    int message = 0;
    QString argument;
    QString focus;     // objectName of the control
    bool seul = false; // no line break before the text
    int titre = 39;
    int16_t icone = 48;
};

// The leading number of a text: blanks skipped, a sign and digits with a
// point as the only decimal separator; 0 when none.
double nombreEnTete(const QString &text);
// The vehicle's current counter: its fill-up with the highest counter, else
// its own starting reading.
double compteurActuel(int vehicleSlot);
// The entries of the alarm, year and month combos.
QStringList entreesAlarme();
QStringList entreesAnnees();
QStringList entreesMois();

// The checks of the editor's table, in order; the first that fails.
// restantesZero is set when the remaining count reads 0 (message 891, the
// count then taking the occurrence count).
std::optional<RefusEntretien> VerifieEntretien(const SaisieEntretien &s, bool *restantesZero = nullptr);
// The kind's id by name; a name no kind holds becomes a new kind (reference
// lists marked changed). 0 for an empty name.
int16_t EntretienPourNom(const QString &nom);
// The checks once the kind is known: the duplicate (113) and the dependent
// limit (894: two dependent slots at most, the slot being modified aside).
std::optional<RefusEntretien> VerifieEntretienVehicule(const SaisieEntretien &s, int16_t idEntretien);
// Writes the slot (the next free one when adding); returns its number.
int EcritEntretien(const SaisieEntretien &s, int16_t idEntretien, int16_t idPays, int16_t departement, int32_t idVille);
// The time period coded as a time of day: minutes months, seconds years.
OleDate periodeDate(int annees, int mois);

// Copies into vehicle cible the slots of vehicle source whose kind it lacks,
// in the free slots; each copy starts from the target's current counter and
// today. Returns the trimmed names of the kinds copied.
QStringList CopieEntretiens(int cible, int source);

// The key of a specific date, yyyymmdd, and its text dd/mm/yyyy.
QString cleDate(OleDate date);
QString texteCleDate(const QString &cle);
