#pragma once
// The settings file "qorvane.ini" in the program folder: 54 lines in a fixed order, one value a
// line, read as the third step of start-up and rewritten whole at exit and whenever the MIDI
// set-up window confirms its settings. The values whose home is elsewhere in the application
// state (model code line 21, global channel line 26, mode line 27, bank select map line 37) are
// read into their homes.
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qorvane {

struct CoreState;

struct Settings {
    static constexpr int LineCount = 54;

    // Every line as read (index = line number); lines 1, 2, 10-20 and 30 are written back
    // exactly from here.
    std::vector<std::string> Lines;

    int SysExInputDevice = 0;           // 3: device number from 0
    std::optional<double> SpareNumber;  // 4: kept as read; none when there was no file
    int OutputDevice = 0;               // 5: 0 the system's default output, i device i-1
    double MainWindowTop = 0;           // 6-9: twips, written at exit, not applied
    double MainWindowLeft = 0;
    double MainWindowWidth = 0;
    double MainWindowHeight = 0;
    int JoystickVerticalController = 0;        // 22: the left mouse button's (LM) controller
    int JoystickHorizontalController = 0;      // 23: the right mouse button's (RM) controller
    int PianoVelocity = 0;                     // 24: 100 after every start
    int JoystickAutoReset = 0;                 // 25: 1 "JS Auto R Off", else "JS Auto Reset"
    int KeyboardInputDevice = 0;               // 28: external keyboard, device number from 0
    int KeyboardInputActivate = 0;             // 29: the MIDI set-up window's "Activate"
    int KeyboardChannel = 0;                   // 31: channel of the notes the system plays
    int RemoteControllerNumber = 0;            // 32: 0 = none
    int MidiSetupShownFlag = 0;                // 33: 0 until the set-up window opened once
    int PatternMapChoice = 0;                  // 34: 0 "Key", n the n-th drum kit
    int UpdateScriptSwitch = 0;                // 35
    std::string CubaseScriptPath;              // 36
    std::array<int, 128> TransmitIntervals{};  // 38-41 at the function bytes 4Ch 4Dh 52h 69h
    int ExportGrouping = 0;                    // 42: 0 by banks, 1 by categories
    std::string CakewalkFilePath;              // 43
    int MossBoardPresent = 0;                  // 51
    int KeyboardLocalSwitch = 0;               // 53: 1 passes the SysEx input's channel messages

    // The file was there but could not be read, nor moved aside: this run never writes over it.
    bool KeptUnread = false;
};

// The number at the start of a settings line, blanks ignored; 0 when the line holds none.
double SettingsLineNumber(std::string_view line);

// A number line as the settings file writes it: a blank (or the minus sign), the digits and one
// trailing blank.
std::string FormatSettingsNumber(double value);

std::string SettingsFilePath(const CoreState& state);

// Fills the line array and the values; a missing or unreadable file leaves every value at its
// initial value. A file that is there but cannot be read (a folder of its name, no permission, a
// failing disk) is moved aside, so that the settings written later do not take its place
// unseen, or, where it cannot be moved, is kept out of every write of the run; a message that
// names it, the reason and where it now is waits for the main window.
void ReadSettingsFile(CoreState& state);

// Writes the 54 lines from the current values, replacing the file whole. Returns false when the
// file could not be written (the user has then been told once and the old file is kept), and,
// telling nothing more, when it is the unreadable file that the run keeps.
bool WriteSettingsFile(CoreState& state);

}  // namespace qorvane
