// The library's entry routine, its string allocator and its error record.
#include "common/mDllMain.h"

#include <cstdlib>
#include <cstring>
#include <new>
#include <stdexcept>
#include <utility>

namespace {
constexpr uint32_t kProcessAttach = 1;

struct ErrorRecord
{
    int32_t number = 0;
    QString description;
    QString source;
};

// Each calling thread has its own record, as it had its own error object.
thread_local ErrorRecord lastError;

void record(int32_t number, const QString &description, const QString &source)
{
    lastError.number = number;
    // An empty description is replaced by the standard text for the number, so
    // recordCurrentException can pass {} for errors that bring no wording of their own.
    lastError.description = description.isEmpty() ? VbError::standardDescription(number) : description;
    lastError.source = source.isEmpty() ? QStringLiteral("TavCommon") : source;
}
} // namespace

namespace mDllMain {

QString fromTav(const char16_t *text)
{
    if (!text)
        return {};
    // The length comes from the byte count in front of the text, not from a search for NUL, so
    // NULs inside the text survive. QString copies the units and keeps no hold on the caller's
    // string.
    return QString(reinterpret_cast<const QChar *>(text), tavStringLength(text));
}

TavString toTav(const QString &text)
{
    TavString made =
        TavAbi::TavAllocString(reinterpret_cast<const char16_t *>(text.utf16()), static_cast<uint32_t>(text.size()));
    // An empty text still gets a block of its own, so null here can only mean that the allocation
    // failed.
    if (!made)
        throw std::bad_alloc();
    return made;
}

void storeOut(TavString *slot, const QString &text)
{
    if (!slot)
        return;
    // The new string is made before the old one is freed: if toTav throws, the slot still holds
    // its previous, valid string.
    TavString made = toTav(text);
    TavAbi::TavFreeString(*slot);
    *slot = made;
}

void clearError()
{
    lastError = ErrorRecord();
}

void recordCurrentException() noexcept
{
    try {
        try {
            // Rethrowing lets the handlers below sort the exception by type. The standard types
            // must stand before std::exception, their base, or it would take them all.
            throw;
        } catch (const VbError &e) {
            record(e.number(), e.description(), e.source());
        } catch (const std::bad_alloc &) {
            record(VbErr::kOutOfMemory, {}, {});
        } catch (const std::out_of_range &) {
            record(VbErr::kSubscriptOutOfRange, {}, {});
        } catch (const std::overflow_error &) {
            record(VbErr::kOverflow, {}, {});
        } catch (const std::exception &e) {
            record(VbErr::kInvalidCall, QString::fromLocal8Bit(e.what()), {});
        } catch (...) {
            record(VbErr::kInvalidCall, {}, {});
        }
    } catch (...) {
        // Out of memory while recording: keep at least the number.
        lastError.number = VbErr::kOutOfMemory;
    }
}

void checkPosition(qsizetype position)
{
    // 32,767 itself passes; 32,768 raises the overflow error.
    if (position > kMaxPosition)
        throw VbError(VbErr::kOverflow);
}

} // namespace mDllMain

namespace TavAbi {

int16_t DllMain(void *, uint32_t reason, void *) noexcept
{
    // Nothing to set up or keep: the library holds no state between calls.
    return reason == kProcessAttach ? -1 : 0;
}

TavString TavAllocString(const char16_t *units, uint32_t length) noexcept
{
    // The 6 bytes are the 4-byte count and the 2-byte closing NUL. The largest length let through,
    // 2,147,483,644, needs 4,294,967,294 bytes in total, which still fits in 32 bits.
    if (length > (UINT32_MAX - 6) / 2)
        return nullptr;
    const uint32_t bytes = length * 2;
    char *block = static_cast<char *>(std::malloc(sizeof(uint32_t) + bytes + sizeof(char16_t)));
    if (!block)
        return nullptr;
    std::memcpy(block, &bytes, sizeof bytes);
    auto *text = reinterpret_cast<char16_t *>(block + sizeof(uint32_t));
    if (units)
        std::memcpy(text, units, bytes);
    else
        std::memset(text, 0, bytes);
    text[length] = u'\0';
    return text;
}

void TavFreeString(TavString text) noexcept
{
    // The block starts four bytes before the text, and free() needs that address, so only strings
    // from TavAllocString may come here.
    if (text)
        std::free(reinterpret_cast<char *>(text) - sizeof(uint32_t));
}

int32_t TavTakeError(TavString *description, TavString *source) noexcept
{
    // The record is emptied before the strings are stored, so it is cleared even when storing them
    // fails.
    const ErrorRecord taken = std::exchange(lastError, ErrorRecord());
    try {
        mDllMain::storeOut(description, taken.description);
        mDllMain::storeOut(source, taken.source);
    } catch (...) {
        // The number still tells the caller what happened.
    }
    return taken.number;
}

} // namespace TavAbi
