#pragma once

// City list files: one per country in the "cartes" folder, named after the
// country's accent-free lower-case name with ".csv". One city a line,
// "department number;city name", Windows-1252, lines ending in CR LF, CR or
// LF. The department number is the city's department on its country's map.

#include <QList>
#include <QString>
#include <cstdint>

struct EntreeVille
{
    QString nom;
    int16_t departement = 0;
};

struct ListeVilles
{
    QList<EntreeVille> entrees;
    // Lines of two fields whose department is out of 1..150 or whose name
    // is blank, and lines without exactly one ";": skipped.
    int lignesIgnorees = 0;
    // A department that is no number makes the file unreadable: the list is
    // then empty, and this is the entry it stopped at (from 1) with its line.
    int entreeIllisible = 0;
    QString ligneIllisible;
};

// The city file of a country, the user's own copy first; "" when the name
// could leave the folder or no file exists.
QString CheminFichierVilles(const QString &countryName);
ListeVilles LitFichierVilles(const QString &path);
