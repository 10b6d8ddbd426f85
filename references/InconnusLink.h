#pragma once

// What the finder of unknown references asks of the main window: opening a
// fill-up or an expense record in its entry window (ModeSaisie 4 on the row
// GLIndexPlein or GLIndexReparation). The main window fills it in.

#include <functional>

class QWidget;

struct InconnusLink
{
    std::function<void()> mnuNouveauPlein_Click;
    std::function<void()> mnuReparation_Click;
};

inline InconnusLink inconnusLink;
