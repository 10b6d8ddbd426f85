/*
 * Finds and reads map files for the record store: one path fills a country's department names from
 * its map, another scans the map folders and gives a free country slot to a map name that
 * GLLesPays does not hold yet. A VbError met while reading ends in a message box, not in the
 * caller. A map that cannot be found is told at once, or queued in cartesRecueillies while a
 * RecueilCartesAbsentes lives; the last one destroyed tells the queue. The queue and its counter
 * are shared without a lock, so these calls belong on one thread.
 */
#include "store/FichierCarte.h"

#include "core/GLError.h"
#include "core/GLFichier.h"
#include "core/OrvMesgBox.h"
#include "core/Reglages.h"
#include "core/Translate.h"
#include "core/mTavCommon.h"
#include "platform/BinaryIO.h"
#include "platform/Modal.h"
#include "platform/Paths.h"
#include "store/dataBase.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>

namespace {

const QStringList &versionsCarteLues()
{
    static const QStringList versions = {QStringLiteral("4.0"), QStringLiteral("4.1"), QStringLiteral("4.2"),
                                         QStringLiteral("4.3"), QStringLiteral("4.4")};
    return versions;
}

// Map files were named on a platform whose file names ignore letter case,
// and the map window names them in lower case: a name is looked up as it
// stands, then ignoring case, in the user's folder before the given one.
QString trouveFichierCarte(const QString &path)
{
    const QFileInfo info(path);
    const QString name = info.fileName();
    if (name.isEmpty())
        return {};
    QStringList folders = {Paths::userDataFolder() + QStringLiteral("/cartes"), info.absolutePath()};
    // The given path may already lie in the user's folder, which would otherwise be listed twice.
    folders.removeDuplicates();
    for (const QString &folder : folders) {
        const QDir dir(folder);
        if (QFileInfo(dir.filePath(name)).isFile())
            return dir.filePath(name);
        // Reached only when the exact name is absent. If several entries differ by case alone, the
        // first one listed wins.
        for (const QString &entry : dir.entryList(QDir::Files)) {
            if (entry.compare(name, Qt::CaseInsensitive) == 0)
                return dir.filePath(entry);
        }
    }
    return {};
}

const QString kSectionCartes = QStringLiteral("Cartes");
const QString kCartesSignalees = QStringLiteral("Absentes");

// The missing maps gathered while a RecueilCartesAbsentes lives.
int recueilsOuverts = 0;
QStringList cartesRecueillies;

void avisCartesAbsentes(const QStringList &paths)
{
    QString lignes;
    for (const QString &path : paths)
        lignes += Msg(477) + path + QStringLiteral(">.") + QStringLiteral("\r\n");
    OrvMesgBox(Msg(475) + QStringLiteral("\r\n") + lignes + Msg(478) + QStringLiteral("\r\n\r\n") + Msg(678), 48,
               Msg(1));
}

void avisCarteAbsente(const QString &path)
{
    if (recueilsOuverts > 0) {
        if (!cartesRecueillies.contains(path))
            cartesRecueillies << path;
        return;
    }
    avisCartesAbsentes({path});
}

} // namespace

RecueilCartesAbsentes::RecueilCartesAbsentes()
{
    ++recueilsOuverts;
}

RecueilCartesAbsentes::~RecueilCartesAbsentes()
{
    // Objects may nest: only the end that brings the counter back to 0 reports.
    if (--recueilsOuverts > 0)
        return;
    // Maps are known by file name: the program folder may move.
    QStringList signalees = litTexte(kSectionCartes, kCartesSignalees, QString()).split(u'|', Qt::SkipEmptyParts);
    QStringList nouvelles;
    for (const QString &path : std::as_const(cartesRecueillies)) {
        const QString nom = QFileInfo(path).fileName().toLower();
        // signalees grows inside the loop, so "a/France.dat" and "b/france.dat" both reduce to
        // "france.dat" and are told once.
        if (!signalees.contains(nom)) {
            nouvelles << path;
            signalees << nom;
        }
    }
    cartesRecueillies.clear();
    if (nouvelles.isEmpty())
        return;
    // A name that passes nomCarteAdmis cannot contain the separator, since caracteresInterdits
    // lists it.
    ecritTexte(kSectionCartes, kCartesSignalees, signalees.join(u'|'));
    avisCartesAbsentes(nouvelles);
}

QStringList dossiersCartes()
{
    return {Paths::userDataFolder() + QStringLiteral("/cartes"), Paths::programFolder() + QStringLiteral("/cartes")};
}

bool nomCarteAdmis(const QString &name)
{
    // The trimmed name is tested because CheminCarte builds the path from the trimmed name too; a
    // name made of blanks is refused as empty.
    const QString nom = trimBlanks(name);
    return !nom.isEmpty() && nom != QLatin1String(".") && nom != QLatin1String("..") &&
           !ContientCaractere(nom, caracteresInterdits());
}

QString CheminCarte(const QString &countryName)
{
    if (!nomCarteAdmis(countryName))
        return {};
    return Paths::programFolder() + QStringLiteral("/cartes/") + trimBlanks(countryName) + QStringLiteral(".dat");
}

void LireFichierCarte(QString &path, const tPays &country)
{
    if (path.isEmpty())
        return;
    // The user's folder is searched first, so an edited map replaces the one path points to. path
    // itself keeps naming the requested file, and the messages below use it.
    QString found = trouveFichierCarte(path);
    if (found.isEmpty()) {
        // Only the file name loses its accents: the folder is the program's.
        const QFileInfo info(path);
        path = info.path() + QLatin1Char('/') + StringSansAccent(info.fileName());
        found = trouveFichierCarte(path);
    }
    if (found.isEmpty()) {
        avisCarteAbsente(path);
        return;
    }
    try {
        QFile file(found);
        if (!file.open(QIODevice::ReadOnly))
            throw VbError(VbErr::kPathFileAccess);
        BinaryReader in(file);
        // Skips the version and the map name, 35 bytes, to reach the first department.
        in.readBytes(5 + 30);
        for (int d = 1; d <= kNbDepartements; ++d) {
            const QString name = in.readFixedText(30);
            // Each record is read whole to stay aligned: 30 bytes of name, then the 14 left of 44
            // (position, style, colour) are dropped.
            in.readBytes(kTailleEnregistrementCarte - 30);
            GLLesPays[IndexPaysId(country.id)].departements[d] = name;
        }
    } catch (const VbError &e) {
        if (e.number() == VbErr::kPathNotFound)
            OrvMesgBox(Msg(749, path), 48, Msg(1));
        else
            GLFileErrors(e, path);
    }
}

QString LireNomCarte(const QString &path)
{
    try {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            throw VbError(QFileInfo::exists(path) ? VbErr::kPathFileAccess : VbErr::kFileNotFound);
        BinaryReader in(file);
        const QString version = trimBlanks(in.readFixedText(5));
        if (!versionsCarteLues().contains(version)) {
            Modal::msgBox(Msg(65, path), Modal::Exclamation, Msg(2));
            return {};
        }
        return in.readFixedText(30);
    } catch (const VbError &e) {
        GLFileErrors(e, path);
    } catch (const std::exception &e) {
        GLFileErrors(toVbError(e), path);
    }
    return {};
}

void ajoutePaysDesCartes()
{
    QString ajoutes;
    QSet<QString> vus;
    for (const QString &folder : dossiersCartes()) {
        const QDir dir(folder);
        for (const QString &entry : dir.entryList({QStringLiteral("*.dat")}, QDir::Files, QDir::Name)) {
            // The user's edited copy of a map stands for the shipped one.
            if (vus.contains(entry.toLower()))
                continue;
            // Marked before the file is read, so a user's copy that is unreadable or badly named
            // still hides the shipped map of the same file name.
            vus.insert(entry.toLower());
            const QString nom = LireNomCarte(dir.filePath(entry));
            if (nom.isEmpty() || !nomCarteAdmis(nom))
                continue;
            bool connu = false;
            // The slots searched include the countries added earlier in this scan.
            for (int slot = 1; slot <= kNbPays && !connu; ++slot)
                connu = GLLesPays[slot].nom.value() == nom;
            if (connu)
                continue;
            const int16_t libre = PremierPaysLibre();
            // With no slot left the whole scan stops, but the countries already added stay and are
            // still announced.
            if (libre == 0) {
                OrvMesgBox(QStringLiteral("\r\n") + Msg(187) + QStringLiteral("30"), 48, Msg(2));
                if (!ajoutes.isEmpty())
                    OrvMesgBox(Msg(623, ajoutes), 64, Msg(1));
                return;
            }
            GLLesPays[libre].nom = nom;
            // The new country takes the next id as it stands, then the counter moves on: with 31
            // waiting, the country gets 31 and the next one 32.
            GLLesPays[libre].id = GLProchainIdPays;
            ++GLProchainIdPays;
            GLParcoursModifie = -1;
            ajoutes += QStringLiteral("\r\n") + nom;
        }
    }
    if (!ajoutes.isEmpty())
        OrvMesgBox(Msg(623, ajoutes), 64, Msg(1));
}
