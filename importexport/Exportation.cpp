/*
 * Builds tab-separated lines from the stored fill-ups, expenses and income, and writes those of
 * one vehicle to a file. exporteVehicule walks the whole global table, skips records of other
 * vehicles or kinds, and has lignePlein or ligneReparation build each line. Both hand a function
 * from caption to text to ligne, which alone sets the order of the fields and the TABs. Records
 * hold places and trip types as ids or numbers, so their names are looked up in the global lists
 * at the moment of writing.
 */
#include "importexport/Exportation.h"

#include "core/Translate.h"
#include "importexport/Operations.h"
#include "importexport/TexteTabule.h"
#include "platform/Cp1252.h"
#include "platform/VbError.h"
#include "store/dataBase.h"

#include <QFileInfo>
#include <QSaveFile>

#include <cmath>

namespace {

// The name of a place; an id of 0 (none) writes nothing, one no entry has
// the message that says so.
QString nomTrouve(int32_t id, int16_t index, const QString &nom, int inconnu)
{
    if (id == 0)
        return QString();
    return index > 0 ? texteChamp(nom.trimmed()) : Msg(inconnu);
}

// The department is a number within its country, not an id, so its name needs the country's row:
// with a department but no known country, message 73 is written. A caption other than country or
// department is taken as the city, so callers test estLieu first.
QString texteLieu(const QString &caption, int16_t idPays, int16_t departement, int32_t idVille)
{
    const int16_t pays = IndexPaysId(idPays);
    // The name is evaluated before nomTrouve can test the row, so the row is tested here too
    // before the list is read.
    if (caption == Colonne::Pays)
        return nomTrouve(idPays, pays, pays > 0 ? GLLesPays[pays].nom.texte() : QString(), 74);
    if (caption == Colonne::Departement) {
        if (departement <= 0)
            return QString();
        return pays > 0 ? texteChamp(GLLesPays[pays].departements[departement].trimmed()) : Msg(73);
    }
    const int16_t ville = IndexVilleId(idVille);
    return nomTrouve(idVille, ville, ville > 0 ? GLLesVilles[ville].nom.texte() : QString(), 75);
}

bool estLieu(const QString &caption)
{
    return caption == Colonne::Pays || caption == Colonne::Departement || caption == Colonne::Ville;
}

// The last field gets its TAB as well. A caption that gives no text still gets one, which keeps
// the columns after it in place.
QString ligne(const QStringList &colonnes, const std::function<QString(const QString &)> &texte)
{
    QString l;
    for (const QString &caption : colonnes)
        l += texte(caption) + u'\t';
    return l;
}

// A safe file-name part: no folder separator, no character a file system refuses.
QString nomSur(const QString &texte)
{
    QString nom = texte;
    for (QChar &c : nom) {
        // Characters are replaced one for one: "A/B:C" gives "A_B_C".
        if (estControle(c) || QStringLiteral("/\\:*?\"<>|").contains(c))
            c = u'_';
    }
    return nom;
}

} // namespace

QString lignePlein(const tPlein &p, const QStringList &colonnes, const FormeRegionale &forme)
{
    return ligne(colonnes, [&](const QString &c) -> QString {
        using namespace Colonne;
        if (c == Date)
            return forme.texteDate(p.datePlein);
        if (c == Kilometrage)
            return forme.texte(p.kilometrage);
        if (c == PrixPlein)
            return forme.texte(p.montant);
        if (c == NombreLitres)
            return forme.texte(p.quantite);
        if (c == PrixLitre)
            return forme.texte(p.prixUnitaire);
        if (c == Consommation) {
            // -1 reads back as a partial fill-up: a full one whose
            // consumption is not computed writes nothing.
            if (p.pleinPartiel != 0)
                return QStringLiteral("-1");
            return p.consommation == -1 ? QString() : forme.texte(p.consommation);
        }
        if (c == Parcours) {
            const int16_t slot = IndexTypeParcoursId(p.idTypeParcours);
            return nomTrouve(p.idTypeParcours, slot, slot > 0 ? GLLesTypesParcours[slot].nom.texte() : QString(), 155);
        }
        if (estLieu(c))
            return texteLieu(c, p.idPays, p.departement, p.idVille);
        if (c == Commentaire)
            return texteChamp(p.commentaire.texte());
        // Ignorer and the captions of the other kinds end here, as an empty field.
        return QString();
    });
}

QString ligneReparation(const tReparation &r, GenreImport genre, const QStringList &colonnes,
                        const FormeRegionale &forme)
{
    // Expenses and income share one record type. The kind decides which caption stands for the
    // amount and the operations; the caption of the other kind writes an empty field.
    const bool depenses = genre == GenreImport::Depenses;
    const QString &montant = depenses ? Colonne::MontantDepense : Colonne::MontantRecette;
    const QString &operations = depenses ? Colonne::Depense : Colonne::Recette;
    return ligne(colonnes, [&](const QString &c) -> QString {
        if (c == Colonne::Date)
            return forme.texteDate(r.dateReparation);
        if (c == Colonne::Kilometrage)
            return forme.texte(r.kilometrage);
        if (c == montant)
            return forme.texte(r.montant);
        if (c == operations)
            return texteOperations(r.lignes, forme);
        // In an income export a place column stays empty.
        if (depenses && estLieu(c))
            return texteLieu(c, r.idPays, r.departement, r.idVille);
        if (c == Colonne::Commentaire)
            return texteChamp(r.commentaire.texte());
        return QString();
    });
}

namespace {

bool estDuGenre(const tReparation &r, GenreImport genre)
{
    // A non-zero recette marks income; the import stores -1. For Depenses with recette 0, both
    // sides are false and the record matches.
    return (genre == GenreImport::Recettes) == (r.recette != 0);
}

} // namespace

QStringList entretiensInexportables(GenreImport genre, int16_t idVehicule)
{
    QStringList noms;
    if (genre == GenreImport::Pleins)
        return noms;
    for (int i = 0; i < GLNbReparations; ++i) {
        const tReparation &r = GLLesReparations[i];
        if (r.idVehicule != idVehicule || !estDuGenre(r, genre))
            continue;
        for (const tLigneReparation &l : r.lignes) {
            // The first id below 1 ends the used lines of a record.
            if (l.idEntretien < 1)
                break;
            const int16_t row = IndexEntretienId(l.idEntretien);
            const QString nom = row > 0 ? GLLesEntretiens[row].libelle.trimmed() : QString();
            // An id that no kind has gives an empty name, which holds no "+" and so is not listed.
            if (nom.contains(u'+') && !noms.contains(nom))
                noms << nom;
        }
    }
    return noms;
}

QString nomFichierExport(const QString &chemin, const QString &libelleVehicule)
{
    // suffix() is what follows the last dot, and the extra 1 removes that dot: "releve.txt" with
    // "A/B" gives "releve A_B.txt". Only the vehicle text goes through nomSur, as the path needs
    // its separators.
    const QFileInfo info(chemin);
    const QString extension = info.suffix();
    const QString base = extension.isEmpty() ? chemin : chemin.left(chemin.size() - extension.size() - 1);
    return base + u' ' + nomSur(libelleVehicule) + (extension.isEmpty() ? QString() : u'.' + extension);
}

bool exporteVehicule(const QString &chemin, GenreImport genre, int16_t idVehicule, const QStringList &colonnes,
                     const std::function<bool(int)> &progression)
{
    // QSaveFile writes to a temporary file, so leaving before commit() keeps an existing file as
    // it was.
    QSaveFile fichier(chemin);
    if (!fichier.open(QIODevice::WriteOnly))
        throw VbError(VbErr::kPathFileAccess);
    const FormeRegionale forme;
    const bool pleins = genre == GenreImport::Pleins;
    const int n = pleins ? GLNbPleins : GLNbReparations;
    int pourcent = -1;
    for (int i = 0; i < n; ++i) {
        // Dividing by n - 1 makes the last row give 100: five rows give 0, 25, 50, 75 and 100. One
        // row would divide by zero and goes straight to 100. Rows of other vehicles count too.
        const int p = n > 1 ? static_cast<int>(std::nearbyint(100.0 * i / (n - 1))) : 100;
        if (p != pourcent) {
            pourcent = p;
            if (progression && progression(p)) {
                fichier.cancelWriting();
                return false;
            }
        }
        QString texte;
        if (pleins && GLLesPleins[i].idVehicule == idVehicule)
            texte = lignePlein(GLLesPleins[i], colonnes, forme);
        else if (!pleins && GLLesReparations[i].idVehicule == idVehicule && estDuGenre(GLLesReparations[i], genre))
            texte = ligneReparation(GLLesReparations[i], genre, colonnes, forme);
        else
            continue;
        fichier.write(Cp1252::encode(texte + QStringLiteral("\r\n")));
    }
    // The results of write() are not tested one by one: QSaveFile remembers a failed write and
    // commit() then returns false.
    if (!fichier.commit())
        throw VbError(VbErr::kPathFileAccess);
    return true;
}
