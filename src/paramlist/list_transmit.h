#pragma once
// The row-by-row transmit of a parameter list: one group of the mode's list, or every group from
// one on, sent as one parameter change per step, a step on each tick of the transmit window's
// 10 ms timer or, with "Sync to Dirodu", on each acknowledgement of the instrument. Every change
// goes out through `SendParameterValue`, so the editor takes it by loopback as any edit.
//
// The three lists share one step machine; only the list, its mode and its walk differ:
//   Program       groups 0 .. 19, then the walk ends (its TRACK groups are not sent)
//   Combination   groups 0 .. 11, then 50 .. 57
//   Sequencer     groups 0 .. 11, then 50 .. 65
// The transmit window (`OpenListTransmitWindow`) sets the group flag and the first group.

namespace qorvane {

struct AppState;

// Fill the whole list from the edit buffer once, then start the current group: caption, rows,
// progress, the first row sent, and the timer on unless synchronised. The list is not filled
// again for later groups of a walk: an effect type sent by the walk makes the editor load that
// type's default parameters, which must not replace the parameters still to be sent.
void StartProgramTransmit(AppState& state);
void StartCombinationTransmit(AppState& state);
void StartSequencerTransmit(AppState& state);

// Send the next row (rows that have no address, and "MOSS BUS SELECT" without the MOSS board,
// are passed over in the same step); at the end of a group go on with the walk's next group, or
// stop: the timer off, the sync flag cleared, the window closed. A transmit that sent an effect
// type then puts back what the type's default block replaced: a program or combination is sent
// once more whole as it was (current-item dump), a song is taken back by the editor as it was,
// and the job's last line (status bar panel A) names the bytes where the instrument keeps the
// type's defaults because no message carries them ("IFX bytes 13, 15; MFX 2 byte 14").
// Nothing happens once the transmit window is closed.
void TransmitProgramStep(AppState& state);
void TransmitCombinationStep(AppState& state);
void TransmitSequencerStep(AppState& state);

}  // namespace qorvane
