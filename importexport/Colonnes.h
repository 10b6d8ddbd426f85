#pragma once

// The columns of the tab-separated text files. A column is named by a fixed
// caption, the same in every language: it is what the settings store as the
// chosen order, and what the import and export go by.

#include <QString>
#include <QStringList>

// The kind of records a file carries.
enum class GenreImport { Pleins, Depenses, Recettes };

namespace Colonne {
inline const QString Date = QStringLiteral("Date");
inline const QString Kilometrage = QStringLiteral("Kilométrage général");
inline const QString PrixPlein = QStringLiteral("Prix du plein");
inline const QString NombreLitres = QStringLiteral("Nombre de litres");
inline const QString PrixLitre = QStringLiteral("Prix au litre");
inline const QString Consommation = QStringLiteral("Consommation");
inline const QString Parcours = QStringLiteral("Parcours");
inline const QString MontantDepense = QStringLiteral("Montant de la dépense");
inline const QString MontantRecette = QStringLiteral("Montant de la recette");
inline const QString Depense = QStringLiteral("Dépense");
inline const QString Recette = QStringLiteral("Recette");
inline const QString Pays = QStringLiteral("Pays");
inline const QString Departement = QStringLiteral("Département");
inline const QString Ville = QStringLiteral("Ville");
inline const QString Commentaire = QStringLiteral("Commentaire");
// May be chosen any number of times: the field is skipped.
inline const QString Ignorer = QStringLiteral("Ignorer ce champ");
} // namespace Colonne

// The chosen columns, in file order, and those still available.
struct ListesColonnes
{
    QStringList choisies;
    QStringList disponibles;
};

ListesColonnes colonnesParDefaut(GenreImport genre);
// The order saved in section "Position", or the defaults when none was saved.
ListesColonnes litColonnes(GenreImport genre);
// Entries of a longer list saved earlier stay in the store, unread.
void sauveColonnes(GenreImport genre, const QStringList &choisies);

// The messages of the required columns the list lacks, each followed by a
// line break; empty when none is missing.
QString colonnesManquantes(GenreImport genre, const QStringList &choisies);
// True when the caption is one the record cannot do without.
bool colonneObligatoire(GenreImport genre, const QString &caption);
