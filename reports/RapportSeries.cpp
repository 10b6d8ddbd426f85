/*
 * Turns the period table into the two listings and the summary labels for the chosen series.
 * findData resets the result, then either lists running totals or goes vehicle by vehicle,
 * gathering extremes, sums and counts in the shared EtatResume and writing them out as label
 * texts. It reads firstX and lastX from the result, so these have to be set first, as
 * lignesAffichees does; their defaults 1 and 0 show no row. Periods before a vehicle's purchase
 * stay out of the listings, the summary and the overall cost.
 */
#include "reports/RapportSeries.h"

#include "core/GLDate.h"
#include "core/GLError.h"
#include "core/Translate.h"
#include "platform/VbFormat.h"
#include "store/Formats.h"
#include "store/dataBase.h"

namespace {

const QString kInconnu = QStringLiteral("?.??");
const QString kDeuxDecimales = QStringLiteral("#0.00");

QString distanceTexte(double v)
{
    return VbFormat::format(v, kDeuxDecimales);
}

QString montant(double v)
{
    return VbFormat::format(v, FormatMontant());
}

QString ligne(const TableRapport &table, int row, const QString &valeur)
{
    // The period comes from slot 1's cell whichever vehicle is listed, so that column has to carry
    // the key of each row.
    return convDateLgStr(table.cell(row, 1).periode, table.periode.annees) + QStringLiteral(" -> ") + valeur;
}

// The purchase date as a key of the table's own unit, month or year, so that it compares directly
// with a cell's periode. The purchase period itself is kept, since callers skip only smaller keys.
int32_t cleAchat(const TableRapport &table, int slot)
{
    return clePeriode(GLLesVehicules[slot].dateAchat, table.periode.annees);
}

double distanceDe(const tCaseRapport &c, bool s)
{
    return s ? c.kilometrageInterpole : c.kilometrage;
}
double carburantDe(const tCaseRapport &c, bool s)
{
    return s ? c.depenseCarburantInterpolee : c.depenseCarburant;
}
double coutDe(const tCaseRapport &c, bool s)
{
    return s ? c.coutKmInterpole : c.coutKm;
}
double reelDe(const tCaseRapport &c, bool s)
{
    return s ? c.coutReelInterpole : c.coutReel;
}

// The value a period shows in lstDepenses.
double valeurListe(const tCaseRapport &c, Serie serie, bool s)
{
    // The distance already fills the other listing, so the distance series shows its fuel expense
    // here.
    return serie == Serie::Kilometrage ? carburantDe(c, s) : valeurPeriode(c, serie, s);
}

// The value of the summary's second row: the fuel expense for the distance
// and cost series.
double valeurDeuxiemeLigne(const tCaseRapport &c, Serie serie, bool s)
{
    return serie == Serie::Kilometrage || serie == Serie::Cout ? carburantDe(c, s) : valeurPeriode(c, serie, s);
}

// Both listings get the same heading so that their rows stay side by side.
void enteteVehicule(ResultatRapport &r, int slot)
{
    const QString entete = QStringLiteral("*") + libelleVehicule(slot) + QStringLiteral(" *");
    r.lstKilometrage << entete;
    r.lstDepenses << entete;
}

// Lists the totals reached at each shown period, starting from 0 at firstX for each vehicle:
// distances of 100, 0 and 50 are listed as 100, 100 and 150. It writes no summary label and leaves
// r.etat alone.
void totauxCumules(const TableRapport &table, const ChoixRapport &choix, ResultatRapport &r)
{
    for (const int16_t slot : choix.vehicules) {
        enteteVehicule(r, slot);
        const bool s = valeursInterpolees(choix, slot);
        double R = 0;
        float S = 0;
        for (int row = r.firstX; row <= r.lastX; ++row) {
            const tCaseRapport &c = table.cell(row, slot);
            if (c.periode < cleAchat(table, slot))
                continue;
            // S follows the series: fuel quantity here, fuel plus other expenses for DepenseTotal
            // below. For KilometrageTotal neither applies and S stays 0.
            if (choix.serie == Serie::Carburant)
                S += c.carburant;
            R += distanceDe(c, s);
            r.lstKilometrage << ligne(table, row, distanceTexte(R));
            if (choix.serie == Serie::DepenseTotal)
                S += static_cast<float>(carburantDe(c, s) + c.depenseAutre);
            r.lstDepenses << ligne(table, row, montant(S));
        }
    }
    r.coutVisible = false;
}

// Sums and counts of one vehicle.
struct SommesVehicule
{
    double km = 0, nbKm = 0;
    float depense = 0, nbDepense = 0;
    float cout = 0, nbCout = 0;
};

// Records value as a new extreme, with its period and vehicle, when it is one.
template <typename T>
void note(bool estExtreme, double valeur, T &extreme, int32_t &periode, int16_t &vehicule, const tCaseRapport &c,
          int slot)
{
    // The callers compare strictly, so on a tie the first period and vehicle met stay recorded.
    if (!estExtreme)
        return;
    extreme = static_cast<T>(valeur);
    periode = c.periode;
    vehicule = static_cast<int16_t>(slot);
}

// One period's value counted into a row's sum and count, unless the zero
// trimming leaves it out; a vehicle's leading zeros leave the averages.
template <typename S, typename N, typename VS, typename VN>
void compte(bool compteValeur, double valeur, bool zero, S &somme, N &nombre, VS &sommeVehicule, VN &nombreVehicule)
{
    // Counts first and takes the count back while the vehicle's sum is still 0. With trimming on,
    // 0, 5, 0 gives counts 0, 1, 2 and a sum of 5, so the average is 2.5: the leading zero is
    // dropped, the later one counts. With trimming off, every period counts.
    ++nombre;
    ++nombreVehicule;
    if (compteValeur) {
        somme += static_cast<S>(valeur);
        sommeVehicule += static_cast<VS>(valeur);
    }
    if (zero && sommeVehicule == 0) {
        --nombre;
        --nombreVehicule;
    }
}

void statistiquesLigne(const tCaseRapport &c, int slot, const ChoixRapport &choix, bool s, EtatResume &e,
                       SommesVehicule &v)
{
    const bool zero = choix.zero;
    const double x = distanceDe(c, s);
    const bool xCompte = !zero || x > 0;
    // kmMax starts at 0, so a distance of 0 never becomes the maximum; with trimming on it cannot
    // become the minimum either.
    note(x > e.kmMax, x, e.kmMax, e.kmMaxPeriode, e.kmMaxVehicule, c, slot);
    note(xCompte && x < e.kmMin, x, e.kmMin, e.kmMinPeriode, e.kmMinVehicule, c, slot);
    compte(xCompte, x, zero, e.kmSomme, e.nbKm, v.km, v.nbKm);

    // "Coût réel" has no second-row value: only its counts move.
    const bool reel = choix.serie == Serie::Amortissement;
    const double y = reel ? 0 : valeurDeuxiemeLigne(c, choix.serie, s);
    const bool yCompte = !zero || y > 0;
    if (!reel && (choix.serie != Serie::Recette || yCompte)) {
        // Both sides are compared as float although the state holds doubles, so a difference too
        // small for a float does not move the extreme to another period.
        note(static_cast<float>(y) > static_cast<float>(e.depenseMax), y, e.depenseMax, e.depenseMaxPeriode,
             e.depenseMaxVehicule, c, slot);
        note(yCompte && static_cast<float>(e.depenseMin) > static_cast<float>(y), y, e.depenseMin, e.depenseMinPeriode,
             e.depenseMinVehicule, c, slot);
    }
    // The value is summed whatever its sign, unlike the distance above; a zero adds nothing to the
    // sum anyway.
    compte(true, y, zero, e.depenseSomme, e.nbDepense, v.depense, v.nbDepense);

    const float z = static_cast<float>(coutDe(c, s));
    // A cost may be negative, so only an exact 0 is trimmed, and coutMax starts at -9999999
    // instead of 0 to accept negative values.
    const bool zCompte = !zero || z != 0;
    note(z > e.coutMax, z, e.coutMax, e.coutMaxPeriode, e.coutMaxVehicule, c, slot);
    note(zCompte && z < e.coutMin, z, e.coutMin, e.coutMinPeriode, e.coutMinVehicule, c, slot);
    compte(zCompte, z, zero, e.coutSomme, e.nbCout, v.cout, v.nbCout);
}

// Writes a minimum or maximum: value, its period and its vehicle.
struct Extreme
{
    double valeur;
    int32_t periode;
    int16_t vehicule;
    // When false, the value and period are not shown and the vehicle label is emptied.
    bool trouve;
};

// Writes the gathered state into the labels and closes each vehicle's listing with its average and
// total lines. It keeps references to the table, the choices, the currency name and the result, so
// all four must outlive it.
class Resume
{
public:
    Resume(const TableRapport &t, const ChoixRapport &c, const QString &monnaie, ResultatRapport &r)
        : table(t), choix(c), nomMonnaie(monnaie), res(r), mois(!t.periode.annees)
    {
    }

    void ecrit(const SommesVehicule &v)
    {
        const EtatResume &e = res.etat;
        // A minimum still at its starting 9999999, or a maximum not above 0, means nothing was
        // found. 9999999 is exact in a float too, so the same test works for coutMin.
        distance(QStringLiteral("lblKm_min"), {e.kmMin, e.kmMinPeriode, e.kmMinVehicule, e.kmMin != 9999999});
        moyenneDistance(v);
        distance(QStringLiteral("lblKm_max"), {e.kmMax, e.kmMaxPeriode, e.kmMaxVehicule, e.kmMax > 0});
        argent(QStringLiteral("lblDepense_min"),
               {e.depenseMin, e.depenseMinPeriode, e.depenseMinVehicule, e.depenseMin != 9999999});
        moyenneDepense(v);
        argent(QStringLiteral("lblDepense_max"),
               {e.depenseMax, e.depenseMaxPeriode, e.depenseMaxVehicule, e.depenseMax > 0});
        cout(QStringLiteral("lblCout_min"), {e.coutMin, e.coutMinPeriode, e.coutMinVehicule, e.coutMin != 9999999});
        moyenneCout(v);
        cout(QStringLiteral("lblCout_max"), {e.coutMax, e.coutMaxPeriode, e.coutMaxVehicule, e.coutMax > 0});
    }

private:
    QString P(int32_t cle) const { return convDateLgStr(cle, table.periode.annees); }
    // Averages span periods of different lengths, so their daily value uses a flat 30 or 365 days;
    // a single month's extreme uses that month's own length through moyenneJournaliere.
    int jours() const { return mois ? 30 : 365; }
    QString bulleDistance(const QString &parJour) const { return Msg(264) + parJour + Msg(265); }
    QString bulleArgent(const QString &parJour) const
    {
        return Msg(264) + parJour + QStringLiteral(" ") + nomMonnaie + Msg(268);
    }
    void vehicule(const QString &nom, const Extreme &x)
    {
        res.etiquettes[nom + QStringLiteral("_vehicule")] = x.trouve ? etiquetteVehicule(x.vehicule) : Etiquette{};
    }

    void distance(const QString &nom, const Extreme &x)
    {
        if (x.trouve) {
            res.etiquettes[nom] = {distanceTexte(x.valeur),
                                   bulleDistance(moyenneJournaliere(x.valeur, P(x.periode), mois))};
            res.etiquettes[nom + QStringLiteral("_date")] = {P(x.periode), {}};
        } else {
            res.etiquettes[nom] = {kInconnu, bulleDistance(QStringLiteral("0"))};
            res.etiquettes[nom + QStringLiteral("_date")] = {kInconnu, {}};
        }
        vehicule(nom, x);
    }

    void argent(const QString &nom, const Extreme &x)
    {
        if (x.trouve) {
            res.etiquettes[nom] = {montant(x.valeur), bulleArgent(moyenneJournaliere(x.valeur, P(x.periode), mois))};
            res.etiquettes[nom + QStringLiteral("_date")] = {P(x.periode), {}};
        } else if (choix.serie == Serie::Amortissement) {
            // This series has no second-row value, so the label is left blank instead of showing
            // the unknown mark.
            res.etiquettes[nom] = {};
            res.etiquettes[nom + QStringLiteral("_date")] = {};
        } else {
            res.etiquettes[nom] = {kInconnu, Msg(264) + QStringLiteral("0 ") + nomMonnaie + Msg(268)};
            res.etiquettes[nom + QStringLiteral("_date")] = {kInconnu, {}};
        }
        vehicule(nom, x);
    }

    void cout(const QString &nom, const Extreme &x)
    {
        if (x.trouve) {
            res.etiquettes[nom] = {montant(x.valeur), {}};
            res.etiquettes[nom + QStringLiteral("_date")] = {P(x.periode), {}};
        } else {
            res.etiquettes[nom] = {kInconnu, {}};
            res.etiquettes[nom + QStringLiteral("_date")] = {kInconnu, {}};
        }
        vehicule(nom, x);
    }

    void moyenneDistance(const SommesVehicule &v)
    {
        const EtatResume &e = res.etat;
        if (e.nbKm >= 1) {
            // The label averages over the vehicles handled so far, while the listing lines below
            // use this vehicle's sums alone.
            const double moy = e.kmSomme / e.nbKm;
            res.etiquettes[QStringLiteral("lblKm_moy")] = {distanceTexte(moy),
                                                           bulleDistance(distanceTexte(moy / jours()))};
            // A vehicle with only zeros has a count of 0 under trimming, even when an earlier
            // vehicle made e.nbKm positive; this keeps its division from running on 0.
            const bool compte = v.nbKm > 0;
            res.lstKilometrage << Msg(266) + (compte ? distanceTexte(v.km / v.nbKm) : QStringLiteral("0.00"))
                               << Msg(267) + (compte ? distanceTexte(v.km) : QStringLiteral("0.00"));
        } else {
            res.etiquettes[QStringLiteral("lblKm_moy")] = {kInconnu, bulleDistance(QStringLiteral("0"))};
            res.lstKilometrage << Msg(266) + QStringLiteral("0.00") << Msg(267) + QStringLiteral("0.00");
        }
    }

    void moyenneDepense(const SommesVehicule &v)
    {
        const EtatResume &e = res.etat;
        const bool coutKm = choix.serie == Serie::Cout || choix.serie == Serie::Amortissement;
        if (e.nbDepense >= 1) {
            const double moy = e.depenseSomme / e.nbDepense;
            res.etiquettes[QStringLiteral("lblDepense_moy")] = {montant(moy), bulleArgent(montant(moy / jours()))};
            // For these two series the listing shows costs per distance, so an average of expenses
            // does not belong under it; moyenneCout adds the lines for Serie::Cout.
            if (!coutKm) {
                const bool compte = v.nbDepense > 0;
                res.lstDepenses << Msg(266) + (compte ? montant(v.depense / v.nbDepense) : QStringLiteral("0.00"))
                                << Msg(267) + (compte ? montant(v.depense) : QStringLiteral("0.00"));
            }
        } else if (choix.serie == Serie::Amortissement) {
            res.etiquettes[QStringLiteral("lblDepense_moy")] = {};
        } else {
            res.etiquettes[QStringLiteral("lblDepense_moy")] = {kInconnu, Msg(264) + QStringLiteral("0 ") + nomMonnaie +
                                                                              Msg(268)};
            // Even without data two lines are added, matching the two that moyenneDistance
            // appends, so the next vehicle's headings stay level.
            if (choix.serie == Serie::Depense)
                res.lstDepenses << QString() << QString();
            else if (choix.serie != Serie::Cout)
                res.lstDepenses << Msg(266) + QStringLiteral("0.00") << Msg(267) + QStringLiteral("0.00");
        }
    }

    void moyenneCout(const SommesVehicule &v)
    {
        const EtatResume &e = res.etat;
        const bool coutKm = choix.serie == Serie::Cout;
        if (e.nbCout >= 1) {
            // A plain mean of the periods' costs, each period weighing the same whatever its
            // distance; lblCout instead divides the whole cost by the whole distance.
            res.etiquettes[QStringLiteral("lblCout_moy")] = {montant(e.coutSomme / e.nbCout), {}};
            // The empty second line stands where other series put their total, because costs per
            // distance do not add up to one.
            if (coutKm)
                res.lstDepenses << Msg(266) + (v.nbCout > 0 ? montant(v.cout / v.nbCout) : QStringLiteral("0.000"))
                                << QString();
        } else {
            res.etiquettes[QStringLiteral("lblCout_moy")] = {kInconnu, {}};
            if (coutKm)
                res.lstDepenses << Msg(266) + QStringLiteral("0.000") << QString();
        }
    }

    const TableRapport &table;
    const ChoixRapport &choix;
    const QString &nomMonnaie;
    ResultatRapport &res;
    bool mois;
};

void listingsParVehicule(const TableRapport &table, const ChoixRapport &choix, const QString &nomMonnaie,
                         ResultatRapport &r)
{
    float coutGlobal = 0;
    double distanceGlobale = 0;
    Resume resume(table, choix, nomMonnaie, r);
    for (const int16_t slot : choix.vehicules) {
        SommesVehicule v;
        enteteVehicule(r, slot);
        const int32_t achat = cleAchat(table, slot);
        const bool s = valeursInterpolees(choix, slot);
        // The overall cost runs over all periods from the purchase on, not only the shown rows,
        // and uses the recorded values even when the listing shows spread ones.
        for (int row = 1; row <= table.nbPeriodes; ++row) {
            const tCaseRapport &c = table.cell(row, slot);
            if (c.periode >= achat) {
                // Receipts reduce the cost: 60 of fuel, 30 of other expenses and 10 received over
                // a distance of 1000 give 80 / 1000 = 0.08.
                coutGlobal += c.depenseCarburant + c.depenseAutre - c.recette;
                distanceGlobale += c.kilometrage;
            }
        }
        for (int row = r.firstX; row <= r.lastX; ++row) {
            const tCaseRapport &c = table.cell(row, slot);
            if (c.periode < achat)
                continue;
            statistiquesLigne(c, slot, choix, s, r.etat, v);
            r.lstKilometrage << ligne(table, row, distanceTexte(distanceDe(c, s)));
            r.lstDepenses << ligne(table, row, montant(valeurListe(c, choix.serie, s)));
        }
        // Called once per vehicle because the listing lines belong to it. The labels are
        // overwritten each time from the accumulated state, so after the last vehicle they cover
        // the whole selection.
        resume.ecrit(v);
    }
    r.coutVisible = choix.serie != Serie::Carburant;
    // With no distance the division is skipped and the label keeps the unknown mark set by
    // findData.
    if (distanceGlobale > 0)
        r.etiquettes[QStringLiteral("lblCout")].texte = montant(coutGlobal / distanceGlobale);
}

} // namespace

bool estCumulee(const ChoixRapport &choix)
{
    // Fuel quantity is a running series only when cumule is set; otherwise it is listed period by
    // period with a summary.
    return choix.serie == Serie::KilometrageTotal || choix.serie == Serie::DepenseTotal ||
           (choix.serie == Serie::Carburant && choix.cumule);
}

bool valeursInterpolees(const ChoixRapport &choix, int slot)
{
    return choix.interpoler && GLLesVehicules[slot].sansCarburant == 0;
}

double valeurPeriode(const tCaseRapport &c, Serie serie, bool s)
{
    // The two running series return the period's own part, and summing is left to the caller.
    // Other expenses, receipts and fuel quantity have no spread form, so s does not affect them.
    switch (serie) {
    case Serie::Kilometrage:
    case Serie::KilometrageTotal:
        return distanceDe(c, s);
    case Serie::Cout:
        return coutDe(c, s);
    case Serie::DepenseCarburant:
        return carburantDe(c, s);
    case Serie::Depense:
    case Serie::DepenseTotal:
        return carburantDe(c, s) + c.depenseAutre;
    case Serie::DepenseReparation:
        return c.depenseAutre;
    case Serie::Recette:
        return c.recette;
    case Serie::Amortissement:
        return reelDe(c, s);
    case Serie::Carburant:
        return c.carburant;
    }
    // Each enumerator returns above, so only a value outside the enumeration gets here.
    return 0;
}

const QStringList &nomsEtiquettesResume()
{
    // Built on the first call and then reused: three rows of seven suffixes, 21 names. The average
    // has neither date nor vehicle, since it belongs to no single period.
    static const QStringList noms = [] {
        QStringList n;
        for (const char *ligne : {"lblKm_", "lblDepense_", "lblCout_"})
            for (const char *suffixe : {"min", "min_date", "min_vehicule", "moy", "max", "max_date", "max_vehicule"})
                n << QString::fromLatin1(ligne) + QString::fromLatin1(suffixe);
        return n;
    }();
    return noms;
}

void findFirstLastX(const TableRapport &table, const ChoixRapport &choix, int &firstX, int &lastX)
{
    // Set before the search, so the whole table stays shown when no period has a value.
    firstX = 1;
    lastX = table.nbPeriodes;
    GLTrap(QStringLiteral("findFirstLastX"), [&] {
        auto aUneValeur = [&](int row, bool plain) {
            // One selected vehicle with a value above 0 is enough to keep the row; zero and
            // negative values do not count.
            for (const int16_t slot : choix.vehicules)
                if (valeurPeriode(table.cell(row, slot), choix.serie, !plain && valeursInterpolees(choix, slot)) > 0)
                    return true;
            return false;
        };
        // The first row is searched with the spread values and the last one with the recorded
        // values. If a vehicle has records in rows 3 and 5 spread over rows 2 to 6, the result is
        // 2 to 5.
        for (int row = 1; row <= table.nbPeriodes; ++row)
            if (aUneValeur(row, false)) {
                firstX = row;
                break;
            }
        for (int row = table.nbPeriodes; row >= 1; --row)
            if (aUneValeur(row, true)) {
                lastX = row;
                break;
            }
    });
}

void lignesAffichees(const TableRapport &table, const ChoixRapport &choix, int &firstX, int &lastX)
{
    if (choix.zero) {
        findFirstLastX(table, choix, firstX, lastX);
    } else {
        firstX = 1;
        lastX = table.nbPeriodes;
    }
}

void findData(const TableRapport &table, const ChoixRapport &choix, const QString &nomMonnaie, ResultatRapport &r)
{
    const EtatResume ancien = r.etat;
    r.etat = EtatResume{};
    // Keys and slots survive a run, as the window kept them.
    r.etat.depenseMinVehicule = ancien.depenseMinVehicule;
    r.etat.depenseMaxVehicule = ancien.depenseMaxVehicule;
    // The computations append to the listings, so the previous run has to be emptied first.
    r.lstKilometrage.clear();
    r.lstDepenses.clear();
    r.etiquettes.clear();
    for (const QString &nom : nomsEtiquettesResume())
        r.etiquettes[nom] = {};
    // Marks the values, dates and averages as unknown; the vehicle labels stay empty. A running
    // series writes none of these here, so they keep this state when findData returns.
    for (const QString &nom : {QStringLiteral("lblKm_"), QStringLiteral("lblDepense_"), QStringLiteral("lblCout_")})
        for (const QString &suffixe : {QStringLiteral("min"), QStringLiteral("min_date"), QStringLiteral("moy"),
                                       QStringLiteral("max"), QStringLiteral("max_date")})
            r.etiquettes[nom + suffixe].texte = kInconnu;
    r.etiquettes[QStringLiteral("lblCout")] = {kInconnu, {}};
    r.coutVisible = true;
    GLTrap(QStringLiteral("findData"), [&] {
        if (estCumulee(choix))
            totauxCumules(table, choix, r);
        else
            listingsParVehicule(table, choix, nomMonnaie, r);
    });
}

QString moyenneJournaliere(double valeur, const QString &libelle, bool mois)
{
    // A year's value is divided by 365, leap year or not: 730 gives 2.00.
    if (!mois)
        return distanceTexte(valeur / 365);
    bool ok = false;
    // The month is read from the label's first two characters, so in month mode the label must
    // begin with it. The range check also keeps the index into GLLesMois within 1 to 12.
    const int m = libelle.left(2).toInt(&ok);
    if (!ok || m < 1 || m > 12)
        return QStringLiteral("??");
    return distanceTexte(valeur / GLLesMois[m].nbJours);
}

void effaceResultats(ResultatRapport &resultat)
{
    // Only the labels are emptied: the listings and the gathered state stay as they were.
    for (const QString &nom : nomsEtiquettesResume())
        resultat.etiquettes[nom] = {};
}

Etiquette etiquetteVehicule(int slot)
{
    // Slots count from 1, and 0 is the starting value of several vehicle fields in EtatResume, so
    // a vehicle not yet recorded gives an empty label instead of a table access.
    if (slot < 1 || slot > NbMaxVehicules)
        return {};
    return {GLLesVehicules[slot].nom.trimmed(), libelleVehicule(slot)};
}
