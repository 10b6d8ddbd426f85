#pragma once

// The empty log sheet: a title, eight column headings and a ruled grid of
// sixteen rows for writing fill-ups by hand, on one page.

#include "platform/Printer.h"

#include <QLineF>
#include <QPointF>
#include <array>
#include <vector>

// Where the sheet's headings and rules go, in twips, for the left margin x0,
// the heading row y and the unit u.
struct TableauVierge
{
    std::array<int, 8> titres{};      // message of each heading
    std::array<QPointF, 8> entetes{}; // where each heading starts
    std::vector<QLineF> traits;       // 17 horizontal rules, then 9 vertical ones
};
TableauVierge geometrieTableauVierge(double x0, double y, double u);

// The unit of the sheet: the width of "X" in the main window's font (Arial
// 9.75 bold) on the screen, in twips; times 0.85 unless the page is landscape.
double uniteTableauVierge(bool paysage);

// Prints the sheet on the printer and ends the job (steps that raise errors
// to the caller).
void imprimeTableauVierge(Printer &p = printer());
