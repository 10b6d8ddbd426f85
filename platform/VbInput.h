#pragma once

#include <Qt>
#include <cstdint>

class QKeyEvent;

// Mouse buttons, shift states and key codes as the original's events gave them.
namespace VbInput {
// 1 left, 2 right, 4 middle; 0 for another button.
int16_t button(Qt::MouseButton button);
// 1 shift, 2 ctrl, 4 alt, added together.
int16_t shift(Qt::KeyboardModifiers modifiers);
// The virtual key code (65 for A, 116 for F5, 37 to 40 for the arrows...);
// 0 for a key the original had no code for.
int16_t keyCode(const QKeyEvent &event);
// The desktop's keys for a context menu: the Menu key, and Shift+F10.
bool contextMenuKey(const QKeyEvent &event);
} // namespace VbInput
