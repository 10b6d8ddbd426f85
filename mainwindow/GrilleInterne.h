#pragma once

// What the parts of the grid module share and no one else needs.

#include <cstdint>

class FlexGrid;

// Hides the two record grids and shows the progress bar, or the other way round.
void montreGrilles(bool visibles);
// The row fillers keep the record-number index of the grid up to date.
void noteLigneGrille(int16_t plein, const FlexGrid *g, int32_t numero, int32_t ligne);
// A grid just cleared: its index is empty and up to date.
void videIndexGrille(int16_t plein, const FlexGrid *g);
