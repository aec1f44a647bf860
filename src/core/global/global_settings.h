#pragma once
// The instrument's global settings as the system edits them: the `GlobalRecord` of
// `EditorMemory`. An edit changes only the system's copy; the record reaches the instrument only
// whole, as a global dump, which is looped back and so also rewrites the global working data
// file. The global settings window shows and edits the record through these operations.
#include <array>
#include <string>
#include <vector>

#include "core/bytes.h"

namespace qorvane {

struct CoreState;

// Positions in the GlobalRecord.
namespace GlobalByte {
inline constexpr long MasterTune = 1;                  // signed cents -50..+50
inline constexpr long Transpose = 2;                   // signed semitones -12..+12
inline constexpr long VelocityCurve = 3;               // shown as the stored value + 1
inline constexpr long AfterTouchCurve = 4;             // shown as the stored value + 1
inline constexpr long Switches = 5;                    // bits 0-4; bits 5-7 are kept as they are
inline constexpr long FootSwitchAssign = 6;            // 0..10
inline constexpr long FootPedalAssign = 7;             // 0..11
inline constexpr long ProgramCategoryNames = 329;      // 16 names of 16 characters
inline constexpr long CombinationCategoryNames = 585;  // 16 names of 16 characters
}  // namespace GlobalByte

// Bits of the switch byte.
enum GlobalSwitchBit : int {
    FootSwitchPolarityBit = 0,
    DamperPolarityBit = 1,
    ConvertPositionBit = 2,
    ProgramAutoArpBit = 3,
    CombinationAutoArpBit = 4,
};

// The curve sliders run over the stored values; their labels show value + 1.
inline constexpr int GlobalCurveMax = 7;

// A signed byte of the global record: a value of 100 or more stands for the value minus 256; a
// negative value is stored plus 256.
int ReadSignedGlobalByte(std::string_view record, long position);
void WriteSignedGlobalByte(Bytes& record, long position, int value);

// The names of the foot switch (0..10) and foot pedal (0..11) assignments.
const std::vector<std::string>& FootSwitchAssignNames();
const std::vector<std::string>& FootPedalAssignNames();

// Everything the global settings window shows, read from a record; out-of-range bytes limited as
// the window shows them (master tune to +-50, the foot switch assign to 10, the pedal assign to
// 11).
struct GlobalDisplay {
    int masterTune = 0;
    std::string masterTuneText;  // the frequency of A, "440.00 Hz" at 0
    int transpose = 0;
    int velocityCurve = 0;    // stored value
    int afterTouchCurve = 0;  // stored value
    int footSwitchPolarity = 0;
    int damperPolarity = 0;
    int convertPosition = 0;
    int programAutoArp = 0;
    int combinationAutoArp = 0;
    int footSwitchAssign = 0;
    int footPedalAssign = 0;
};
GlobalDisplay ReadGlobalDisplay(std::string_view record);
// Value texts of the window's labels.
std::string CurveText(int storedValue);  // the stored value + 1
std::string FootSwitchAssignText(int value);
std::string FootPedalAssignText(int value);

// Edits of the system's copy; nothing is sent. Values are limited to their fields' ranges.
void SetGlobalMasterTune(CoreState& state, int cents);
void SetGlobalTranspose(CoreState& state, int semitones);
void SetGlobalVelocityCurve(CoreState& state, int value);
void SetGlobalAfterTouchCurve(CoreState& state, int value);
void SetGlobalSwitchBit(CoreState& state, GlobalSwitchBit bit, bool on);
void SetGlobalFootSwitchAssign(CoreState& state, int value);
void SetGlobalFootPedalAssign(CoreState& state, int value);

// Renames program (`combinations` false) or combination category `row` (0..15): the text padded
// or cut to 16 characters goes into the record and the category name list. Returns the stored
// name; a row outside 0..15 changes nothing and returns the empty text.
std::string RenameCategory(CoreState& state, bool combinations, int row, const std::string& text);

// "SEND": the whole record as a global dump (looped back, so the working data file follows).
void SendGlobalSettings(CoreState& state);
// "RECEIVE": asks the instrument for its global data.
void ReceiveGlobalSettings(CoreState& state);
// "Intialize Global Settings": the initial global record, applied and sent.
void InitializeGlobalSettings(CoreState& state);
// "Load Global Settings": true when the file has the global record's length, which then becomes
// the record and is sent; any other file changes nothing.
bool IsGlobalSettingsFileLength(const CoreState& state, long length);
bool LoadGlobalSettingsFile(CoreState& state, const std::string& path);
// "Save Global Settings": the record written whole; false (after telling the user) on failure.
bool SaveGlobalSettingsFile(CoreState& state, const std::string& path);

// A category chosen in the shared category menus, by the menu's tag: "l" moves the current row of
// the library window, "p" that of the phantom bank window, and the empty tag changes the category
// of the item being edited (nothing is sent). Categories outside 0..15 and other tags do nothing.
void ChooseProgramCategory(CoreState& state, const std::string& tag, int category);
void ChooseCombinationCategory(CoreState& state, const std::string& tag, int category);

}  // namespace qorvane
