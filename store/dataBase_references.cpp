// Lookups, counts, in-use checks, appends and rebuilds of the reference tables.
#include "store/dataBase.h"

#include "core/GLError.h"
#include "core/Translate.h"
#include "platform/UserLocale.h"

#include <algorithm>
#include <type_traits>
#include <utility>

namespace {
// Name lookups of groups, kinds and cities ignore letter case, in the user's locale.
QString majuscules(const QString &text)
{
    // Blanks are trimmed before the upper-casing, so padding around either of two compared names
    // does not count.
    return UserLocale::get().toUpper(trimBlanks(text));
}

// Both bounds are included and the first match wins. The searched slots start at 1, which leaves 0
// free to mean "not found". A range that holds nothing, such as 1 to 0, gives 0 as well.
template <typename Table, typename Match> int16_t premier(const Table &table, int from, int to, Match match)
{
    for (int i = from; i <= to; ++i) {
        if (match(table[i]))
            return static_cast<int16_t>(i);
    }
    return 0;
}

// A slot is counted by its name, not its id: a blank name means a free slot, so gaps between used
// slots do not disturb the count.
template <typename Table> int16_t compte(const Table &table, int from, int to)
{
    int16_t n = 0;
    for (int i = from; i <= to; ++i)
        n += table[i].nom.isBlank() ? 0 : 1;
    return n;
}

// The growable tables' next-free row must exist before it is written.
template <typename Table> void assureLigne(Table &table, int row)
{
    if (table.ubound() < row)
        table.redimPreserve(row);
}

// Counts and ids are 16-bit in the files: the entry that would wrap is
// refused, saying which list is full and how many entries it holds.
void assureAjout(int16_t count, int16_t nextId, int message)
{
    // The count takes in the blank next-free row, so a count of 41 means 40 entries and the
    // message says 40; max turns a count of 0 into 0 rather than -1. The next id is tested on its
    // own because closing gaps lowers the count but not the next id, which can therefore run ahead
    // of it.
    if (count >= kMaxEnregistrements || nextId >= kMaxEnregistrements)
        throw ListePleine(Msg(message, UserLocale::get().toString(std::max(count - 1, 0))));
}

// Used slots of the vehicles' periodic costs, every vehicle slot included.
template <typename Test> bool unFraisVehicule(Test test)
{
    for (const tVehicule &v : GLLesVehicules) {
        for (const tEntretienVehicule &f : v.frais) {
            // A cost slot whose idEntretien is 0 is free, so whatever its other fields still hold
            // is not taken for a reference.
            if (f.idEntretien != 0 && test(f))
                return true;
        }
    }
    return false;
}

// Fill-ups, repairs and the like fill rows 0 to count - 1, unlike the reference tables, whose rows
// start at 1. A count of 0 gives false without reading a row.
template <typename Record, typename Test>
bool unEnregistrement(const GrowableArray<Record> &table, int count, Test test)
{
    for (int i = 0; i < count; ++i) {
        if (test(table[i]))
            return true;
    }
    return false;
}

// Both the field id and the text must agree: the same text under another field is no match. The
// stored text is trimmed but value is not, so the caller passes it without surrounding blanks.
template <typename Record> bool valeurDans(const Record &record, int16_t fieldId, const QString &value)
{
    for (int j = 1; j <= record.champs.ubound(); ++j) {
        if (record.champs[j].id == fieldId && record.champs[j].libelle.trimmed() == value)
            return true;
    }
    return false;
}

// The name field of the two growable reference tables.
QString nomDe(const tVille &ville)
{
    return ville.nom.trimmed();
}
QString nomDe(const tLibelle30 &kind)
{
    return kind.libelle.trimmed();
}

// Closes every gap of rows 1..count - 1 of a city or kind table, keeping the
// order and the ids; returns the new count.
template <typename Table> int16_t fermeLesTrous(Table &table, int16_t count)
{
    using Record = std::decay_t<decltype(table[0])>;
    // Row count must exist, because the partition below uses it as the end of its range. The throw
    // comes before any row has moved.
    if (count < 1 || table.ubound() < count)
        throw VbError(VbErr::kSubscriptOutOfRange);
    // Row 0 is stepped over and keeps its content; entries start at row 1.
    const auto first = table.begin() + 1;
    // With count 5 and row 2 blank, rows 1, 3 and 4 become rows 1 to 3 in that order, and kept
    // points at row 4. Its distance from row 0 is 4, which is at once the new count and the first
    // free row. The blank entries end up behind the named ones, still carrying their old ids.
    const auto kept =
        std::stable_partition(first, table.begin() + count, [](const Record &r) { return !nomDe(r).isEmpty(); });
    return static_cast<int16_t>(kept - table.begin());
}
} // namespace

// --- Lookups by id ------------------------------------------------------------

int16_t IndexCarburantId(int16_t id)
{
    // The answer is a slot number, not an id. The whole fixed table is searched, since free slots
    // may lie between used ones.
    return premier(GLLesCarburants, 1, kNbCarburants, [&](const tLibelle20 &e) { return e.id == id; });
}

int16_t IndexTypeParcoursId(int16_t id)
{
    return premier(GLLesTypesParcours, 1, kNbTypesParcours, [&](const tLibelle20 &e) { return e.id == id; });
}

int16_t IndexPaysId(int16_t id)
{
    return premier(GLLesPays, 1, kNbPays, [&](const tPays &e) { return e.id == id; });
}

int16_t IndexMonnaieId(int16_t id)
{
    return premier(GLLesMonnaies, 1, kNbMonnaies, [&](const tMonnaie &e) { return e.id == id; });
}

int16_t IndexCuveId(int16_t id)
{
    return premier(GLLesCuves, 1, kNbCuves, [&](const tCuve &e) { return e.id == id; });
}

// GLNbEntretiens is itself the index of the blank next-free row; the kinds in use lie in rows 1 to
// GLNbEntretiens - 1.
int16_t IndexEntretienId(int16_t id)
{
    return premier(GLLesEntretiens, 1, GLNbEntretiens, [&](const tLibelle30 &e) { return e.id == id; });
}

int16_t IndexVilleId(int32_t id)
{
    // Zero and negative ids name no city. Without this test an id of 0 could match a cleared row
    // and be answered as if it were a city.
    if (id <= 0)
        return 0;
    return premier(GLLesVilles, 1, GLNbVilles, [&](const tVille &e) { return e.id == id; });
}

int16_t IndexChampId(int16_t id)
{
    return premier(GLLesChamps, 1, GLNbChamps, [&](const tChamp &e) { return e.id == id; });
}

// The table's own upper bound ends the search, so no separate count is needed. The result points
// into the table itself, not at a copy, and is null when the field has no entry.
const tLibelle30 *entreeChamp(const GrowableArray<tLibelle30> &champs, int16_t idChamp)
{
    for (int i = 1; i <= champs.ubound(); ++i) {
        if (champs[i].id == idChamp)
            return &champs[i];
    }
    return nullptr;
}

tLibelle30 *entreeChamp(GrowableArray<tLibelle30> &champs, int16_t idChamp)
{
    // as_const picks the overload above; without it this function would call itself without end.
    // The const_cast only takes back the const added here, as the array was handed in as
    // modifiable.
    return const_cast<tLibelle30 *>(entreeChamp(std::as_const(champs), idChamp));
}

// --- Lookups by name ------------------------------------------------------------

int16_t IndexCarburant(const QString &name)
{
    // Trimmed once, ahead of the search. Letter case counts here, as it does for trip types,
    // countries, currencies, tanks and departments.
    const QString cherche = trimBlanks(name);
    return premier(GLLesCarburants, 1, kNbCarburants, [&](const tLibelle20 &e) { return e.nom.trimmed() == cherche; });
}

int16_t IndexTypeParcours(const QString &name)
{
    const QString cherche = trimBlanks(name);
    return premier(GLLesTypesParcours, 1, kNbTypesParcours,
                   [&](const tLibelle20 &e) { return e.nom.trimmed() == cherche; });
}

int16_t IndexPays(const QString &name)
{
    const QString cherche = trimBlanks(name);
    return premier(GLLesPays, 1, kNbPays, [&](const tPays &e) { return e.nom.trimmed() == cherche; });
}

int16_t IndexMonnaieParNom(const QString &name)
{
    const QString cherche = trimBlanks(name);
    return premier(GLLesMonnaies, 1, kNbMonnaies, [&](const tMonnaie &e) { return e.nom.trimmed() == cherche; });
}

int16_t IndexCuve(const QString &name)
{
    const QString cherche = trimBlanks(name);
    return premier(GLLesCuves, 1, kNbCuves, [&](const tCuve &e) { return e.nom.trimmed() == cherche; });
}

// countrySlot is a position in GLLesPays, not a country id. The result is the department's
// position within that country, so it means nothing without the country.
int16_t IndexDepartement(int countrySlot, const QString &name)
{
    const QString cherche = trimBlanks(name);
    return premier(GLLesPays[countrySlot].departements, 1, kNbDepartements,
                   [&](const FixedText<30> &d) { return d.trimmed() == cherche; });
}

int16_t IndexGroupe(const QString &name)
{
    // An empty name would equal the blank name of a free slot, so it is answered before the
    // search.
    if (name.isEmpty())
        return 0;
    const QString cherche = majuscules(name);
    return premier(GLLesGroupes, 1, NbMaxGroupes, [&](const tGroupe &g) { return majuscules(g.nom) == cherche; });
}

// The table is given a function instead of a finished key, so that the name is upper-cased in the
// locale the table passes in.
int16_t IndexEntretien(const QString &name)
{
    return static_cast<int16_t>(GLLesEntretiens.premiere(
        [&](const QLocale &locale) { return locale.toUpper(trimBlanks(name)); }, GLNbEntretiens));
}

// Name, department and country together make the key, so two cities of one name in different
// departments are told apart.
int16_t IndexVille(const QString &name, int16_t departement, int16_t idPays)
{
    return static_cast<int16_t>(GLLesVilles.premiere(
        [&](const QLocale &locale) {
            return CleVille{locale.toUpper(trimBlanks(name)), departement, idPays};
        },
        GLNbVilles));
}

// Unlike the lookups above, this one neither trims nor upper-cases the name it is given.
int16_t IndexChamp(const QString &name)
{
    return premier(GLLesChamps, 1, GLNbChamps, [&](const tChamp &c) { return c.nom.value() == name; });
}

// --- First free slot or row --------------------------------------------------------

int16_t PremierCarburantLibre()
{
    // A slot is free when its name is blank, whatever its id; 0 means that the table is full.
    return premier(GLLesCarburants, 1, kNbCarburants, [](const tLibelle20 &e) { return e.nom.isBlank(); });
}

int16_t PremierTypeParcoursLibre()
{
    return premier(GLLesTypesParcours, 1, kNbTypesParcours, [](const tLibelle20 &e) { return e.nom.isBlank(); });
}

int16_t PremiereMonnaieLibre()
{
    return premier(GLLesMonnaies, 1, kNbMonnaies, [](const tMonnaie &e) { return e.nom.isBlank(); });
}

int16_t PremierPaysLibre()
{
    return premier(GLLesPays, 1, kNbPays, [](const tPays &e) { return e.nom.isBlank(); });
}

int16_t PremierGroupeLibre()
{
    return premier(GLLesGroupes, 1, NbMaxGroupes, [](const tGroupe &e) { return e.nom.isBlank(); });
}

// An earlier gap is found first. With none, the search reaches the blank next-free row: with count
// 5 and rows 1 to 4 named, the answer is 5.
int16_t PremierEntretienLibre()
{
    return premier(GLLesEntretiens, 1, GLNbEntretiens, [](const tLibelle30 &e) { return e.libelle.isBlank(); });
}

int16_t PremiereVilleLibre()
{
    return premier(GLLesVilles, 1, GLNbVilles, [](const tVille &e) { return e.nom.isBlank(); });
}

// --- Counts and other queries -------------------------------------------------------

int16_t NombreCarburants()
{
    return compte(GLLesCarburants, 1, kNbCarburants);
}

int16_t NombreTypesParcours()
{
    return compte(GLLesTypesParcours, 1, kNbTypesParcours);
}

int16_t NombreMonnaies()
{
    return compte(GLLesMonnaies, 1, kNbMonnaies);
}

int16_t NombreCuves()
{
    return compte(GLLesCuves, 1, kNbCuves);
}

int16_t NombrePays()
{
    return compte(GLLesPays, 1, kNbPays);
}

int16_t NombreGroupes()
{
    return compte(GLLesGroupes, 1, NbMaxGroupes);
}

// A group's vehicle ids are packed from entry 1 and end at the first 0: ids 7, 3, 0, 9 count as 2.
// The bound is tested before the read, so a full list stops at NbMaxVehicules without reading past
// it.
int16_t NombreVehiculesGroupe(int groupSlot)
{
    const tGroupe &g = GLLesGroupes[groupSlot];
    int16_t n = 0;
    while (n < NbMaxVehicules && g.idVehicules[n + 1] != 0)
        ++n;
    return n;
}

int16_t NombreLignesReparation(int row)
{
    int16_t n = 0;
    // Here a 0 does not end the count: lines after an empty one are counted too.
    for (const tLigneReparation &ligne : GLLesReparations[row].lignes)
        n += ligne.idEntretien != 0 ? 1 : 0;
    return n;
}

bool VilleExiste(int32_t id)
{
    return premier(GLLesVilles, 1, GLNbVilles, [&](const tVille &v) { return v.id == id; }) != 0;
}

// Searching from the end gives the last operation in table order; no date is compared. Rows start
// at 0 here, so "none" has to be -1.
int16_t DerniereOperationCuve(int tankSlot)
{
    const int16_t id = GLLesCuves[tankSlot].id;
    for (int i = GLNbOperationsCuve - 1; i >= 0; --i) {
        if (GLLesOperationsCuve[i].idCuve == id)
            return static_cast<int16_t>(i);
    }
    return -1;
}

// --- In-use checks ----------------------------------------------------------------
// Besides the references the lists are known by, each check also looks at the
// other fuel of a fill-up, the place of a periodic cost and the kind a
// dependent periodic cost follows: deleting an entry they name would leave
// records pointing at nothing.

bool CarburantUtilise(const tLibelle20 &fuel)
{
    for (const tVehicule &v : GLLesVehicules) {
        if (v.idCarburant == fuel.id)
            return true;
    }
    for (const tCuve &c : GLLesCuves) {
        if (c.idCarburant == fuel.id)
            return true;
    }
    return unEnregistrement(GLLesPleins, GLNbPleins, [&](const tPlein &p) { return p.idAutreCarburant == fuel.id; });
}

bool TypeParcoursUtilise(const tLibelle20 &tripType)
{
    return unEnregistrement(GLLesPleins, GLNbPleins, [&](const tPlein &p) { return p.idTypeParcours == tripType.id; });
}

bool PaysUtilise(const tPays &country)
{
    const int16_t id = country.id;
    if (unEnregistrement(GLLesPleins, GLNbPleins, [&](const tPlein &p) { return p.idPays == id; }))
        return true;
    if (unEnregistrement(GLLesReparations, GLNbReparations, [&](const tReparation &r) { return r.idPays == id; }))
        return true;
    // Cities name their country too, so a country with a city in the list stays in use even when
    // no fill-up, repair or cost mentions it.
    for (int i = 1; i <= GLNbVilles; ++i) {
        if (std::as_const(GLLesVilles)[i].idPays == id)
            return true;
    }
    return unFraisVehicule([&](const tEntretienVehicule &f) { return f.idPays == id; });
}

bool VilleUtilisee(int32_t cityId)
{
    if (unEnregistrement(GLLesPleins, GLNbPleins, [&](const tPlein &p) { return p.idVille == cityId; }))
        return true;
    if (unEnregistrement(GLLesReparations, GLNbReparations, [&](const tReparation &r) { return r.idVille == cityId; }))
        return true;
    return unFraisVehicule([&](const tEntretienVehicule &f) { return f.idVille == cityId; });
}

bool EntretienUtilise(int16_t kindId)
{
    for (const tVehicule &v : GLLesVehicules) {
        for (const tEntretienVehicule &f : v.frais) {
            if (f.idEntretien == kindId)
                return true;
        }
    }
    if (unEnregistrement(GLLesReparations, GLNbReparations, [&](const tReparation &r) {
            return std::any_of(r.lignes.begin(), r.lignes.end(),
                               [&](const tLigneReparation &l) { return l.idEntretien == kindId; });
        }))
        return true;
    // The parent kind counts only while the cost is marked dependent; a parent id left in a cost
    // that no longer follows another is ignored.
    return unFraisVehicule(
        [&](const tEntretienVehicule &f) { return f.dependant != 0 && f.idEntretienParent == kindId; });
}

// Fill-ups are searched before repairs, and the first entry holding this value under this field
// ends the search.
bool ValeurChampUtilisee(const tChamp &field, const QString &value)
{
    if (unEnregistrement(GLLesPleins, GLNbPleins, [&](const tPlein &p) { return valeurDans(p, field.id, value); }))
        return true;
    return unEnregistrement(GLLesReparations, GLNbReparations,
                            [&](const tReparation &r) { return valeurDans(r, field.id, value); });
}

// --- Appends ------------------------------------------------------------------------

void AjouteVille(const QString &name, int16_t departement, int16_t idPays)
{
    const QString nom = trimBlanks(name);
    // A blank name marks a free row, so a city without a name could not be told from a gap.
    if (nom.isEmpty())
        return;
    // This check can throw, so it comes before any row, count or id is changed.
    assureAjout(GLNbVilles, GLProchainIdVille, 725);
    assureLigne(GLLesVilles, GLNbVilles);
    tVille &ville = GLLesVilles[GLNbVilles];
    ville.id = GLProchainIdVille;
    ville.nom = nom;
    ville.departement = departement;
    ville.idPays = idPays;
    // The row just filled was the next-free one, so raising the count makes the row after it the
    // next-free row. With count 5, row 5 is filled, the count becomes 6, and row 6 is then created
    // and blanked by the two calls below.
    ++GLNbVilles;
    ++GLProchainIdVille;
    GLLesVilles.redimPreserve(GLNbVilles);
    EffaceVille(GLNbVilles);
}

// The steps follow the order of AjouteVille: check, fill the next-free row, raise count and id,
// then create and blank the new next-free row.
void AjouteEntretien(const QString &name)
{
    assureAjout(GLNbEntretiens, GLProchainIdEntretien, 726);
    assureLigne(GLLesEntretiens, GLNbEntretiens);
    tLibelle30 &kind = GLLesEntretiens[GLNbEntretiens];
    kind.id = GLProchainIdEntretien;
    kind.libelle = trimBlanks(name);
    ++GLNbEntretiens;
    ++GLProchainIdEntretien;
    GLLesEntretiens.redimPreserve(GLNbEntretiens);
    EffaceEntretien(GLNbEntretiens);
}

// --- Emptying -------------------------------------------------------------------------

void EffaceCarburants()
{
    for (tLibelle20 &e : GLLesCarburants)
        e = tLibelle20{};
    // Old ids will be given out again from here, so a record kept with one of them could come to
    // name a different fuel.
    GLProchainIdCarburant = 0;
}

void EffaceTypesParcours()
{
    for (tLibelle20 &e : GLLesTypesParcours)
        e = tLibelle20{};
    GLProchainIdTypeParcours = 0;
}

void EffacePays()
{
    for (tPays &e : GLLesPays)
        e = tPays{};
    GLProchainIdPays = 0;
}

void EffaceMonnaies()
{
    for (tMonnaie &e : GLLesMonnaies)
        e = tMonnaie{};
    GLProchainIdMonnaie = 0;
}

void EffaceCuves()
{
    for (tCuve &c : GLLesCuves) {
        c.nom = QString();
        c.id = 0;
        c.capacite = 0;
        c.niveauAlerte = 0;
        c.niveau = 0;
    }
    // Tank ids start again at 1, whereas the four lists above reset theirs to 0.
    GLProchainIdCuve = 1;
}

void EffaceGroupes()
{
    for (int slot = 1; slot <= NbMaxGroupes; ++slot) {
        GLLesGroupes[slot].nom = QString();
        EffaceGroupeVehicules(slot);
    }
}

void EffaceGroupeVehicules(int groupSlot)
{
    // NombreVehiculesGroupe stops at the first 0, so the group counts as empty afterwards. Its
    // name is left as it is.
    for (int16_t &id : GLLesGroupes[groupSlot].idVehicules)
        id = 0;
}

// The row must exist. The count does not change, so clearing a row in the middle leaves a gap
// until RebuildVille closes it.
void EffaceVille(int row)
{
    GLLesVilles[row] = tVille{};
}

void EffaceEntretien(int row)
{
    GLLesEntretiens[row] = tLibelle30{};
}

// --- Gap closing ----------------------------------------------------------------------

void RebuildVille()
{
    GLTrap(QStringLiteral("RebuildVille"), [] {
        // If fermeLesTrous throws, the assignment does not happen and the old count stays.
        GLNbVilles = fermeLesTrous(GLLesVilles, GLNbVilles);
        GLLesVilles.redimPreserve(GLNbVilles);
        // The row at the new count may hold a nameless entry moved there by the partition, with
        // its old id, so it is cleared to serve as the next-free row.
        EffaceVille(GLNbVilles);
    });
}

// Kinds change rows but keep their ids, so references by id still hold, while a row index obtained
// before this call may point at another kind.
void RebuildEntretien()
{
    GLTrap(QStringLiteral("RebuildEntretien"), [] {
        GLNbEntretiens = fermeLesTrous(GLLesEntretiens, GLNbEntretiens);
        GLLesEntretiens.redimPreserve(GLNbEntretiens);
        EffaceEntretien(GLNbEntretiens);
    });
}

void RebuildGroupe()
{
    // Every named group moves to the front in its order, however many free
    // slots lie between them.
    GLTrap(QStringLiteral("RebuildGroupe"), [] {
        // next is the slot the next named group goes to. It never passes slot, so no group is
        // overwritten before it has been read: groups in slots 1, 4 and 6 end in 1, 2 and 3.
        int next = 1;
        for (int slot = 1; slot <= NbMaxGroupes; ++slot) {
            if (GLLesGroupes[slot].nom.isBlank())
                continue;
            if (slot != next)
                GLLesGroupes[next] = GLLesGroupes[slot];
            ++next;
        }
        // The slots behind the last kept group still hold the originals of groups copied forward;
        // left alone, those groups would appear twice.
        for (int slot = next; slot <= NbMaxGroupes; ++slot) {
            GLLesGroupes[slot].nom = QString();
            EffaceGroupeVehicules(slot);
        }
    });
}

void CompacteDatesEntretien(int vehicleSlot, int costSlot)
{
    // The set dates move to the front in their order, whatever the gaps.
    auto &dates = GLLesVehicules[vehicleSlot].frais[costSlot].datesSpecifiques;
    // An entry of 0 is an unset date. next never passes k, so the dates can be moved in place: 0,
    // A, 0, B becomes A, B, 0, 0 once the loop below has cleared the rest.
    int next = 1;
    for (int k = 1; k <= kNbDatesSpecifiques; ++k) {
        if (dates[k] == 0)
            continue;
        dates[next++] = dates[k];
    }
    for (int k = next; k <= kNbDatesSpecifiques; ++k)
        dates[k] = 0;
}
