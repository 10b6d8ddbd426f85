#pragma once

// The library's frame: its strings and its per-thread error record, shared by
// every module. Each export runs its body through guarded(), so that no
// exception leaves the library.

#include "common/TavCommon.h"
#include "platform/VbError.h"

#include <QString>

namespace mDllMain {

// A TavString as a QString (null: ""), and a new TavString of a QString.
QString fromTav(const char16_t *text);
TavString toTav(const QString &text);
// Stores a new string in an out argument and frees the one it held.
void storeOut(TavString *slot, const QString &text);

void clearError();
// Records the exception being handled (call inside a catch block only).
void recordCurrentException() noexcept;

// The 16-bit positions and lengths of the original overflow beyond 32,767.
constexpr int kMaxPosition = 32767;
void checkPosition(qsizetype position);

template <typename Result, typename Body> Result guarded(Result failure, Body &&body) noexcept
{
    try {
        clearError();
        return body();
    } catch (...) {
        recordCurrentException();
    }
    return failure;
}

} // namespace mDllMain
