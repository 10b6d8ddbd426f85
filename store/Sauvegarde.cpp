#include "store/Sauvegarde.h"

#include "core/GLError.h"
#include "core/OrvMesgBox.h"
#include "core/Settings.h"
#include "core/Translate.h"
#include "core/mTavCommon.h"
#include "platform/BinaryIO.h"
#include "platform/Modal.h"
#include "platform/ZlibTool.h"
#include "store/EcritureFichier.h"
#include "store/FichierParcours.h"
#include "store/MainWindowLink.h"
#include "store/Tables.h"
#include "store/VersionProgramme.h"
#include "store/dataBase.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSaveFile>

namespace {

constexpr int kLongueurSuffixe = 13; // "yyyymmdd.zlib" after the group's "_"

QString cheminComplet(const QString &path)
{
    return QDir::cleanPath(QFileInfo(path).absoluteFilePath());
}

// Compresses input into backup and writes its side file; a failed
// compression is reported and writes no side file.
void sauvegardeFichier(const QString &input, const QString &backup, const QList<int16_t> &counts)
{
    ZlibTool zlib;
    zlib.InputFile = input;
    zlib.OutputFile = backup;
    MainWindowLink::call(mainWindowLink.message, Msg(659));
    if (zlib.Compress() != ZlibTool::Ok) {
        OrvMesgBox(Msg(674, QFileInfo(input).fileName(), zlib.ErrorText()), 48, Msg(1));
        return;
    }
    const qint64 size = QFileInfo(input).size();
    EcrireResumeSauvegarde(backup + QStringLiteral(".dat"), versionComplete(),
                           static_cast<int32_t>(std::min<qint64>(size, INT32_MAX)), counts);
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

void SauvegardeCompressee(const QString &path)
{
    if (Backup == 0 || !QFileInfo(path).isFile())
        return;
    if (!QFileInfo(GLCheminSauvegarde).isDir()) {
        OrvMesgBox(Msg(403, GLCheminSauvegarde), 48, Msg(1));
        if (!QDir().mkpath(GLCheminSauvegarde))
            throw VbError(VbErr::kPathNotFound);
    }
    const QDate today = QDate::currentDate();
    sauvegardeFichier(path, NomSauvegarde(GLNomBase, today),
                      {NombreVehicules(), GLNbPleins, GLNbReparations, NombreGroupes(), GLNbChamps});
    sauvegardeFichier(CheminLectureParcours(), NomSauvegarde(QStringLiteral("parcours.dat"), today),
                      {NombreTypesParcours(), NombreCarburants(), NombrePays(), NombreMonnaies(),
                       static_cast<int16_t>(GLNbVilles - 1), static_cast<int16_t>(GLNbEntretiens - 1), NombreCuves(),
                       GLNbOperationsCuve});
    MainWindowLink::call(mainWindowLink.message, QString());
}

QString LireSauvegardeBase(const QString &path)
{
    return lireResume(path, 5);
}

QString LireSauvegardeParcours(const QString &path)
{
    return lireResume(path, 8);
}

int RestaureSauvegarde(const QString &backup, const QString &target)
{
    if (QFileInfo::exists(target)) {
        const QString garde = target + QLatin1Char('.') + Msg(665);
        QFile::remove(garde);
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
        QString choisi;
        try {
            const QString filtre = GMsg(7, Msg(1)) + QStringLiteral(" (*.vkd)|*.vkd");
            choisi = Modal::saveFileName(nullptr, Msg(1), QString(), filtre);
            while (GetPath(choisi) == GLCheminSauvegarde) {
                OrvMesgBox(Msg(689), 64, QStringLiteral("Message"));
                choisi = Modal::saveFileName(nullptr, Msg(1), QString(), filtre);
            }
        } catch (const VbError &e) {
            if (e.number() != VbErr::kCancel)
                GLFileErrors(e, choisi);
            return {};
        }
        if (!SauvegardeInterditeApresRestauration(choisi))
            return choisi;
        refuse = choisi;
    }
}

void resetSauvegardes()
{
    GLRestaurationFaite = 0;
    GLFichiersRestaures.clear();
}
