/*
 * Reads the master EQ section of the current mode into a view and sends the changes made in its
 * window. `UpdateEQ` decodes gains, frequencies, Q, two modulation sources and the control channel
 * together with their texts. The menus are built by the same text functions, with each item's
 * position being the value that is sent. Nothing here writes the edit buffer.
 */
#include "effects/editor/master_eq.h"

#include "app/app_state.h"
#include "core/shell/mode_switch.h"
#include "core/link/effect_addressing.h"
#include "core/link/sysex_senders.h"
#include "core/model/name_tables.h"
#include "core/model/value_formatters.h"
#include "effects/editor/edit_sections.h"
#include "program/program_values.h"

namespace qorvane {

namespace {

// The section's bytes the window reads: gains 1..3, frequencies 4..6, Q 7, sources 8 and 9,
// control channel 10.
constexpr int GainByte = 1;
constexpr int FrequencyByte = 4;
constexpr int QByte = 7;
// The high source is the byte after this one, reached as `LowSourceByte + k`.
constexpr int LowSourceByte = 8;
constexpr int ChannelByte = 10;

constexpr int HighestSource = 31;
constexpr int HighestChannel = 16;  // the global channel

}  // namespace

MasterEqSlider MasterEqGainRange() {
    return {-36, 36};
}

MasterEqSlider MasterEqFrequencyRange(int band) {
    static constexpr int Highest[] = {49, 97, 195};
    // The band is checked before the table is read; an unknown band gets the empty range 0 to 0.
    return {0, band >= 0 && band < MasterEqBands ? Highest[band] : 0};
}

MasterEqSlider MasterEqQRange() {
    return {0, 95};
}

std::string MasterEqSourceText(const NameTables& names, int value) {
    // Values above 31 give an empty text instead of reaching the name table.
    if (value < 0 || value > HighestSource) return "";
    return NameAt(names.DynamicModSourceNames, value);
}

std::string MasterEqChannelText(int value) {
    if (value < 0 || value > HighestChannel) return "";
    return FormatControlChannel(value);
}

std::optional<MasterEqView> UpdateEQ(const AppState& state) {
    const Bytes* section = EditSectionOfMode(state, state.CurrentMode, EditSection::MasterEq);
    if (!section || section->empty()) return std::nullopt;
    const Bytes& eq = *section;
    MasterEqView view;
    for (int band = 0; band < MasterEqBands; ++band) {
        const auto b = static_cast<size_t>(band);
        // Gains run from -36 to 36, so the byte needs a signed reading; frequencies are steps
        // counted from 0 and are used as they are.
        view.gains[b] = SignedOfByte(GetByte(eq, GainByte + band));
        view.gainTexts[b] = FormatEqGain(view.gains[b]);
        view.frequencies[b] = GetByte(eq, FrequencyByte + band);
        view.frequencyTexts[b] = FormatEqFrequency(band, view.frequencies[b]);
    }
    view.q = GetByte(eq, QByte);
    view.qText = FormatEqQ(view.q);
    for (int k = 0; k < 2; ++k)
        view.panelTexts[static_cast<size_t>(k)] =
            MasterEqSourceText(state.names, GetByte(eq, LowSourceByte + k));
    view.panelTexts[2] = MasterEqChannelText(GetByte(eq, ChannelByte));
    return view;
}

std::vector<std::string> MasterEqSourceMenuItems(const NameTables& names) {
    // Item 0 is a fixed text and the names start at 1, so an item's position equals its source
    // value.
    std::vector<std::string> items{" OFF"};
    for (int k = 1; k <= HighestSource; ++k) items.push_back(MasterEqSourceText(names, k));
    return items;
}

std::vector<std::string> MasterEqChannelMenuItems() {
    std::vector<std::string> items;
    for (int k = 0; k <= HighestChannel; ++k) items.push_back(MasterEqChannelText(k));
    return items;
}

bool MasterEqSliderChanged(AppState& state, int parameter, int value) {
    // True here means handled, although nothing is sent; false is kept for a mode in which the EQ
    // cannot be edited.
    if (state.RefreshInProgress) return true;
    if (!IsEffectEditMode(state.CurrentMode)) return false;
    SendMasterEqParameter(state, parameter, value);
    return true;
}

void ChooseMasterEqSource(AppState& state, const std::string& tag, int item) {
    // The tag tells which source panel opened the shared menu; with any other tag nothing is sent.
    if (tag == "L")
        SendMasterEqParameter(state, MasterEqLowSourceParameter, item);
    else if (tag == "H")
        SendMasterEqParameter(state, MasterEqHighSourceParameter, item);
}

void ChooseMasterEqChannel(AppState& state, int item) {
    if (!HasEffectControlChannels(state.CurrentMode)) return;
    // The channel goes out through the master effect sender, unlike the other EQ values, which use
    // `SendMasterEqParameter`.
    SendMasterEffectParameter(state, MasterEqChannelParameter, item);
}

bool MasterEqShowsChannel(int mode) {
    // Showing also covers Combination play, whereas sending in `ChooseMasterEqChannel` depends on
    // `HasEffectControlChannels`.
    return mode == ModeCombinationPlay || mode == ModeCombinationEdit || mode == ModeSequencer;
}

void ActivateMasterEq(AppState& state) {
    // Slider changes are refused outside the edit modes, so activating the window asks for one.
    AskForEditMode(state);
}

}  // namespace qorvane
