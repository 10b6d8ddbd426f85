#pragma once

// Whether one fill-up or one expense record matches what the search window
// looks for, and in which field. No window: the search window scans the
// tables with these and only shows the hits.
//
// A hit is tied to its field by the field number: the field's index in the
// built-in column order of its grid (GLOrdreDefautPlein, GLOrdreDefautDepense),
// which colonneGrillePlein / colonneGrilleReparation turn into a grid column.

#include "store/Tables.h"

#include <QString>
#include <cstdint>

namespace Recherche {

// The search kinds, in the order of the window's options.
enum Genre : int16_t {
    kVehicule = 0,
    kParcours = 1,
    kDepense = 2,
    kPays = 3,
    kDepartement = 4,
    kVille = 5,
    kCarburant = 6,
    kChampSupplementaire = 7,
    kAutresColonnes = 8,
};

// Field numbers of the fill-up grid; an extra field in definition slot n is
// kChampsPlein + n.
namespace ChampPlein {
constexpr int16_t kDate = 2, kVehicule = 3, kKilometrage = 4, kQuantite = 6, kPrixUnitaire = 7, kMontant = 8,
                  kConsommation = 9, kParcours = 10, kVille = 11, kDepartement = 12, kPays = 13, kCommentaire = 14,
                  kCarburant = 15, kChamps = 15;
}
// Field numbers of the expense grid; an extra field in slot n is kChamps + n.
namespace ChampReparation {
constexpr int16_t kDate = 2, kVehicule = 3, kKilometrage = 4, kMontant = 5, kDepenses = 6, kVille = 7, kDepartement = 8,
                  kPays = 9, kCommentaire = 10, kChamps = 10;
}

// What a search looks for, once its text passed the checks.
struct Critere
{
    int16_t genre = kAutresColonnes;
    bool casse = false;           // "respecter la casse" checked
    int16_t idChampRecherche = 0; // the chosen extra field, 0 for none
    QString texte;                // the normalised search text
    // Departments and towns: the parts of the text as typed (town: city,
    // department, country; department: department, country).
    QString partieVille;
    QString partieDepartement;
    QString partiePays;
    // The unknown entry of the department or town list was chosen.
    bool inconnu = false;
    // Plain columns: whether the text may be found in a number, in a date.
    bool dansNombre = true;
    bool dansDate = true;
    // The text holds Latin-1 characters alone.
    bool texteLatin1 = false;
};

// Checks the search text as typed for a kind and fills critere. Returns 0
// when the text can be searched, else the message that refuses it: 181 for
// an empty text, 489 for a department or town without its " * " separators.
int16_t verifieTexteRecherche(const QString &saisi, int16_t genre, bool casse, int16_t idChampRecherche,
                              Critere &critere);

// The field number of the last field of the record that matches, in the
// order the search checks them; 0 when the record does not match.
int16_t champTrouvePlein(const tPlein &plein, const Critere &critere);
int16_t champTrouveReparation(const tReparation &reparation, const Critere &critere);

} // namespace Recherche
