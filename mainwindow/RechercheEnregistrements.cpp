#include "mainwindow/RechercheEnregistrements.h"

#include "core/Translate.h"
#include "mainwindow/Recherche.h"
#include "store/dataBase.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace Recherche {

namespace {

QString norme(const QString &text, const Critere &c)
{
    return normaliseTexte(text, c.casse);
}

bool latin1(QStringView texte)
{
    return std::all_of(texte.begin(), texte.end(), [](QChar c) { return c.unicode() < 0x100; });
}

// The unknown entry of a list was chosen (message: the one the entry shows).
bool choisitInconnu(const Critere &c, int message)
{
    return c.texte == norme(entreeInconnue(message), c);
}

// A reference's name, compared as the lists show it; a reference missing
// from its list is found only by the list's unknown entry.
bool nomCorrespond(const std::optional<QString> &nom, const Critere &c, int messageInconnu)
{
    if (!nom)
        return choisitInconnu(c, messageInconnu);
    return norme(*nom, c).contains(c.texte, Qt::CaseInsensitive);
}

// Lookups by id. A free slot keeps its id (fuels and trip types start at 0),
// so only a named slot is an entry of the list.
std::optional<int16_t> slotVehicule(int16_t id)
{
    const int16_t slot = IndexVehicule(id);
    if (slot == 0 || GLLesVehicules[slot].nom.isBlank())
        return std::nullopt;
    return slot;
}

std::optional<QString> nomCarburant(int16_t id)
{
    const int16_t slot = IndexCarburantId(id);
    if (slot == 0 || GLLesCarburants[slot].nom.isBlank())
        return std::nullopt;
    return GLLesCarburants[slot].nom.trimmed();
}

std::optional<QString> nomParcours(int16_t id)
{
    const int16_t slot = IndexTypeParcoursId(id);
    if (slot == 0 || GLLesTypesParcours[slot].nom.isBlank())
        return std::nullopt;
    return GLLesTypesParcours[slot].nom.trimmed();
}

std::optional<QString> nomEntretien(int16_t id)
{
    const int16_t row = IndexEntretienId(id);
    if (row == 0 || GLLesEntretiens[row].libelle.isBlank())
        return std::nullopt;
    return GLLesEntretiens[row].libelle.trimmed();
}

std::optional<int16_t> slotPays(int16_t id)
{
    if (id < 1)
        return std::nullopt;
    const int16_t slot = IndexPaysId(id);
    if (slot == 0 || GLLesPays[slot].nom.isBlank())
        return std::nullopt;
    return slot;
}

std::optional<QString> nomVille(int32_t id)
{
    const int16_t row = IndexVilleId(id);
    if (row == 0 || GLLesVilles[row].nom.isBlank())
        return std::nullopt;
    return GLLesVilles[row].nom.trimmed();
}

// A department's name, blank for number 0 and for a number the country's
// list cannot hold (a damaged record is no reason to stop the search).
QString nomDepartement(const tPays &pays, int16_t departement)
{
    if (departement < 1 || departement > kNbDepartements)
        return {};
    const QString texte = pays.departements[departement].value();
    const qsizetype nul = texte.indexOf(QChar(u'\0'));
    return trimBlanks(nul < 0 ? texte : texte.left(nul));
}

bool vehiculeCorrespond(int16_t idVehicule, const Critere &c)
{
    const auto slot = slotVehicule(idVehicule);
    if (!slot)
        return choisitInconnu(c, 609);
    const tVehicule &v = GLLesVehicules[*slot];
    const QString libelle =
        norme(v.nom.value(), c) + QStringLiteral(" (") + norme(v.immatriculation.value(), c) + QStringLiteral(")");
    return libelle.contains(c.texte, Qt::CaseInsensitive);
}

bool paysCorrespond(int16_t idPays, const Critere &c)
{
    const auto slot = slotPays(idPays);
    return nomCorrespond(slot ? std::optional<QString>(GLLesPays[*slot].nom.trimmed()) : std::nullopt, c, 74);
}

bool departementCorrespond(int16_t idPays, int16_t departement, const Critere &c)
{
    const auto slot = slotPays(idPays);
    if (!slot)
        return c.inconnu;
    const tPays &pays = GLLesPays[*slot];
    const QString nom = nomDepartement(pays, departement);
    if (departement > 0 && pays.nom.trimmed().contains(c.partiePays, Qt::CaseInsensitive) &&
        nom.contains(c.partieDepartement, Qt::CaseInsensitive))
        return true;
    return c.inconnu && nom.isEmpty();
}

bool villeCorrespond(int16_t idPays, int16_t departement, int32_t idVille, const Critere &c)
{
    const auto slot = slotPays(idPays);
    if (!slot)
        return c.inconnu;
    const std::optional<QString> ville = nomVille(idVille);
    // The unknown entry's country part names no country: the record's own
    // country is not compared, so that a missing city of a known country is
    // found too.
    if (c.inconnu)
        return !ville;
    const tPays &pays = GLLesPays[*slot];
    if (pays.nom.trimmed().contains(c.partiePays, Qt::CaseInsensitive)) {
        // The department found again by its name in that country has that
        // name: it is found as long as it has one.
        const QString nom = nomDepartement(pays, departement);
        if (departement <= 0 || nom.isEmpty() || !nom.contains(c.partieDepartement))
            return false;
        return ville && ville->contains(c.partieVille, Qt::CaseInsensitive);
    }
    // The no-city entry.
    return !ville && c.partieVille == Msg(156) && c.partieDepartement == Msg(15) && c.partiePays == Msg(16);
}

bool carburantCorrespond(const tPlein &p, const Critere &c)
{
    if (p.idAutreCarburant > 0)
        return nomCorrespond(nomCarburant(p.idAutreCarburant), c, 608);
    bool trouve = false;
    if (p.pleinSecondReservoir != 0) {
        if (norme(Msg(502), c).contains(c.texte, Qt::CaseInsensitive))
            trouve = true;
        if (std::nearbyint(p.distanceAutreReservoir) == 0)
            return trouve;
    }
    const auto slot = slotVehicule(p.idVehicule);
    if (!slot)
        return trouve;
    return nomCorrespond(nomCarburant(GLLesVehicules[*slot].idCarburant), c, 608) || trouve;
}

// The field number of the chosen extra field when one of the record's value
// entries matches it (fill-ups: the whole text; expenses: a part of it).
int16_t champSupplementaire(const GrowableArray<tLibelle30> &champs, const Critere &c, int16_t premierChamp,
                            bool texteEntier)
{
    if (c.idChampRecherche == 0)
        return 0;
    const int16_t definition = IndexChampId(c.idChampRecherche);
    if (definition == 0)
        return 0;
    const int dernier = std::min<int>(GLNbChamps, champs.ubound());
    for (int i = 1; i <= dernier; ++i) {
        if (champs[i].id != c.idChampRecherche)
            continue;
        const QString valeur = norme(champs[i].libelle.value(), c);
        if (texteEntier ? valeur == c.texte : valeur.contains(c.texte))
            return static_cast<int16_t>(premierChamp + definition);
    }
    return 0;
}

} // namespace

int16_t verifieTexteRecherche(const QString &saisi, int16_t genre, bool casse, int16_t idChampRecherche,
                              Critere &critere)
{
    Critere c;
    c.genre = genre;
    c.casse = casse;
    c.idChampRecherche = idChampRecherche;
    c.texte = normaliseTexte(saisi, casse);
    if (c.texte.isEmpty())
        return 181;
    c.dansNombre = peutEtreDansUnNombre(c.texte);
    c.dansDate = peutEtreDansUneDate(c.texte);
    c.texteLatin1 = latin1(c.texte);
    if (genre == kDepartement) {
        if (choisitInconnu(c, 73)) {
            c.partieDepartement = saisi;
            c.partiePays = entreeInconnue(74);
            c.inconnu = true;
        } else {
            const auto parties = partiesLieu(saisi, 2);
            if (!parties)
                return 489;
            c.partieDepartement = parties->at(0);
            c.partiePays = parties->at(1);
        }
    } else if (genre == kVille) {
        if (choisitInconnu(c, 75)) {
            c.partieVille = saisi;
            c.partieDepartement = entreeInconnue(73);
            c.partiePays = entreeInconnue(74);
            c.inconnu = true;
        } else {
            const auto parties = partiesLieu(saisi, 3);
            if (!parties)
                return 489;
            c.partieVille = parties->at(0);
            c.partieDepartement = parties->at(1);
            c.partiePays = parties->at(2);
        }
    }
    critere = c;
    return 0;
}

namespace {
// The plain columns are checked from the last in the search's order, since
// the last that holds the text decides; a number or a date is written only
// when the text may be found in it.
template <typename Valeur> bool nombreContient(Valeur valeur, const Critere &c)
{
    return c.dansNombre && texteNombre(valeur).contains(c.texte);
}

// The normalised comment holds the normalised search text. The trim changes
// nothing to that (the search text starts and ends with no blank); between
// texts of Latin-1 alone, the lower case of one holds the other exactly when
// it holds it ignoring case, and that needs no copy of the comment.
bool commentaireContient(const QString &commentaire, const Critere &c)
{
    if (c.casse)
        return commentaire.contains(c.texte);
    if (c.texteLatin1 && latin1(commentaire))
        return commentaire.contains(c.texte, Qt::CaseInsensitive);
    return commentaire.toLower().contains(c.texte);
}

bool dateContient(OleDate date, const Critere &c)
{
    return c.dansDate && norme(texteDate(date), c).contains(c.texte);
}

int16_t champPleinContenant(const tPlein &p, const Critere &c)
{
    using namespace ChampPlein;
    if (nombreContient(p.prixUnitaire, c))
        return kPrixUnitaire;
    if (nombreContient(p.montant, c))
        return kMontant;
    if (nombreContient(p.quantite, c))
        return kQuantite;
    if (nombreContient(p.kilometrage, c))
        return kKilometrage;
    if (nombreContient(p.consommation, c))
        return kConsommation;
    if (commentaireContient(p.commentaire.texte(), c))
        return kCommentaire;
    return dateContient(p.datePlein, c) ? kDate : 0;
}

int16_t champReparationContenant(const tReparation &r, const Critere &c)
{
    using namespace ChampReparation;
    if (nombreContient(r.montant, c))
        return kMontant;
    if (nombreContient(r.kilometrage, c))
        return kKilometrage;
    if (commentaireContient(r.commentaire.texte(), c))
        return kCommentaire;
    return dateContient(r.dateReparation, c) ? kDate : 0;
}
} // namespace

int16_t champTrouvePlein(const tPlein &p, const Critere &c)
{
    switch (c.genre) {
    case kVehicule:
        return vehiculeCorrespond(p.idVehicule, c) ? ChampPlein::kVehicule : 0;
    case kParcours:
        return nomCorrespond(nomParcours(p.idTypeParcours), c, 155) ? ChampPlein::kParcours : 0;
    case kPays:
        return paysCorrespond(p.idPays, c) ? ChampPlein::kPays : 0;
    case kDepartement:
        return departementCorrespond(p.idPays, p.departement, c) ? ChampPlein::kDepartement : 0;
    case kVille:
        return villeCorrespond(p.idPays, p.departement, p.idVille, c) ? ChampPlein::kVille : 0;
    case kCarburant:
        return carburantCorrespond(p, c) ? ChampPlein::kCarburant : 0;
    case kChampSupplementaire:
        return champSupplementaire(p.champs, c, ChampPlein::kChamps, true);
    case kAutresColonnes:
        return champPleinContenant(p, c);
    default:
        // Expense kinds do not apply to fill-ups.
        return 0;
    }
}

int16_t champTrouveReparation(const tReparation &r, const Critere &c)
{
    switch (c.genre) {
    case kVehicule:
        return vehiculeCorrespond(r.idVehicule, c) ? ChampReparation::kVehicule : 0;
    case kDepense:
        for (int i = 1; i <= kNbLignesReparation; ++i) {
            const int16_t id = r.lignes[i].idEntretien;
            if (id < 1)
                break;
            if (nomCorrespond(nomEntretien(id), c, 610))
                return ChampReparation::kDepenses;
        }
        return 0;
    case kPays:
        return paysCorrespond(r.idPays, c) ? ChampReparation::kPays : 0;
    case kDepartement:
        return departementCorrespond(r.idPays, r.departement, c) ? ChampReparation::kDepartement : 0;
    case kVille:
        return villeCorrespond(r.idPays, r.departement, r.idVille, c) ? ChampReparation::kVille : 0;
    case kChampSupplementaire:
        return champSupplementaire(r.champs, c, ChampReparation::kChamps, false);
    case kAutresColonnes:
        return champReparationContenant(r, c);
    default:
        // Trip types and fuels do not apply to expenses.
        return 0;
    }
}

} // namespace Recherche
