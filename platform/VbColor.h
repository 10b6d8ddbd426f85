#pragma once

#include <QColor>
#include <QPalette>
#include <cstdint>

class QWidget;

// Colours as the original stored them: r + 256 g + 65536 b, or with the high
// bit set a system colour (its index in the low byte), mapped to the palette.
namespace VbColor {
QColor toQColor(int32_t value);
int32_t fromQColor(const QColor &colour);
constexpr int32_t rgb(int r, int g, int b) { return r + 256 * g + 65536 * b; }
bool isSystemColour(int32_t value);
// Gives a box the colour of one role while it takes input, or the style's own
// for an invalid colour. The disabled look stays the style's, so a box that
// is switched off never looks editable; an editable combo's text follows.
void setInputColour(QWidget *box, QPalette::ColorRole role, const QColor &colour = {});
} // namespace VbColor
