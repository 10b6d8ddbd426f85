/*
 * Keeps one wheel hook per control, passes wheel turns on as a signal, and computes grid row
 * steps.
 */
#include "core/WheelCtl.h"

#include "core/GLAPI.h"

#include <algorithm>

WheelCtl::WheelCtl(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("WheelCtl1"));
    hide();
}

WheelCtl::~WheelCtl()
{
    unHook();
}

int32_t WheelCtl::Hook()
{
    unHook();
    m_hook = installeHookMolette();
    return m_hook;
}

void WheelCtl::unHook()
{
    if (m_hook == 0)
        return;
    retireHookMolette(m_hook);
    // Another control may have hooked since, so the shared handle is cleared only if it is still
    // this one's.
    if (GLHandleHookMolette == m_hook)
        GLHandleHookMolette = 0;
    m_hook = 0;
}

void WheelCtl::WheelMoved(int32_t delta, int32_t shift, int32_t x, int32_t y)
{
    emit WheelRotate(delta, shift, x, y);
}

int32_t ligneApresMolette(int32_t row, int32_t delta, int32_t step, int32_t firstRow, int32_t lastRow)
{
    const int32_t cible = delta <= 0 ? row + step : row - step;
    // The inner max keeps the bounds ordered when the grid has no rows.
    return std::clamp(cible, firstRow, std::max(firstRow, lastRow));
}

int32_t pasMoletteSynthese(int32_t n)
{
    // 5 gives 3, 4 gives 1, and 2 gives 0, raised to 1.
    const int32_t pas = n % 2 != 0 ? (n + 1) / 2 : n / 2 - 1;
    return std::max(pas, 1);
}
