#pragma once
// The engine of the Arpeggiator window `A_Cnt_Arp`: what it shows of the arpeggiator of the
// `CurrentMode` (the program's, or A or B of the combination by `CurrentArpeggiator`), what its
// controls send, and its File, Edit and Midi menus on the user patterns. The window never writes
// a section: every edit leaves as a parameter change and comes back through the mode's editor,
// which rewrites the section and tells the window.
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "core/bytes.h"

namespace qorvane {

struct AppState;

// The arpeggio parameters 0..13, the slider ranges of 2..13 and the value captions `ArpP`.
inline constexpr int ArpParameterCount = 14;
struct ArpSliderRange {
    int minimum = 0;
    int maximum = 0;
};
// 2 octave 0..3, 3 gate 0..101, 4 velocity 0..129, 5 swing -100..100, 10 and 11 keys 0..127,
// 12 and 13 velocities 1..127; nothing for the others.
std::optional<ArpSliderRange> ArpSliderRangeOf(int parameter);

// `UpdateArp`: the caption and the arpeggio controls. `values` go to the sliders only while a
// refresh runs; `switches` are parameters 6..9.
struct ArpView {
    std::string caption;  // "Program Arpeggiator", "Arpeggiator A", "Arpeggiator B"
    std::string toolTip;  // `ArpSS`'s: the caption and " On/Off"
    bool empty = true;    // the section holds nothing: only caption and tool tip are shown
    int pattern = 0;
    std::string patternName;
    std::array<std::string, ArpParameterCount> captions;  // `ArpP`(1..5, 10..13)
    std::array<int, ArpParameterCount> values{};          // `ArpV`(2..5, 10..13)
    std::array<int, 4> switches{};                        // `ArpS`(6..9)
};
// Nothing in a mode without an arpeggiator section (global, the sequencer while no song is kept).
std::optional<ArpView> UpdateArp(const AppState& state);

// `UpdateArpPar`: tempo, the arpeggiator or run switch and, in the Program modes, the gate and
// velocity controls.
struct ArpParView {
    bool program = false;  // the `ACV`/`ACP` controls are shown
    bool empty = true;
    int tempo = 0;
    std::string tempoText;  // "120 bmp"
    int on = 0;             // `ArpSS`
    int onPictures = 0;     // its picture set
    std::array<int, 2> controls{};  // `ACV`(0) gate, `ACV`(1) velocity control, signed
};
std::optional<ArpParView> UpdateArpPar(const AppState& state);

// `PtList`: "P00 UP" .. "P04 RANDOM", then every user pattern by `ArpPatternName`.
std::vector<std::string> ArpPatternListEntries(const AppState& state);
// The resolution menu `Res`: "16T", "16", "8T", "8", "4T", "4".
std::vector<std::string> ArpResolutionMenuItems();

// Whether the window's edits are sent in the `CurrentMode` (the edit modes; the play modes show
// only).
bool ArpeggiatorEditsSent(const AppState& state);
// Parameter 0..13 of the shown arpeggiator with `value`; false when nothing was sent.
bool SendArpeggioEdit(AppState& state, int parameter, int value);
// The tempo (parameter 0 of the settings or common page).
bool SendArpTempo(AppState& state, int tempo);
// `ArpSS`: the program's arpeggiator switch, or the run switch of the shown arpeggiator.
void ClickArpSwitch(AppState& state);
// `ArpS`(6..9): the shown arpeggiator's Sort, Latch, Key Sync or Keyboard flipped.
void ClickArpKeySwitch(AppState& state, int parameter);
// A `PtList` choice: parameter 0 sent with the pattern; `CurrentPattern` follows.
void ChooseArpPattern(AppState& state, int pattern);

// The key and velocity ranges kept in order: a new top (10, 12) below its bottom, or a new
// bottom (11, 13) above its top, moves the other slider to the new value first.
struct ArpRangeMove {
    int parameter = 0;
    int value = 0;
};
std::optional<ArpRangeMove> OrderArpRange(int parameter, int value, int top, int bottom);

// ---- Menus on the user patterns ----
// Whether the `CurrentPattern` is a user pattern; else Copy and Paste tell the user.
bool CurrentArpPatternIsUser(const AppState& state);
void CopyArpPattern(AppState& state);
// Nothing without a copied pattern; on a user pattern, after the user confirmed, the copy
// replaces it and is sent as its dump with loopback.
void PasteArpPattern(AppState& state);
// `mnuGet`: the user pattern asked of the instrument; `mnuSend`: sent as its dump.
void ReceiveCurrentArpPattern(AppState& state);
void TransmitCurrentArpPattern(AppState& state);
void ReceiveAllArpPatternsCommand(AppState& state);
void TransmitAllArpPatternsCommand(AppState& state);
// `SEdit`: a preset is refused with a message; a user pattern opens the step editor.
void EditArpPattern(AppState& state);

// A pattern bank file: exactly the raw block of every user pattern (69,120 bytes) or the
// all-patterns dump (F0 42 3n 63 69 00|20|60 00 00, the packed patterns, F7). Anything else is
// refused whole, `refusal` saying why in one line.
std::optional<Bytes> ReadPatternBankFile(const AppState& state, const std::string& path,
                                         std::string* refusal = nullptr);
// "&Load Pattern Bank ": a file taken replaces every user pattern (the working file too) and
// becomes the pattern source file; a refused one is told and changes nothing.
bool LoadPatternBankFile(AppState& state, const std::string& path);
// After a loaded bank: the current user pattern shown, then the offer to send the bank.
void OfferLoadedPatternBank(AppState& state);

}  // namespace qorvane
