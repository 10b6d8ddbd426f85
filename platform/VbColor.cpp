/*
 * Turns stored 32-bit colour values into QColor and back, and colours input boxes. toQColor asks
 * isSystemColour which kind of value it has, then looks the index up in the application's current
 * palette or splits the value into bytes. fromQColor writes plain values only, so a system colour
 * sent through both comes back as fixed components.
 */
#include "platform/VbColor.h"

#include <QApplication>
#include <QComboBox>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPalette>

namespace {
// The system colour indexes the original used, as palette roles.
QColor systemColour(int index)
{
    const QPalette palette = QGuiApplication::palette();
    switch (index) {
    case 5: return palette.color(QPalette::Base);             // window background
    case 8: return palette.color(QPalette::Text);             // window text
    case 13: return palette.color(QPalette::Highlight);       // highlight
    case 14: return palette.color(QPalette::HighlightedText); // highlight text
    case 15: return palette.color(QPalette::Button);          // button face
    case 16: return palette.color(QPalette::Dark);            // button shadow
    case 17: return palette.color(QPalette::PlaceholderText); // grey text
    case 18: return palette.color(QPalette::ButtonText);      // button text
    case 20: return palette.color(QPalette::Light);           // button highlight
    case 24: return palette.color(QPalette::ToolTipBase);     // tooltip background
    case 23: return palette.color(QPalette::ToolTipText);     // tooltip text
    default: return palette.color(QPalette::Window);
    }
}
} // namespace

namespace VbColor {

bool isSystemColour(int32_t value)
{
    return (static_cast<uint32_t>(value) & 0x80000000u) != 0;
}

QColor toQColor(int32_t value)
{
    if (isSystemColour(value))
        return systemColour(value & 0xFF);
    // Red is the lowest byte: 33023 = 255 + 256 x 128 gives red 255, green 128, blue 0.
    return QColor(value & 0xFF, (value >> 8) & 0xFF, (value >> 16) & 0xFF);
}

int32_t fromQColor(const QColor &colour)
{
    return rgb(colour.red(), colour.green(), colour.blue());
}

void setInputColour(QWidget *box, QPalette::ColorRole role, const QColor &colour)
{
    if (!box)
        return;
    // Read from the application, not from the box, whose own palette may still hold the colour of
    // an earlier call.
    const QPalette style = QApplication::palette(box);
    QPalette palette = box->palette();
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive})
        palette.setColor(group, role, colour.isValid() ? colour : style.color(group, role));
    palette.setColor(QPalette::Disabled, role, style.color(QPalette::Disabled, role));
    box->setPalette(palette);
    // The line edit has a palette of its own. It is no combo box, so the call goes one level deep.
    if (auto *combo = qobject_cast<QComboBox *>(box); combo && combo->lineEdit())
        setInputColour(combo->lineEdit(), role, colour);
}

} // namespace VbColor
