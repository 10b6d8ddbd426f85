#pragma once

// Vehicles without windows: checking and storing what the vehicle window
// holds, the fuel and odometer consequences of a change, deleting vehicles
// and their records, and the vehicle pictures. The vehicle window only shows
// and asks; everything it changes in the tables goes through here.

#include "platform/OleDate.h"
#include "store/Tables.h"

#include <QImage>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <optional>

// The eleven characters that a vehicle's name and registration may not hold:
// "(", ")" and "|" take display texts and the chooser's answers apart. Also
// the argument of the notices that refuse them.
inline const QString kCaracteresInterdits = QStringLiteral("()\\/:*?<>|\"");

// A number typed by the user: optional sign, digits, one decimal separator
// ("," "." or the locale's), blanks as thousands separators; nothing else.
// Nothing for an empty text or any other character.
std::optional<double> nombreSaisi(const QString &text);
// The same, for a field held as a Single: nothing also when out of its range.
std::optional<float> nombreSaisiSingle(const QString &text);
// A Single as the platform writes it in text: up to 7 significant digits,
// the locale's decimal separator.
QString texteSingle(float value);
// A date as the platform writes it in text: the short date, with its time
// when it has one; a date without a day (the empty date) is its time alone.
QString texteDate(OleDate date);

// What the vehicle window's detail holds when Valider is pressed.
struct SaisieVehicule
{
    QString nom;
    QString immatriculation;
    QString kilometrage;
    QString kmAcquisition;
    QString pleinDepart;
    QString carburant;
    QString achat;
    QString vente;
    QString consommationMin;
    QString consommationMax;
    QString volumePrincipal;
    QString volumeSecond;
    QString commentaire; // line breaks as the user typed them
    bool sansCarburant = false;
    bool secondReservoir = false;
    bool compteurDistance = true;
    OleDate dateService = 0;
    OleDate dateAchat = 0;
    OleDate dateVente = 0;
    int decimales = 0;
};

// The name and registration as stored, and the display text they make.
QString nomSaisi(const SaisieVehicule &s);
QString immatriculationSaisie(const SaisieVehicule &s);
QString libelleSaisi(const SaisieVehicule &s);

// A refused entry: the notice's message and argument, and the objectName of
// the control that takes the focus. message 0: accepted.
struct RefusVehicule
{
    int16_t message = 0;
    QString argument;
    QString focus;
    explicit operator bool() const { return message != 0; }
};

// State of the vehicle window.
constexpr int16_t kActionConsultation = 0;
constexpr int16_t kActionAjout = 1;
constexpr int16_t kActionModification = 2;

// The fields "sans carburant" disables take what a vehicle without fuel
// stores: zero prices, volumes and consumptions, no second tank, the given
// fuel (the first of the list) and the acquisition odometer as start.
void RempliSansCarburant(SaisieVehicule &s, const QString &premierCarburant);

// The checks of a store in their order. Adding first needs a free slot
// (notice 364, limit as argument) and an id below the 16-bit limit (raises
// the overflow error); then the twenty checks of the fields, the fuel looked
// up by its name (346) and the display text unique (362).
RefusVehicule VerifieSaisieVehicule(const SaisieVehicule &s, int16_t action, int16_t slotModifie);

// Modifying slot to fuel idCarburant asks first: the vehicle has a fuel and
// it changes.
bool CarburantChange(int16_t slot, int16_t idCarburant);
// The fill-ups of the vehicle that name no other fuel get the former main
// fuel named, so that they keep the fuel they were made with. Returns how
// many changed.
int MarqueAncienCarburant(int16_t idVehicule, int16_t ancienCarburant);

struct ResultatEnregistrement
{
    int16_t slot = 0;
    bool nomChange = false;
    // A sold vehicle that is the data file's default vehicle (notice 297).
    bool venduParDefaut = false;
};
// Writes a checked entry: adding takes a new id and the first free slot,
// modifying keeps the slot's id, periodic costs and extra-field choices. A
// changed starting odometer recomputes the vehicle's first fill-up. The
// picture is stored when present. Sets BaseModifiee.
ResultatEnregistrement EnregistreVehicule(const SaisieVehicule &s, int16_t action, int16_t slotModifie,
                                          int16_t idCarburant, const QImage &image, bool imagePresente);

// --- Deleting ------------------------------------------------------------------

// Fill-ups plus expenses and income of the vehicle.
int32_t NombreEnregistrementsVehicule(int16_t idVehicule);
// The fresh state of a slot: blank, no id, no periodic costs, no extra fields.
void EffaceVehicule(int16_t slot);
// Deletes the vehicle of slot with its fill-ups, expenses and income, and no
// other record. Deleting the data file's default vehicle shows notice 295
// and leaves the file without one. Sets BaseModifiee.
void SupprimeVehicule(int16_t slot);
// Removes every fill-up (or every expense and income record) of the vehicle,
// reporting the progress in percent; returns how many went.
int SupprimePleinsVehicule(int16_t idVehicule, const std::function<void(int16_t)> &progression = {});
int SupprimeReparationsVehicule(int16_t idVehicule, const std::function<void(int16_t)> &progression = {});

// --- Pictures ------------------------------------------------------------------

// Where a picture of pw x ph pixels is drawn in a box of bw x bh pixels:
// shrunk to fit with its proportions kept, centred, or at its own size when
// it fits. A picture without a size raises the division error.
struct CadreImage
{
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
};
CadreImage CadrageImage(int bw, int bh, int pw, int ph);

// Reads a picture file; a file that is no picture raises 481, one larger
// than kCoteMaxImage on a side raises 7 (out of memory).
QImage LitImageVehicule(const QString &path);

// The chooser's answer (display texts each followed by "|") as its pieces.
QStringList PiecesReponse(const QString &reponse);
// Removes the picture of every vehicle named in the chooser's answer.
// Returns the slots changed; sets BaseModifiee when one did.
QList<int16_t> RetireImagesVehicules(const QString &reponse);
