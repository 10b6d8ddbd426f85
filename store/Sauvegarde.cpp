#include "store/Sauvegarde.h"

#include "core/GLError.h"
#include "core/OrvMesgBox.h"
#include "core/Settings.h"
#include "core/Translate.h"
#include "core/mTavCommon.h"
#include "platform/BinaryIO.h"
#include "platform/ZlibTool.h"
#include "store/EcritureFichier.h"
#include "store/Fichier.h"
#include "store/FichierParcours.h"
#include "store/MainWindowLink.h"
#include "store/Tables.h"
#include "store/VersionProgramme.h"
#include "store/dataBase.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QMetaObject>
#include <QMutex>
#include <QPointer>
#include <QSaveFile>
#include <QThreadPool>

#include <optional>
#include <vector>

namespace {

constexpr int kLongueurSuffixe = 13; // "yyyymmdd.zlib" after the group's "_"

QString cheminComplet(const QString &path)
{
    return QDir::cleanPath(QFileInfo(path).absoluteFilePath());
}

// One file to back up: its bytes as they were when the save asked for the
// backup, and what its side file says.
struct Copie
{
    QString nom; // the file's name, for the message of a failure
    QByteArray octets;
    QString backup;
    QList<int16_t> counts;
};

// What the worker found: a failed compression (message 674) or a side file
// that could not be written (a file error of the save).
struct Echec
{
    QString nom;
    QString texte;
    std::optional<VbError> erreur;
    QString label;
};

// Compressing a large file at the best level takes far longer than writing
// it: the backups are made on a thread of their own, one after another in
// the order asked, so that two saves of one day never write the same names
// at once. Each file is put in place whole, and its side file only after it.
struct TravauxSauvegarde
{
    QThreadPool pool;
    QMutex verrou;
    std::vector<Echec> echecs;
    int termines = 0; // ended and not yet reported
    int enCours = 0;  // on the main thread: backups asked for and not yet reported
    TravauxSauvegarde() { pool.setMaxThreadCount(1); }
};

TravauxSauvegarde &travaux()
{
    static TravauxSauvegarde t;
    return t;
}

void compresse(const Copie &copie, const QString &labelErreur)
{
    ZlibTool zlib;
    zlib.OutputFile = copie.backup;
    std::optional<Echec> echec;
    if (zlib.Compress(copie.octets) != ZlibTool::Ok) {
        echec = Echec{copie.nom, zlib.ErrorText(), std::nullopt, {}};
    } else {
        try {
            EcrireResumeSauvegarde(copie.backup + QStringLiteral(".dat"), versionComplete(),
                                   static_cast<int32_t>(std::min<qint64>(copie.octets.size(), INT32_MAX)),
                                   copie.counts);
        } catch (const VbError &e) {
            echec = Echec{copie.nom, {}, e, labelErreur};
        }
    }
    if (echec) {
        QMutexLocker garde(&travaux().verrou);
        travaux().echecs.push_back(*echec);
    }
}

// On the main thread, once backups have ended: their failures told, and the
// status text cleared when none is left running.
void rendCompte()
{
    TravauxSauvegarde &t = travaux();
    std::vector<Echec> echecs;
    int termines = 0;
    {
        QMutexLocker garde(&t.verrou);
        echecs.swap(t.echecs);
        std::swap(termines, t.termines);
    }
    for (const Echec &e : echecs) {
        if (e.erreur)
            GLFileErrors(*e.erreur, e.label);
        else
            OrvMesgBox(Msg(674, e.nom, e.texte), 48, Msg(1));
    }
    if (termines == 0)
        return;
    t.enCours -= termines;
    if (t.enCours == 0)
        MainWindowLink::call(mainWindowLink.message, QString());
}

// The file's bytes read now, on the calling thread: the reference file is
// about to be written again. An unreadable file is told at once.
std::optional<Copie> lisCopie(const QString &input, const QString &backup, const QList<int16_t> &counts)
{
    QFile file(input);
    QByteArray octets;
    if (file.open(QIODevice::ReadOnly))
        octets = file.readAll();
    if (!file.isOpen() || file.error() != QFileDevice::NoError) {
        OrvMesgBox(Msg(674, QFileInfo(input).fileName(), ZlibTool::errorText(ZlibTool::InputUnreadable)), 48, Msg(1));
        return std::nullopt;
    }
    return Copie{QFileInfo(input).fileName(), octets, backup, counts};
}

QString lireResume(const QString &path, int counts)
{
    if (!QFileInfo(path).isFile())
        return {};
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw VbError(VbErr::kPathFileAccess);
    BinaryReader in(file);
    QStringList fields;
    fields << in.readFixedText(8);
    fields << QString::number(in.readLong());
    for (int i = 0; i < counts; ++i)
        fields << QString::number(in.readInteger());
    return fields.join(QLatin1Char('|'));
}

} // namespace

QString NomSauvegarde(const QString &fileName, const QDate &day)
{
    return GLCheminSauvegarde + QLatin1Char('/') + fileName + QLatin1Char('_') +
           day.toString(QStringLiteral("yyyyMMdd")) + QStringLiteral(".zlib");
}

void EcrireResumeSauvegarde(const QString &path, const QString &version, int32_t size, const QList<int16_t> &counts)
{
    QSaveFile file(path);
    ouvreEnEcriture(file);
    BinaryWriter out(file);
    out.writeFixedText(version, 8);
    out.writeLong(size);
    for (const int16_t count : counts)
        out.writeInteger(count);
    termineEcriture(file);
}

void SauvegardeCompressee(const QString &path, const std::optional<QByteArray> &octets)
{
    if (Backup == 0 || !QFileInfo(path).isFile())
        return;
    if (!QFileInfo(GLCheminSauvegarde).isDir()) {
        OrvMesgBox(Msg(403, GLCheminSauvegarde), 48, Msg(1));
        if (!QDir().mkpath(GLCheminSauvegarde))
            throw VbError(VbErr::kPathNotFound);
    }
    const QDate today = QDate::currentDate();
    const QList<int16_t> comptesBase = {NombreVehicules(), GLNbPleins, GLNbReparations, NombreGroupes(), GLNbChamps};
    const QString backupBase = NomSauvegarde(GLNomBase, today);
    std::vector<Copie> copies;
    MainWindowLink::call(mainWindowLink.message, Msg(659));
    if (octets)
        copies.push_back(Copie{QFileInfo(path).fileName(), *octets, backupBase, comptesBase});
    else if (auto copie = lisCopie(path, backupBase, comptesBase))
        copies.push_back(*copie);
    if (auto copie = lisCopie(CheminLectureParcours(), NomSauvegarde(QStringLiteral("parcours.dat"), today),
                              {NombreTypesParcours(), NombreCarburants(), NombrePays(), NombreMonnaies(),
                               static_cast<int16_t>(GLNbVilles - 1), static_cast<int16_t>(GLNbEntretiens - 1),
                               NombreCuves(), GLNbOperationsCuve}))
        copies.push_back(*copie);
    if (copies.empty()) {
        MainWindowLink::call(mainWindowLink.message, QString());
        return;
    }
    TravauxSauvegarde &t = travaux();
    ++t.enCours;
    const QString label = path + QStringLiteral(" PROC SAUVER");
    QCoreApplication *app = QCoreApplication::instance();
    t.pool.start([copies = std::move(copies), label, app = QPointer<QCoreApplication>(app)] {
        for (const Copie &copie : copies)
            compresse(copie, label);
        {
            QMutexLocker garde(&travaux().verrou);
            ++travaux().termines;
        }
        if (app)
            QMetaObject::invokeMethod(
                app, [] { rendCompte(); }, Qt::QueuedConnection);
    });
}

void attendSauvegardes()
{
    TravauxSauvegarde &t = travaux();
    t.pool.waitForDone();
    // The reports the worker posted are made now; theirs then find nothing left.
    rendCompte();
}

QString LireSauvegardeBase(const QString &path)
{
    return lireResume(path, 5);
}

QString LireSauvegardeParcours(const QString &path)
{
    return lireResume(path, 8);
}

QString SuffixeAvantRestauration(const QString &target, const QDateTime &moment)
{
    const QString base = Msg(665) + QLatin1Char('_') + moment.toString(QStringLiteral("yyyyMMdd-HHmmss"));
    QString suffixe = base;
    for (int n = 2; QFileInfo::exists(target + QLatin1Char('.') + suffixe); ++n)
        suffixe = base + QLatin1Char('-') + QString::number(n);
    return suffixe;
}

int RestaureSauvegarde(const QString &backup, const QString &target, const QDateTime &moment)
{
    if (QFileInfo::exists(target)) {
        // The copy never replaces one that exists: QFile::copy refuses to.
        const QString garde = target + QLatin1Char('.') + SuffixeAvantRestauration(target, moment);
        if (!QFile::copy(target, garde))
            throw VbError(VbErr::kPathFileAccess, garde);
    }
    ZlibTool zlib;
    zlib.InputFile = backup;
    zlib.OutputFile = target;
    const int result = zlib.Decompress();
    if (result == ZlibTool::Ok) {
        GLRestaurationFaite = -1;
        GLFichiersRestaures << cheminComplet(target);
        if (GLCheminBase != QLatin1String("Inconnu"))
            GLFichiersRestaures << cheminComplet(GLCheminBase + QLatin1Char('/') + GLNomBase);
        GLFichiersRestaures.removeDuplicates();
    }
    return result;
}

PlanPurge planifiePurge(const QList<QPair<QString, qint64>> &files)
{
    PlanPurge plan;
    QHash<QString, int> groupes; // group -> index in gardes
    QList<qint64> taillesGardees;
    for (const auto &[name, size] : files) {
        if (GetExtension(name) != QLatin1String("zlib"))
            continue;
        // Too short to hold a date: not one of our dated backups.
        if (name.size() < kLongueurSuffixe)
            continue;
        ++plan.trouves;
        plan.tailleTotale += static_cast<double>(size);
        const QString groupe = name.left(name.size() - kLongueurSuffixe);
        const auto it = groupes.constFind(groupe);
        if (it == groupes.constEnd()) {
            groupes.insert(groupe, static_cast<int>(plan.gardes.size()));
            plan.gardes << name;
            taillesGardees << size;
        } else if (name.right(kLongueurSuffixe) > plan.gardes[*it].right(kLongueurSuffixe)) {
            plan.gardes[*it] = name;
            taillesGardees[*it] = size;
        }
    }
    for (const qint64 size : taillesGardees)
        plan.tailleGardes += static_cast<double>(size);
    for (const auto &[name, size] : files) {
        if (GetExtension(name) == QLatin1String("zlib") && name.size() >= kLongueurSuffixe &&
            !plan.gardes.contains(name))
            plan.aSupprimer << name;
    }
    return plan;
}

bool SauvegardeInterditeApresRestauration(const QString &path)
{
    return GLRestaurationFaite != 0 && GLFichiersRestaures.contains(cheminComplet(path));
}

QString ProposeEnregistrerSousApresRestauration(const QString &path)
{
    QString refuse = path;
    for (;;) {
        OrvMesgBox(Msg(668, refuse), 36, Msg(1));
        if (GLReponseMsgBox != 6)
            return {};
        const QString choisi = ChoisitFichierDonnees();
        if (choisi.isEmpty())
            return {};
        if (!SauvegardeInterditeApresRestauration(choisi))
            return choisi;
        refuse = choisi;
    }
}

void resetSauvegardes()
{
    // A backup of the state left behind ends before that state goes.
    TravauxSauvegarde &t = travaux();
    t.pool.waitForDone();
    {
        QMutexLocker garde(&t.verrou);
        t.echecs.clear();
        t.termines = 0;
    }
    t.enCours = 0;
    GLRestaurationFaite = 0;
    GLFichiersRestaures.clear();
}
