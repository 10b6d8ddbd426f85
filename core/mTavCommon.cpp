/*
 * Loads the TavCommon library at the first call that needs it and forwards each wrapper to the
 * export of the same purpose. TAV_BIND finds the export and returns it with the library's
 * allocator, free function and error reader. Texts cross as TavText objects, which own a library
 * string and free it with the library's own function. After the export returns, its recorded error
 * is read and thrown as VbError before any result reaches the caller. The loaded handle and the
 * addresses found are shared by all threads under one mutex.
 */
#include "core/mTavCommon.h"

#include "common/TavCommon.h"
#include "platform/Paths.h"
#include "platform/VbError.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QUrl>

#include <algorithm>
#include <dlfcn.h>
#include <link.h>
#include <mutex>

// Text crosses as it stands: our import path converts nothing, so no widening or narrowing is needed.

namespace {
const QString kProductName = QStringLiteral("Odomia");
// LancerAvecWindows writes under this key and NePasLancerAvecWindows deletes from it; both must
// use the same key and value name.
const QString kRunKey = QStringLiteral("Software\\Microsoft\\Windows\\CurrentVersion\\Run");

using AllocFn = decltype(&TavAbi::TavAllocString);
using FreeFn = decltype(&TavAbi::TavFreeString);
using TakeErrorFn = decltype(&TavAbi::TavTakeError);

// The library's allocator and error record, bound with the first export.
struct Frame
{
    AllocFn alloc = nullptr;
    FreeFn free = nullptr;
    TakeErrorFn takeError = nullptr;
};

// Shared state; everything below the lock is read and changed only while it is held.
struct Binding
{
    std::mutex lock;
    QString fileName = QStringLiteral("libTavCommon.so");
    void *library = nullptr;
    // Addresses already found, by export name. Failures are not kept, so a missing export is
    // looked up again at the next call.
    QHash<QByteArray, void *> exports;
};

Binding &binding()
{
    // Built at first use, which the language makes safe against two threads arriving together.
    static Binding b;
    return b;
}

// The folders the loader searches for a bare name: LD_LIBRARY_PATH's, those
// the libraries already loaded came from (its cache and configured folders),
// and its defaults.
QStringList systemLibraryFolders()
{
    QStringList folders = qEnvironmentVariable("LD_LIBRARY_PATH").split(QLatin1Char(':'), Qt::SkipEmptyParts);
    dl_iterate_phdr(
        [](dl_phdr_info *info, size_t, void *data) {
            // The main program is reported with an empty name and has no folder to add here.
            if (info->dlpi_name && *info->dlpi_name)
                static_cast<QStringList *>(data)->append(QFileInfo(QFile::decodeName(info->dlpi_name)).absolutePath());
            // Zero tells dl_iterate_phdr to go on to the next library.
            return 0;
        },
        &folders);
    folders << QStringLiteral("/lib") << QStringLiteral("/usr/lib");
    folders.removeDuplicates();
    return folders;
}

// Whether the file is there decides between "not found" and "cannot load":
// dlerror()'s text is translated by the C library, so it is never read.
bool foundBySystemSearch(const QString &fileName)
{
    const QStringList folders = systemLibraryFolders();
    return std::any_of(folders.cbegin(), folders.cend(),
                       [&](const QString &folder) { return QFileInfo::exists(folder + QLatin1Char('/') + fileName); });
}

// The program's folder first, then the system's search order. The library
// stays loaded until the program ends.
void *library(Binding &b)
{
    if (b.library)
        return b.library;
    const QString own = Paths::libraryFolder() + QLatin1Char('/') + b.fileName;
    const bool inProgramFolder = QFileInfo::exists(own);
    // A full path loads exactly that file, while a bare name makes dlopen search. RTLD_NOW
    // resolves all functions at once, so a missing dependency fails here and not in the middle of
    // a later call; RTLD_LOCAL keeps the library's symbols from serving libraries loaded
    // afterwards.
    b.library = dlopen(QFile::encodeName(inProgramFolder ? own : b.fileName).constData(), RTLD_NOW | RTLD_LOCAL);
    if (b.library)
        return b.library;
    // Called only to clear the pending error; its text is dropped.
    dlerror();
    if (!inProgramFolder && !foundBySystemSearch(b.fileName))
        throw VbError(VbErr::kFileNotFound, QStringLiteral("File not found: %1").arg(b.fileName));
    // The file exists but did not load. The handle stays null, so the next call tries again.
    throw VbError(VbErr::kCantLoadDll);
}

// The caller must hold b.lock, since both the handle and the table may change.
void *locate(Binding &b, const char *name)
{
    if (void *known = b.exports.value(name))
        return known;
    void *handle = library(b);
    void *address = dlsym(handle, name);
    if (!address)
        throw VbError(VbErr::kFunctionNotFound,
                      QStringLiteral("Can't find DLL entry point %1 in %2").arg(QLatin1String(name), b.fileName));
    b.exports.insert(name, address);
    return address;
}

// An export with the support functions of the same library, copied out so that a call needs no
// lock once it is bound.
template <typename Fn> struct Bound
{
    Fn call;
    Frame frame;
};

// Each export is located by its name at its own first call.
template <typename Fn> Bound<Fn> bind(const char *name)
{
    Binding &b = binding();
    // Held while binding only: the export itself runs after the release, so a slow call does not
    // block other threads.
    const std::lock_guard<std::mutex> guard(b.lock);
    Bound<Fn> bound;
    // Looked up before the three support functions, so that a missing export is reported under its
    // own name first.
    bound.call = reinterpret_cast<Fn>(locate(b, name));
    bound.frame.alloc = reinterpret_cast<AllocFn>(locate(b, "TavAllocString"));
    bound.frame.free = reinterpret_cast<FreeFn>(locate(b, "TavFreeString"));
    bound.frame.takeError = reinterpret_cast<TakeErrorFn>(locate(b, "TavTakeError"));
    return bound;
}

// Takes the type and the name from one word, so they cannot differ: TAV_BIND(TavGetPath) becomes
// bind<decltype(&TavAbi::TavGetPath)>("TavGetPath").
#define TAV_BIND(name) bind<decltype(&TavAbi::name)>(#name)

// A string of the library's allocator, freed by the library when done.
class TavText
{
public:
    explicit TavText(const Frame &frame) : m_free(frame.free) {}
    TavText(const Frame &frame, const QString &text) : m_free(frame.free)
    {
        // The length is counted in UTF-16 units, not in characters: one outside the basic plane
        // counts as 2.
        m_text = frame.alloc(reinterpret_cast<const char16_t *>(text.utf16()), static_cast<uint32_t>(text.size()));
        if (!m_text)
            throw VbError(VbErr::kOutOfMemory);
    }
    // Takes over a string that an export returned; from then on the destructor frees it.
    static TavText adopt(const Frame &frame, TavString text)
    {
        TavText owned(frame);
        owned.m_text = text;
        return owned;
    }
    // The source is left null, so that only one of the two objects frees the string.
    TavText(TavText &&other) noexcept : m_free(other.m_free), m_text(std::exchange(other.m_text, nullptr)) {}
    TavText(const TavText &) = delete;
    TavText &operator=(const TavText &) = delete;
    ~TavText()
    {
        if (m_text)
            m_free(m_text);
    }

    TavString get() const { return m_text; }
    // Lets an export write the pointer itself; the destructor frees whatever string is held
    // afterwards.
    TavString *ref() { return &m_text; }
    QString text() const
    {
        // Copies the text, so the result outlives the library's string. A null string reads as
        // empty.
        return m_text ? QString(reinterpret_cast<const QChar *>(m_text), tavStringLength(m_text)) : QString();
    }

private:
    FreeFn m_free;
    TavString m_text = nullptr;
};

// The run-time error the export recorded, raised in the caller.
void raiseLibraryError(const Frame &frame)
{
    TavText description(frame);
    TavText source(frame);
    const int32_t number = frame.takeError(description.ref(), source.ref());
    if (number != 0)
        throw VbError(number, description.text(), source.text());
}

// The export's call is written as the argument, so it has finished before the error is read in the
// body.
template <typename T> T checked(const Frame &frame, T result)
{
    raiseLibraryError(frame);
    return result;
}

QString textResult(const Frame &frame, TavString result)
{
    // Owned before the error check, so that the string is freed even when the check throws.
    const TavText owned = TavText::adopt(frame, result);
    raiseLibraryError(frame);
    return owned.text();
}

// Text in, text out, both by value.
template <typename Fn> QString textCall(const Bound<Fn> &tav, const QString &text)
{
    const TavText argument(tav.frame, text);
    return textResult(tav.frame, tav.call(argument.get()));
}

// Text in by reference, left as it was.
template <typename Fn> auto referenceCall(const Bound<Fn> &tav, const QString &text)
{
    TavText argument(tav.frame, text);
    return tav.call(argument.ref());
}
} // namespace

bool FileExists(const QString &path)
{
    const auto tav = TAV_BIND(TavFileExists);
    return checked(tav.frame, referenceCall(tav, path)) != 0;
}

QString GetPath(const QString &path)
{
    return textCall(TAV_BIND(TavGetPath), path);
}

QString GetFileName(const QString &path)
{
    return textCall(TAV_BIND(TavGetFileName), path);
}

QString GetExtension(const QString &path)
{
    return textCall(TAV_BIND(TavGetExtension), path);
}

QString StrWithoutExt(const QString &path)
{
    return textCall(TAV_BIND(TavStrWithoutExt), path);
}

int32_t NumberLineInFile(const QString &path)
{
    const auto tav = TAV_BIND(TavNumberLineInFile);
    return checked(tav.frame, referenceCall(tav, path));
}

QString GetTempDir()
{
    const auto tav = TAV_BIND(TavGetTempDir);
    return textResult(tav.frame, tav.call());
}

QString CheminDossier(int32_t folderId)
{
    const auto tav = TAV_BIND(TavCheminDossier);
    // No owner window is given.
    TavWindow owner = 0;
    return textResult(tav.frame, tav.call(&owner, &folderId));
}

QString GetWindowsVersion(int32_t &platformId)
{
    const auto tav = TAV_BIND(TavGetWindowsVersion);
    // The name goes in as a text of 255 null characters, and what the variable holds after the
    // call is returned without trimming. platformId is the caller's own variable and may be
    // written even when an error is then raised.
    TavText name(tav.frame, QString(255, QChar(0)));
    tav.call(&platformId, name.ref());
    raiseLibraryError(tav.frame);
    return name.text();
}

QString GetVersionInformation(const QString &fileName)
{
    const auto tav = TAV_BIND(TavGetVersionInformation);
    TavText name(tav.frame, fileName);
    return textResult(tav.frame, tav.call(name.ref()));
}

QString GetUsername()
{
    const auto tav = TAV_BIND(TavGetUsername);
    return textResult(tav.frame, tav.call());
}

void LancerAvecWindows()
{
    const auto tav = TAV_BIND(TavSetRegString);
    // The program's path quoted, so that a folder with blanks starts this
    // program and no other.
    QString program = Paths::executable();
    // Done before the outer quotes are added, or those would be tripled too. A path a"b gives
    // "a"""b" /hide, and a plain /opt/x gives "/opt/x" /hide.
    program.replace(QLatin1Char('"'), QStringLiteral("\"\"\""));
    const QString command = QLatin1Char('"') + program + QStringLiteral("\" /hide");
    const TavText key(tav.frame, kRunKey);
    const TavText name(tav.frame, kProductName);
    const TavText value(tav.frame, command);
    tav.call(kTavCurrentUser, key.get(), name.get(), 1, value.get());
    raiseLibraryError(tav.frame);
}

void NePasLancerAvecWindows()
{
    const auto tav = TAV_BIND(TavDelRegVal);
    const TavText key(tav.frame, kRunKey);
    const TavText name(tav.frame, kProductName);
    tav.call(kTavCurrentUser, key.get(), name.get());
    raiseLibraryError(tav.frame);
}

QString StringSansAccent(const QString &text)
{
    return textCall(TAV_BIND(TavStringSansAccent), text);
}

int16_t LastSubStrInStr(int16_t start, const QString &text, const QString &searched)
{
    const auto tav = TAV_BIND(TavLastSubStrInStr);
    const TavText inText(tav.frame, text);
    const TavText inSearched(tav.frame, searched);
    // start is this function's own copy, so the caller's variable stays as it was even though the
    // export gets its address.
    return checked(tav.frame, tav.call(&start, inText.get(), inSearched.get()));
}

QString DoubleToUnit(double value)
{
    const auto tav = TAV_BIND(TavDoubleToUnit);
    // The export divides the variable it is given: a copy keeps the caller's.
    double scratch = value;
    return textResult(tav.frame, tav.call(&scratch));
}

void OpenMail(const QString &address)
{
    const auto tav = TAV_BIND(TavOpenMail);
    // Encoded, so that the address stays one address and the subject one text.
    const QString subject = QStringLiteral("%1 v%2.%3.%4")
                                .arg(kProductName)
                                .arg(ODOMIA_VERSION_MAJOR)
                                .arg(ODOMIA_VERSION_MINOR)
                                .arg(ODOMIA_VERSION_PATCH);
    // Only "@" is exempted from encoding. An address "a b@c" becomes a%20b@c, and a "?" becomes
    // %3F, so it cannot begin the subject part early.
    const QString link = QStringLiteral("mailto:") + QString::fromLatin1(QUrl::toPercentEncoding(address, "@")) +
                         QStringLiteral("?subject=") + QString::fromLatin1(QUrl::toPercentEncoding(subject));
    const TavText argument(tav.frame, link);
    tav.call(argument.get());
    raiseLibraryError(tav.frame);
}

void OpenUrl(const QString &address)
{
    const auto tav = TAV_BIND(TavOpenUrl);
    // Passed on unchanged, with no encoding as in OpenMail, so the caller supplies the address in
    // its final form.
    const TavText argument(tav.frame, address);
    tav.call(argument.get());
    raiseLibraryError(tav.frame);
}

QString DownloadToFile(const QString &address)
{
    return textCall(TAV_BIND(TavDownloadFile), address);
}

int32_t GetScreenWidth()
{
    const auto tav = TAV_BIND(TavGetScreenWidth);
    return checked(tav.frame, tav.call());
}

int32_t GetScreenHeight()
{
    const auto tav = TAV_BIND(TavGetScreenHeight);
    return checked(tav.frame, tav.call());
}

int32_t GetProcesses(const QString &executable)
{
    const auto tav = TAV_BIND(TavGetProcesses);
    const TavText argument(tav.frame, executable);
    return checked(tav.frame, tav.call(argument.get()));
}

int16_t TavActiveTransparence(quintptr window)
{
    const auto tav = TAV_BIND(TavActiveTransparence);
    return checked(tav.frame, tav.call(window));
}

int16_t TavChangeTransparence(quintptr window, int32_t opacity)
{
    const auto tav = TAV_BIND(TavChangeTransparence);
    // The caller keeps opacity within 0 to 255: the cast would turn -1 into 4294967295.
    return checked(tav.frame, tav.call(window, static_cast<uint32_t>(opacity)));
}

int16_t TavDesactiveTransparence(quintptr window)
{
    const auto tav = TAV_BIND(TavDesactiveTransparence);
    return checked(tav.frame, tav.call(window));
}

int16_t TavIs64bits()
{
    const auto tav = TAV_BIND(TavIs64bits);
    return checked(tav.frame, tav.call());
}

QString TavGetSystemDirectory()
{
    const auto tav = TAV_BIND(TavGetSystemDirectory);
    return textResult(tav.frame, tav.call());
}

// The old library is forgotten but not closed, so functions already bound by calls under way stay
// valid.
void resetTavCommonBindings(const QString &libraryFileName)
{
    Binding &b = binding();
    const std::lock_guard<std::mutex> guard(b.lock);
    // Strings still in flight keep the free function they were made with.
    b.library = nullptr;
    // Cleared together with the handle, or locate would go on returning addresses of the previous
    // library.
    b.exports.clear();
    b.fileName = libraryFileName;
}
