#pragma once

// A window opened offscreen as its opener opens it: whatever the opener sets
// before it loads, the window made, then its own loading and what it does as
// it comes to the front.

#include <QWidget>

#include <functional>
#include <memory>

template <typename W> void charge(W &w)
{
    if constexpr (requires { w.Form_Load(); })
        w.Form_Load();
    if constexpr (requires { w.Form_Activate(); })
        w.Form_Activate();
}

template <typename W>
std::function<std::unique_ptr<QWidget>()> fenetre(std::function<void()> avant = {}, std::function<void(W &)> apres = {})
{
    return [avant, apres] {
        if (avant)
            avant();
        auto w = std::make_unique<W>();
        if (apres)
            apres(*w);
        charge(*w);
        return std::unique_ptr<QWidget>(std::move(w));
    };
}
