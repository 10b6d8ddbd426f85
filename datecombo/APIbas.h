#pragma once

#include <QString>
#include <cstdint>

// What the mask objects need of the text box that shows the date: its
// selection, replacing the selection (kept in the box's undo), where a
// character is drawn, scrolling the caret into view, and the box's beep on a
// refused key. The control gives its own text box; tests give a fake one.
class MaskTextBox
{
public:
    virtual ~MaskTextBox() = default;
    virtual int selStart() const = 0;
    virtual int selLength() const = 0;
    virtual void setSelection(int start, int length) = 0;
    virtual void replaceSelection(const QString &text) = 0;
    // Horizontal position, in pixels within the box, of the left edge of the
    // character at this index; -1 for an index outside the text.
    virtual int charX(int index) const = 0;
    virtual void scrollToCaret() {}
    virtual void beep() = 0;
};

// Key codes and shift bits as the editing tables name them.
namespace VbKey {
constexpr int16_t kBack = 8;
constexpr int16_t kTab = 9;
constexpr int16_t kReturn = 13;
constexpr int16_t kEscape = 27;
constexpr int16_t kPageUp = 33;
constexpr int16_t kPageDown = 34;
constexpr int16_t kEnd = 35;
constexpr int16_t kHome = 36;
constexpr int16_t kLeft = 37;
constexpr int16_t kUp = 38;
constexpr int16_t kRight = 39;
constexpr int16_t kDown = 40;
constexpr int16_t kDelete = 46;
constexpr int16_t kAdd = 107;      // keypad +
constexpr int16_t kSubtract = 109; // keypad -
constexpr int16_t kDecimal = 110;  // keypad decimal point
constexpr int16_t kDivide = 111;   // keypad /
constexpr int16_t kF4 = 115;

constexpr int16_t kShiftMask = 1;
constexpr int16_t kCtrlMask = 2;
constexpr int16_t kAltMask = 4;
} // namespace VbKey

class QWidget;

// The platform's mouse-pointer constants (0 default, 1 arrow, 2 cross,
// 3 I-beam, ... 11 hourglass, 12 no drop, 99 custom) given to a widget.
void applyVbPointer(QWidget *widget, int16_t pointer);
