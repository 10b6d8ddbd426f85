#pragma once

#include <QByteArray>
#include <QString>
#include <cstdint>

// The reference file "parcours.dat": the reference lists with their next
// ids, the home tanks and their operations, and the usage log, shared by
// every data file.
//
// Where it lives: GLCheminParcoursDat is its folder. Empty, the program
// folder (what the start-up sets) or the per-user data folder all mean the
// default place: written to the per-user data folder and read from there, or
// from the program folder's copy while the user has none. The options window
// may point it at another folder for the rest of the run; the file is then
// read and written there only.
inline QString GLCheminParcoursDat;

// Set when the last read stopped on a damaged file: the lists in memory are
// then incomplete, and writing them over the file is asked first.
inline int16_t parcoursIncomplet = 0;

QString dossierParcours();
bool dossierParcoursParDefaut();
QString CheminLectureParcours();
QString CheminEcritureParcours();
// What the start-up tests before it builds the file with the default lists.
bool FichierParcoursExiste();

void LireFichierParcours();
void EcrireFichierParcours();
// The id of a city typed in an entry window: a known one's, or a new one
// added to the list and written to the reference file at once; 0 for none.
int32_t idVilleSaisie(const QString &nom, int16_t departement, int16_t idPays);
void InitFichierParcours();

// The keyless scrambling of the usage log's strings: mode non-zero
// scrambles, 0 unscrambles. Works on code-page characters.
QString CrypterChaine(const QString &text, int mode);
// The same on the code-page bytes the file holds.
QByteArray crypterOctets(const QByteArray &bytes, int mode);

// The default lists of a first start, also used for an empty section.
void carburantsParDefaut();
void typesParcoursParDefaut();
void monnaiesParDefaut();

// Back to the start-up state of this module (tests, start-up).
void resetFichierParcours();
