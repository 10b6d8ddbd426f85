#pragma once

// How the rest of the program opens the vehicle windows: the main window's
// menu entries and toolbar button, the new-data-file question and the finder
// of references that no list holds.

#include <cstdint>

class QWidget;

// Points the record store's "create the first vehicle" hook
// (mainWindowLink.nouveauVehicule) at the vehicle window. The main window
// calls it when it fills in mainWindowLink.
void installeLiensVehicules();

// The vehicle menu entry, the toolbar button "vehicule" and the new data
// file: the vehicle window, modal.
void ouvreFrmVehicule(QWidget *owner = nullptr);
// The vehicle window opened on the vehicle of slot, for changing
// (ModeSaisie 4 while it is open).
void ouvreFrmVehiculeSurVehicule(int16_t slot, QWidget *owner = nullptr);
// The menu entry mnuChamps: the extra-field definitions, modal.
void ouvreFrmChamp(QWidget *owner = nullptr);
// The chooser of the menu entry mnuCopier: the vehicle to which an expense is
// copied. Unsold vehicles only; the answer (a display text, or "" when
// cancelled) is left in the main window's tag.
void ouvreFrmCopierCopieDepense(QWidget *owner = nullptr);
