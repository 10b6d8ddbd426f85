/*
 * Gathers a problem report and writes it as one ZIP archive. reportBug drives the work: it turns
 * the system facts, the dependency list and the description into one text, reads the chosen files
 * into memory beside it, and hands all the entries to ecritZip. The path helpers are shared by the
 * entries and by the list announced to the user, so both speak of the same files. No state is kept
 * here; the paths come from the program's settings at each call.
 */
#include "options/RapportBug.h"

#include "core/GLAPI.h"
#include "core/IPAdress.h"
#include "core/OrvMesgBox.h"
#include "core/Translate.h"
#include "core/VersionProgramme.h"
#include "core/mTavCommon.h"
#include "options/OutilsFenetres.h"
#include "options/frmDependance.h"
#include "platform/SettingsStore.h"
#include "store/FichierParcours.h"
#include "store/Tables.h"

#include <QFile>
#include <QFileInfo>
#include <QHostAddress>
#include <QNetworkInterface>
#include <QSysInfo>
#include <QThread>

#include <cmath>

namespace {

} // namespace

QString cheminParcoursRapport()
{
    return CheminLectureParcours();
}

QString cheminBaseRapport()
{
    return GLCheminBase + QLatin1Char('/') + GLNomBase;
}

QString cheminReglagesRapport()
{
    return SettingsStore::filePath();
}

QString nomArchiveBug(const QString &dossier, const QDateTime &moment)
{
    // The name is precise to the second, so two reports made within the same second share one
    // path.
    return dossier + QStringLiteral("/rapport_bug_Odomia_") + moment.toString(QStringLiteral("yyyyMMdd_HHmmss")) +
           QStringLiteral(".zip");
}

QString formateMac(const QString &adresseMaterielle)
{
    const QStringList octets = adresseMaterielle.split(QLatin1Char(':'));
    if (octets.size() != 6)
        return {};
    // Each part must be two characters that read as hexadecimal: "1a" passes, "1" and "zz" make
    // the whole address empty. The comma operator runs the conversion first, then tests ok.
    for (const QString &o : octets) {
        bool ok = false;
        if (o.size() != 2 || (o.toInt(&ok, 16), !ok))
            return {};
    }
    return octets.join(QLatin1Char('-')).toUpper();
}

QString GetMacAdress(QString &adresse)
{
    if (adresse.isEmpty())
        adresse = AdresseIPLocale();
    if (adresse.isEmpty())
        return {};
    const QHostAddress ip(adresse);
    if (ip.isNull() || ip.toIPv4Address() == 0)
        return QStringLiteral("Adresse MAC inconnue");
    for (const QNetworkInterface &carte : QNetworkInterface::allInterfaces())
        for (const QNetworkAddressEntry &entree : carte.addressEntries())
            if (entree.ip() == ip) {
                const QString mac = formateMac(carte.hardwareAddress());
                // An adapter with an unusable or zero hardware address, as the loopback one, is
                // passed over and the search goes on.
                if (!mac.isEmpty() && !mac.startsWith(QLatin1String("00-00-00-00")))
                    return mac;
            }
    return QStringLiteral("Adresse MAC inconnue");
}

QStringList lignesInformation(const QString &description, const std::vector<LigneDependance> &dependances)
{
    int32_t plateforme = 0;
    // Left empty so that GetMacAdress fills in the local address itself.
    QString adresse;
    QStringList lignes = {
        QStringLiteral("Odomia v") + versionProgramme(),
        QStringLiteral("Windows: ") + GetWindowsVersion(plateforme),
        QStringLiteral("Ordinateur: ") + GLNomOrdinateur(),
        QStringLiteral("Type: %1 type %2 | %3 Mo | %4 MHz | %5")
            .arg(QThread::idealThreadCount())
            .arg(QSysInfo::currentCpuArchitecture())
            .arg(static_cast<qint64>(std::nearbyint(memoireSysteme("MemTotal:") / 1048576.0)))
            .arg(GLFrequenceProcesseur(), GLNomProcesseur()),
        QStringLiteral("Adresse MAC: ") + GetMacAdress(adresse),
        QStringLiteral("Dependances:"),
    };
    for (const LigneDependance &d : dependances)
        lignes << QStringLiteral("  ") + d.nom + QStringLiteral(" : ") + d.version;
    lignes << QStringLiteral("Description:") << description;
    return lignes;
}

std::vector<EntreeZip> entreesRapport(const ContenuRapport &choix, const QString &information)
{
    std::vector<EntreeZip> entrees;
    // A file that is not wanted, is missing or cannot be opened is skipped without a message; the
    // report still goes ahead with the rest.
    auto ajoute = [&](bool voulu, const QString &chemin, const QString &nom) {
        QFile f(chemin);
        if (voulu && QFileInfo(chemin).isFile() && f.open(QIODevice::ReadOnly))
            entrees.push_back({nom, f.readAll()});
    };
    ajoute(choix.parcours, cheminParcoursRapport(), QStringLiteral("parcours.dat"));
    // The data file keeps its own name in the archive, whereas the other entries have fixed names.
    ajoute(choix.base, cheminBaseRapport(), QFileInfo(cheminBaseRapport()).fileName());
    ajoute(choix.reglages, cheminReglagesRapport(), QStringLiteral("Odomia_reg.dat"));
    // Added without condition, so the archive holds at least this entry even when nothing is
    // ticked.
    entrees.push_back({QStringLiteral("Odomia.dat"), information.toUtf8()});
    return entrees;
}

QStringList contenuAnnonce(const ContenuRapport &choix)
{
    // Follows the order and the existence tests of entreesRapport; a change to one needs the same
    // change in the other.
    QStringList noms;
    if (choix.parcours && QFileInfo(cheminParcoursRapport()).isFile())
        noms << cheminParcoursRapport();
    if (choix.base && QFileInfo(cheminBaseRapport()).isFile())
        noms << cheminBaseRapport();
    if (choix.reglages && QFileInfo(cheminReglagesRapport()).isFile())
        noms << cheminReglagesRapport();
    noms << QStringLiteral("Odomia.dat");
    return noms;
}

QString reportBug(const QString &description, const ContenuRapport &choix, const QString &dossier)
{
    const QString information =
        lignesInformation(description, lignesDependances()).join(QStringLiteral("\r\n")) + QStringLiteral("\r\n");
    const QString archive = nomArchiveBug(dossier, QDateTime::currentDateTime());
    // Clears an archive left under the same name, so a failed write cannot leave an older report
    // there to be taken for this one.
    QFile::remove(archive);
    if (!ecritZip(archive, entreesRapport(choix, information))) {
        OrvMesgBox(Msg(862), 64, Msg(860));
        return {};
    }
    return archive;
}
