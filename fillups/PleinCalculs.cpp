/*
 * Computes the figures shown while a fill-up is typed and the changes that adding, editing or
 * removing one brings to the shared GL tables. CalculConso, CoutParDistance and CalculDernierChamp
 * turn typed text into results, while the tank and row functions change the tables in place. Tank
 * levels go through two steps, PlanifieCuve then AppliqueCuve. Removing rows keeps a blank spare
 * element at GLNbPleins, which CalculConso borrows for a new fill-up. Where a removal breaks a
 * chain, reprisesApresRetrait has to run before the rows go, and the recomputation after.
 */
#include "fillups/PleinCalculs.h"

#include "core/GLString.h"
#include "core/Settings.h"
#include "core/Translate.h"
#include "platform/VbError.h"
#include "platform/VbFormat.h"
#include "statistics/Statistiques.h"
#include "store/Formats.h"
#include "store/ListControls.h"
#include "store/MainWindowLink.h"
#include "store/dataBase.h"

#include <QDate>
#include <QLineEdit>
#include <algorithm>
#include <cmath>

namespace {

// The record store's chain walks read GLIndexPlein; a computation sets it to
// the row it works for and puts it back however it ends.
class IndexPleinTemporaire
{
public:
    explicit IndexPleinTemporaire(int16_t row) : m_saved(GLIndexPlein) { GLIndexPlein = row; }
    ~IndexPleinTemporaire() { GLIndexPlein = m_saved; }
    // A copy would put the saved row back a second time, perhaps after the global has moved on.
    IndexPleinTemporaire(const IndexPleinTemporaire &) = delete;
    IndexPleinTemporaire &operator=(const IndexPleinTemporaire &) = delete;

private:
    int16_t m_saved;
};

bool rempli(const QString &text)
{
    return !trimBlanks(text).isEmpty();
}

// The other-tank distances carried into the fill-up being typed.
double sommeAutreReservoir(const EntreeConso &e)
{
    // A recorded row is left untouched: the option now chosen goes in as an argument, since it may
    // differ from the one stored.
    if (e.indexPlein >= 0)
        return SommeSecondReservoir(e.indexPlein, e.option == OptionCarburant::SecondReservoir ? -1 : 0);
    // A new fill-up stands in the spare element just long enough for the walk.
    tPlein &spare = GLLesPleins[GLNbPleins];
    spare.idVehicule = e.vehicule.id;
    spare.pleinSecondReservoir = e.option == OptionCarburant::SecondReservoir ? -1 : 0;
    double somme = 0;
    try {
        IndexPleinTemporaire index(-1);
        somme = SommeSecondReservoir(GLNbPleins, 0);
    } catch (...) {
        // The walk can throw, and the spare must be blank again on that way out too, or later code
        // would find this vehicle's id in it.
        spare.idVehicule = 0;
        spare.pleinSecondReservoir = 0;
        throw;
    }
    spare.idVehicule = 0;
    spare.pleinSecondReservoir = 0;
    return somme;
}

} // namespace

double arrondiVb(double value)
{
    // In the default rounding mode a half goes to the even neighbour, as in VB: 2.5 gives 2 and
    // 3.5 gives 4. std::round would give 3 and 4 and shift tank levels by one.
    return std::nearbyint(value);
}

double multiplicateurConso(const tVehicule &vehicule)
{
    // A vehicle that counts distance gets a quantity per 100 units, any other a quantity per
    // single unit: 45 over 600 gives 7.5 for the first, 20 over 10 gives 2 for the second.
    return vehicule.compteurDistance != 0 ? 100.0 : 1.0;
}

QString uniteDistance(const tVehicule &vehicule)
{
    return vehicule.compteurDistance != 0 ? Msg(88) : QString();
}

QString uniteConso(const tVehicule &vehicule)
{
    return Msg(vehicule.compteurDistance != 0 ? 239 : 574);
}

ResultatConso CalculConso(const EntreeConso &e)
{
    // The result fills in stages, distance first and consumption after, and an early return leaves
    // the later flags unset. With chargee, the first impossible reading stops the work and names
    // the box to correct; without it the message is noted and the computation goes on. Text that
    // is not a number stops it either way.
    ResultatConso r;
    if (e.modeSaisie == 2)
        return r;
    if (!rempli(e.texteVehicule) || !rempli(e.kilometrage))
        return r;
    const auto arret = [&r](int message, const QString &focus) {
        r.messages.push_back(message);
        r.focus = focus;
    };
    if (!MyIsNumeric(e.kilometrage)) {
        arret(234, QStringLiteral("txtKilometrage"));
        return r;
    }
    IndexPleinTemporaire index(e.indexPlein);
    const double km = MyVal(e.kilometrage);
    // The first fill-up of a vehicle is measured from the reading kept on the vehicle itself.
    const double reference =
        e.indexPleinPrecedent >= 0 ? GLLesPleins[e.indexPleinPrecedent].kilometrage : e.vehicule.kilometrage;
    double distance = km - reference;
    // An unchanged reading is refused as well as a lower one: 12000 after 12000 gives message 236.
    if (!(distance > 0)) {
        if (e.chargee) {
            arret(236, QStringLiteral("txtKilometrage"));
            return r;
        }
        r.messages.push_back(236);
    }
    if (e.indexPlein >= 0) {
        // A recorded fill-up must also stay at or below the vehicle's next one; an equal reading
        // passes.
        const int16_t suivant = PleinSuivantVehicule(e.indexPlein, e.vehicule.id);
        if (suivant >= 0 && GLLesPleins[suivant].kilometrage < km) {
            if (e.chargee) {
                arret(235, QStringLiteral("txtKilometrage"));
                return r;
            }
            r.messages.push_back(235);
        }
    }

    const bool sansCarburant = e.vehicule.sansCarburant != 0;
    double reportee = e.distanceReportee;
    if (!sansCarburant) {
        if (e.kmAutreReservoir) {
            // Either decimal separator: the box is typed like every other.
            distance -= MyVal(e.distanceAutreReservoir);
            if (!(distance > 0)) {
                if (e.chargee) {
                    arret(491, QStringLiteral("txtKmPremierCarburant"));
                    return r;
                }
                r.messages.push_back(491);
            }
        }
        // For a vehicle with fuel the carried distance handed in is dropped and worked out again
        // here; only a vehicle without fuel keeps the caller's value.
        reportee = 0;
        if (e.option != OptionCarburant::SecondReservoir && e.indexPleinPrecedent >= 0) {
            int ligne = e.indexPleinPrecedent;
            bool partielPasse = false;
            // Goes back over the run of partial fill-ups to the full one before it. If the run
            // reaches the start of the chain, the previous fill-up serves as the starting row
            // instead. Without a partial one on the way, nothing is carried at this point.
            while (ligne >= 0 && GLLesPleins[ligne].pleinPartiel != 0) {
                partielPasse = true;
                ligne = PleinPrecedent(ligne, 0, 0);
            }
            if (ligne < 0)
                ligne = e.indexPleinPrecedent;
            if (partielPasse) {
                // The walk starts from an older row, so GLIndexPlein is set to -1 for this call
                // alone; the outer guard's row is back in force before the steps below.
                IndexPleinTemporaire aucun(-1);
                reportee = SommeSecondReservoir(ligne, 0);
            }
        }
    }
    // The distance is stored before the quantity is looked at, so it stands even when the quantity
    // is blank or not a number.
    r.distanceCalculee = true;
    r.distance = distance;
    r.distanceReportee = reportee;
    r.distanceAffichee = distance;

    if (sansCarburant || !rempli(e.quantite))
        return r;
    if (!MyIsNumeric(e.quantite)) {
        arret(237, QStringLiteral("txtLitre"));
        return r;
    }
    const double quantite = MyVal(e.quantite);
    const double autreReservoir = sommeAutreReservoir(e);
    r.consommationCalculee = true;
    // A partial fill-up does not show what was burnt, so it gets no consumption, marked by -1. The
    // distance it carries is still returned, and its own distance and quantity are counted at the
    // next full fill-up.
    if (e.partiel) {
        if (autreReservoir > 0)
            reportee += autreReservoir;
        r.distanceReportee = reportee;
        r.consommation = -1;
        r.texteConsommation = kPasDeValeur + uniteConso(e.vehicule);
        return r;
    }
    // A full fill-up closes the run of partial ones before it, so their distance and quantity both
    // join the sum. With 30 over 400 now and 20 over 400 from the partial ones, the consumption is
    // 50 / 800 * 100 = 6.25, and the distance shown becomes 800. Adding only one of the two would
    // skew the ratio.
    float quantitePartiels = 0;
    const double distancePartiels = SommePleinsPartiels(e.indexPleinPrecedent, quantitePartiels);
    if (distancePartiels > 0)
        reportee += distancePartiels;
    if (autreReservoir > 0)
        reportee += autreReservoir;
    r.distanceReportee = reportee;
    const double total = distance + reportee;
    if (total != 0) {
        r.consommation = static_cast<float>((quantite + quantitePartiels) / total * multiplicateurConso(e.vehicule));
        r.distanceAffichee = total;
    } else {
        r.consommation = -1;
    }
    // No distance, no consumption: the label says so instead of showing -1.
    if (r.consommation == -1) {
        r.texteConsommation = kPasDeValeur + uniteConso(e.vehicule);
        return r;
    }
    if (e.chargee) {
        const int16_t slot = IndexVehiculeNomImmat(trimBlanks(e.texteVehicule));
        // The limits come from the vehicle named in the text, looked up again in the table; slot 0
        // means no such vehicle and skips the test. A value outside them only raises a flag: the
        // consumption is kept and shown.
        if (slot > 0) {
            const tVehicule &v = GLLesVehicules[slot];
            if (r.consommation < v.consommationMin || r.consommation > v.consommationMax) {
                r.horsBornes = true;
                r.consoMin = v.consommationMin;
                r.consoMax = v.consommationMax;
            }
        }
    }
    r.texteConsommation = VbFormat::format(r.consommation, QStringLiteral("#.00")) + uniteConso(e.vehicule);
    return r;
}

TexteCout CoutParDistance(double montantPrincipal, double distanceTotale, const tVehicule &vehicule,
                          const QString &nomMonnaiePrincipale, const QString &nomMonnaieSecondaire)
{
    // Zero distance would divide by zero, so the main text is a placeholder and the second stays
    // empty.
    if (distanceTotale == 0)
        return {kPasDeValeur, QString()};
    // The rate goes from the main currency to the secondary one: 90 over 600 costs 0.15 per unit,
    // and 0.30 in the secondary currency at a rate of 2. ConvertitMontants divides by the same
    // rate to come back.
    const double cout = montantPrincipal / distanceTotale;
    const QString unite = Msg(vehicule.compteurDistance != 0 ? 259 : 577);
    return {VbFormat::format(cout, FormatMontant()) + QLatin1Char(' ') + nomMonnaiePrincipale + unite,
            VbFormat::format(cout * static_cast<double>(GLTauxConversion), FormatMontant()) + QLatin1Char(' ') +
                nomMonnaieSecondaire + unite};
}

double toleranceMontant(int decimales)
{
    // The result is a share of the amount, not an amount: with 2 decimals, 80.00 accepts a gap of
    // 0.005 * 80 = 0.40. For a number of decimals not listed the share is 0, and the slightest gap
    // counts.
    switch (decimales) {
    case 0:
        return 0.2;
    case 1:
        return 0.02;
    case 2:
        return 0.005;
    case 3:
        return 0.0002;
    case 4:
        return 0.00002;
    case 5:
        return 0.000004;
    default:
        return 0;
    }
}

ResultatDernierChamp CalculDernierChamp(const QString &quantite, const QString &prix, const QString &montant)
{
    ResultatDernierChamp r;
    // What is blank is noted once, on entry. Each derived field needs the other two filled, so at
    // most one is produced, and a field that cannot be derived stays empty in the result.
    const bool q = rempli(quantite), p = rempli(prix), m = rempli(montant);
    if (q && p && m) {
        if (!MyIsNumeric(quantite) || !MyIsNumeric(prix))
            throw VbError(VbErr::kTypeMismatch);
        // The product is formatted and read back so that it is rounded like a shown amount before
        // the comparison. With 2 decimals, 40 at 1.999 gives 79.96, which agrees with a typed 80
        // since the margin runs from 79.60 to 80.40.
        const double attendu = MyVal(VbFormat::format(MyVal(quantite) * MyVal(prix), FormatMontant()));
        const double saisi = MyVal(montant);
        const double marge = saisi * toleranceMontant(GLNombreDigitMontant);
        r.incoherent = attendu < saisi - marge || attendu > saisi + marge;
    }
    // The divisor must be above zero: a quantity of 0 leaves the price empty. The quantity below
    // follows the same rule with the price.
    if (!p && m && q && MyIsNumeric(montant) && MyIsNumeric(quantite) && MyVal(quantite) > 0)
        r.prix = VbFormat::format(MyVal(montant) / MyVal(quantite), FormatMontantPompe());
    if (!m && p && q && MyIsNumeric(prix) && MyIsNumeric(quantite))
        r.montant = VbFormat::format(MyVal(quantite) * MyVal(prix), FormatMontant());
    if (!q && p && m && MyIsNumeric(prix) && MyIsNumeric(montant) && MyVal(prix) > 0)
        r.quantite = VbFormat::format(MyVal(montant) / MyVal(prix), QStringLiteral("#0.00"));
    return r;
}

int16_t ParcoursParJours(double jours)
{
    int16_t id = 0;
    // Both limits belong to the middle range. With limits 2 and 5, 1 day takes the lower route, 2
    // and 5 the middle one, and 6 the upper one.
    if (jours < GLParcoursInfJour)
        id = GLParcoursInfDef;
    if (jours >= GLParcoursInfJour && jours <= GLParcoursMilieuJour)
        id = GLParcoursMilieuDef;
    if (jours > GLParcoursMilieuJour)
        id = GLParcoursSupDef;
    return id;
}

double JoursDepuisDernierPlein(const QString &texteVehicule, OleDate date)
{
    OleDate reference = 0;
    const int16_t slot = IndexVehiculeNomImmat(trimBlanks(texteVehicule));
    if (slot > 0) {
        const int16_t dernier = DernierPleinVehicule(slot);
        // A vehicle with no fill-up yet is counted from its purchase date.
        reference = dernier >= 0 ? GLLesPleins[dernier].datePlein : GLLesVehicules[slot].dateAchat;
    }
    // An OleDate counts days, with the time as a fraction, so the gap is rounded to whole days.
    // The sign is dropped: a date before the last fill-up gives a positive count too.
    return arrondiVb(std::fabs(date - reference));
}

bool valeurManquante(const QString &text)
{
    // The placeholder for a missing average counts as blank, so a proposal that found nothing is
    // not read as a number.
    const QString t = trimBlanks(text);
    return t.isEmpty() || t == kPasDeMoyenne;
}

Montants ConvertitMontants(const QString &prix, const QString &montant, const QString &additif, bool secondaire)
{
    // Amounts are kept in the main currency: at a rate of 2, a secondary 50 becomes 25. Main
    // amounts are divided by 1 and so pass unchanged.
    const double taux = secondaire ? static_cast<double>(GLTauxConversion) : 1.0;
    const auto lit = [taux](const QString &text) {
        return valeurManquante(text) ? 0.0f : static_cast<float>(MyVal(text) / taux);
    };
    return {lit(prix), lit(montant), lit(additif)};
}

int32_t niveauCuve(int slot)
{
    // The current level is the one on the tank's last operation; the tank's own field counts only
    // while it has no operation. fixeNiveauCuve writes to the same place, so the two must change
    // together.
    const int16_t operation = DerniereOperationCuve(slot);
    return operation >= 0 ? GLLesOperationsCuve[operation].niveau : GLLesCuves[slot].niveau;
}

void fixeNiveauCuve(int slot, int32_t niveau)
{
    const int16_t operation = DerniereOperationCuve(slot);
    if (operation < 0) {
        GLLesCuves[slot].niveau = niveau;
        return;
    }
    GLLesOperationsCuve[operation].niveau = niveau;
    MainWindowLink::call(mainWindowLink.rempliLigneGrilleCuve, static_cast<int>(operation),
                         static_cast<int>(operation));
}

int32_t DebitCuve(bool modifie, const tPlein &ancien, int16_t slot, double quantite)
{
    const double arrondie = arrondiVb(quantite);
    // When the edited fill-up stays on the same tank, only the difference is drawn, since the old
    // quantity has already left it: 45.4 in place of 40 draws 45 - 40 = 5, and 38 in place of 40
    // draws -2, which puts 2 back.
    if (modifie && ancien.idCuve >= 1 && slot > 0 && GLLesCuves[slot].id == ancien.idCuve)
        return static_cast<int32_t>(arrondiVb(arrondie - static_cast<double>(ancien.quantite)));
    return static_cast<int32_t>(arrondie);
}

PlanCuve PlanifieCuve(bool modifie, const tPlein &ancien, int16_t slotChoisi, double quantite)
{
    // Nothing is written here: the plan lists the new levels and the tank to check for an alert,
    // so the caller can look at them first. Moving a fill-up of 40 from a tank at 500 to one at
    // 300, now for 45, plans 255 for the new tank and 540 for the old.
    PlanCuve plan;
    const int16_t slotAncien = modifie && ancien.idCuve >= 1 ? IndexCuveId(ancien.idCuve) : int16_t(0);
    const bool aviteCuve = modifie && ancien.idCuve >= 1;
    if (slotChoisi > 0) {
        plan.idCuve = GLLesCuves[slotChoisi].id;
        plan.slotAlerte = slotChoisi;
        if (aviteCuve && ancien.idCuve == plan.idCuve) {
            plan.niveaux.push_back(
                {slotChoisi, niveauCuve(slotChoisi) - DebitCuve(true, ancien, slotChoisi, quantite)});
            // DebitCuve has already allowed for the old quantity; going on would give it back
            // twice.
            return plan;
        }
        plan.niveaux.push_back({slotChoisi, niveauCuve(slotChoisi) - static_cast<int32_t>(arrondiVb(quantite))});
    } else {
        plan.idCuve = 0;
    }
    // The tank the changed record drew from gets its quantity back.
    if (aviteCuve && slotAncien > 0) {
        plan.niveaux.push_back({slotAncien, static_cast<int32_t>(arrondiVb(niveauCuve(slotAncien) +
                                                                           static_cast<double>(ancien.quantite)))});
        // With no tank chosen, the one that gets its quantity back is the one to check.
        if (slotChoisi == 0)
            plan.slotAlerte = slotAncien;
    }
    return plan;
}

bool AppliqueCuve(const PlanCuve &plan)
{
    // The planned levels are absolute, not differences, so a level changed between plan and
    // application would be overwritten. The last operation is looked up again for each write.
    for (const ChangementNiveau &c : plan.niveaux)
        fixeNiveauCuve(c.slot, c.niveau);
    return !plan.niveaux.empty();
}

Moyennes MoyennesPleins(const SelectionMoyennes &s)
{
    Moyennes m;
    const int16_t slot = IndexVehiculeNomImmat(s.texteVehicule);
    // An unknown or unnamed vehicle gets the default averages, without running the statistics.
    if (slot == 0 || GLLesVehicules[slot].nom.isBlank())
        return m;
    // The statistics' own table over the vehicle's year, so that the proposal
    // is the very average the statistics window shows.
    SelectionStat selection = selectionInitiale();
    selection.vehicules = {s.texteVehicule};
    selection.periode = 1;
    selection.annee = QString::number(s.annee);
    selection.choixGraphique = Msg(10);
    // The statistics show the second-tank box only for a vehicle that has one.
    selection.secondReservoir = s.secondReservoir && GLLesVehicules[slot].secondReservoir != 0;
    // The second tank takes precedence: the other-fuel choice applies only when the second-tank
    // one does not. A fuel name that is not found gives id 0.
    if (s.autreCarburant && !selection.secondReservoir) {
        selection.autreCarburant = true;
        const int16_t carburant = IndexCarburant(s.nomCarburant);
        selection.idAutreCarburant = carburant > 0 ? GLLesCarburants[carburant].id : int16_t(0);
    }
    const TableauStat tableau = calculeTableau(selection);
    m.distance = tableau.distance.moy;
    m.quantite = tableau.litre.moy;
    m.montant = tableau.montant.moy;
    m.prix = tableau.prix.moy;
    return m;
}

void retirePlein(int row)
{
    if (row < 0 || row >= GLNbPleins)
        throw VbError(VbErr::kSubscriptOutOfRange);
    // Later rows move down by one, so row numbers held elsewhere past this one must be worked out
    // again.
    GLLesPleins.erase(GLLesPleins.begin() + row);
    --GLNbPleins;
    GLLesPleins.redimPreserve(GLNbPleins);
    // The element just past the last row is the spare for the next new fill-up and has to be there
    // and blank, whatever the erase left in it.
    GLLesPleins[GLNbPleins] = tPlein{};
    InitPlein(GLNbPleins);
}

void retirePleins(std::vector<int> rows)
{
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    if (rows.empty())
        return;
    // Once sorted, the two ends are enough to check them all, and the check comes before any move,
    // so an error leaves the table as it was.
    if (rows.front() < 0 || rows.back() >= GLNbPleins)
        throw VbError(VbErr::kSubscriptOutOfRange);
    auto retire = rows.begin();
    int garde = rows.front();
    // One pass slides the kept rows down over the removed ones. Removing 1 and 3 out of 5 moves
    // row 2 to 1 and row 4 to 2, and garde ends at 3, the new count. The first row visited is a
    // removed one, so garde stays behind r and no row is moved onto itself.
    for (int r = rows.front(); r < GLNbPleins; ++r) {
        if (retire != rows.end() && *retire == r) {
            ++retire;
            continue;
        }
        GLLesPleins[garde++] = std::move(GLLesPleins[r]);
    }
    GLNbPleins = static_cast<int16_t>(garde);
    GLLesPleins.redimPreserve(GLNbPleins);
    GLLesPleins[GLNbPleins] = tPlein{};
    InitPlein(GLNbPleins);
}

std::vector<RepriseChaine> reprisesApresRetrait(std::vector<int> rows)
{
    // Needs the table still holding the rows to be removed, since their links and vehicle ids are
    // read from it. The row numbers returned are those that will hold once the rows are gone.
    // Sorting serves the binary searches below.
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    const auto retire = [&](int r) { return std::binary_search(rows.begin(), rows.end(), r); };
    std::vector<RepriseChaine> reprises;
    // From the highest row down, so the lowest row's vehicle ends the list.
    for (auto it = rows.rbegin(); it != rows.rend(); ++it) {
        int suivant = PleinSuivant(*it);
        while (suivant >= 0 && retire(suivant))
            suivant = PleinSuivant(suivant);
        // With no surviving fill-up after the removed one, there is nothing to recompute.
        if (suivant < 0)
            continue;
        // The row drops by the number of removed rows below it: with 1 and 3 removed, row 5
        // becomes 5 - 2 = 3 and row 2 becomes 1.
        const int apres =
            suivant - static_cast<int>(std::lower_bound(rows.begin(), rows.end(), suivant) - rows.begin());
        const int16_t id = GLLesPleins[*it].idVehicule;
        RepriseChaine reprise{id, apres, apres};
        const auto deja =
            std::find_if(reprises.begin(), reprises.end(), [&](const RepriseChaine &r) { return r.idVehicule == id; });
        // A vehicle keeps a single entry, widened to span its restarts: 3 then 1 gives row 1 and
        // derniere 3. Erasing and adding it again moves it to the end, which keeps the order by
        // lowest row.
        if (deja != reprises.end()) {
            reprise.row = std::min(reprise.row, deja->row);
            reprise.derniere = std::max(reprise.derniere, deja->derniere);
            reprises.erase(deja);
        }
        reprises.push_back(reprise);
    }
    return reprises;
}

namespace {
int premierRangDuVehicule(int16_t idVehicule, int row)
{
    // The given row itself counts if it belongs to the vehicle.
    for (int r = std::max(row, 0); r < GLNbPleins; ++r)
        if (GLLesPleins[r].idVehicule == idVehicule)
            return r;
    return -1;
}

// The vehicle's next full fill-up after row: the end of the run row is in.
int finDeSerie(int16_t idVehicule, int row)
{
    for (int r = row + 1; r < GLNbPleins; ++r)
        if (GLLesPleins[r].idVehicule == idVehicule && GLLesPleins[r].pleinPartiel == 0)
            return r;
    return -1;
}
} // namespace

void recalculeChaine(int16_t idVehicule, int row)
{
    // Records whose vehicle is gone have no chain to recompute.
    if (IndexVehicule(idVehicule) == 0)
        return;
    updatePleins(premierRangDuVehicule(idVehicule, row),
                 [idVehicule](int r) { return PleinSuivantVehicule(r, idVehicule); });
}

void recalculeChaineDepuis(int16_t idVehicule, int row, int derniereModifiee)
{
    if (IndexVehicule(idVehicule) == 0)
        return;
    const int premier = premierRangDuVehicule(idVehicule, row);
    if (premier < 0)
        return;
    // A second-tank fill-up sums the other tank's fill-ups back past any
    // full one: with one, no row is known to end what an edit changes.
    struct Valeurs
    {
        double distance = 0, distanceReportee = 0;
        float consommation = 0;
    };
    // The values as they stood, indexed from premier. Slots for other vehicles' rows stay at zero
    // and are not read, as the walk below follows this vehicle alone.
    std::vector<Valeurs> avant(static_cast<std::size_t>(GLNbPleins - premier));
    for (int r = premier; r < GLNbPleins; ++r) {
        const tPlein &p = GLLesPleins[r];
        if (p.idVehicule != idVehicule)
            continue;
        if (p.pleinSecondReservoir != 0)
            return recalculeChaine(idVehicule, row);
        avant[static_cast<std::size_t>(r - premier)] = {p.distance, p.distanceReportee, p.consommation};
    }
    // Past the edit, a row that comes out as it was ends the work: after a
    // full one nothing depends on what changed; after a partial one the rest
    // of its run is unchanged too (each depends on its own reading and the
    // one before), and only the full fill-up that ends the run needs it again.
    updatePleins(premier, [&](int r) {
        const tPlein &p = GLLesPleins[r];
        const Valeurs &v = avant[static_cast<std::size_t>(r - premier)];
        const bool inchange =
            p.distance == v.distance && p.distanceReportee == v.distanceReportee && p.consommation == v.consommation;
        // Rows up to derniereModifiee are gone through even when unchanged, because another edited
        // row may still lie ahead.
        if (r <= derniereModifiee || !inchange)
            return static_cast<int>(PleinSuivantVehicule(r, idVehicule));
        // With a partial row 5 unchanged, a partial 6 and a full 7, the walk jumps from 5 to 7 and
        // recomputes that one. Row 7 then meets the same test, so the walk goes on if its values
        // moved. A run with no full fill-up at its end stops here.
        return p.pleinPartiel != 0 ? finDeSerie(idVehicule, r) : -1;
    });
}

int16_t premierPleinApres(int16_t idVehicule, OleDate date, double kilometrage, int skip)
{
    for (int r = 0; r < GLNbPleins; ++r) {
        // skip leaves one row out, so that a fill-up being edited is not compared with itself.
        if (r == skip)
            continue;
        const tPlein &p = GLLesPleins[r];
        if (p.idVehicule != idVehicule)
            continue;
        // On the same date the odometer decides, and an equal reading counts as after: for 1000, a
        // row of that day at 950 is passed over and one at 1000 is returned.
        if (p.datePlein > date || (p.datePlein == date && p.kilometrage >= kilometrage))
            return static_cast<int16_t>(r);
    }
    return -1;
}

std::optional<QString> vehiculePreselectionne()
{
    if (GLIdVehiculeCourant == -1)
        return std::nullopt;
    const MainWindowLink &link = mainWindowLink;
    const QString selection = link.cbovehicule ? link.cbovehicule->text() : GLLibelleTousVehicules;
    const bool parGroupe = link.cboVehiculeGroupe && comboText(link.cboVehiculeGroupe) == Msg(545);
    // In these cases the combo's text does not name one vehicle, so the label comes from the
    // current vehicle's id, or there is no preselection if that id has no slot. A combo that is
    // not there counts as showing all vehicles.
    if (selection == GLLibelleTousVehicules || selection == GLLibelleSelectionMultiple || parGroupe) {
        const int16_t slot = IndexVehicule(GLIdVehiculeCourant);
        if (slot <= 0)
            return std::nullopt;
        return libelleVehicule(slot);
    }
    return selection;
}
