/*
 * Turns gestures on the combination editor's controls into parameter sends. The timbre rows, solo
 * and arpeggiator calls go through the TimbreFamily, which supplies the send function, the mode
 * and the page numbers, while the effect calls use the shared effect addressing. Solo state lives
 * in the SoloMemory passed in, so StartSolo and EndSolo must be given the same one.
 */
#include "combination/timbre_panel_actions.h"

#include <cstdlib>

#include "app/app_state.h"
#include "core/link/effect_addressing.h"

namespace qorvane {

namespace {

constexpr int LevelParameter = 2;
constexpr int LevelColumn = 6;

int Flipped(int value) {
    return value == 0 ? 1 : 0;
}

}  // namespace

void SendTimbreRow(AppState& state, const TimbreFamily& family, int part, int row, int value) {
    // A row without a mapping sends nothing. Part p goes to page firstPart + p: with firstPart 10,
    // part 3 is sent on page 13.
    const std::optional<int> parameter = TimbreRowMap(row);
    if (!parameter || part < 0 || part >= family.Parts()) return;
    family.send(state, family.mode, family.pages.firstPart + part, *parameter, value);
}

void StartSolo(AppState& state, const TimbreFamily& family, SoloMemory& solo, int part) {
    if (part < 0 || part >= family.Parts()) return;
    // A solo still held is ended first, or its zeroed parts would be remembered as their real
    // levels.
    EndSolo(state, family, solo);
    solo.part = part;
    solo.levels.assign(static_cast<size_t>(family.Parts()), 0);
    // Every level is read before the first 0 goes out, since the loopback of a send redraws this
    // grid. Part 0 is read from row 1.
    for (int t = 0; t < family.Parts(); ++t)
        solo.levels[static_cast<size_t>(t)] =
            std::atoi(family.grid.Cell(t + 1, LevelColumn).c_str());
    for (int t = 0; t < family.Parts(); ++t)
        if (t != part)
            family.send(state, family.mode, family.pages.firstPart + t, LevelParameter, 0);
}

void EndSolo(AppState& state, const TimbreFamily& family, SoloMemory& solo) {
    if (solo.part < 0) return;
    const int part = solo.part;
    // Cleared before the sends, so a call that arrives during them returns at once.
    solo.part = -1;
    for (int t = 0; t < family.Parts() && t < static_cast<int>(solo.levels.size()); ++t)
        if (t != part)
            family.send(state, family.mode, family.pages.firstPart + t, LevelParameter,
                        solo.levels[static_cast<size_t>(t)]);
}

void ToggleTimbreEffectSwitch(AppState& state, int slot) {
    if (slot < 0 || slot >= EffectSlotCount) return;
    int& on = state.effects.CombinationEffectSwitches[static_cast<size_t>(slot)];
    on = Flipped(on);
    if (slot < FirstMasterEffectSlot)
        SendIfxRoutingParameter(state, slot, IfxRouting::EffectSwitch, on);
    else
        SendMasterEffectSwitch(state, slot, 1, on);
}

void SendTimbreInsertSend(AppState& state, int element, int value) {
    // Element 5 gives slot 2, send 2.
    SendIfxRoutingParameter(state, element / 2,
                            element % 2 == 0 ? IfxRouting::Send1 : IfxRouting::Send2, value);
}

void SendTimbreMasterReturn(AppState& state, int element, int value) {
    SendMasterEffectParameter(state, element == 80 ? 4 : 5, value);
}

void SendArpeggiatorTempo(AppState& state, const TimbreFamily& family, int value) {
    family.send(state, family.mode, family.pages.arpCommon, 0, value);
}

void ToggleTimbreArpSwitch(AppState& state, const TimbreFamily& family, int index) {
    if (index < 0 || index > 2) return;
    int& on = state.combination.ArpSwitchStates[static_cast<size_t>(index)];
    on = Flipped(on);
    // Parameter 0 of this page is the tempo, so switches 0 to 2 are parameters 1 to 3.
    family.send(state, family.mode, family.pages.arpCommon, index + 1, on);
}

void OpenTimbreArpeggiator(AppState& state, int which) {
    if (!state.hooks.ShowArpeggiatorWindow) return;
    // Set before the call, since the hook is given only the state.
    state.selection.CurrentArpeggiator = which;
    state.hooks.ShowArpeggiatorWindow(state);
}

}  // namespace qorvane
