#pragma once
// The engine of the two controller panels, which send control changes from sliders while a sound
// plays: the continuous-controls panel `CntCnt` (fifteen controllers on the keyboard player's
// channel) and the controller mixer `CC_Cnt` (one controller at a time on all 16 channels, seven
// pages). Every message is a three-byte short message, sent only while the system is on line;
// nothing is stored in the program data.
#include <array>
#include <string>
#include <string_view>

namespace qorvane {

struct AppState;

// "L64".."L1" below 64, "CNT" at 64, "R1".."R63" above.
std::string PanText(int value);

// One slider of the continuous-controls panel, left to right; the pan slider (controller 10)
// lies across the top.
struct ContinuousControl {
    int controller;
    std::string_view caption;   // `TPl`
    std::string_view longName;  // shown in `StatA` while the slider is pressed; empty for pan
};
const std::array<ContinuousControl, 15>& ContinuousControls();
inline constexpr int PanController = 10;

// Slider `controller` moved to `value`: the control change on the keyboard player's channel,
// the main window's status panel A (" B0, 7, 64"); returns the slider's value label (the pan
// text for the pan slider).
std::string MoveContinuousControl(AppState& state, int controller, int value);

// The pages of the controller mixer.
struct MixerPage {
    std::string_view entry;  // in the page list, and the window caption
    std::string_view key;    // the list's Tag, and "Reset " + key on the reset button
    int controller;
    int resetValue;
    enum class Label { Value, Pan, Centred } label;
};
inline constexpr int MixerPageCount = 7;
const std::array<MixerPage, MixerPageCount>& MixerPages();

// What the mixer keeps for the whole run, also while its window is closed.
struct ControllerMixerState {
    // One value per channel for each page, all 0 at start.
    std::array<std::array<int, 16>, MixerPageCount> ControllerMixerValues{};
    // 1 while the window is loaded (the mode switch hides it by name then).
    int ControllerMixerShownFlag = 0;
    // The page chosen (the page list's Tag), -1 for none.
    int Page = -1;
};

// The value label of a mixer slider on a page ("-64" for an Attack Time of 0).
std::string MixerLabel(int page, int value);
// Channel slider `channel` (0..15) of the chosen page moved to `value`: sent on that channel,
// kept; returns its label. Nothing without a chosen page.
std::string MoveMixerSlider(AppState& state, int channel, int value);
// Chooses page `page` (-1: none) as the list does; nothing is sent.
void ChooseMixerPage(AppState& state, int page);
// Every channel of the chosen page to its reset value, each sent; nothing without a page.
void ResetMixerPage(AppState& state);
// Every page chosen in turn and reset: 112 messages, ending on the last page.
void ResetAllMixerPages(AppState& state);

}  // namespace qorvane
