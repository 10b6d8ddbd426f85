#pragma once

// How a click on a header of the fill-up or expense grid sorts: the sort
// class of a column found from its title, the sort marker of the header, and
// the keys of the columns sorted as numbers. Those keys come from the records
// the rows show (column 1 holds the record number), never from the cells'
// formatted texts ("12,50 €", "1 234", a date, "(350)").

#include "store/dataBase.h"

#include <QString>
#include <cstdint>
#include <optional>
#include <vector>

class FlexGrid;

enum class ClasseTri {
    Aucune,  // the title is no column's: nothing is sorted
    CommeLu, // the grid's own sort as read (texts as texts, numbers as numbers)
    Nombres, // the records' values
};

struct TriColonne
{
    ClasseTri classe = ClasseTri::Aucune;
    // The built-in column code, or kCodeChamp + the definition's index for an
    // extra field; 0 when the title matched nothing.
    int16_t code = 0;
};

// The sort of a header title (without its marker) of the fill-up (plein
// non-zero) or the expense grid, compared in capitals: the built-in titles
// sorted as read, then those sorted as numbers, then the names of the
// extra-field definitions (list and date fields as read, number fields as
// numbers). Among definitions of the same name, the one that codeDeColonne
// names wins, else the first.
TriColonne classeTriEnTete(int16_t plein, const QString &enTete, int16_t codeDeColonne = 0);


// The number a column sorted as numbers orders the record at index (row of
// its table) by; nothing when the record has no value there (no consumption,
// no odometer on an expense, an extra field left empty or unreadable). The
// date column orders by the record's place in its table, which is the
// chronological order.
std::optional<double> cleTriPlein(int16_t code, int index);
std::optional<double> cleTriReparation(int16_t code, int index);

// One key per data row of a grid (rows 1 to Rows - 1), from the record that
// the row's record number names; NaN where there is no value.
std::vector<double> clesTriGrille(int16_t plein, int16_t code, const FlexGrid &g);
