#pragma once
// The engine of the joystick panel `jsk`: mouse moves on an XY pad, a PC joystick and four
// sliders become two assignable control changes (RM on the horizontal axis, LM on the vertical),
// pitch bend and channel aftertouch, all on the keyboard player's channel and sent only while
// the system is on line. The assignable controllers are named by "joycnt.ini" in the program
// folder, which the user may edit.
#include <string>
#include <vector>

namespace qorvane {

struct AppState;

// The pad's two marker lines, in pad units (127 by 127, origin top left, y downward): the red
// line stands at `redX` from the bottom edge up to `redTop`, the blue one lies at height `blueY`
// from the left edge out to `blueRight`. At rest both are collapsed at the left and bottom edges.
struct PadLines {
    int redX = 0;
    int redTop = 127;
    int blueY = 127;
    int blueRight = 0;
};

// The range a joystick reports on each axis, its minimum already taken as 0.
struct JoystickRange {
    int xMaximum = 0;
    int yMaximum = 0;
};

struct JoystickPanelState {
    // Entry k names controller k; from "joycnt.ini", else the built-in 100.
    std::vector<std::string> ControllerNameList;
    // Joystick units per controller step on each axis, taken when the panel loads and when the
    // joystick is enabled; 0 without a joystick.
    int JoystickStepX = 0;
    int JoystickStepY = 0;
    JoystickRange Range;
    // The joystick button held: 0 none, 1 or 2.
    int JoystickButtonState = 0;
    // The last horizontal (RM) and vertical (LM) values, and the pad's lines.
    int X = 0;
    int Y = 0;
    PadLines Lines;
    // The pad's `StatA` label: vertical value, "/", horizontal value.
    std::string PadText;
};

// The built-in controller list: "0:Bank Change" .. "99: CC".
const std::vector<std::string>& BuiltInControllerNames();

// Reads "joycnt.ini" from the program folder: one entry a line (a line ends at CR LF, LF or CR),
// at most 128 entries. A missing or empty file is written with the built-in entries, each
// followed by CR LF, and the list is the built-in one; an unreadable file leaves the list.
void LoadControllerNameList(AppState& state);

// The controllers of the two axes as the settings keep them; a value outside 0..127 reads as 0.
int RightMouseController(const AppState& state);
int LeftMouseController(const AppState& state);
// The list entry of controller `number`, or the number + ": CC" when the list does not name it.
std::string ControllerEntry(const AppState& state, int number);
// The captions of `conh` (" RM: " + entry) and `conv` (" LM: " + entry).
std::string RightMouseCaption(const AppState& state);
std::string LeftMouseCaption(const AppState& state);
// Entry `index` of the list chosen for the horizontal (vertical) axis; it sends nothing.
void ChooseRightMouseController(AppState& state, int index);
void ChooseLeftMouseController(AppState& state, int index);

// `coma`: "JS Auto Reset" (releasing returns both controllers to 0) or "JS Auto R Off".
std::string AutoResetCaption(const AppState& state);
void ToggleAutoReset(AppState& state);

// The messages on the keyboard player's channel; values are clamped to 0..127.
void SendRightMouse(AppState& state, int value);
void SendLeftMouse(AppState& state, int value);
void SendPitchBend(AppState& state, int value);  // the value is the high byte, the low byte 0
void SendAftertouch(AppState& state, int value);

// The pad, moved with buttons held (1 left: vertical value and LM; 2 right: horizontal value and
// RM; 3 both) at (x, y) in pad units; nothing happens outside 0 < x < 127 and 0 < y < 127.
void PadMove(AppState& state, int buttons, double x, double y);
// The buttons released: unless auto reset is off, the values go to 0 and are sent.
void PadRelease(AppState& state, int buttons);

// The joystick: its range taken (steps computed), a button pressed or released, a move at (x, y)
// in the device's units from 0. Moves count only while a button is held: button 1 spans the
// whole range, button 2 the quarter right of and above the centre.
void TakeJoystickRange(AppState& state, JoystickRange range);
void JoystickButtonDown(AppState& state, int button);
// True when the release reset the values (the window then sets its RM and LM sliders to 0).
bool JoystickButtonUp(AppState& state);
void JoystickMove(AppState& state, int x, int y);

}  // namespace qorvane
