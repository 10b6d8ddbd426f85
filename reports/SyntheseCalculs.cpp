/*
 * Computes the cells of three vehicle grids as ModeleGrille values: a summary with one column per
 * vehicle, a general report with one row per vehicle and a totals row, and the price, time and
 * distance intervals of each expense kind. Averages and expense totals come from the statistics
 * functions, report amounts are read back from the text listing of a TableRapport, and the
 * intervals come from one pass over the expense records. Each builder sizes its grid before it
 * writes cells. The etape callback reports progress, and a false answer ends the work with what
 * has been gathered so far.
 */
#include "reports/SyntheseCalculs.h"

#include "core/Controles.h"
#include "core/GLDate.h"
#include "core/GLString.h"
#include "core/Reglages.h"
#include "core/Settings.h"
#include "core/Translate.h"
#include "platform/FlexGrid.h"
#include "platform/UserLocale.h"
#include "platform/VbColor.h"
#include "platform/VbFormat.h"
#include "reports/RapportSeries.h"
#include "statistics/Statistiques.h"
#include "store/Formats.h"
#include "store/dataBase.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int32_t kRouge = VbColor::rgb(255, 0, 0);
constexpr int32_t kGrise = VbColor::rgb(234, 234, 240);

QString montant(double v)
{
    return VbFormat::format(v, FormatMontant());
}

void centre(CelluleGrille &c, const QString &texte, bool gras = false)
{
    c.texte = texte;
    c.alignement = FlexGrid::kAlignCenterCenter;
    c.gras = gras;
}

// --- Summary per vehicle -------------------------------------------------------

// The average consumption of a vehicle over every fill-up, or the last months
// of a "hist=n" tag; 0 when there is none.
double consommation(const QString &texteVehicule, const QString &tag)
{
    SelectionStat s = selectionInitiale();
    s.vehicules = {texteVehicule};
    s.tag = tag;
    double moyenne = 0;
    // Without a usable average the result is 0, which ligneConso turns into its "not available"
    // text.
    if (!moyenneLigne(calculeTableau(s), QStringLiteral("consommation"), moyenne))
        return 0;
    return static_cast<float>(moyenne);
}

// The expense (or income) total of the vehicle over every date, purchase and
// first fill (or sale) included as the options say.
double totalFrais(const QString &texteVehicule, bool recettes, bool prixAchat)
{
    SelectionStat s = selectionInitiale();
    s.vehicules = {texteVehicule};
    s.onglet = 1;
    s.recettes = recettes;
    // The purchase price belongs to the expense total and the sale price to the income total,
    // never both in one call, so that the caller can subtract one total from the other. Fill-ups
    // count as expenses only.
    s.prixAchatVehicule = prixAchat && !recettes;
    s.prixVenteVehicule = prixAchat && recettes;
    s.pleins = !recettes;
    return calculeRepartitionFrais(s).totalMontant;
}

void libellesSynthese(ModeleGrille &g)
{
    // Indexed by grid row, and it must stay in step with the rows ColonneSynthese writes. A 0
    // leaves the row without a label: row 0 holds the vehicle names, and rows 6 and 13 separate
    // the three blocks.
    const int messages[19] = {0, 643, 644, 645, 646, 647, 0, 648, 649, 650, 651, 652, 653, 0, 7, 654, 650, 651, 652};
    for (int r = 1; r < 19; ++r) {
        if (messages[r] == 0)
            continue;
        // These rows are the block titles, centred and bold.
        if (r == 1 || r == 7 || r == 14)
            centre(g(r, 0), Msg(messages[r]), true);
        else
            g(r, 0).texte = Msg(messages[r]);
    }
}

// A consumption row: the value and its difference to the previous one, in
// red when it rose; "not available" when there is no value.
void ligneConso(CelluleGrille &c, double precedente, double valeur, int32_t vert, bool ecart)
{
    if (valeur > 0) {
        c.texte = VbFormat::format(valeur, QStringLiteral("#0.000"));
        if (ecart) {
            // Going from 6 to 6.6 adds a 10 percent difference in red; an equal or lower value
            // takes the colour passed in vert.
            c.texte += FormatEcartPourcent(precedente, valeur);
            c.fore = valeur > precedente ? kRouge : vert;
        }
    } else {
        c.texte = GMsg(10);
        c.alignement = FlexGrid::kAlignRightCenter;
        c.fore = 0;
    }
}

// Fills one vehicle's column of the summary: consumption in rows 2 to 5, cost in rows 8 to 12,
// distance in rows 15 to 18. It holds references to the grid and the options, so both must outlive
// it; syntheseMain uses it as a temporary for one call.
class ColonneSynthese
{
public:
    ColonneSynthese(ModeleGrille &grille, int colonne, const OptionsSynthese &o) : g(grille), c(colonne), opt(o) {}

    void remplit(int slot)
    {
        const tVehicule &v = GLLesVehicules[slot];
        const QString texte = libelleVehicule(slot);
        centre(g(0, c), nomVehiculeGrille(slot));
        g(1, c).back = g(7, c).back = g(14, c).back = kFondFixeGrille;
        for (const int r : {3, 5, 9, 11, 16, 18})
            g(r, c).back = kGrise;

        // From the widest span to the narrowest: all fill-ups, the last 12 months, the last month,
        // the last fill-up. Each row below is compared with the one before it, so the order of the
        // four calls to ligneConso matters.
        const double A = consommation(texte, {});
        const double B = consommation(texte, QStringLiteral("hist=12"));
        const double M = consommation(texte, QStringLiteral("hist=1"));
        // An index into GLLesPleins, where 0 is a valid row; a negative value means the vehicle
        // has no fill-up, and it must be tested before any use as an index.
        const int16_t dernier = DernierPleinVehicule(slot);
        const double F = dernier >= 0 ? GLLesPleins[dernier].consommation : 0;
        ligneConso(g(2, c), 0, A, 0, false);
        ligneConso(g(3, c), A, B, VbColor::rgb(0, 128, 0), true);
        ligneConso(g(4, c), B, M, VbColor::rgb(0, 127, 0), true);
        ligneConso(g(5, c), M, F, VbColor::rgb(0, 127, 0), true);

        // Net cost: the expenses less the income, with purchase and sale prices on both sides when
        // the option asks for them.
        const float K =
            static_cast<float>(totalFrais(texte, false, opt.prixAchat) - totalFrais(texte, true, opt.prixAchat));
        // Service time ends at the sale, or at the options' current day for a vehicle not sold.
        // The count is in whole days from the service date, and 0 days shows a message in place of
        // each rate.
        const OleDate fin = v.dateVente != 0 ? v.dateVente : opt.aujourdhui;
        const float J = static_cast<float>(std::floor(Ole::datePart(fin) - Ole::datePart(v.dateService)));
        g(8, c).texte = argent(K);
        taux(9, K, J, 365, [this](double x) { return argent(x); });
        taux(10, K, J, 30, [this](double x) { return argent(x); });
        g(11, c).texte = J == 0 ? Msg(635) : argent(K / J);
        // The first test protects the index in the second. A last fill-up at the starting odometer
        // would make the division below fail, so that case shows the message too.
        const bool sansDistance = dernier < 0 || GLLesPleins[dernier].kilometrage == v.kilometrage;
        g(12, c).texte = sansDistance ? Msg(635) : argent(K / (GLLesPleins[dernier].kilometrage - v.kilometrage));

        // Distance driven up to the last fill-up; nothing after it is known, and without any
        // fill-up it is 0.
        const double L = dernier >= 0 ? GLLesPleins[dernier].kilometrage - v.kilometrage : 0;
        g(15, c).texte = FormatSelonGrandeur(L);
        taux(16, L, J, 365, FormatSelonGrandeur);
        taux(17, L, J, 30, FormatSelonGrandeur);
        g(18, c).texte = J == 0 ? Msg(635) : FormatSelonGrandeur(L / J);
    }

private:
    QString argent(double x) const { return montant(x) + QStringLiteral(" ") + opt.monnaie; }

    // A rate per year (seuil 365) or per month (seuil 30): the total itself
    // while the vehicle has served less than that and nothing is spread.
    template <typename Format> void taux(int row, double total, float J, int seuil, Format format)
    {
        if (J == 0)
            g(row, c).texte = Msg(635);
        else if (J > seuil || opt.interpoler)
            g(row, c).texte = format(seuil == 365 ? total / (J / 365.0) : total / (J / 365.0 * 12));
        else
            g(row, c).texte = format(total);
    }

    ModeleGrille &g;
    int c;
    const OptionsSynthese &opt;
};

// --- General report ------------------------------------------------------------

// The expense listing of the report window driven for one vehicle: its rows
// trimmed as the window's own "zero" setting trims them, fuel used always
// spread, as the window computes it.
QStringList listingRapport(const TableRapport &table, int slot, Serie serie, bool interpoler, bool cumule)
{
    ChoixRapport choix;
    choix.serie = serie;
    choix.interpoler = interpoler || serie == Serie::Carburant;
    choix.zero = litEntier(QStringLiteral("Rapport"), QStringLiteral("chkZero"), 1) != 0;
    choix.cumule = cumule;
    choix.vehicules = {static_cast<int16_t>(slot)};
    ResultatRapport r;
    // Has to run before findData, which receives the row bounds inside r.
    lignesAffichees(table, choix, r.firstX, r.lastX);
    findData(table, choix, QString(), r);
    return r.lstDepenses;
}

// A figure read back from the listing: 0 unless a number in the user's locale.
float nombreLu(const QString &texte)
{
    bool ok = false;
    const float v = UserLocale::get().toFloat(texte.trimmed(), &ok);
    return ok ? v : 0.0f;
}

// What the listing gives for the period: the year's total line, or the line
// of the month (month 0: a name no month has).
QString LitTotalRapport(const QStringList &lstDepenses, bool moisSeul, int mois)
{
    if (!moisSeul) {
        // Searched from the end, and the label is cut out so that only the figure's text is left
        // for nombreLu.
        const QString total = Msg(267);
        for (qsizetype i = lstDepenses.size() - 1; i >= 0; --i)
            if (lstDepenses[i].contains(total))
                return QString(lstDepenses[i]).remove(total);
        return {};
    }
    // A month number below 1 yields an empty text, which nombreLu reads as 0.
    if (mois < 1)
        return {};
    // Listing lines are matched on their first two characters, so March is looked for as "03". The
    // text of the figure is taken from the twelfth character on; a change in the layout of the
    // listing would break this.
    const QString cle = QStringLiteral("%1").arg(mois, 2, 10, QLatin1Char('0'));
    for (qsizetype i = lstDepenses.size() - 1; i >= 0; --i)
        if (lstDepenses[i].left(2) == cle)
            return lstDepenses[i].mid(11);
    return {};
}

// The running total of the last period listed.
QString derniereValeur(const QStringList &lstDepenses)
{
    // value() gives an empty string for an index out of range, so an empty list ends in an empty
    // result instead of a failed access.
    const QString derniere = lstDepenses.value(lstDepenses.size() - 1);
    const qsizetype fleche = derniere.indexOf(QLatin1Char('>'));
    return fleche < 0 ? QString() : derniere.mid(fleche + 1);
}

float consommationPeriode(int slot, const PeriodeGenerale &p, bool toutes)
{
    SelectionStat s = selectionInitiale();
    s.vehicules = {libelleVehicule(slot)};
    // toutes overrides the period and asks for everything; otherwise 2 selects the month and 1 the
    // year.
    s.periode = toutes ? 0 : (p.mois ? 2 : 1);
    s.annee = p.annee;
    s.mois = p.nomMois;
    double moyenne = 0;
    return moyenneLigne(calculeTableau(s), QStringLiteral("consommation"), moyenne) ? static_cast<float>(moyenne)
                                                                                    : 0.0f;
}

void entetesGeneraux(ModeleGrille &g, const PeriodeGenerale &p)
{
    // Only the headings of columns 1 and 3 change between a month report and a year report.
    const int entetes[9] = {0, p.mois ? 834 : 824, 825, p.mois ? 848 : 847, 849, 828, 826, 827, 829};
    for (int c = 1; c <= 8; ++c)
        centre(g(0, c), Msg(entetes[c]), true);
}

void totauxGeneraux(ModeleGrille &g, const std::vector<ChiffresGeneraux> &chiffres, bool consommations)
{
    // One entry per requested vehicle, including those whose slot was not found, which add 0 to
    // the sums but still count in the averages.
    const int n = static_cast<int>(chiffres.size());
    CelluleGrille &titre = g(n + 1, 0);
    centre(titre, QStringLiteral("Moyenne ( Total )"), true);
    titre.fore = kRouge;
    // Leaves the title alone in the row, as the averages below would divide by 0.
    if (n == 0)
        return;
    std::array<float, 9> sommes{};
    for (const ChiffresGeneraux &f : chiffres) {
        for (int i = 1; i <= 7; ++i)
            sommes[i] += f[i];
        // Entry 8 is not a stored figure but the balance: income (5) less fuel expense (3) and
        // other expense (4).
        sommes[8] += f[5] - f[3] - f[4];
    }
    auto moyenneEtTotal = [&](int col, float somme, const QString &masque) {
        centre(g(n + 1, col), VbFormat::format(static_cast<double>(somme) / n, masque) + QStringLiteral(" ( ") +
                                  VbFormat::format(somme, masque) + QStringLiteral(" )"));
    };
    // Columns do not follow the order of the figures: column 3 shows figure 6, column 4 figure 7,
    // column 6 figure 3 and column 7 figure 4. Consumption columns get an average but no total,
    // because a sum of averages says nothing.
    if (consommations) {
        for (const auto &[col, i] : {std::pair{1, 1}, std::pair{2, 2}})
            centre(g(n + 1, col), VbFormat::format(static_cast<double>(sommes[i]) / n, QStringLiteral("#0.000")) +
                                      QStringLiteral(" ( - )"));
        moyenneEtTotal(3, sommes[6], QStringLiteral("#0.00"));
        moyenneEtTotal(4, sommes[7], FormatMontant());
    }
    moyenneEtTotal(5, sommes[5], FormatMontant());
    moyenneEtTotal(6, sommes[3], FormatMontant());
    moyenneEtTotal(7, sommes[4], FormatMontant());
    moyenneEtTotal(8, sommes[8], FormatMontant());
}

QString rangSur(int d, int n)
{
    return QStringLiteral("(%1/%2)").arg(d).arg(n);
}

// --- Periodicity ---------------------------------------------------------------

void ajouteLigne(AccumulateurFrais &a, const tReparation &rep, float prix, bool premiereDuReleve)
{
    // A negative id marks a place no expense kind has taken yet.
    if (a.idEntretien < 0)
        return;
    // A price of 0 stays out of the average but still counts for the minimum. Prices 50, 0 and 70
    // give an average of 120 / 2 = 60 and a minimum of 0.
    if (prix > 0) {
        a.prixSomme += prix;
        ++a.prixNombre;
    }
    a.prixMax = std::max(a.prixMax, prix);
    a.prixMin = std::min(a.prixMin, prix);
    // A kind listed twice on one invoice is one occurrence: its intervals
    // count once per record.
    if (!premiereDuReleve)
        return;
    // A record without odometer reading neither closes nor opens a distance.
    if (rep.kilometrage > 0) {
        // The first reading only opens a distance. Later ones are measured from the last record
        // that had a reading, even if records without one lie between.
        if (a.dernierKm > 0) {
            const double d = rep.kilometrage - a.dernierKm;
            a.kmMax = std::max(a.kmMax, d);
            // A distance of 0 or less enters neither the minimum nor the average, and the reading
            // becomes the new starting point all the same.
            if (d > 0) {
                a.kmMin = std::min(a.kmMin, d);
                a.kmSomme += d;
                ++a.kmNombre;
            }
        }
        a.dernierKm = rep.kilometrage;
    }
    // Measured against the previous record of this kind before its date is replaced on the next
    // line.
    const double t = Ole::datePart(rep.dateReparation) - Ole::datePart(a.derniereDate);
    a.derniereDate = rep.dateReparation;
    if (t > 0) {
        a.joursSomme += t;
        ++a.joursNombre;
    }
    // Unlike the average, the bounds also take an interval of 0: two records on the same day bring
    // the minimum down to 0.
    a.joursMin = std::min(a.joursMin, t);
    a.joursMax = std::max(a.joursMax, t);
}

// Adds one expense record to its vehicle's accumulators. Places are claimed in the order in which
// kinds first appear, and that first line only sets the starting price, date and odometer;
// intervals begin with the second record of the kind.
void ligneReparation(std::vector<AccumulateurFrais> &places, const tReparation &rep)
{
    // Kinds already met in this record, so that a repeated line adds its price but no further
    // interval.
    std::vector<int16_t> vus;
    for (int l = 1; l <= kNbLignesReparation; ++l) {
        const tLigneReparation &ligne = rep.lignes[l];
        if (ligne.idEntretien <= 0)
            continue;
        auto slot = std::find_if(places.begin(), places.end(),
                                 [&](const AccumulateurFrais &a) { return a.idEntretien == ligne.idEntretien; });
        if (slot == places.end()) {
            slot = std::find_if(places.begin(), places.end(),
                                [](const AccumulateurFrais &a) { return a.idEntretien < 0; });
            // When no place is free, a line of a new kind is skipped.
            if (slot == places.end())
                continue;
            slot->idEntretien = ligne.idEntretien;
            slot->prixSomme = slot->prixMin = slot->prixMax = ligne.prixUnitaire;
            slot->prixNombre = 1;
            slot->derniereDate = rep.dateReparation;
            // 0 means that no reading is known yet, so the next record with one opens the
            // distance.
            slot->dernierKm = rep.kilometrage > 0 ? rep.kilometrage : 0;
            vus.push_back(ligne.idEntretien);
            continue;
        }
        // Must be worked out before the id is added to vus, or no line would count as the first.
        const bool premiere = std::find(vus.begin(), vus.end(), ligne.idEntretien) == vus.end();
        vus.push_back(ligne.idEntretien);
        ajouteLigne(*slot, rep, ligne.prixUnitaire, premiere);
    }
}

// The groups of kinds in name order (a sorted copy: the kind list itself is
// left in the order the other windows rely on), then the kinds no list holds.
std::vector<std::pair<int16_t, QString>> groupesFrais(const std::vector<std::vector<AccumulateurFrais>> &frais)
{
    auto utilise = [&](int16_t id) {
        for (const auto &vehicule : frais)
            for (const AccumulateurFrais &a : vehicule)
                if (a.idEntretien == id)
                    return true;
        return false;
    };
    std::vector<std::pair<int16_t, QString>> groupes;
    for (int a = 1; a < GLNbEntretiens; ++a) {
        const tLibelle30 &kind = GLLesEntretiens[a];
        // Kinds without a name, or used by no record, are passed over here; the used ones among
        // them are picked up by the second loop.
        if (!kind.libelle.isBlank() && utilise(kind.id))
            groupes.emplace_back(kind.id, CoupeNul(kind.libelle.value()).trimmed());
    }
    // The stable sort keeps kinds with equal names in their list order.
    std::stable_sort(groupes.begin(), groupes.end(),
                     [](const auto &x, const auto &y) { return avantDansListe(x.second, y.second); });
    for (const auto &vehicule : frais)
        for (const AccumulateurFrais &a : vehicule) {
            const bool connu =
                std::any_of(groupes.begin(), groupes.end(), [&](const auto &g) { return g.first == a.idEntretien; });
            // Appended after the sort, so these kinds come last, with an empty name for which
            // periodicite makes up a title. Each is added once, because the search above sees the
            // earlier additions.
            if (a.idEntretien >= 0 && !connu)
                groupes.emplace_back(a.idEntretien, QString());
        }
    return groupes;
}

// Writes the nine figures of one kind and vehicle. R is the kind's title row: price, days and
// distance go to the three rows below it, with minimum, average and maximum in columns c to c + 2.
// The average carries its number of values in brackets, and that number is tested first to avoid a
// division by 0.
void cellulesFrais(ModeleGrille &g, int R, int c, const AccumulateurFrais &a)
{
    const int32_t couleurs[3] = {VbColor::rgb(0, 128, 0), VbColor::rgb(0, 0, 255), kRouge};
    const int32_t fonds[3] = {kGrise, VbColor::rgb(253, 223, 224), VbColor::rgb(225, 247, 210)};
    const QString compte = QStringLiteral(" (%1)");
    const QString textes[3][3] = {
        {montant(a.prixMin),
         a.prixNombre > 0 ? montant(static_cast<float>(a.prixSomme / a.prixNombre)) + compte.arg(a.prixNombre)
                          : QStringLiteral("0"),
         montant(a.prixMax)},
        {FormatPeriodicite(a.joursMin, false),
         a.joursNombre > 0 ? FormatPeriodicite(a.joursSomme / a.joursNombre, false) + compte.arg(a.joursNombre)
                           : QStringLiteral("-"),
         FormatPeriodicite(a.joursMax, false)},
        {FormatPeriodicite(a.kmMin, true),
         a.kmNombre > 0 ? FormatPeriodicite(a.kmSomme / a.kmNombre, true) + compte.arg(a.kmNombre)
                        : QStringLiteral("-"),
         FormatPeriodicite(a.kmMax, true)},
    };
    for (int j = 0; j < 3; ++j)
        for (int k = 0; k < 3; ++k) {
            CelluleGrille &cell = g(R + 1 + j, c + k);
            cell.texte = textes[j][k];
            cell.fore = couleurs[k];
            cell.back = fonds[j];
        }
}

} // namespace

// Resets everything: old cells are dropped and each width goes back to -1, so callers set widths
// and texts afterwards.
void ModeleGrille::dimensionne(int nbLignes, int nbColonnes)
{
    lignes = nbLignes;
    colonnes = nbColonnes;
    cellules.assign(nbLignes, std::vector<CelluleGrille>(nbColonnes));
    largeurs.assign(nbColonnes, -1);
}

QString FormatEcartPourcent(double reference, double valeur)
{
    // A zero reference would be divided by, and a zero value means there is nothing to compare;
    // both give an empty text that can be appended as it is.
    if (reference == 0 || valeur == 0)
        return {};
    const float d = static_cast<float>(valeur * 100 / reference - 100);
    return QStringLiteral(" (") + VbFormat::format(d, QStringLiteral("#0.00")) + QStringLiteral(" %)");
}

QString FormatSelonGrandeur(double valeur)
{
    // Larger values get fewer decimals: none from 1000 up, one from 100 up, two below, which
    // includes negative values.
    const QString masque = valeur >= 1000  ? QStringLiteral("#0")
                           : valeur >= 100 ? QStringLiteral("#0.0")
                                           : QStringLiteral("#0.00");
    return VbFormat::format(valeur, masque);
}

QString FormatPeriodicite(double valeur, bool distance)
{
    const QString masque = QStringLiteral("#0.00");
    if (distance)
        return valeur < 0 || valeur == 9999999 ? QStringLiteral("-") : VbFormat::format(valeur, masque);
    // These two values show as a dash and must be caught before the year test, which 2147483647
    // would also pass.
    if (valeur == -1 || valeur == 2147483647)
        return QStringLiteral("-");
    // 365 days already count as a year, but 30 days are still shown in days: 30 gives 30.00 with
    // "j", 45 gives 1.50 with "m " and 730 gives 2.00 with "a ".
    if (valeur >= 365)
        return VbFormat::format(valeur / 365, masque) + QStringLiteral("a ");
    if (valeur > 30)
        return VbFormat::format(valeur / 30, masque) + QStringLiteral("m ");
    return VbFormat::format(valeur, masque) + QStringLiteral("j");
}

QString nomVehiculeGrille(int slot)
{
    return GLAffiche_immatriculation_avec_nom_dans_grille == 1 ? libelleVehicule(slot)
                                                               : GLLesVehicules[slot].nom.trimmed();
}

ModeleGrille syntheseMain(const std::vector<int16_t> &ids, const OptionsSynthese &options,
                          const EtapeProgression &etape)
{
    // Counts the usable vehicles first, so that the grid has exactly the columns the loop below
    // fills. Both loops must apply the same test, or c would run past the last column.
    std::vector<int> slotsValides;
    for (const int16_t id : ids)
        if (const int16_t slot = IndexVehicule(id); slot > 0 && !GLLesVehicules[slot].nom.isBlank())
            slotsValides.push_back(slot);
    ModeleGrille g;
    g.dimensionne(19, static_cast<int>(slotsValides.size()) + 1);
    g.largeurs[0] = 2500;
    libellesSynthese(g);
    if (!etape(Msg(671)))
        return g;
    const int n = static_cast<int>(ids.size());
    int c = 0;
    int i = 0;
    for (const int16_t id : ids) {
        // Counts the skipped ids too, while c counts only filled columns. If the second of three
        // ids has no vehicle, the third is announced as (3/3) and goes into column 2.
        ++i;
        const int16_t slot = IndexVehicule(id);
        if (slot <= 0 || GLLesVehicules[slot].nom.isBlank())
            continue;
        const QString nom = GLLesVehicules[slot].nom.trimmed();
        // Stopping here keeps the columns already filled and leaves the others empty.
        if (!etape(Msg(640, nom + QStringLiteral(" (%1/%2)").arg(i).arg(n))))
            break;
        ++c;
        g.largeurs[c] = 2000;
        ColonneSynthese(g, c, options).remplit(slot);
    }
    return g;
}

ModeleGrille rapportGeneral(const std::vector<int16_t> &ids, const PeriodeGenerale &periode, bool interpoler,
                            bool interpolationSeule, const EtapeProgression &etape)
{
    const int n = static_cast<int>(ids.size());
    ModeleGrille g;
    g.dimensionne(n + 2, 9);
    g.largeurs = {2300, 1500, 1500, 1700, 1900, 1700, 1700, 1700, 1900};
    entetesGeneraux(g, periode);
    // Slot of each row's vehicle, 0 when the id has none or its name is blank. Such a row keeps
    // its place without a name, and its figures stay 0.
    std::vector<int> places(n + 1, 0);
    for (int d = 1; d <= n; ++d) {
        const int16_t slot = IndexVehicule(ids[d - 1]);
        if (slot > 0 && !GLLesVehicules[slot].nom.isBlank()) {
            places[d] = slot;
            centre(g(d, 0), nomVehiculeGrille(slot), true);
        }
    }
    std::vector<ChiffresGeneraux> chiffres(n, ChiffresGeneraux{});
    // With interpolationSeule set, the consumption averages are neither computed nor shown, and
    // this progress step is not announced.
    if (!interpolationSeule && etape(Msg(671))) {
        for (int d = 1; d <= n; ++d) {
            if (places[d] <= 0)
                continue;
            if (!etape(Msg(830, GLLesVehicules[places[d]].nom.trimmed(), rangSur(d, n))))
                return g;
            chiffres[d - 1][1] = consommationPeriode(places[d], periode, false);
            chiffres[d - 1][2] = consommationPeriode(places[d], periode, true);
        }
    }
    if (!etape(Msg(831)))
        return g;
    const int annee = static_cast<int>(MyVal(periode.annee));
    // The first table holds the twelve months of the chosen year, the second every month on
    // record; figure 7 needs the second because it is a running total over the whole span.
    const TableRapport table = nbDateRapport({false, true, annee});
    const TableRapport tout = nbDateRapport({false, false, 0});
    // 0 in a year report, where the total line is read instead of a month's.
    const int mois = periode.mois ? GLNumeroMois(periode.nomMois) : 0;
    for (int d = 1; d <= n; ++d) {
        if (places[d] <= 0)
            continue;
        if (!etape(Msg(832, GLLesVehicules[places[d]].nom.trimmed(), rangSur(d, n))))
            return g;
        // Read from the report window's listing, so that both windows give
        // one figure for one question.
        const auto figure = [&](Serie serie) {
            return nombreLu(
                LitTotalRapport(listingRapport(table, places[d], serie, interpoler, false), periode.mois, mois));
        };
        ChiffresGeneraux &f = chiffres[d - 1];
        // The indexes are those totauxGeneraux sums, so the two functions must change together.
        f[3] = figure(Serie::DepenseCarburant);
        f[4] = figure(Serie::DepenseReparation);
        f[5] = figure(Serie::Recette);
        f[6] = figure(Serie::Carburant);
        // The cumulated listing over all dates ends with the overall total, which derniereValeur
        // picks from its last line.
        f[7] = nombreLu(derniereValeur(listingRapport(tout, places[d], Serie::Carburant, interpoler, true)));
    }
    // Figures reach the grid only after all of them are computed, so a stop during the loops above
    // returns headings and names without numbers.
    for (int d = 1; d <= n; ++d) {
        const ChiffresGeneraux &f = chiffres[d - 1];
        if (!interpolationSeule) {
            centre(g(d, 1), VbFormat::format(f[1], QStringLiteral("#0.000")));
            centre(g(d, 2), VbFormat::format(f[2], QStringLiteral("#0.000")));
            centre(g(d, 3), VbFormat::format(f[6], QStringLiteral("#0.00")));
            centre(g(d, 4), VbFormat::format(f[7], QStringLiteral("#0.00")));
        }
        centre(g(d, 5), montant(f[5]));
        centre(g(d, 6), montant(f[3]));
        centre(g(d, 7), montant(f[4]));
        centre(g(d, 8), montant(f[5] - f[3] - f[4]));
    }
    totauxGeneraux(g, chiffres, !interpolationSeule);
    return g;
}

std::vector<std::vector<AccumulateurFrais>> accumuleFrais(const std::vector<int16_t> &ids,
                                                          const EtapeProgression &etape)
{
    // Entry i belongs to ids[i]. Every vehicle gets one place per entry of the kind list, and at
    // least one place.
    std::vector<std::vector<AccumulateurFrais>> frais(
        ids.size(), std::vector<AccumulateurFrais>(static_cast<size_t>(std::max<int>(GLNbEntretiens, 1))));
    const int u = GLNbReparations - 1;
    // Records are taken in table order, and each interval is measured from the previous record of
    // the same kind. Without records u is -1 and neither the loop nor the progress call runs.
    for (int i = 0; i <= u; ++i) {
        // Let the progress window breathe every few hundred records.
        if ((i % 256 == 0 || i == u) && !etape(Msg(699, QString::number(i), QString::number(u))))
            break;
        const tReparation &rep = GLLesReparations[i];
        // If an id is listed twice, only its first entry receives the records.
        const auto v = std::find(ids.begin(), ids.end(), rep.idVehicule);
        if (v != ids.end())
            ligneReparation(frais[v - ids.begin()], rep);
    }
    return frais;
}

ModeleGrille periodicite(const std::vector<int16_t> &ids, const EtapeProgression &etape)
{
    const auto frais = accumuleFrais(ids, etape);
    const auto groupes = groupesFrais(frais);
    const int n = static_cast<int>(ids.size());
    ModeleGrille g;
    // Two heading rows, four rows per kind (a title and three lines) and one closing row; one
    // title column and three columns per vehicle. Three kinds and two vehicles make 15 rows by 7
    // columns.
    g.dimensionne(2 + 4 * static_cast<int>(groupes.size()) + 1, 3 * n + 1);
    g.lignesFixes = 2;
    g.fusion = true;
    g.largeurs[0] = 2500;
    for (size_t k = 0; k < groupes.size(); ++k) {
        const int r = 2 + 4 * static_cast<int>(k);
        CelluleGrille &titre = g(r, 0);
        titre.gras = true;
        titre.alignement = FlexGrid::kAlignLeftCenter;
        if (groupes[k].second.isEmpty()) {
            // A kind without a name is shown by a general label and its id, cut to 30 characters.
            titre.texte = (Msg(156) + QStringLiteral(" ") + QString::number(groupes[k].first)).left(30);
            continue;
        }
        titre.texte = groupes[k].second;
        const char *libelles[3] = {"Prix", "Période", "Km/Heure"};
        for (int j = 0; j < 3; ++j) {
            // Read as UTF-8 because of the accented letter in one label; the column headings
            // further down are plain ASCII.
            g(r + 1 + j, 0).texte = QString::fromUtf8(libelles[j]);
            g(r + 1 + j, 0).alignement = FlexGrid::kAlignRightCenter;
        }
    }
    const int32_t couleurs[3] = {VbColor::rgb(0, 128, 0), VbColor::rgb(0, 0, 255), kRouge};
    const char *entetes[3] = {"Min", "Moy", "Max"};
    for (int v = 0; v < n; ++v) {
        // Column 0 holds the kind titles, so vehicle 0 takes columns 1 to 3 and vehicle 1 columns
        // 4 to 6.
        const int c = 3 * v + 1;
        const int16_t slot = IndexVehicule(ids[v]);
        const QString nom = slot > 0 ? GLLesVehicules[slot].nom.trimmed() : QString();
        for (int k = 0; k < 3; ++k) {
            g.largeurs[c + k] = k == 1 ? 1400 : 800;
            centre(g(0, c + k), nom, true);
            centre(g(1, c + k), QString::fromLatin1(entetes[k]), true);
            g(1, c + k).fore = couleurs[k];
        }
        for (const AccumulateurFrais &a : frais[v]) {
            if (a.idEntretien < 0)
                continue;
            // A match is certain: groupesFrais lists every id found in these same accumulators, so
            // the row computed from the position stays inside the grid.
            const auto groupe =
                std::find_if(groupes.begin(), groupes.end(), [&](const auto &gr) { return gr.first == a.idEntretien; });
            cellulesFrais(g, 2 + 4 * static_cast<int>(groupe - groupes.begin()), c, a);
        }
    }
    return g;
}
