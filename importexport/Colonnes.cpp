/*
 * Keeps, for each kind of import, which column captions are chosen, which remain available and
 * which are required. One fixed table per kind feeds all the functions: the defaults come straight
 * from it, while a saved choice is read back from the settings and the available list is rebuilt
 * around it. Only the chosen captions are stored, so saving and reading must agree on the key
 * names and on the count's meaning.
 */
#include "importexport/Colonnes.h"

#include "core/Reglages.h"
#include "core/Translate.h"

#include <utility>
#include <vector>

namespace {

const QString kSection = QStringLiteral("Position");

struct Genre
{
    // Key of the last entry's index, not of the number of entries; an entry's own key is cleEntree
    // followed by its index from 0.
    QString cleNombre;
    QString cleEntree;
    QStringList choisies;
    QStringList disponibles;
    // Every caption of the kind, in the order the available list follows
    // once a list was saved.
    QStringList ordre;
    // The required captions and the message that names each.
    std::vector<std::pair<QString, int>> obligatoires;
};

const Genre &genre(GenreImport g)
{
    using namespace Colonne;
    // Built on the first call and then shared, so the references handed out stay valid. Ignorer is
    // left out of ordre because litColonnes adds it itself.
    static const Genre pleins{QStringLiteral("NbColImportPlein"),
                              QStringLiteral("ColImportPlein"),
                              {Date, Kilometrage, PrixPlein, NombreLitres, Consommation},
                              {PrixLitre, Parcours, Pays, Departement, Ville, Commentaire, Ignorer},
                              {Date, Kilometrage, PrixPlein, NombreLitres, Consommation, PrixLitre, Parcours, Pays,
                               Departement, Ville, Commentaire},
                              {{Date, 140}, {Kilometrage, 141}, {PrixPlein, 142}, {NombreLitres, 143}}};
    static const Genre depenses{QStringLiteral("NbColImportFrais"),
                                QStringLiteral("ColImportFrais"),
                                {Date, Kilometrage, MontantDepense, Depense},
                                {Pays, Departement, Ville, Commentaire, Ignorer},
                                {Date, Kilometrage, MontantDepense, Depense, Pays, Departement, Ville, Commentaire},
                                {{Date, 140}, {Kilometrage, 144}, {MontantDepense, 145}, {Depense, 146}}};
    static const Genre recettes{QStringLiteral("NbColImportRecette"),
                                QStringLiteral("ColImportRecette"),
                                {Date, Kilometrage, MontantRecette, Recette},
                                {Commentaire, Ignorer},
                                {Date, Kilometrage, Recette, MontantRecette, Commentaire},
                                {{Date, 140}, {Kilometrage, 148}, {MontantRecette, 149}, {Recette, 150}}};
    switch (g) {
    case GenreImport::Pleins:
        return pleins;
    case GenreImport::Depenses:
        return depenses;
    case GenreImport::Recettes:
        break;
    }
    return recettes;
}

} // namespace

ListesColonnes colonnesParDefaut(GenreImport g)
{
    return {genre(g).choisies, genre(g).disponibles};
}

ListesColonnes litColonnes(GenreImport g)
{
    const Genre &d = genre(g);
    const int dernier = litEntier(kSection, d.cleNombre, -1);
    // No saved index, or the -1 that saving an empty list leaves, brings the defaults back.
    if (dernier < 0)
        return colonnesParDefaut(g);
    ListesColonnes listes;
    for (int i = 0; i <= dernier; ++i) {
        const QString entree = litTexte(kSection, d.cleEntree + QString::number(i), QString());
        // A missing or blank entry is dropped, so the list can be shorter than the saved index
        // suggests.
        if (!entree.isEmpty())
            listes.choisies << entree;
    }
    for (const QString &c : d.ordre) {
        if (!listes.choisies.contains(c))
            listes.disponibles << c;
    }
    // Added even when already chosen, so that several columns of a file can be ignored.
    listes.disponibles << Colonne::Ignorer;
    return listes;
}

void sauveColonnes(GenreImport g, const QStringList &choisies)
{
    const Genre &d = genre(g);
    // Five captions store 4 and fill entries 0 to 4; entries left from a longer list stay stored
    // but lie past the index and are not read.
    ecritNombre(kSection, d.cleNombre, choisies.size() - 1);
    for (int i = 0; i < choisies.size(); ++i)
        ecritTexte(kSection, d.cleEntree + QString::number(i), choisies[i]);
}

QString colonnesManquantes(GenreImport g, const QStringList &choisies)
{
    // Stays empty when nothing is missing; with only Date and Kilometrage chosen for Pleins, it
    // holds messages 142 and 143, each ending its line.
    QString liste;
    for (const auto &[caption, message] : genre(g).obligatoires) {
        if (!choisies.contains(caption))
            liste += Msg(message) + QStringLiteral("\r\n");
    }
    return liste;
}

bool colonneObligatoire(GenreImport g, const QString &caption)
{
    for (const auto &obligatoire : genre(g).obligatoires) {
        if (obligatoire.first == caption)
            return true;
    }
    return false;
}
