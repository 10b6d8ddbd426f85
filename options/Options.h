#pragma once

// What the options dialog checks and applies, without the window: the rules of
// its controls, the column lists, the check of a whole entry and its apply.
// The window gathers its controls into SaisieOptions and shows what comes back.

#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>
#include <vector>

// --- Rules of single controls -------------------------------------------------

// The start-with-the-system entry is written only when the program loads the
// last file and checks the periodic costs at start, and the user asked for it.
bool lancerAvecSysteme(int32_t autoLoad, int32_t controleEntretien, int32_t lancerWindows);

// The decimals counters run 0..5 and wrap around (pas is +1 or -1).
int decimaleSuivante(int decimales, int pas);

// A row height typed in twips, brought into 100..1000.
int16_t hauteurLigneBornee(double twips);

// A trip-day threshold typed by the user: 0 when it is a whole number of days
// from 0 to 100 (jours then holds it), else the number of the message to show.
int controleJoursParcours(const QString &texte, int16_t &jours);

// A graph line width: true when it is a number from 1 to 10 (largeur then holds it).
bool controleTailleTrait(const QString &texte, int16_t &largeur);

// The autosave period, in minutes, and the wheel step, in rows per notch: a
// whole number in its range, or nothing.
constexpr int kPeriodeMax = 1440;
constexpr int kLignesParCranMax = 100;
bool entierDansBornes(const QString &texte, int mini, int maxi, int16_t &valeur);

// --- Column lists -------------------------------------------------------------

struct ListesColonnesGrille
{
    QStringList afficher;    // "A afficher", in slot order from slot 2
    QStringList disponibles; // the built-in order's columns not shown
};

// The two lists of a grid from its working order and its built-in order; an
// extra field is offered only while some vehicle uses it for that grid.
ListesColonnesGrille rempliColonnes(const std::vector<int16_t> &ordre, const std::vector<int16_t> &defaut, bool plein);

// The "A afficher" list back into the working order: each title takes the
// code of the built-in column of that title (the last one when several match)
// from slot 2 on; the slots after it are emptied; slots 0 and 1 stay.
void memoriseColonneTmp(const QStringList &afficher, std::vector<int16_t> &ordre, const std::vector<int16_t> &defaut);

// A grid must keep a column: a non-empty slot among slots 2 to 15 (fill-ups)
// or 2 to 10 (expenses).
bool grilleGardeUneColonne(const std::vector<int16_t> &ordre, bool plein);

// --- A whole entry ------------------------------------------------------------

// The seven grid colours, in the order of the Couleurs frame.
enum CouleurGrille {
    kCouleurPlein,
    kCouleurPleinSecondCarburant,
    kCouleurPleinGPL,
    kCouleurPleinPartiel,
    kCouleurPleinStat,
    kCouleurDepense,
    kCouleurRecette,
    kNbCouleursGrille
};

struct SaisieOptions
{
    // Disque
    int32_t backup = 0, autoSave = 0, autoLoad = 0, controleEntretien = 0, lancerWindows = 0;
    int32_t chargeImage = 0, afficheSplash = 0, rechercheInconnu = 0;
    QString periode;
    QString cheminSauvegarde, cheminParcoursDat;
    // Défaut
    QString vehicule, pays, departement, ville;
    QString parcoursInf, parcoursMilieu, parcoursSup;
    int32_t confirmQuitter = 0, champSupplementaire = 0, classeurPlein = 0;
    QString calculatrice;
    // Date, monnaie et affichage
    int16_t formatDate = 1;
    QString monnaiePrincipale, monnaieSecondaire, taux;
    int decimales = 2, decimalesPompe = 3;
    QString lignesParCran;
    // Les grilles
    std::vector<int16_t> colPlein, colDepense;
    int32_t immatriculation = 0, couleurVehiculeGrille = 0;
    QString symbole;
    std::array<int32_t, kNbCouleursGrille> couleurs{};
    // internet
    int32_t internet = 0;
};

// What the window held since it loaded: the default vehicle and the vehicle
// colours (the colour dialog may change them meanwhile).
struct EtatChargement
{
    int16_t idVehicule = -1;
    std::array<int32_t, 11> couleursVehicules{};
};

// A refused entry: the message to show, with its flags and title (0: the
// check-warning box, else the information box of an empty grid), and the
// objectName of the control that takes the focus back ("" for none).
struct RefusOptions
{
    int message = 0;
    int16_t flags = 48;
    QString controle;
    explicit operator bool() const { return message != 0; }
};

// Every check of an entry, in the order the apply takes the values; the first
// failure is returned and nothing has been applied.
RefusOptions controleOptions(const SaisieOptions &saisie);

// What applying changed that the window must still bring about.
struct EffetsOptions
{
    bool monnaieSecondaireInconnue = false; // set to 1; the window warns
};

// Applies a checked entry to the settings variables and brings the main
// window's grids, the date column, the start-with-the-system entry and the
// status-bar values up to date.
EffetsOptions appliqueOptions(const SaisieOptions &saisie, const EtatChargement &etat);
