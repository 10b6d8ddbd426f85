/*
 * Answers questions about the machine: the system's name, the current user, the word size, the
 * system library folder and the version of a library file. For a version, the name is looked up in
 * this library's folder and then in the system's, the file found is checked to be ELF of the
 * machine's byte order, and its note sections are searched for the version note, whose two words
 * become four dotted numbers. The exports at the end convert the text and run these steps under
 * guarded().
 */
#include "common/mOS.h"

#include "common/mDllMain.h"
#include "common/mFichier.h"

#include <QFile>
#include <QFileInfo>

#include <dlfcn.h>
#include <elf.h>
#include <optional>
#include <pwd.h>
#include <sys/utsname.h>
#include <unistd.h>
#include <vector>

using namespace mDllMain;

namespace {
constexpr int32_t kPlatformNt = 2;

// Our own files carry their version in an ELF note that the build embeds
// (cmake/FileVersion.cpp.in): owner "Odomia", type 1, the two 32-bit words
// major << 16 | minor and patch << 16 | tweak of the version resource.
constexpr char kNoteOwner[] = "Odomia";
constexpr uint32_t kNoteFileVersion = 1;
constexpr qint64 kLargestNoteSection = 1 << 20;

struct FileVersion
{
    uint32_t mostSignificant;
    uint32_t leastSignificant;
};

// Reads the section table, then walks the notes of each note section until one matches the owner
// and type. The caller picks the 32-bit or 64-bit header types by the file's class; a short read
// of the header or table ends in nullopt.
template <typename Ehdr, typename Shdr, typename Nhdr> std::optional<FileVersion> versionNote(QFile &file)
{
    Ehdr header;
    // The caller has already read the identification bytes, which are also the start of Ehdr, so
    // reading begins again at 0.
    if (!file.seek(0) || file.read(reinterpret_cast<char *>(&header), sizeof header) != sizeof header)
        return std::nullopt;
    // The table is read straight into an array of Shdr, which works only if the file's entries
    // have exactly that size.
    if (header.e_shentsize != sizeof(Shdr) || header.e_shnum == 0)
        return std::nullopt;
    std::vector<Shdr> sections(header.e_shnum);
    const qint64 tableSize = qint64(sizeof(Shdr)) * header.e_shnum;
    if (!file.seek(header.e_shoff) || file.read(reinterpret_cast<char *>(sections.data()), tableSize) != tableSize)
        return std::nullopt;
    for (const Shdr &section : sections) {
        if (section.sh_type != SHT_NOTE || qint64(section.sh_size) > kLargestNoteSection)
            continue;
        if (!file.seek(section.sh_offset))
            continue;
        const QByteArray notes = file.read(qint64(section.sh_size));
        // Name and data are each padded to a multiple of 4. With the 12-byte note header at 0, a
        // 7-byte owner takes 8 bytes, so the data starts at 20 and, being 8 bytes long, ends at
        // 28, where the next note begins.
        const auto aligned = [](qsizetype n) { return (n + 3) & ~qsizetype(3); };
        for (qsizetype at = 0; at + qsizetype(sizeof(Nhdr)) <= notes.size();) {
            Nhdr note;
            memcpy(&note, notes.constData() + at, sizeof note);
            const qsizetype name = at + sizeof note;
            const qsizetype desc = name + aligned(note.n_namesz);
            const qsizetype next = desc + aligned(note.n_descsz);
            // Checked before name or data is touched: a note that runs past the section, or does
            // not move forward, ends the walk of this section.
            if (next > notes.size() || next <= at)
                break;
            // The owner's size counts its closing NUL, hence sizeof and not the text length.
            if (note.n_type == kNoteFileVersion && note.n_namesz == sizeof kNoteOwner && note.n_descsz >= 8 &&
                memcmp(notes.constData() + name, kNoteOwner, sizeof kNoteOwner) == 0) {
                FileVersion version;
                memcpy(&version, notes.constData() + desc, sizeof version);
                return version;
            }
            at = next;
        }
    }
    return std::nullopt;
}

std::optional<FileVersion> fileVersion(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QByteArray ident = file.read(EI_NIDENT);
    if (ident.size() != EI_NIDENT || !ident.startsWith(ELFMAG))
        return std::nullopt;
    // Headers and version words are copied into native structs without swapping bytes, so a file
    // of the other byte order is turned away here.
    const char nativeData = QSysInfo::ByteOrder == QSysInfo::LittleEndian ? ELFDATA2LSB : ELFDATA2MSB;
    if (ident[EI_DATA] != nativeData)
        return std::nullopt;
    if (ident[EI_CLASS] == ELFCLASS64)
        return versionNote<Elf64_Ehdr, Elf64_Shdr, Elf64_Nhdr>(file);
    if (ident[EI_CLASS] == ELFCLASS32)
        return versionNote<Elf32_Ehdr, Elf32_Shdr, Elf32_Nhdr>(file);
    return std::nullopt;
}

QString osReleaseName()
{
    // The second path is tried when the first cannot be opened or has no PRETTY_NAME line.
    for (const char *path : {"/etc/os-release", "/usr/lib/os-release"}) {
        QFile file(QString::fromLatin1(path));
        if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
            continue;
        while (!file.atEnd()) {
            const QString line = QString::fromUtf8(file.readLine()).trimmed();
            if (!line.startsWith(QLatin1String("PRETTY_NAME=")))
                continue;
            QString value = line.mid(12);
            // Quotes go only as a matching pair: "Name 1" in quotes gives Name 1. The size test
            // keeps a lone quote from counting as both ends.
            if (value.size() >= 2 && (value.front() == QLatin1Char('"') || value.front() == QLatin1Char('\'')) &&
                value.back() == value.front())
                value = value.mid(1, value.size() - 2);
            return value;
        }
    }
    return {};
}

// The folder that holds this library: the folder of the program's own
// libraries, which in the build tree is the program folder.
QString libraryFolder()
{
    Dl_info info{};
    // dladdr names the loaded file that contains an address; a function of our own therefore leads
    // to this library.
    if (dladdr(reinterpret_cast<void *>(&osReleaseName), &info) == 0 || !info.dli_fname)
        return {};
    return QFileInfo(QFile::decodeName(info.dli_fname)).absolutePath();
}

// The halves of a version word, each read as a signed 16-bit number.
QString versionHalves(uint32_t word)
{
    // 0x00020005 gives "2.5"; a half above 32,767 turns negative, so 0xFFFF gives "-1".
    return QString::number(int16_t(word >> 16)) + QLatin1Char('.') + QString::number(int16_t(word & 0xFFFF));
}
} // namespace

namespace mOS {

int32_t GetPlatformId()
{
    return kPlatformNt;
}

QString windowsVersionName()
{
    utsname system{};
    const QString kernel = uname(&system) == 0 ? QString::fromLocal8Bit(system.sysname) + QLatin1Char(' ') +
                                                     QString::fromLocal8Bit(system.release)
                                               : QStringLiteral("Linux");
    const QString distribution = osReleaseName();
    return distribution.isEmpty() ? kernel : distribution + QStringLiteral(", ") + kernel;
}

QString getVersionInformation(const QString &fileName)
{
    // Our libraries ship in their own folder, the system's in its library
    // folder; ours come first, as in the library search order.
    QString found;
    for (const QString &folder : {libraryFolder(), getSystemDirectory()}) {
        const QString candidate = folder + QLatin1Char('/') + fileName;
        // Without the test for an empty folder, a failed lookup would make the candidate "/name",
        // a file in the root.
        if (!folder.isEmpty() && mFichier::fileExists(candidate)) {
            found = candidate;
            break;
        }
    }
    if (found.isEmpty())
        return QStringLiteral("Fichier inconnu");
    const std::optional<FileVersion> version = fileVersion(found);
    // Reached when the file exists but is not a readable ELF file of this byte order or carries no
    // version note; a missing file has its own text above.
    if (!version)
        return QStringLiteral("Version Inconnue");
    return versionHalves(version->mostSignificant) + QLatin1Char('.') + versionHalves(version->leastSignificant);
}

QString getSystemDirectory()
{
    // The folder of the system's C library: where its shared libraries live.
    Dl_info info{};
    if (dladdr(reinterpret_cast<void *>(&::getpid), &info) == 0 || !info.dli_fname)
        return {};
    return QFileInfo(QFile::decodeName(info.dli_fname)).absolutePath();
}

} // namespace mOS

namespace TavAbi {

int32_t TavGetWindowsVersion(int32_t *platformId, TavString *name) noexcept
{
    return guarded<int32_t>(0, [&] {
        if (platformId)
            *platformId = mOS::GetPlatformId();
        const QString text = mOS::windowsVersionName();
        storeOut(name, text);
        // The result is the name's length in UTF-16 units, so 0 signals failure.
        return static_cast<int32_t>(text.size());
    });
}

TavString TavGetVersionInformation(TavString *fileName) noexcept
{
    return guarded<TavString>(
        nullptr, [&] { return toTav(mOS::getVersionInformation(fromTav(fileName ? *fileName : nullptr))); });
}

TavString TavGetSystemDirectory() noexcept
{
    return guarded<TavString>(nullptr, [&] { return toTav(mOS::getSystemDirectory()); });
}

int16_t TavIs64bits() noexcept
{
    return guarded<int16_t>(0, [&] {
        // The question the original asked: does the machine run a 64-bit system?
        if (sizeof(void *) == 8)
            return int16_t(1);
        utsname system{};
        // A 32-bit build asks the kernel: machine names such as "x86_64" contain "64", "i686" does
        // not.
        return int16_t(uname(&system) == 0 && QByteArray(system.machine).contains("64") ? 1 : 0);
    });
}

TavString TavGetUsername() noexcept
{
    return guarded<TavString>(nullptr, [&] {
        std::vector<char> buffer(16384);
        passwd entry{};
        passwd *found = nullptr;
        // An unknown user is no error for getpwuid_r: it returns 0 and leaves found null, so both
        // are tested. The name points into buffer and must be converted before the lambda ends.
        if (getpwuid_r(geteuid(), &entry, buffer.data(), buffer.size(), &found) != 0 || !found)
            return toTav(QString());
        return toTav(QString::fromLocal8Bit(found->pw_name));
    });
}

} // namespace TavAbi
