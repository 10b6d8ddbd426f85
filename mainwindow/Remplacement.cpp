/*
 * Rewrites one field of a fill-up or expense that a search has hit and, once a run is over, puts
 * the tables and the grid back in order. The search kind and the field number decide whether the
 * record is pointed at another entry of a reference list or has part of a plain value substituted.
 * The new cell text comes back when the record really changed, and nothing otherwise. Meanwhile
 * the Bilan counts the changes, collects the vehicles to recompute and remembers a missing
 * separator. The closing step termine must come after the last replacement, because it sorts the
 * tables and so can invalidate the record indices a Demande carries.
 */
#include "mainwindow/Remplacement.h"

#include "core/GLError.h"
#include "core/OrvMesgBox.h"
#include "core/Settings.h"
#include "core/Translate.h"
#include "fillups/PleinCalculs.h"
#include "mainwindow/Grille.h"
#include "mainwindow/Recherche.h"
#include "mainwindow/RechercheEnregistrements.h"
#include "store/Tables.h"
#include "store/dataBase.h"

#include <QStringList>

#include <cmath>
#include <limits>

namespace Remplacement {

namespace {

using namespace Recherche;

void avertit(const QString &texte, int16_t flags, const QString &titre)
{
    OrvMesgBox(QStringLiteral("\r\n") + texte, flags, titre);
}

void aRecalculer(Bilan &bilan, int16_t idVehicule)
{
    // Each vehicle is kept once, so its chain is recomputed a single time at the end however many
    // of its fill-ups changed.
    if (!bilan.vehiculesARecalculer.contains(idVehicule))
        bilan.vehiculesARecalculer.append(idVehicule);
}

// A name lookup in which a blank name names nothing: it would otherwise find
// the first free slot, whose id 0 means "none".
template <typename Lookup> int16_t cherche(const QString &nom, Lookup lookup)
{
    // Only the test trims the name; the lookup receives it as given.
    return trimBlanks(nom).isEmpty() ? int16_t(0) : lookup(nom);
}

// --- Reference fields ---------------------------------------------------------------

struct VehiculeTrouve
{
    int16_t id = 0;
    QString texte;
};

std::optional<VehiculeTrouve> vehiculeNomme(const QString &texte)
{
    const int16_t slot = IndexVehiculeNomImmat(texte);
    // Slot 0 means the text names no vehicle, and an id below 1 marks an entry that no record can
    // refer to.
    if (slot == 0 || GLLesVehicules[slot].id < 1)
        return std::nullopt;
    const tVehicule &v = GLLesVehicules[slot];
    QString nom = v.nom.trimmed();
    // The returned text has to follow the grid's display option: with the option at 1, a vehicle
    // named Van registered 123 AB gives "Van (123 AB)", otherwise just "Van".
    if (GLAffiche_immatriculation_avec_nom_dans_grille == 1)
        nom += QStringLiteral(" (") + v.immatriculation.trimmed() + QLatin1Char(')');
    return VehiculeTrouve{v.id, nom};
}

// A place as the records hold it, and the text its cell shows.
struct Lieu
{
    int16_t idPays = 0;
    int16_t departement = 0;
    int32_t idVille = 0;
    QString texte;
};

std::optional<Lieu> pays(const QString &texte)
{
    const int16_t slot = cherche(texte, IndexPays);
    if (slot == 0 || GLLesPays[slot].id < 1)
        return std::nullopt;
    // Department and town are set to 0 on purpose: both belong to a country, so the old ones would
    // not fit the new country.
    return Lieu{GLLesPays[slot].id, 0, 0, GLLesPays[slot].nom.trimmed()};
}

// "department * country": the country's slot and the department's number.
std::optional<std::pair<int16_t, int16_t>> departementDuPays(const QString &nomDepartement, const QString &nomPays)
{
    // The country is resolved first because department names are searched within that country's
    // slot.
    const int16_t slot = cherche(nomPays, IndexPays);
    if (slot == 0 || GLLesPays[slot].id < 1)
        return std::nullopt;
    const int16_t numero = cherche(nomDepartement, [slot](const QString &nom) { return IndexDepartement(slot, nom); });
    if (numero == 0)
        return std::nullopt;
    return std::pair{slot, numero};
}

std::optional<Lieu> departement(const QString &texte, Bilan &bilan)
{
    const auto parties = partiesLieu(texte, 2);
    if (!parties) {
        // Only noted here. The message waits for termine, so a run over many records shows it once
        // instead of at each record.
        bilan.separateurManquant = true;
        return std::nullopt;
    }
    const auto trouve = departementDuPays(parties->at(0), parties->at(1));
    if (!trouve)
        return std::nullopt;
    const auto [slot, numero] = *trouve;
    // The town becomes 0, since a town of the former department would contradict the new one.
    return Lieu{GLLesPays[slot].id, numero, 0, GLLesPays[slot].departements[numero].trimmed()};
}

// "city * department * country".
std::optional<Lieu> ville(const QString &texte, Bilan &bilan)
{
    const auto parties = partiesLieu(texte, 3);
    if (!parties) {
        bilan.separateurManquant = true;
        return std::nullopt;
    }
    const auto trouve = departementDuPays(parties->at(1), parties->at(2));
    if (!trouve)
        return std::nullopt;
    const auto [slot, numero] = *trouve;
    // The town must match by name, department number and country id together, so a town of the
    // same name in another department is not taken.
    const int16_t ligne =
        cherche(parties->at(0), [&](const QString &nom) { return IndexVille(nom, numero, GLLesPays[slot].id); });
    if (ligne == 0)
        return std::nullopt;
    const tVille &v = GLLesVilles[ligne];
    return Lieu{v.idPays, v.departement, v.id, v.nom.trimmed()};
}

// The place a country, department or town replacement names.
std::optional<Lieu> lieuDemande(const Demande &d, Bilan &bilan)
{
    // The callers come here for the country, department and town kinds alone, so the default
    // branch stands for the town.
    switch (d.genre) {
    case kPays:
        return pays(d.texteRemplacement);
    case kDepartement:
        return departement(d.texteRemplacement, bilan);
    default:
        return ville(d.texteRemplacement, bilan);
    }
}

// The field number of the place kind's column: country, department or town.
int16_t champDuLieu(int16_t genre, int16_t champPays, int16_t champDepartement, int16_t champVille)
{
    return genre == kPays ? champPays : genre == kDepartement ? champDepartement : champVille;
}

// A new vehicle for a record; its cell text when the vehicle changed.
std::optional<QString> remplaceVehicule(int16_t &idVehicule, const Demande &d)
{
    const auto v = vehiculeNomme(d.texteRemplacement);
    // Choosing the vehicle the record already has is no change, so it is neither counted nor
    // queued for recomputing.
    if (!v || v->id == idVehicule)
        return std::nullopt;
    idVehicule = v->id;
    return v->texte;
}

// Writes a place into a record; true when it changed.
bool placeLieu(const Lieu &lieu, int16_t &idPays, int16_t &numero, int32_t &idVille)
{
    // All three parts are compared, not just the one searched for. A record holding country 5,
    // department 12 and town 300 does change when the replacement is country 5, because department
    // and town go to 0.
    if (idPays == lieu.idPays && numero == lieu.departement && idVille == lieu.idVille)
        return false;
    idPays = lieu.idPays;
    numero = lieu.departement;
    idVille = lieu.idVille;
    return true;
}

std::optional<QString> remplaceLieu(const std::optional<Lieu> &lieu, int16_t &idPays, int16_t &numero, int32_t &idVille)
{
    if (!lieu || !placeLieu(*lieu, idPays, numero, idVille))
        return std::nullopt;
    // The text is that of the searched column alone, even when the other place fields of the
    // record changed as well.
    return lieu->texte;
}

// A trip type or a fuel (tLibelle20 lists): the id of the named entry.
template <typename Lookup, typename Table>
std::optional<QString> remplaceLibelle(const QString &texte, Lookup lookup, const Table &table, int16_t &id)
{
    // The lookup gives a position in the list, whereas the record stores the entry's id; the
    // comparison and the assignment therefore go through table[slot].id.
    const int16_t slot = cherche(texte, lookup);
    if (slot == 0 || table[slot].id < 1 || table[slot].id == id)
        return std::nullopt;
    id = table[slot].id;
    return table[slot].nom.trimmed();
}

// Every used line of the searched kind gets the replacement kind; the cell
// lists the kinds of all used lines.
std::optional<QString> remplaceEntretiens(tReparation &r, const Demande &d)
{
    const int16_t ancien = cherche(d.texteRecherche, IndexEntretien);
    const int16_t nouveau = cherche(d.texteRemplacement, IndexEntretien);
    if (ancien == 0 || nouveau == 0)
        return std::nullopt;
    // Both names are resolved to ids before any line is touched, so an unknown kind or twice the
    // same kind leaves the expense as it was.
    const int16_t idAncien = GLLesEntretiens[ancien].id;
    const int16_t idNouveau = GLLesEntretiens[nouveau].id;
    if (idAncien < 1 || idNouveau < 1 || idAncien == idNouveau)
        return std::nullopt;
    bool change = false;
    QStringList noms;
    // Lines are counted from 1 and the used ones sit at the front: the first line without a kind
    // ends the walk.
    for (int i = 1; i <= kNbLignesReparation && r.lignes[i].idEntretien >= 1; ++i) {
        int16_t &id = r.lignes[i].idEntretien;
        if (id == idAncien) {
            id = idNouveau;
            change = true;
        }
        const int16_t ligne = IndexEntretienId(id);
        // The name is looked up after the id was exchanged, so the list already shows the new
        // kind. A kind missing from the table is shown as message 156.
        noms << (ligne > 0 ? GLLesEntretiens[ligne].libelle.trimmed() : Msg(156));
    }
    if (!change)
        return std::nullopt;
    // With lines Tyres and Oil, replacing Oil by Brakes gives "Tyres+Brakes".
    return noms.join(QLatin1Char('+'));
}

// --- Plain columns ------------------------------------------------------------------

// The field's text with the first occurrence of the search text, exactly as
// typed, replaced; nothing when it does not occur or the text stays the same.
std::optional<QString> substitue(const QString &texteChamp, const Demande &d)
{
    // An empty search text would be found at position 0 and the replacement would be put in front
    // of the value.
    if (d.texteRecherche.isEmpty())
        return std::nullopt;
    const qsizetype position = texteChamp.indexOf(d.texteRecherche, 0, Qt::CaseSensitive);
    if (position < 0)
        return std::nullopt;
    QString nouveau = texteChamp;
    // Replaces by position and length, so later occurrences stay: searching 12 and replacing by 15
    // turns 12120 into 15120, and only a further pass could touch more.
    nouveau.replace(position, d.texteRecherche.size(), d.texteRemplacement);
    if (nouveau == texteChamp)
        return std::nullopt;
    return nouveau;
}

std::optional<QString> remplaceDate(OleDate &date, const Demande &d)
{
    // The date is turned into text, edited as text and read back; the record is written only if
    // the result still reads as a date.
    const auto nouveau = substitue(Recherche::texteDate(date), d);
    if (!nouveau)
        return std::nullopt;
    const auto valeur = Recherche::lireDate(*nouveau);
    if (!valeur) {
        avertit(QStringLiteral("La nouvelle expression doit être une date !"), 16, QStringLiteral("Erreur !"));
        return std::nullopt;
    }
    if (*valeur == date)
        return std::nullopt;
    date = *valeur;
    // The text is made again from the stored date, so the cell shows the usual form even if the
    // edited text was written differently.
    return Recherche::texteDate(date);
}

// The odometer in double precision, the other numbers in single.
template <typename T> std::optional<QString> remplaceNombre(T &champ, const Demande &d)
{
    const auto nouveau = substitue(Recherche::texteNombre(champ), d);
    if (!nouveau)
        return std::nullopt;
    const auto valeur = Recherche::lireNombre(*nouveau);
    // The range is checked before the conversion below, because converting a double beyond the
    // range of a float is undefined behaviour. For a double field the same test only stops
    // infinite values.
    if (!valeur || std::fabs(*valeur) > static_cast<double>(std::numeric_limits<T>::max())) {
        avertit(Msg(238), 16, Msg(2));
        return std::nullopt;
    }
    const T lu = static_cast<T>(*valeur);
    // Compared after the conversion to the field's own type: a difference too small for single
    // precision disappears and counts as no change.
    if (lu == champ)
        return std::nullopt;
    champ = lu;
    return Recherche::texteNombre(champ);
}

// A comment or an extra field's value: the new text stored, cut to its width.
template <int N> std::optional<QString> remplaceTexte(FixedText<N> &champ, const Demande &d)
{
    const auto nouveau = substitue(champ.trimmed(), d);
    if (!nouveau)
        return std::nullopt;
    // The cut comes before the comparison, so a substitution that only affects characters beyond
    // the width N is not reported as a change.
    const FixedText<N> valeur(*nouveau);
    if (valeur == champ)
        return std::nullopt;
    champ = valeur;
    return champ.trimmed();
}

// --- Extra fields -------------------------------------------------------------------

// The first value entry of the searched field whose whole text is the search
// text gets the replacement text.
std::optional<QString> remplaceChamp(GrowableArray<tLibelle30> &champs, const Demande &d)
{
    if (d.idChampRecherche == 0)
        return std::nullopt;
    // Both sides are normalised in the same way, with the case option, so an entry is compared as
    // a whole under the rules of the search and not by substring.
    const QString recherche = Recherche::normaliseTexte(d.texteRecherche, d.casse);
    for (int i = 1; i <= champs.ubound(); ++i) {
        tLibelle30 &entree = champs[i];
        if (entree.id != d.idChampRecherche || Recherche::normaliseTexte(entree.libelle.value(), d.casse) != recherche)
            continue;
        const FixedText<30> valeur(trimBlanks(d.texteRemplacement));
        // The search stops at the first matching entry even if it already holds the replacement;
        // later entries are not tried.
        if (valeur == entree.libelle)
            return std::nullopt;
        entree.libelle = valeur;
        return entree.libelle.trimmed();
    }
    return std::nullopt;
}

// The value entry of the extra field shown by field number champ of the
// expense grid, none when that number names no defined field.
tLibelle30 *entreeChampDepense(tReparation &r, int16_t champ)
{
    // Extra fields are numbered after the fixed columns: with kChamps at 10, field number 13 is
    // definition slot 3. Numbers up to 10 give a slot below 1 and are turned away, which also
    // keeps the fixed columns out.
    const int definition = champ - ChampReparation::kChamps;
    if (definition < 1 || definition > GLNbChamps || GLLesChamps[definition].id < 1)
        return nullptr;
    return entreeChamp(r.champs, GLLesChamps[definition].id);
}

void colonneNonRemplacable()
{
    avertit(Msg(299), 48, Msg(1));
}

// --- One record -------------------------------------------------------------------------

std::optional<QString> remplacePlein(tPlein &p, const Demande &d, Bilan &bilan)
{
    // For the reference kinds the field number must be the column that belongs to the kind; a hit
    // in another column leaves the record alone without a message.
    switch (d.genre) {
    case kVehicule: {
        if (d.champ != ChampPlein::kVehicule)
            return std::nullopt;
        // Saved before the call, because remplaceVehicule writes the new id straight into the
        // record.
        const int16_t ancien = p.idVehicule;
        const auto texte = remplaceVehicule(p.idVehicule, d);
        if (texte) {
            // The fill-up leaves one chain and joins another: both are recomputed.
            aRecalculer(bilan, ancien);
            aRecalculer(bilan, p.idVehicule);
        }
        return texte;
    }
    case kParcours:
        if (d.champ != ChampPlein::kParcours)
            return std::nullopt;
        return remplaceLibelle(d.texteRemplacement, IndexTypeParcours, GLLesTypesParcours, p.idTypeParcours);
    case kCarburant: {
        if (d.champ != ChampPlein::kCarburant)
            return std::nullopt;
        // The replacement fuel is looked up here ahead of the real exchange so that an unknown
        // name ends quietly, before the message about the record's own fuel can appear.
        const int16_t slot = cherche(d.texteRemplacement, IndexCarburant);
        if (slot == 0 || GLLesCarburants[slot].id < 1)
            return std::nullopt;
        // A fill-up without an entry in idAutreCarburant has no id to exchange, so the replacement
        // is refused with message 253.
        if (p.idAutreCarburant < 1) {
            OrvMesgBox(Msg(253), 64, Msg(1));
            return std::nullopt;
        }
        return remplaceLibelle(d.texteRemplacement, IndexCarburant, GLLesCarburants, p.idAutreCarburant);
    }
    case kPays:
    case kDepartement:
    case kVille:
        if (d.champ != champDuLieu(d.genre, ChampPlein::kPays, ChampPlein::kDepartement, ChampPlein::kVille))
            return std::nullopt;
        return remplaceLieu(lieuDemande(d, bilan), p.idPays, p.departement, p.idVille);
    case kChampSupplementaire:
        return remplaceChamp(p.champs, d);
    case kAutresColonnes: {
        std::optional<QString> texte;
        // Set by the columns that take part in the vehicle's chain; it has effect only when the
        // replacement succeeded.
        bool chaine = false;
        switch (d.champ) {
        case ChampPlein::kDate:
            texte = remplaceDate(p.datePlein, d);
            chaine = true;
            break;
        case ChampPlein::kKilometrage:
            texte = remplaceNombre(p.kilometrage, d);
            chaine = true;
            break;
        case ChampPlein::kQuantite:
            texte = remplaceNombre(p.quantite, d);
            chaine = true;
            break;
        case ChampPlein::kPrixUnitaire:
            // Price, amount and consumption are replaced on their own: no other field is derived
            // from them here and no chain is queued.
            texte = remplaceNombre(p.prixUnitaire, d);
            break;
        case ChampPlein::kMontant:
            texte = remplaceNombre(p.montant, d);
            break;
        case ChampPlein::kConsommation:
            texte = remplaceNombre(p.consommation, d);
            break;
        case ChampPlein::kCommentaire:
            texte = remplaceTexte(p.commentaire, d);
            break;
        default:
            colonneNonRemplacable();
            return std::nullopt;
        }
        // A new date, odometer or quantity changes the distances and
        // consumptions of the vehicle's chain.
        if (texte && chaine)
            aRecalculer(bilan, p.idVehicule);
        return texte;
    }
    default:
        return std::nullopt;
    }
}

std::optional<QString> remplaceDepense(tReparation &r, const Demande &d, Bilan &bilan)
{
    // Unlike a fill-up, an expense queues no vehicle for recomputing, even when its vehicle, date
    // or odometer changes; bilan is only needed for the missing separator of a place. Trip type
    // and fuel have no case here and change nothing.
    switch (d.genre) {
    case kDepense:
        if (d.champ != ChampReparation::kDepenses)
            return std::nullopt;
        return remplaceEntretiens(r, d);
    case kVehicule:
        if (d.champ != ChampReparation::kVehicule)
            return std::nullopt;
        return remplaceVehicule(r.idVehicule, d);
    case kPays:
    case kDepartement:
    case kVille:
        if (d.champ != champDuLieu(d.genre, ChampReparation::kPays, ChampReparation::kDepartement,
                                   ChampReparation::kVille))
            return std::nullopt;
        return remplaceLieu(lieuDemande(d, bilan), r.idPays, r.departement, r.idVille);
    case kChampSupplementaire:
        return remplaceChamp(r.champs, d);
    case kAutresColonnes:
        switch (d.champ) {
        case ChampReparation::kDate:
            return remplaceDate(r.dateReparation, d);
        case ChampReparation::kKilometrage:
            return remplaceNombre(r.kilometrage, d);
        case ChampReparation::kMontant:
            return remplaceNombre(r.montant, d);
        case ChampReparation::kCommentaire:
            return remplaceTexte(r.commentaire, d);
        default:
            // The stored value, not its lower-cased search form, is what
            // the substitution rewrites.
            if (tLibelle30 *entree = entreeChampDepense(r, d.champ))
                return remplaceTexte(entree->libelle, d);
            colonneNonRemplacable();
            return std::nullopt;
        }
    default:
        return std::nullopt;
    }
}

} // namespace

std::optional<QString> remplacer(const Demande &demande, Bilan &bilan)
{
    // Declared outside the trapped body, which fills it by reference; an index outside the table
    // leaves it without a value.
    std::optional<QString> texte;
    GLTrap(QStringLiteral("remplacer"), [&] {
        if (demande.pleins) {
            if (demande.index >= 0 && demande.index < GLNbPleins)
                texte = remplacePlein(GLLesPleins[demande.index], demande, bilan);
        } else if (demande.index >= 0 && demande.index < GLNbReparations) {
            texte = remplaceDepense(GLLesReparations[demande.index], demande, bilan);
        }
    });
    // Tests whether there is a text, not whether it is empty: a comment replaced by nothing gives
    // an empty text and still counts as one replacement.
    if (texte)
        ++bilan.nbRemplacements;
    return texte;
}

void termine(bool pleins, Bilan &bilan)
{
    // Handled before the early return below, since a missing separator prevents the replacement
    // and the count may well be 0. The flag is cleared so that the message is not repeated for the
    // same Bilan.
    if (bilan.separateurManquant) {
        OrvMesgBox(Msg(489), 48, Msg(1));
        bilan.separateurManquant = false;
    }
    // Without any replacement the sort, the redraw and the modified mark are all skipped.
    if (bilan.nbRemplacements <= 0)
        return;
    if (pleins) {
        // A replaced date can move a fill-up to another place in the table, so indices taken
        // before this call may no longer name the same records.
        TriPlein();
        // After the sort, so each chain is walked in its new order.
        for (const int16_t idVehicule : bilan.vehiculesARecalculer)
            recalculeChaine(idVehicule, 0);
        RefreshGrille(-1);
    } else {
        // Expenses need the sort and the redraw alone, as remplaceDepense queues no vehicles.
        TriReparation();
        RefreshGrille(0);
    }
    // Only the vehicle list is emptied; nbRemplacements keeps its value and can still be read
    // after the call.
    bilan.vehiculesARecalculer.clear();
    BaseModifiee = -1;
}

} // namespace Remplacement
