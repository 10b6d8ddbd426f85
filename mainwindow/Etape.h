#pragma once

// Where a layout is done as far as possible: runs one step and passes over
// its failure without a word, so that the next step still runs.

#include <exception>

template <typename Step> void etape(Step &&step)
{
    try {
        step();
    } catch (const std::exception &) {
    }
}
