#pragma once

// The data file (".vkd"): one set of vehicles with everything recorded for
// them, as a flat stream of little-endian fields in a fixed order. Versions
// "4.3" and "4.4" are read; the files this program writes have the "4.4"
// layout with wider password slots (the safe stored form) and carry their own
// version text, kVersionDonneesCourante.

#include "store/MotDePasse.h"
#include "store/Tables.h"

#include <QByteArray>
#include <QString>
#include <exception>
#include <functional>
#include <vector>

class QFile;
class QIODevice;

inline const QString kVersionDonneesCourante = QStringLiteral("4.4S");
inline const QString kVersionDonnees44 = QStringLiteral("4.4");
inline const QString kVersionDonnees43 = QStringLiteral("4.3");

// A password slot of the current version: Integer form (0 empty, 1 legacy,
// 2 PBKDF2-HMAC-SHA256), Long iterations, 16 bytes of salt, 32 bytes of
// digest, then String*20 with the legacy characters. Unused parts are zero
// (the legacy text blank).
constexpr int kTailleEmplacementCourant = 2 + 4 + kTailleSelMotDePasse + kTailleEmpreinteMotDePasse + 20;

// Everything a data file holds, read apart from the open data so that a
// damaged file changes nothing.
struct ContenuFichierDonnees
{
    QString version; // trimmed
    OleDate dateCreation = 0;
    MotsDePasse motsDePasse;
    int16_t dernierIdChamp = 0;
    std::vector<tChamp> champs;
    int16_t dernierIdVehicule = 0;
    int16_t idVehiculeCourant = -1;
    std::vector<tVehicule> vehicules;
    Table<tPlein> pleins;
    Table<tReparation> reparations;
    std::vector<tGroupe> groupes;
    // The main-window selection block: -1 vehicles, 0 groups; its entries
    // are all the Integers that follow (the block has no count).
    int16_t modeSelection = 0;
    std::vector<int16_t> selection;
};

// Why a file cannot be read. The reader stops at the first fault.
class ErreurFichierDonnees : public std::exception
{
public:
    enum Genre {
        Version,     // a version this reader does not know
        Tronque,     // the file ends before its last field
        HorsLimites, // a count, length or id outside what the tables hold
        TropDeDates, // a periodic-cost slot with more than 5 dates
        Image,       // a vehicle picture that is no picture
    };
    ErreurFichierDonnees(Genre genre, qint64 position, QString champ = {}, qint64 valeur = 0)
        : genre(genre), position(position), champ(std::move(champ)), valeur(valeur)
    {
    }
    const char *what() const noexcept override { return "damaged data file"; }

    Genre genre;
    qint64 position; // byte offset of the faulty field
    QString champ;   // the field's name in the records
    qint64 valeur;   // the value read
};

// Progress while records are read or written: table 0 fill-ups, 1 expenses
// and income; index of the row just done and the table's count.
using ProgressionFichier = std::function<void(int table, int row, int total)>;

// Reads a whole data file. Extra-field values of number fields are rewritten
// as the user's locale writes the number. Raises ErreurFichierDonnees. A
// large file is read by up to fils threads (0: as many as the machine runs
// at once); the result and the fault do not depend on it. Progress is called
// from the calling thread, a run of records at a time when threads share them.
ContenuFichierDonnees lireFichierDonnees(const QByteArray &bytes, const ProgressionFichier &progress = {},
                                         int fils = 0);

// The whole of an open file, from its start; a large one is read in parts
// by several threads at once. Raises VbError 57 when the file cannot be read.
QByteArray octetsFichier(QFile &file);

// Writes the open data set in the current version; the selection block comes
// from the main window's selector. Raises VbError when the device fails.
void ecrireFichierDonnees(QIODevice &device, const ProgressionFichier &progress = {});
// The same bytes, in memory.
QByteArray octetsFichierDonnees(const ProgressionFichier &progress = {});

// The text of a digits-and-dots version, the only kind that may name a file.
bool VersionChiffresEtPoints(const QString &version);
