#include "store/FichierParcours.h"

#include "core/GLError.h"
#include "core/OrvMesgBox.h"
#include "core/Settings.h"
#include "core/Translate.h"
#include "platform/BinaryIO.h"
#include "platform/Cp1252.h"
#include "platform/Paths.h"
#include "store/ContenuParcours.h"
#include "store/EcritureFichier.h"
#include "store/FichierCarte.h"
#include "store/FusionParcours.h"
#include "store/MainWindowLink.h"
#include "store/Sauvegarde.h"
#include "store/Tables.h"
#include "store/Verrou.h"
#include "store/VersionProgramme.h"
#include "store/dataBase.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <algorithm>
#include <exception>
#include <map>
#include <memory>
#include <set>

namespace {

const QString kNomFichier = QStringLiteral("parcours.dat");

// Another running copy of the program writes the file only once this one is
// done: a write takes a few milliseconds, and a hold older than a minute was
// never released. A lock that cannot be had does not stop the write.
constexpr int kAttenteVerrou = 10000;
constexpr int kPerimeVerrou = 60000;

// The file as this program last read or wrote it, at the place it writes it:
// what a write compares the file on disk with.
struct EtatConnu
{
    QString chemin;
    QByteArray octets;
};

EtatConnu &etatConnu()
{
    static EtatConnu etat;
    return etat;
}

// The version becomes part of a file name: keep it to harmless characters.
QString versionPourNomDeFichier(const QString &version)
{
    QString out;
    for (const QChar c : version)
        out += c.isLetterOrNumber() || c == QLatin1Char('.') || c == QLatin1Char('-') ? c : QLatin1Char('_');
    return out;
}

// What a missing or empty file reads as: every list empty, so the defaults
// are built and written as for a fresh file.
ContenuParcours contenuVide()
{
    ContenuParcours c;
    for (auto *compte :
         {&c.typesParcours.compte, &c.carburants.compte, &c.pays.compte, &c.monnaies.compte, &c.cuves.compte})
        *compte = 0;
    c.villes = {1, 1, {}};
    c.entretiens = {1, 1, {}};
    return c;
}

void copieVersion(const QByteArray &contenu, const QString &version)
{
    const QString copie = CheminEcritureParcours() + QLatin1Char('.') + versionPourNomDeFichier(version);
    QFile::remove(copie);
    QSaveFile file(copie);
    ouvreEnEcriture(file);
    BinaryWriter(file).writeBytes(contenu);
    termineEcriture(file);
}

// ---------------------------------------------------------------------------
// The file's lists into the tables

// Slots 1 to n of a fixed table; a list the file gives as empty (a count of
// 0 or less) gets the defaults when it has some.
template <typename Entry, int N>
void placeListeFixe(BoundedArray<Entry, 1, N> &table, int16_t &prochainId, const ListeParcours<Entry> &liste,
                    void (*defauts)() = nullptr)
{
    prochainId = liste.prochainId;
    if (!liste.compte)
        return;
    if (*liste.compte <= 0 && defauts) {
        defauts();
        GLParcoursModifie = -1;
        return;
    }
    for (std::size_t k = 0; k < liste.entrees.size(); ++k)
        table[static_cast<int>(k) + 1] = liste.entrees[k];
}

void placeCarte(tPays &slot)
{
    QString carte = CheminCarte(slot.nom);
    LireFichierCarte(carte, slot);
}

// The table holds 30 countries: what the file gives beyond is told, not
// lost unseen.
void placePays(const ListeParcours<tPays> &pays, bool complet)
{
    GLProchainIdPays = pays.prochainId;
    {
        const RecueilCartesAbsentes recueil;
        for (int k = 1; k <= std::min<int>(static_cast<int>(pays.entrees.size()), kNbPays); ++k) {
            GLLesPays[k].id = pays.entrees[static_cast<std::size_t>(k - 1)].id;
            GLLesPays[k].nom = pays.entrees[static_cast<std::size_t>(k - 1)].nom;
            placeCarte(GLLesPays[k]);
        }
    }
    if (!complet)
        return;
    if (pays.compte && *pays.compte > kNbPays)
        OrvMesgBox(Msg(476, QString::number(*pays.compte), QString::number(kNbPays)), 48, Msg(2));
    ajoutePaysDesCartes();
}

void placeVilles(const std::vector<tVille> &villes)
{
    const auto n = static_cast<int16_t>(villes.size() + 1);
    GLLesVilles.assign(static_cast<std::size_t>(n) + 1, tVille{});
    for (int row = 1; row < n; ++row)
        GLLesVilles[row] = villes[static_cast<std::size_t>(row - 1)];
    GLNbVilles = n;
}

// nb: the next free row, which the file gives.
void placeEntretiens(const std::vector<tLibelle30> &entretiens, int16_t nb)
{
    GLLesEntretiens.assign(static_cast<std::size_t>(std::max<int16_t>(nb, 0)) + 1, tLibelle30{});
    for (std::size_t i = 0; i < entretiens.size(); ++i)
        GLLesEntretiens[static_cast<int>(i) + 1] = entretiens[i];
    GLNbEntretiens = nb;
}

// The operations and the main window's tank grid that shows them.
void placeOperations(const std::vector<tOperationCuve> &operations)
{
    const auto n = static_cast<int16_t>(operations.size());
    GLLesOperationsCuve.assign(operations.size() + 1, tOperationCuve{});
    GLNbOperationsCuve = 0;
    MainWindowLink::call(mainWindowLink.prepareGrilleCuve, n);
    for (int i = 0; i < n; ++i) {
        GLLesOperationsCuve[i] = operations[static_cast<std::size_t>(i)];
        GLNbOperationsCuve = static_cast<int16_t>(i + 1);
        MainWindowLink::call(mainWindowLink.rempliLigneGrilleCuve, i, i);
    }
    MainWindowLink::call(mainWindowLink.montreGrilleCuve, GLNbOperationsCuve);
}

void placeJournal(const std::vector<tJournalOuverture> &journal)
{
    GLLesOuvertures.assign(journal.size() + 1, tJournalOuverture{});
    for (std::size_t i = 0; i < journal.size(); ++i)
        GLLesOuvertures[static_cast<int>(i) + 1] = journal[i];
    GLNbOuvertures = static_cast<int16_t>(journal.size());
}

// What a read found, section after section, as far as it went; a file of
// another version is first copied aside.
void placeLecture(const ContenuParcours &c, const QByteArray &octets, bool &versionChangee)
{
    using S = ContenuParcours;
    if (c.atteinte > S::Version && !c.version.isEmpty() && c.version != versionFichiers()) {
        copieVersion(octets, c.version);
        versionChangee = true;
    }
    if (c.atteinte < S::TypesParcours)
        return;
    placeListeFixe(GLLesTypesParcours, GLProchainIdTypeParcours, c.typesParcours, typesParcoursParDefaut);
    if (c.atteinte < S::Carburants)
        return;
    placeListeFixe(GLLesCarburants, GLProchainIdCarburant, c.carburants, carburantsParDefaut);
    if (c.atteinte < S::Pays)
        return;
    placePays(c.pays, c.atteinte > S::Pays);
    if (c.atteinte < S::Monnaies)
        return;
    placeListeFixe(GLLesMonnaies, GLProchainIdMonnaie, c.monnaies, monnaiesParDefaut);
    if (c.atteinte < S::Villes)
        return;
    GLProchainIdVille = c.villes.prochainId;
    if (c.villes.compte)
        placeVilles(c.villes.entrees);
    if (c.atteinte < S::Entretiens)
        return;
    GLProchainIdEntretien = c.entretiens.prochainId;
    if (c.entretiens.compte)
        placeEntretiens(c.entretiens.entrees, c.atteinte > S::Entretiens
                                                  ? *c.entretiens.compte
                                                  : static_cast<int16_t>(c.entretiens.entrees.size() + 1));
    if (c.atteinte < S::Cuves)
        return;
    placeListeFixe(GLLesCuves, GLProchainIdCuve, c.cuves);
    if (c.atteinte < S::Operations)
        return;
    placeOperations(c.operations);
    // A file that ends before the usage log leaves the log in memory as it was.
    if (c.journal)
        placeJournal(*c.journal);
}

void lisSections(bool &versionChangee)
{
    EffaceTypesParcours();
    EffaceCarburants();
    EffacePays();
    EffaceMonnaies();
    EffaceCuves();

    QByteArray octets;
    const QString chemin = CheminLectureParcours();
    if (QFileInfo::exists(chemin)) {
        QFile file(chemin);
        if (!file.open(QIODevice::ReadOnly))
            throw VbError(VbErr::kPathFileAccess);
        octets = file.readAll();
    }
    ContenuParcours contenu = contenuVide();
    std::exception_ptr erreur;
    if (!octets.isEmpty()) {
        contenu = ContenuParcours{};
        try {
            lisContenuParcours(octets, contenu);
        } catch (...) {
            erreur = std::current_exception();
        }
    }
    // What was read so far goes into the tables, as far as it goes.
    placeLecture(contenu, octets, versionChangee);
    if (erreur)
        std::rethrow_exception(erreur);
    // The copy read stands for the file this program writes until it has
    // one of its own.
    etatConnu() = {CheminEcritureParcours(), octets.isEmpty() ? octetsParcours(contenuVide()) : octets};
}

// ---------------------------------------------------------------------------
// Another program's changes into the tables

// A fixed table takes the merged list in place: each entry stays in its slot
// (under its new id, when it took one), the entries that go leave their slot
// free, the new ones take the free slots.
template <typename Entry, int N, typename Place>
void placeEnPlace(BoundedArray<Entry, 1, N> &table, int16_t &prochainId, const ListeParcours<Entry> &liste,
                  const std::map<int32_t, int32_t> &ids, Place &&place)
{
    prochainId = liste.prochainId;
    std::set<int32_t> places;
    for (Entry &slot : table) {
        if (slot.nom.isBlank())
            continue;
        const auto renumerote = ids.find(slot.id);
        const int32_t id = renumerote == ids.end() ? slot.id : renumerote->second;
        if (const Entry *e = entreeParId(liste.entrees, id)) {
            place(slot, *e);
            places.insert(id);
        } else {
            slot = Entry{};
        }
    }
    for (const Entry &e : liste.entrees) {
        if (places.count(e.id))
            continue;
        const auto libre = std::find_if(table.begin(), table.end(), [](const Entry &s) { return s.nom.isBlank(); });
        if (libre != table.end())
            place(*libre, e);
    }
}

template <typename Entry, int N>
void placeEnPlace(BoundedArray<Entry, 1, N> &table, int16_t &prochainId, const ListeParcours<Entry> &liste,
                  const std::map<int32_t, int32_t> &ids)
{
    placeEnPlace(table, prochainId, liste, ids, [](Entry &slot, const Entry &e) { slot = e; });
}

void placeFusion(const FusionParcours &f, const ContenuParcours &memoire, int32_t secondesSession)
{
    const ContenuParcours &c = f.contenu;
    const auto ids = [&](ListeReference liste) -> const std::map<int32_t, int32_t> & {
        static const std::map<int32_t, int32_t> aucun;
        const auto it = f.renumerotation.find(liste);
        return it == f.renumerotation.end() ? aucun : it->second;
    };
    if (!(c.typesParcours == memoire.typesParcours))
        placeEnPlace(GLLesTypesParcours, GLProchainIdTypeParcours, c.typesParcours, ids(ListeReference::TypesParcours));
    if (!(c.carburants == memoire.carburants))
        placeEnPlace(GLLesCarburants, GLProchainIdCarburant, c.carburants, ids(ListeReference::Carburants));
    if (!(c.pays == memoire.pays)) {
        placeEnPlace(GLLesPays, GLProchainIdPays, c.pays, ids(ListeReference::Pays), [](tPays &slot, const tPays &e) {
            const bool autreCarte = slot.nom.trimmed() != e.nom.trimmed();
            slot.id = e.id;
            slot.nom = e.nom;
            if (autreCarte) {
                slot.departements = {};
                placeCarte(slot);
            }
        });
    }
    if (!(c.monnaies == memoire.monnaies))
        placeEnPlace(GLLesMonnaies, GLProchainIdMonnaie, c.monnaies, ids(ListeReference::Monnaies));
    if (!(c.villes == memoire.villes)) {
        GLProchainIdVille = c.villes.prochainId;
        placeVilles(c.villes.entrees);
    }
    if (!(c.entretiens == memoire.entretiens)) {
        GLProchainIdEntretien = c.entretiens.prochainId;
        placeEntretiens(c.entretiens.entrees, static_cast<int16_t>(c.entretiens.entrees.size() + 1));
    }
    if (!(c.cuves == memoire.cuves))
        placeEnPlace(GLLesCuves, GLProchainIdCuve, c.cuves, ids(ListeReference::Cuves));
    if (c.operations != memoire.operations)
        placeOperations(c.operations);
    if (c.journal != memoire.journal) {
        // Memory keeps the current opening's stored seconds: the time of
        // this session is added again when the file is written.
        placeJournal(*c.journal);
        if (GLOuvertureCourante > 0 && GLOuvertureCourante <= GLNbOuvertures)
            GLLesOuvertures[GLOuvertureCourante].secondes -= secondesSession;
    }
    if (renumeroteReferences(f.renumerotation))
        BaseModifiee = -1;
}

// The ids that the open data and the settings hold.
IdUtilise idsUtilises()
{
    auto ids = std::make_shared<std::map<ListeReference, std::set<int32_t>>>();
    pourChaqueReference([&](ListeReference liste, int32_t &id) { (*ids)[liste].insert(id); });
    return [ids](ListeReference liste, int32_t id) { return (*ids)[liste].count(id) > 0; };
}

// What a write puts in the file at chemin: the tables in memory, with what
// another program wrote there since this one last read or wrote it merged
// in (and then in the tables too). A file that is not whole is written over,
// as is one this program never read here. The entries a full list could not
// take go to sansPlace.
ContenuParcours contenuAEcrire(const QString &chemin, QStringList &sansPlace)
{
    const int32_t secondesSession = secondesSessionEnCours();
    ContenuParcours memoire = contenuEnMemoire(secondesSession);
    const EtatConnu &connu = etatConnu();
    if (parcoursIncomplet || connu.chemin != chemin)
        return memoire;
    QFile file(chemin);
    if (!file.open(QIODevice::ReadOnly))
        return memoire;
    const QByteArray disque = file.readAll();
    if (disque == connu.octets)
        return memoire;
    try {
        // This program's lists as the file would hold them, to compare
        // like with like.
        memoire = contenuParcours(octetsParcours(memoire));
        const FusionParcours f =
            fusionneParcours(contenuParcours(connu.octets), contenuParcours(disque), memoire, idsUtilises());
        placeFusion(f, memoire, secondesSession);
        // The tables hold the other program's write now: merged once, even
        // if this write fails and the next one merges again.
        etatConnu() = {chemin, disque};
        sansPlace = f.sansPlace;
        return f.contenu;
    } catch (const VbError &) {
        return memoire;
    }
}

} // namespace

// ---------------------------------------------------------------------------

bool dossierParcoursParDefaut()
{
    if (GLCheminParcoursDat.isEmpty())
        return true;
    // The program folder is read-only once installed: the file the program
    // keeps there is the user's own copy.
    const QString dossier = QDir::cleanPath(GLCheminParcoursDat);
    return dossier == QDir::cleanPath(Paths::userDataFolder()) || dossier == QDir::cleanPath(Paths::programFolder()) ||
           (!GLCheminProgramme.isEmpty() && dossier == QDir::cleanPath(GLCheminProgramme));
}

QString dossierParcours()
{
    return dossierParcoursParDefaut() ? Paths::userDataFolder() : GLCheminParcoursDat;
}

QString CheminLectureParcours()
{
    return dossierParcoursParDefaut() ? Paths::readableDataFile(kNomFichier)
                                      : dossierParcours() + QLatin1Char('/') + kNomFichier;
}

QString CheminEcritureParcours()
{
    return dossierParcoursParDefaut() ? Paths::writableDataFile(kNomFichier)
                                      : dossierParcours() + QLatin1Char('/') + kNomFichier;
}

bool FichierParcoursExiste()
{
    return QFileInfo(CheminLectureParcours()).isFile();
}

QByteArray crypterOctets(const QByteArray &bytes, int mode)
{
    const int length = static_cast<int>(bytes.size());
    QByteArray out(bytes.size(), Qt::Uninitialized);
    if (mode != 0) {
        for (int i = 0; i < length; ++i) {
            const int c = static_cast<unsigned char>(bytes.at(length - 1 - i));
            out[i] = static_cast<char>((c + length) % 255);
        }
    } else {
        for (int i = 0; i < length; ++i) {
            const int c = static_cast<unsigned char>(bytes.at(length - 1 - i));
            int plain = ((c - length) % 255 + 255) % 255;
            // Codes 0 and 255 scramble alike. A name or a path never holds a
            // NUL, but may hold "ÿ" (255): that is what comes back.
            if (plain == 0)
                plain = 255;
            out[i] = static_cast<char>(plain);
        }
    }
    return out;
}

QString CrypterChaine(const QString &text, int mode)
{
    return Cp1252::decode(crypterOctets(Cp1252::encode(text), mode));
}

void EcrireFichierParcours()
{
    if (GLRestaurationFaite)
        return;
    const QString chemin = CheminEcritureParcours();
    // Lists cut short by a damaged file would replace the whole file.
    if (parcoursIncomplet) {
        OrvMesgBox(Msg(675, chemin), 36, Msg(2));
        if (GLReponseMsgBox != 6)
            return;
    }
    // What the merge has to tell (maps missing, full lists) is told once the
    // lock is gone: another program waits on it meanwhile.
    const RecueilCartesAbsentes recueil;
    QStringList sansPlace;
    try {
        const Verrou verrou(chemin, kAttenteVerrou, kPerimeVerrou);
        const QByteArray octets = octetsParcours(contenuAEcrire(chemin, sansPlace));
        QSaveFile file(chemin);
        ouvreEnEcriture(file);
        BinaryWriter(file).writeBytes(octets);
        termineEcriture(file);
        GLParcoursModifie = 0;
        parcoursIncomplet = 0;
        etatConnu() = {chemin, octets};
    } catch (const VbError &e) {
        if (e.number() == VbErr::kPathNotFound && !dossierParcoursParDefaut())
            OrvMesgBox(Msg(842, dossierParcours()), 10, Msg(2));
        else if (e.number() == VbErr::kPathFileAccess)
            OrvMesgBox(Msg(596, chemin), 10, Msg(2));
        else
            GLAfficheErreur(e, QStringLiteral("EcrireFichierParcours (Module Fichier)"));
    } catch (const std::exception &e) {
        GLAfficheErreur(toVbError(e), QStringLiteral("EcrireFichierParcours (Module Fichier)"));
    }
    if (!sansPlace.isEmpty())
        OrvMesgBox(Msg(532, sansPlace.join(QStringLiteral(", "))), 48, Msg(2));
}

void LireFichierParcours()
{
    bool dejaEcrit = false;
    for (;;) {
        bool versionChangee = false;
        const bool lu = GLTrap(QStringLiteral("LireFichierParcours"), [&] { lisSections(versionChangee); });
        if (!lu) {
            parcoursIncomplet = -1;
            return;
        }
        parcoursIncomplet = 0;
        if ((GLParcoursModifie || versionChangee) && !dejaEcrit) {
            EcrireFichierParcours();
            dejaEcrit = true;
            continue;
        }
        RempliEntretiensSelection(true, true);
        return;
    }
}

void resetFichierParcours()
{
    GLCheminParcoursDat.clear();
    parcoursIncomplet = 0;
    etatConnu() = {};
}

int32_t idVilleSaisie(const QString &nom, int16_t departement, int16_t idPays)
{
    const QString texte = trimBlanks(nom);
    if (const int16_t ligne = IndexVille(texte, departement, idPays); ligne > 0)
        return GLLesVilles[ligne].id;
    if (texte.isEmpty())
        return 0;
    AjouteVille(texte, departement, idPays);
    // The write may give the new city another id: one that another running
    // copy of the program gave to another city meanwhile is taken.
    EcrireFichierParcours();
    const int16_t ligne = IndexVille(texte, departement, idPays);
    return ligne > 0 ? GLLesVilles[ligne].id : 0;
}
