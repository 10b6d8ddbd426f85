#include "common/mFichier.h"

#include "common/mDllMain.h"
#include "platform/Cp1252.h"
#include "platform/Paths.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace mDllMain;

namespace {
qsizetype lastSeparator(const QString &path)
{
    return std::max(path.lastIndexOf(QLatin1Char('/')), path.lastIndexOf(QLatin1Char('\\')));
}

bool isSeparator(QChar c)
{
    return c == QLatin1Char('/') || c == QLatin1Char('\\');
}

// A path that the system would cut at a NUL names another file: refused.
bool usablePath(const QString &path)
{
    return !path.isEmpty() && !path.contains(QChar(0));
}

// SplitFirst: the text up to and including the first separator, which the
// path loses; "" and the path untouched when there is none.
QString SplitFirst(QString &path, const QString &separator)
{
    const qsizetype at = path.indexOf(separator);
    if (at < 0)
        return {};
    const QString first = path.left(at + separator.size());
    path.remove(0, at + separator.size());
    return first;
}

// The run-time error the original reported for a failed file call (errno).
int fileErrorNumber(int error)
{
    switch (error) {
    case ENOENT:
    case ENOTDIR:
        return VbErr::kPathNotFound;
    case ETXTBSY:
    case EBUSY:
        return VbErr::kPermissionDenied;
    case ENOSPC:
    case EDQUOT:
        return VbErr::kDiskFull;
    case ENAMETOOLONG:
        return VbErr::kBadFileNameOrNumber;
    default:
        // Access refused, a folder, a read-only disk: what Open reported for them.
        return VbErr::kPathFileAccess;
    }
}

class FileDescriptor
{
public:
    explicit FileDescriptor(int fd) : m_fd(fd) {}
    ~FileDescriptor()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    FileDescriptor(const FileDescriptor &) = delete;
    FileDescriptor &operator=(const FileDescriptor &) = delete;
    int get() const { return m_fd; }

private:
    int m_fd;
};
} // namespace

namespace mFichier {

bool fileExists(const QString &path)
{
    return usablePath(path) && QFileInfo::exists(path);
}

bool isDir(const QString &path)
{
    if (!fileExists(path))
        return false;
    // A symbolic link stands where the original saw a folder with further
    // attribute bits (a reparse point): not a plain folder.
    const QFileInfo info(path);
    return info.isDir() && !info.isSymLink();
}

QString readFileToBuffer(const QString &path)
{
    if (path.isEmpty())
        throw VbError(VbErr::kPathFileAccess);
    if (path.contains(QChar(0)))
        throw VbError(VbErr::kBadFileNameOrNumber);
    const QByteArray native = QFile::encodeName(path);
    FileDescriptor file(::open(native.constData(), O_RDONLY | O_CLOEXEC));
    if (file.get() < 0) {
        const int openError = errno;
        if (openError != ENOENT)
            throw VbError(fileErrorNumber(openError));
        // Opened for binary access, a missing file comes into being, empty.
        const int made = ::open(native.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (made < 0)
            throw VbError(fileErrorNumber(errno));
        ::close(made);
        return {};
    }
    struct stat status
    {
    };
    if (::fstat(file.get(), &status) != 0)
        throw VbError(fileErrorNumber(errno));
    if (S_ISDIR(status.st_mode))
        throw VbError(VbErr::kPathFileAccess);
    QByteArray bytes;
    char chunk[65536];
    for (;;) {
        const ssize_t got = ::read(file.get(), chunk, sizeof chunk);
        if (got < 0) {
            if (errno == EINTR)
                continue;
            throw VbError(VbErr::kDeviceIoError);
        }
        if (got == 0)
            break;
        bytes.append(chunk, got);
    }
    return Cp1252::decode(bytes);
}

int32_t numberLineInFile(const QString &path)
{
    if (!fileExists(path))
        return 0;
    QString text;
    try {
        text = readFileToBuffer(path);
    } catch (const VbError &) {
        return 0;
    }
    // Split of an empty text gives no piece at all.
    if (text.isEmpty())
        return -1;
    const qsizetype pairs = text.count(QStringLiteral("\r\n"));
    return static_cast<int32_t>(pairs != 0 ? pairs : text.count(QLatin1Char('\n')));
}

QString qualifyPath(const QString &path)
{
    if (!path.isEmpty() && isSeparator(path.back()))
        return path;
    return path + QLatin1Char('/');
}

QString cheminDossier(int32_t folderId)
{
    // The shell's folder identifiers for the user's own folders.
    QStandardPaths::StandardLocation location;
    switch (folderId) {
    case 0: // desktop
    case 16:
        location = QStandardPaths::DesktopLocation;
        break;
    case 5: // documents
        location = QStandardPaths::DocumentsLocation;
        break;
    case 13:
        location = QStandardPaths::MusicLocation;
        break;
    case 14:
        location = QStandardPaths::MoviesLocation;
        break;
    case 26: // roaming application data
        location = QStandardPaths::GenericConfigLocation;
        break;
    case 28: // local application data
        location = QStandardPaths::GenericDataLocation;
        break;
    case 39:
        location = QStandardPaths::PicturesLocation;
        break;
    case 40: // the user's profile
        location = QStandardPaths::HomeLocation;
        break;
    default:
        return {};
    }
    const bool ownFolder =
        location != QStandardPaths::GenericConfigLocation && location != QStandardPaths::GenericDataLocation;
    QString folder = ownFolder ? Paths::userFolder(location) : QStandardPaths::writableLocation(location);
    while (folder.size() > 1 && folder.endsWith(QLatin1Char('/')))
        folder.chop(1);
    return folder;
}

QString getTempDir()
{
    return qualifyPath(QDir::tempPath());
}

QString getPath(const QString &path)
{
    checkPosition(path.size());
    const qsizetype at = lastSeparator(path);
    return at > 0 ? path.left(at) : QString();
}

QString getFileName(const QString &path)
{
    checkPosition(path.size());
    const qsizetype at = lastSeparator(path);
    return at >= 0 && at < path.size() - 1 ? path.mid(at + 1) : QString();
}

QString getExtension(const QString &path)
{
    checkPosition(path.size());
    const qsizetype at = path.lastIndexOf(QLatin1Char('.'));
    return at >= 0 ? path.mid(at + 1) : QString();
}

QString strWithoutExt(const QString &path)
{
    checkPosition(path.size());
    const qsizetype at = path.lastIndexOf(QLatin1Char('.'));
    return at >= 0 ? path.left(at) : path;
}

bool createNestedFolders(const QString &path)
{
    QString rest = qualifyPath(path);
    rest.replace(QLatin1Char('\\'), QLatin1Char('/'));
    // One root and no drives here: a path with no root of its own is made from
    // the root, as the original made it from the root of the current drive.
    QString built = rest.startsWith(QLatin1Char('/')) ? SplitFirst(rest, QStringLiteral("/")) : QStringLiteral("/");
    QDir folders;
    do {
        built += SplitFirst(rest, QStringLiteral("/"));
        // A level that exists or cannot be made is passed over.
        folders.mkdir(built);
    } while (!rest.isEmpty());
    return QFileInfo(built).isDir();
}

} // namespace mFichier

namespace TavAbi {

int16_t TavFileExists(TavString *path) noexcept
{
    return guarded<int16_t>(0, [&] { return mFichier::fileExists(fromTav(path ? *path : nullptr)) ? -1 : 0; });
}

TavString TavGetPath(TavString path) noexcept
{
    return guarded<TavString>(nullptr, [&] { return toTav(mFichier::getPath(fromTav(path))); });
}

TavString TavGetFileName(TavString path) noexcept
{
    return guarded<TavString>(nullptr, [&] { return toTav(mFichier::getFileName(fromTav(path))); });
}

TavString TavGetExtension(TavString path) noexcept
{
    return guarded<TavString>(nullptr, [&] { return toTav(mFichier::getExtension(fromTav(path))); });
}

TavString TavStrWithoutExt(TavString path) noexcept
{
    return guarded<TavString>(nullptr, [&] { return toTav(mFichier::strWithoutExt(fromTav(path))); });
}

TavString TavCheminDossier(TavWindow *, int32_t *folderId) noexcept
{
    // No window of ours is shown for a known folder: the owner is not needed.
    return guarded<TavString>(nullptr, [&] { return toTav(mFichier::cheminDossier(folderId ? *folderId : -1)); });
}

TavString TavGetTempDir() noexcept
{
    return guarded<TavString>(nullptr, [&] { return toTav(mFichier::getTempDir()); });
}

int32_t TavNumberLineInFile(TavString *path) noexcept
{
    return guarded<int32_t>(0, [&] { return mFichier::numberLineInFile(fromTav(path ? *path : nullptr)); });
}

int16_t TavIsDir(TavString *path) noexcept
{
    return guarded<int16_t>(0, [&] { return mFichier::isDir(fromTav(path ? *path : nullptr)) ? -1 : 0; });
}

int32_t TavCreateNestedFolders(TavString path) noexcept
{
    return guarded<int32_t>(0, [&] { return mFichier::createNestedFolders(fromTav(path)) ? -1 : 0; });
}

TavString TavQualifyPath(TavString *path) noexcept
{
    return guarded<TavString>(nullptr, [&] { return toTav(mFichier::qualifyPath(fromTav(path ? *path : nullptr))); });
}

TavString TavReadFileToBuffer(TavString path, int16_t *errorNumber, TavString *errorDescription) noexcept
{
    return guarded<TavString>(nullptr, [&] {
        try {
            return toTav(mFichier::readFileToBuffer(fromTav(path)));
        } catch (const VbError &e) {
            // Trapped here: the error goes to the out arguments, not to the caller.
            if (errorNumber)
                *errorNumber = static_cast<int16_t>(e.number());
            storeOut(errorDescription, e.description());
            return toTav(QString());
        }
    });
}

} // namespace TavAbi
