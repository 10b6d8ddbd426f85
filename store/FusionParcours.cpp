/*
 * Merges two diverged states of the reference lists, the one on disk and the one in memory, by
 * comparing both with the base they started from. Lists with ids are matched by id, tank
 * operations by content and log rows by computer, user and file. When both sides gave the same id
 * to different new entries, the one in memory gets a new id, recorded in a renumbering map. Lists
 * that others refer to are merged first, so that cities, tanks and operations follow the map
 * before their own turn. renumeroteReferences applies such a map to the records and settings in
 * memory.
 */
#include "store/FusionParcours.h"

#include "core/Settings.h"

#include <algorithm>
#include <set>
#include <tuple>

namespace {

using L = ListeReference;

// Largest value of an int16_t. The default maintenance list already uses it for the vehicle's
// purchase, so the search for a free id can find it taken.
constexpr int32_t kIdMax = 32767;

QString nomDe(const tLibelle30 &e)
{
    return e.libelle.trimmed();
}
template <typename Entry> QString nomDe(const Entry &e)
{
    return e.nom.trimmed();
}

// An entry both programs changed: this program's stand.
template <typename Entry> Entry combine(const Entry &, const Entry &, const Entry &mien)
{
    return mien;
}
// A tank's level moves with the operations of both.
tCuve combine(const tCuve &base, const tCuve &disque, const tCuve &mien)
{
    // Only the level is summed, the other fields are this program's. With a base of 100, 80 on
    // disk and 130 here, the result is 80 + 30 = 110.
    tCuve t = mien;
    t.niveau = disque.niveau + (mien.niveau - base.niveau);
    return t;
}

// The first id from prochain up that no entry holds; ids are 16-bit and
// wrap to 1.
int32_t idLibre(int32_t prochain, const std::set<int32_t> &pris)
{
    // The loop tries each id once at most: from 32767, if taken, it goes on to 1. The result is 0
    // only when all 32767 are held.
    int32_t id = std::clamp(prochain, 1, kIdMax);
    for (int32_t n = 0; n < kIdMax; ++n, id = id >= kIdMax ? 1 : id + 1) {
        if (!pris.count(id))
            return id;
    }
    return 0;
}

template <typename Entry>
ListeParcours<Entry> fusionneListe(const ListeParcours<Entry> &base, const ListeParcours<Entry> &disque,
                                   const ListeParcours<Entry> &memoire, L liste, std::size_t capacite,
                                   const IdUtilise &utilise, FusionParcours &f)
{
    // Nothing changed on disk since the base, so the list in memory stands as it is, its deletions
    // included.
    if (disque.entrees == base.entrees && disque.prochainId == base.prochainId)
        return memoire;
    std::vector<Entry> entrees;
    std::vector<Entry> aRenumeroter;
    for (const Entry &m : memoire.entrees) {
        const Entry *b = entreeParId(base.entrees, m.id);
        const Entry *d = entreeParId(disque.entrees, m.id);
        // Known to both sides: an entry untouched here takes the disk's content, one changed here
        // goes through combine.
        if (b && d)
            entrees.push_back(m == *b ? *d : combine(*b, *d, m));
        else if (b) { // deleted by the other program
            // The other program's deletion is honoured only if the entry is unchanged here and
            // nothing refers to it any more.
            if (!(m == *b) || utilise(liste, m.id))
                entrees.push_back(m);
        } else if (!d || *d == m) {
            entrees.push_back(m);
        } else {
            // Both sides added a different entry under the same id. The disk's keeps it; this one
            // waits until all the taken ids are known.
            aRenumeroter.push_back(m);
        }
    }
    // The waiting entries are left out of this set on purpose: their ids must look free, or the
    // disk's entries with the same ids would be skipped below.
    std::set<int32_t> pris;
    for (const Entry &e : entrees)
        pris.insert(e.id);
    for (const Entry &d : disque.entrees) {
        if (pris.count(d.id))
            continue;
        // New there, or changed there while this program deleted it.
        const Entry *b = entreeParId(base.entrees, d.id);
        // An entry equal to its base and absent from memory was deleted here, and stays deleted.
        if (!b || !(d == *b)) {
            entrees.push_back(d);
            pris.insert(d.id);
        }
    }
    ListeParcours<Entry> out;
    out.prochainId = std::max(memoire.prochainId, disque.prochainId);
    for (Entry m : aRenumeroter) {
        // With id 5 added on both sides and both next ids at 6, the entry from memory becomes 6,
        // the map records 5 to 6 and the next id moves to 7.
        const int32_t id = idLibre(out.prochainId, pris);
        f.renumerotation[liste][m.id] = id;
        m.id = static_cast<decltype(m.id)>(id);
        pris.insert(id);
        entrees.push_back(m);
        out.prochainId = static_cast<int16_t>(std::max<int32_t>(out.prochainId, std::min(id + 1, kIdMax)));
    }
    // A capacity of 0 means no limit. Beyond it the tail is cut, which holds the renumbered
    // entries, then the disk's additions; sansPlace keeps their names and ids for the caller.
    if (capacite > 0 && entrees.size() > capacite) {
        for (std::size_t i = capacite; i < entrees.size(); ++i)
            f.sansPlace << nomDe(entrees[i]) + QStringLiteral(" (") + QString::number(entrees[i].id) + QLatin1Char(')');
        entrees.resize(capacite);
    }
    out.entrees = std::move(entrees);
    return out;
}

// The entries of a not matched one for one by an equal entry of b.
template <typename T> std::vector<T> sauf(const std::vector<T> &a, std::vector<T> b)
{
    // Each match uses up one entry of b, hence the copy: {x, x, y} without {x} leaves {x, y}, so
    // that identical operations are counted and not collapsed.
    std::vector<T> out;
    for (const T &e : a) {
        const auto it = std::find(b.begin(), b.end(), e);
        if (it == b.end())
            out.push_back(e);
        else
            b.erase(it);
    }
    return out;
}

// Tank operations have no id: one is known by its whole content.
std::vector<tOperationCuve> fusionneOperations(const std::vector<tOperationCuve> &base,
                                               const std::vector<tOperationCuve> &disque,
                                               const std::vector<tOperationCuve> &memoire)
{
    if (disque == base)
        return memoire;
    if (memoire == base)
        return disque;
    // The deletions made here are taken off the disk's list, then the additions made here are
    // appended. An operation edited here counts as one of each.
    const std::vector<tOperationCuve> supprimees = sauf(base, memoire);
    std::vector<tOperationCuve> out = sauf(disque, supprimees);
    for (const tOperationCuve &o : sauf(memoire, base))
        out.push_back(o);
    return out;
}

auto cleJournal(const tJournalOuverture &j)
{
    return std::make_tuple(j.ordinateur.trimmed(), j.utilisateur.trimmed(), j.fichier.trimmed());
}

const tJournalOuverture *dansJournal(const std::vector<tJournalOuverture> &journal, const tJournalOuverture &j)
{
    // The first row with the same key wins. The pointer is into the vector passed in and holds
    // only while that vector is unchanged.
    const auto it = std::find_if(journal.begin(), journal.end(),
                                 [&](const tJournalOuverture &e) { return cleJournal(e) == cleJournal(j); });
    return it == journal.end() ? nullptr : &*it;
}

int32_t ajoute(int32_t disque, int32_t mien, int32_t base)
{
    // Adds to the disk's count what was gained here since the base: 12 on disk, 11 here and 10 in
    // the base give 13. The 64-bit sum cannot overflow before it is clamped.
    return static_cast<int32_t>(std::clamp<qint64>(qint64(disque) + mien - base, 0, INT32_MAX));
}

// This program's entries keep their rows (the current opening is one of
// them); the openings and the time counted on both sides add up.
std::vector<tJournalOuverture> fusionneJournal(const std::vector<tJournalOuverture> &base,
                                               const std::vector<tJournalOuverture> &disque,
                                               const std::vector<tJournalOuverture> &memoire)
{
    if (disque == base)
        return memoire;
    std::vector<tJournalOuverture> out;
    for (const tJournalOuverture &m : memoire) {
        tJournalOuverture j = m;
        if (const tJournalOuverture *d = dansJournal(disque, m)) {
            const tJournalOuverture *b = dansJournal(base, m);
            // A row missing from the base counts from 0, so both sides' figures are added in full.
            j.nbOuvertures = ajoute(d->nbOuvertures, m.nbOuvertures, b ? b->nbOuvertures : 0);
            j.secondes = ajoute(d->secondes, m.secondes, b ? b->secondes : 0);
            j.derniereOuverture = std::max(d->derniereOuverture, m.derniereOuverture);
        }
        out.push_back(j);
    }
    for (const tJournalOuverture &d : disque) {
        if (!dansJournal(memoire, d))
            out.push_back(d);
    }
    return out;
}

template <typename Entry, typename Id>
void renumerote(std::vector<Entry> &entries, Id Entry::*champ, const std::map<int32_t, int32_t> &ids)
{
    // Each field is looked up once, so with 5 to 6 and 6 to 7 in the map, a 5 becomes 6 and not 7.
    for (Entry &e : entries) {
        const auto it = ids.find(e.*champ);
        if (it != ids.end())
            e.*champ = static_cast<Id>(it->second);
    }
}

template <typename Entry, typename Id> bool tient(const std::vector<Entry> &entries, Id Entry::*champ, int32_t id)
{
    return std::any_of(entries.begin(), entries.end(), [&](const Entry &e) { return e.*champ == id; });
}

} // namespace

FusionParcours fusionneParcours(const ContenuParcours &base, const ContenuParcours &disque,
                                const ContenuParcours &memoire, const IdUtilise &utilise)
{
    FusionParcours f;
    // A working copy, because the references inside it are renumbered between the merges below.
    ContenuParcours mien = memoire;
    // This program's own lists hold ids too.
    const IdUtilise utiliseIci = [&](L liste, int32_t id) {
        // Covers the references held inside the reference lists themselves, on top of those the
        // caller's test knows.
        return utilise(liste, id) || (liste == L::Pays && tient(mien.villes.entrees, &tVille::idPays, id)) ||
               (liste == L::Carburants && tient(mien.cuves.entrees, &tCuve::idCarburant, id)) ||
               (liste == L::Cuves && tient(mien.operations, &tOperationCuve::idCuve, id));
    };
    ContenuParcours &c = f.contenu;
    c.version = memoire.version;
    c.typesParcours = fusionneListe(base.typesParcours, disque.typesParcours, mien.typesParcours, L::TypesParcours,
                                    kNbTypesParcours, utiliseIci, f);
    c.carburants =
        fusionneListe(base.carburants, disque.carburants, mien.carburants, L::Carburants, kNbCarburants, utiliseIci, f);
    c.pays = fusionneListe(base.pays, disque.pays, mien.pays, L::Pays, kNbPays, utiliseIci, f);
    c.monnaies = fusionneListe(base.monnaies, disque.monnaies, mien.monnaies, L::Monnaies, kNbMonnaies, utiliseIci, f);
    // Must come after the merge of the countries and before that of the cities: the disk's cities
    // already use the disk's ids, and only those in memory must move.
    renumerote(mien.villes.entrees, &tVille::idPays, f.renumerotation[L::Pays]);
    c.villes = fusionneListe(base.villes, disque.villes, mien.villes, L::Villes, 0, utiliseIci, f);
    c.entretiens = fusionneListe(base.entretiens, disque.entretiens, mien.entretiens, L::Entretiens, 0, utiliseIci, f);
    renumerote(mien.cuves.entrees, &tCuve::idCarburant, f.renumerotation[L::Carburants]);
    c.cuves = fusionneListe(base.cuves, disque.cuves, mien.cuves, L::Cuves, kNbCuves, utiliseIci, f);
    renumerote(mien.operations, &tOperationCuve::idCuve, f.renumerotation[L::Cuves]);
    c.operations = fusionneOperations(base.operations, disque.operations, mien.operations);
    const std::vector<tJournalOuverture> aucun;
    c.journal =
        fusionneJournal(base.journal.value_or(aucun), disque.journal.value_or(aucun), mien.journal.value_or(aucun));
    // Looking a list up with [] above created empty maps; without them, an empty renumbering means
    // that no id moved.
    std::erase_if(f.renumerotation, [](const auto &liste) { return liste.second.empty(); });
    return f;
}

namespace {

using Visite = std::function<void(ListeReference, int32_t &id)>;

template <typename Id> void visiteChamp(const Visite &visite, L liste, Id &id)
{
    // Id fields may differ in width, so the visitor works on a 32-bit copy that is then written
    // back.
    int32_t valeur = id;
    visite(liste, valeur);
    id = static_cast<Id>(valeur);
}

void visiteDonnees(const Visite &visite)
{
    for (tVehicule &v : GLLesVehicules) {
        // Slots with a blank name are passed over, along with their maintenance items.
        if (v.nom.isBlank())
            continue;
        visiteChamp(visite, L::Carburants, v.idCarburant);
        for (tEntretienVehicule &f : v.frais) {
            visiteChamp(visite, L::Entretiens, f.idEntretien);
            visiteChamp(visite, L::Entretiens, f.idEntretienParent);
            visiteChamp(visite, L::Pays, f.idPays);
            visiteChamp(visite, L::Villes, f.idVille);
        }
    }
    for (int i = 0; i < GLNbPleins; ++i) {
        tPlein &p = GLLesPleins[i];
        visiteChamp(visite, L::TypesParcours, p.idTypeParcours);
        visiteChamp(visite, L::Pays, p.idPays);
        visiteChamp(visite, L::Villes, p.idVille);
        visiteChamp(visite, L::Carburants, p.idAutreCarburant);
        visiteChamp(visite, L::Cuves, p.idCuve);
    }
    for (int i = 0; i < GLNbReparations; ++i) {
        tReparation &r = GLLesReparations[i];
        visiteChamp(visite, L::Pays, r.idPays);
        visiteChamp(visite, L::Villes, r.idVille);
        for (tLigneReparation &l : r.lignes)
            visiteChamp(visite, L::Entretiens, l.idEntretien);
    }
}

void visiteReglages(const Visite &visite)
{
    for (int16_t *reglage : {&GLParcoursInfDef, &GLParcoursMilieuDef, &GLParcoursSupDef})
        visiteChamp(visite, L::TypesParcours, *reglage);
    visiteChamp(visite, L::Pays, GLPaysDef);
    visiteChamp(visite, L::Villes, GLVilleDef);
    visiteChamp(visite, L::Monnaies, GLMonnaiePrincipaleDef);
    visiteChamp(visite, L::Monnaies, GLMonnaieSecondaireDef);
}

} // namespace

void pourChaqueReference(const std::function<void(ListeReference, int32_t &id)> &visite)
{
    visiteDonnees(visite);
    visiteReglages(visite);
}

bool renumeroteReferences(const Renumerotation &renumerotation)
{
    bool change = false;
    // An id absent from the map is left alone. Apply a map once only: with 5 to 6 and 6 to 7, a
    // second pass would move the same record again.
    const Visite renumerote = [&](ListeReference liste, int32_t &id) {
        const auto l = renumerotation.find(liste);
        if (l == renumerotation.end())
            return;
        const auto it = l->second.find(id);
        if (it == l->second.end())
            return;
        id = it->second;
        change = true;
    };
    visiteDonnees(renumerote);
    // Taken before the settings are visited, since both passes share the flag: the result tells
    // whether a record changed, not a default setting.
    const bool donnees = change;
    visiteReglages(renumerote);
    return donnees;
}
