#pragma once
// The engine of the Master EQ window `A_Cnt_EQ`: what `UpdateEQ` shows of the master EQ section
// of the item edited in the `CurrentMode`, and what its sliders and menus send. The window never
// writes the section: every edit leaves as a parameter change and comes back through the
// loopback to the mode's editor, which rewrites the section and tells the window.
#include <array>
#include <optional>
#include <string>
#include <vector>

namespace qorvane {

struct AppState;
struct NameTables;

// The three bands (0 low, 1 mid, 2 high): gain `PGain`/`KGain`, frequency `PFrq`/`KFrq`.
inline constexpr int MasterEqBands = 3;
// The EQ page's parameters of the window's sliders and menus.
inline constexpr int MasterEqGainParameter = 0;       // + band
inline constexpr int MasterEqFrequencyParameter = 3;  // + band
inline constexpr int MasterEqQParameter = 6;
inline constexpr int MasterEqLowSourceParameter = 7;
inline constexpr int MasterEqHighSourceParameter = 8;
// The EQ's control channel is a parameter of the master effect page.
inline constexpr int MasterEqChannelParameter = 12;

struct MasterEqSlider {
    int minimum = 0;
    int maximum = 0;
};
// The slider ranges: gains -36..36, frequencies 0..49, 0..97, 0..195, Q 0..95.
MasterEqSlider MasterEqGainRange();
MasterEqSlider MasterEqFrequencyRange(int band);
MasterEqSlider MasterEqQRange();

// What the window shows of a section. The sliders take the values only while a refresh runs.
struct MasterEqView {
    std::array<std::string, MasterEqBands> gainTexts;
    std::array<int, MasterEqBands> gains{};  // signed: a byte above 127 less 256
    std::array<std::string, MasterEqBands> frequencyTexts;
    std::array<int, MasterEqBands> frequencies{};
    std::string qText;
    int q = 0;
    // `PMv`: 0 the low and 1 the high modulation source; 2 the control channel.
    std::array<std::string, 3> panelTexts;
};

// `UpdateEQ`: the section of the `CurrentMode`'s item (the program in the Program modes, the
// combination in the Combination modes, the song in Sequencer); nothing in any other mode or
// while the section is empty.
std::optional<MasterEqView> UpdateEQ(const AppState& state);

// The menus of the window: `mnuMod` " OFF" and the modulation sources 1..31; `mnuCH` the
// channels " Channel 1" .. " Channel 16" and " Global Channel".
std::vector<std::string> MasterEqSourceMenuItems(const NameTables& names);
std::vector<std::string> MasterEqChannelMenuItems();
// A panel's text for a source or channel the menus do not hold is empty.
std::string MasterEqSourceText(const NameTables& names, int value);
std::string MasterEqChannelText(int value);

// A slider of the window reached `value`; sends parameter `parameter` in the three edit modes.
// False in a mode that keeps no edit (the play modes send nothing), where the window puts the
// slider back to the section's value so it never shows what is not stored.
bool MasterEqSliderChanged(AppState& state, int parameter, int value);
// `mnuMod`(item) with the menu's tag: "L" the low source, "H" the high one, else nothing.
void ChooseMasterEqSource(AppState& state, const std::string& tag, int item);
// `mnuCH`(item): the EQ's control channel, in Combination edit and Sequencer only.
void ChooseMasterEqChannel(AppState& state, int item);

// Whether the window shows its control channel panel `qSdc` in a mode: the Combination modes
// and Sequencer.
bool MasterEqShowsChannel(int mode);
// Activation: the play modes ask the instrument for their edit mode (Program play for Program
// edit, Combination play for Combination edit), so that the EQ edits sound; the `CurrentMode`
// stays as it is.
void ActivateMasterEq(AppState& state);

}  // namespace qorvane
