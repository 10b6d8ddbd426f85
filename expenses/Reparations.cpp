// Invoice-line arithmetic, spreads, renewal of periodic costs and removal of
// expenses: the parts of expense entry that need no window.
#include "expenses/Reparations.h"

#include "core/GLString.h"
#include "core/Translate.h"
#include "platform/VbFormat.h"
#include "store/dataBase.h"

#include <QTime>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <set>

// Works out invoice-line and spread values, and changes two shared tables: the periodic-cost slots
// of GLLesVehicules and the expense records. The arithmetic and date functions only return values.
// MiseAJourEntretiens matches each expense line to a slot by its kind id, moves that slot's start
// or drops its specific date, then counts down the slots that depend on the same kind.
// supprimeReparations blanks records first and rebuilds the table once at the end.
float totalLigne(float prixUnitaire, float quantite, float remise)
{
    return (1.0f - remise / 100.0f) * (prixUnitaire * quantite);
}

std::optional<float> valeurLigneFacture(double valeur)
{
    // The range is tested before the cast because converting a double beyond float's range is
    // undefined in C++. NaN needs isfinite, as it would pass the size comparison.
    if (!std::isfinite(valeur) || std::fabs(valeur) > std::numeric_limits<float>::max())
        return std::nullopt;
    return static_cast<float>(valeur);
}

QString texteRemise(double pourcent)
{
    // A percent sign in a VB format multiplies by 100, hence the division: 12.5 becomes 0.125 and
    // shows as 12.50 %.
    return VbFormat::format(pourcent / 100.0, QStringLiteral("0.00 %"));
}

double remiseDepuisTexte(const QString &cellule)
{
    QString t = cellule;
    // The sign goes before the trim, so the blank in front of it is trimmed too. A cell holding
    // only the sign therefore reads as 0.
    t.remove(QLatin1Char('%'));
    t = t.trimmed();
    if (t.isEmpty())
        return 0;
    // Rounds to hundredths: 12.346 gives 1234.6, then 1235, then 12.35.
    return std::nearbyint(MyVal(t) * 100.0) / 100.0;
}

namespace {

int joursDuMois(int annee, int mois)
{
    // The spread counts February as 28 days, leap year or not.
    return mois == 2 ? 28 : QDate(annee, mois, 1).daysInMonth();
}

} // namespace

std::vector<OleDate> datesRepartitionAnnee(OleDate date)
{
    const QDate d = Ole::toDate(date);
    std::vector<OleDate> dates;
    if (!d.isValid())
        return dates;
    for (int mois = 1; mois <= 12; ++mois) {
        if (mois == d.month())
            continue;
        // Each month starts again from the entered day, so a short month does not shorten the
        // later ones: 31 January gives 28 February, 31 March, 30 April.
        const int jour = std::min(d.day(), joursDuMois(d.year(), mois));
        dates.push_back(Ole::fromDate(QDate(d.year(), mois, jour)));
    }
    return dates;
}

std::vector<OleDate> datesRepartitionMois(OleDate date)
{
    QDate d = Ole::toDate(date);
    std::vector<OleDate> dates;
    if (!d.isValid())
        return dates;
    // d carries over from one turn to the next: 31 January 2024 gives 29 February, then 29 March,
    // and so on to 29 December.
    for (int k = 0; k < 11; ++k) {
        d = d.addMonths(1); // a missing day becomes the month's last
        dates.push_back(Ole::fromDate(d));
    }
    return dates;
}

namespace {

// Starts a new cycle of a dependent slot: the count is full again and the triggers taken from the
// parent are cleared. The link to the parent is kept.
void reArme(tEntretienVehicule &f)
{
    f.occurrencesRestantes = f.occurrences;
    f.alarmeKm = 0;
    f.declencheurKm = 0;
    f.debutKm = 0;
    f.periodeKm = 0;
    f.declencheurDate = 0;
    f.periodeDate = 0;
    f.debutDate = 0;
    f.alarmeDate = 0;
    f.finDeMois = 0;
    f.automatique = 0;
}

// Gives a dependent slot whose count has run out the parent's own triggers, so that it falls due
// by them. automatique is not copied.
void reprendDeclencheurs(tEntretienVehicule &f, const tEntretienVehicule &parent)
{
    f.declencheurKm = parent.declencheurKm;
    f.periodeKm = parent.periodeKm;
    f.debutKm = parent.debutKm;
    f.alarmeKm = parent.alarmeKm;
    f.declencheurDate = parent.declencheurDate;
    f.periodeDate = parent.periodeDate;
    f.debutDate = parent.debutDate;
    f.alarmeDate = parent.alarmeDate;
    f.finDeMois = parent.finDeMois;
}

void retireDateSpecifique(int v, int j, OleDate dateSpecifique)
{
    auto &dates = GLLesVehicules[v].frais[j].datesSpecifiques;
    for (OleDate &d : dates) {
        // Zero marks an empty entry. Only the day is compared, so a time of day in either value
        // does not matter.
        if (d != 0 && Ole::datePart(d) == Ole::datePart(dateSpecifique)) {
            d = 0;
            break;
        }
    }
    // The list must stay packed from entry 1, the one affiche_entretien reads to tell whether a
    // slot has dates.
    CompacteDatesEntretien(v, j);
}

} // namespace

void MiseAJourEntretiens(int v, const tReparation &depense, OleDate dateSpecifique,
                         const DemandeRenouvellement &demande)
{
    if (v < 1 || v > NbMaxVehicules)
        return;
    auto &frais = GLLesVehicules[v].frais;
    for (const tLigneReparation &ligne : depense.lignes) {
        const int16_t id = ligne.idEntretien;
        if (id <= 0)
            continue;
        int j = 0;
        // Slots are numbered from 1, so j = 0 means the vehicle has no slot of this kind and the
        // line is skipped.
        for (int k = 1; k <= kNbFraisVehicule && j == 0; ++k)
            if (frais[k].idEntretien == id)
                j = k;
        if (j == 0)
            continue;
        tEntretienVehicule &f = frais[j];
        if (f.idEntretienParent == 0) {
            if (dateSpecifique == 0) {
                // A missing demande counts as No. The start then stays as it was, but the
                // dependent slots below are still counted down.
                if (const std::optional<DebutPeriode> debut = demande ? demande(j) : std::nullopt) {
                    if (debut->avecKm)
                        f.debutKm = debut->km;
                    f.debutDate = debut->date;
                }
            } else {
                retireDateSpecifique(v, j, dateSpecifique);
            }
        } else if (f.occurrencesRestantes == 0) {
            reArme(f);
        }
        for (int a = 1; a <= kNbFraisVehicule; ++a) {
            tEntretienVehicule &dependant = frais[a];
            // Dependents name their parent by kind id, not by slot number, so compacting the slots
            // does not break the link.
            if (a == j || dependant.idEntretienParent != id)
                continue;
            // With 2 remaining, the first expense on the parent leaves 1 and the second leaves 0,
            // which copies the triggers in the same pass.
            if (dependant.occurrencesRestantes > 0)
                --dependant.occurrencesRestantes;
            // Also true when the count was already 0: each further expense on the parent passes on
            // its latest start. This must follow the parent's own update above.
            if (dependant.occurrencesRestantes == 0)
                reprendDeclencheurs(dependant, frais[j]);
        }
    }
}

QString textePeriodeQuestion(OleDate periodeDate)
{
    // The period is coded as a time of day: 00:06:02 means 2 years and 6 months. A zero part is
    // left out, and a zero period gives an empty text.
    const QTime t = Ole::toTime(periodeDate);
    const int annees = t.second();
    const int mois = t.minute();
    QString texte;
    if (annees > 0)
        texte += QLatin1Char(' ') + QString::number(annees) + Msg(annees == 1 ? 84 : 85);
    if (mois > 0)
        texte += QLatin1Char(' ') + QString::number(mois) + Msg(86);
    return texte;
}

int supprimeReparations(const std::vector<int> &numeros)
{
    // The set drops duplicates, so n counts a record once: with five records, the numbers 3, 3 and
    // 0 clear row 2 and return 1.
    const std::set<int> choisis(numeros.begin(), numeros.end());
    int n = 0;
    for (const int numero : choisis) {
        const int row = numero - 1;
        if (row < 0 || row >= GLNbReparations)
            continue;
        // Clearing leaves the other rows in place, so the remaining numbers still point at the
        // right records until the rebuild.
        InitReparation(row);
        ++n;
    }
    // The cleared records leave the table together with every record whose
    // vehicle is gone.
    RebuildReparation();
    return n;
}
