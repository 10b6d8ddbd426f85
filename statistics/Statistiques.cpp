/*
 * Turns the global tables of fill-ups, repairs, vehicles and extra fields into the figures of the
 * statistics: averages and extremes, graph points, axis steps, expense totals and trip-type
 * counts. A SelectionStat carries the user's choices; periodeStat resolves it once into limits and
 * verdicts, and A_faire then judges a record against both. Sums and counts are gathered first and
 * turned into texts last, since averages need the finished totals. The code here reads the global
 * tables without changing them and keeps nothing between calls, so a changed selection or table
 * needs a fresh computation.
 */
#include "statistics/Statistiques.h"

#include "core/Controles.h"
#include "core/GLDate.h"
#include "core/GLString.h"
#include "core/Translate.h"
#include "platform/UserLocale.h"
#include "platform/VbFormat.h"
#include "store/Tables.h"
#include "store/dataBase.h"

#include <QDate>
#include <QTime>
#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// Stands for "nothing to show" in cells, dates and tips alike, so a real zero and a missing value
// look the same to the reader.
const QString kVide = QStringLiteral("?.??");
// A repair line with this id is a vehicle purchase: calculeRepartitionFrais puts it under the
// purchase label instead of its own kind.
constexpr int16_t kIdAchatVehicule = 32767;
// Litres in a barrel of crude oil.
constexpr double kLitresParBaril = 158.9873;

// Under the default rounding mode a tie goes to the even neighbour: 2.5 gives 2 and 3.5 gives 4,
// unlike std::round.
double arrondiPair(double v)
{
    return std::nearbyint(v);
}

// The fill-up's tank volume: the second tank's for a fill-up of it.
double volumeReservoir(const tPlein &p, int16_t slot)
{
    // The slot must have been checked by the caller; both callers skip the fill-up when its
    // vehicle has no slot above 0.
    const tVehicule &v = GLLesVehicules[slot];
    return p.pleinSecondReservoir != 0 ? v.volumeSecond : v.volumePrincipal;
}

// The limit of a "hist=n" tag (n calendar months back from today), the empty
// date for any other tag; the tag is not empty.
OleDate limiteHistorique(const QString &tag)
{
    // "hist=3" splits into the word, compared without regard to case, and the number 3. With no
    // equals sign the whole tag serves as the word.
    const int egal = tag.indexOf(QLatin1Char('='));
    const QString mot = egal >= 0 ? tag.left(egal) : tag;
    if (mot.toUpper() != QLatin1String("HIST"))
        return 0;
    const int mois = static_cast<int>(MyVal(tag.mid(egal + 1)));
    // addMonths falls back to the last day of a shorter month, so three months back from 31 May is
    // the end of February.
    return Ole::fromDate(QDate::currentDate().addMonths(-mois));
}

// The verdict on a record's date. A tag overrides the period mode altogether; mode 0 lets every
// date through. Otherwise each test whose limits are set replaces the verdict of the one before,
// so the narrowest wins: for May 2023, a record of 10 June 2023 passes the year test and then
// fails the month test. With no limit set the answer is false.
bool passePeriode(const SelectionStat &s, OleDate date, const PeriodeStat &periode)
{
    // A limit of 0, given by a tag other than "hist=n", holds back no date from serial 0 onwards.
    if (!s.tag.isEmpty())
        return date >= periode.LimiteHistorique;
    if (s.periode == 0)
        return true;
    bool passe = false;
    const QDate jour = Ole::toDate(date);
    if (periode.Annee > 0)
        passe = jour.year() == periode.Annee;
    if (periode.Annee > 0 && periode.Mois > 0)
        passe = jour.year() == periode.Annee && jour.month() == periode.Mois;
    // Either bound at 0 switches the range off, and the year or month verdict stands.
    if (periode.DateDebut != 0 && periode.DateFin != 0) {
        // Both end days count, whatever time of day a record carries.
        const OleDate d = Ole::datePart(date);
        passe = periode.DateDebut <= d && d <= periode.DateFin;
    }
    return passe;
}

// Judges tank and fuel. With surPrecedent the fill-up before decides, because consumption and
// distance at one fill-up concern the fuel put in earlier; without a predecessor the row is judged
// by itself.
bool passeReservoir(const SelectionStat &s, int ligne, bool surPrecedent)
{
    const tPlein *juge = &GLLesPleins[ligne];
    if (surPrecedent) {
        const int16_t precedent = PleinPrecedent(ligne, 0, -1);
        if (precedent >= 0)
            juge = &GLLesPleins[precedent];
    }
    // Asking for the second tank settles the matter: the fuel choice below is looked at for
    // main-tank fill-ups alone.
    if (s.secondReservoir)
        return juge->pleinSecondReservoir != 0;
    if (juge->pleinSecondReservoir != 0)
        return false;
    if (!s.autreCarburant)
        return true;
    if (juge->idAutreCarburant == s.idAutreCarburant)
        return true;
    // An idAutreCarburant of 0 on a fill-up means the vehicle's usual fuel. If fuel 2 is asked
    // for, a fill-up marked 0 still passes when its vehicle's own idCarburant is 2.
    const int16_t slot = IndexVehicule(GLLesPleins[ligne].idVehicule);
    return juge->idAutreCarburant == 0 && slot > 0 && GLLesVehicules[slot].idCarburant == s.idAutreCarburant;
}

// Trip types. The list is sorted, so the rows are judged by what they name,
// not by their order: the all-types row wins wherever it sorts.
bool jugeParcours(const SelectionStat &s, int16_t slot, const QString &inconnu, const QString &tous,
                  const QString &ligneInconnue)
{
    // Slot 0 stands for a trip type that is not known and takes the "unknown" text, which leads to
    // the dedicated row below.
    const QString nom = slot > 0 ? GLLesTypesParcours[slot].nom.trimmed() : inconnu;
    for (const LigneCochee &l : s.parcours) {
        if (l.texte == tous && l.cochee)
            return true;
    }
    if (nom == inconnu) {
        for (const LigneCochee &l : s.parcours) {
            if (l.texte == ligneInconnue)
                return l.cochee;
        }
    }
    // A type that has no row in the list is refused, as the final false shows.
    for (const LigneCochee &l : s.parcours) {
        if (l.texte == nom)
            return l.cochee;
    }
    return false;
}

bool passeParcours(const PeriodeStat &periode, const tPlein &p)
{
    // The conversion to an unsigned size turns a negative slot into a huge one, so the single
    // upper bound check refuses it too.
    const auto slot = static_cast<std::size_t>(IndexTypeParcoursId(p.idTypeParcours));
    return slot < periode.parcoursPasse.size() && periode.parcoursPasse[slot];
}

// The verdicts and texts of the trip-type and list-field filters.
void jugeFiltreParcours(const SelectionStat &s, PeriodeStat &periode)
{
    // Translated texts and row verdicts are worked out here once, so that a loop over the fill-ups
    // looks up a slot instead of comparing strings for each record. The result is tied to the
    // selection it was built from and must be rebuilt when the rows or the sort change.
    periode.parParcours = s.tri == Msg(13);
    periode.nomChampTri = trimBlanks(s.tri);
    periode.tousValeurs = Msg(597);
    // One place more than there are types, for slot 0, the unknown type.
    periode.parcoursPasse.assign(kNbTypesParcours + 1, false);
    const QString inconnu = Msg(156);
    const QString tous = LibelleTousParcours();
    const QString ligneInconnue = LibelleParcoursInconnu();
    for (int16_t slot = 0; slot <= kNbTypesParcours; ++slot)
        periode.parcoursPasse[static_cast<std::size_t>(slot)] = jugeParcours(s, slot, inconnu, tous, ligneInconnue);
}

// Finds the fill-up's entry for the chosen field by the name of its definition, then looks up the
// tick of the row with the same value. A fill-up lacking the field is refused even when the "all
// values" row is ticked, because that check comes first.
bool passeChampListe(const SelectionStat &s, const PeriodeStat &periode, const tPlein &p)
{
    const QString &nomChamp = periode.nomChampTri;
    const tLibelle30 *entree = nullptr;
    for (int k = 1; k <= p.champs.ubound(); ++k) {
        const int16_t def = IndexChampId(p.champs[k].id);
        if (def > 0 && GLLesChamps[def].nom.trimmed() == nomChamp) {
            entree = &p.champs[k];
            break;
        }
    }
    if (!entree)
        return false;
    const QString &tous = periode.tousValeurs;
    for (const LigneCochee &l : s.parcours) {
        if (l.texte == tous && l.cochee)
            return true;
    }
    const QString valeur = entree->libelle.trimmed();
    for (const LigneCochee &l : s.parcours) {
        if (l.texte == valeur)
            return l.cochee;
    }
    return false;
}

// The ticked vehicle slots, from the display texts of the selection.
std::vector<bool> slotsSelectionnes(const SelectionStat &s)
{
    // Indexed directly by slot, with place 0 left false. Building this once spares the loops from
    // composing a display text for each fill-up.
    std::vector<bool> choisis(NbMaxVehicules + 1, false);
    for (int slot = 1; slot <= NbMaxVehicules; ++slot) {
        if (!GLLesVehicules[slot].nom.isBlank() && s.vehicules.contains(libelleVehicule(slot)))
            choisis[slot] = true;
    }
    return choisis;
}

// An id without a slot above 0 is refused before the vector is read.
bool vehiculeChoisi(const std::vector<bool> &choisis, int16_t idVehicule)
{
    const int16_t slot = IndexVehicule(idVehicule);
    return slot > 0 && choisis[slot];
}

// Id 0 means that no vehicle was recorded, as for an extreme never set, and gives the placeholder
// without a lookup.
QString bulleVehicule(int16_t idVehicule)
{
    const int16_t slot = idVehicule == 0 ? int16_t(0) : IndexVehicule(idVehicule);
    return slot > 0 ? libelleVehicule(slot) : kVide;
}

// Strict tests keep the first fill-up of the table for equal extremes. The
// value goes to min and max, or to the time fields of a time row.
void prendExtremes(tStatistique &st, double v, const tPlein &p, double tStatistique::*min, double tStatistique::*max)
{
    // The flag, not the stored number, tells whether an extreme exists, so a first value of zero
    // or below is taken as well.
    if (!st.aMax || v > st.*max) {
        st.aMax = true;
        st.*max = v;
        st.vehiculeMax = p.idVehicule;
        st.dateMax = p.datePlein;
    }
    if (!st.aMin || v < st.*min) {
        st.aMin = true;
        st.*min = v;
        st.vehiculeMin = p.idVehicule;
        st.dateMin = p.datePlein;
    }
}

void prendValeur(tStatistique &st, double v, const tPlein &p)
{
    prendExtremes(st, v, p, &tStatistique::min, &tStatistique::max);
}

// Shares aMin, aMax, the dates and the vehicles with prendValeur, so one statistic must be fed by
// one of the two functions and not by both.
void prendHeure(tStatistique &st, OleDate t, const tPlein &p)
{
    prendExtremes(st, t, p, &tStatistique::minHeure, &tStatistique::maxHeure);
}

// A cell and its date and tip; all three "?.??" when the value reads as zero.
void extreme(QString &valeur, QString &date, QString &bulle, const QString &texte, OleDate quand, int16_t vehicule)
{
    // The formatted text is tested, not the number: 0.0004 under "#0.000" becomes "0.000" and is
    // shown as empty.
    if (MyVal(texte) == 0) {
        valeur = date = bulle = kVide;
        return;
    }
    valeur = texte;
    date = dateStat(quand);
    bulle = bulleVehicule(vehicule);
}

// Fills the two ends of a table row. Without a recorded value, or with a maximum that is not above
// zero, the cells concerned keep the content they were created with.
void lignesExtremes(LigneTableau &l, const tStatistique &st, const QString &pattern)
{
    if (st.aMin)
        extreme(l.min, l.minDate, l.minBulle, VbFormat::format(st.min, pattern), st.dateMin, st.vehiculeMin);
    if (st.aMax && st.max > 0)
        extreme(l.max, l.maxDate, l.maxBulle, VbFormat::format(st.max, pattern), st.dateMax, st.vehiculeMax);
}

QString moyenneTexte(double somme, int nombre, const QString &pattern)
{
    return nombre > 0 ? celluleStat(somme / nombre, pattern) : kVide;
}

// The distance a full fill-up carries from the partial fill-ups just before
// it, which the table counts on their own.
double distancePartielsReportee(const SelectionStat &s, int row, const PeriodeStat &periode)
{
    // Walks back from the full fill-up through the unbroken run of partial ones and stops at the
    // first full one. A partial fill-up refused by the filters is stepped over without being
    // added, as the table did not count it either. The A_faire flags must therefore match those of
    // the first test in calculeTableau.
    double reportee = 0;
    for (int c = PleinPrecedent(row, 0, 0); c >= 0 && GLLesPleins[c].pleinPartiel != 0; c = PleinPrecedent(c, 0, 0)) {
        if (A_faire(s, c, periode, true, true, false))
            reportee += GLLesPleins[c].distance + GLLesPleins[c].distanceReportee;
    }
    return reportee;
}

void passeTable(TableauStat &t, const SelectionStat &s, int i, const PeriodeStat &periode)
{
    const tPlein &p = GLLesPleins[i];
    const double d = p.distance + p.distanceReportee;
    float theorie = 0;
    bool aTheorie = false;
    if (p.consommation > 0) {
        // The consumption is weighted by distance, and textesTable divides by SommeDistanceConso.
        // With 6 over 100 km and 8 over 300 km the average is (600 + 2400) / 400 = 7.5, where a
        // plain mean would give 7.
        t.StatConso.somme += static_cast<double>(p.consommation) * d;
        ++t.NbConso;
        t.SommeDistanceConso += d;
        const int16_t slot = IndexVehicule(p.idVehicule);
        if (slot > 0) {
            // The range of a full tank: 50 litres at 5 litres per 100 km give 50 / 5 * 100 = 1000
            // km.
            theorie = static_cast<float>(volumeReservoir(p, slot) / p.consommation * 100);
            aTheorie = true;
        }
    }
    // Every fill-up counts once in the distance average: a partial fill-up's
    // distance is not counted again in the full fill-up that carries it.
    const double contribution = p.pleinPartiel != 0 ? d : d - distancePartielsReportee(s, i, periode);
    // If a partial fill-up of 200 km precedes a full one whose total is 500 km, the full one adds
    // 300. The sum is 500 over two fill-ups, an average of 250.
    t.StatDistance.somme += contribution;
    ++t.NbDistance;
    if (p.consommation > 0)
        prendValeur(t.StatConso, p.consommation, p);
    // A range of 0 (a tank volume of 0) tells nothing: left out of the average too.
    if (aTheorie && theorie > 0) {
        t.StatTheorie.somme += theorie;
        ++t.NbTheorie;
        prendValeur(t.StatTheorie, theorie, p);
    }
    // The extremes use the whole distance, carried part included, unlike the average above. A zero
    // distance counts in the average but cannot become the minimum.
    if (d > 0)
        prendValeur(t.StatDistance, d, p);
}

// Adds what belongs to the fill-up itself: barrel price, unit price, litres and amount. Each value
// has its own counter because a missing one is left out of that average alone. The means are per
// fill-up and not weighted by litres: prices of 1.50 and 1.70 average 1.60 whatever the
// quantities.
void passeValeurs(TableauStat &t, const tPlein &p)
{
    if (p.prixBaril > 0 && p.tauxChange > 0) {
        const float baril = p.tauxChange * p.prixBaril;
        t.StatBaril.somme += baril;
        ++t.NbBaril;
        prendValeur(t.StatBaril, baril, p);
    }
    if (p.prixUnitaire > 0) {
        t.StatPrix.somme += p.prixUnitaire;
        ++t.NbPrix;
        prendValeur(t.StatPrix, p.prixUnitaire, p);
    }
    if (p.quantite > 0) {
        t.StatLitre.somme += p.quantite;
        ++t.NbLitre;
        prendValeur(t.StatLitre, p.quantite, p);
    }
    // The additional cost is part of the amount, here as in valeurPourMoyenne and the expense
    // distribution.
    const float montant = p.montant + p.coutAdditif;
    if (montant > 0) {
        t.StatMontant.somme += montant;
        ++t.NbMontant;
        prendValeur(t.StatMontant, montant, p);
    }
}

void passeChamps(TableauStat &t, const tPlein &p)
{
    // Matches each field of the fill-up to a table row by name, since the table holds number and
    // time fields only and its positions differ from those of the definitions. Row 0 is a
    // placeholder, so j == 0 means that no row was found.
    for (int k = 1; k <= GLNbChamps && k <= p.champs.ubound(); ++k) {
        const int16_t def = IndexChampId(p.champs[k].id);
        if (def == 0)
            continue;
        const QString nom = GLLesChamps[def].nom.trimmed();
        int j = 0;
        for (int r = 1; r < static_cast<int>(t.champs.size()); ++r) {
            if (t.champs[r].nom == nom) {
                j = r;
                break;
            }
        }
        const QString valeur = p.champs[k].libelle.trimmed();
        if (j == 0 || valeur.isEmpty())
            continue;
        tStatistique &st = t.StatChamps[j];
        // Type 0 is a number, type 3 a time. A number that reads as 0 still enters the average,
        // whereas a time of midnight is passed over below.
        if (GLLesChamps[def].type == 0) {
            ++t.NbValeursChamps[j];
            st.somme += static_cast<float>(MyVal(valeur));
            prendValeur(st, MyVal(valeur), p);
        } else if (GLLesChamps[def].type == 3) {
            // A value that reads as no time is passed over, not fatal.
            OleDate heure = 0;
            if (!texteEnDateHeure(valeur, heure) || heure <= 0)
                continue;
            ++t.NbValeursChamps[j];
            st.sommeHeure += heure;
            prendHeure(st, heure, p);
        }
    }
}

void textesChamps(TableauStat &t)
{
    for (int j = 1; j < static_cast<int>(t.champs.size()); ++j) {
        LigneTableau &l = t.lignesChamps[j];
        const tStatistique &st = t.StatChamps[j];
        const int n = t.NbValeursChamps[j];
        if (n <= 0)
            continue;
        if (!t.champs[j].heure) {
            lignesExtremes(l, st, QStringLiteral("#0.000"));
            l.moy = moyenneTexte(st.somme, n, QStringLiteral("#0.000"));
            continue;
        }
        // A time row is written without the zero test of lignesExtremes, as that test reads
        // numbers; the check on the minimum below does this work.
        l.min = heureStat(st.minHeure);
        l.minDate = dateStat(st.dateMin);
        l.minBulle = bulleVehicule(st.vehiculeMin);
        l.moy = heureStat(st.sommeHeure / n);
        l.max = heureStat(st.maxHeure);
        l.maxDate = dateStat(st.dateMax);
        l.maxBulle = bulleVehicule(st.vehiculeMax);
        // Empties the whole row when its smallest time shows as midnight. This also covers fields
        // holding plain dates: texteEnDateHeure returns whole days for them, and heureStat keeps
        // just the fraction of a day.
        if (l.min == QLatin1String("00:00:00"))
            l = LigneTableau{};
    }
}

// Must run after the last fill-up has been added, since it turns the finished sums into texts. The
// patterns set the precision shown and, through the zero test on the text, which small values
// appear as empty.
void textesTable(TableauStat &t)
{
    if (t.NbPleins > 0) {
        // The distance is checked besides the count, because fill-ups may have a consumption and
        // yet no distance, and the weighted mean divides by that distance.
        if (t.NbConso > 0 && t.SommeDistanceConso > 0)
            t.conso.moy = celluleStat(t.StatConso.somme / t.SommeDistanceConso, QStringLiteral("#0.000"));
        t.theorie.moy = moyenneTexte(t.StatTheorie.somme, t.NbTheorie, QStringLiteral("#0.00"));
        t.baril.moy = moyenneTexte(t.StatBaril.somme, t.NbBaril, QStringLiteral("#0.000"));
        t.prix.moy = moyenneTexte(t.StatPrix.somme, t.NbPrix, QStringLiteral("#0.000"));
        t.montant.moy = moyenneTexte(t.StatMontant.somme, t.NbMontant, QStringLiteral("#0.000"));
        t.litre.moy = moyenneTexte(t.StatLitre.somme, t.NbLitre, QStringLiteral("#0.000"));
        t.distance.moy = moyenneTexte(t.StatDistance.somme, t.NbDistance, QStringLiteral("#0.00"));
    }
    lignesExtremes(t.conso, t.StatConso, QStringLiteral("#0.000"));
    lignesExtremes(t.theorie, t.StatTheorie, QStringLiteral("#0.00"));
    lignesExtremes(t.baril, t.StatBaril, QStringLiteral("#0.000"));
    lignesExtremes(t.prix, t.StatPrix, QStringLiteral("#0.000"));
    lignesExtremes(t.litre, t.StatLitre, QStringLiteral("#0.000"));
    lignesExtremes(t.montant, t.StatMontant, QStringLiteral("#0.000"));
    lignesExtremes(t.distance, t.StatDistance, QStringLiteral("#0.00"));
    textesChamps(t);
}

// The slices of the slice chart: each vehicle's fill-ups, in table order,
// summed until they cover the slice length, the last one prorated. The count
// of points becomes the largest number of slices of a vehicle.
void calculeTranches(const SelectionStat &s, PointsGraphique &g)
{
    g.NbPoints = 0;
    const long longueur = static_cast<long>(MyVal(s.periodeKm));
    if (longueur <= 0)
        return;
    const auto choisis = slotsSelectionnes(s);
    std::vector<double> distance(NbMaxVehicules + 1, 0);
    std::vector<float> quantite(NbMaxVehicules + 1, 0);
    std::vector<int> nombre(NbMaxVehicules + 1, 0);
    // Of the selection, only the ticked vehicles and the slice length matter here; A_faire is not
    // consulted, so the period, tank and trip filters do not shape the slices. Each vehicle has
    // its own running totals, which lets the fill-ups of several vehicles be mixed in the table.
    for (int i = 0; i < GLNbPleins; ++i) {
        const tPlein &p = GLLesPleins[i];
        const int16_t slot = IndexVehicule(p.idVehicule);
        if (slot <= 0 || !choisis[slot])
            continue;
        // The distance driven since the vehicle's previous fill-up: a two-tank
        // vehicle's `distance` leaves out what was driven on the other tank,
        // whose fuel the slices add all the same.
        const double parcourue = p.distance + p.distanceAutreReservoir;
        distance[slot] += parcourue;
        quantite[slot] += p.quantite;
        // A fill-up without distance cannot be prorated: it closes no slice.
        if (distance[slot] < longueur || parcourue <= 0)
            continue;
        // The share of this fill-up beyond the slice; never more than the
        // whole fill-up, so that no slice gets a negative quantity.
        const double part = std::min(1.0, (distance[slot] - longueur) / parcourue);
        // For slices of 1000 km, take 800 km and 50 litres carried over, then a fill-up of 400 km
        // and 24 litres. The total is 1200 km, the share beyond is 200 / 400 = 0.5, and the slice
        // gets 74 - 12 = 62 litres over 1000 km, that is 6.2.
        const float q = static_cast<float>(quantite[slot] - p.quantite * part);
        const double l = distance[slot] - part * parcourue;
        g.TabTranches.push_back({p.idVehicule, static_cast<float>(q * 100.0 / l)});
        // What lies beyond the slice opens the next one: 200 km and 12 litres in the example. A
        // fill-up closes at most one slice, so a very long distance stays in the total; when the
        // share is capped at 1, the slice is longer than asked, and dividing by its real length
        // keeps its consumption right.
        distance[slot] -= l;
        quantite[slot] = static_cast<float>(p.quantite * part);
        ++nombre[slot];
    }
    // The vector has a place for each slot whatever the selection, so max_element has an element
    // to return even when no vehicle is ticked.
    g.NbPoints = *std::max_element(nombre.begin(), nombre.end());
}

// Such a key is "champ" followed by a number, as cleGraphique builds it; readers take the number
// from the sixth character on.
bool estCleDeChamp(const QString &cle)
{
    return cle.startsWith(QLatin1String("champ"));
}

} // namespace

QString LibelleTousParcours()
{
    return Msg(252);
}

// jugeParcours recognises the unknown row by this exact text, so the list and the filter must both
// obtain it here.
QString LibelleParcoursInconnu()
{
    return QStringLiteral("*** ") + Msg(155) + QStringLiteral(" ***");
}

// Builds the rows offered for a sort: the trip types, or the values of the list field (type 2)
// bearing that name. idChampTri receives the field's id and stays 0 for trip types. A name that
// matches neither gives an empty list.
std::vector<LigneCochee> lignesParcours(const QString &tri, int16_t &idChampTri)
{
    std::vector<LigneCochee> lignes;
    QString tous;
    idChampTri = 0;
    if (tri == Msg(13)) {
        for (int i = 1; i <= kNbTypesParcours; ++i) {
            if (!GLLesTypesParcours[i].nom.isBlank())
                lignes.push_back({GLLesTypesParcours[i].nom.trimmed(), false});
        }
        tous = LibelleTousParcours();
        lignes.push_back({tous, false});
        lignes.push_back({LibelleParcoursInconnu(), false});
    } else {
        for (int k = 1; k <= GLNbChamps; ++k) {
            const tChamp &c = GLLesChamps[k];
            if (c.nom.trimmed() != trimBlanks(tri) || c.type != 2)
                continue;
            tous = Msg(597);
            lignes.push_back({tous, false});
            for (int v = 1; v <= c.valeurs.ubound(); ++v)
                lignes.push_back({c.valeurs[v].trimmed(), false});
            idChampTri = c.id;
            break;
        }
    }
    std::stable_sort(lignes.begin(), lignes.end(),
                     [](const LigneCochee &a, const LigneCochee &b) { return avantDansListe(a.texte, b.texte); });
    // The tick is set by text after sorting, as the "all" row may have moved anywhere in the list.
    for (LigneCochee &l : lignes)
        l.cochee = l.texte == tous;
    return lignes;
}

SelectionStat selectionInitiale()
{
    SelectionStat s;
    s.tri = Msg(13);
    // Also sets idChampTri through its reference parameter; the sort text must be in place before
    // this call.
    s.parcours = lignesParcours(s.tri, s.idChampTri);
    const QDate aujourdhui = QDate::currentDate();
    s.annee = QString::number(aujourdhui.year());
    s.mois = GLLesMois[aujourdhui.month()].nom;
    s.dateDebut = Ole::fromDate(aujourdhui.addYears(-1));
    s.dateFin = Ole::fromDate(aujourdhui);
    s.choixGraphique = Msg(12);
    for (int i = 1; i < GLNbEntretiens; ++i) {
        if (!GLLesEntretiens[i].libelle.isBlank())
            s.frais.push_back({GLLesEntretiens[i].libelle.trimmed(), true});
    }
    return s;
}

// Fills in just the limits of the chosen mode (1 year, 2 month, 3 date range). The others must
// stay at their defaults, because passePeriode applies any limit that is set and a leftover range
// would override the year.
PeriodeStat periodeStat(const SelectionStat &s)
{
    PeriodeStat p;
    if (s.periode == 1 || s.periode == 2)
        p.Annee = static_cast<int16_t>(MyVal(s.annee));
    if (s.periode == 2)
        p.Mois = GLNumeroMois(s.mois);
    if (s.periode == 3) {
        p.DateDebut = s.dateDebut;
        p.DateFin = s.dateFin;
    }
    if (!s.tag.isEmpty())
        p.LimiteHistorique = limiteHistorique(s.tag);
    jugeFiltreParcours(s, p);
    return p;
}

// Takes explicit limits and resolves the tag and the trip filter on each call. A loop over many
// records does better to call periodeStat once and use the other overload.
bool A_faire(const SelectionStat &s, int Ligne, int16_t Annee, int16_t Mois, bool EstPlein, bool SurPleinPrecedent,
             bool SansFiltreReservoir, OleDate DateDebut, OleDate DateFin)
{
    PeriodeStat periode;
    periode.Annee = Annee;
    periode.Mois = Mois;
    periode.DateDebut = DateDebut;
    periode.DateFin = DateFin;
    periode.LimiteHistorique = s.tag.isEmpty() ? 0 : limiteHistorique(s.tag);
    jugeFiltreParcours(s, periode);
    return A_faire(s, Ligne, periode, EstPlein, SurPleinPrecedent, SansFiltreReservoir);
}

bool A_faire(const SelectionStat &s, int Ligne, const PeriodeStat &periode, bool EstPlein, bool SurPleinPrecedent,
             bool SansFiltreReservoir)
{
    // For a repair, Ligne is an index into GLLesReparations and the date is the sole test; the
    // tank and trip filters concern fill-ups.
    if (!EstPlein)
        return passePeriode(s, GLLesReparations[Ligne].dateReparation, periode);
    const tPlein &p = GLLesPleins[Ligne];
    // The mark that keeps a fill-up out of the calculations is honoured on tab 0 alone; on the
    // other tabs the fill-up goes on to the remaining filters.
    if (s.onglet == 0 && p.horsCalcul != 0)
        return false;
    if (!SansFiltreReservoir && !passeReservoir(s, Ligne, SurPleinPrecedent))
        return false;
    if (!passePeriode(s, p.datePlein, periode))
        return false;
    return periode.parParcours ? passeParcours(periode, p) : passeChampListe(s, periode, p);
}

// Gives the same answer as slotsSelectionnes with vehiculeChoisi, but composes the display text on
// each call.
bool PleinVehiculeSelectionne(const SelectionStat &s, int Ligne)
{
    const int16_t slot = IndexVehicule(GLLesPleins[Ligne].idVehicule);
    return slot > 0 && s.vehicules.contains(libelleVehicule(slot));
}

bool FraisVehiculeSelectionne(const SelectionStat &s, int Ligne)
{
    const int16_t slot = IndexVehicule(GLLesReparations[Ligne].idVehicule);
    return slot > 0 && s.vehicules.contains(libelleVehicule(slot));
}

std::vector<ChampTableau> champsTableau()
{
    // Place 0 is a placeholder that lets 0 mean "no row". calculeTableau sizes its statistics,
    // counters and text rows from this vector, so one index serves all four.
    std::vector<ChampTableau> champs(1);
    for (int k = 1; k <= GLNbChamps; ++k) {
        const tChamp &c = GLLesChamps[k];
        if (!c.nom.isBlank() && (c.type == 0 || c.type == 3))
            champs.push_back({static_cast<int16_t>(k), c.nom.trimmed(), c.type == 3});
    }
    return champs;
}

TableauStat calculeTableau(const SelectionStat &s)
{
    TableauStat t;
    t.champs = champsTableau();
    t.StatChamps.assign(t.champs.size(), tStatistique{});
    t.NbValeursChamps.assign(t.champs.size(), 0);
    t.lignesChamps.assign(t.champs.size(), LigneTableau{});
    const PeriodeStat periode = periodeStat(s);
    const auto choisis = slotsSelectionnes(s);
    for (int i = 0; i < GLNbPleins; ++i) {
        const tPlein &p = GLLesPleins[i];
        if (!vehiculeChoisi(choisis, p.idVehicule))
            continue;
        // Each fill-up is tested twice. Consumption, range and distance depend on the tank and
        // fuel of the previous fill-up; prices, litres, amounts and extra fields on its own. If
        // gas is bought after petrol, a petrol selection counts the distance of that fill-up but
        // not its price.
        const bool passe1 = A_faire(s, i, periode, true, true, false);
        if (passe1)
            passeTable(t, s, i, periode);
        const bool passe2 = A_faire(s, i, periode, true, false, false);
        if (passe2) {
            passeValeurs(t, p);
            passeChamps(t, p);
        }
        // A fill-up that passes both tests is counted once.
        if (passe1 || passe2)
            ++t.NbPleins;
    }
    textesTable(t);
    return t;
}

PointsGraphique pointsGraphique(const SelectionStat &s)
{
    PointsGraphique g;
    // The distance and consumption charts judge the tank by the previous fill-up, as the table
    // does for these rows.
    const bool surPrecedent = s.choixGraphique == Msg(565) || s.choixGraphique == Msg(12);
    const PeriodeStat periode = periodeStat(s);
    const auto choisis = slotsSelectionnes(s);
    for (int i = 0; i < GLNbPleins; ++i) {
        if (vehiculeChoisi(choisis, GLLesPleins[i].idVehicule) && A_faire(s, i, periode, true, surPrecedent, false)) {
            g.TabPleins.push_back(i);
            ++g.NbPoints;
        }
    }
    // Saved before calculeTranches replaces NbPoints with a number of slices; TabPleins still
    // lists the fill-ups.
    g.nbPleins = g.NbPoints;
    if (s.choixGraphique == Msg(701))
        calculeTranches(s, g);
    return g;
}

ResultatStat TableauDesStatistiques(const SelectionStat &s)
{
    return {calculeTableau(s), pointsGraphique(s)};
}

// Gives the unrounded average behind a table row, from the same sums and counts as the texts. When
// the answer is false, moyenne is left untouched and must not be used.
bool moyenneLigne(const TableauStat &t, const QString &cle, double &moyenne)
{
    const auto ratio = [&](double somme, double n) {
        if (n <= 0)
            return false;
        moyenne = somme / n;
        return true;
    };
    if (cle == QLatin1String("consommation"))
        return t.NbConso > 0 && ratio(t.StatConso.somme, t.SommeDistanceConso);
    if (cle == QLatin1String("prix"))
        return ratio(t.StatPrix.somme, t.NbPrix);
    if (cle == QLatin1String("plein"))
        return ratio(t.StatLitre.somme, t.NbLitre);
    if (cle == QLatin1String("distance"))
        return ratio(t.StatDistance.somme, t.NbDistance);
    if (cle == QLatin1String("montant"))
        return ratio(t.StatMontant.somme, t.NbMontant);
    if (cle == QLatin1String("theorie"))
        return ratio(t.StatTheorie.somme, t.NbTheorie);
    if (cle == Msg(778))
        return ratio(t.StatBaril.somme, t.NbBaril);
    if (estCleDeChamp(cle)) {
        // The number in the key is compared with the position of the definition, not with the
        // table row, which differs once a text or list field has been skipped. Time fields return
        // a fraction of a day.
        const int def = cle.mid(5).toInt();
        for (int j = 1; j < static_cast<int>(t.champs.size()); ++j) {
            if (t.champs[j].definition == def)
                return ratio(t.champs[j].heure ? t.StatChamps[j].sommeHeure : t.StatChamps[j].somme,
                             t.NbValeursChamps[j]);
        }
    }
    return false;
}

// --- Axis arithmetic -----------------------------------------------------------

double calcul_pas(double pasBrut, bool modeValeur)
{
    // Comparisons allow for the last bit of a value scaled by powers of ten.
    constexpr double eps = 1e-9;
    if (!modeValeur) {
        static const double durees[] = {10.0 / 86400,   30.0 / 86400, 60.0 / 86400, 300.0 / 86400, 600.0 / 86400,
                                        1800.0 / 86400, 1.0 / 24,     5.0 / 24,     12.0 / 24,     1.0};
        // The raw step is in days, and the first duration strictly longer is taken: 40 seconds
        // give one minute, and exactly one minute gives five.
        for (const double d : durees) {
            if (d > pasBrut * (1 + eps))
                return d;
        }
        // Beyond a day (fields holding whole dates): whole days, read as values.
        return std::max(1.0, calcul_pas(pasBrut, true));
    }
    // Written as a negation so that NaN is caught along with zero and negatives. Zero would
    // otherwise stay at zero in the first loop and never end it.
    if (!(pasBrut > 0))
        return 10;
    double facteur = 1;
    double m = pasBrut;
    // Brings the step between 10 and 100 and remembers the scale, so one set of thresholds serves
    // all sizes. 0.3 becomes 30 with a factor of 100 and gives 25 / 100 = 0.25; 320 becomes 32
    // with a factor of 0.1 and gives 250.
    while (m < 10 * (1 - eps)) {
        facteur *= 10;
        m *= 10;
    }
    while (m > 100 * (1 + eps)) {
        facteur /= 10;
        m /= 10;
    }
    if (m < 12.5 * (1 - eps))
        return 10 / facteur;
    if (m < 37.5 * (1 - eps))
        return 25 / facteur;
    if (m < 75 * (1 - eps))
        return 50 / facteur;
    return 100 / facteur;
}

double arrondi_lisible(double valeur, double pas, bool versLeHaut)
{
    if (!(pas > 0))
        return valeur;
    // A value within a hair of a multiple is that multiple.
    const double tolerance = pas * 1e-9;
    // Starts from the nearest multiple and corrects it in the direction asked. With a step of 25,
    // 37 is nearest to 25: upwards it gives 50, downwards 25. For 40 the nearest is 50, kept
    // upwards and lowered to 25 downwards.
    const double n = arrondiPair(valeur / pas);
    if (versLeHaut) {
        const double b = n * pas;
        return valeur <= b + tolerance ? b : b + pas;
    }
    const double b = (n - 1) * pas;
    const double c = n * pas;
    return valeur >= c - tolerance ? c : b;
}

// --- Moving average ----------------------------------------------------------------

ValeurPlein valeurPourMoyenne(const QString &cle, int row, bool pleinLuiMeme)
{
    const tPlein &p = GLLesPleins[row];
    ValeurPlein v;
    // For most keys, zero or less means "not recorded", so the value is marked invalid and
    // calculMoy looks further along the table.
    const auto positif = [&v](double x) {
        v.valeur = x;
        v.valide = x > 0;
        return v;
    };
    if (cle == QLatin1String("consommation"))
        return positif(p.consommation);
    if (cle == QLatin1String("prix"))
        return positif(p.prixUnitaire);
    // Quantity and distance are valid even at zero: such a fill-up takes part in the moving
    // average and ends the search for a neighbour.
    if (cle == QLatin1String("plein")) {
        v.valeur = p.quantite;
        v.valide = true;
        return v;
    }
    if (cle == QLatin1String("distance")) {
        v.valeur = p.distance + p.distanceReportee;
        v.valide = true;
        return v;
    }
    if (cle == QLatin1String("montant"))
        return positif(static_cast<float>(p.montant + p.coutAdditif));
    if (cle == QLatin1String("theorie")) {
        const int16_t slot = IndexVehicule(p.idVehicule);
        if (p.consommation > 0 && slot > 0)
            return positif(static_cast<float>(volumeReservoir(p, slot) / p.consommation * 100));
        return v;
    }
    if (cle == Msg(778))
        return positif(static_cast<float>(p.tauxChange * p.prixBaril));
    if (cle == Msg(779)) {
        // The price of a litre of crude in the main currency, from which the next line derives the
        // share of the pump price that is not crude. A barrel at 80 with a rate of 0.9 gives 72 /
        // 158.9873 = 0.453; at 1.80 a litre, the result is about 74.8 percent.
        const double c = static_cast<double>(p.tauxChange) * p.prixBaril / kLitresParBaril;
        return positif(p.prixUnitaire != 0 ? 100 - c * 100 / p.prixUnitaire : c);
    }
    if (estCleDeChamp(cle)) {
        const int position = cle.mid(5).toInt();
        if (position < 1 || position > p.champs.ubound())
            return v;
        const tLibelle30 &entree = p.champs[position];
        const int16_t def = IndexChampId(entree.id);
        if (def == 0)
            return v;
        if (GLLesChamps[def].type == 3) {
            // Set even if the text turns out unreadable. The text "00:00:00" counts as no value
            // for the fill-up being averaged, but is accepted from a neighbour.
            v.heure = true;
            const QString texte = entree.libelle.trimmed();
            OleDate t = 0;
            // A value that reads as no time is passed over rather than fatal.
            v.valide = texteEnDateHeure(texte, t) && (!pleinLuiMeme || texte != QLatin1String("00:00:00"));
            v.valeur = t;
            return v;
        }
        return positif(MyVal(entree.libelle.trimmed()));
    }
    return v;
}

double calculMoy(const SelectionStat &s, const QString &cle, int row, bool memeParcours)
{
    const tPlein &p = GLLesPleins[row];
    const int16_t slot = IndexVehicule(p.idVehicule);
    if (slot <= 0)
        return 0;
    const int16_t idVehicule = GLLesVehicules[slot].id;
    // Averages the fill-up with the nearest usable one on either side, so one to three values:
    // 6.0, 6.6 and 7.2 give 6.6. The fill-up itself is not put through the filters, while its
    // neighbours are.
    const ValeurPlein propre = valeurPourMoyenne(cle, row, true);
    double somme = propre.valide ? propre.valeur : 0;
    int nombre = propre.valide ? 1 : 0;
    const PeriodeStat periode = periodeStat(s);
    const bool surPrecedent =
        cle == QLatin1String("consommation") || cle == QLatin1String("distance") || cle == QLatin1String("theorie");
    const bool champ = estCleDeChamp(cle);
    // Walks from a starting row in one direction and adds at most one value. Other vehicles, other
    // trip types when memeParcours is set, and fill-ups refused by the filters are stepped over.
    const auto voisin = [&](int debut, int pas) {
        for (int i = debut; i >= 0 && i < GLNbPleins; i += pas) {
            const tPlein &q = GLLesPleins[i];
            if (q.idVehicule != idVehicule)
                continue;
            if (memeParcours && q.idTypeParcours != p.idTypeParcours)
                continue;
            if (!A_faire(s, i, periode, true, surPrecedent, false))
                continue;
            const ValeurPlein v = valeurPourMoyenne(cle, i, false);
            if (v.valide) {
                somme += v.valeur;
                ++nombre;
                return;
            }
            // For an extra field the nearest qualifying fill-up is the only candidate.
            if (champ)
                return;
        }
    };
    // At either end of the table the start lies outside it, and the loop condition ends the walk
    // at once.
    voisin(row - 1, -1);
    voisin(row + 1, 1);
    return nombre > 0 ? somme / nombre : 0;
}

// --- Expense and income distribution ---------------------------------------------------

void rempliTabFrais(RepartitionFrais &r, const QString &libelle, double montant, double quantite)
{
    // Counts are rounded to whole numbers at each addition, while the amount uses the exact
    // quantity: 1.5 added to a count of 2 gives 4, but the amount grows by 1.5 times the price.
    r.totalNombre = static_cast<int32_t>(arrondiPair(r.totalNombre + quantite));
    r.totalMontant += montant * quantite;
    // A label is added only when no entry has it yet, so labels stay unique and the direction of
    // the search does not affect the result.
    for (auto it = r.TabFrais.rbegin(); it != r.TabFrais.rend(); ++it) {
        if (it->libelle == libelle) {
            it->nombre = static_cast<int32_t>(arrondiPair(it->nombre + quantite));
            it->montant += montant * quantite;
            return;
        }
    }
    r.TabFrais.push_back({libelle, static_cast<int32_t>(arrondiPair(quantite)), montant * quantite});
}

RepartitionFrais calculeRepartitionFrais(const SelectionStat &s)
{
    RepartitionFrais r;
    const bool depenses = !s.recettes;
    for (const QString &texte : s.vehicules) {
        const int16_t slot = IndexVehiculeNomImmat(texte);
        if (slot <= 0)
            continue;
        const tVehicule &v = GLLesVehicules[slot];
        // The amounts from the vehicle's own record carry no date and are added whatever the
        // period. The starting fill-up shares its label with the fill-ups added further down, so
        // they end up in one entry.
        if (s.prixAchatVehicule && depenses)
            rempliTabFrais(r, QStringLiteral("Achat du véhicule"), v.prixAchat, 1);
        if (s.prixVenteVehicule && !depenses)
            rempliTabFrais(r, QStringLiteral("Vente du véhicule"), v.prixVente, 1);
        if (s.pleins && depenses)
            rempliTabFrais(r, Msg(298), v.prixPleinDepart, 1);
    }
    const PeriodeStat periode = periodeStat(s);
    for (int i = 0; i < GLNbReparations; ++i) {
        const tReparation &rep = GLLesReparations[i];
        // A recette of 0 is an expense only and -1 an income only; any other value shows the
        // repair in both distributions.
        const bool sorte = depenses ? rep.recette != -1 : rep.recette != 0;
        if (!sorte || !FraisVehiculeSelectionne(s, i) || !A_faire(s, i, periode, false, false, false))
            continue;
        // The lines in use come first: the first line without a kind ends the repair.
        for (int l = 1; l <= kNbLignesReparation && rep.lignes[l].idEntretien >= 1; ++l) {
            const tLigneReparation &ligne = rep.lignes[l];
            const int16_t kind = IndexEntretienId(ligne.idEntretien);
            const QString texte = kind >= 1 ? GLLesEntretiens[kind].libelle.value() : Msg(156);
            const auto rang = std::find_if(s.frais.begin(), s.frais.end(),
                                           [&](const LigneCochee &f) { return f.texte == trimBlanks(texte); });
            // A kind absent from the list of the selection is dropped just like an unticked one.
            // The purchase line passes through this test too, before its special treatment.
            if (rang == s.frais.end() || !rang->cochee)
                continue;
            // The line's discount comes off its amount, as on the invoice.
            const double prix = static_cast<double>(ligne.prixUnitaire) * (1 - ligne.remise / 100.0);
            if (ligne.idEntretien == kIdAchatVehicule) {
                if (s.prixAchatVehicule && depenses)
                    rempliTabFrais(r, QStringLiteral("Achat du véhicule"), prix, ligne.quantite);
                continue;
            }
            rempliTabFrais(r, texte, prix, ligne.quantite);
        }
    }
    if (s.pleins && depenses) {
        const QString texte = Msg(298);
        for (int j = 0; j < GLNbPleins; ++j) {
            // The last flag lifts the tank and fuel filter, so spending on both tanks is included;
            // the period and trip filters still apply.
            if (PleinVehiculeSelectionne(s, j) && A_faire(s, j, periode, true, false, true))
                rempliTabFrais(r, texte, static_cast<float>(GLLesPleins[j].montant + GLLesPleins[j].coutAdditif), 1);
        }
    }
    // Largest first, by count or by amount. Being stable, the sort leaves equal entries in the
    // order they were added: vehicle amounts, repairs, then fill-ups.
    const bool parNombre = s.parNombre;
    std::stable_sort(r.TabFrais.begin(), r.TabFrais.end(), [parNombre](const tFrais &a, const tFrais &b) {
        return parNombre ? a.nombre > b.nombre : a.montant > b.montant;
    });
    return r;
}

RepartitionParcours calculeRepartitionParcours(const SelectionStat &s)
{
    RepartitionParcours r;
    const PeriodeStat periode = periodeStat(s);
    // Applies the same tests as pointsGraphique, so for one selection the pie's total equals
    // nbPleins there.
    const bool surPrecedent = s.choixGraphique == Msg(12) || s.choixGraphique == Msg(565);
    const auto choisis = slotsSelectionnes(s);
    for (int j = 0; j < GLNbPleins; ++j) {
        if (!vehiculeChoisi(choisis, GLLesPleins[j].idVehicule) || !A_faire(s, j, periode, true, surPrecedent, false))
            continue;
        ++r.compteurs[IndexTypeParcoursId(GLLesPleins[j].idTypeParcours)];
        ++r.total;
    }
    return r;
}

// --- Texts ---------------------------------------------------------------------------------

QString cleGraphique(const QString &choix)
{
    // Translates the text chosen in the window into a key that does not depend on the language.
    // The built-in charts are tried first, so an extra field with the same name as one of them
    // cannot be reached.
    static const std::pair<int, const char *> cles[] = {{12, "consommation"}, {10, "prix"},     {564, "plein"},
                                                        {565, "distance"},    {566, "montant"}, {567, "theorie"}};
    for (const auto &[numero, cle] : cles) {
        if (choix == Msg(numero))
            return QString::fromLatin1(cle);
    }
    // For these three the translated text itself is the key, which is why other functions compare
    // it with Msg.
    for (const int numero : {701, 778, 779}) {
        if (choix == Msg(numero))
            return choix;
    }
    for (int k = 1; k <= GLNbChamps; ++k) {
        // The number is the position of the field, padded to two digits: field 3 gives "champ03".
        // If nothing matches, the key is empty.
        if (GLLesChamps[k].nom.trimmed() == trimBlanks(choix) && !choix.trimmed().isEmpty())
            return QStringLiteral("champ%1").arg(k, 2, 10, QLatin1Char('0'));
    }
    return {};
}

QString celluleStat(double valeur, const QString &pattern)
{
    const QString texte = VbFormat::format(valeur, pattern);
    return MyVal(texte) == 0 ? kVide : texte;
}

QString dateStat(OleDate date)
{
    return Ole::toDate(date).toString(QStringLiteral("dd/MM/yyyy"));
}

QString heureStat(OleDate heure)
{
    // Drops the whole days, so 1.5 shows as 12:00:00. Just before midnight the rounding can reach
    // 86400 seconds, and addSecs then wraps round to 00:00:00.
    const double secondes = arrondiPair((heure - std::floor(heure)) * 86400);
    return QTime(0, 0).addSecs(static_cast<int>(secondes)).toString(QStringLiteral("hh:mm:ss"));
}

bool texteEnDateHeure(const QString &texte, OleDate &valeur)
{
    const QString t = trimBlanks(texte);
    if (t.isEmpty())
        return false;
    // Times are tried before dates and give a fraction of a day: "6:00" becomes 0.25. On failure
    // valeur keeps what the caller put in it.
    for (const char *format : {"H:mm:ss", "H:mm"}) {
        const QTime heure = QTime::fromString(t, QString::fromLatin1(format));
        if (heure.isValid()) {
            valeur = heure.msecsSinceStartOfDay() / 86400000.0;
            return true;
        }
    }
    // The user's own short date format comes first, and the fixed formats are tried in turn only
    // until one gives a valid day. A text such as "3/4/2024" thus follows the locale when the
    // locale can read it, and otherwise means 3 April.
    QDate jour = UserLocale::get().toDate(t, QLocale::ShortFormat);
    for (const char *format : {"d/M/yyyy", "d/M/yy", "d.M.yyyy", "d-M-yyyy", "yyyy-M-d"}) {
        if (!jour.isValid())
            jour = QDate::fromString(t, QString::fromLatin1(format));
    }
    if (!jour.isValid())
        return false;
    valeur = Ole::fromDate(jour);
    return true;
}
