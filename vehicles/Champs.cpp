/*
 * Deletes extra-field definitions and keeps the vehicles' choices and the stored fill-ups and
 * repairs in step with them. Position i of a vehicle's choices belongs to the definition in slot
 * i, while records refer to fields by id, so removing a definition shifts the choices but only
 * filters the records. For the edit of one vehicle, LigneChampVehicule rows carry the ticks, and
 * separate passes drop entries, write the choices and add entries. The passes over one vehicle's
 * records report through ChangementsChamps and leave BaseModifiee alone.
 */
#include "vehicles/Champs.h"

#include "platform/VbError.h"

#include <functional>

namespace {

using Choix = BoundedArray<tLibelle30, 1, NbMaxChamps>;

// Searches slots 1..GLNbChamps only, so the answer depends on the count being up to date. Ids of 0
// or less are refused first, because a definition without an id yet would otherwise match 0.
bool definitionExiste(int16_t id)
{
    if (id <= 0)
        return false;
    for (int slot = 1; slot <= GLNbChamps; ++slot) {
        if (GLLesChamps[slot].id == id)
            return true;
    }
    return false;
}

// Rebuilds a record's entries (elements 1..n; element 0 is never used)
// keeping those garde accepts, in order. Returns true when marque accepts a
// dropped one.
bool filtreValeurs(GrowableArray<tLibelle30> &champs, const std::function<bool(int16_t)> &garde,
                   const std::function<bool(int16_t)> &marque)
{
    // Element 0 exists from the start, so the first push_back lands at index 1. An input with no
    // elements comes out holding just element 0.
    GrowableArray<tLibelle30> gardes(1);
    if (champs.ubound() >= 0)
        gardes[0] = champs[0];
    bool marquee = false;
    for (int j = 1; j <= champs.ubound(); ++j) {
        // marque is asked only about entries garde refused. With ids 4, 7, 9 and a garde refusing
        // 7, the result is 4, 9 at indexes 1 and 2, and marque(7) decides the return value.
        if (garde(champs[j].id))
            gardes.push_back(champs[j]);
        else if (marque(champs[j].id))
            marquee = true;
    }
    champs = std::move(gardes);
    return marquee;
}

bool aValeur(const GrowableArray<tLibelle30> &champs, int16_t id)
{
    for (int j = 1; j <= champs.ubound(); ++j) {
        if (champs[j].id == id)
            return true;
    }
    return false;
}

void ajoute(GrowableArray<tLibelle30> &champs, int16_t id, const QString &valeur)
{
    // Without element 0 the new value would land at index 0, which aValeur skips.
    if (champs.ubound() < 0)
        champs.redimPreserve(0);
    champs.push_back(tLibelle30{id, valeur});
}

void decaleChoix(Choix &choix, int16_t slot, int16_t idSupprime)
{
    // With ids 5, 7, 9 at positions 1 to 3 and slot 2 deleted, positions 1 and 2 become 5 and 9.
    // The loop stops one short of NbMaxChamps because it reads position + 1.
    for (int position = slot; position < NbMaxChamps; ++position)
        choix[position] = choix[position + 1];
    choix[NbMaxChamps] = tLibelle30{};
    // A position out of step with the slots must not keep the deleted id either.
    for (tLibelle30 &c : choix) {
        if (idSupprime > 0 && c.id == idSupprime)
            c = tLibelle30{};
    }
}

// Record cannot be deduced from a lambda, so callers name it explicitly. Rows run from 0 to count
// - 1, unlike the definition slots.
template <typename Record>
void pourLesEnregistrements(GrowableArray<Record> &table, int count, int16_t idVehicule,
                            const std::function<void(Record &)> &action)
{
    for (int row = 0; row < count; ++row) {
        if (table[row].idVehicule == idVehicule)
            action(table[row]);
    }
}

} // namespace

bool ChampUtiliseParVehicule(const tChamp &champ)
{
    // Free positions hold id 0: a definition not yet validated is nobody's.
    if (champ.id <= 0)
        return false;
    for (const tVehicule &v : GLLesVehicules) {
        // Covers all positions up to NbMaxChamps, not just GLNbChamps, so a choice out of step
        // with the slots still counts.
        for (int j = 1; j <= NbMaxChamps; ++j) {
            if (v.champsPlein[j].id == champ.id || v.champsDepense[j].id == champ.id)
                return true;
        }
    }
    return false;
}

// Judges by the definitions as they stand at the call. Dropped entries are not reported and
// BaseModifiee is not set here; SupprimeChamp sets it itself.
void PurgeValeursChamps()
{
    const auto garde = [](int16_t id) { return definitionExiste(id); };
    const auto jamais = [](int16_t) { return false; };
    for (int row = 0; row < GLNbPleins; ++row)
        filtreValeurs(GLLesPleins[row].champs, garde, jamais);
    for (int row = 0; row < GLNbReparations; ++row)
        filtreValeurs(GLLesReparations[row].champs, garde, jamais);
}

void SupprimeChamp(int16_t slot)
{
    // A bad slot throws before any table has changed.
    if (slot < 1 || slot > GLNbChamps)
        throw VbError(VbErr::kSubscriptOutOfRange);
    // Read before the shift, which overwrites this slot.
    const int16_t idSupprime = GLLesChamps[slot].id;
    for (int s = slot + 1; s <= GLNbChamps; ++s)
        GLLesChamps[s - 1] = GLLesChamps[s];
    GLLesChamps[GLNbChamps] = tChamp{};
    --GLNbChamps;
    // Has to follow the shift and the lowered count: before them definitionExiste would still find
    // the deleted id and its values would stay.
    PurgeValeursChamps();
    for (tVehicule &v : GLLesVehicules) {
        decaleChoix(v.champsPlein, slot, idSupprime);
        decaleChoix(v.champsDepense, slot, idSupprime);
    }
    BaseModifiee = -1;
}

bool RetraitChampsNecessaire(const QList<LigneChampVehicule> &lignes)
{
    for (const LigneChampVehicule &l : lignes) {
        // A row with pleinAvant 7 and plein false gives true; a field that was not in use before
        // and is still unticked does not count.
        if ((!l.plein && l.pleinAvant > 0) || (!l.depense && l.depenseAvant > 0))
            return true;
    }
    return false;
}

void RetireValeursChampsVehicule(int16_t idVehicule, const QList<LigneChampVehicule> &lignes,
                                 ChangementsChamps &changements)
{
    // The member pointer picks the fill-up or the expense tick, so one search serves both. An id
    // without a row counts as unticked and its entry goes, but montre is then false too, so no
    // change is flagged.
    const auto coche = [&](int16_t id, bool LigneChampVehicule::*choix) {
        for (const LigneChampVehicule &l : lignes) {
            if (l.id == id)
                return l.*choix;
        }
        return false;
    };
    const auto montre = [&](int16_t id) {
        for (const LigneChampVehicule &l : lignes) {
            if (l.id == id)
                return true;
        }
        return false;
    };
    pourLesEnregistrements<tPlein>(GLLesPleins, GLNbPleins, idVehicule, [&](tPlein &p) {
        // The flag is only ever raised, so one ChangementsChamps can gather the results of several
        // calls.
        if (filtreValeurs(
                p.champs, [&](int16_t id) { return coche(id, &LigneChampVehicule::plein); }, montre))
            changements.pleins = true;
    });
    pourLesEnregistrements<tReparation>(GLLesReparations, GLNbReparations, idVehicule, [&](tReparation &r) {
        if (filtreValeurs(
                r.champs, [&](int16_t id) { return coche(id, &LigneChampVehicule::depense); }, montre))
            changements.depenses = true;
    });
}

void EcritChoixChampsVehicule(int16_t slot, const QList<LigneChampVehicule> &lignes)
{
    tVehicule &v = GLLesVehicules[slot];
    // Compares before writing, so unchanged rows leave BaseModifiee alone. Blanks around the
    // stored text do not count as a difference, and a row without a value control leaves that text
    // as it is.
    const auto ecrit = [](tLibelle30 &choix, const LigneChampVehicule &l, bool coche) {
        if (coche) {
            if (choix.id != l.id) {
                choix.id = l.id;
                BaseModifiee = -1;
            }
            if (l.aValeur && l.valeur != choix.libelle.trimmed()) {
                choix.libelle = l.valeur;
                BaseModifiee = -1;
            }
        } else if (choix.id != 0) {
            choix.id = 0;
            choix.libelle = QString();
            BaseModifiee = -1;
        }
    };
    for (qsizetype k = 0; k < lignes.size(); ++k) {
        // Row 0 goes to position 1. Positions after the last row are not touched, and there may be
        // at most NbMaxChamps rows.
        const int position = static_cast<int>(k) + 1;
        ecrit(v.champsPlein[position], lignes[k], lignes[k].plein);
        ecrit(v.champsDepense[position], lignes[k], lignes[k].depense);
    }
}

void AjouteValeursChampsVehicule(int16_t idVehicule, const QList<LigneChampVehicule> &lignes,
                                 ChangementsChamps &changements)
{
    pourLesEnregistrements<tPlein>(GLLesPleins, GLNbPleins, idVehicule, [&](tPlein &p) {
        for (const LigneChampVehicule &l : lignes) {
            // The search by id means a second call with the same rows adds nothing.
            if (l.plein && !aValeur(p.champs, l.id)) {
                ajoute(p.champs, l.id, l.valeur);
                changements.pleins = true;
            }
        }
    });
    pourLesEnregistrements<tReparation>(GLLesReparations, GLNbReparations, idVehicule, [&](tReparation &r) {
        for (const LigneChampVehicule &l : lignes) {
            if (l.depense && !aValeur(r.champs, l.id)) {
                ajoute(r.champs, l.id, l.valeur);
                changements.depenses = true;
            }
        }
    });
}
