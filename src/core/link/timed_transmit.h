#pragma once
// Two small transfer windows paced by a 10 ms timer. The list transmit window (`TRN_SMALL`)
// sends the current mode's parameter list row by row: each tick of its timer, or with
// "Sync to Dirodu" each acknowledgement, makes the list's step operation send the next row. The
// drum kit transfer window (`RPQ`) requests or sends the current drum kit one tick after it has
// appeared, so that it is on screen while the transfer runs; it closes when the kit arrives (or
// comes back through the loopback).
#include <string>

namespace qorvane {

struct CoreState;

// `TRN_SMALL.ShowMe`: the group flag (0 only the starting group, -1 every group from it on) and
// the first group, then the window opens with the last "Sync to Dirodu" choice.
void OpenListTransmitWindow(CoreState& state, int groupFlag, int firstGroup);
void SetListTransmitSyncChoice(CoreState& state, bool checked);
// "OK": the sync flag from the check box, then the list of the `CurrentMode` is built and its
// transmit started; in the other modes nothing happens and the window stays open.
void ListTransmitOk(CoreState& state, bool syncChecked);
// A tick of `Timer1`: the step of the `CurrentMode`'s list.
void ListTransmitTick(CoreState& state);
// "Cancel", Esc, or the end of the list: the timer stops and the sync flag is cleared, so later
// acknowledgements step nothing.
void CloseListTransmitWindow(CoreState& state);

// `RPQ.SendDatas`: keeps the action ("RDRM" request, "SDRM" send), shows the window (made on
// first use) and starts its timer. The pass flag is not used. Off line it only says so.
void DrumKitTransferSendDatas(CoreState& state, const std::string& action, int passFlag);
// Opening the drum kit editor on a user kit: the kit is asked of the instrument, so that the
// editor shows what the instrument holds. Off line nothing would come back, and the editor keeps
// the kit it has without a word.
void RequestCurrentDrumKit(CoreState& state);
// The tick of `SendTimer`: the timer stops, then the action runs on `CurrentDrumKit`.
void DrumKitTransferTick(CoreState& state);
void CloseDrumKitTransfer(CoreState& state);

}  // namespace qorvane
