/*
 * Turns mouse moves on a pad and joystick moves into MIDI controller messages, and keeps the
 * numbers and lines the panel draws in step with them. Both inputs share one panel state: X
 * belongs to the right-mouse controller, Y to the left-mouse one, and both are 0..127 when sent. A
 * joystick needs its range set first and then a held button, which decides how a move is scaled.
 * Releases return the values to 0 unless the auto reset setting is 1.
 */
#include "tools/joystick_panel.h"

#include <cmath>
#include <map>

#include "app/app_state.h"
#include "core/files/file_reader.h"
#include "core/files/file_writer.h"
#include "core/files/text_lines.h"
#include "core/link/sysex_senders.h"
#include "core/shell/program_folder.h"

namespace qorvane {

namespace {

constexpr int MaxControllerEntries = 128;
// Only the start of "joycnt.ini" is read: 128 names fit in it many times over, and a huge file
// (or one with no line end) then costs nothing.
constexpr long ControllerFileReadLimit = 2000;

// Clamps to the nearest end, as a MIDI data byte has seven bits: 200 becomes 127 and -5 becomes 0.
int DataByte(int value) {
    return value < 0 ? 0 : value > 127 ? 127 : value;
}

// Unlike `DataByte`, a number out of range becomes controller 0, not the nearest one: 200 gives 0.
int ControllerSetting(int value) {
    return value >= 0 && value <= 127 ? value : 0;
}

// Four bits keep the channel within 0..15, so adding it to a status such as 0xB0 cannot change the
// message type.
int Channel(const AppState& state) {
    return state.settings.KeyboardChannel & 15;
}

JoystickPanelState& Panel(AppState& state) {
    return state.tools.joystick;
}

void ShowValues(JoystickPanelState& p) {
    p.PadText = std::to_string(p.Y) + "/" + std::to_string(p.X);
}

}  // namespace

const std::vector<std::string>& BuiltInControllerNames() {
    static const std::vector<std::string> names = [] {
        const std::map<int, std::string> named = {
            {0, "Bank Change"},    {1, "Modulation Wh\""}, {2, "Breth Control\""},
            {3, "Early DX7 Aft"},  {4, "Foot Control"},    {5, "Portamento Tm"},
            {6, "Data Slider"},    {7, "Main Volume"},     {8, "BALANCE"},
            {10, "Panpot"},        {11, "Expression"},     {32, " BankSelLSB"},
            {64, "Sustain Ped\""}, {65, "Portamento"},     {66, "Sustenuto P"},
            {67, "Soft Pedal"},    {69, "Hold 2"},         {92, "Tremolo Depth"},
            {93, "Chorus Depth"},  {94, "Celeste Depth"},  {95, "Phase Depth"},
            {96, "Data Incr"},     {97, "Data Decr"},
        };
        std::vector<std::string> list;
        // An entry's place in the list is its controller number, so unnamed numbers need an entry
        // too: 7 gives "7:Main Volume", 9 gives "9: CC".
        for (int n = 0; n < 100; ++n) {
            auto it = named.find(n);
            list.push_back(std::to_string(n) + (it == named.end() ? ": CC" : ":" + it->second));
        }
        return list;
    }();
    return names;
}

void LoadControllerNameList(AppState& state) {
    const std::string path = ProgramFilePath(state, "joycnt.ini");
    JoystickPanelState& p = Panel(state);
    // With no content to read, the built-in names are written out as a file the user can edit, and
    // the panel takes them whether or not the write succeeds.
    if (GetFileLength(path) <= 0) {
        std::string content;
        for (const std::string& entry : BuiltInControllerNames()) content += entry + state.NewLine;
        WriteWholeFile(state, path, content);
        p.ControllerNameList = BuiltInControllerNames();
        return;
    }
    std::vector<std::string> lines;
    // A failed read leaves the list as it was; `ControllerEntry` makes up a plain entry for any
    // number the list lacks.
    if (!ReadTextFileLines(path, lines, MaxControllerEntries, ControllerFileReadLimit)) return;
    p.ControllerNameList = std::move(lines);
}

int RightMouseController(const AppState& state) {
    return ControllerSetting(state.settings.JoystickHorizontalController);
}

int LeftMouseController(const AppState& state) {
    return ControllerSetting(state.settings.JoystickVerticalController);
}

std::string ControllerEntry(const AppState& state, int number) {
    const auto& list = state.tools.joystick.ControllerNameList;
    if (number >= 0 && number < static_cast<int>(list.size()))
        return list[static_cast<size_t>(number)];
    return std::to_string(number) + ": CC";
}

std::string RightMouseCaption(const AppState& state) {
    return " RM: " + ControllerEntry(state, RightMouseController(state));
}

std::string LeftMouseCaption(const AppState& state) {
    return " LM: " + ControllerEntry(state, LeftMouseController(state));
}

void ChooseRightMouseController(AppState& state, int index) {
    state.settings.JoystickHorizontalController = ControllerSetting(index);
}

void ChooseLeftMouseController(AppState& state, int index) {
    state.settings.JoystickVerticalController = ControllerSetting(index);
}

std::string AutoResetCaption(const AppState& state) {
    // Setting 1 means that releases do not reset; any other value counts as reset on. The caption
    // names the present state.
    return state.settings.JoystickAutoReset == 1 ? "JS Auto R Off" : "JS Auto Reset";
}

void ToggleAutoReset(AppState& state) {
    state.settings.JoystickAutoReset = state.settings.JoystickAutoReset == 1 ? 0 : 1;
}

void SendRightMouse(AppState& state, int value) {
    SendShortMessage(state, 0xB0 + Channel(state), RightMouseController(state), DataByte(value));
}

void SendLeftMouse(AppState& state, int value) {
    SendShortMessage(state, 0xB0 + Channel(state), LeftMouseController(state), DataByte(value));
}

void SendPitchBend(AppState& state, int value) {
    // Only the high seven bits of the 14-bit bend are used: 64 gives 64 * 128 = 8192, the centre,
    // and 0 the lowest bend.
    SendShortMessage(state, 0xE0 + Channel(state), 0, DataByte(value));
}

void SendAftertouch(AppState& state, int value) {
    // Channel pressure has a single data byte, so the last argument is just a filler 0.
    SendShortMessage(state, 0xD0 + Channel(state), DataByte(value), 0);
}

void PadMove(AppState& state, int buttons, double x, double y) {
    // Points on or beyond the pad's edge are ignored, yet rounding still reaches both ends: 0.4
    // gives 0 and 126.6 gives 127.
    if (!(x > 0 && x < 127 && y > 0 && y < 127)) return;
    JoystickPanelState& p = Panel(state);
    const bool left = buttons & 1, right = buttons & 2;
    if (left) {
        // Pad rows count downward while the value grows upward: y = 27 gives 100.
        p.Y = static_cast<int>(std::lround(127 - y));
        p.Lines.redX = static_cast<int>(std::lround(x));
        p.Lines.redTop = static_cast<int>(std::lround(y));
    }
    if (right) {
        p.X = static_cast<int>(std::lround(x));
        p.Lines.blueY = static_cast<int>(std::lround(y));
        p.Lines.blueRight = p.X;
    }
    if (!left && !right) return;
    ShowValues(p);
    if (right) SendRightMouse(state, p.X);
    if (left) SendLeftMouse(state, p.Y);
}

void PadRelease(AppState& state, int buttons) {
    if (state.settings.JoystickAutoReset == 1) return;
    JoystickPanelState& p = Panel(state);
    const bool left = buttons & 1, right = buttons & 2;
    if (!left && !right) return;
    // This text is right when both buttons are released. With one released, `ShowValues` replaces
    // it to show the value still held: X = 90, Y = 40 becomes "40/0" after the right button.
    p.PadText = "0/0";
    if (right) {
        p.X = 0;
        p.Lines.blueY = PadLines{}.blueY;
        p.Lines.blueRight = PadLines{}.blueRight;
        SendRightMouse(state, 0);
        if (!left) ShowValues(p);
    }
    if (left) {
        p.Y = 0;
        p.Lines.redX = PadLines{}.redX;
        p.Lines.redTop = PadLines{}.redTop;
        SendLeftMouse(state, 0);
        if (!right) ShowValues(p);
    }
}

void TakeJoystickRange(AppState& state, JoystickRange range) {
    JoystickPanelState& p = Panel(state);
    p.Range = range;
    // The step is the number of device units per controller value: 65534 / 127 rounds to 516. A
    // maximum below 64 rounds to 0, which `JoystickMove` must not divide by.
    p.JoystickStepX = static_cast<int>(std::lround(range.xMaximum / 127.0));
    p.JoystickStepY = static_cast<int>(std::lround(range.yMaximum / 127.0));
}

void JoystickButtonDown(AppState& state, int button) {
    // Any button other than 1 and 2 clears the state, so moves are ignored until one of those is
    // pressed again.
    Panel(state).JoystickButtonState = button == 1 || button == 2 ? button : 0;
}

// Whichever button is released, the held state ends and both axes are reset together, unlike
// `PadRelease`, which treats each button separately.
bool JoystickButtonUp(AppState& state) {
    JoystickPanelState& p = Panel(state);
    p.JoystickButtonState = 0;
    if (state.settings.JoystickAutoReset == 1) return false;
    p.X = 0;
    p.Y = 0;
    p.PadText = "0/0";
    p.Lines = PadLines{};
    SendRightMouse(state, 0);
    SendLeftMouse(state, 0);
    return true;
}

void JoystickMove(AppState& state, int x, int y) {
    JoystickPanelState& p = Panel(state);
    const int xMax = p.Range.xMaximum, yMax = p.Range.yMaximum;
    int X = 0, Y = 0;
    if (p.JoystickButtonState == 1) {
        if (p.JoystickStepX <= 0 || p.JoystickStepY <= 0) return;
        // Button 1 maps the full travel: the centre 32767 / 516 gives 63, and the far end 65534 /
        // 516 gives 127.
        X = x / p.JoystickStepX;
        Y = (yMax - y) / p.JoystickStepY;
    } else if (p.JoystickButtonState == 2) {
        // The quarter right of and above the centre spans the whole range.
        if (!(x > xMax / 2 && y < yMax / 2)) return;
        // Half the travel must cover the same 127 values, so the step is halved: 516 becomes 258,
        // and 32767 / 258 gives 127 at the end.
        const int halfX = static_cast<int>(std::lround(p.JoystickStepX / 2.0));
        const int halfY = static_cast<int>(std::lround(p.JoystickStepY / 2.0));
        if (halfX <= 0 || halfY <= 0) return;
        X = (x - xMax / 2) / halfX;
        Y = (yMax / 2 - y) / halfY;
    } else {
        return;
    }
    // Rounded steps can carry the quotient past 127, so it is clamped before it is drawn or sent.
    p.X = DataByte(X);
    p.Y = DataByte(Y);
    // The lines use pad rows counted from the top, so Y is turned over again: Y = 100 is drawn at
    // row 27.
    p.Lines = {p.X, 127 - p.Y, 127 - p.Y, p.X};
    ShowValues(p);
    SendRightMouse(state, p.X);
    SendLeftMouse(state, p.Y);
}

}  // namespace qorvane
