/*
 * Runs the list transmit and drum kit transfer windows as plain state in `state.bulk`, with hooks
 * doing the window work. A list run goes open, OK, ticks, close: OK starts the transmit, a tick
 * passes one step to the hook of the current mode, and closing ends the stepping. A drum kit
 * transfer first only shows its window and arms a timer; the tick that follows does the request or
 * the dump. Either window can be closed again without its hook being called a second time.
 */
#include "core/link/timed_transmit.h"

#include "core/core_state.h"
#include "core/files/file_writer.h"
#include "core/link/off_line_transfers.h"
#include "core/link/sysex_messages.h"
#include "core/link/sysex_senders.h"
#include "core/model/kit_pattern_names.h"

namespace qorvane {

namespace {

void ListWindowChanged(CoreState& state) {
    Hooks::Call(state.hooks.ListTransmitWindowChanged, state);
}

void DrumKitWindowChanged(CoreState& state) {
    Hooks::Call(state.hooks.DrumKitTransferWindowChanged, state);
}

}  // namespace

void OpenListTransmitWindow(CoreState& state, int groupFlag, int firstGroup) {
    state.bulk.ListTransmit.GroupFlag = groupFlag;
    state.bulk.ListTransmit.CurrentGroup = firstGroup;
    ListTransmitWindowState& w = state.bulk.listWindow;
    w.WindowOpen = true;
    w.Caption = "Transmiting....";
    // Progress and timer are reset so that nothing of an earlier run shows.
    // `ListTransmitSyncChoice` sits in the same struct and is left alone, which is how the last
    // choice carries over.
    w.Progress = {};
    w.Timer1 = false;
}

void SetListTransmitSyncChoice(CoreState& state, bool checked) {
    state.bulk.listWindow.ListTransmitSyncChoice = checked;
}

void ListTransmitOk(CoreState& state, bool syncChecked) {
    // Stored before the mode is looked at, so the start hooks already find the flag of this run.
    state.link.ListTransmitSyncFlag = syncChecked;
    Hooks& h = state.hooks;
    switch (state.CurrentMode) {
        case ModeProgramEdit:
            Hooks::Call(h.BuildProgramParameterList, state);
            Hooks::Call(h.StartProgramTransmit, state);
            break;
        case ModeCombinationEdit:
            Hooks::Call(h.BuildCombinationParameterList, state);
            Hooks::Call(h.StartCombinationTransmit, state);
            break;
        case ModeSequencer:
            // No list is built here: `BuildSectionTables` has the sequencer's list built during
            // the model set-up.
            Hooks::Call(h.StartSequencerTransmit, state);
            break;
        default:
            return;
    }
    ListWindowChanged(state);
}

void ListTransmitTick(CoreState& state) {
    Hooks& h = state.hooks;
    switch (state.CurrentMode) {
        case ModeProgramEdit:
            Hooks::Call(h.TransmitProgramStep, state);
            break;
        case ModeCombinationEdit:
            Hooks::Call(h.TransmitCombinationStep, state);
            break;
        case ModeSequencer:
            Hooks::Call(h.TransmitSequencerStep, state);
            break;
        default:
            return;
    }
    ListWindowChanged(state);
}

void CloseListTransmitWindow(CoreState& state) {
    ListTransmitWindowState& w = state.bulk.listWindow;
    // Timer and sync flag are cleared even when the window is already closed; only the hide hook
    // depends on `WindowOpen`.
    w.Timer1 = false;
    state.link.ListTransmitSyncFlag = false;
    if (!w.WindowOpen) return;
    w.WindowOpen = false;
    Hooks::Call(state.hooks.HideListTransmitWindow, state);
}

void DrumKitTransferSendDatas(CoreState& state, const std::string& action, int passFlag) {
    (void)passFlag;
    // Every action but "SDRM" counts as receiving. A refusal returns before the transfer state is
    // touched.
    if (RefuseTransferOffLine(state, action == "SDRM" ? TransferWay::Transmit
                                                        : TransferWay::Receive))
        return;
    DrumKitTransferState& t = state.bulk.drumKitTransfer;
    t.Action = action;
    t.Shown = true;
    t.SendTimer = true;
    // The window is made here when it is not there yet: its timer is what starts the transfer.
    Hooks::Call(state.hooks.ShowDrumKitTransferWindow, state);
    DrumKitWindowChanged(state);
}

void RequestCurrentDrumKit(CoreState& state) {
    if (!state.OffLineFlag) DrumKitTransferSendDatas(state, "RDRM", 0);
}

void DrumKitTransferTick(CoreState& state) {
    DrumKitTransferState& t = state.bulk.drumKitTransfer;
    // Cleared first, which makes the timer a one-shot: one tick, one transfer.
    t.SendTimer = false;
    int kit = state.selection.CurrentDrumKit;
    if (t.Action == "RDRM") {
        t.Label = "Requesting Drum kit...";
        DrumKitWindowChanged(state);
        SendDumpRequest(state, RequestCode::OneDrumKit, 0, kit);
    } else if (t.Action == "SDRM") {
        // The kit indexes `DrumKitStore` below, so only 0 to `DrumKitSlots` - 1 may pass.
        if (kit < 0 || kit >= SynthMemory::DrumKitSlots) return;
        t.Label = "Sending " + DrumKitName(state, kit);
        // The label has to be shown before the dump goes out, because the looped-back dump is what
        // closes the window.
        DrumKitWindowChanged(state);
        // Looped back, so the kit's receiver closes this window once the kit is stored, and
        // writes the kit file: the user hears of it failing, even again.
        GatherWriteFailures gather(state);
        SendDrumKitDump(state, state.EditorMemory.DrumKitStore[static_cast<size_t>(kit)], kit,
                        true);
    } else {
        DrumKitWindowChanged(state);
    }
}

void CloseDrumKitTransfer(CoreState& state) {
    DrumKitTransferState& t = state.bulk.drumKitTransfer;
    t.SendTimer = false;
    if (!t.Shown) return;
    // Cleared before the hook, so a close that comes back from the window itself ends at the test
    // above.
    t.Shown = false;
    Hooks::Call(state.hooks.CloseDrumKitTransferWindow, state);
}

}  // namespace qorvane
