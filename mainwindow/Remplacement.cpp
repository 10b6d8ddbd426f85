#include "mainwindow/Remplacement.h"

#include "core/GLError.h"
#include "core/OrvMesgBox.h"
#include "core/Settings.h"
#include "core/Translate.h"
#include "fillups/PleinCalculs.h"
#include "mainwindow/Grille.h"
#include "mainwindow/Recherche.h"
#include "store/Tables.h"
#include "store/dataBase.h"

#include <QStringList>

#include <cmath>
#include <limits>

namespace Remplacement {

namespace {

const QString kSeparateur = QStringLiteral(" * ");

// Field numbers in the built-in column orders.
namespace ChampPlein {
constexpr int16_t Date = 2, Vehicule = 3, Kilometrage = 4, Quantite = 6, PrixUnitaire = 7, Montant = 8,
                  Consommation = 9, TypeParcours = 10, Ville = 11, Departement = 12, Pays = 13, Commentaire = 14,
                  Carburant = 15;
}
namespace ChampDepense {
constexpr int16_t Date = 2, Vehicule = 3, Kilometrage = 4, Montant = 5, Entretiens = 6, Ville = 7, Departement = 8,
                  Pays = 9, Commentaire = 10;
}

namespace Genre {
constexpr int16_t Vehicule = 0, TypeParcours = 1, Entretien = 2, Pays = 3, Departement = 4, Ville = 5, Carburant = 6,
                  ChampSupplementaire = 7, AutresColonnes = 8;
}

void avertit(const QString &texte, int16_t flags, const QString &titre)
{
    OrvMesgBox(QStringLiteral("\r\n") + texte, flags, titre);
}

void aRecalculer(Bilan &bilan, int16_t idVehicule)
{
    if (!bilan.vehiculesARecalculer.contains(idVehicule))
        bilan.vehiculesARecalculer.append(idVehicule);
}

// A name lookup in which a blank name names nothing: it would otherwise find
// the first free slot, whose id 0 means "none".
template <typename Lookup> int16_t cherche(const QString &nom, Lookup lookup)
{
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
    if (slot == 0 || GLLesVehicules[slot].id < 1)
        return std::nullopt;
    const tVehicule &v = GLLesVehicules[slot];
    QString nom = v.nom.trimmed();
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
    return Lieu{GLLesPays[slot].id, 0, 0, GLLesPays[slot].nom.trimmed()};
}

// "department * country".
std::optional<Lieu> departement(const QString &texte, Bilan &bilan)
{
    const qsizetype separateur = texte.indexOf(kSeparateur);
    if (separateur < 0) {
        bilan.separateurManquant = true;
        return std::nullopt;
    }
    const int16_t slot = cherche(texte.mid(separateur + kSeparateur.size()), IndexPays);
    if (slot == 0 || GLLesPays[slot].id < 1)
        return std::nullopt;
    const int16_t numero =
        cherche(texte.left(separateur), [slot](const QString &nom) { return IndexDepartement(slot, nom); });
    if (numero == 0)
        return std::nullopt;
    return Lieu{GLLesPays[slot].id, numero, 0, GLLesPays[slot].departements[numero].trimmed()};
}

// "city * department * country".
std::optional<Lieu> ville(const QString &texte, Bilan &bilan)
{
    const qsizetype premier = texte.indexOf(kSeparateur);
    const qsizetype second = premier < 0 ? -1 : texte.indexOf(kSeparateur, premier + kSeparateur.size());
    if (second < 0) {
        bilan.separateurManquant = true;
        return std::nullopt;
    }
    const QString nomVille = texte.left(premier);
    const QString nomDepartement = texte.mid(premier + kSeparateur.size(), second - premier - kSeparateur.size());
    const int16_t slot = cherche(texte.mid(second + kSeparateur.size()), IndexPays);
    if (slot == 0 || GLLesPays[slot].id < 1)
        return std::nullopt;
    const int16_t numero = cherche(nomDepartement, [slot](const QString &nom) { return IndexDepartement(slot, nom); });
    if (numero == 0)
        return std::nullopt;
    const int16_t ligne =
        cherche(nomVille, [&](const QString &nom) { return IndexVille(nom, numero, GLLesPays[slot].id); });
    if (ligne == 0)
        return std::nullopt;
    const tVille &v = GLLesVilles[ligne];
    return Lieu{v.idPays, v.departement, v.id, v.nom.trimmed()};
}

// Writes a place into a record; true when it changed.
bool placeLieu(const Lieu &lieu, int16_t &idPays, int16_t &numero, int32_t &idVille)
{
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
    return lieu->texte;
}

// A trip type or a fuel (tLibelle20 lists): the id of the named entry.
template <typename Lookup, typename Table>
std::optional<QString> remplaceLibelle(const QString &texte, Lookup lookup, const Table &table, int16_t &id)
{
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
    const int16_t idAncien = GLLesEntretiens[ancien].id;
    const int16_t idNouveau = GLLesEntretiens[nouveau].id;
    if (idAncien < 1 || idNouveau < 1 || idAncien == idNouveau)
        return std::nullopt;
    bool change = false;
    QStringList noms;
    for (int i = 1; i <= kNbLignesReparation && r.lignes[i].idEntretien >= 1; ++i) {
        int16_t &id = r.lignes[i].idEntretien;
        if (id == idAncien) {
            id = idNouveau;
            change = true;
        }
        const int16_t ligne = IndexEntretienId(id);
        noms << (ligne > 0 ? GLLesEntretiens[ligne].libelle.trimmed() : Msg(156));
    }
    if (!change)
        return std::nullopt;
    return noms.join(QLatin1Char('+'));
}

// --- Plain columns ------------------------------------------------------------------

// The field's text with the first occurrence of the search text, exactly as
// typed, replaced; nothing when it does not occur or the text stays the same.
std::optional<QString> substitue(const QString &texteChamp, const Demande &d)
{
    if (d.texteRecherche.isEmpty())
        return std::nullopt;
    const qsizetype position = texteChamp.indexOf(d.texteRecherche, 0, Qt::CaseSensitive);
    if (position < 0)
        return std::nullopt;
    QString nouveau = texteChamp;
    nouveau.replace(position, d.texteRecherche.size(), d.texteRemplacement);
    if (nouveau == texteChamp)
        return std::nullopt;
    return nouveau;
}

std::optional<QString> remplaceDate(OleDate &date, const Demande &d)
{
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
    return Recherche::texteDate(date);
}

// The odometer in double precision, the other numbers in single.
template <typename T> std::optional<QString> remplaceNombre(T &champ, const Demande &d)
{
    const auto nouveau = substitue(Recherche::texteNombre(champ), d);
    if (!nouveau)
        return std::nullopt;
    const auto valeur = Recherche::lireNombre(*nouveau);
    if (!valeur || std::fabs(*valeur) > static_cast<double>(std::numeric_limits<T>::max())) {
        avertit(Msg(238), 16, Msg(2));
        return std::nullopt;
    }
    const T lu = static_cast<T>(*valeur);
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
    const QString recherche = Recherche::normaliseTexte(d.texteRecherche, d.casse);
    for (int i = 1; i <= champs.ubound(); ++i) {
        tLibelle30 &entree = champs[i];
        if (entree.id != d.idChampRecherche || Recherche::normaliseTexte(entree.libelle.value(), d.casse) != recherche)
            continue;
        const FixedText<30> valeur(trimBlanks(d.texteRemplacement));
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
    const int definition = champ - ChampDepense::Commentaire;
    if (definition < 1 || definition > GLNbChamps || GLLesChamps[definition].id < 1)
        return nullptr;
    for (int i = 1; i <= r.champs.ubound(); ++i) {
        if (r.champs[i].id == GLLesChamps[definition].id)
            return &r.champs[i];
    }
    return nullptr;
}

void colonneNonRemplacable()
{
    avertit(Msg(299), 48, Msg(1));
}

// --- One record -------------------------------------------------------------------------

std::optional<QString> remplacePlein(tPlein &p, const Demande &d, Bilan &bilan)
{
    using namespace ChampPlein;
    switch (d.genre) {
    case Genre::Vehicule: {
        if (d.champ != Vehicule)
            return std::nullopt;
        const auto v = vehiculeNomme(d.texteRemplacement);
        if (!v || v->id == p.idVehicule)
            return std::nullopt;
        // The fill-up leaves one chain and joins another: both are recomputed.
        aRecalculer(bilan, p.idVehicule);
        aRecalculer(bilan, v->id);
        p.idVehicule = v->id;
        return v->texte;
    }
    case Genre::TypeParcours:
        if (d.champ != TypeParcours)
            return std::nullopt;
        return remplaceLibelle(d.texteRemplacement, IndexTypeParcours, GLLesTypesParcours, p.idTypeParcours);
    case Genre::Carburant: {
        if (d.champ != Carburant)
            return std::nullopt;
        const int16_t slot = cherche(d.texteRemplacement, IndexCarburant);
        if (slot == 0 || GLLesCarburants[slot].id < 1)
            return std::nullopt;
        if (p.idAutreCarburant < 1) {
            OrvMesgBox(Msg(253), 64, Msg(1));
            return std::nullopt;
        }
        return remplaceLibelle(d.texteRemplacement, IndexCarburant, GLLesCarburants, p.idAutreCarburant);
    }
    case Genre::Pays:
        if (d.champ != Pays)
            return std::nullopt;
        return remplaceLieu(pays(d.texteRemplacement), p.idPays, p.departement, p.idVille);
    case Genre::Departement:
        if (d.champ != Departement)
            return std::nullopt;
        return remplaceLieu(departement(d.texteRemplacement, bilan), p.idPays, p.departement, p.idVille);
    case Genre::Ville:
        if (d.champ != Ville)
            return std::nullopt;
        return remplaceLieu(ville(d.texteRemplacement, bilan), p.idPays, p.departement, p.idVille);
    case Genre::ChampSupplementaire:
        return remplaceChamp(p.champs, d);
    case Genre::AutresColonnes: {
        std::optional<QString> texte;
        bool chaine = false;
        switch (d.champ) {
        case Date:
            texte = remplaceDate(p.datePlein, d);
            chaine = true;
            break;
        case Kilometrage:
            texte = remplaceNombre(p.kilometrage, d);
            chaine = true;
            break;
        case Quantite:
            texte = remplaceNombre(p.quantite, d);
            chaine = true;
            break;
        case PrixUnitaire:
            texte = remplaceNombre(p.prixUnitaire, d);
            break;
        case Montant:
            texte = remplaceNombre(p.montant, d);
            break;
        case Consommation:
            texte = remplaceNombre(p.consommation, d);
            break;
        case Commentaire:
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
    using namespace ChampDepense;
    switch (d.genre) {
    case Genre::Entretien:
        if (d.champ != Entretiens)
            return std::nullopt;
        return remplaceEntretiens(r, d);
    case Genre::Vehicule: {
        if (d.champ != Vehicule)
            return std::nullopt;
        const auto v = vehiculeNomme(d.texteRemplacement);
        if (!v || v->id == r.idVehicule)
            return std::nullopt;
        r.idVehicule = v->id;
        return v->texte;
    }
    case Genre::Pays:
        if (d.champ != Pays)
            return std::nullopt;
        return remplaceLieu(pays(d.texteRemplacement), r.idPays, r.departement, r.idVille);
    case Genre::Departement:
        if (d.champ != Departement)
            return std::nullopt;
        return remplaceLieu(departement(d.texteRemplacement, bilan), r.idPays, r.departement, r.idVille);
    case Genre::Ville:
        if (d.champ != Ville)
            return std::nullopt;
        return remplaceLieu(ville(d.texteRemplacement, bilan), r.idPays, r.departement, r.idVille);
    case Genre::ChampSupplementaire:
        return remplaceChamp(r.champs, d);
    case Genre::AutresColonnes:
        switch (d.champ) {
        case Date:
            return remplaceDate(r.dateReparation, d);
        case Kilometrage:
            return remplaceNombre(r.kilometrage, d);
        case Montant:
            return remplaceNombre(r.montant, d);
        case Commentaire:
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
    std::optional<QString> texte;
    GLTrap(QStringLiteral("remplacer"), [&] {
        if (demande.pleins) {
            if (demande.index >= 0 && demande.index < GLNbPleins)
                texte = remplacePlein(GLLesPleins[demande.index], demande, bilan);
        } else if (demande.index >= 0 && demande.index < GLNbReparations) {
            texte = remplaceDepense(GLLesReparations[demande.index], demande, bilan);
        }
    });
    if (texte)
        ++bilan.nbRemplacements;
    return texte;
}

void termine(bool pleins, Bilan &bilan)
{
    if (bilan.separateurManquant) {
        OrvMesgBox(Msg(489), 48, Msg(1));
        bilan.separateurManquant = false;
    }
    if (bilan.nbRemplacements <= 0)
        return;
    if (pleins) {
        TriPlein();
        // After the sort, so each chain is walked in its new order.
        for (const int16_t idVehicule : bilan.vehiculesARecalculer)
            recalculeChaine(idVehicule, 0);
        RefreshGrille(-1);
    } else {
        TriReparation();
        RefreshGrille(0);
    }
    bilan.vehiculesARecalculer.clear();
    BaseModifiee = -1;
}

} // namespace Remplacement
