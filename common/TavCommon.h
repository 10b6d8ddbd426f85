#pragma once

// The exported interface of libTavCommon.so, in the order of its export table.
//
// Text crosses the boundary as a TavString: a pointer to the first UTF-16 code
// unit of a string whose 32-bit byte count sits just before that unit and a
// NUL unit just after the last one; it may hold NULs, and a null pointer is an
// empty text. Every TavString is made and freed by the library's allocator
// (TavAllocString, TavFreeString):
// - a text argument by value is read and left alone;
// - a text argument by reference marked "in" is left as it was; one marked
//   "out" receives a new string and the one it held is freed;
// - a text result is a new string that the caller frees.
// Truth values are 16-bit: -1 true, 0 false (TavIs64bits alone answers 1).
//
// Nothing is thrown across this boundary: an export that meets a run-time
// error records its number, description and source for the calling thread
// and returns its failure result; TavTakeError hands that record over.

#include <cstdint>

#ifdef TAVCOMMON_BUILD
#define TAVCOMMON_EXPORT __attribute__((visibility("default")))
#else
#define TAVCOMMON_EXPORT
#endif

using TavString = char16_t *;
// A top-level window's id as QWidget::winId() gives it.
using TavWindow = uintptr_t;

// Registry roots.
constexpr uint32_t kTavCurrentUser = 0x80000001u;
constexpr uint32_t kTavLocalMachine = 0x80000002u;

// The declarations live in a namespace of their own so that the program may
// keep C++ wrappers under the export names; the symbols are the plain C names.
namespace TavAbi {
extern "C" {

// 1
TAVCOMMON_EXPORT int16_t DllMain(void *module, uint32_t reason, void *reserved) noexcept;
// 2
TAVCOMMON_EXPORT int32_t TavSetRegString(uint32_t root, TavString subKey, TavString valueName, uint32_t type,
                                         TavString value) noexcept;
// 3
TAVCOMMON_EXPORT int32_t TavDelRegVal(uint32_t root, TavString subKey, TavString valueName) noexcept;
// 4
TAVCOMMON_EXPORT int16_t TavFileExists(TavString *path) noexcept;
// 5
TAVCOMMON_EXPORT int32_t TavGetWindowsVersion(int32_t *platformId, TavString *name) noexcept;
// 6
TAVCOMMON_EXPORT TavString TavStringSansAccent(TavString text) noexcept;
// 7
TAVCOMMON_EXPORT TavString TavGetPath(TavString path) noexcept;
// 8
TAVCOMMON_EXPORT TavString TavGetFileName(TavString path) noexcept;
// 9
TAVCOMMON_EXPORT TavString TavGetExtension(TavString path) noexcept;
// 10
TAVCOMMON_EXPORT TavString TavStrWithoutExt(TavString path) noexcept;
// 11
TAVCOMMON_EXPORT int16_t TavLastSubStrInStr(int16_t *start, TavString text, TavString searched) noexcept;
// 12
TAVCOMMON_EXPORT int32_t TavOpenMail(TavString link) noexcept;
// 13
TAVCOMMON_EXPORT int32_t TavOpenUrl(TavString address) noexcept;
// 14
TAVCOMMON_EXPORT int16_t TavActiveTransparence(TavWindow window) noexcept;
// 15
TAVCOMMON_EXPORT int16_t TavChangeTransparence(TavWindow window, uint32_t opacity) noexcept;
// 16
TAVCOMMON_EXPORT int16_t TavDesactiveTransparence(TavWindow window) noexcept;
// 17
TAVCOMMON_EXPORT TavString TavCheminDossier(TavWindow *owner, int32_t *folderId) noexcept;
// 18
TAVCOMMON_EXPORT int32_t TavGetScreenHeight() noexcept;
// 19
TAVCOMMON_EXPORT int32_t TavGetScreenWidth() noexcept;
// 20
TAVCOMMON_EXPORT TavString TavGetTempDir() noexcept;
// 21
TAVCOMMON_EXPORT TavString TavGetUsername() noexcept;
// 22
TAVCOMMON_EXPORT int32_t TavNumberLineInFile(TavString *path) noexcept;
// 23
TAVCOMMON_EXPORT int32_t TavGetProcesses(TavString executable) noexcept;
// 24
TAVCOMMON_EXPORT TavString TavDoubleToUnit(double *value) noexcept;
// 25
TAVCOMMON_EXPORT int16_t TavIsDir(TavString *path) noexcept;
// 26
TAVCOMMON_EXPORT int32_t TavCreateNestedFolders(TavString path) noexcept;
// 27
TAVCOMMON_EXPORT TavString TavQualifyPath(TavString *path) noexcept;
// 28
TAVCOMMON_EXPORT TavString TavTrimNull(TavString *text) noexcept;
// 29
TAVCOMMON_EXPORT TavString TavDownloadFile(TavString address) noexcept;
// 30
TAVCOMMON_EXPORT TavString TavReadFileToBuffer(TavString path, int16_t *errorNumber,
                                               TavString *errorDescription) noexcept;
// 31
TAVCOMMON_EXPORT int16_t TavIs64bits() noexcept;
// 32
TAVCOMMON_EXPORT TavString TavGetVersionInformation(TavString *fileName) noexcept;
// 33
TAVCOMMON_EXPORT TavString TavGetSystemDirectory() noexcept;

// The library's allocator: a new string of `length` UTF-16 units copied from
// `units` (null: filled with NULs); null when memory runs out.
TAVCOMMON_EXPORT TavString TavAllocString(const char16_t *units, uint32_t length) noexcept;
TAVCOMMON_EXPORT void TavFreeString(TavString text) noexcept;
// The calling thread's run-time error of the last export it called: its
// number (0 when none), description and source into the out strings; the
// record is cleared.
TAVCOMMON_EXPORT int32_t TavTakeError(TavString *description, TavString *source) noexcept;

} // extern "C"
} // namespace TavAbi

// The length in UTF-16 units of a TavString (0 for null).
inline uint32_t tavStringLength(const char16_t *text)
{
    if (!text)
        return 0;
    uint32_t bytes;
    __builtin_memcpy(&bytes, reinterpret_cast<const char *>(text) - sizeof bytes, sizeof bytes);
    return bytes / 2;
}
