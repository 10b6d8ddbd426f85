// Records, vehicles, sorting and rebuilding, periodic-cost arithmetic and
// number formats of the record store.
#include "store/dataBase.h"

#include "core/GLError.h"
#include "core/OrvMesgBox.h"
#include "core/Settings.h"
#include "core/Translate.h"
#include "platform/Modal.h"
#include "platform/UserLocale.h"
#include "store/AccesBase.h"
#include "store/MainWindowLink.h"

#include <QCollator>
#include <QLineEdit>
#include <QListWidget>

#include <algorithm>
#include <cmath>
#include <limits>

namespace {
void statusMessage(const QString &text)
{
    MainWindowLink::call(mainWindowLink.message, text);
}

// A NaN read from a damaged file must not break the sort's ordering.
double sortKey(double value)
{
    return std::isnan(value) ? -std::numeric_limits<double>::infinity() : value;
}

// The table must hold its records and its spare element.
template <typename Record> void checkTable(const GrowableArray<Record> &table, int count)
{
    if (count < 0 || table.ubound() < count)
        throw VbError(VbErr::kSubscriptOutOfRange);
}

// Moves the one marked row of an otherwise sorted table to its place, as a
// stable sort would: after the rows that compare equal and stood before it,
// before those that stood after it. Gives the row it left, -1 when the table
// is not in that shape (no move made) or the row was already in place.
template <typename Record, typename Less>
int16_t deplaceLigneMarquee(GrowableArray<Record> &table, int count, Less less)
{
    int marquee = -1;
    for (int i = 0; i < count; ++i) {
        if (table[i].nouveau != 0) {
            if (marquee >= 0)
                return -1;
            marquee = i;
        }
    }
    if (marquee < 0)
        return -1;
    const auto first = table.begin();
    const auto ligne = first + marquee;
    const auto last = first + count;
    if (!std::is_sorted(first, ligne, less) || !std::is_sorted(ligne + 1, last, less) ||
        (marquee > 0 && marquee + 1 < count && less(*(ligne + 1), *(ligne - 1))))
        return -1;
    if (marquee > 0 && less(*ligne, *(ligne - 1)))
        std::rotate(std::upper_bound(first, ligne, *ligne, less), ligne, ligne + 1);
    else if (marquee + 1 < count && less(*(ligne + 1), *ligne))
        std::rotate(ligne, ligne + 1, std::lower_bound(ligne + 1, last, *ligne, less));
    else
        return -1;
    return static_cast<int16_t>(marquee);
}

// Sorts rows 0..count - 1 stably, then clears every new-record mark of rows
// 0..count (the spare element included). The result is the first marked row
// when a row moved, else -1: a caller that gets -1 knows that its record
// stayed where it wrote it. depuis gets the row the one marked record left
// when it alone moved, else -1. A store leaves one record out of place in a
// sorted table: it is moved alone, without sorting the rest again.
template <typename Record, typename Less>
int16_t trieTable(GrowableArray<Record> &table, int count, Less less, int16_t *depuis = nullptr)
{
    checkTable(table, count);
    const auto first = table.begin();
    const auto last = first + count;
    const int16_t parti = deplaceLigneMarquee(table, count, less);
    const bool moved = parti >= 0 || !std::is_sorted(first, last, less);
    if (moved && parti < 0)
        std::stable_sort(first, last, less);
    if (depuis)
        *depuis = parti;
    int16_t result = -1;
    for (int i = 0; i <= count; ++i) {
        if (table[i].nouveau != 0) {
            if (moved && result < 0)
                result = static_cast<int16_t>(i);
            table[i].nouveau = 0;
        }
    }
    return result;
}

bool vehiculeEnUsage(int16_t vehicleId)
{
    const int16_t slot = IndexVehicule(vehicleId);
    return slot != 0 && !GLLesVehicules[slot].nom.isBlank();
}

// Drops the rows whose vehicle is not in use, keeping the others in order,
// and leaves one fully cleared spare element after them.
template <typename Record> int rebuildTable(GrowableArray<Record> &table, int count)
{
    checkTable(table, count);
    const auto first = table.begin();
    const auto kept =
        std::remove_if(first, first + count, [](const Record &r) { return !vehiculeEnUsage(r.idVehicule); });
    const int newCount = static_cast<int>(kept - first);
    table.redimPreserve(newCount);
    table[newCount] = Record{};
    return newCount;
}

void remetTriParDate(int16_t fillUpGrid, int16_t &colonne, int16_t resort)
{
    if (colonne == 2 && GLTriCroissant != 0)
        return;
    const MainWindowLink &link = mainWindowLink;
    const bool grille = link.enTeteColonne && link.setEnTeteColonne;
    if (colonne > 0 && grille) {
        link.setEnTeteColonne(fillUpGrid, colonne, enTeteSansMarque(link.enTeteColonne(fillUpGrid, colonne)));
    }
    GLTriCroissant = -1;
    colonne = 2;
    if (grille)
        link.setEnTeteColonne(fillUpGrid, 2, enTeteSansMarque(link.enTeteColonne(fillUpGrid, 2)) + marqueTri(true));
    if (resort != 0)
        MainWindowLink::call(link.trieParNumeroEnregistrement, fillUpGrid);
}

void reportTriEntretien(const VbError &e)
{
    Modal::msgBox(QStringLiteral("Error %1 (%2) in procedure TriEntretien of Module DataBase")
                      .arg(e.number())
                      .arg(e.description()),
                  Modal::OkOnly);
}

} // namespace

// ---------------------------------------------------------------------------
// Records and vehicles

void InitPlein(int row)
{
    tPlein &p = GLLesPleins[row];
    p.consommation = 0;
    p.datePlein = 0;
    p.kilometrage = 0;
    p.quantite = 0;
    p.montant = 0;
    p.idTypeParcours = 0;
    p.prixUnitaire = 0;
    p.idVehicule = 0;
    p.idPays = 0;
    p.departement = 0;
    p.idVille = 0;
    p.commentaire = QString();
    p.horsCalcul = 0;
    p.idAutreCarburant = 0;
    p.pleinSecondReservoir = 0;
    p.distanceAutreReservoir = 0;
    p.pleinPartiel = 0;
    p.distanceReportee = 0;
    p.distance = 0;
    p.coutAdditif = 0;
    p.idCuve = 0;
    p.prixBaril = 0;
    p.tauxChange = 0;
    if (GLNbChamps >= 1)
        p.champs.assign(static_cast<std::size_t>(GLNbChamps) + 1, tLibelle30{});
}

void InitReparation(int row)
{
    tReparation &r = GLLesReparations[row];
    r.recette = 0;
    r.dateReparation = 0;
    r.kilometrage = 0;
    r.montant = 0;
    for (tLigneReparation &ligne : r.lignes)
        ligne = tLigneReparation{};
    r.idVehicule = 0;
    r.idPays = 0;
    r.departement = 0;
    r.idVille = 0;
    r.commentaire = QString();
    if (GLNbChamps >= 1)
        r.champs.assign(static_cast<std::size_t>(GLNbChamps) + 1, tLibelle30{});
}

void EffaceEntretienVehicule(int vehicleSlot, int costSlot)
{
    tEntretienVehicule &f = GLLesVehicules[vehicleSlot].frais[costSlot];
    f.alarmeKm = 0;
    f.alarmeDate = 0;
    f.debutKm = 0;
    f.debutDate = 0;
    f.periodeKm = 0;
    f.idEntretien = 0;
    f.declencheurKm = 0;
    f.declencheurDate = 0;
    f.periodeDate = 0;
    f.montant = 0;
    f.finDeMois = 0;
    f.automatique = 0;
    f.commentaire = QString();
    f.idPays = 0;
    f.departement = 0;
    f.idVille = 0;
    for (OleDate &date : f.datesSpecifiques)
        date = 0;
    // The dependent trigger's fields stay: a slot is free by its kind id alone.
}

void EffaceVehicules()
{
    for (int slot = 1; slot <= NbMaxVehicules; ++slot) {
        tVehicule &v = GLLesVehicules[slot];
        v.nom = QString();
        v.immatriculation = QString();
        v.kilometrage = 0;
        v.id = 0;
        v.idCarburant = 0;
        v.prixAchat = 0;
        v.prixVente = 0;
        v.dateAchat = 0;
        v.consommationMin = 5;
        v.consommationMax = 10;
        v.aImage = 0;
        v.image = QImage();
        v.secondReservoir = 0;
        v.commentaire = QString();
        v.dateVente = 0;
        v.dateService = 0;
        v.prixPleinDepart = 0;
        for (int k = 1; k <= kNbFraisVehicule; ++k)
            EffaceEntretienVehicule(slot, k);
        v.volumePrincipal = 0;
        v.volumeSecond = 0;
        v.compteurDistance = -1;
        for (int j = 1; j <= NbMaxChamps; ++j) {
            v.champsPlein[j] = tLibelle30{};
            v.champsDepense[j] = tLibelle30{};
        }
        v.sansCarburant = 0;
        v.kmAcquisition = 0;
        v.nbDecimales = 0;
    }
    GLDernierIdVehicule = 0;
    EffaceGroupes();
    if (mainWindowLink.lstVehicule)
        mainWindowLink.lstVehicule->clear();
    if (mainWindowLink.cbovehicule)
        mainWindowLink.cbovehicule->setText(QString());
}

void NouvelleBase(int16_t askForVehicle)
{
    BaseModifiee = -1;
    GLCheminBase = QStringLiteral("Inconnu");
    GLNomBase = QStringLiteral("Vide");
    for (int i = 1; i <= 3; ++i)
        GLMotsDePasse[i] = GLMotDePasseDefaut;
    GLNiveauAcces = 0;
    libereBaseOuverte();
    EffaceVehicules();
    GLNbPleins = 0;
    GLLesPleins.assign(1, tPlein{});
    InitPlein(0);
    GLNbReparations = 0;
    GLDateCreationBase = Ole::now();
    GLLesReparations.assign(1, tReparation{});
    InitReparation(0);
    MainWindowLink::call(mainWindowLink.reinitialiseGrilles);
    RempliListeVehicules();
    MainWindowLink::call(mainWindowLink.updateTitre);
    if (askForVehicle != 0) {
        OrvMesgBox(Msg(399), 36, Msg(400));
        if (GLReponseMsgBox == 6)
            MainWindowLink::call(mainWindowLink.nouveauVehicule);
    }
}

int16_t IndexVehicule(int16_t vehicleId)
{
    for (int slot = 1; slot <= NbMaxVehicules; ++slot) {
        if (GLLesVehicules[slot].id == vehicleId)
            return static_cast<int16_t>(slot);
    }
    return 0;
}

int16_t IndexVehiculeNomImmat(const QString &displayText)
{
    const QString text = trimBlanks(displayText);
    const qsizetype bracket = text.indexOf(QLatin1Char('('));
    // The display text is "name (registration)": no name before the bracket
    // names no vehicle.
    if (bracket < 1)
        return 0;
    const QString name = text.left(bracket - 1);
    const QString registration = text.mid(bracket + 1, text.size() - bracket - 2);
    for (int slot = 1; slot <= NbMaxVehicules; ++slot) {
        const tVehicule &v = GLLesVehicules[slot];
        if (v.nom.trimmed() == name && v.immatriculation.trimmed() == registration)
            return static_cast<int16_t>(slot);
    }
    return 0;
}

int16_t PremierVehiculeLibre()
{
    for (int slot = 1; slot <= NbMaxVehicules; ++slot) {
        if (GLLesVehicules[slot].nom.isBlank())
            return static_cast<int16_t>(slot);
    }
    return 0;
}

int16_t NombreVehicules()
{
    int16_t n = 0;
    for (const tVehicule &v : GLLesVehicules)
        n += v.nom.isBlank() ? 0 : 1;
    return n;
}

QString libelleVehicule(int vehicleSlot)
{
    const tVehicule &v = GLLesVehicules[vehicleSlot];
    return v.nom.trimmed() + QStringLiteral(" (") + v.immatriculation.trimmed() + QLatin1Char(')');
}

void ajoutePlein(const tPlein &record)
{
    if (GLNbPleins >= kMaxEnregistrements)
        throw VbError(VbErr::kOverflow);
    if (GLLesPleins.ubound() < GLNbPleins)
        GLLesPleins.redimPreserve(GLNbPleins);
    GLLesPleins[GLNbPleins] = record;
    GLLesPleins[GLNbPleins].nouveau = -1;
    ++GLNbPleins;
    GLLesPleins.redimPreserve(GLNbPleins);
    GLLesPleins[GLNbPleins] = tPlein{};
    InitPlein(GLNbPleins);
}

void ajouteReparation(const tReparation &record)
{
    if (GLNbReparations >= kMaxEnregistrements)
        throw VbError(VbErr::kOverflow);
    if (GLLesReparations.ubound() < GLNbReparations)
        GLLesReparations.redimPreserve(GLNbReparations);
    GLLesReparations[GLNbReparations] = record;
    GLLesReparations[GLNbReparations].nouveau = -1;
    ++GLNbReparations;
    GLLesReparations.redimPreserve(GLNbReparations);
    GLLesReparations[GLNbReparations] = tReparation{};
    InitReparation(GLNbReparations);
}

void supprimePlein(int row)
{
    InitPlein(row);
    RebuildPlein();
}

void supprimeReparation(int row)
{
    InitReparation(row);
    RebuildReparation();
}

// ---------------------------------------------------------------------------
// Sorting and rebuilding

int16_t TriPlein(int16_t *depuis)
{
    // The order: date, then vehicle id, then odometer. Fill-ups of different
    // vehicles on one date are ordered by vehicle id, so the order is total and
    // the sort stable: records that compare equal keep their rows.
    const auto avant = [](const tPlein &a, const tPlein &b) {
        const double da = sortKey(a.datePlein), db = sortKey(b.datePlein);
        if (da != db)
            return da < db;
        if (a.idVehicule != b.idVehicule)
            return a.idVehicule < b.idVehicule;
        return sortKey(a.kilometrage) < sortKey(b.kilometrage);
    };
    int16_t result = -1;
    if (depuis)
        *depuis = -1;
    const bool ok = GLTrap(QStringLiteral("TriPlein"), [&] {
        statusMessage(Msg(401));
        result = trieTable(GLLesPleins, GLNbPleins, avant, depuis);
        statusMessage(QString());
    });
    // A failed sort gives -1, never a row that the caller would take for its record.
    if (!ok && depuis)
        *depuis = -1;
    return ok ? result : int16_t(-1);
}

int16_t TriReparation()
{
    const auto avant = [](const tReparation &a, const tReparation &b) {
        return sortKey(a.dateReparation) < sortKey(b.dateReparation);
    };
    int16_t result = -1;
    const bool ok = GLTrap(QStringLiteral("TriReparation"), [&] {
        statusMessage(Msg(398));
        result = trieTable(GLLesReparations, GLNbReparations, avant);
        statusMessage(QString());
    });
    return ok ? result : int16_t(-1);
}

void TriEntretien()
{
    try {
        checkTable(GLLesEntretiens, GLNbEntretiens - 1);
        QCollator collator(UserLocale::get());
        collator.setCaseSensitivity(Qt::CaseInsensitive);
        const auto first = GLLesEntretiens.begin();
        std::stable_sort(first, first + GLNbEntretiens, [&](const tLibelle30 &a, const tLibelle30 &b) {
            return collator.compare(a.libelle.trimmed(), b.libelle.trimmed()) < 0;
        });
    } catch (const VbError &e) {
        reportTriEntretien(e);
    } catch (const std::exception &e) {
        reportTriEntretien(toVbError(e));
    }
}

void RebuildPlein()
{
    GLTrap(QStringLiteral("RebuildPlein"), [] {
        statusMessage(Msg(401));
        GLNbPleins = static_cast<int16_t>(rebuildTable(GLLesPleins, GLNbPleins));
        InitPlein(GLNbPleins);
        statusMessage(QString());
    });
}

void RebuildReparation()
{
    GLTrap(QStringLiteral("RebuildReparation"), [] {
        statusMessage(Msg(398));
        GLNbReparations = static_cast<int16_t>(rebuildTable(GLLesReparations, GLNbReparations));
        InitReparation(GLNbReparations);
        statusMessage(QString());
    });
}

QString marqueTri(bool croissant)
{
    return croissant ? QStringLiteral(" (+)") : QStringLiteral(" (-)");
}

QString enTeteSansMarque(const QString &enTete)
{
    for (const bool croissant : {true, false}) {
        if (enTete.endsWith(marqueTri(croissant)))
            return enTete.chopped(marqueTri(croissant).size());
    }
    return enTete;
}

void MarqueTriPlein(int16_t resort)
{
    remetTriParDate(-1, GLColonneTriPlein, resort);
}

void MarqueTriFrais(int16_t resort)
{
    remetTriParDate(0, GLColonneTriFrais, resort);
}

void RempliListeVehicules()
{
    if (QListWidget *list = mainWindowLink.lstVehicule) {
        list->clear();
        RempliVehicules(list, false);
        for (int i = 0; i < list->count(); ++i)
            setItemSelected(list, i, true);
    }
    if (mainWindowLink.cbovehicule)
        mainWindowLink.cbovehicule->setText(GLLibelleTousVehicules);
}

// ---------------------------------------------------------------------------
// Periodic-cost arithmetic

int32_t alarme_kilometre(int32_t start, int32_t period, int32_t percent)
{
    int32_t result = 0;
    GLTrap(QStringLiteral("alarme_kilometre"), [&] {
        // The product in 64 bits: only a warning point beyond the Long range overflows.
        const int64_t product = static_cast<int64_t>(period) * percent;
        const double value = std::nearbyint(static_cast<double>(product) / 100.0 + start);
        if (!(value >= std::numeric_limits<int32_t>::min() && value <= std::numeric_limits<int32_t>::max()))
            throw VbError(VbErr::kOverflow);
        result = static_cast<int32_t>(value);
    });
    return result;
}

OleDate DateAlarme(OleDate start, int16_t years, int16_t months, int32_t percent)
{
    const QDate from = Ole::toDate(start);
    const QDate end = from.addYears(years).addMonths(months);
    if (!from.isValid() || !end.isValid())
        throw VbError(VbErr::kOverflow);
    const int64_t span = from.daysTo(end);
    const double days = std::nearbyint(static_cast<double>(static_cast<int64_t>(percent) * span) / 100.0);
    if (std::fabs(days) > std::numeric_limits<int32_t>::max())
        throw VbError(VbErr::kOverflow);
    return Ole::addDays(start, static_cast<int>(days));
}

OleDate dateAlarmeFrais(OleDate debut, int16_t annees, int16_t mois, int32_t pourcent, bool finDeMois)
{
    const OleDate alarme = DateAlarme(debut, annees, mois, pourcent);
    if (!finDeMois)
        return alarme;
    const QDate d = Ole::toDate(alarme);
    return Ole::fromDate(QDate(d.year(), d.month(), d.daysInMonth()));
}

int16_t NombreDatesEntretien(int vehicleSlot, int costSlot)
{
    int16_t n = 0;
    for (const OleDate date : GLLesVehicules[vehicleSlot].frais[costSlot].datesSpecifiques)
        n += date != 0 ? 1 : 0;
    return n;
}

int16_t NombreEntretiensVehicule(int vehicleSlot)
{
    int16_t n = 0;
    for (const tEntretienVehicule &f : GLLesVehicules[vehicleSlot].frais)
        n += f.idEntretien != 0 ? 1 : 0;
    return n;
}

int16_t IndexEntretienVehicule(int vehicleSlot, const QString &kindName)
{
    const int16_t row = IndexEntretien(kindName);
    // An unknown kind would otherwise match the first free slot (kind id 0).
    if (row == 0)
        return 0;
    const int16_t kindId = GLLesEntretiens[row].id;
    for (int k = 1; k <= kNbFraisVehicule; ++k) {
        if (GLLesVehicules[vehicleSlot].frais[k].idEntretien == kindId)
            return static_cast<int16_t>(k);
    }
    return 0;
}

void CompacteEntretiensVehicule(int vehicleSlot)
{
    // Every used slot moves to the front in its order, whatever the gaps
    // between them: the editor puts a new cost after the used ones and would
    // otherwise overwrite a slot that a second gap left behind.
    auto &frais = GLLesVehicules[vehicleSlot].frais;
    int next = 1;
    for (int k = 1; k <= kNbFraisVehicule; ++k) {
        if (frais[k].idEntretien == 0)
            continue;
        if (k != next)
            frais[next] = frais[k];
        ++next;
    }
    for (int k = next; k <= kNbFraisVehicule; ++k)
        EffaceEntretienVehicule(vehicleSlot, k);
}

// ---------------------------------------------------------------------------
// Start-up state

void resetRecordStore()
{
    // Fresh records throughout: the clearing routines keep a few fields
    // (reserved fields, a tank's fuel) that a reset must not carry over.
    for (tVehicule &v : GLLesVehicules)
        v = tVehicule{};
    GLDernierIdVehicule = 0;
    GLIdVehiculeCourant = -1;
    GLNbPleins = 0;
    GLLesPleins.assign(1, tPlein{});
    GLNbReparations = 0;
    GLLesReparations.assign(1, tReparation{});
    GLDateCreationBase = Ole::now();
    for (tChamp &champ : GLLesChamps)
        champ = tChamp{};
    GLNbChamps = 0;
    GLDernierIdChamp = 0;
    for (tGroupe &groupe : GLLesGroupes)
        groupe = tGroupe{};

    for (tLibelle20 &e : GLLesCarburants)
        e = tLibelle20{};
    GLProchainIdCarburant = 0;
    for (tLibelle20 &e : GLLesTypesParcours)
        e = tLibelle20{};
    GLProchainIdTypeParcours = 0;
    for (tPays &e : GLLesPays)
        e = tPays{};
    GLProchainIdPays = 0;
    for (tMonnaie &e : GLLesMonnaies)
        e = tMonnaie{};
    GLProchainIdMonnaie = 0;
    for (tCuve &e : GLLesCuves)
        e = tCuve{};
    GLProchainIdCuve = 1;
    GLNbVilles = 1;
    GLProchainIdVille = 1;
    GLLesVilles.assign(2, tVille{});
    GLNbEntretiens = 1;
    GLProchainIdEntretien = 1;
    GLLesEntretiens.assign(2, tLibelle30{});
    GLNbOperationsCuve = 0;
    GLLesOperationsCuve.assign(1, tOperationCuve{});
    GLNbOuvertures = 0;
    GLOuvertureCourante = 0;
    GLDebutSession = 0;
    GLLesOuvertures.assign(1, tJournalOuverture{});
    for (tMonnaieRef &monnaie : GLLesMonnaiesRef)
        monnaie = tMonnaieRef{};

    BaseModifiee = 0;
    GLParcoursModifie = 0;
    GLCheminBase = QStringLiteral("Inconnu");
    GLNomBase = QStringLiteral("Vide");
    for (int i = 1; i <= 3; ++i)
        GLMotsDePasse[i] = GLMotDePasseDefaut;
    GLNiveauAcces = 0;
    libereBaseOuverte();
    GLIndexPlein = -1;
    GLIndexReparation = -1;
    GLColonneTriPlein = 2;
    GLColonneTriFrais = 2;
    GLTriCroissant = -1;
}
