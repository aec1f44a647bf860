/*
 * Turns actions on the Program panel into parameter sends and window hooks. The senders check a
 * slot, element or mode before passing it on, and the toggles store the flipped flag in the shared
 * state and send that same value. The drum kit functions share one numbering, user kits from 0 to
 * LastUserKit and GM kits directly after, so the list, the kit in use and the editor's ROM test
 * must change together.
 */
#include "program/program_panel_actions.h"

#include "app/app_state.h"
#include "core/link/effect_addressing.h"
#include "core/link/sysex_senders.h"
#include "core/link/timed_transmit.h"
#include "core/refresh_guard.h"
#include "core/shell/messages.h"
#include "core/editor_notify.h"

namespace qorvane {

namespace {

// Any non-zero flag counts as on and becomes 0. The stored value is returned, so the callers can
// update the state and send in one expression.
int Flip(int& flag) {
    flag = flag == 0 ? 1 : 0;
    return flag;
}

}  // namespace

void SendOscillatorMode(AppState& state, int mode) {
    if (mode < 0 || mode > 2) return;
    SendProgramParameter(state, ModeProgramEdit, 0, 1, mode);
}

void ToggleInsertEffectSwitch(AppState& state) {
    SendIfxRoutingParameter(state, 0, IfxRouting::EffectSwitch,
                            Flip(state.program.EffectSwitches[0]));
}

void ToggleMasterEffectSwitch(AppState& state, int slot) {
    // Tested before Flip, so a wrong slot neither changes a flag nor indexes outside the switches.
    if (slot != 5 && slot != 6) return;
    SendMasterEffectSwitch(state, slot, 1,
                           Flip(state.program.EffectSwitches[static_cast<size_t>(slot)]));
}

void ToggleArpeggiatorSwitch(AppState& state) {
    SendProgramParameter(state, ModeProgramEdit, 28, 1, Flip(state.program.ProgramArpSwitch));
}

void SendInsertSend(AppState& state, int element, int value) {
    if (element != 0 && element != 1) return;
    SendIfxRoutingParameter(state, 0, element == 0 ? IfxRouting::Send1 : IfxRouting::Send2, value);
}

void SendMasterReturn(AppState& state, int element, int value) {
    if (element != 80 && element != 81) return;
    SendMasterEffectParameter(state, element == 80 ? 4 : 5, value);
}

void OpenMultisampleSelector(AppState& state, int oscillator, bool high) {
    if (oscillator != 0 && oscillator != 1) return;
    if (!high && state.program.ProgramOscillatorMode == OscModeDrum) return;
    // The pair is page and parameter of the multisample number: oscillator 1, low gives {15, 6}.
    // It is set before the hook so that the selector can read it.
    state.program.MultisampleSelectorTarget = {oscillator == 0 ? 2 : 15, high ? 1 : 6};
    Hooks::Call(state.hooks.ShowMultisampleSelector, state);
}

std::vector<std::string> DrumKitListNames(const AppState& state) {
    std::vector<std::string> names;
    // The upper bound is inclusive, so an entry's index is its kit number.
    const int last = state.model.LastUserKit + state.model.GmDrumKitCount;
    for (int k = 0; k <= last; ++k)
        names.push_back(state.hooks.DrumKitName ? state.hooks.DrumKitName(state, k)
                                                : std::to_string(k));
    return names;
}

int ProgramDrumKitInUse(const AppState& state) {
    const ProgramEditing& p = state.program;
    const int kit = p.OscMultisampleNumbers[0][0];
    const int last = state.model.LastUserKit + state.model.GmDrumKitCount;
    return p.ProgramOscillatorMode == OscModeDrum && kit >= 0 && kit <= last ? kit : -1;
}

std::string RomDrumKitMessage(const AppState& state) {
    return "Current Drum Kit is ROM Drumkit!" + state.NewLine + "Select User Drum Kit to edit.";
}

void OpenDrumKitEditor(AppState& state) {
    Hooks::Call(state.hooks.ShowDrumKitWindow, state);
    {
        // The inner block ends the guard before the ROM message and the request run.
        RefreshGuard guard(state);
        Hooks::Call(state.hooks.ShowDrumKit, state);
    }
    if (state.selection.CurrentDrumKit > state.model.LastUserKit) {
        ShowMessage(state, RomDrumKitMessage(state));
        Hooks::Call(state.hooks.EnableDrumKitEditor, state, false);
        return;
    }
    Hooks::Call(state.hooks.EnableDrumKitEditor, state, true);
    RequestCurrentDrumKit(state);
}

}  // namespace qorvane
