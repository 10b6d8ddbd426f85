#pragma once

// The import of a tab-separated text file: each selected line becomes one
// fill-up, expense or income of one vehicle. The records are built apart and
// appended only once the whole file was read, so an error or a cancel leaves
// the open data as it was.

#include "importexport/Colonnes.h"
#include "importexport/TexteTabule.h"
#include "store/Tables.h"

#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <optional>
#include <unordered_map>
#include <vector>

struct OptionsImport
{
    GenreImport genre = GenreImport::Pleins;
    int16_t idVehicule = 0;
    // The caption of each field of a line, in file order.
    QStringList colonnes;
    // Amounts in the secondary currency, divided by GLTauxConversion.
    bool monnaieSecondaire = false;
    // Fill-ups only: a fill-up of the vehicle with the same odometer reading
    // is not imported again.
    bool exclureDoublons = true;
};

// What an import found, for the error window and the closing message.
struct RapportImport
{
    // Each list keeps its first kLignesGardees lines and only counts the
    // others, so a file of bad lines costs no more memory than a good one.
    static constexpr int kLignesGardees = 500;
    QStringList erreurs;
    QStringList avertissements;
    int64_t erreursOmises = 0;
    int64_t avertissementsOmis = 0;
    int32_t villesAjoutees = 0;
    int32_t entretiensAjoutes = 0;
    int32_t enregistrements = 0;
    // Set by every error or warning line: the error window has something to show.
    bool constats = false;
    // Why the import stopped when a reference list was full (ListePleine).
    QString listePleine;
};

// Adds a line n times to a list of the report, within its kept lines.
void ajouteLigneRapport(QStringList &lignes, int64_t &omises, const QString &ligne, int64_t n = 1);
// The kept lines of a list, and a last one that says how many were left out.
QStringList lignesAffichees(const QStringList &lignes, int64_t omises);

class Importation
{
public:
    explicit Importation(const OptionsImport &options);
    // Without valide(), the cities and kinds added on the way are taken back.
    ~Importation();
    Importation(const Importation &) = delete;
    Importation &operator=(const Importation &) = delete;

    // One line of the file, numLigne from 1. A blank line gives nothing; a
    // line whose required field fails, or a duplicate, gives no record and
    // takes back what it added to the reference lists.
    void ligne(const QString &texte, int32_t numLigne);
    // One field (numeroMot from 0) into the working record.
    void get_data(int numeroMot, const QString &mot, int32_t numLigne);

    // Appends the records read, sorts and recomputes; false, with nothing
    // changed, when the table would hold more records than it can. An import
    // that appends nothing leaves the data file unmodified.
    bool valide();

    const RapportImport &rapport() const { return m_rapport; }
    int32_t enAttente() const;

    // The working records of the line being read.
    tPlein plein;
    tReparation reparation;

    // What a column writes, from its caption.
    enum class Champ;

private:
    void efface();
    void erreurConversion(int numeroMot, const QString &mot, int32_t numLigne);
    void erreurRecherche(int numeroMot, int message, const QString &mot, int32_t numLigne);
    void erreur(const QString &texte);
    // An amount in the main currency; nothing when it does not convert.
    std::optional<float> montant(const QString &mot) const;
    int16_t trouveEntretien(const QString &nom);
    bool estDoublon(int32_t numLigne);
    void retireAjouts(int16_t nbVilles, int16_t nbEntretiens);
    void champPlace(Champ champ, int numeroMot, const QString &mot, int32_t numLigne);

    OptionsImport m_options;
    FormeRegionale m_forme;
    std::vector<Champ> m_champs;
    RapportImport m_rapport;
    std::vector<tPlein> m_pleins;
    std::vector<tReparation> m_reparations;
    // The fill-ups of the vehicle by odometer reading, for the duplicate check.
    std::unordered_map<double, int32_t> m_kilometrages;
    bool m_echec = false;
    bool m_valide = false;
    // The reference lists as they were before the import.
    GrowableArray<tVille> m_villes;
    int16_t m_nbVilles, m_prochainIdVille;
    GrowableArray<tLibelle30> m_lesEntretiens;
    int16_t m_nbEntretiens, m_prochainIdEntretien;
};

enum class FinImport { Terminee, Annulee, TropDEnregistrements, ListePleine };

// Imports the selected lines (selection[r] for line r + 1; lines past its end
// are not selected). progression gets the share read in percent, whenever
// it changes, and answers true to cancel. A city or kind list that fills up
// ends the import with nothing changed (rapport.listePleine says which).
FinImport importeLignes(const QStringList &lignes, const std::vector<bool> &selection, const OptionsImport &options,
                        RapportImport &rapport, const std::function<bool(int)> &progression = {});
