#pragma once

// What the expense windows ask of the main window and of the start-up
// besides the record store's mainWindowLink. The main window and the
// start-up fill this in; an empty entry does nothing, so the windows run
// without them (tests).

#include "platform/FlexGrid.h"

#include <QPointer>
#include <cstdint>
#include <functional>
#include <utility>

struct ExpensesLink
{
    // The main window's expense and income grid; empty once it is gone.
    QPointer<FlexGrid> MSFlexGridReparation;
    // Fills grid row n + 1 of the expense grid from expense row.
    std::function<void(int row, int n)> rempliLigneGrilleReparation;
    // The end of a hidden start with nothing due: every setting written and
    // the program ended, without any save question.
    std::function<void()> finDemarrageCache;

    template <typename Hook, typename... Args> static void call(const Hook &hook, Args &&...args)
    {
        if (hook)
            hook(std::forward<Args>(args)...);
    }
};

inline ExpensesLink expensesLink;
