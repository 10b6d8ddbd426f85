#pragma once

#include <QColor>
#include <cstdint>

// Colours as the original stored them: r + 256 g + 65536 b, or with the high
// bit set a system colour (its index in the low byte), mapped to the palette.
namespace VbColor {
QColor toQColor(int32_t value);
int32_t fromQColor(const QColor &colour);
constexpr int32_t rgb(int r, int g, int b) { return r + 256 * g + 65536 * b; }
bool isSystemColour(int32_t value);
} // namespace VbColor
