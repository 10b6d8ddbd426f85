/*
 * Finds a country's city list and parses it into entries, in file order. A faulty line is either
 * skipped and counted or, when its department is not a number, ends the reading with an empty
 * list. A file that cannot be opened also gives an empty list, but with entreeIllisible at 0,
 * which tells the two cases apart.
 */
#include "references/FichierVilles.h"

#include "core/GLFichier.h"
#include "core/mTavCommon.h"
#include "platform/Cp1252.h"
#include "references/References.h"
#include "store/FichierCarte.h"
#include "store/Tables.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

QString CheminFichierVilles(const QString &countryName)
{
    const QString nom = StringSansAccent(countryName.trimmed());
    if (!nomCarteAdmis(nom))
        return {};
    for (const QString &dossier : dossiersCartes()) {
        const QString chemin = dossier + QLatin1Char('/') + nom + QStringLiteral(".csv");
        if (QFileInfo(chemin).isFile())
            return chemin;
    }
    return {};
}

ListeVilles LitFichierVilles(const QString &path)
{
    ListeVilles liste;
    QFile file(path);
    if (path.isEmpty() || !file.open(QIODevice::ReadOnly))
        return liste;
    const QString texte = Cp1252::decode(file.readAll());
    static const QRegularExpression finDeLigne(QStringLiteral("\r\n|\r|\n"));
    int entree = 0; // every line of two fields is an entry of the file
    for (const QString &ligne : texte.split(finDeLigne)) {
        if (ligne.trimmed().isEmpty())
            continue;
        const QStringList champs = ligne.split(QLatin1Char(';'));
        if (champs.size() != 2) {
            ++liste.lignesIgnorees;
            continue;
        }
        // Blank lines and lines without two fields do not count: after "1;A" and a blank line,
        // "x;B" is entry 2, though it is the third line.
        ++entree;
        bool nombre = false;
        const int departement = champs[0].trimmed().toInt(&nombre);
        if (!nombre) {
            liste.entreeIllisible = entree;
            liste.ligneIllisible = ligne;
            liste.entrees.clear();
            return liste;
        }
        // The range is checked before the number is narrowed to 16 bits.
        if (departement < 1 || departement > kNbDepartements || champs[1].trimmed().isEmpty()) {
            ++liste.lignesIgnorees;
            continue;
        }
        liste.entrees.append({champs[1], static_cast<int16_t>(departement)});
    }
    return liste;
}
