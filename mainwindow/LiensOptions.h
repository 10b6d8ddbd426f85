#pragma once

class FlexGrid;

// Fills in what the options windows ask of the main window's grids
// (options/OptionsLink.h), and empties it again.
void installeLiensOptions(FlexGrid *carnet, FlexGrid *reparation);
void retireLiensOptions();
