/*
 * Translates Qt key values into virtual key codes, by arithmetic for the consecutive letters,
 * digits and function keys and by two lookup tables for the rest. The keypad table is searched
 * before the general one, so a keypad key without a code of its own falls back to the ordinary
 * code. The event overload takes the key and the keypad flag from a QKeyEvent, and the modifier
 * flags are turned into a bit mask separately.
 */
#include "core/ui/key_codes.h"

#include <QKeyEvent>
#include <array>
#include <utility>

#include "core/shell/keyboard_player.h"

namespace qorvane {

namespace {

// Keys other than letters, digits and function keys. A shifted punctuation key arrives as the
// character it types, so both characters of a key give its code.
constexpr std::array<std::pair<int, int>, 43> OtherKeys = {{
    {Qt::Key_Backspace, 8},
    {Qt::Key_Tab, 9},
    {Qt::Key_Backtab, 9},
    {Qt::Key_Return, 13},
    {Qt::Key_Enter, 13},
    {Qt::Key_Escape, 27},
    {Qt::Key_Space, Key::Space},
    {Qt::Key_PageUp, 33},
    {Qt::Key_PageDown, 34},
    {Qt::Key_End, 35},
    {Qt::Key_Home, 36},
    {Qt::Key_Left, 37},
    {Qt::Key_Up, 38},
    {Qt::Key_Right, 39},
    {Qt::Key_Down, 40},
    {Qt::Key_Insert, 45},
    {Qt::Key_Delete, 46},
    {Qt::Key_Semicolon, Key::Semicolon},
    {Qt::Key_Colon, Key::Semicolon},
    {Qt::Key_Equal, 187},
    {Qt::Key_Plus, 187},
    {Qt::Key_Comma, Key::Comma},
    {Qt::Key_Less, Key::Comma},
    {Qt::Key_Minus, 189},
    {Qt::Key_Underscore, 189},
    {Qt::Key_Period, Key::Period},
    {Qt::Key_Greater, Key::Period},
    {Qt::Key_Slash, Key::Slash},
    {Qt::Key_Question, Key::Slash},
    {Qt::Key_QuoteLeft, Key::Grave},
    {Qt::Key_AsciiTilde, Key::Grave},
    {Qt::Key_BracketLeft, 219},
    {Qt::Key_BraceLeft, 219},
    {Qt::Key_Backslash, 220},
    {Qt::Key_Bar, 220},
    {Qt::Key_BracketRight, 221},
    {Qt::Key_BraceRight, 221},
    {Qt::Key_Apostrophe, Key::Apostrophe},
    {Qt::Key_QuoteDbl, Key::Apostrophe},
    {Qt::Key_Pause, 19},
    {Qt::Key_CapsLock, 20},
    {Qt::Key_Print, 44},
    {Qt::Key_NumLock, 144},
}};

// The keypad's operators and decimal point.
constexpr std::array<std::pair<int, int>, 6> KeypadKeys = {{
    {Qt::Key_Asterisk, Key::PadMultiply},
    {Qt::Key_Plus, Key::PadAdd},
    {Qt::Key_Minus, Key::PadSubtract},
    {Qt::Key_Period, Key::PadDecimal},
    {Qt::Key_Comma, Key::PadDecimal},
    {Qt::Key_Slash, Key::PadDivide},
}};

}  // namespace

int VirtualKeyCode(int qtKey, bool keypad) {
    // Qt's letter keys are consecutive, so Qt::Key_C gives 'A' + 2 = 67 with or without Shift.
    if (qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z) return 'A' + (qtKey - Qt::Key_A);
    if (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9)
        return keypad ? Key::Pad0 + (qtKey - Qt::Key_0) : '0' + (qtKey - Qt::Key_0);
    if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F24) return Key::F1 + (qtKey - Qt::Key_F1);
    // One Qt key can have two codes: Qt::Key_Minus is PadSubtract on the keypad but 189 elsewhere.
    // Keypad Enter is not in KeypadKeys and falls through to 13.
    if (keypad) {
        for (const auto& [key, code] : KeypadKeys)
            if (key == qtKey) return code;
    }
    for (const auto& [key, code] : OtherKeys)
        if (key == qtKey) return code;
    return 0;
}

int VirtualKeyCode(const QKeyEvent& event) {
    return VirtualKeyCode(event.key(), event.modifiers().testFlag(Qt::KeypadModifier));
}

// Shift with Ctrl gives 1 | 2 = 3. The keypad and Meta flags are dropped, so a keypad key pressed
// alone still counts as unmodified.
int ModifierState(Qt::KeyboardModifiers modifiers) {
    int state = 0;
    if (modifiers.testFlag(Qt::ShiftModifier)) state |= ShiftMask;
    if (modifiers.testFlag(Qt::ControlModifier)) state |= CtrlMask;
    if (modifiers.testFlag(Qt::AltModifier)) state |= AltMask;
    return state;
}

}  // namespace qorvane
