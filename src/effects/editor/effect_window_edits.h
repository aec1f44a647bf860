#pragma once
// What the controls of the effects window send. Every control that changes the effect sends one
// parameter change for the `CurrentMode` through the effect senders and nothing else: the
// window never writes an edit buffer, and what it shows comes back through the loopback (the
// editor's appliers and the display writers). Nothing is sent while RefreshInProgress is set,
// so filling a control never sends.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qorvane {

struct AppState;

// The sliders of the window.
enum class EffectSlider {
    Parameter,    // `MFXS`(i): parameter i of the effect
    Balance,      // `WFXH`: the parameter in its tag
    Amount,       // `WFXS`: the parameter in its tag
    InsertPan,    // `InsPanS`
    InsertBus,    // `InsBusS`
    InsertSend1,  // `InsertS`(0)
    InsertSend2,  // `InsertS`(1)
    ChainLevel,   // `CHainLvS`
    ChainOutput,  // `CHainOutS`
};

// A slider of the slot's window reached `value`; `parameter` is the row of `MFXS` or the tag
// of `WFXH` and `WFXS` (the other sliders ignore it).
void EffectSliderChanged(AppState& state, int slot, EffectSlider slider, int parameter, int value);

// `S_Ci`: the slot's flag in the mode's EffectSwitches turns over and is sent (an insert slot's
// routing switch, a master slot's switch). Nothing outside the edit modes.
void ClickEffectSwitch(AppState& state, int slot);
// `InsChain`: the slot's InsertChainFlags turns over; the instrument has no parameter for it
// here, so nothing leaves.
void ClickInsertChain(AppState& state, int slot);
// `CHainON` with its tag ("1" while the chain is on): the other state is sent.
void ClickMasterChain(AppState& state, std::string_view tag);
// `mnuCN`(i): the chain direction, 0 "MFX 1 -> MFX 2", 1 "MFX 2 -> MFX 1".
void ChooseChainDirection(AppState& state, int item);

// The tags the window gives the shared menus before it pops them: the control channel menu
// carries the slot in decimal, the modulation source menu the slot and the parameter as
// character codes.
std::string ControlChannelMenuTag(int slot);
std::string ModulationSourceMenuTag(int slot, int parameter);

// The value picker `Scroller`: one item per value of the slider's range, as decimal text, the
// slider's value selected.
struct EffectValuePicker {
    std::vector<std::string> items;
    int selected = 0;
};
EffectValuePicker PrepareValuePicker(int minimum, int maximum, int value);
// The value of a picked item, when it lies within the slider's range.
std::optional<int> PickedValue(std::string_view item, int minimum, int maximum);

}  // namespace qorvane
