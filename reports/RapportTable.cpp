/*
 * Turns the dated fill-ups, expenses and purchase data of the global vehicle tables into a grid of
 * periods by vehicle slots. nbDateRapport measures the date span, lays out one keyed row per month
 * or year, then calls rempli_rapport_tab, which fills one column per named vehicle. A column is
 * built from the fill-ups, then the expenses, then the costs, and a Cumuls carries money and
 * distance between these steps. ligneDe maps a period key to its row and gives 0 for a key outside
 * the table, which is how amounts outside the shown span stay out of the cells.
 */
#include "reports/RapportTable.h"

#include "core/GLDate.h"
#include "core/GLError.h"
#include "store/dataBase.h"

#include <QDate>
#include <algorithm>

namespace {

// Months since year 0, so that month periods subtract.
int rangMois(int32_t cle)
{
    // December and the next January must be one apart: 202312 gives 2023 * 12 + 11 = 24287 and
    // 202401 gives 24288, while the raw keys differ by 89.
    return (cle / 100) * 12 + (cle % 100) - 1;
}

int32_t clePeriodeSuivante(int32_t cle, bool annees)
{
    if (annees)
        return cle + 1;
    // Month 12 rolls over to the next year: 202312 is followed by 202401, not 202313.
    return cle % 100 == 12 ? (cle / 100 + 1) * 100 + 1 : cle + 1;
}

int joursDuMois(int mois)
{
    return GLLesMois[mois].nbJours;
}

// The earliest and latest dates of every record that has one.
struct Etendue
{
    OleDate debut = 0;
    OleDate fin = 0;
    void ajoute(OleDate date)
    {
        date = Ole::datePart(date);
        // 0 means "no date" here, for the argument as for both bounds, so an empty date cannot
        // pull the span back.
        if (date == 0)
            return;
        if (debut == 0 || date < debut)
            debut = date;
        if (fin == 0 || date > fin)
            fin = date;
    }
};

Etendue etendueDesEnregistrements()
{
    Etendue e;
    // Reading just the first and last rows relies on the fill-ups, and the expenses further down,
    // being kept in date order.
    if (GLNbPleins > 0) {
        e.ajoute(GLLesPleins[0].datePlein);
        e.ajoute(GLLesPleins[GLNbPleins - 1].datePlein);
    }
    // Vehicle slots follow no date order, so every named one is read; a purchase date can move
    // either end of the span.
    for (int v = 1; v <= NbMaxVehicules; ++v)
        if (!GLLesVehicules[v].nom.trimmed().isEmpty())
            e.ajoute(GLLesVehicules[v].dateAchat);
    if (GLNbReparations > 0) {
        e.ajoute(GLLesReparations[0].dateReparation);
        e.ajoute(GLLesReparations[GLNbReparations - 1].dateReparation);
    }
    if (e.debut == 0)
        e.debut = e.fin = Ole::today();
    return e;
}

// The slot of every fill-up's or expense's vehicle, looked up once per fill.
template <typename Row> std::vector<int16_t> slotsDesLignes(const GrowableArray<Row> &rows, int count)
{
    // A negative count gives an empty vector. Entry i belongs to rows[i], so the result holds only
    // while the rows keep their order.
    std::vector<int16_t> vehs(static_cast<size_t>(std::max(count, 0)));
    for (int i = 0; i < count; ++i)
        vehs[i] = IndexVehicule(rows[i].idVehicule);
    return vehs;
}

// Running distance (D) and cost (C) of one vehicle, with Ds and Cs for the interpolated figures.
// They start before the first shown period and calculeCouts then carries them from row to row.
struct Cumuls
{
    double D = 0;
    double Ds = 0;
    float C = 0;
    float Cs = 0;
};

void ajoutePleins(TableRapport &table, int slot, const std::vector<int16_t> &vehs, Cumuls &cumuls)
{
    const tVehicule &veh = GLLesVehicules[slot];
    bool atteint = false;
    int precedent = -1;
    for (int i = 0; i < GLNbPleins; ++i) {
        if (vehs[i] != slot)
            continue;
        const tPlein &plein = GLLesPleins[i];
        // The distance runs from the same vehicle's previous fill-up, or from the vehicle's own
        // starting odometer for its first one.
        const double d = plein.kilometrage - (precedent >= 0 ? GLLesPleins[precedent].kilometrage : veh.kilometrage);
        const float c = plein.montant + plein.coutAdditif;
        const OleDate debut = precedent >= 0 ? GLLesPleins[precedent].datePlein : veh.dateAchat;
        // Moved on before the period test, so that a fill-up outside the report still serves as
        // the starting point of the next one.
        precedent = i;
        // In a one-year report, January of the next year passes too, for the share that belongs to
        // December. With fill-ups on 20 December and 10 January, 11 of 21 days go to December; the
        // other 10, and the direct amounts below, find no row.
        if (A_faire(table, i, true)) {
            atteint = true;
            // An empty purchase date spreads the first fill-up over its own period.
            interpolation(table, plein.datePlein, debut != 0 ? debut : plein.datePlein, d, c, slot);
            if (const int r = table.ligneDe(clePeriode(plein.datePlein, table.periode.annees)); r > 0) {
                tCaseRapport &cell = table.cell(r, slot);
                cell.kilometrage += d;
                cell.depenseCarburant += c;
                cell.carburant += plein.quantite;
            }
        } else if (!atteint) {
            // Fill-ups before the first accepted one feed the starting totals; those rejected
            // after it are dropped, being later than the report.
            cumuls.D += d;
            cumuls.C += c;
        }
    }
}

void ajouteReparations(TableRapport &table, int slot, const std::vector<int16_t> &vehs, Cumuls &cumuls)
{
    bool atteint = false;
    for (int i = 0; i < GLNbReparations; ++i) {
        if (vehs[i] != slot)
            continue;
        const tReparation &rep = GLLesReparations[i];
        if (A_faire(table, i, false)) {
            atteint = true;
            if (const int r = table.ligneDe(clePeriode(rep.dateReparation, table.periode.annees)); r > 0) {
                tCaseRapport &cell = table.cell(r, slot);
                (rep.recette != 0 ? cell.recette : cell.depenseAutre) += rep.montant;
            }
        } else if (!atteint) {
            // Income before the report lowers the starting cost, as it does in the cells.
            cumuls.C += rep.recette != 0 ? -rep.montant : rep.montant;
        }
    }
}

void calculeCouts(TableRapport &table, int slot, Cumuls &cumuls)
{
    for (int r = 1; r <= table.nbPeriodes; ++r) {
        tCaseRapport &cell = table.cell(r, slot);
        // A period without distance keeps a cost of 0 rather than being divided by 0.
        if (cell.kilometrageInterpole != 0)
            cell.coutKmInterpole = static_cast<float>(
                (cell.depenseCarburantInterpolee + cell.depenseAutre - cell.recette) / cell.kilometrageInterpole);
        if (cell.kilometrage != 0)
            cell.coutKm =
                static_cast<float>((cell.depenseAutre + cell.depenseCarburant - cell.recette) / cell.kilometrage);
    }
    // The real cost is cumulative, so rows must be taken in order. Starting from a net price of
    // 10000, a first row with 1000 km and 100 of expenses gives 10100 / 1000 = 10.1 per km.
    for (int r = 1; r <= table.nbPeriodes; ++r) {
        tCaseRapport &cell = table.cell(r, slot);
        cumuls.D += cell.kilometrage;
        cumuls.Ds += cell.kilometrageInterpole;
        cumuls.C += cell.depenseCarburant + cell.depenseAutre - cell.recette;
        cumuls.Cs += cell.depenseCarburantInterpolee + cell.depenseAutre - cell.recette;
        cell.coutReel = cumuls.D > 0 ? static_cast<float>(cumuls.C / cumuls.D) : 0.0f;
        cell.coutReelInterpole = cumuls.Ds > 0 ? static_cast<float>(cumuls.Cs / cumuls.Ds) : 0.0f;
    }
}

void remplitVehicule(TableRapport &table, int slot, const std::vector<int16_t> &slotsPleins,
                     const std::vector<int16_t> &slotsReparations)
{
    const tVehicule &veh = GLLesVehicules[slot];
    Cumuls cumuls;
    cumuls.C = cumuls.Cs = veh.prixAchat - veh.prixVente;
    bool place = false;
    if (veh.prixPleinDepart > 0) {
        if (const int r = table.ligneDe(clePeriode(veh.dateAchat, table.periode.annees)); r > 0) {
            tCaseRapport &cell = table.cell(r, slot);
            // Assigned, not added, so this has to come before ajoutePleins, whose sums would
            // otherwise be overwritten.
            cell.depenseCarburant = cell.depenseCarburantInterpolee = veh.prixPleinDepart;
            place = true;
        }
    }
    ajoutePleins(table, slot, slotsPleins, cumuls);
    ajouteReparations(table, slot, slotsReparations, cumuls);
    // A first fill that found no row still counts in the running cost; one already in a cell must
    // not be added twice, since calculeCouts sums the cells.
    if (!place)
        cumuls.C += veh.prixPleinDepart;
    calculeCouts(table, slot, cumuls);
}

} // namespace

int TableRapport::ligneDe(int32_t cle) const
{
    if (nbPeriodes < 1)
        return 0;
    const int32_t premiere = lignes.at(1)[1].periode;
    // Counted from the key of row 1: if the table starts at 202311, key 202402 is 3 months later
    // and gets row 4.
    const int r = (periode.annees ? cle - premiere : rangMois(cle) - rangMois(premiere)) + 1;
    return r >= 1 && r <= nbPeriodes ? r : 0;
}

int32_t clePeriode(OleDate date, bool annees)
{
    const QDate d = Ole::toDate(date);
    return annees ? d.year() : d.year() * 100 + d.month();
}

QString convDateLgStr(int32_t cle, bool annees)
{
    if (annees)
        return QString::number(cle);
    return QStringLiteral("%1/%2").arg(cle % 100, 2, 10, QLatin1Char('0')).arg(cle / 100);
}

TableRapport nbDateRapport(const PeriodeRapport &periode)
{
    TableRapport table;
    table.periode = periode;
    GLTrap(QStringLiteral("nbDateRapport (Feuille frmRapport)"), [&] {
        const Etendue e = etendueDesEnregistrements();
        int32_t premiere = clePeriode(e.debut, periode.annees);
        int n = periode.annees ? clePeriode(e.fin, true) - premiere + 1
                               : rangMois(clePeriode(e.fin, false)) - rangMois(premiere) + 1;
        // A single year replaces the measured span with its twelve months, whether or not they
        // hold records.
        if (periode.uneAnnee && !periode.annees) {
            premiere = periode.annee * 100 + 1;
            n = 12;
        }
        table.nbPeriodes = static_cast<int16_t>(std::max(n, 1));
        // One element more than the periods, because rows are counted from 1.
        table.lignes.assign(static_cast<size_t>(table.nbPeriodes) + 1, {});
        int32_t cle = premiere;
        for (int r = 1; r <= table.nbPeriodes; ++r) {
            for (int v = 1; v <= NbMaxVehicules; ++v) {
                table.lignes[r][v].periode = cle;
                table.lignes[r][v].vehicule = static_cast<int16_t>(v);
            }
            cle = clePeriodeSuivante(cle, periode.annees);
        }
        // The keys must be in place first: ligneDe reads the one in row 1 to find every other row.
        rempli_rapport_tab(table);
    });
    return table;
}

void rempli_rapport_tab(TableRapport &table)
{
    GLTrap(QStringLiteral("rempli_rapport_tab (Feuille frmRapport)"), [&] {
        // Looked up once for all vehicles. The table must be fresh, as the records are added to
        // the cells and a second run would count them twice.
        const std::vector<int16_t> slotsPleins = slotsDesLignes(GLLesPleins, GLNbPleins);
        const std::vector<int16_t> slotsReparations = slotsDesLignes(GLLesReparations, GLNbReparations);
        for (int v = 1; v <= NbMaxVehicules; ++v)
            if (!GLLesVehicules[v].nom.trimmed().isEmpty())
                remplitVehicule(table, v, slotsPleins, slotsReparations);
    });
}

bool A_faire(const TableRapport &table, int row, bool estPlein)
{
    if (!table.periode.uneAnnee)
        return true;
    const int annee = table.periode.annee;
    if (annee < 1)
        return false;
    const QDate d = Ole::toDate(estPlein ? GLLesPleins[row].datePlein : GLLesReparations[row].dateReparation);
    return d.year() == annee || d.year() * 100 + d.month() == (annee + 1) * 100 + 1;
}

void interpolation(TableRapport &table, OleDate p, OleDate q, double d, float c, int slot)
{
    const bool annees = table.periode.annees;
    const int32_t s = clePeriode(q, annees);
    const int32_t e = clePeriode(p, annees);
    auto ajoute = [&](int32_t cle, double part) {
        if (const int r = table.ligneDe(cle); r > 0) {
            tCaseRapport &cell = table.cell(r, slot);
            cell.kilometrageInterpole += d * part;
            cell.depenseCarburantInterpolee += static_cast<float>(c * part);
        }
    };
    const QDate dq = Ole::toDate(q);
    const QDate dp = Ole::toDate(p);
    // Months counted from year 0, so that m / 12 gives back the year and m % 12 + 1 the month.
    const int premier = dq.year() * 12 + dq.month() - 1;
    const int dernier = dp.year() * 12 + dp.month() - 1;
    // Days of each month of the interval: what is left after q, the full
    // months between, and p's day number.
    std::vector<int> jours;
    int total = 0;
    if (s < e) {
        for (int m = premier; m <= dernier; ++m) {
            int j = joursDuMois(m % 12 + 1);
            // From 20 January to 10 March this gives 11, 28 and 10 days, 49 in all, so 300 km
            // split into about 67, 171 and 61. The lower bound of 0 covers 29 February, where 28 -
            // 29 would be negative.
            if (m == premier)
                j = std::max(j - dq.day(), 0);
            else if (m == dernier)
                j = dp.day();
            jours.push_back(j);
            total += j;
        }
    }
    if (total == 0) {
        ajoute(s, 1.0);
        return;
    }
    for (int m = premier; m <= dernier; ++m) {
        const int annee = m / 12;
        // In year mode several months share one key, and their parts add up in the same cell.
        const int32_t cle = annees ? annee : annee * 100 + m % 12 + 1;
        ajoute(cle, static_cast<double>(jours[m - premier]) / total);
    }
}
