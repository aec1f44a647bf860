/*
 * Turns slider movements into control change messages and into the label texts shown for them. The
 * continuous controls go out on the keyboard channel and leave nothing behind but the status text.
 * The mixer works on a chosen page, kept in the state with its values: choosing a page comes
 * first, and moves and resets then apply to that page. Both resets go through `MoveMixerSlider`,
 * so a reset value is sent and kept just like a moved one.
 */
#include "tools/controller_panels.h"

#include <cstdio>

#include "app/app_state.h"
#include "core/link/sysex_senders.h"
#include "core/shell/status_bar.h"

namespace qorvane {

namespace {

// Upper-case hexadecimal without leading zeros, as the status panel shows a message.
std::string Hex(int value) {
    // The mask leaves two digits at most, so the buffer has room to spare.
    char text[8];
    std::snprintf(text, sizeof text, "%X", value & 0xFF);
    return text;
}

// Clamps to 0..127, since a MIDI data byte must keep its top bit clear.
int DataByte(int value) {
    return value < 0 ? 0 : value > 127 ? 127 : value;
}

}  // namespace

std::string PanText(int value) {
    if (value < 64) return "L" + std::to_string(64 - value);
    if (value == 64) return "CNT";
    return "R" + std::to_string(value - 64);
}

const std::array<ContinuousControl, 15>& ContinuousControls() {
    static const std::array<ContinuousControl, 15> controls = {{
        {7, "VOL", "Volume"},
        {73, "ATK", "Attack"},
        {70, "SUS", "Sustain"},
        {75, "DEC", "Decay"},
        {72, "REL", "Release"},
        {71, "RES", "Resonance"},
        {74, "LPF", "LPF Cutoff"},
        {2, "CUT", "32"},
        {79, "FEG", "Filter EG"},
        {76, "Spd", "Pitch LFO1 Speed"},
        {77, "Dep", "Pitch LFO1 Depth"},
        {78, "Dly", "Pitch LFO1 Delay"},
        {91, " S-C", "Send C"},
        {93, " S-D", "Send D"},
        {PanController, "PAN", ""},
    }};
    return controls;
}

std::string MoveContinuousControl(AppState& state, int controller, int value) {
    // The mask keeps the channel in 0..15, so the status byte stays within B0..BF.
    const int status = 0xB0 + (state.settings.KeyboardChannel & 15);
    controller = DataByte(controller);
    value = DataByte(value);
    SendShortMessage(state, status, controller, value);
    // Shown in hexadecimal after clamping, just as sent: volume 100 reads "7, 64", while the
    // returned label is the decimal "100".
    SetStatusText(state, StatusPanel::A,
                  " " + Hex(status) + ", " + Hex(controller) + ", " + Hex(value));
    return controller == PanController ? PanText(value) : std::to_string(value);
}

const std::array<MixerPage, MixerPageCount>& MixerPages() {
    using L = MixerPage::Label;
    static const std::array<MixerPage, MixerPageCount> pages = {{
        {"Level", "Vol", 7, 100, L::Value},
        {"Pan", "Pan", 10, 64, L::Pan},
        {"Send 1", "S-1", 91, 0, L::Value},
        {"Send 2", "S-2", 93, 0, L::Value},
        {"Attack Time", "AT", 73, 64, L::Centred},
        {"Release Time", "RT", 72, 64, L::Centred},
        {"Brightness", "BT", 74, 64, L::Centred},
    }};
    return pages;
}

std::string MixerLabel(int page, int value) {
    if (page < 0 || page >= MixerPageCount) return std::to_string(value);
    switch (MixerPages()[static_cast<size_t>(page)].label) {
        case MixerPage::Label::Pan:
            return PanText(value);
        case MixerPage::Label::Centred:
            // Shows the distance from the middle, so values 0..127 read "-64".."63".
            return std::to_string(value - 64);
        case MixerPage::Label::Value:
            break;
    }
    return std::to_string(value);
}

std::string MoveMixerSlider(AppState& state, int channel, int value) {
    ControllerMixerState& mixer = state.tools.mixer;
    value = DataByte(value);
    // Guards the two array indexes below; the caller still gets a label for the clamped value.
    if (mixer.Page < 0 || mixer.Page >= MixerPageCount || channel < 0 || channel > 15)
        return MixerLabel(mixer.Page, value);
    const MixerPage& page = MixerPages()[static_cast<size_t>(mixer.Page)];
    SendShortMessage(state, 0xB0 + channel, page.controller, value);
    mixer.ControllerMixerValues[static_cast<size_t>(mixer.Page)][static_cast<size_t>(channel)] =
        value;
    return MixerLabel(mixer.Page, value);
}

void ChooseMixerPage(AppState& state, int page) {
    // A page out of range is stored as -1, which the other mixer functions take as no page.
    state.tools.mixer.Page = page >= 0 && page < MixerPageCount ? page : -1;
}

void ResetMixerPage(AppState& state) {
    const int page = state.tools.mixer.Page;
    if (page < 0 || page >= MixerPageCount) return;
    for (int channel = 0; channel < 16; ++channel)
        MoveMixerSlider(state, channel, MixerPages()[static_cast<size_t>(page)].resetValue);
}

void ResetAllMixerPages(AppState& state) {
    // The pass with -1 sends nothing, as `ResetMixerPage` returns at once. Pages 0..6 then send 16
    // messages each.
    for (int page = -1; page < MixerPageCount; ++page) {
        ChooseMixerPage(state, page);
        ResetMixerPage(state);
    }
}

}  // namespace qorvane
