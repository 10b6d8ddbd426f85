// Opening, merging and saving a data file.
#include "store/Fichier.h"

#include "core/GLAPI.h"
#include "core/GLDate.h"
#include "core/GLError.h"
#include "core/OrvMesgBox.h"
#include "core/Settings.h"
#include "core/Translate.h"
#include "core/mTavCommon.h"
#include "platform/Cp1252.h"
#include "platform/Modal.h"
#include "platform/UserLocale.h"
#include "platform/VbError.h"
#include "store/AccesBase.h"
#include "store/FichierDonnees.h"
#include "store/FichierParcours.h"
#include "store/ListControls.h"
#include "store/MainWindowLink.h"
#include "store/Sauvegarde.h"
#include "store/VersionProgramme.h"
#include "store/dataBase.h"
#include "store/frmAskPassword.h"

#include <QBuffer>
#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QListWidget>
#include <QSaveFile>
#include <QStringList>
#include <QThreadPool>

#include <cmath>
#include <map>
#include <memory>
#include <optional>
#include <utility>

namespace {

const QString kStopLoad = QStringLiteral("STOP_LOAD");
const QString kCrLf = QStringLiteral("\r\n");
const QString kExtensionDonnees = QStringLiteral("vkd");

// Puts back what a load or a save changed on the main window when it ends,
// however it ends.
class EtatFenetre
{
public:
    ~EtatFenetre() { retablit(); }

    void sablier()
    {
        MainWindowLink::call(mainWindowLink.sablier, true);
        m_sablier = true;
    }
    void progression()
    {
        MainWindowLink::call(mainWindowLink.afficheProgression, true);
        m_progression = true;
    }
    void grillesCachees() { m_grilles = true; }
    void finSablier()
    {
        if (m_sablier)
            MainWindowLink::call(mainWindowLink.sablier, false);
        m_sablier = false;
    }
    void finProgression()
    {
        if (m_progression)
            MainWindowLink::call(mainWindowLink.afficheProgression, false);
        m_progression = false;
    }
    void retablit()
    {
        finSablier();
        finProgression();
        if (m_grilles)
            MainWindowLink::call(mainWindowLink.montreGrilles);
        m_grilles = false;
    }

private:
    bool m_sablier = false;
    bool m_progression = false;
    bool m_grilles = false;
};

// The percentage of a table's rows done, sent when its whole value changes:
// to the splash window while it shows (and the option asks for it), else to
// the main window's progress bar.
class Pourcentage
{
public:
    void montre(int row, int total)
    {
        if (total <= 0)
            return;
        const auto percent = static_cast<int16_t>(std::nearbyint(static_cast<double>(row) / total * 100.0));
        if (percent == m_dernier)
            return;
        m_dernier = percent;
        const MainWindowLink &link = mainWindowLink;
        if (!(link.splashVisible && link.splashVisible()))
            MainWindowLink::call(link.UpdateProgress, percent);
        else if (GLAfficheChargementSplash != 0)
            MainWindowLink::call(link.AfficheSplashPourcent, percent);
    }

private:
    int16_t m_dernier = 0;
};

bool estNombre(const QString &text)
{
    const QString t = text.trimmed();
    if (t.isEmpty())
        return false;
    bool ok = false;
    UserLocale::get().toDouble(t, &ok);
    if (!ok)
        QLocale::c().toDouble(t, &ok);
    return ok;
}

// A version must read number "." number to be a version at all.
bool versionValide(const QString &version)
{
    const qsizetype point = version.indexOf(QLatin1Char('.'));
    return point > 0 && estNombre(version.left(point)) && estNombre(version.mid(point + 1));
}

// The copy of a file of another version, kept before it is read.
void copieVersion(const QString &path, const QString &copy)
{
    if (QFile::exists(copy) && !QFile::remove(copy))
        throw VbError(VbErr::kPathFileAccess, copy);
    if (!QFile::copy(path, copy))
        throw VbError(VbErr::kPathFileAccess, copy);
}

void afficheFichierEndommage(const QString &path, const ErreurFichierDonnees &e)
{
    const QString position = QString::number(e.position);
    QString detail;
    switch (e.genre) {
    case ErreurFichierDonnees::TropDeDates:
        OrvMesgBox(Msg(752, QStringLiteral("5")) + Msg(408) + QString::number(e.valeur) + QLatin1Char('.') + kCrLf +
                       Msg(410) + kCrLf + path,
                   48, Msg(406));
        return;
    case ErreurFichierDonnees::Version:
        OrvMesgBox(Msg(405) + kCrLf + path, 48, Msg(406));
        return;
    case ErreurFichierDonnees::Tronque:
        detail = Msg(897, position);
        break;
    case ErreurFichierDonnees::HorsLimites:
        detail = Msg(898, e.champ + QStringLiteral(" = ") + QString::number(e.valeur), position);
        break;
    case ErreurFichierDonnees::Image:
        detail = Msg(899, position);
        break;
    }
    OrvMesgBox(Msg(896, path, detail), 48, Msg(406));
}

// Number of the extra-field definition slot that holds id, 0 when none.
int slotChamp(int16_t id)
{
    for (int i = 1; i <= GLNbChamps; ++i)
        if (GLLesChamps[i].id == id)
            return i;
    return 0;
}

void placeChamps(std::vector<tChamp> &champs)
{
    GLNbChamps = static_cast<int16_t>(champs.size());
    for (int i = 1; i <= NbMaxChamps; ++i)
        GLLesChamps[i] = i <= GLNbChamps ? std::move(champs[static_cast<std::size_t>(i - 1)]) : tChamp{};
}

// The records read become the table itself (the reader leaves room for its
// spare element): no second copy of a large log book. The records they
// replace are freed on a thread of the pool while the load goes on.
template <typename Record> void placeEnregistrements(GrowableArray<Record> &table, Table<Record> &records)
{
    records.emplace_back();
    auto anciens =
        std::make_shared<Table<Record>>(std::exchange(static_cast<Table<Record> &>(table), std::move(records)));
    records = {};
    QThreadPool::globalInstance()->start([anciens] { *anciens = {}; });
}

// What a merge could not take, for the report at its end.
struct BilanFusion
{
    QStringList nonRepris;
    int pleins = 0;
    int reparations = 0;
};

// The merged file's extra-field definitions join the open ones: a field of
// the same name is the same field, another one takes a free slot and a new
// id. The result maps the merged file's ids to the open data's (0: no room).
std::map<int16_t, int16_t> fusionneChamps(const std::vector<tChamp> &champs, BilanFusion &bilan)
{
    std::map<int16_t, int16_t> ids;
    for (const tChamp &c : champs) {
        int16_t id = 0;
        for (int i = 1; i <= GLNbChamps && id == 0; ++i)
            if (GLLesChamps[i].nom == c.nom)
                id = GLLesChamps[i].id;
        if (id == 0 && GLNbChamps < NbMaxChamps && GLDernierIdChamp < kMaxEnregistrements) {
            id = ++GLDernierIdChamp;
            GLLesChamps[++GLNbChamps] = c;
            GLLesChamps[GLNbChamps].id = id;
        }
        if (id == 0)
            bilan.nonRepris << c.nom.trimmed();
        ids[c.id] = id;
    }
    return ids;
}

int16_t idFusionne(const std::map<int16_t, int16_t> &ids, int16_t id)
{
    const auto it = ids.find(id);
    return it == ids.end() ? 0 : it->second;
}

// A merged record's extra-field values under the open data's field ids; a
// value of a field that found no room is cleared.
void fusionneValeurs(GrowableArray<tLibelle30> &values, const std::map<int16_t, int16_t> &ids)
{
    for (int i = 1; i <= values.ubound(); ++i) {
        if (values[i].id == 0)
            continue;
        values[i].id = idFusionne(ids, values[i].id);
        if (values[i].id == 0)
            values[i].libelle = QString();
    }
}

// A vehicle's extra-field choices sit at the position of their definition.
void fusionneChoix(BoundedArray<tLibelle30, 1, NbMaxChamps> &choices, const std::map<int16_t, int16_t> &ids)
{
    BoundedArray<tLibelle30, 1, NbMaxChamps> placed;
    for (const tLibelle30 &choice : choices) {
        const int16_t id = choice.id > 0 ? idFusionne(ids, choice.id) : 0;
        if (const int slot = id != 0 ? slotChamp(id) : 0) {
            placed[slot].id = id;
            placed[slot].libelle = choice.libelle;
        }
    }
    choices = placed;
}

// The merged vehicle's name, made unique among the open vehicles by "_n".
QString nomFusionne(const tVehicule &v)
{
    const QString name = v.nom.trimmed();
    const QString registration = v.immatriculation.trimmed();
    auto libelle = [&](const QString &n) { return n + QStringLiteral(" (") + registration + QLatin1Char(')'); };
    if (IndexVehiculeNomImmat(libelle(name)) == 0)
        return name;
    for (int n = 1;; ++n) {
        const QString suffix = QLatin1Char('_') + QString::number(n);
        // A name that fills its 30 characters gives up its end to the
        // suffix, which would otherwise be cut off again.
        const QString base = name.left(FixedText<30>::kWidth - suffix.size());
        if (IndexVehiculeNomImmat(libelle(base + suffix)) != 0)
            continue;
        OrvMesgBox(Msg(411, name, base) + suffix + QStringLiteral(" >."), 48, Msg(1));
        return base + suffix;
    }
}

void fusionne(ContenuFichierDonnees &contenu, BilanFusion &bilan)
{
    const std::map<int16_t, int16_t> ids = fusionneChamps(contenu.champs, bilan);
    const auto m = static_cast<int16_t>(contenu.vehicules.size());
    FusionVehicules.assign(static_cast<std::size_t>(m) + 1, {0, 0});
    for (int j = 1; j <= m; ++j) {
        tVehicule &v = contenu.vehicules[static_cast<std::size_t>(j - 1)];
        FusionVehicules[j] = {v.id, 0};
        const int16_t slot = PremierVehiculeLibre();
        if (slot == 0) {
            bilan.nonRepris << v.nom.trimmed() + QStringLiteral(" (") + v.immatriculation.trimmed() + QLatin1Char(')');
            continue;
        }
        v.id = static_cast<int16_t>(GLDernierIdVehicule + j);
        FusionVehicules[j][1] = v.id;
        v.nom = nomFusionne(v);
        fusionneChoix(v.champsPlein, ids);
        fusionneChoix(v.champsDepense, ids);
        GLLesVehicules[slot] = std::move(v);
    }

    // Records whose vehicle found no slot, or that name no vehicle of their
    // file, are left out rather than kept without a vehicle.
    GLLesPleins.redimPreserve(GLNbPleins - 1);
    for (tPlein &p : contenu.pleins) {
        p.idVehicule = NouvelIdFusion(m, p.idVehicule);
        if (p.idVehicule == 0) {
            ++bilan.pleins;
            continue;
        }
        fusionneValeurs(p.champs, ids);
        GLLesPleins.push_back(std::move(p));
    }
    GLNbPleins = static_cast<int16_t>(GLLesPleins.size());
    GLLesPleins.emplace_back();
    GLLesReparations.redimPreserve(GLNbReparations - 1);
    for (tReparation &r : contenu.reparations) {
        r.idVehicule = NouvelIdFusion(m, r.idVehicule);
        if (r.idVehicule == 0) {
            ++bilan.reparations;
            continue;
        }
        fusionneValeurs(r.champs, ids);
        GLLesReparations.push_back(std::move(r));
    }
    GLNbReparations = static_cast<int16_t>(GLLesReparations.size());
    GLLesReparations.emplace_back();
}

void ouvre(const QString &path, ContenuFichierDonnees &contenu, int16_t niveau)
{
    const int16_t slash = LastSubStrInStr(1, path, QStringLiteral("/"));
    GLCheminBase = path.left(std::max(slash - 1, 0));
    GLNomBase = path.mid(slash);
    GLDateCreationBase = contenu.dateCreation;
    GLMotsDePasse = contenu.motsDePasse;
    GLNiveauAcces = niveau;
    GLDernierIdChamp = contenu.dernierIdChamp;
    placeChamps(contenu.champs);
    EffaceGroupes();
    EffaceVehicules();
    GLDernierIdVehicule = contenu.dernierIdVehicule;
    GLIdVehiculeCourant = contenu.idVehiculeCourant;
    for (tVehicule &v : contenu.vehicules)
        GLLesVehicules[PremierVehiculeLibre()] = std::move(v);
    GLNbPleins = static_cast<int16_t>(contenu.pleins.size());
    placeEnregistrements(GLLesPleins, contenu.pleins);
    GLNbReparations = static_cast<int16_t>(contenu.reparations.size());
    placeEnregistrements(GLLesReparations, contenu.reparations);
    for (std::size_t g = 0; g < contenu.groupes.size(); ++g)
        GLLesGroupes[static_cast<int>(g) + 1] = contenu.groupes[g];
}

// The main window's selector as the file left it.
void appliqueSelection(const ContenuFichierDonnees &contenu)
{
    QComboBox *combo = mainWindowLink.cboVehiculeGroupe;
    QListWidget *list = mainWindowLink.lstVehicule;
    std::size_t next = 0;
    auto entree = [&](int16_t &state) {
        if (next >= contenu.selection.size())
            return false;
        state = contenu.selection[next++];
        return true;
    };
    QString texte;
    if (contenu.modeSelection == -1) {
        if (combo)
            setComboText(combo, Msg(544));
        bool zero = false;
        for (int slot = 1; slot <= NbMaxVehicules && list; ++slot) {
            if (GLLesVehicules[slot].nom.isBlank())
                continue;
            const QString libelle = libelleVehicule(slot);
            for (int i = 0; i < list->count(); ++i) {
                if (list->item(i)->text() != libelle)
                    continue;
                int16_t state = 0;
                if (entree(state)) {
                    setItemSelected(list, i, state != 0);
                    zero = zero || state == 0;
                    if (state != 0)
                        texte = texte.isEmpty() ? libelle : GLLibelleSelectionMultiple;
                }
                break;
            }
        }
        if (!zero)
            texte = GLLibelleTousVehicules;
    } else {
        if (combo)
            setComboText(combo, Msg(545));
        if (list) {
            RempliGroupesSelection(list);
            for (int slot = 1; slot <= NbMaxGroupes; ++slot) {
                const QString name = GLLesGroupes[slot].nom.trimmed();
                if (name.isEmpty())
                    continue;
                for (int i = 0; i < list->count(); ++i) {
                    int16_t state = 0;
                    if (list->item(i)->text() == name && entree(state)) {
                        if (state != 0) {
                            tickAsCurrent(list, i);
                            texte = name;
                        } else {
                            setItemSelected(list, i, false);
                        }
                    }
                }
            }
        }
    }
    if (mainWindowLink.cbovehicule)
        mainWindowLink.cbovehicule->setText(texte);
}

bool aExtensionDonnees(const QString &path)
{
    return GetExtension(path) == kExtensionDonnees;
}

// Another name for data that are not to replace the file changed on disk at
// path; the dialog starts in its folder, and an existing file is replaced
// only when the user says so. "" when the user cancels.
QString AutreFichierPourEnregistrer(const QString &path)
{
    for (;;) {
        const QString choisi = ChoisitFichierDonnees(GetPath(path));
        if (choisi.isEmpty() || !QFileInfo::exists(choisi))
            return choisi;
        OrvMesgBox(GMsg(3, choisi), 36, GMsg(2));
        if (GLReponseMsgBox == 6)
            return choisi;
    }
}

void chargeFichier(const QString &path, bool merge)
{
    MainWindowLink &link = mainWindowLink;
    if (!GLDisqueFixe(path)) {
        OrvMesgBox(Msg(851), 64, Msg(2));
        return;
    }
    // The access-level panel changes only with the data: a file that cannot
    // be taken leaves it as it was.
    if (EstFichierExemple(path))
        OrvMesgBox(Msg(707), 64, Msg(1));
    if (!aExtensionDonnees(path)) {
        OrvMesgBox(Msg(866, kExtensionDonnees), 64, GMsg(2));
        return;
    }
    // The file is held before it is read; a merge only reads it, and an
    // example file is never saved under its name.
    std::optional<AccesBase> acces = AccesBase{};
    if (!merge && !EstFichierExemple(path))
        acces = accesPourOuvrir(path);
    if (!acces)
        return;

    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw VbError(file.exists() ? VbErr::kPermissionDenied : VbErr::kFileNotFound);
    const QString version = trimBlanks(Cp1252::decode(file.read(5)));
    if (version != kVersionDonneesCourante) {
        // The refusals name the file: a foreign one may have been picked by mistake.
        if (!versionValide(version)) {
            OrvMesgBox(Msg(740) + kCrLf + path, 48, Msg(406));
            return;
        }
        // Only a version of digits and dots may name the copy: the text
        // comes from the file.
        if (VersionChiffresEtPoints(version)) {
            file.close();
            copieVersion(path, path + QLatin1Char('.') + version);
            if (!file.open(QIODevice::ReadOnly))
                throw VbError(VbErr::kPathFileAccess);
        }
        if (version != kVersionDonnees44 && version != kVersionDonnees43) {
            OrvMesgBox(Msg(405) + kCrLf + path, 48, Msg(406));
            return;
        }
    }
    // Taken before the bytes are read: a write meanwhile then makes the
    // next save ask, rather than pass unseen.
    const Empreinte empreinte = empreinteDe(path);
    QByteArray bytes = octetsFichier(file);
    file.close();

    // The whole file is read apart first: the open data change only once it
    // has all been read.
    EtatFenetre etat;
    etat.sablier();
    etat.progression();
    Pourcentage pourcentage;
    const int16_t pleinsAvant = merge ? GLNbPleins : 0;
    const int16_t reparationsAvant = merge ? GLNbReparations : 0;
    int tableAnnoncee = -1;
    ContenuFichierDonnees contenu;
    try {
        contenu = lireFichierDonnees(bytes, [&](int table, int row, int total) {
            if (table != tableAnnoncee) {
                tableAnnoncee = table;
                MainWindowLink::call(link.AfficheSplashMessage, Msg(table == 0 ? 539 : 540));
            }
            const int avant = table == 0 ? pleinsAvant : reparationsAvant;
            pourcentage.montre(avant + row, avant + total);
        });
    } catch (const ErreurFichierDonnees &e) {
        etat.retablit();
        afficheFichierEndommage(path, e);
        return;
    }
    // Everything is in the records now: the file's bytes go before the tables fill.
    bytes = QByteArray();
    const bool v43 = contenu.version == kVersionDonnees43;

    if (merge) {
        // The tables count in 16 bits, as do the ids.
        auto trop = [&](const char *champ, int value) {
            etat.retablit();
            OrvMesgBox(Msg(896, path,
                           Msg(898, QString::fromLatin1(champ) + QStringLiteral(" = ") + QString::number(value),
                               QStringLiteral("0"))),
                       48, Msg(406));
        };
        const int pleins = GLNbPleins + static_cast<int>(contenu.pleins.size());
        const int reparations = GLNbReparations + static_cast<int>(contenu.reparations.size());
        const int ids = GLDernierIdVehicule + static_cast<int>(contenu.vehicules.size());
        if (pleins > kMaxEnregistrements)
            return trop("GLNbPleins", pleins);
        if (reparations > kMaxEnregistrements)
            return trop("GLNbReparations", reparations);
        if (ids > kMaxEnregistrements)
            return trop("GLDernierIdVehicule", ids);
    }

    // Passwords: a merge asks for the merged file's password but keeps the
    // open file's passwords and access level.
    int16_t niveau = merge ? GLNiveauAcces : 0;
    if (MotsDePasseDefinis(contenu.motsDePasse)) {
        etat.finSablier();
        int16_t niveauFichier = GLNiveauAcces;
        frmAskPassword fenetre;
        fenetre.setMotsDePasse(&contenu.motsDePasse, &niveauFichier, !merge);
        if (link.Tag == kStopLoad)
            link.Tag.clear();
        Modal::exec(fenetre);
        if (link.Tag == kStopLoad) {
            link.Tag.clear();
            etat.retablit();
            if (!merge) {
                NouvelleBase(0);
                MainWindowLink::call(link.panneauAcces, QString());
            }
            OrvMesgBox(Msg(705), 16, Msg(2));
            return;
        }
        if (!merge)
            niveau = niveauFichier;
    }
    if (niveau == 1)
        OrvMesgBox(Msg(709), 64, Msg(1));

    GLHeureProchaineSauvegarde = GLProchaineSauvegarde(AutoSaveValue);
    etat.sablier();
    MainWindowLink::call(link.prepareGrilles);
    etat.grillesCachees();
    BilanFusion bilan;
    if (merge) {
        fusionne(contenu, bilan);
    } else {
        ouvre(path, contenu, niveau);
        BaseModifiee = v43 ? -1 : 0;
        MainWindowLink::call(link.updateTitre);
        prendBaseOuverte(path, std::move(*acces), empreinte);
    }

    MainWindowLink::call(link.AfficheSplashMessage, Msg(541));
    MarqueTriPlein(0);
    MarqueTriFrais(0);
    InitPlein(GLNbPleins);
    InitReparation(GLNbReparations);
    RempliListeVehicules();
    etat.finProgression();
    if (merge) {
        TriPlein();
        TriReparation();
        GLDernierIdVehicule = static_cast<int16_t>(GLDernierIdVehicule + contenu.vehicules.size());
    } else {
        // A merge leaves the selector on all vehicles: the merged file's
        // selection names another set of vehicles.
        appliqueSelection(contenu);
    }
    MainWindowLink::call(link.RefreshGrille, int16_t(-1));
    MainWindowLink::call(link.RefreshGrille, int16_t(0));

    if (!merge)
        JournalOuverture(path);
    if (v43) {
        MajPrixBaril(false);
        OrvMesgBox(Msg(416) + versionComplete() + kCrLf + Msg(417) + path + QLatin1Char('.') + kVersionDonnees43, 64,
                   Msg(418));
    }
    if (merge)
        BaseModifiee = -1;
    etat.retablit();
    if (!bilan.nonRepris.isEmpty() || bilan.pleins > 0 || bilan.reparations > 0) {
        QStringList lines = bilan.nonRepris;
        if (bilan.pleins > 0)
            lines << Msg(298) + QStringLiteral(" : ") + QString::number(bilan.pleins);
        if (bilan.reparations > 0)
            lines << Msg(271) + QStringLiteral(" : ") + QString::number(bilan.reparations);
        OrvMesgBox(Msg(900, lines.join(kCrLf)), 48, Msg(1));
    }

    if (ControleEntretien != 0) {
        GLControleAutomatique = -1;
        GLComptabilisationAuto = -1;
        MainWindowLink::call(link.controleEntretien);
        GLControleAutomatique = 0;
        if (GLDemarrageCache != 0)
            GLDemarrageCache = 0;
    }
    link.Tag = QStringLiteral("INIT");
    if (GLRechercheInconnu != 0)
        MainWindowLink::call(link.rechercheInconnu);
    link.Tag.clear();
}

} // namespace

void charger(const QString &path, int16_t fusion)
{
    GLTrap(QStringLiteral("charger"), [&] { chargeFichier(path, fusion != 0); });
}

void sauver(const QString &path)
{
    if (!GLDisqueFixe(path)) {
        OrvMesgBox(Msg(852), 64, Msg(2));
        return;
    }
    // After a restore, the restored files and the file open then are not
    // written over by the data still in memory; the user may save elsewhere.
    if (SauvegardeInterditeApresRestauration(path)) {
        const QString autre = ProposeEnregistrerSousApresRestauration(path);
        if (!autre.isEmpty())
            sauver(autre);
        return;
    }
    if (EstFichierExemple(path)) {
        OrvMesgBox(Msg(707), 64, Msg(1));
        return;
    }
    if (GLNiveauAcces == 1) {
        OrvMesgBox(Msg(709) + kCrLf + Msg(710), 64, Msg(1));
        return;
    }
    // The open file read-only here or changed on disk, another file held by
    // another copy of the program: the file is not written as it stands.
    AccesBase acces;
    const bool copieAutomatique = estCopieAutomatique(path);
    if (!copieAutomatique) {
        ControleEcriture controle = controleEcriture(path);
        if (controle.decision == ControleEcriture::AutreNom) {
            const QString autre = AutreFichierPourEnregistrer(path);
            if (!autre.isEmpty())
                sauver(autre);
            return;
        }
        if (controle.decision == ControleEcriture::Refusee)
            return;
        acces = std::move(controle.acces);
    }

    EtatFenetre etat;
    try {
        etat.sablier();
        // The reference lists first: merging them with another program's
        // may give this program's new entries other ids, which the records
        // written below must carry.
        if (GLParcoursModifie != 0)
            EcrireFichierParcours();
        // The new file is written beside the old one and takes its place only
        // once complete: a failed save leaves the previous file as it was.
        QSaveFile file(path);
        if (!file.open(QIODevice::WriteOnly))
            throw VbError(VbErr::kPathFileAccess);
        etat.progression();
        std::array<int16_t, 2> shown = {0, 0};
        // Fields are gathered in memory and reach the disk in one write.
        const QByteArray bytes = octetsFichierDonnees([&](int table, int row, int total) {
            const auto percent = static_cast<int16_t>(std::nearbyint(static_cast<double>(row) / total * 100.0));
            if (percent != shown[static_cast<std::size_t>(table)]) {
                shown[static_cast<std::size_t>(table)] = percent;
                MainWindowLink::call(mainWindowLink.UpdateProgress, percent);
            }
        });
        if (file.write(bytes) != bytes.size())
            throw VbError(VbErr::kDeviceIoError);
        if (!file.commit())
            throw VbError(VbErr::kPathFileAccess);

        // Only a file written whole becomes the open file.
        BaseModifiee = 0;
        GLCheminBase = GetPath(path);
        GLNomBase = GetFileName(path);
        if (!copieAutomatique)
            prendBaseOuverte(path, std::move(acces), empreinteDe(path));
        MainWindowLink::call(mainWindowLink.updateTitre);

        if (Backup != 0 && FileExists(path)) {
            try {
                SauvegardeCompressee(path, bytes);
            } catch (const VbError &e) {
                if (e.number() != VbErr::kFileAlreadyOpen)
                    throw;
            }
        }
        etat.retablit();
        GLHeureProchaineSauvegarde = GLProchaineSauvegarde(AutoSaveValue);
    } catch (const VbError &e) {
        etat.retablit();
        GLFileErrors(e, path + QStringLiteral(" PROC SAUVER"));
    } catch (const std::exception &e) {
        etat.retablit();
        GLFileErrors(toVbError(e), path + QStringLiteral(" PROC SAUVER"));
    }
}

QString ChoisitFichierDonnees(const QString &dossier)
{
    QString choisi;
    try {
        const QString filtre = GMsg(7, Msg(1)) + QStringLiteral(" (*.vkd)");
        choisi = NomFichierDonnees(Modal::saveFileName(nullptr, Msg(1), dossier, filtre));
        while (GetPath(choisi) == GLCheminSauvegarde) {
            OrvMesgBox(Msg(689), 64, QStringLiteral("Message"));
            choisi = NomFichierDonnees(Modal::saveFileName(nullptr, Msg(1), dossier, filtre));
        }
    } catch (const VbError &e) {
        if (e.number() != VbErr::kCancel)
            GLFileErrors(e, choisi);
        return {};
    }
    return choisi;
}

QString NomFichierDonnees(const QString &chosen)
{
    return aExtensionDonnees(chosen) ? chosen : chosen + QLatin1Char('.') + kExtensionDonnees;
}

bool EstFichierExemple(const QString &path)
{
    static const QStringList names = {QStringLiteral("Exemple de consommation.vkd"), QStringLiteral("Cas1-2.vkd"),
                                      QStringLiteral("Cas3-4.vkd"), QStringLiteral("Cas5.vkd")};
    return names.contains(GetFileName(path));
}

int16_t NouvelIdFusion(int16_t columns, int16_t vehicleId)
{
    for (int j = 1; j <= columns; ++j)
        if (FusionVehicules[j][0] == vehicleId)
            return FusionVehicules[j][1];
    return 0;
}
