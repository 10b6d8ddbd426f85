// The periodic-cost editor's checks and writes, and the copy of a vehicle's
// schedule, without any window.
#include "expenses/Entretiens.h"

#include "core/GLString.h"
#include "platform/UserLocale.h"
#include "platform/VbFormat.h"
#include "store/dataBase.h"

#include <QTime>

#include <algorithm>
#include <cmath>

// Reads the number a text begins with and ignores the rest: "90 %" gives 90, "12.5 km" gives 12.5,
// and "abc" or a lone "-" gives 0. Only a point counts as the decimal sign, so "12,5" gives 12.
double nombreEnTete(const QString &text)
{
    int i = 0;
    const int n = static_cast<int>(text.size());
    while (i < n && text[i].isSpace())
        ++i;
    const int debut = i;
    if (i < n && (text[i] == QLatin1Char('-') || text[i] == QLatin1Char('+')))
        ++i;
    bool point = false;
    while (i < n && (text[i].isDigit() || (text[i] == QLatin1Char('.') && !point))) {
        point = point || text[i] == QLatin1Char('.');
        ++i;
    }
    bool ok = false;
    const double valeur = text.mid(debut, i - debut).toDouble(&ok);
    return ok ? valeur : 0.0;
}

namespace {

// The platform's number test: the whole text reads as a number, with the
// user's decimal separator or a point.
bool estNombre(const QString &text)
{
    const QString t = text.trimmed();
    bool ok = false;
    UserLocale::get().toDouble(t, &ok);
    if (!ok)
        t.toDouble(&ok);
    return ok;
}

// Counts up or down with both ends included: suite(99, 0) steps by -1 and stops on reaching -1,
// after 100 entries.
QStringList suite(int premier, int dernier, const QString &suffixe = {})
{
    QStringList entrees;
    const int pas = premier <= dernier ? 1 : -1;
    for (int i = premier; i != dernier + pas; i += pas)
        entrees << QString::number(i) + suffixe;
    return entrees;
}

// Carries a message number, the name of the control to return to and an optional text for the
// message, so that the checks need no window.
RefusEntretien refus(int message, const char *focus, const QString &argument = {})
{
    RefusEntretien r;
    r.message = message;
    r.focus = QString::fromLatin1(focus);
    r.argument = argument;
    return r;
}

// The order of the tests decides which message appears. Empty and non-numeric texts must be
// refused before nombreEnTete is used, since it turns both into 0.
std::optional<RefusEntretien> verifieKm(const SaisieEntretien &s)
{
    if (s.periodeKm.trimmed().isEmpty())
        return refus(98, "txtKm");
    if (!estNombre(s.periodeKm))
        return refus(99, "txtKm");
    if (nombreEnTete(s.periodeKm) <= 0)
        return refus(100, "txtKm");
    if (s.debutKm.trimmed().isEmpty())
        return refus(101, "txtKmDebut");
    if (!estNombre(s.debutKm))
        return refus(102, "txtKmDebut");
    if (nombreEnTete(s.debutKm) < 0)
        return refus(103, "txtKmDebut");
    if (s.alarmeKm.trimmed().isEmpty())
        return refus(104, "cboAlarmeKm");
    // The text must equal a list entry, sign included: "90 %" passes and "90" does not.
    if (!entreesAlarme().contains(s.alarmeKm))
        return refus(105, "cboAlarmeKm");
    const double compteur = compteurActuel(s.vehicleSlot);
    // Refuses a schedule whose due reading is already past. A start of 50000 and a period of 15000
    // fail at a reading of 66000 but pass at exactly 65000. Both numbers are rounded as
    // EcritEntretien will store them.
    if (std::nearbyint(nombreEnTete(s.debutKm)) + std::nearbyint(nombreEnTete(s.periodeKm)) < compteur)
        return refus(106, "txtKmDebut", VbFormat::str(compteur));
    return std::nullopt;
}

// Specific dates make the period, the start and the alarm optional, but any year, month or alarm
// that is typed must still be a list entry.
std::optional<RefusEntretien> verifieTemps(const SaisieEntretien &s)
{
    const bool sansDate = s.dates.empty();
    if (sansDate && s.annee.trimmed().isEmpty())
        return refus(107, "cboAnnee");
    if (!s.annee.trimmed().isEmpty() && !entreesAnnees().contains(s.annee))
        return refus(108, "cboAnnee");
    if (sansDate && s.mois.trimmed().isEmpty())
        return refus(109, "cboMois");
    if (!s.mois.trimmed().isEmpty() && !entreesMois().contains(s.mois))
        return refus(110, "cboMois");
    if (sansDate && s.debutDate == 0)
        return refus(111, "ZebCbDate1");
    if (sansDate && s.alarmeTemps.trimmed().isEmpty())
        return refus(104, "cboAlarmeTemps");
    if (!s.alarmeTemps.trimmed().isEmpty() && !entreesAlarme().contains(s.alarmeTemps))
        return refus(105, "cboAlarmeTemps");
    // Plain comparison with "0" is enough, since both texts have just been matched against their
    // lists.
    if (s.annee == QLatin1String("0") && s.mois == QLatin1String("0") && sansDate)
        return refus(112, "cboAnnee");
    return std::nullopt;
}

// restantesZero tells the caller that no occurrence is left, a case EcritEntretien turns into a
// full count. It is set before the parent is looked up, so it can be true along with a refusal.
std::optional<RefusEntretien> verifieDependant(const SaisieEntretien &s, bool *restantesZero)
{
    if (s.parent.trimmed().isEmpty())
        return refus(885, "cboFraisParent");
    if (s.occurrences.trimmed().isEmpty())
        return refus(886, "cboFraisParentIteration");
    if (s.restantes.trimmed().isEmpty())
        return refus(888, "cboFraisParentIterationRestant");
    if (nombreEnTete(s.restantes) > nombreEnTete(s.occurrences))
        return refus(889, "cboFraisParentIterationRestant");
    if (restantesZero)
        *restantesZero = nombreEnTete(s.restantes) == 0;
    if (IndexEntretien(s.parent) == 0)
        return refus(887, "cboFraisParent");
    return std::nullopt;
}

// Clamped before the cast, because converting a double outside the byte range is undefined: 300
// gives 255 and -4 gives 0.
uint8_t octet(const QString &text)
{
    return static_cast<uint8_t>(std::clamp(std::nearbyint(nombreEnTete(text)), 0.0, 255.0));
}

} // namespace

// The fill-up that DernierPleinVehicule finds gives the reading; a negative index means there is
// none, and the vehicle's own figure is used.
double compteurActuel(int vehicleSlot)
{
    const int16_t dernier = DernierPleinVehicule(vehicleSlot);
    return dernier >= 0 ? GLLesPleins[dernier].kilometrage : GLLesVehicules[vehicleSlot].kilometrage;
}

QStringList entreesAlarme()
{
    return suite(99, 0, QStringLiteral(" %"));
}

// Must stay below 60 entries: periodeDate keeps years as seconds, and 60 would be read back as one
// month.
QStringList entreesAnnees()
{
    return suite(0, 29);
}

QStringList entreesMois()
{
    return suite(0, 11);
}

// Returns the first refusal, or nothing when the entry is acceptable. Only the checks of ticked
// triggers run, so texts left in the others do not matter.
std::optional<RefusEntretien> VerifieEntretien(const SaisieEntretien &s, bool *restantesZero)
{
    // Reset first, so the caller sees no old value when an earlier check refuses.
    if (restantesZero)
        *restantesZero = false;
    if (!MyIsNumeric(s.montant))
        return refus(117, "txtMontant");
    const QString nom = s.nom.trimmed();
    if (nom.contains(QLatin1Char('+')))
        return refus(95, "cboEntretien", QStringLiteral("+"));
    if (nom.isEmpty())
        return refus(96, "cboEntretien");
    if (!s.km && !s.temps && !s.dependant)
        return refus(97, "chkKm");
    if (s.km)
        if (auto r = verifieKm(s))
            return r;
    if (s.temps)
        if (auto r = verifieTemps(s))
            return r;
    if (s.dependant)
        if (auto r = verifieDependant(s, restantesZero))
            return r;
    return std::nullopt;
}

// Finds the kind by name or creates it, and returns its id, not its row. A blank name gives 0 and
// creates nothing.
int16_t EntretienPourNom(const QString &nom)
{
    if (nom.trimmed().isEmpty())
        return 0;
    int16_t ligne = IndexEntretien(nom);
    if (ligne == 0) {
        ligne = PremierEntretienLibre();
        GLLesEntretiens[ligne].id = GLProchainIdEntretien++;
        GLLesEntretiens[ligne].libelle = nom.left(30);
        // Taking the last row makes the table grow by one cleared row, so that a free one remains.
        // With 8 rows and row 8 taken, the count becomes 9 and row 9 is blank.
        if (ligne >= GLNbEntretiens) {
            ++GLNbEntretiens;
            GLLesEntretiens.redimPreserve(GLNbEntretiens);
            EffaceEntretien(GLNbEntretiens);
        }
        GLParcoursModifie = -1;
    }
    return GLLesEntretiens[ligne].id;
}

// Refuses a kind the vehicle already has in another slot. In state 2 the slot being changed is
// left out of both tests, so it can be saved again with its own kind.
std::optional<RefusEntretien> VerifieEntretienVehicule(const SaisieEntretien &s, int16_t idEntretien)
{
    const auto &frais = GLLesVehicules[s.vehicleSlot].frais;
    int dependants = 0;
    for (int k = 1; k <= kNbFraisVehicule; ++k) {
        const bool lui = s.etat == 2 && k == s.indexFraisModifie;
        if (frais[k].idEntretien == idEntretien && !lui)
            return refus(113, "cboEntretien");
        // The slot being changed is not one of the others it is counted against.
        if (frais[k].idEntretien != 0 && frais[k].dependant != 0 && !lui)
            ++dependants;
    }
    // Counts the other slots only: with one other dependent cost this one is accepted, with two it
    // is refused.
    if (s.dependant && dependants > 1) {
        RefusEntretien r = refus(894, "");
        r.seul = true;
        r.titre = 1;
        return r;
    }
    return std::nullopt;
}

// Packs the period as a fraction of a day, the form Controle::temps unpacks: two years and six
// months give (6 * 60 + 2) / 86400.
OleDate periodeDate(int annees, int mois)
{
    return (mois * 60.0 + annees) / 86400.0;
}

// Writes an entry that has passed the checks and returns its slot. State 1 adds after the slots in
// use, so the caller must have made sure there is room; other states overwrite indexFraisModifie.
int EcritEntretien(const SaisieEntretien &s, int16_t idEntretien, int16_t idPays, int16_t departement, int32_t idVille)
{
    const int j = s.etat == 1 ? NombreEntretiensVehicule(s.vehicleSlot) + 1 : s.indexFraisModifie;
    tEntretienVehicule &f = GLLesVehicules[s.vehicleSlot].frais[j];
    f.idEntretien = idEntretien;
    f.montant = static_cast<float>(MyVal(s.montant));
    f.declencheurKm = s.km ? -1 : 0;
    // Fields of an unticked trigger are set to zero, here and below, so that an overwritten slot
    // keeps nothing of its former schedule.
    f.debutKm = s.km ? static_cast<int32_t>(std::nearbyint(nombreEnTete(s.debutKm))) : 0;
    f.periodeKm = s.km ? static_cast<int32_t>(std::nearbyint(nombreEnTete(s.periodeKm))) : 0;
    f.alarmeKm = s.km ? nombreEnTete(s.alarmeKm) : 0;
    // Cleared before the new dates are written, or a shorter list would leave old ones behind it.
    for (OleDate &d : f.datesSpecifiques)
        d = 0;
    f.declencheurDate = s.temps ? -1 : 0;
    // Years and months are both needed; with either blank the period is 0 and Controle::temps
    // gives no row.
    const bool periode = s.temps && !s.annee.trimmed().isEmpty() && !s.mois.trimmed().isEmpty();
    f.periodeDate =
        periode ? periodeDate(static_cast<int>(nombreEnTete(s.annee)), static_cast<int>(nombreEnTete(s.mois))) : 0;
    f.debutDate = s.temps ? s.debutDate : 0;
    f.alarmeDate = s.temps && !s.alarmeTemps.trimmed().isEmpty() ? static_cast<float>(nombreEnTete(s.alarmeTemps)) : 0;
    f.finDeMois = s.temps && s.finDeMois ? 1 : 0;
    f.automatique = s.temps && s.automatique ? 1 : 0;
    if (s.temps)
        for (int k = 0; k < static_cast<int>(s.dates.size()) && k < kNbDatesSpecifiques; ++k)
            f.datesSpecifiques[k + 1] = s.dates[static_cast<std::size_t>(k)];
    f.dependant = s.dependant ? -1 : 0;
    const int16_t parent = s.dependant ? IndexEntretien(s.parent) : int16_t(0);
    f.idEntretienParent = parent > 0 ? GLLesEntretiens[parent].id : int16_t(0);
    f.occurrences = s.dependant ? octet(s.occurrences) : 0;
    f.occurrencesRestantes = s.dependant ? std::min(octet(s.restantes), f.occurrences) : 0;
    // None left starts a new round: 5 occurrences with 0 remaining are stored as 5 and 5. A stored
    // 0 would make Controle::dependant skip the slot.
    if (s.dependant && f.occurrencesRestantes == 0)
        f.occurrencesRestantes = f.occurrences;
    f.departement = departement;
    f.idPays = idPays;
    f.idVille = idVille;
    return j;
}

// Adds the source's costs to the target and returns the names of those copied. Kinds the target
// already has are left untouched.
QStringList CopieEntretiens(int cible, int source)
{
    QStringList copies;
    if (cible < 1 || source < 1 || cible == source)
        return copies;
    auto &frais = GLLesVehicules[cible].frais;
    const int32_t compteur = static_cast<int32_t>(std::nearbyint(compteurActuel(cible)));
    for (const tEntretienVehicule &f : GLLesVehicules[source].frais) {
        if (f.idEntretien == 0)
            continue;
        int libre = 0;
        bool present = false;
        // One pass looks for both the same kind and the first free slot. It runs again for each
        // cost, since an earlier copy may have filled a slot.
        for (int k = 1; k <= kNbFraisVehicule && !present; ++k) {
            present = frais[k].idEntretien == f.idEntretien;
            if (frais[k].idEntretien == 0 && libre == 0)
                libre = k;
        }
        // A cost that finds no free slot is passed over, and its absence from the returned list is
        // the only sign of it.
        if (present || libre == 0)
            continue;
        // Everything but the two starts is carried over, including the specific dates and the
        // remaining occurrences.
        tEntretienVehicule copie = f;
        // The target's schedule starts from its own reading and today, not
        // from the source vehicle's.
        if (copie.declencheurKm != 0)
            copie.debutKm = compteur;
        if (copie.declencheurDate != 0)
            copie.debutDate = Ole::today();
        frais[libre] = copie;
        BaseModifiee = -1;
        const int16_t sorte = IndexEntretienId(f.idEntretien);
        copies << (sorte > 0 ? GLLesEntretiens[sorte].libelle.trimmed() : QString());
    }
    return copies;
}

// Year first with fixed widths, so that the keys sort by time both as numbers and as texts.
QString cleDate(OleDate date)
{
    return Ole::toDate(date).toString(QStringLiteral("yyyyMMdd"));
}

// Cuts the key by position, so it needs the eight digits cleDate writes: "20240315" becomes
// "15/03/2024".
QString texteCleDate(const QString &cle)
{
    return cle.mid(6, 2) + QLatin1Char('/') + cle.mid(4, 2) + QLatin1Char('/') + cle.left(4);
}
