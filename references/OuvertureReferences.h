#pragma once

// How the rest of the program opens the windows of the reference lists,
// places and maps: the main window's menu entries and toolbar key, the map
// and city buttons of the entry windows, and the record store's services.

#include <cstdint>

class QWidget;

// Fills the hooks that wait for these windows: the entry windows' map and
// city buttons, the record store's count of unknown references and the
// silent count after a load. The main window calls it when it fills in
// mainWindowLink.
void installeLiensReferences();

// The menu entries of the seven lists: the editor for list 1 to 7, modal.
void ouvreFrmParcours(int16_t liste, QWidget *owner = nullptr);
// The map window in the mode GLModeCarte holds, modal.
void ouvreFrmDefinitionCarte(QWidget *owner = nullptr);
// The menu entry "&Carte des pleins / frais ..." and the toolbar key "Carte".
void mnuCartePleins_Click(QWidget *owner = nullptr);
// The menu entry "champs inconnus": the finder, not modal, owned by the main
// window; a second choice brings the open one forward.
void mnuInconnu_Click(QWidget *owner = nullptr);
