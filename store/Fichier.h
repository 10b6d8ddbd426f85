#pragma once

#include "platform/OleDate.h"
#include "store/RecordArrays.h"

#include <QByteArray>
#include <QString>
#include <array>
#include <cstdint>
#include <vector>

// Opening, merging and saving a data file.

// Opens (fusion 0) or merges (fusion not 0) the data file at path.
void charger(const QString &path, int16_t fusion);
// Writes the open data set to path, which becomes the open file.
void sauver(const QString &path);
// The name a data file is saved under: the chosen one, with the extension
// that opening requires added when it lacks it.
QString NomFichierDonnees(const QString &chosen);
// The save dialog of a data file opened by the record store itself,
// starting in dossier (the current folder when empty): a name in the backup
// folder is refused (message 689) and asked again. "" when the user cancels
// (a failing dialog is reported).
QString ChoisitFichierDonnees(const QString &dossier = {});
// True for the example files shipped with the program (opened, never saved).
bool EstFichierExemple(const QString &path);
// The new id of a vehicle of the file merged last, 0 when it has none.
int16_t NouvelIdFusion(int16_t columns, int16_t vehicleId);

// The vehicles of the file merged last: column j (from 1) holds the id in
// that file (row 0) and the id the vehicle took (row 1; 0 when it found no
// free slot).
inline GrowableArray<std::array<int16_t, 2>> FusionVehicules;

// Records an opening of the data file at path in the usage log.
void JournalOuverture(const QString &path);
void JournalOuverture(const QString &path, OleDate maintenant);

// Fills the fill-ups' crude price and exchange rate from the price history
// "Baril.csv"; with overwrite false only their zero values.
void MajPrixBaril(bool overwrite);

// One line of the price history.
struct LigneBaril
{
    OleDate date = 0;
    double prix = 0;
    double taux = 0;
};
// The lines of a price history that give a date, a price and a rate, in
// file order.
std::vector<LigneBaril> litHistoriqueBaril(const QByteArray &contenu);
// Gives each fill-up the price and rate of the first entry, in file order,
// of its date or enclosing it; the number of fill-ups filled.
int32_t remplitPrixBaril(const std::vector<LigneBaril> &entries, bool overwrite);
