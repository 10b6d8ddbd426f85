#include "store/AccesBase.h"

#include "core/OrvMesgBox.h"
#include "core/Translate.h"
#include "store/MainWindowLink.h"
#include "store/MotDePasse.h"
#include "store/Tables.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

struct BaseOuverte
{
    QString chemin;
    std::shared_ptr<Verrou> verrou;
    Empreinte empreinte;
};

BaseOuverte &baseOuverte()
{
    static BaseOuverte base;
    return base;
}

bool memeFichier(const QString &a, const QString &b)
{
    if (a.isEmpty() || b.isEmpty())
        return false;
    const QFileInfo ia(a);
    const QFileInfo ib(b);
    const QString ca = ia.canonicalFilePath();
    const QString cb = ib.canonicalFilePath();
    if (!ca.isEmpty() && !cb.isEmpty())
        return ca == cb;
    return QDir::cleanPath(ia.absoluteFilePath()) == QDir::cleanPath(ib.absoluteFilePath());
}

// The file is no longer what this program read or wrote. A file that is
// gone has nothing left to lose; one only touched (same bytes) is the same.
bool changeSurLeDisque(const QString &path, const Empreinte &empreinte)
{
    QFile file(path);
    if (empreinte.taille < 0 || !file.exists())
        return false;
    if (file.size() != empreinte.taille)
        return true;
    QCryptographicHash hash(QCryptographicHash::Sha256);
    return !file.open(QIODevice::ReadOnly) || !hash.addData(&file) || hash.result() != empreinte.condensat;
}

void affichePanneauAcces()
{
    MainWindowLink::call(mainWindowLink.panneauAcces, TexteNiveauAcces(GLNiveauAcces));
}

} // namespace

Empreinte empreinteDe(const QByteArray &octets)
{
    return {octets.size(), QCryptographicHash::hash(octets, QCryptographicHash::Sha256)};
}

std::optional<AccesBase> accesPourOuvrir(const QString &path)
{
    BaseOuverte &base = baseOuverte();
    if (base.verrou && memeFichier(path, base.chemin))
        return AccesBase{base.verrou, 0};
    auto verrou = std::make_shared<Verrou>(path, 0, 0);
    if (verrou->etat() == Verrou::TenuAilleurs) {
        OrvMesgBox(Msg(525, path, texteDetenteur(verrou->detenteur())), 32 + 4, Msg(1));
        if (GLReponseMsgBox != 6)
            return std::nullopt;
        return AccesBase{nullptr, 1};
    }
    if (verrou->etat() == Verrou::Impossible || !QFileInfo(path).isWritable()) {
        OrvMesgBox(Msg(528, path), 64, Msg(1));
        return AccesBase{nullptr, 2};
    }
    return AccesBase{std::move(verrou), 0};
}

void prendBaseOuverte(const QString &path, AccesBase acces, const Empreinte &empreinte)
{
    baseOuverte() = BaseOuverte{path, std::move(acces.verrou), empreinte};
    GLLectureSeule = acces.lectureSeule;
    affichePanneauAcces();
}

void libereBaseOuverte()
{
    baseOuverte() = BaseOuverte{};
    GLLectureSeule = 0;
    affichePanneauAcces();
}

ControleEcriture controleEcriture(const QString &path)
{
    const BaseOuverte &base = baseOuverte();
    if (memeFichier(path, base.chemin)) {
        if (GLLectureSeule != 0) {
            OrvMesgBox(Msg(529, path), 64, Msg(1));
            return {ControleEcriture::Refusee, {}};
        }
        // The answer Enter gives replaces nothing.
        if (changeSurLeDisque(path, base.empreinte)) {
            OrvMesgBox(Msg(531, path), 32 + 3, Msg(1));
            if (GLReponseMsgBox == 6)
                return {ControleEcriture::AutreNom, {}};
            if (GLReponseMsgBox != 7)
                return {ControleEcriture::Refusee, {}};
        }
        return {ControleEcriture::Ecrire, AccesBase{base.verrou, 0}};
    }
    auto verrou = std::make_shared<Verrou>(path, 0, 0);
    if (verrou->etat() == Verrou::TenuAilleurs) {
        OrvMesgBox(Msg(530, path, texteDetenteur(verrou->detenteur())), 48, Msg(1));
        return {ControleEcriture::Refusee, {}};
    }
    // A folder where no lock can be written: the save itself tells what
    // stops it there.
    return {ControleEcriture::Ecrire, AccesBase{verrou->etat() == Verrou::Pris ? verrou : nullptr, 0}};
}

bool estCopieAutomatique(const QString &path)
{
    return path.endsWith(QStringLiteral(".auto"));
}
