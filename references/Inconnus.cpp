/*
 * Searches the vehicles, fill-ups and repairs for ids that their reference lists no longer hold.
 * One examine function per record kind appends its findings to a list; the full search and the
 * recheck of a single finding share these functions, so both apply the same rules. An index lookup
 * that returns 0 means the id is not listed.
 */
#include "references/Inconnus.h"

#include "store/Tables.h"
#include "store/dataBase.h"

namespace {

void examineVehicule(int slot, QList<LigneInconnue> &out)
{
    const tVehicule &v = GLLesVehicules[slot];
    if (v.idCarburant != 0 && IndexCarburantId(v.idCarburant) == 0)
        out.append({6, slot, 501, v.idCarburant});
}

void examinePlein(int row, QList<LigneInconnue> &out)
{
    const tPlein &p = GLLesPleins[row];
    // Tables count from 0 and findings from 1: row 0 is reported as number 1, and
    // InconnuToujoursPresent takes the 1 off again.
    const int n = row + 1;
    if (p.idAutreCarburant != 0 && IndexCarburantId(p.idAutreCarburant) == 0)
        out.append({656, n, 501, p.idAutreCarburant});
    if (p.idVehicule != 0 && IndexVehicule(p.idVehicule) == 0)
        out.append({656, n, 6, p.idVehicule});
    if (p.idTypeParcours != 0 && IndexTypeParcoursId(p.idTypeParcours) == 0)
        out.append({656, n, 13, p.idTypeParcours});
    // A fill-up without a city (id 0) is reported too: no list holds id 0.
    const int16_t ville = static_cast<int16_t>(p.idVille);
    if (IndexVilleId(ville) == 0)
        out.append({656, n, 14, ville});
    if (p.idPays != 0 && IndexPaysId(p.idPays) == 0)
        out.append({656, n, 16, p.idPays});
}

void examineReparation(int row, QList<LigneInconnue> &out)
{
    const tReparation &r = GLLesReparations[row];
    const int type = r.recette != 0 ? 288 : 19;
    const int n = row + 1;
    if (r.idVehicule != 0 && IndexVehicule(r.idVehicule) == 0)
        out.append({type, n, 6, r.idVehicule});
    const int16_t ville = static_cast<int16_t>(r.idVille);
    // An id of 0 is passed over here, whereas examinePlein looks it up as well.
    if (ville != 0 && IndexVilleId(ville) == 0)
        out.append({type, n, 14, ville});
    if (r.idPays != 0 && IndexPaysId(r.idPays) == 0)
        out.append({type, n, 16, r.idPays});
    for (const tLigneReparation &l : r.lignes) {
        // Two lines with the same unknown id give two equal findings, as a finding does not say
        // which line it came from.
        if (l.idEntretien != 0 && IndexEntretienId(l.idEntretien) == 0)
            out.append({type, n, 59, l.idEntretien});
    }
}

} // namespace

QList<LigneInconnue> ChercheInconnus(const std::function<void()> &avance)
{
    QList<LigneInconnue> out;
    for (int slot = 1; slot <= NbMaxVehicules; ++slot)
        examineVehicule(slot, out);
    for (int row = 0; row < GLNbPleins; ++row) {
        // Calling an empty std::function would throw, hence the test.
        if (avance)
            avance();
        examinePlein(row, out);
    }
    for (int row = 0; row < GLNbReparations; ++row) {
        if (avance)
            avance();
        examineReparation(row, out);
    }
    return out;
}

bool InconnuToujoursPresent(const LigneInconnue &ligne)
{
    QList<LigneInconnue> trouvees;
    // The bounds are tested against the present counts, because the table may have shrunk since
    // the search. The whole finding is compared, so an expense turned into income no longer
    // matches: its type is now 288, not 19.
    if (ligne.typeLigne == 6 && ligne.numero >= 1 && ligne.numero <= NbMaxVehicules)
        examineVehicule(ligne.numero, trouvees);
    else if (ligne.typeLigne == 656 && ligne.numero >= 1 && ligne.numero <= GLNbPleins)
        examinePlein(ligne.numero - 1, trouvees);
    else if ((ligne.typeLigne == 19 || ligne.typeLigne == 288) && ligne.numero >= 1 && ligne.numero <= GLNbReparations)
        examineReparation(ligne.numero - 1, trouvees);
    return trouvees.contains(ligne);
}
