/*
 * Checks and applies what the options dialog hands over, working on plain values and the global
 * settings rather than on widgets. Small rules validate or clamp single controls, and
 * rempliColonnes and memoriseColonneTmp translate a grid's column codes into titles and back.
 * controleOptions must accept an entry before appliqueOptions takes it, since the apply converts
 * the rate without testing it again. The apply compares new values with the current settings, so
 * that grids, dates and downloads are refreshed only on a change, and it ends by having the
 * options saved.
 */
#include "options/Options.h"

#include "core/ApplicationLink.h"
#include "core/GLDate.h"
#include "core/GLString.h"
#include "core/Settings.h"
#include "core/Translate.h"
#include "core/mTavCommon.h"
#include "options/OptionsLink.h"
#include "store/FichierParcours.h"
#include "store/Impression.h"
#include "store/MainWindowLink.h"
#include "store/dataBase.h"

#include <algorithm>
#include <cmath>

namespace {

// Column codes above this value stand for extra fields, the excess being the index in GLLesChamps:
// 10003 is field 3. Codes up to and including 10000 are built-in columns.
constexpr int16_t kCodeChamp = 10000;
constexpr int kDernierSlotPleinIntegre = 15;
constexpr int kDernierSlotDepenseIntegre = 10;

// The extra-field definition of a column code, null for a built-in column or
// a definition not in use.
const tChamp *champDuCode(int16_t code)
{
    if (code <= kCodeChamp)
        return nullptr;
    const int index = code - kCodeChamp;
    // The bounds are tested before the array is read; index 0 is never a field, and an id of 0 or
    // less marks a definition not in use.
    if (index < 1 || index > NbMaxChamps || GLLesChamps[index].id <= 0)
        return nullptr;
    return &GLLesChamps[index];
}

// Looks for the field's id in the fill-up or expense list of each vehicle slot, as plein selects;
// slots without a positive id are passed over.
bool champUtiliseParUnVehicule(int16_t idChamp, bool plein)
{
    for (int v = 1; v <= NbMaxVehicules; ++v) {
        const auto &champs = plein ? GLLesVehicules[v].champsPlein : GLLesVehicules[v].champsDepense;
        for (int j = 1; j <= NbMaxChamps; ++j)
            if (champs[j].id > 0 && champs[j].id == idChamp)
                return true;
    }
    return false;
}

bool estNombre(const QString &texte)
{
    return MyIsNumeric(texte) && !std::isnan(MyVal(texte));
}

// A number that is a whole number within bounds.
bool entierEntre(const QString &texte, double mini, double maxi, double &valeur)
{
    if (!estNombre(texte))
        return false;
    // valeur is written even when the range test then fails, so callers pass a local variable and
    // copy it only on success.
    valeur = MyVal(texte);
    return valeur == std::floor(valeur) && valeur >= mini && valeur <= maxi;
}

template <typename Array> bool changeSiDifferent(Array &cible, const std::vector<int16_t> &source)
{
    bool change = false;
    for (size_t i = 0; i < source.size() && i < cible.size(); ++i)
        if (cible[i] != source[i]) {
            cible[i] = source[i];
            change = true;
        }
    return change;
}

// An empty result means that no main window has supplied its column order; appliqueOptions then
// leaves that grid's order alone.
std::vector<int16_t> ordreEnVigueur(bool plein)
{
    return optionsLink.ordreColonnes ? optionsLink.ordreColonnes(plein) : std::vector<int16_t>{};
}

// A blank or unknown name keeps the present setting. What is stored is the trip type's id, not its
// slot in the table.
void prendParcours(int16_t &reglage, const QString &nom)
{
    if (nom.trimmed().isEmpty())
        return;
    if (const int16_t slot = IndexTypeParcours(nom); slot > 0)
        reglage = GLLesTypesParcours[slot].id;
}

// Stores a setting and tells whether it changed. The comparison is made after conversion to the
// setting's own type, so a difference lost in that conversion does not count as a change.
template <typename T, typename U> bool prend(T &cible, U valeur)
{
    if (cible == static_cast<T>(valeur))
        return false;
    cible = static_cast<T>(valeur);
    return true;
}

} // namespace

bool lancerAvecSysteme(int32_t autoLoad, int32_t controleEntretien, int32_t lancerWindows)
{
    return autoLoad != 0 && controleEntretien != 0 && lancerWindows != 0;
}

int decimaleSuivante(int decimales, int pas)
{
    // Stepping past either end wraps: 5 + 1 gives 6 and so 0, 0 - 1 gives -1 and so 5.
    const int n = decimales + pas;
    if (n < 0)
        return 5;
    if (n > 5)
        return 0;
    return n;
}

int16_t hauteurLigneBornee(double twips)
{
    // NaN needs its own test because it compares false with both bounds and would otherwise reach
    // the integer cast.
    if (std::isnan(twips) || twips < 100)
        return 100;
    if (twips > 1000)
        return 1000;
    return static_cast<int16_t>(std::nearbyint(twips));
}

int controleJoursParcours(const QString &texte, int16_t &jours)
{
    // Tested apart from the range so that the two refusals get different messages: 182 for text
    // that is no number, 183 for a number such as 2.5 or 101.
    if (!estNombre(texte))
        return 182;
    double valeur = 0;
    if (!entierEntre(texte, 0, 100, valeur))
        return 183;
    jours = static_cast<int16_t>(valeur);
    return 0;
}

bool controleTailleTrait(const QString &texte, int16_t &largeur)
{
    double valeur = 0;
    if (!estNombre(texte))
        return false;
    // Rounding comes before the range test, so 0.6 is accepted as 1 and 10.4 as 10, while 0.4
    // becomes 0 and is refused.
    valeur = std::nearbyint(MyVal(texte));
    if (valeur < 1 || valeur > 10)
        return false;
    largeur = static_cast<int16_t>(valeur);
    return true;
}

// On refusal valeur keeps what it held, which appliqueOptions relies on to retain a current
// setting. The bounds must fit in an int16_t.
bool entierDansBornes(const QString &texte, int mini, int maxi, int16_t &valeur)
{
    double v = 0;
    if (!entierEntre(texte, mini, maxi, v))
        return false;
    valeur = static_cast<int16_t>(v);
    return true;
}

ListesColonnesGrille rempliColonnes(const std::vector<int16_t> &ordre, const std::vector<int16_t> &defaut, bool plein)
{
    ListesColonnesGrille listes;
    // Slots 0 and 1 are not offered to the user. Empty slots and extra fields whose definition is
    // no longer in use are skipped, so a title's position in the list can be lower than its slot
    // suggests.
    for (size_t i = 2; i < ordre.size(); ++i) {
        const int16_t code = ordre[i];
        if (code == 0 || (code > kCodeChamp && !champDuCode(code)))
            continue;
        listes.afficher << titreColonne(code);
    }
    for (size_t i = 2; i < defaut.size(); ++i) {
        const int16_t code = defaut[i];
        if (code == 0)
            continue;
        if (code > kCodeChamp && !champDuCode(code))
            continue;
        const QString titre = titreColonne(code);
        // Needs the shown list to be complete already, as a column counts as shown when its title
        // is there, whatever the letter case.
        if (titre.isEmpty() || listes.afficher.contains(titre, Qt::CaseInsensitive))
            continue;
        // champDuCode cannot return null here, because the test above has already skipped such
        // codes.
        if (code > kCodeChamp && !champUtiliseParUnVehicule(champDuCode(code)->id, plein))
            continue;
        listes.disponibles << titre;
    }
    return listes;
}

void memoriseColonneTmp(const QStringList &afficher, std::vector<int16_t> &ordre, const std::vector<int16_t> &defaut)
{
    // Titles are matched exactly, and the search runs on after a match, so a later column with the
    // same title replaces an earlier one. A title that matches nothing leaves its slot's previous
    // code in place.
    for (int i = 0; i < afficher.size() && static_cast<size_t>(i) + 2 < ordre.size(); ++i)
        for (size_t d = 0; d < defaut.size(); ++d)
            if (defaut[d] != 0 && (defaut[d] <= kCodeChamp || champDuCode(defaut[d])) &&
                titreColonne(defaut[d]) == afficher[i])
                ordre[i + 2] = defaut[d];
    // With three titles shown, slots 2 to 4 were filled and emptying starts at slot 5.
    for (size_t i = afficher.size() + 2; i < ordre.size(); ++i)
        ordre[i] = 0;
}

bool grilleGardeUneColonne(const std::vector<int16_t> &ordre, bool plein)
{
    // Columns placed beyond this slot do not count, so a grid showing only those is refused.
    const size_t dernier = plein ? kDernierSlotPleinIntegre : kDernierSlotDepenseIntegre;
    for (size_t i = 2; i <= dernier && i < ordre.size(); ++i)
        if (ordre[i] != 0)
            return true;
    return false;
}

RefusOptions controleOptions(const SaisieOptions &s)
{
    // Only receives the converted values; the checks keep nothing from it.
    int16_t entier = 0;
    if (!entierDansBornes(s.periode, 1, kPeriodeMax, entier))
        return {118, 48, QStringLiteral("txtTemps")};
    // Pairs each trip-type text with its message number and the control to focus, so one loop
    // applies the same test to all three.
    const std::pair<const QString *, std::pair<int, const char *>> parcours[] = {
        {&s.parcoursInf, {119, "cboParcoursInf"}},
        {&s.parcoursMilieu, {172, "cboParcoursMilieu"}},
        {&s.parcoursSup, {173, "cboParcoursSup"}},
    };
    for (const auto &[texte, refus] : parcours)
        if (texte->trimmed().isEmpty() || IndexTypeParcours(*texte) < 1)
            return {refus.first, 48, QString::fromLatin1(refus.second)};
    // Text that is no number becomes NaN, so the next test refuses it along with zero, negative
    // rates and rates too large for the float that stores them.
    const double taux = estNombre(s.taux) ? MyVal(s.taux) : std::nan("");
    if (std::isnan(taux) || taux <= 0 || taux > 3.4e38)
        return {176, 48, QStringLiteral("txtTaux")};
    // Without the main window there are no orders to check.
    if ((!s.colPlein.empty() && !grilleGardeUneColonne(s.colPlein, true)) ||
        (!s.colDepense.empty() && !grilleGardeUneColonne(s.colDepense, false)))
        return {177, 64, QString()};
    if (!entierDansBornes(s.lignesParCran, 1, kLignesParCranMax, entier))
        return {686, 48, QStringLiteral("txtMolette")};
    return {};
}

EffetsOptions appliqueOptions(const SaisieOptions &s, const EtatChargement &etat)
{
    EffetsOptions effets;
    // Starting from the current period means that a refused text changes nothing and leaves the
    // next save time alone.
    int16_t periode = AutoSaveValue;
    entierDansBornes(s.periode, 1, kPeriodeMax, periode);
    Backup = s.backup;
    ControleEntretien = s.controleEntretien;
    AutoSave = s.autoSave;
    if (periode != AutoSaveValue) {
        AutoSaveValue = periode;
        GLHeureProchaineSauvegarde = GLProchaineSauvegarde(AutoSaveValue);
    }
    AutoLoad = s.autoLoad;
    GLLancerWindows = s.lancerWindows;
    if (lancerAvecSysteme(AutoLoad, ControleEntretien, GLLancerWindows))
        LancerAvecWindows();
    else
        NePasLancerAvecWindows();

    if (prend(GLCurrentFormatDate, s.formatDate))
        OptionsLink::call(optionsLink.RefreshDate);

    prendParcours(GLParcoursInfDef, s.parcoursInf);
    prendParcours(GLParcoursMilieuDef, s.parcoursMilieu);
    prendParcours(GLParcoursSupDef, s.parcoursSup);

    const int16_t pays = IndexPays(s.pays);
    GLPaysDef = pays > 0 ? GLLesPays[pays].id : 1;
    // The department is looked up within the country just found, so without a country it falls
    // back to 1.
    const int16_t departement = pays > 0 ? IndexDepartement(pays, s.departement) : 0;
    GLDepartementDef = departement > 0 ? departement : 1;

    // The currency combos list only the currencies there are: a name that
    // matches none (an empty list) leaves the main currency as it was.
    bool monnaieChangee = false;
    if (const int16_t m = IndexMonnaieParNom(s.monnaiePrincipale); m > 0)
        monnaieChangee = prend(GLMonnaiePrincipaleDef, GLLesMonnaies[m].id);
    if (const int16_t m = IndexMonnaieParNom(s.monnaieSecondaire); m > 0) {
        GLMonnaieSecondaireDef = GLLesMonnaies[m].id;
    } else {
        GLMonnaieSecondaireDef = 1;
        effets.monnaieSecondaireInconnue = true;
    }
    GLTauxConversion = static_cast<float>(MyVal(s.taux));

    // Must follow the country and department assignments above, as the search uses both new
    // defaults.
    const int16_t ville = IndexVille(s.ville, GLDepartementDef, GLPaysDef);
    if (prend(GLVilleDef, ville > 0 ? GLLesVilles[ville].id : 0))
        BaseModifiee = -1;

    // Only a text containing a bracket is looked up as a vehicle; anything else keeps the current
    // one.
    if (s.vehicule.trimmed().contains(QLatin1Char('(')))
        if (const int16_t v = IndexVehiculeNomImmat(s.vehicule.trimmed()); v > 0)
            GLIdVehiculeCourant = GLLesVehicules[v].id;
    // Compared with the vehicle held when the window loaded, so a change made before this call
    // also marks the base as modified.
    if (GLIdVehiculeCourant != etat.idVehicule)
        BaseModifiee = -1;

    // The fill-up grid's own items, then those both grids show.
    bool marque = false;
    // Kept apart from marque because these settings affect both grids: it is still set when the
    // expense grid is considered further down.
    bool marqueCommune = false;
    std::vector<int16_t> ordre = ordreEnVigueur(true);
    if (!ordre.empty() && ordre != s.colPlein) {
        optionsLink.setOrdreColonnes(true, s.colPlein);
        marque = true;
    }
    // The |= operator evaluates its right side whatever marque holds. A short-circuiting || would
    // skip later assignments once one value had changed.
    marque |= prend(GLCouleurPleinStat, s.couleurs[kCouleurPleinStat]);
    marque |= prend(GLCouleurPlein, s.couleurs[kCouleurPlein]);
    marque |= prend(GLCouleurPleinGPL, s.couleurs[kCouleurPleinGPL]);
    marque |= prend(GLCouleurPleinSecondCarburant, s.couleurs[kCouleurPleinSecondCarburant]);
    marque |= prend(GLCouleurPleinPartiel, s.couleurs[kCouleurPleinPartiel]);
    // The wheel step is stored without asking for a grid refresh.
    entierDansBornes(s.lignesParCran, 1, kLignesParCranMax, GLiNbLigneParCran);
    marqueCommune |= prend(GLSymboleRetourChariotCommentaire, s.symbole.left(1));
    marqueCommune |= prend(GLAffiche_immatriculation_avec_nom_dans_grille, s.immatriculation);
    marqueCommune |= prend(GLNombreDigitMontant, s.decimales);
    marqueCommune |= prend(GLNombreDigitMontantPompe, s.decimalesPompe);
    marqueCommune |= prend(GLCouleurVehiculeGrille, s.couleurVehiculeGrille);
    // Vehicle colours are compared with those held at load, and only while the grids use them;
    // otherwise a changed colour needs no redraw.
    if (GLCouleurVehiculeGrille != 0)
        for (int i = 1; i <= NbMaxVehicules; ++i)
            marqueCommune |= GLLesCouleursVehicules[i] != etat.couleursVehicules[i];
    if (marque || marqueCommune)
        MainWindowLink::call(mainWindowLink.RefreshGrille, int16_t(-1));

    // Restarted for the expense grid, so that a change to fill-up colours or columns alone does
    // not refresh it.
    marque = false;
    ordre = ordreEnVigueur(false);
    if (!ordre.empty() && ordre != s.colDepense) {
        optionsLink.setOrdreColonnes(false, s.colDepense);
        marque = true;
    }
    marque |= prend(GLCouleurDepense, s.couleurs[kCouleurDepense]);
    marque |= prend(GLCouleurRecette, s.couleurs[kCouleurRecette]);
    GLCheminSauvegarde = s.cheminSauvegarde;
    if (marque || marqueCommune)
        MainWindowLink::call(mainWindowLink.RefreshGrille, int16_t(0));

    GLChargeImageBouton = s.chargeImage;
    GLCheminParcoursDat = s.cheminParcoursDat;
    GLAfficheChargementSplash = s.afficheSplash;
    GLConfirmQuitter = s.confirmQuitter;
    GLAfficheChampSupplementaire = s.champSupplementaire;
    GLRechercheInconnu = s.rechercheInconnu;
    GLCalculatrice = s.calculatrice;
    GLClasseurDefautPlein = s.classeurPlein;
    GLDownloadInternet = s.internet;

    // Runs after the new settings are in place, and only when the main currency really changed,
    // not when the same one was chosen again.
    if (monnaieChangee)
        ApplicationLink::call(applicationLink.getInternetData, int16_t(0), std::function<void()>());
    // Written at once, so that a crash before the quit does not lose them.
    ApplicationLink::call(applicationLink.SauverOptions);
    return effets;
}
