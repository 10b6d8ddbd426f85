#pragma once

#include <QSize>

class QWidget;

// Windows and the screen they show on.

// What the window's frame (title bar, borders) adds to its size: its own
// once the window manager has framed it; before that, as a dialog placing
// itself reckons, another framed window's, or a common title bar's.
QSize cadreFenetre(const QWidget &fenetre);

// The largest size the window can take and still lie whole, frame included,
// on the available area of its screen.
QSize placeSurEcran(const QWidget &fenetre);

// Moves, and if need be shrinks, a window so that it lies whole, frame
// included, on the available area of its screen.
void gardeSurEcran(QWidget &fenetre);
