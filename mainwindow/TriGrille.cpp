// The sort of a header click: the column's class from its title, the marker,
// and the records' values the numeric columns sort on.
#include "mainwindow/TriGrille.h"

#include "core/GLString.h"
#include "core/Translate.h"
#include "mainwindow/Grille.h"
#include "mainwindow/GrilleInterne.h"
#include "mainwindow/Recherche.h"
#include "platform/FlexGrid.h"
#include "store/Tables.h"
#include "store/dataBase.h"
#include "vehicles/Champs.h"

#include <algorithm>
#include <limits>
#include <span>

namespace {

// Sort class of the built-in columns, by code.
constexpr int16_t kPleinCommeLu[] = {6, 13, 14, 15, 16, 17, 501};
// The date column is in this list, so its key comes from cleTriPlein (the record's index) and the
// cell's text plays no part in its order.
constexpr int16_t kPleinNombres[] = {5, 7, 8, 9, 10, 11, 12};
constexpr int16_t kFraisCommeLu[] = {6, 19, 14, 15, 16, 17};
constexpr int16_t kFraisNombres[] = {5, 7, 18};

// The value of an extra field as a number. The code less kCodeChamp is the position in
// GLLesChamps, counted from 1, but the record is searched by the definition's id found there.
std::optional<double> valeurChamp(int16_t code, const GrowableArray<tLibelle30> &champs)
{
    const int n = code - kCodeChamp;
    if (n < 1 || n > GLLesChamps.ubound())
        return std::nullopt;
    const tLibelle30 *entree = entreeChamp(champs, GLLesChamps[n].id);
    if (!entree)
        return std::nullopt;
    // Values are typed in the user's locale; one written otherwise is read as the entry windows read it.
    const QString texte = entree->libelle.trimmed();
    if (const std::optional<double> valeur = Recherche::lireNombre(texte))
        return valeur;
    // Text that neither reader accepts ends with no value instead of 0, so it cannot be ordered
    // among real zeros.
    if (MyIsNumeric(texte))
        return MyVal(texte);
    return std::nullopt;
}

} // namespace

TriColonne classeTriEnTete(int16_t plein, const QString &enTete, int16_t codeDeColonne)
{
    // Both sides of every comparison go through toUpper, so the titles match whatever their case.
    const QString titre = enTete.toUpper();
    const auto cherche = [&](std::span<const int16_t> codes) -> int16_t {
        for (const int16_t code : codes) {
            if (Msg(code).toUpper() == titre)
                return code;
        }
        return 0;
    };
    const std::span<const int16_t> commeLu = plein != 0 ? std::span<const int16_t>(kPleinCommeLu) : kFraisCommeLu;
    const std::span<const int16_t> nombres = plein != 0 ? std::span<const int16_t>(kPleinNombres) : kFraisNombres;
    // The order of the searches settles clashes: an extra field that bears a built-in column's
    // title is never reached, because the built-in code returns first.
    if (const int16_t code = cherche(commeLu))
        return {ClasseTri::CommeLu, code};
    if (const int16_t code = cherche(nombres))
        return {ClasseTri::Nombres, code};

    int trouve = 0;
    for (int n = 1; n <= GLLesChamps.ubound(); ++n) {
        const tChamp &champ = GLLesChamps[n];
        if (champ.id <= 0 || champ.nom.trimmed().toUpper() != titre)
            continue;
        // With the same name at 2 and 5, the first pass keeps 2; 5 replaces it if codeDeColonne is
        // kCodeChamp + 5, and otherwise 2 stays.
        if (trouve == 0 || kCodeChamp + n == codeDeColonne)
            trouve = n;
    }
    if (trouve == 0)
        return {};
    return {GLLesChamps[trouve].type == kTypeNombre ? ClasseTri::Nombres : ClasseTri::CommeLu,
            static_cast<int16_t>(kCodeChamp + trouve)};
}

std::optional<double> cleTriPlein(int16_t code, int index)
{
    if (index < 0 || index >= GLNbPleins)
        return std::nullopt;
    const tPlein &p = GLLesPleins[index];
    switch (code) {
    case 5:
        return index;
    case 7:
        return p.kilometrage;
    case 8:
        return p.distance + p.distanceReportee;
    case 9:
        return p.quantite;
    case 10:
        return p.prixUnitaire;
    case 11:
        return p.montant;
    case 12:
        // A negative consumption stands for none; 0 is kept as a value.
        if (p.consommation < 0)
            return std::nullopt;
        return p.consommation;
    default:
        if (code > kCodeChamp)
            return valeurChamp(code, p.champs);
        return std::nullopt;
    }
}

std::optional<double> cleTriReparation(int16_t code, int index)
{
    if (index < 0 || index >= GLNbReparations)
        return std::nullopt;
    const tReparation &r = GLLesReparations[index];
    switch (code) {
    case 5:
        return index;
    case 7:
        // Here 0 also counts as no reading, whereas cleTriPlein returns a fill-up's odometer as it
        // is.
        if (r.kilometrage <= 0)
            return std::nullopt;
        return r.kilometrage;
    case 18:
        return r.montant;
    default:
        if (code > kCodeChamp)
            return valeurChamp(code, r.champs);
        return std::nullopt;
    }
}

std::vector<double> clesTriGrille(int16_t plein, int16_t code, const FlexGrid &g)
{
    std::vector<double> cles;
    // A grid without rows would give -1, which becomes a huge size once cast, hence the floor of
    // 0.
    cles.reserve(static_cast<std::size_t>(std::max(g.Rows() - 1, 0)));
    for (int32_t r = 1; r < g.Rows(); ++r) {
        bool ok = false;
        const int numero = numeroLigne(g, r, &ok);
        std::optional<double> cle;
        if (ok)
            cle = plein != 0 ? cleTriPlein(code, numero - 1) : cleTriReparation(code, numero - 1);
        // A key is pushed even for a row whose number cannot be read, so that cles[r - 1] stays
        // the key of row r. NaN is neither below nor above any number: a sort on these keys must
        // place such rows by a rule of its own.
        cles.push_back(cle.value_or(std::numeric_limits<double>::quiet_NaN()));
    }
    return cles;
}
