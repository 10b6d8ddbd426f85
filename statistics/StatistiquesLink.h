#pragma once

// What the statistics window asks of windows above it: the colour dialog of
// the options. The main window fills this in when it loads; an empty hook
// does nothing, so the statistics run without it in tools and tests.

#include <functional>

class QWidget;

struct StatistiquesLink
{
    // Shows the colour dialog modally over parent; it changes the graphs'
    // colour settings and line width on OK.
    std::function<void(QWidget *parent)> frmCouleur;
};

inline StatistiquesLink statistiquesLink;
