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
// The number column 1 of a data row holds, as QString::toInt reads its
// trimmed text (ok false when it reads none); a row that keeps its record
// rather than its texts answers from the record, without making the text.
int numeroLigne(const FlexGrid &g, int32_t row, bool *ok = nullptr);

// While it lives, the progress of a rebuild asks once whether the splash
// window shows, not at every percent: nothing in a rebuild lets the splash
// come or go, and the walk over the top-level windows at every percent cost
// about a millisecond at each open of a large file.
class SplashPourLaReconstruction
{
public:
    SplashPourLaReconstruction();
    ~SplashPourLaReconstruction();
    SplashPourLaReconstruction(const SplashPourLaReconstruction &) = delete;
    SplashPourLaReconstruction &operator=(const SplashPourLaReconstruction &) = delete;

private:
    bool m_pose;
};

// The rows the fill-up (plein non-zero) or expense grid keeps as records take
// the date format of the moment: RefreshDate rewrites the dates of every row.
void prendFormatDate(int16_t plein);

// The rows of a rebuild, filled in order on a cleared grid: what the row
// fillers would write, kept as each row's record and line where the grid
// allows, so that the rebuild costs what the rows in view cost. The current
// cell is left to the rebuild.
class RemplissageLignes
{
public:
    explicit RemplissageLignes(int16_t plein);
    void remplit(int index, int ligne);

private:
    int16_t m_plein;
    FlexGrid *m_grille;
    bool m_differe = false;
};
