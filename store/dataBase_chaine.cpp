// The fill-up chain of each vehicle and the values derived from it.
#include "platform/VbFormat.h"
#include "store/Formats.h"
#include "store/dataBase.h"

#include "core/GLError.h"
#include "core/Settings.h"
#include "core/Translate.h"
#include "store/MainWindowLink.h"

#include <QListWidget>

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

namespace {
// Points to the innermost live RecalculSansGrille, or is null when each recomputed row refills its
// grid line. The constructor and destructor keep it as a stack linked through m_englobant.
RecalculSansGrille *recalculSansGrille = nullptr;

// Tank flags compared as truth values, whatever non-zero value a file held.
bool memeReservoir(int16_t a, int16_t b)
{
    return (a != 0) == (b != 0);
}

// Puts GLIndexPlein back and closes the progress window however updatePlein
// ends, before an error is reported.
class UpdatePleinScope
{
public:
    // The edited-row index is saved here because both recompute loops set it to -1 right after
    // building the scope.
    explicit UpdatePleinScope(bool progress) : m_saved(GLIndexPlein), m_progress(progress)
    {
        if (m_progress)
            MainWindowLink::call(mainWindowLink.progressionOuvre);
    }
    ~UpdatePleinScope()
    {
        GLIndexPlein = m_saved;
        if (m_progress)
            MainWindowLink::call(mainWindowLink.progressionFerme);
    }
    // A copy would restore GLIndexPlein and close the progress window a second time.
    UpdatePleinScope(const UpdatePleinScope &) = delete;
    UpdatePleinScope &operator=(const UpdatePleinScope &) = delete;

private:
    int16_t m_saved;
    bool m_progress;
};

// The full fill-up that ends the run of partial ones before a row, found
// once per row for one recompute: walking the run again for every row of a
// long run of partial fill-ups made the recompute quadratic. A recompute
// changes no fill-up's partial flag or vehicle, so what is found holds.
class FinsDeSeries
{
public:
    // The first full fill-up at or before row in its vehicle's chain, -1 when none.
    int pleinComplet(int row)
    {
        // Sized on first use from the current row count, so one object serves one recompute and
        // must not outlive a change in the number or order of the rows.
        if (m_complet.empty())
            m_complet.assign(static_cast<std::size_t>(std::max<int>(GLNbPleins, 0)), kInconnu);
        std::vector<int> parcourus;
        int courant = row;
        int trouve = -1;
        // The walk goes back through the vehicle's chain and stops at a full fill-up, at a row
        // already resolved, or at the start of the chain.
        while (courant >= 0) {
            if (GLLesPleins[courant].pleinPartiel == 0) {
                trouve = courant;
                break;
            }
            if (m_complet[static_cast<std::size_t>(courant)] != kInconnu) {
                trouve = m_complet[static_cast<std::size_t>(courant)];
                break;
            }
            parcourus.push_back(courant);
            courant = PleinPrecedent(courant, 0, 0);
        }
        // Each partial row passed gets the same answer. With row 2 full and rows 3 to 5 partial,
        // asking for row 5 stores 2 for rows 5, 4 and 3, and a later query from row 6 stops at row
        // 5.
        for (const int r : parcourus)
            m_complet[static_cast<std::size_t>(r)] = trouve;
        return trouve;
    }

private:
    // It has to differ from -1, which is a valid stored answer meaning that no full fill-up
    // precedes the row.
    static constexpr int kInconnu = -2;
    std::vector<int> m_complet;
};

// Derives distance, carried distance and consumption of one row. GLIndexPlein must be -1,
// otherwise the two sums start from the edited row and ignore the one passed. Rows must be handled
// in ascending order, because the sums read values already derived for earlier rows.
void recalculePlein(int r, FinsDeSeries &series)
{
    tPlein &plein = GLLesPleins[r];
    const int p = PleinPrecedent(r, 0, 0);
    const int16_t slot = IndexVehicule(plein.idVehicule);

    // A first fill-up of a vehicle without a slot raises the subscript error here.
    double distance =
        p >= 0 ? plein.kilometrage - GLLesPleins[p].kilometrage : plein.kilometrage - GLLesVehicules[slot].kilometrage;
    // The part driven on the other tank is taken off the odometer difference: 500 with 120 on the
    // other tank leaves 380.
    if (plein.distanceAutreReservoir > 0)
        distance -= plein.distanceAutreReservoir;

    // Cleared first, since the full fill-up branch adds to it and would otherwise build on the
    // value of the previous recompute.
    plein.distanceReportee = 0;
    if (plein.pleinSecondReservoir == 0 && p >= 0) {
        // For a main-tank row that follows a partial fill-up, the other-tank distance is looked up
        // from the full fill-up before the run, or from the previous row when there is none.
        const int courant = series.pleinComplet(p);
        const bool partielPasse = GLLesPleins[p].pleinPartiel != 0;
        const int complet = courant >= 0 ? courant : p;
        if (partielPasse)
            plein.distanceReportee = SommeSecondReservoir(complet, 0);
    }

    // A partial fill-up has no consumption of its own, marked by -1. Its carried distance replaces
    // what was set above, and its quantity and distances count in the next full fill-up.
    if (plein.pleinPartiel != 0) {
        plein.consommation = -1;
        plein.distanceReportee = SommeSecondReservoir(r, 0);
    } else {
        float quantitePartielle = 0;
        // With no previous row p is -1, the loop inside does not run, and both the sum and the
        // quantity are 0.
        const double reportPartiels = SommePleinsPartiels(p, quantitePartielle);
        if (reportPartiels > 0)
            plein.distanceReportee += reportPartiels;
        const double reportReservoir = SommeSecondReservoir(r, 0);
        if (reportReservoir > 0)
            plein.distanceReportee += reportReservoir;
        // Gives a quantity per 100 units of distance, or per single unit when compteurDistance is
        // 0. A partial 20 over 300 followed by a full 25 over 450 gives 45 / 750 * 100 = 6.
        const double facteur = slot == 0 || GLLesVehicules[slot].compteurDistance != 0 ? 100.0 : 1.0;
        const double parcouru = distance + plein.distanceReportee;
        // Avoids a division by zero; -1 is the same "no value" mark as on a partial fill-up.
        if (parcouru == 0) {
            plein.consommation = -1;
        } else {
            const float quantite = quantitePartielle + plein.quantite;
            plein.consommation = static_cast<float>(quantite / parcouru * facteur);
        }
    }
    // Stored without the carried distance, which SommePleinsPartiels adds separately when a later
    // row reads this one.
    plein.distance = distance;

    if (recalculSansGrille)
        recalculSansGrille->noteRecalcule(r);
    else
        rafraichitLignePlein(r);
}
} // namespace

void rafraichitLignePlein(int row)
{
    if (mainWindowLink.chercheLigneGrille) {
        const int16_t ligne = mainWindowLink.chercheLigneGrille(row + 1, -1);
        if (ligne > 0)
            MainWindowLink::call(mainWindowLink.rempliLigneGrillePlein, row, ligne - 1);
    }
}

RecalculSansGrille::RecalculSansGrille() : m_englobant(recalculSansGrille)
{
    recalculSansGrille = this;
}

RecalculSansGrille::~RecalculSansGrille()
{
    // Restores the enclosing object, so these objects must end in the reverse order of their
    // creation. The highest row is passed outwards, so the outer caller also learns of rows
    // recomputed under the inner one; -1 changes nothing there.
    recalculSansGrille = m_englobant;
    if (m_englobant)
        m_englobant->m_dernier = std::max(m_englobant->m_dernier, m_dernier);
}

int16_t PremierPleinVehicule(int vehicleSlot)
{
    const int16_t id = GLLesVehicules[vehicleSlot].id;
    for (int i = 0; i < GLNbPleins; ++i) {
        if (GLLesPleins[i].idVehicule == id)
            return static_cast<int16_t>(i);
    }
    return -1;
}

// Picks the highest odometer reading, not the last row. Readings of zero or less are ignored, and
// on equal readings the earlier row is kept.
int16_t DernierPleinVehicule(int vehicleSlot)
{
    const int16_t id = GLLesVehicules[vehicleSlot].id;
    int16_t result = -1;
    double plusGrand = 0;
    for (int i = 0; i < GLNbPleins; ++i) {
        const tPlein &p = GLLesPleins[i];
        if (p.idVehicule == id && p.kilometrage > 0 && (result < 0 || p.kilometrage > plusGrand)) {
            result = static_cast<int16_t>(i);
            plusGrand = p.kilometrage;
        }
    }
    return result;
}

// Starts just before row, so passing the row count searches the whole table from its end, and 0 or
// less returns -1.
int16_t PleinPrecedentVehicule(int row, int16_t vehicleId)
{
    for (int i = row - 1; i >= 0; --i) {
        if (GLLesPleins[i].idVehicule == vehicleId)
            return static_cast<int16_t>(i);
    }
    return -1;
}

int16_t PleinSuivantVehicule(int row, int16_t vehicleId)
{
    // Without this test, -1 for "none" would start the search at row 0 and return a real fill-up.
    if (row < 0)
        return -1;
    for (int i = row + 1; i < GLNbPleins; ++i) {
        if (GLLesPleins[i].idVehicule == vehicleId)
            return static_cast<int16_t>(i);
    }
    return -1;
}

// A zero in sameTripType or sameTank switches that filter off; the vehicle must match in either
// case.
int16_t PleinPrecedent(int row, int16_t sameTripType, int16_t sameTank)
{
    if (row <= 0)
        return -1;
    const tPlein &ref = GLLesPleins[row];
    const int16_t slot = IndexVehicule(ref.idVehicule);
    for (int i = row - 1; i >= 0; --i) {
        const tPlein &p = GLLesPleins[i];
        // Two different ids that resolve to the same slot count as one vehicle, so rows whose ids
        // both resolve to slot 0 chain together. Comparing ids first spares the slot lookup for
        // most matches.
        if (p.idVehicule != ref.idVehicule && IndexVehicule(p.idVehicule) != slot)
            continue;
        if (sameTripType != 0 && p.idTypeParcours != ref.idTypeParcours)
            continue;
        if (sameTank != 0 && !memeReservoir(p.pleinSecondReservoir, ref.pleinSecondReservoir))
            continue;
        return static_cast<int16_t>(i);
    }
    return -1;
}

int16_t PleinSuivant(int row)
{
    if (row < 0)
        return -1;
    const tPlein &ref = GLLesPleins[row];
    const int16_t slot = IndexVehicule(ref.idVehicule);
    for (int i = row + 1; i < GLNbPleins; ++i) {
        const tPlein &p = GLLesPleins[i];
        if (p.idVehicule == ref.idVehicule || IndexVehicule(p.idVehicule) == slot)
            return static_cast<int16_t>(i);
    }
    return -1;
}

double SommePleinsPartiels(int row, float &quantity)
{
    // While a fill-up is being edited, the sum starts at the one before it and row is not used;
    // otherwise row itself is the first one counted.
    const int start = GLIndexPlein >= 0 ? PleinPrecedent(GLIndexPlein, 0, 0) : row;
    quantity = 0;
    double somme = 0;
    // Stops at the first full fill-up. Quantity and distance cover the same rows, so the caller
    // can divide one by the other.
    for (int courant = start; courant >= 0 && GLLesPleins[courant].pleinPartiel != 0;
         courant = PleinPrecedent(courant, 0, 0)) {
        const tPlein &p = GLLesPleins[courant];
        somme += p.distance + p.distanceReportee;
        quantity += p.quantite;
    }
    return somme;
}

double SommeSecondReservoir(int row, int16_t editedTank)
{
    int reference;
    int16_t reservoir;
    int courant;
    // Outside editing, the row gives both the starting point and the tank. During editing, the
    // tank comes from editedTank and the walk starts before the edited row.
    if (GLIndexPlein < 0) {
        reference = row;
        reservoir = GLLesPleins[row].pleinSecondReservoir;
        courant = row;
    } else {
        reference = GLIndexPlein;
        reservoir = editedTank;
        courant = PleinPrecedent(GLIndexPlein, 0, 0);
    }
    double somme = 0;
    while (courant >= 0) {
        const tPlein &p = GLLesPleins[courant];
        if (courant != reference) {
            // The previous fill-up of the same tank closes the interval. From a main-tank row, two
            // second-tank rows carrying 40 and 30 before the next main-tank row give 70.
            if (memeReservoir(p.pleinSecondReservoir, reservoir))
                break;
            if (p.distanceAutreReservoir > 0)
                somme += p.distanceAutreReservoir;
        }
        courant = PleinPrecedent(courant, 0, 0);
    }
    return somme;
}

void updatePlein(int first, int last, int16_t showProgress)
{
    GLTrap(QStringLiteral("updatePlein"), [&] {
        const bool progress = showProgress != 0;
        UpdatePleinScope scope(progress);
        // Makes both sums work from the row they are given; the scope puts the edited index back
        // afterwards.
        GLIndexPlein = -1;

        // A range that ends in a run of partial fill-ups takes in the next
        // full fill-up of that vehicle, whose consumption depends on them.
        while (last >= 0 && last < GLNbPleins && GLLesPleins[last].pleinPartiel != 0) {
            // If rows 7 and 8 are partial and row 9 is the vehicle's next full one, a range ending
            // at 7 is extended to 9. Rows of other vehicles in between are recomputed too.
            const int next = PleinSuivant(last);
            if (next <= 0)
                break;
            last = next;
        }

        FinsDeSeries series;
        for (int r = first; r <= last && r >= 0 && r < GLNbPleins; ++r) {
            // A true answer from the progress step ends the loop: rows already done keep their new
            // values, the others their old ones.
            if (progress && mainWindowLink.progressionEtape && mainWindowLink.progressionEtape([r, last] {
                    return Msg(685, QString::number(r), QString::number(last));
                }))
                break;
            recalculePlein(r, series);
        }
    });
}

void updatePleins(int premier, const std::function<int(int row)> &suivant)
{
    GLTrap(QStringLiteral("updatePlein"), [&] {
        UpdatePleinScope scope(false);
        GLIndexPlein = -1;
        FinsDeSeries series;
        for (int r = premier; r >= 0 && r < GLNbPleins;) {
            recalculePlein(r, series);
            // Asked only after row r is recomputed, so the callback may read its new values.
            const int apres = suivant(r);
            // Forwards only: each row once.
            r = apres > r ? apres : -1;
        }
    });
}

int16_t VerificationDB(QListWidget *lstAvertissement)
{
    // A null list drops the text only; the result still reports that there were warnings.
    return VerificationDB([lstAvertissement](const QString &ligne) {
        if (lstAvertissement)
            lstAvertissement->addItem(ligne);
    });
}

int16_t VerificationDB(const std::function<void(const QString &ligne)> &avertissement)
{
    if (GLNbPleins <= 0)
        return 0;
    bool averti = false;
    const auto avertit = [&](const QString &ligne) {
        averti = true;
        avertissement(ligne);
    };
    const bool ok = GLTrap(QStringLiteral("VerificationDB"), [&] {
        for (int i = 0; i < GLNbPleins; ++i) {
            const int p = PleinPrecedent(i, 0, 0);
            tPlein &plein = GLLesPleins[i];
            double kmReference;
            OleDate dateReference;
            if (p >= 0) {
                kmReference = GLLesPleins[p].kilometrage;
                dateReference = GLLesPleins[p].datePlein;
            } else {
                const tVehicule &v = GLLesVehicules[IndexVehicule(plein.idVehicule)];
                kmReference = v.kilometrage;
                dateReference = v.dateAchat;
            }
            const auto numero = [i] { return QString::number(i + 1); };

            // With limits of 3 and 10 days, a gap of 2 proposes GLParcoursInfDef, 12 proposes
            // GLParcoursSupDef, and 3 to 10 inclusive GLParcoursMilieuDef. A proposed type that
            // does not exist leaves the field at 0.
            if (plein.idTypeParcours == 0) {
                // In double: a vehicle without a purchase date is 45,000 days
                // away, beyond the 16-bit count the original overflowed.
                const double jours = std::nearbyint(plein.datePlein - dateReference);
                const int16_t propose = jours > GLParcoursMilieuJour ? GLParcoursSupDef
                                        : jours < GLParcoursInfJour  ? GLParcoursInfDef
                                                                     : GLParcoursMilieuDef;
                if (IndexTypeParcoursId(propose) > 0)
                    plein.idTypeParcours = propose;
            }
            // An equal reading is reported as well, since the odometer must strictly rise; the
            // record is not changed.
            if (!(plein.kilometrage > kmReference)) {
                avertit(Msg(389) + numero() + QStringLiteral(" :") + VbFormat::str(plein.kilometrage) + Msg(390) +
                        VbFormat::str(kmReference) + Msg(88));
            }
            // Price, quantity and amount are completed from the other two when these are positive:
            // 60 for 40 gives 1.5. Two missing values leave all three as they are.
            if (plein.prixUnitaire == 0 && plein.quantite > 0 && plein.montant > 0) {
                plein.prixUnitaire = plein.montant / plein.quantite;
                avertit(Msg(391) + numero() + Msg(392) + VbFormat::format(plein.prixUnitaire, FormatMontant()));
            }
            if (plein.quantite == 0 && plein.prixUnitaire > 0 && plein.montant > 0) {
                plein.quantite = plein.montant / plein.prixUnitaire;
                avertit(Msg(393) + numero() + Msg(392) + VbFormat::format(plein.quantite, QStringLiteral("#0.00")));
            }
            if (plein.montant == 0 && plein.prixUnitaire > 0 && plein.quantite > 0) {
                plein.montant = plein.prixUnitaire * plein.quantite;
                avertit(Msg(394) + numero() + Msg(392) + VbFormat::format(plein.montant, FormatMontant()));
            }
        }
    });
    // Returns -1 on an error or on any warning, completed values included. A trip type filled in
    // silently does not count.
    return ok && !averti ? 0 : -1;
}
