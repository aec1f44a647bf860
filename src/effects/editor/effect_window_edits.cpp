/*
 * Turns actions in the effects window into parameter changes for the instrument. Sliders and menu
 * choices go straight to a sender; the effect switch and insert chain first flip a flag kept in
 * the application state, then send the new value. The rest prepares menu tags and the value
 * picker, whose picked text is parsed and checked against the slider's range.
 */
#include "effects/editor/effect_window_edits.h"

#include <charconv>

#include "app/app_state.h"
#include "core/link/effect_addressing.h"
#include "effects/editor/edit_sections.h"

namespace qorvane {

namespace {

bool IsMasterSlot(int slot) {
    return slot >= FirstMasterEffectSlot;
}

// The master effect page's chain parameters.
constexpr int ChainOnParameter = 6;
constexpr int ChainDirectionParameter = 7;
constexpr int ChainOutputParameter = 8;
constexpr int ChainLevelParameter = 9;
// The master effect switch kind the window sends.
constexpr int MasterSwitchKind = 1;

}  // namespace

void EffectSliderChanged(AppState& state, int slot, EffectSlider slider, int parameter, int value) {
    if (state.RefreshInProgress) return;
    switch (slider) {
        // These three differ only in where the caller finds the parameter index, so they share one
        // sender.
        case EffectSlider::Parameter:
        case EffectSlider::Balance:
        case EffectSlider::Amount:
            return SendEffectParameter(state, slot, parameter, value);
        case EffectSlider::InsertPan:
            return SendIfxRoutingParameter(state, slot, IfxRouting::Pan, value);
        case EffectSlider::InsertBus:
            return SendIfxRoutingParameter(state, slot, IfxRouting::Bus, value);
        case EffectSlider::InsertSend1:
            return SendIfxRoutingParameter(state, slot, IfxRouting::Send1, value);
        case EffectSlider::InsertSend2:
            return SendIfxRoutingParameter(state, slot, IfxRouting::Send2, value);
        // The chain is common to both master effects, so the slot plays no part in these two
        // cases.
        case EffectSlider::ChainLevel:
            return SendMasterEffectParameter(state, ChainLevelParameter, value);
        case EffectSlider::ChainOutput:
            return SendMasterEffectParameter(state, ChainOutputParameter, value);
    }
}

void ClickEffectSwitch(AppState& state, int slot) {
    auto* switches = EffectSwitchesOfMode(state, state.CurrentMode);
    if (!switches || slot < 0 || slot >= EffectSlotCount) return;
    int& flag = (*switches)[static_cast<size_t>(slot)];
    // Flipped at once through the reference, so a second click reverses the first without waiting
    // for a reply. Any nonzero flag becomes 0.
    flag = flag == 0 ? 1 : 0;
    if (IsMasterSlot(slot))
        SendMasterEffectSwitch(state, slot, MasterSwitchKind, flag);
    else
        SendIfxRoutingParameter(state, slot, IfxRouting::EffectSwitch, flag);
}

void ClickInsertChain(AppState& state, int slot) {
    if (slot < 0 || slot >= FirstMasterEffectSlot) return;
    int& flag = state.effects.InsertChainFlags[static_cast<size_t>(slot)];
    flag = flag == 0 ? 1 : 0;
    SendIfxRoutingParameter(state, slot, IfxRouting::Chain, flag);
}

void ClickMasterChain(AppState& state, std::string_view tag) {
    // Only the exact tag "1" counts as on; any other text, even an empty one, sends 1.
    SendMasterEffectParameter(state, ChainOnParameter, tag == "1" ? 0 : 1);
}

void ChooseChainDirection(AppState& state, int item) {
    SendMasterEffectParameter(state, ChainDirectionParameter, item);
}

std::string ControlChannelMenuTag(int slot) {
    return std::to_string(slot);
}

std::string ModulationSourceMenuTag(int slot, int parameter) {
    // These are raw character codes, not digits. Slot 0 yields a null character, so the tag must
    // be read by its length of two.
    return {static_cast<char>(slot), static_cast<char>(parameter)};
}

EffectValuePicker PrepareValuePicker(int minimum, int maximum, int value) {
    EffectValuePicker picker;
    for (int v = minimum; v <= maximum; ++v) picker.items.push_back(std::to_string(v));
    // The index counts from the minimum: in a range of -10 to 10, the value 3 selects item 13.
    picker.selected = value - minimum;
    return picker;
}

std::optional<int> PickedValue(std::string_view item, int minimum, int maximum) {
    int value = 0;
    const auto [end, error] = std::from_chars(item.data(), item.data() + item.size(), value);
    // The whole text must be a number: "12a" stops early and is refused, and an empty text is a
    // parse error.
    if (error != std::errc() || end != item.data() + item.size()) return std::nullopt;
    if (value < minimum || value > maximum) return std::nullopt;
    return value;
}

}  // namespace qorvane
