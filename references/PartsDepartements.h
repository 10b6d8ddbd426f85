#pragma once

// The map's statistics: the share of the fill-ups (or expenses and income)
// made in each department of the shown country, and the rankings of the
// departments or cities by number of records. Counts, never amounts.

#include "references/CarteData.h"

#include <QString>
#include <QStringList>
#include <cstdint>

struct SelectionCarte
{
    bool pleins = true;          // fill-ups, else expenses and income
    bool tousVehicules = false;  // "*** Tous les véhicules ***" chosen
    int16_t vehicule = 0;        // IndexVehiculeCarte: the vehicle slot last chosen
    bool zerosInvisibles = true; // "Valeurs nulles invisibles"
    bool parDepartement = true;  // ranking by department, else by city
};

struct EtiquetteCarte
{
    bool visible = false;
    QString texte; // the share and " %"
    QString bulle; // department, count and what was counted
};

struct PartsCarte
{
    bool paysTrouve = false; // a country bears the map's name
    BoundedArray<EtiquetteCarte, 1, kNbDepartements> etiquettes;
    QStringList classement; // the map's country
    QStringList autres;     // the other countries, each with its name
};

PartsCarte CalculeParts(const QString &nomCarte, const TableCarte &carte, const SelectionCarte &selection);
