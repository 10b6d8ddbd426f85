#pragma once

// What the report and summary windows ask of the windows above them. The
// main window fills this in when it loads; an empty entry does nothing, so
// the windows run without it in tests.

#include <QIcon>
#include <functional>
#include <utility>

struct RapportsLink
{
    // An image of the main window's image list (the summary window's icon).
    std::function<QIcon(int numero)> iconeXP;

    template <typename Hook, typename... Args> static auto call(const Hook &hook, Args &&...args)
    {
        using R = decltype(hook(std::forward<Args>(args)...));
        if (hook)
            return hook(std::forward<Args>(args)...);
        return R();
    }
};

inline RapportsLink rapportsLink;
