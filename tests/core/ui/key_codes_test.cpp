/*
 * Checks how Qt keys and modifiers are turned into the numeric key codes and modifier masks that
 * the keyboard player works with.
 */
#include "core/ui/key_codes.h"

#include <QtTest>

#include "core/shell/keyboard_player.h"

using namespace qorvane;

class KeyCodesTest : public QObject {
    Q_OBJECT
  private slots:
    void qtKeysBecomeTheCodesOfTheKeyboardPlayer() {
        struct Case {
            int qtKey;
            bool keypad;
            int code;
        };
        // The keypad flag separates keys that share one Qt value: Key_0 gives 48 without it and
        // Pad0 with it. Colon and semicolon give one code, and a key without a code gives 0.
        const Case cases[] = {
            {Qt::Key_A, false, 65},
            {Qt::Key_Z, false, 90},
            {Qt::Key_0, false, 48},
            {Qt::Key_0, true, Key::Pad0},
            {Qt::Key_9, true, 105},
            {Qt::Key_F1, false, Key::F1},
            {Qt::Key_F10, false, Key::F10},
            {Qt::Key_Space, false, Key::Space},
            {Qt::Key_Asterisk, true, Key::PadMultiply},
            {Qt::Key_Plus, true, Key::PadAdd},
            {Qt::Key_Minus, true, Key::PadSubtract},
            {Qt::Key_Period, true, Key::PadDecimal},
            {Qt::Key_Slash, true, Key::PadDivide},
            {Qt::Key_Period, false, Key::Period},
            {Qt::Key_Semicolon, false, Key::Semicolon},
            {Qt::Key_Colon, false, Key::Semicolon},
            {Qt::Key_Comma, false, Key::Comma},
            {Qt::Key_Slash, false, Key::Slash},
            {Qt::Key_QuoteLeft, false, Key::Grave},
            {Qt::Key_Apostrophe, false, Key::Apostrophe},
            {Qt::Key_Delete, false, 46},
            {Qt::Key_Escape, false, 27},
            {Qt::Key_Shift, false, 0},
            {Qt::Key_unknown, false, 0},
        };
        // QCOMPARE leaves the function at the first mismatch, so one wrong row hides the rows
        // after it.
        for (const Case& c : cases) {
            QCOMPARE(VirtualKeyCode(c.qtKey, c.keypad), c.code);
        }
        // This overload reads the keypad flag from the event's own modifiers; Shift beside it does
        // not change the result, 103.
        QKeyEvent padSeven(QEvent::KeyPress, Qt::Key_7, Qt::KeypadModifier | Qt::ShiftModifier);
        QCOMPARE(VirtualKeyCode(padSeven), 103);
        // The keypad flag and Meta add no bit to the mask.
        QCOMPARE(ModifierState(Qt::KeypadModifier | Qt::ShiftModifier), ShiftMask);
        QCOMPARE(ModifierState(Qt::ControlModifier | Qt::AltModifier), CtrlMask | AltMask);
        QCOMPARE(ModifierState(Qt::MetaModifier), 0);
    }
};

QTEST_MAIN(KeyCodesTest)
#include "key_codes_test.moc"
