#pragma once

#include "platform/VbError.h"

#include <QString>
#include <exception>
#include <utility>

// The standard error report of a procedure that traps its errors.
void GLAfficheErreur(const VbError &error, const QString &label);
// Explains a file error (and asks on 58); returns the message box's answer,
// or 0 when nothing was shown.
int GLFileErrors(const VbError &error, const QString &name);

// A non-VbError exception as the run-time error the original would have raised.
VbError toVbError(const std::exception &e);

// Runs body, reporting any error under label as the original's handlers did.
// Returns false when an error was reported.
template <typename Body>
bool GLTrap(const QString &label, Body &&body)
{
    try {
        std::forward<Body>(body)();
        return true;
    } catch (const VbError &e) {
        GLAfficheErreur(e, label);
    } catch (const std::exception &e) {
        GLAfficheErreur(toVbError(e), label);
    }
    return false;
}
