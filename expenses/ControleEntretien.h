#pragma once

// The due check of periodic costs without any window: every trigger of the
// vehicles' slots sorted into the costs to do and the costs to come, and the
// automatic booking of the due ones marked for it.

#include "expenses/frmReparation.h"
#include "platform/OleDate.h"
#include "platform/Printer.h"

#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

enum class GenreLigne { Distance, Temps, DateSpecifique, Dependant };

// One row of the due-check lists: the six texts as the window shows them,
// the keys the first and fourth columns sort by, and what the row is about.
struct LigneControle
{
    GenreLigne genre = GenreLigne::Distance;
    bool aFaire = false;
    int16_t idVehicule = 0;
    int16_t idEntretien = 0;
    OleDate date = 0; // the specific date of a specific-date row
    QString colonnes[6];
    QString cle;  // the row key ("D " and "DS " rows: the date as yyyymmdd)
    QString cle4; // the column-4 key
};

// A booking the check asked for and whether the expense was stored.
struct Reservation
{
    ParametreFrais parametre;
    bool stockee = false;
};

struct ResultatControle
{
    std::vector<LigneControle> lignes; // in the order the check found them
    std::vector<Reservation> reservations;
    bool fraisAFaire = false;
    // The slots that could not be checked, "vehicle: kind", reported once.
    QStringList slotsEnErreur;
    int comptabilises() const;
};

// Books one due cost as an expense; true when it was stored.
using Comptabilisation = std::function<bool(const ParametreFrais &)>;

// The check over the vehicles that choixVehicule names (a vehicle's display
// text, or GLLibelleTousVehicules for every unsold one) on date aujourdhui.
// With comptabilise set, the due time and specific-date rows of slots marked
// automatic are booked through it.
ResultatControle calcul(const QString &choixVehicule, OleDate aujourdhui, const Comptabilisation &comptabilise = {});

// The parameters of the expense window or of the editor for a row; nothing
// when its vehicle or its kind is gone.
std::optional<ParametreFrais> RecupereParametre(const LigneControle &ligne);

// The printed lines of a row (a tab opens the lines after the first); none
// for the rows of an hour meter and the dependent rows. monnaie: the main
// currency's name.
QStringList lignesImprimees(const LigneControle &ligne, const QString &monnaie);
// Prints both lists, each in the order shown, on a portrait page.
void ImprimeControle(Printer &p, const std::vector<const LigneControle *> &aFaire,
                     const std::vector<const LigneControle *> &futurs, const QString &monnaie);

// The order of two rows on a column (0..5) as the window sorts them: the
// keys of columns 1 and 4, numbers as numbers, then texts.
bool avantDansColonne(const LigneControle &a, const LigneControle &b, int colonne);
