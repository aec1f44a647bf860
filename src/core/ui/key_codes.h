#pragma once
// The one table between Qt's key events and the key codes that the keyboard note player and the
// shortcut router work with (virtual key codes: letters as their capitals, F1 = 112, keypad
// digits 96-105, punctuation 186-222). Every window's keys pass through here.
#include <Qt>

class QKeyEvent;

namespace qorvane {

// The key code of a Qt key; `keypad` when the key is on the numeric keypad. 0 for a key that has
// no code.
int VirtualKeyCode(int qtKey, bool keypad);
int VirtualKeyCode(const QKeyEvent& event);

// Shift 1, Ctrl 2, Alt 4.
int ModifierState(Qt::KeyboardModifiers modifiers);

}  // namespace qorvane
