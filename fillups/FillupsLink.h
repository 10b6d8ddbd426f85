#pragma once

// What the fill-up window asks of the reference-list windows that are not
// built yet: the map window and the city picker. Each fills its entry in when
// it lands; until then the map and city buttons stay disabled.

#include <QString>
#include <functional>
#include <utility>

class QDialog;

struct FillupsLink
{
    // The map window in its entry-window mode (GLModeCarte 1) for the country
    // GLPaysDef, shown modally over the entry window.
    std::function<void(QDialog *entryWindow)> carte;
    // The city picker for the entry window, tagged "plein", "reparation" or
    // "entretien", its country combo set to countryText, shown modally.
    std::function<void(QDialog *entryWindow, const QString &tag, const QString &countryText)> ville;

    template <typename Hook, typename... Args> static void call(const Hook &hook, Args &&...args)
    {
        if (hook)
            hook(std::forward<Args>(args)...);
    }
};

inline FillupsLink fillupsLink;
