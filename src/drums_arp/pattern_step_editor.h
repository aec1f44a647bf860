#pragma once
// The engine of the pattern step editor `BANKS_Arp`: what it shows of a user pattern, how a
// pointer on its bar panels and its step ruler becomes a value, and what each of its edits sends.
// The stored record is the only copy of the pattern: every edit leaves as a 6Dh parameter change
// of the `CurrentPattern`, and its loopback (or the instrument's own change) rewrites the record
// and tells the window through the appliers of arp_pattern_record.h.
#include <array>
#include <optional>
#include <string>
#include <vector>

namespace qorvane {

struct AppState;

// The four bar panels, in the order of their parameters 6..9 and of the value captions
// `ComTP`(0..3).
enum class StepPanel { Pitch = 0, Gate = 1, Velocity = 2, Flam = 3 };
inline constexpr int StepPanelCount = 4;

struct StepPanelScale {
    int minimum;
    int maximum;
    int divisor;  // the panel height over its unit
    char tag;     // the `Scroller`'s tag: "p", "g", "v", "f"
};
// Pitch -48..48 (96), gate 0..101 (102), velocity 0..128 (129), flam -99..99 (199).
const StepPanelScale& StepPanelScaleOf(StepPanel panel);
std::optional<StepPanel> StepPanelOfTag(char tag);

// The unit of a panel `height` pixels high: the height over the divisor, to the nearest whole
// number (never below 1, so a small panel still draws).
int StepPanelUnit(StepPanel panel, int height);
// The value under the pointer at `y` (0 at the panel's top): above the panel the maximum, below
// it the minimum (velocity: 128 - y / unit cut down, then kept in 0..128); else the nearest whole
// number, halves going to the even one.
int StepValueAtHeight(StepPanel panel, int y, int height, int unit);

// Where a value's bar lies in its panel: pitch and flam grow up or down from the middle line,
// gate and velocity rise from the bottom. Nothing for a value the panel cannot show.
struct StepBarShape {
    int top = 0;
    int height = 0;
};
std::optional<StepBarShape> StepBarOf(StepPanel panel, int value, int height, int unit);

// The value list `Scroller` offers for a panel, and the entry of a value in it.
std::vector<int> StepPanelEntries(StepPanel panel);
int StepPanelEntryOf(StepPanel panel, int value);

// The step columns: step s starts at first + s * pitch, `width` wide.
struct StepColumns {
    int first = 0;
    int pitch = 14;
    int width = 12;
    int Left(int step) const { return first + step * pitch; }
};
// `FindStepAtX`: the step whose column holds x strictly inside, or -1.
int FindStepAtX(const StepColumns& columns, int x);
// The step the end marker is dragged to: at or left of the ruler's left edge, or before the first
// column, step 0; at or right of the left edge of the last column, step 47; else the column
// (a column reaching to the next one's left edge).
int LengthStepAtX(const StepColumns& columns, int rulerLeft, int x);

// `ShowArpPattern`: everything the window shows of user pattern n.
struct ArpStepView {
    std::array<int, StepPanelCount> values{};  // pitch and flam signed, gate, velocity
    std::array<int, 12> tones{};
    bool legato = false;  // gate 101: the step's cells use the legato pictures
};
struct ArpPatternView {
    std::string desc;  // `ArpPatternName` of the pattern
    int type = 0, octave = 0, fixed = 0, mode = 0, length = 0;
    std::string typeText, octaveText, modeText;
    std::array<std::string, 12> toneNames;
    std::array<ArpStepView, 48> steps;
};
// Nothing for a number outside the user patterns or a cell without a whole record.
std::optional<ArpPatternView> ArpPatternViewOf(const AppState& state, int userPattern);
// The value captions `ComTP`(0..3) of a step of the `CurrentPattern`.
std::array<std::string, StepPanelCount> ArpStepCaptions(const AppState& state, int step);

// The user number of the `CurrentPattern`, or -1 on a preset.
int CurrentUserPattern(const AppState& state);

// ---- Edits; each sends 6Dh for the `CurrentPattern` (nothing on a preset, nothing while a
// refresh runs) ----
// `TP0`..`TP3` outside a refresh: the step becomes the `ShownArpStep` and its value is sent.
void SendArpStepValue(AppState& state, StepPanel panel, int step, int value);
// The cell of tone t at step s flipped: `ShownArpStep` = s and parameter 10 + t sent.
void ToggleArpTone(AppState& state, int tone, int step);
// The row of tone t rotated one step later within the first `length` steps (at most the 48 the
// record holds): one toggle per cell that changes.
void ShiftArpTone(AppState& state, int tone, int length);
// The end marker at step s: Length s + 1.
void SendPatternLength(AppState& state, int step);
// The Type (0), Octave Motion (1) and Fixed Note Mode (4) sliders.
void SendPatternCommon(AppState& state, int parameter, int value);
// `FixN`: the Fixed Note switch flipped.
void ClickFixedNote(AppState& state);
// The resets "s" steps, "p" pitch, "v" velocity, "g" gates, "f" flam of the shown pattern; the
// letter in any case. "s" keeps the `ShownArpStep`.
void ResetArpPatternSteps(AppState& state, char letter);

// The mode in which the instrument hears a pattern edit: the edit mode of the program or
// combination modes, the sequencer's own.
int PatternEditMode(const AppState& state);

// `ResetGlb`: in the program modes and combination edit the instrument is told the pattern's
// Fixed Note switch again through a short visit to global mode.
void ResetGlb(AppState& state);
// A `PatList` choice (entry n = user pattern n): the pattern becomes current, is chosen for the
// arpeggiator of the edit mode (as the Arpeggiator window's list does, the song's too), shown with
// a refresh through `ShowArpPattern` and asked of the instrument.
void ChooseEditorPattern(AppState& state, int entry);
// `PatList`: every user pattern by `ArpPatternName`.
std::vector<std::string> EditorPatternListEntries(const AppState& state);

// Renaming: the name taken, fitted to 16 characters; only the stored record changes, nothing is
// sent.
void RenameArpPattern(AppState& state, const std::string& text);

// The borrowed Edit and Midi menus as the step editor pops them up.
struct PatternEditMenuState {
    bool copyEnabled = false, pasteEnabled = false, transmitEnabled = false;
    std::string copy, paste, transmit;
};
PatternEditMenuState PatternEditMenuOf(const AppState& state);
struct PatternMidiMenuState {
    bool pops = false;  // only for a user pattern
    bool receiveEnabled = false;
    std::string receive, transmit;
};
PatternMidiMenuState PatternMidiMenuOf(const AppState& state, bool entrySelected);

}  // namespace qorvane
