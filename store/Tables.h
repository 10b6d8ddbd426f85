#pragma once

// The record store: every record of the open data file and of the reference
// file lives in these process-wide tables while the program runs. Every window
// reads and writes them directly; the files are their image on disk.
//
// Conventions: flags hold -1 (true) or 0 (false) unless a field says 1 is on;
// the date 0 is the empty date; an id of 0 means "none" or a free slot; fixed
// tables keep their slot numbers (a used slot may follow a free one) and a slot
// is free when its trimmed name is empty. Growable tables keep one spare
// element after their last record.

#include "platform/OleDate.h"
#include "store/FixedText.h"
#include "store/ListeIndexee.h"
#include "store/RecordArrays.h"

#include <QImage>
#include <QString>
#include <cstdint>

// Limits chosen for this port: the graphs have 11 series slots.
constexpr int16_t NbMaxVehicules = 10;
constexpr int16_t NbMaxGroupes = 10;
constexpr int16_t NbMaxChamps = 10;
// Vehicle pictures: the largest side of a picture file the vehicle window
// reads, and what a data file may hold once decoded. A stored picture is the
// vehicle window's box bitmap, a few hundred pixels a side, so the caps are
// far above any picture the program writes yet keep a crafted file from
// costing gigabytes.
constexpr int kCoteMaxImage = 8000;
constexpr int64_t kPixelsMaxImage = 2'000'000;
constexpr int64_t kPixelsMaxImagesFichier = 8'000'000;

// Sizes the records and the reference file fix.
constexpr int kNbFraisVehicule = 20;
constexpr int kNbDatesSpecifiques = 5;
constexpr int kNbLignesReparation = 50;
constexpr int kNbDepartements = 150;
constexpr int kNbCarburants = 10;
constexpr int kNbTypesParcours = 10;
constexpr int kNbPays = 30;
constexpr int kNbMonnaies = 10;
constexpr int kNbCuves = 10;
constexpr int kNbMonnaiesRef = 39;
// Counts are 16-bit in memory and in the files.
constexpr int kMaxEnregistrements = 32767;

// ---------------------------------------------------------------------------
// Record types

// An id and a 30-character text: expense-kind names, extra-field values of the
// records and the vehicles' extra-field choices (field id and default value).
struct tLibelle30
{
    int16_t id = 0;
    FixedText<30> libelle;
    friend bool operator==(const tLibelle30 &, const tLibelle30 &) = default;
};

// A fuel type or a trip type.
struct tLibelle20
{
    int16_t id = 0;
    FixedText<20> nom;
    friend bool operator==(const tLibelle20 &, const tLibelle20 &) = default;
};

// One periodic-cost slot of a vehicle.
struct tEntretienVehicule
{
    int16_t idEntretien = 0; // cost kind; 0 = free slot
    int16_t declencheurKm = 0;
    int32_t periodeKm = 0;
    int32_t debutKm = 0;
    double alarmeKm = 0;
    int16_t declencheurDate = 0;
    OleDate periodeDate = 0; // 00:MM:SS, minutes = months, seconds = years
    OleDate debutDate = 0;
    float alarmeDate = 0;
    float montant = 0;
    int32_t finDeMois = 0;   // 1 = on
    int32_t automatique = 0; // 1 = on
    FixedText<255> commentaire;
    int16_t idPays = 0;
    int16_t departement = 0;
    int32_t idVille = 0;
    BoundedArray<OleDate, 1, kNbDatesSpecifiques> datesSpecifiques;
    int16_t dependant = 0;
    int16_t idEntretienParent = 0;
    uint8_t occurrences = 0;
    uint8_t occurrencesRestantes = 0;
    friend bool operator==(const tEntretienVehicule &, const tEntretienVehicule &) = default;
};

// One vehicle. A default record is a cleared slot.
struct tVehicule
{
    int16_t id = 0;
    FixedText<30> nom;
    FixedText<15> immatriculation;
    double kilometrage = 0; // starting odometer
    int16_t idCarburant = 0;
    OleDate dateAchat = 0;
    float prixAchat = 0;
    float prixVente = 0; // not 0 = sold
    BoundedArray<tEntretienVehicule, 1, kNbFraisVehicule> frais;
    float consommationMin = 5;
    float consommationMax = 10;
    int16_t aImage = 0;
    QImage image;
    int16_t secondReservoir = 0;
    FixedText<1000> commentaire;
    OleDate dateVente = 0;
    OleDate dateService = 0;
    float prixPleinDepart = 0;
    float volumePrincipal = 0;
    float volumeSecond = 0;
    int16_t compteurDistance = -1; // -1 distance, 0 hour meter
    BoundedArray<tLibelle30, 1, NbMaxChamps> champsPlein;
    BoundedArray<tLibelle30, 1, NbMaxChamps> champsDepense;
    int16_t sansCarburant = 0;
    double kmAcquisition = 0;
    uint8_t nbDecimales = 0;
    // Reserved: carried through reading and writing as they were read.
    int16_t reserve1 = 0;
    int16_t reserve2 = 0;
    int32_t reserve3 = 0;
    int32_t reserve4 = 0;
    int64_t reserve5 = 0;
};

// One fill-up.
struct tPlein
{
    OleDate datePlein = 0;
    double kilometrage = 0;
    float quantite = 0;
    float montant = 0;
    float prixUnitaire = 0;
    int16_t idTypeParcours = 0;
    int16_t idVehicule = 0;
    float consommation = 0; // derived; -1 when it cannot be computed
    int16_t idPays = 0;
    int16_t departement = 0;
    int32_t idVille = 0;
    FixedText<255> commentaire;
    int16_t horsCalcul = 0;
    int16_t idAutreCarburant = 0;
    int16_t pleinSecondReservoir = 0;
    double distanceAutreReservoir = 0;
    int16_t pleinPartiel = 0;
    double distanceReportee = 0; // derived
    double distance = 0;         // derived
    int16_t nouveau = 0;         // memory only: the record an entry window has just written
    // Extra-field values in elements 1..ubound; element 0 is never used.
    GrowableArray<tLibelle30> champs = GrowableArray<tLibelle30>(1);
    FixedText<260> pieceJointe;
    float coutAdditif = 0;
    int16_t idCuve = 0;
    float prixBaril = 0;
    float tauxChange = 0;
    int16_t reserve1 = 0;
    int32_t reserve2 = 0;
    int32_t reserve3 = 0;
    int64_t reserve4 = 0;
    friend bool operator==(const tPlein &, const tPlein &) = default;
};

// One invoice line.
struct tLigneReparation
{
    int16_t idEntretien = 0; // 0 = unused line
    float quantite = 0;
    float prixUnitaire = 0;
    float remise = 0; // percent
    friend bool operator==(const tLigneReparation &, const tLigneReparation &) = default;
};

// One expense or income record.
struct tReparation
{
    int16_t recette = 0; // -1 income, 0 expense
    BoundedArray<tLigneReparation, 1, kNbLignesReparation> lignes;
    OleDate dateReparation = 0;
    double kilometrage = 0;
    float montant = 0;
    int16_t idVehicule = 0;
    int16_t idPays = 0;
    int16_t departement = 0;
    int32_t idVille = 0;
    FixedText<255> commentaire;
    int16_t nouveau = 0;
    GrowableArray<tLibelle30> champs = GrowableArray<tLibelle30>(1);
    FixedText<260> pieceJointe;
    int16_t reserve1 = 0;
    int32_t reserve2 = 0;
    int32_t reserve3 = 0;
    int64_t reserve4 = 0;
    friend bool operator==(const tReparation &, const tReparation &) = default;
};

// An extra-field definition.
struct tChamp
{
    int16_t id = 0;
    FixedText<30> nom;
    int32_t type = 0; // 0 number, 2 list, 3 date
    // Element 0 the default value, 1.. the list values; always has element 0.
    GrowableArray<FixedText<30>> valeurs = GrowableArray<FixedText<30>>(1);
};

// A vehicle group of the open data file; members fill idVehicules from 1
// without gaps.
struct tGroupe
{
    FixedText<50> nom;
    BoundedArray<int16_t, 1, NbMaxVehicules> idVehicules;
};

struct tVille
{
    int16_t id = 0;
    FixedText<30> nom;
    int16_t departement = 0; // 1..150 in its country's department list
    int16_t idPays = 0;
    friend bool operator==(const tVille &, const tVille &) = default;
};

// A country; its departments come from its map file.
struct tPays
{
    int16_t id = 0;
    FixedText<30> nom;
    BoundedArray<FixedText<30>, 1, kNbDepartements> departements;
    friend bool operator==(const tPays &, const tPays &) = default;
};

struct tMonnaie
{
    int16_t id = 0;
    FixedText<20> nom;
    FixedText<100> url;
    FixedText<3> code;
    friend bool operator==(const tMonnaie &, const tMonnaie &) = default;
};

// A built-in reference currency.
struct tMonnaieRef
{
    FixedText<20> nom;
    FixedText<3> code;
    FixedText<100> url;
};

// A home fuel tank.
struct tCuve
{
    int16_t id = 0;
    FixedText<30> nom;
    int16_t idCarburant = 0;
    int32_t capacite = 0;
    int32_t niveauAlerte = 0;
    int32_t niveau = 0;
    friend bool operator==(const tCuve &, const tCuve &) = default;
};

struct tOperationCuve
{
    OleDate dateOperation = 0;
    float quantite = 0;
    float montant = 0;
    float prixUnitaire = 0;
    int16_t idCuve = 0;
    FixedText<255> commentaire;
    FixedText<260> pieceJointe;
    int32_t niveau = 0; // level after the operation
    friend bool operator==(const tOperationCuve &, const tOperationCuve &) = default;
};

// One usage-log entry per data-file path, computer and user.
struct tJournalOuverture
{
    FixedText<30> ordinateur;
    FixedText<30> utilisateur;
    FixedText<255> fichier;
    int32_t nbOuvertures = 0;
    int32_t secondes = 0;
    OleDate derniereOuverture = 0;
    friend bool operator==(const tJournalOuverture &, const tJournalOuverture &) = default;
};

// ---------------------------------------------------------------------------
// The tables of the open data file

inline BoundedArray<tVehicule, 1, NbMaxVehicules> GLLesVehicules;
inline int16_t GLDernierIdVehicule = 0;
inline int16_t GLIdVehiculeCourant = -1;

// Rows 0..GLNbPleins - 1 in date order, row GLNbPleins the spare element.
inline GrowableArray<tPlein> GLLesPleins(1);
inline int16_t GLNbPleins = 0;
inline GrowableArray<tReparation> GLLesReparations(1);
inline int16_t GLNbReparations = 0;

inline OleDate GLDateCreationBase = 0;

// Extra-field definitions: slots 1..GLNbChamps are in use.
inline BoundedArray<tChamp, 1, NbMaxChamps> GLLesChamps;
inline int16_t GLNbChamps = 0;
inline int16_t GLDernierIdChamp = 0;

inline BoundedArray<tGroupe, 1, NbMaxGroupes> GLLesGroupes;

// ---------------------------------------------------------------------------
// The tables of the reference file

inline BoundedArray<tLibelle20, 1, kNbCarburants> GLLesCarburants;
inline int16_t GLProchainIdCarburant = 0;
inline BoundedArray<tLibelle20, 1, kNbTypesParcours> GLLesTypesParcours;
inline int16_t GLProchainIdTypeParcours = 0;
inline BoundedArray<tPays, 1, kNbPays> GLLesPays;
inline int16_t GLProchainIdPays = 0;
inline BoundedArray<tMonnaie, 1, kNbMonnaies> GLLesMonnaies;
inline int16_t GLProchainIdMonnaie = 0;
inline BoundedArray<tCuve, 1, kNbCuves> GLLesCuves;
inline int16_t GLProchainIdCuve = 1;

// Cities and kinds are looked up by name without regard to case, in the
// user's locale: a city by its name, department and country, a kind by its
// name.
struct CleVille
{
    QString nom;
    int16_t departement = 0;
    int16_t idPays = 0;
    friend bool operator==(const CleVille &, const CleVille &) = default;
};
inline size_t qHash(const CleVille &cle, size_t seed = 0)
{
    return qHashMulti(seed, cle.nom, cle.departement, cle.idPays);
}
struct NomsVilles
{
    using Cle = CleVille;
    static Cle cle(const tVille &v, const QLocale &locale)
    {
        return {locale.toUpper(trimBlanks(v.nom.texte())), v.departement, v.idPays};
    }
    static bool memeCle(const tVille &a, const tVille &b)
    {
        return a.departement == b.departement && a.idPays == b.idPays && a.nom.texte() == b.nom.texte();
    }
};
struct NomsEntretiens
{
    using Cle = QString;
    static Cle cle(const tLibelle30 &e, const QLocale &locale) { return locale.toUpper(trimBlanks(e.libelle.texte())); }
    static bool memeCle(const tLibelle30 &a, const tLibelle30 &b) { return a.libelle.texte() == b.libelle.texte(); }
};

// Cities and kinds: row 0 never used, rows 1..count - 1 the entries (empty
// names are gaps), row count the empty next-free row.
inline ListeIndexee<tVille, NomsVilles> GLLesVilles(2);
inline int16_t GLNbVilles = 1;
inline int16_t GLProchainIdVille = 1;
inline ListeIndexee<tLibelle30, NomsEntretiens> GLLesEntretiens(2);
inline int16_t GLNbEntretiens = 1;
inline int16_t GLProchainIdEntretien = 1;

// Rows 0..GLNbOperationsCuve - 1, in the order of the reference file.
inline GrowableArray<tOperationCuve> GLLesOperationsCuve(1);
inline int16_t GLNbOperationsCuve = 0;

// Usage log: entries in rows 1..GLNbOuvertures.
inline GrowableArray<tJournalOuverture> GLLesOuvertures(1);
inline int16_t GLNbOuvertures = 0;
inline int16_t GLOuvertureCourante = 0;
inline OleDate GLDebutSession = 0;

// Built-in reference currencies, rows 0..38.
inline BoundedArray<tMonnaieRef, 0, kNbMonnaiesRef - 1> GLLesMonnaiesRef;

// ---------------------------------------------------------------------------
// State of the open data file

inline int16_t BaseModifiee = 0;      // the data file has changes to save
inline int16_t GLParcoursModifie = 0; // the reference file has changes to save
inline QString GLCheminBase = QStringLiteral("Inconnu");
inline QString GLNomBase = QStringLiteral("Vide");
// Password slots: 1 all rights, 2 user, 3 read-only; GLMotDePasseDefaut marks
// an empty slot.
inline BoundedArray<QString, 1, 3> GLMotsDePasse;
inline QString GLMotDePasseDefaut;
inline int16_t GLNiveauAcces = 0; // 0 none, 1 read-only, 2 user, 3 all rights

// The rows an entry window works on, -1 for a new record.
inline int16_t GLIndexPlein = -1;
inline int16_t GLIndexReparation = -1;
// What the next entry window does: 0 a new record (or the record of its row),
// 1 delete, 2 insert, 3 modify, 4 opened from the finder of unlisted
// references (delete button disabled), 5 copy an expense, 6 periodic costs
// from an expense. At rest 0.
inline int16_t ModeSaisie = 0;
// -1 while the expense window enters an income.
inline int16_t EstRecette = 0;

// The column each main grid is sorted by, and the direction of both.
inline int16_t GLColonneTriPlein = 2;
inline int16_t GLColonneTriFrais = 2;
inline int16_t GLTriCroissant = -1;

// Vehicle-selector texts for all vehicles and for several, read at start-up.
inline QString GLLibelleTousVehicules;
inline QString GLLibelleSelectionMultiple;

// Puts every table, counter and flag above back to its start-up state.
void resetRecordStore();
