#pragma once

// What the record store asks of the places subsystem's windows. They fill
// this in when they exist; until then each service answers as if it had
// nothing to say.

#include <QString>
#include <functional>

struct ReferencesLink
{
    // Loads the window of the references that no list holds without showing
    // it, gives back the caption its count wrote (the count is its first
    // word) and unloads it.
    std::function<QString()> legendeInconnus;
};

inline ReferencesLink referencesLink;
