/*
 * Keeps one record of the data file that is open: its path, its lock and what it looked like on
 * disk. Opening runs accesPourOuvrir before the read, then prendBaseOuverte once the data are in.
 * Saving runs controleEcriture before the write, then prendBaseOuverte with a new Empreinte;
 * without that last call the next save would take this program's own write for an outside change.
 * GLLectureSeule is set along with the record, and the access panel is refreshed after it.
 */
#include "store/AccesBase.h"

#include "core/OrvMesgBox.h"
#include "core/Translate.h"
#include "store/MainWindowLink.h"
#include "store/MotDePasse.h"
#include "store/Tables.h"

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
    // An empty path matches nothing, so with no file open every path counts as another file.
    return !a.isEmpty() && !b.isEmpty() && cheminReel(a) == cheminReel(b);
}

// The file is no longer what this program read or wrote. A file that is
// gone has nothing left to lose. A file written again, even with the same
// bytes, counts as changed: the user is asked, and nothing is lost.
bool changeSurLeDisque(const QString &path, const Empreinte &empreinte)
{
    // With no known state to compare against, the file counts as unchanged and the save goes on
    // without a question.
    if (!empreinte.connue || !QFileInfo::exists(path))
        return false;
    return !memeEmpreinte(empreinteDe(path), empreinte);
}

bool memeInstant(const timespec &a, const timespec &b)
{
    return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec;
}

void affichePanneauAcces()
{
    MainWindowLink::call(mainWindowLink.panneauAcces, TexteNiveauAcces(GLNiveauAcces));
}

} // namespace

Empreinte empreinteDe(const QString &path)
{
    struct stat st
    {
    };
    if (::stat(QFile::encodeName(path).constData(), &st) != 0)
        return {};
    return {true, st.st_dev, st.st_ino, st.st_size, st.st_mtim, st.st_ctim};
}

bool memeEmpreinte(const Empreinte &a, const Empreinte &b)
{
    return a.connue == b.connue && a.appareil == b.appareil && a.inode == b.inode && a.taille == b.taille &&
           memeInstant(a.modifie, b.modifie) && memeInstant(a.change, b.change);
}

std::optional<AccesBase> accesPourOuvrir(const QString &path)
{
    BaseOuverte &base = baseOuverte();
    // Opening the open file again shares the lock already held instead of asking for a second one
    // on the same path.
    if (base.verrou && memeFichier(path, base.chemin))
        return AccesBase{base.verrou, 0};
    auto verrou = std::make_shared<Verrou>(path, 0, 0);
    if (verrou->etat() == Verrou::TenuAilleurs) {
        OrvMesgBox(Msg(525, path, texteDetenteur(verrou->detenteur())), 32 + 4, Msg(1));
        // 6 is the Yes of a message box; any other answer gives up the opening.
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
    // The new record is built before the old one is replaced, so saving under the same name, which
    // hands back the same shared lock, never lets it go in between. Only the pointer is moved out,
    // so lectureSeule can still be read below.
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
            // Yes (6) leads to another name and No (7) writes over the changed file; any other
            // answer cancels the save.
            if (GLReponseMsgBox == 6)
                return {ControleEcriture::AutreNom, {}};
            if (GLReponseMsgBox != 7)
                return {ControleEcriture::Refusee, {}};
        }
        return {ControleEcriture::Ecrire, AccesBase{base.verrou, 0}};
    }
    // Another file's lock is taken before the write and travels in the result, so it lasts until
    // prendBaseOuverte takes it over or the caller drops it.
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
