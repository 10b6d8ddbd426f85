/*
 * Turns tab-separated lines into fill-up, expense or income records and adds them to the global
 * tables in one step at the end. importeLignes passes the selected lines to ligne, which clears
 * the working record, has get_data fill it field by field and puts it in a pending list if it
 * holds. Unknown cities and kinds are added to the global lists while reading, because a record
 * needs their ids; the constructor therefore keeps copies, which the destructor puts back unless
 * valide succeeded. Column order matters: a department is looked up in the country already read, a
 * city in both.
 */
#include "importexport/Importation.h"

#include "core/Settings.h"
#include "core/Translate.h"
#include "importexport/Operations.h"
#include "platform/FlexGrid.h"
#include "platform/UserLocale.h"
#include "store/MainWindowLink.h"
#include "store/dataBase.h"

#include <QTabWidget>

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

// Montant and Operations serve both expenses and income. Aucun marks a field that is passed over.
enum class Importation::Champ {
    Aucun,
    Date,
    Kilometrage,
    PrixPlein,
    NombreLitres,
    PrixLitre,
    Consommation,
    Parcours,
    Montant,
    Operations,
    Pays,
    Departement,
    Ville,
    Commentaire
};

namespace {

// The field shown in an error line: a whole megabyte would not help.
constexpr int kLongueurAffichee = 100;

// The odometer is a 32-bit whole number to the periodic-cost arithmetic and
// to the expense window: an imported reading must fit it.
constexpr double kKilometrageMax = 2147483647.0;

using Champ = Importation::Champ;

// An amount or operations caption of the other kind gives Aucun, so "Montant de la recette" is
// passed over in an expense file. The fill-up captions are not filtered: in such a file they fill
// the working fill-up, which is then not stored.
Champ champDe(const QString &caption, GenreImport genre)
{
    using namespace Colonne;
    const bool depenses = genre == GenreImport::Depenses;
    const bool recettes = genre == GenreImport::Recettes;
    // The pairs hold references to the Colonne constants, which outlive this table, so no string
    // is copied.
    const std::pair<const QString &, Champ> table[] = {
        {Date, Champ::Date},
        {Kilometrage, Champ::Kilometrage},
        {PrixPlein, Champ::PrixPlein},
        {NombreLitres, Champ::NombreLitres},
        {PrixLitre, Champ::PrixLitre},
        {Consommation, Champ::Consommation},
        {Parcours, Champ::Parcours},
        {MontantDepense, depenses ? Champ::Montant : Champ::Aucun},
        {MontantRecette, recettes ? Champ::Montant : Champ::Aucun},
        {Depense, depenses ? Champ::Operations : Champ::Aucun},
        {Recette, recettes ? Champ::Operations : Champ::Aucun},
        {Pays, Champ::Pays},
        {Departement, Champ::Departement},
        {Ville, Champ::Ville},
        {Commentaire, Champ::Commentaire},
    };
    for (const auto &[c, champ] : table) {
        if (c == caption)
            return champ;
    }
    return Champ::Aucun;
}

// The message that says what a column should hold.
int messageAttendu(Champ champ)
{
    switch (champ) {
    case Champ::Date:
        return 5;
    case Champ::Kilometrage:
        return 120;
    case Champ::Parcours:
    case Champ::Ville:
        return 128;
    case Champ::Operations:
    case Champ::Pays:
    case Champ::Departement:
    case Champ::Commentaire:
        return 125;
    default:
        return 121;
    }
}

} // namespace

void ajouteLigneRapport(QStringList &lignes, int64_t &omises, const QString &ligne, int64_t n)
{
    // The room left, at most n: with 498 lines kept and n = 5, two are added and three only
    // counted. n must not be negative, as std::clamp needs its upper bound at or above the lower
    // one.
    const int64_t gardees = std::clamp<int64_t>(RapportImport::kLignesGardees - lignes.size(), 0, n);
    for (int64_t i = 0; i < gardees; ++i)
        lignes << ligne;
    omises += n - gardees;
}

QStringList lignesAffichees(const QStringList &lignes, int64_t omises)
{
    if (omises == 0)
        return lignes;
    // The closing line goes on a copy and is not counted in the report's own list.
    return lignes + QStringList{Msg(727, UserLocale::get().toString(static_cast<qlonglong>(omises)))};
}

// The copies must be taken before the first line is read, since ligne can already add to the
// global lists. Each list is kept with its count and next id, as the three only make sense
// together.
Importation::Importation(const OptionsImport &options)
    : m_options(options), m_villes(GLLesVilles), m_nbVilles(GLNbVilles), m_prochainIdVille(GLProchainIdVille),
      m_lesEntretiens(GLLesEntretiens), m_nbEntretiens(GLNbEntretiens), m_prochainIdEntretien(GLProchainIdEntretien)
{
    // m_champs runs parallel to the chosen columns: entry i says where field i of a line goes.
    for (const QString &caption : options.colonnes)
        m_champs.push_back(champDe(caption, options.genre));
    if (options.genre == GenreImport::Pleins && options.exclureDoublons) {
        for (int i = 0; i < GLNbPleins; ++i) {
            // Readings are counted rather than just noted, because estDoublon gives one warning
            // for each fill-up that has the same reading.
            if (GLLesPleins[i].idVehicule == options.idVehicule)
                ++m_kilometrages[GLLesPleins[i].kilometrage];
        }
    }
}

Importation::~Importation()
{
    // After a successful valide the stored records refer to the added cities and kinds, so these
    // must stay. In every other case, a cancel or an exception included, the lists go back to
    // their state before the import.
    if (m_valide)
        return;
    GLLesVilles = m_villes;
    GLNbVilles = m_nbVilles;
    GLProchainIdVille = m_prochainIdVille;
    GLLesEntretiens = m_lesEntretiens;
    GLNbEntretiens = m_nbEntretiens;
    GLProchainIdEntretien = m_prochainIdEntretien;
}

int32_t Importation::enAttente() const
{
    return static_cast<int32_t>(m_options.genre == GenreImport::Pleins ? m_pleins.size() : m_reparations.size());
}

void Importation::efface()
{
    // Starting from new records keeps a value of the previous line from showing up where this line
    // has an empty or missing field.
    plein = tPlein{};
    plein.idVehicule = m_options.idVehicule;
    reparation = tReparation{};
    reparation.idVehicule = m_options.idVehicule;
    // -1 marks income; the export takes any non-zero value as such.
    reparation.recette = m_options.genre == GenreImport::Recettes ? -1 : 0;
    if (GLNbChamps >= 1) {
        plein.champs.assign(static_cast<std::size_t>(GLNbChamps) + 1, tLibelle30{});
        reparation.champs.assign(static_cast<std::size_t>(GLNbChamps) + 1, tLibelle30{});
    }
}

void Importation::ligne(const QString &texte, int32_t numLigne)
{
    if (texte.trimmed().isEmpty())
        return;
    efface();
    m_echec = false;
    // Taken before any field is read: if the line is dropped, everything added beyond these counts
    // is its own and is taken back. Its error lines stay in the report.
    const int16_t nbVilles = GLNbVilles;
    const int16_t nbEntretiens = GLNbEntretiens;
    const int32_t villesAjoutees = m_rapport.villesAjoutees;
    const int32_t entretiensAjoutes = m_rapport.entretiensAjoutes;

    // Another code page: its names would become new kinds and cities.
    if (ligneUtf8(texte)) {
        erreur(Msg(122) + QString::number(numLigne) + Msg(875));
        return;
    }
    const QStringList champs = champsLigne(texte);
    // Fields beyond the chosen columns are passed too; get_data treats them as Aucun.
    for (int i = 0; i < champs.size(); ++i)
        get_data(i, champs[i], numLigne);
    // A required column the line is too short to hold.
    for (int i = static_cast<int>(champs.size()); i < static_cast<int>(m_champs.size()); ++i) {
        if (colonneObligatoire(m_options.genre, m_options.colonnes[i]))
            erreurConversion(i, QString(), numLigne);
    }

    // estDoublon runs only when no required field failed, so a failed line gets its errors but no
    // duplicate warning as well.
    const bool garde = !m_echec && !estDoublon(numLigne);
    if (m_echec)
        erreur(Msg(122) + QString::number(numLigne) + Msg(872));
    if (!garde) {
        retireAjouts(nbVilles, nbEntretiens);
        m_rapport.villesAjoutees = villesAjoutees;
        m_rapport.entretiensAjoutes = entretiensAjoutes;
        return;
    }
    if (m_options.genre == GenreImport::Pleins) {
        m_pleins.push_back(plein);
        // The kept record joins the count, so duplicates within the file are found too: of two
        // lines at 12000, the first is kept and the second reported.
        if (m_options.exclureDoublons)
            ++m_kilometrages[plein.kilometrage];
    } else {
        m_reparations.push_back(reparation);
    }
}

bool Importation::estDoublon(int32_t numLigne)
{
    if (m_options.genre != GenreImport::Pleins || !m_options.exclureDoublons)
        return false;
    const auto trouve = m_kilometrages.find(plein.kilometrage);
    if (trouve == m_kilometrages.end() || trouve->second == 0)
        return false;
    const QString texte =
        Msg(122) + QString::number(numLigne) + QStringLiteral(" : ") + Msg(492, m_forme.texte(plein.kilometrage));
    // The warning is added once per fill-up already at this reading: two of them at 12000 give two
    // equal lines.
    ajouteLigneRapport(m_rapport.avertissements, m_rapport.avertissementsOmis, texte, trouve->second);
    m_rapport.constats = true;
    return true;
}

// Additions go to the end of the lists, so cutting the tail and lowering the next id by the same
// number undoes them. With 40 before, 42 now and a next id of 58, the count goes back to 40 and
// the id to 56. The id comes first because it is worked out from the old count. The row at the
// count itself, just past the last entry, is left blank.
void Importation::retireAjouts(int16_t nbVilles, int16_t nbEntretiens)
{
    if (GLNbVilles > nbVilles) {
        GLProchainIdVille = static_cast<int16_t>(GLProchainIdVille - (GLNbVilles - nbVilles));
        GLNbVilles = nbVilles;
        GLLesVilles.redimPreserve(nbVilles);
        GLLesVilles[nbVilles] = tVille{};
    }
    if (GLNbEntretiens > nbEntretiens) {
        GLProchainIdEntretien = static_cast<int16_t>(GLProchainIdEntretien - (GLNbEntretiens - nbEntretiens));
        GLNbEntretiens = nbEntretiens;
        GLLesEntretiens.redimPreserve(nbEntretiens);
        GLLesEntretiens[nbEntretiens] = tLibelle30{};
    }
}

void Importation::erreur(const QString &texte)
{
    ajouteLigneRapport(m_rapport.erreurs, m_rapport.erreursOmises, texte);
    m_rapport.constats = true;
}

// Reports the field in any case, but fails the line only for a required column; otherwise the
// record is kept with that field cleared. Also called with an empty word for columns a short line
// does not reach. numeroMot counts from 0, the message from 1.
void Importation::erreurConversion(int numeroMot, const QString &mot, int32_t numLigne)
{
    const Champ champ = numeroMot < static_cast<int>(m_champs.size()) ? m_champs[numeroMot] : Champ::Aucun;
    const QString caption = numeroMot < m_options.colonnes.size() ? m_options.colonnes[numeroMot] : QString();
    erreur(Msg(122) + QString::number(numLigne) + Msg(126) + QString::number(numeroMot + 1) + QStringLiteral(" (") +
           caption + Msg(129) + Msg(messageAttendu(champ)) + Msg(130) + texteAffichable(mot, kLongueurAffichee) + u'>');
    if (colonneObligatoire(m_options.genre, caption))
        m_echec = true;
}

// Does not set m_echec: a name that is not found leaves its field cleared and the record is still
// imported.
void Importation::erreurRecherche(int numeroMot, int message, const QString &mot, int32_t numLigne)
{
    erreur(Msg(122) + QString::number(numLigne) + Msg(126) + QString::number(numeroMot + 1) + u' ' + Msg(message) +
           QStringLiteral(" <") + texteAffichable(mot, kLongueurAffichee) + Msg(127));
}

std::optional<float> Importation::montant(const QString &mot) const
{
    const auto valeur = m_forme.simple(mot);
    if (!valeur || !m_options.monnaieSecondaire)
        return valeur;
    // Without a rate no amount converts, and the callers report the field as unreadable.
    if (GLTauxConversion == 0)
        return std::nullopt;
    const float divise = *valeur / GLTauxConversion;
    // A very small rate can take the quotient beyond what a float holds; such a result is refused
    // rather than stored as infinity. An amount of 50 at a rate of 2 gives 25.
    if (!std::isfinite(divise))
        return std::nullopt;
    return divise;
}

// Returns the id, not the row, and 0 when nothing is left of the name. An unknown kind is added at
// once, so later lines with the same name find it. The count goes up only after AjouteEntretien
// has returned, so a full list does not count an addition.
int16_t Importation::trouveEntretien(const QString &texte)
{
    const QString nom = nomReference(texte);
    if (nom.isEmpty())
        return 0;
    int16_t row = IndexEntretien(nom);
    if (row == 0) {
        AjouteEntretien(nom);
        ++m_rapport.entretiensAjoutes;
        row = static_cast<int16_t>(GLNbEntretiens - 1);
    }
    return std::as_const(GLLesEntretiens)[row].id;
}

void Importation::get_data(int numeroMot, const QString &mot, int32_t numLigne)
{
    const Champ champ = numeroMot < static_cast<int>(m_champs.size()) ? m_champs[numeroMot] : Champ::Aucun;
    const bool pleins = m_options.genre == GenreImport::Pleins;
    const bool obligatoire =
        numeroMot < m_options.colonnes.size() && colonneObligatoire(m_options.genre, m_options.colonnes[numeroMot]);
    // An empty field leaves its value cleared, unless the record needs it.
    if (mot.trimmed().isEmpty() && champ != Champ::Operations && champ != Champ::Aucun) {
        if (obligatoire)
            erreurConversion(numeroMot, mot, numLigne);
        return;
    }
    // An empty operations field gets this far too, as analyseOperations decides whether it will
    // do. The cases only clear lu, and the field is then reported once after the switch.
    bool lu = true;
    switch (champ) {
    case Champ::Aucun:
        break;
    case Champ::Date:
        if (const auto d = m_forme.date(mot))
            (pleins ? plein.datePlein : reparation.dateReparation) = *d;
        else
            lu = false;
        break;
    case Champ::Kilometrage:
        // 0 and 2147483647 are accepted, -1 and 2147483648 are not.
        if (const auto km = m_forme.nombre(mot); km && *km >= 0 && *km <= kKilometrageMax)
            (pleins ? plein.kilometrage : reparation.kilometrage) = *km;
        else
            lu = false;
        break;
    case Champ::PrixPlein:
        // A negative total is accepted here, as for Montant; the price per litre and the quantity
        // must be 0 or more.
        if (const auto m = montant(mot))
            plein.montant = *m;
        else
            lu = false;
        break;
    case Champ::PrixLitre:
        if (const auto m = montant(mot); m && *m >= 0)
            plein.prixUnitaire = *m;
        else
            lu = false;
        break;
    case Champ::Montant:
        if (const auto m = montant(mot))
            reparation.montant = *m;
        else
            lu = false;
        break;
    case Champ::NombreLitres:
        if (const auto q = m_forme.simple(mot); q && *q >= 0)
            plein.quantite = *q;
        else
            lu = false;
        break;
    case Champ::Consommation:
        if (const auto c = m_forme.simple(mot)) {
            plein.consommation = *c;
            // -1 is what the export writes for a partial fill-up, so it sets the flag and skips
            // the range test.
            if (*c == -1) {
                plein.pleinPartiel = -1;
            } else if (const int16_t slot = IndexVehicule(plein.idVehicule); slot > 0) {
                const tVehicule &v = GLLesVehicules[slot];
                // A consumption outside the vehicle's limits is reported but kept: lu stays true,
                // so the line does not fail for it.
                if (*c < v.consommationMin || *c > v.consommationMax)
                    erreur(Msg(122) + QString::number(numLigne) + Msg(123) + texteAffichable(mot, kLongueurAffichee) +
                           Msg(124) + QStringLiteral("Min=") + m_forme.texte(v.consommationMin) +
                           QStringLiteral(", Max=") + m_forme.texte(v.consommationMax));
            }
        } else {
            lu = false;
        }
        break;
    case Champ::Commentaire:
        // Control characters refuse the whole comment, while a long one is cut to its first 255
        // characters.
        if (aDesControles(mot))
            lu = false;
        else
            (pleins ? plein.commentaire : reparation.commentaire) = mot.left(255);
        break;
    case Champ::Operations:
        // The callback turns a name into an id and may add a kind to the global list. If the line
        // fails afterwards, ligne takes that kind back.
        lu = analyseOperations(mot, reparation.montant, reparation.lignes, m_forme,
                               [this](const QString &nom) { return trouveEntretien(nom); });
        break;
    default:
        champPlace(champ, numeroMot, mot, numLigne);
        break;
    }
    if (!lu)
        erreurConversion(numeroMot, mot, numLigne);
}

// Trip type, country, department and city: names looked up in the lists.
void Importation::champPlace(Champ champ, int numeroMot, const QString &mot, int32_t numLigne)
{
    const bool pleins = m_options.genre == GenreImport::Pleins;
    // The references pick the working record once, so the cases below serve both record types. The
    // trip type exists only on fill-ups and is written there directly.
    int16_t &idPays = pleins ? plein.idPays : reparation.idPays;
    int16_t &departement = pleins ? plein.departement : reparation.departement;
    int32_t &idVille = pleins ? plein.idVille : reparation.idVille;
    switch (champ) {
    case Champ::Parcours:
        if (const int16_t slot = IndexTypeParcours(mot); slot > 0)
            plein.idTypeParcours = GLLesTypesParcours[slot].id;
        else
            erreurRecherche(numeroMot, 13, mot, numLigne);
        break;
    case Champ::Pays:
        if (const int16_t slot = IndexPays(mot); slot > 0)
            idPays = GLLesPays[slot].id;
        else
            erreurRecherche(numeroMot, 16, mot, numLigne);
        break;
    case Champ::Departement: {
        // With no country read yet the look-up cannot succeed, so a department column placed
        // before the country column is reported as not found. What is stored is the number within
        // the country.
        const int16_t slot = idPays > 0 ? IndexPaysId(idPays) : int16_t(0);
        const int16_t numero = slot > 0 ? IndexDepartement(slot, mot) : int16_t(0);
        if (numero > 0)
            departement = numero;
        else
            erreurRecherche(numeroMot, 15, mot, numLigne);
        break;
    }
    case Champ::Ville: {
        const QString nom = nomReference(mot);
        if (nom.isEmpty()) {
            erreurConversion(numeroMot, mot, numLigne);
            break;
        }
        // Searched with the country and department read so far. An unknown city is added only when
        // both are known; otherwise it is reported and the record keeps no city.
        if (const int16_t row = IndexVille(nom, departement, idPays); row > 0) {
            idVille = std::as_const(GLLesVilles)[row].id;
        } else if (idPays > 0 && departement > 0) {
            AjouteVille(nom, departement, idPays);
            idVille = std::as_const(GLLesVilles)[GLNbVilles - 1].id;
            ++m_rapport.villesAjoutees;
        } else {
            erreurRecherche(numeroMot, 14, mot, numLigne);
        }
        break;
    }
    default:
        break;
    }
}

namespace {
// Of the rows refilled one by one, only the grid's look-up of the last one
// outlived the final rebuild: it left the selector's focus flag set when that
// row showed in a rebuild made with no fill-up to show in the last-n display
// (none showed then). The look-up is made again, on the final grid, with the
// current cell that grid had.
void rechercheDerniereLigne(int dernier)
{
    FlexGrid *g = mainWindowLink.MSFlexGridCarnet;
    if (dernier < 0 || !g || !mainWindowLink.chercheLigneGrille)
        return;
    // The look-up can move the current cell, so its place is noted first and put back only if the
    // grid still has that row and column.
    const int32_t ligne = g->Row();
    const int32_t colonne = g->Col();
    // Record number 0 is on no row.
    mainWindowLink.chercheLigneGrille(GLAfficherPlein == 1 ? 0 : dernier + 1, -1);
    if (ligne < g->Rows() && colonne < g->Cols()) {
        g->setRow(ligne);
        g->setCol(colonne);
    }
}
} // namespace

bool Importation::valide()
{
    const bool pleins = m_options.genre == GenreImport::Pleins;
    const int32_t n = enAttente();
    const int32_t avant = pleins ? GLNbPleins : GLNbReparations;
    // Tested before any table is touched, and in 32 bits because the stored counts have 16: 32000
    // + 1000 would not fit one. On false, the destructor takes back the added cities and kinds.
    if (avant + n > kMaxEnregistrements)
        return false;
    if (pleins) {
        // The pending records go in from the first free row: with 10 fill-ups and 3 pending, rows
        // 10 to 12 are filled, and InitPlein is called for row 13, just past the last.
        GLLesPleins.redimPreserve(avant + n);
        std::copy(m_pleins.begin(), m_pleins.end(), GLLesPleins.begin() + avant);
        GLNbPleins = static_cast<int16_t>(avant + n);
        InitPlein(GLNbPleins);
    } else {
        GLLesReparations.redimPreserve(avant + n);
        std::copy(m_reparations.begin(), m_reparations.end(), GLLesReparations.begin() + avant);
        GLNbReparations = static_cast<int16_t>(avant + n);
        InitReparation(GLNbReparations);
    }
    // Set as soon as the records are in the table, since they hold ids of the added cities and
    // kinds, which the destructor must no longer remove.
    m_valide = true;
    m_rapport.enregistrements = n;
    if (m_rapport.villesAjoutees > 0 || m_rapport.entretiensAjoutes > 0)
        GLParcoursModifie = -1;
    if (n > 0)
        BaseModifiee = -1;

    if (pleins) {
        // The new rows stand at the end in file order, so the sort must come before updatePlein
        // goes through the table by row numbers.
        TriPlein();
        // The grid is rebuilt once, when everything is computed, instead of
        // also before the recomputation and then row by row.
        int dernier = -1;
        {
            // The block ends this object's life before RefreshGrille is called below; dernier is
            // read while it still exists.
            const RecalculSansGrille sansGrille;
            updatePlein(0, GLNbPleins - 1);
            dernier = sansGrille.dernierRecalcule();
        }
        // The records are already in the table, so what this check finds becomes warnings only and
        // does not undo the import.
        if (VerificationDB([this](const QString &ligne) {
                ajouteLigneRapport(m_rapport.avertissements, m_rapport.avertissementsOmis, ligne);
            }))
            m_rapport.constats = true;
        MainWindowLink::call(mainWindowLink.RefreshGrille, int16_t(-1));
        rechercheDerniereLigne(dernier);
    } else {
        TriReparation();
        MainWindowLink::call(mainWindowLink.RefreshGrille, int16_t(0));
    }
    if (mainWindowLink.TabClasseur)
        mainWindowLink.TabClasseur->setCurrentIndex(pleins ? 0 : 1);
    return true;
}

FinImport importeLignes(const QStringList &lignes, const std::vector<bool> &selection, const OptionsImport &options,
                        RapportImport &rapport, const std::function<bool(int)> &progression)
{
    // Every return before valide succeeds destroys this object and so restores the reference
    // lists. The report is copied out first, as it goes with the object.
    Importation import(options);
    qint64 total = 0;
    for (const QString &l : lignes)
        total += l.size();
    qint64 lu = 0;
    int pourcent = -1;
    const auto n = std::min<qsizetype>(lignes.size(), static_cast<qsizetype>(selection.size()));
    try {
        for (qsizetype r = 0; r < n; ++r) {
            lu += lignes[r].size();
            // Progress follows characters, not lines, and counts unselected lines too: lines of
            // 100, 300 and 100 give 20, 80 and 100. Lines that are all empty give a total of 0,
            // hence the fixed 100.
            const int p = total > 0 ? static_cast<int>(std::nearbyint(100.0 * static_cast<double>(lu) / total)) : 100;
            if (p != pourcent) {
                pourcent = p;
                // Asked before the line is imported, so a cancel leaves out the current line as
                // well.
                if (progression && progression(p)) {
                    rapport = import.rapport();
                    return FinImport::Annulee;
                }
            }
            if (selection[static_cast<std::size_t>(r)])
                import.ligne(lignes[r], static_cast<int32_t>(r + 1));
        }
    } catch (const ListePleine &e) {
        // The exception can leave ligne halfway through a line, past its own clean-up; the
        // destructor's copies undo that line's additions along with the others.
        rapport = import.rapport();
        rapport.listePleine = e.description();
        return FinImport::ListePleine;
    }
    if (!import.valide()) {
        rapport = import.rapport();
        return FinImport::TropDEnregistrements;
    }
    rapport = import.rapport();
    return FinImport::Terminee;
}
