#pragma once

// The vehicle sheet: one printed page (or more) per vehicle with its
// identity, counter, fuel, tanks, consumption, service, purchase and sale,
// its comment and its schedule of periodic costs.

#include <QString>
#include <QStringList>
#include <cstdint>

class Printer;

// The captions of the vehicle window that title the sheet's lines, as the
// window shows them (translated).
struct LibellesFiche
{
    QString Frame2;           // counter type
    QString optDistance;      // distance counter
    QString opthoraire;       // hour meter
    QString Label5;           // acquisition odometer
    QString chkSansCarburant; // without fuel
    QString lblCarburant;
    QString lblKilometrage; // starting odometer
    QString Label1;         // price of the first fill-up
    QString Label3;         // main tank volume
    QString Label4;         // second tank volume
    QString lblConsoMin;
    QString lblConsoMax;
    QString lblService;
    QString lblDate; // purchase date
    QString lblAchat;
    QString Label2; // sale date
    QString lblVente;
    QString Label7; // comment
};

// Longest printed comment line, tabs counted; longer lines are wrapped at blanks.
constexpr int kLargeurLigneCommentaire = 85;

// The comment's printed lines, each indented by two tabs.
QStringList LignesCommentaire(const QString &commentaire);
// The periodic-cost lines of the vehicle slot.
QStringList LignesFraisPeriodiques(int16_t slot);
// Every line of the sheet of the vehicle slot, in print order ("\t" is one
// indent step; a line may begin with a line break).
QStringList LignesFicheVehicule(int16_t slot, const LibellesFiche &libelles);

// Prints the sheets of the vehicles whose display texts are chosen, one
// after the other in slot order, each from a new page, and ends the job.
void ImprimeFichesVehicules(const QStringList &choisis, const LibellesFiche &libelles, Printer &p);
