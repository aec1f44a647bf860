#pragma once
// Bulk transmit: the Transmit window's job. Every dump is built in capture mode and queued with
// its status text; the pump sends the queue one message at a time, paced either by a pause per
// kind of dump (the pump timer) or, with "Sync to Dirodu", by the instrument's acknowledgement
// of each message. For a whole-memory job a stage engine fills the queue one bank or kind at a
// time.
//
// A pause counts from when the message has left the MIDI port, not from when it was handed to
// the transport: a large dump takes seconds on the cable, and the instrument needs its pause
// after the last byte. While the port is still sending, the pump timer is held
// (`PumpTimer::HeldForPort`) until `TransmitOutputLeft`.
#include <array>
#include <string>
#include <vector>

#include "core/bytes.h"

namespace qorvane {

struct CoreState;

// The jobs.
namespace TransmitJob {
inline constexpr int Everything = 35;
inline constexpr int AllProgramBanks = 28;
inline constexpr int AllCombinationBanks = 29;
inline constexpr int ProgramBank = 76;
inline constexpr int CombinationBank = 77;
inline constexpr int UserDrumKits = 82;
inline constexpr int UserPatterns = 105;
}  // namespace TransmitJob

// The interval rows of the window: the kind of dump (its function byte) and the scroll range,
// in steps of 50 ms.
struct TransmitIntervalRow {
    const char* label;
    int kind;
    int minStep;
    int maxStep;
    int defaultStep;
};
inline constexpr int TransmitIntervalStep = 50;
extern const std::array<TransmitIntervalRow, 4> TransmitIntervalRows;

// Opening the window: the job, and each row's step from the stored pause (to the nearest step
// within the row's range), or the row's default where none is stored; the stored pauses then
// follow the steps.
void OpenTransmitWindow(CoreState& state, int job);
// The step a row shows when the window opens.
int TransmitIntervalStepOnLoad(const CoreState& state, int row);
// A row's scroll bar moved: its pause becomes step x 50 ms. Returns the pause text ("200 mS").
std::string SetTransmitIntervalStep(CoreState& state, int row, int step);

// "Start": capture on, the pacing chosen, the job started with the bank in the window's tag.
void StartTransmitCommand(CoreState& state, bool syncToInstrument);

void StartTransmitAll(CoreState& state, int bank);
void TransmitAllEngine(CoreState& state);
void QueueBankItems(CoreState& state, int kind, int bank, int first, int last);
void QueueTransmitItem(CoreState& state, int kind, int bank, int item);
void SendNextQueued(CoreState& state);

// The pump timer's tick (timed mode).
void TransmitPumpTick(CoreState& state);
// The MIDI output has sent everything it was given: a held pump timer starts its pause now.
void TransmitOutputLeft(CoreState& state);

// The instrument's answers decide whether an item arrived; the output's reports are only
// suspicions. An item is sent at most three times.
//
// The window's answer timer. In synchronised mode an acknowledgement that does not come within
// the dump's wire time and two seconds sends the item again, then the job stops. In timed mode
// an item unanswered in that time is sent again at the pump's next beat, without holding up the
// items after it, when the instrument answers the others (the job stops naming it after its
// third send) or when the output suspected it (with an instrument that answers nothing the job
// goes on after the third send and counts the item in its last line). An unsuspected item that
// an instrument answering nothing leaves unanswered is taken as delivered.
void TransmitTimeOutTick(CoreState& state, int elapsedMs);
// The instrument acknowledged the item sent last (timed mode): it is delivered.
void TransmitItemAcknowledged(CoreState& state);
// The instrument refused the item sent last: sent again (in timed mode at the next beat), and
// after its third refusal the job stops naming it. False when no transmit job runs.
bool ResendRefusedItem(CoreState& state);
// The MIDI output suspects that the `suspected` messages did not arrive whole: in timed mode
// the items among them still unanswered are sent again unless an answer comes in their time;
// in synchronised mode the answer alone decides. False when no transmit job runs.
bool TransmitOutputFailed(CoreState& state, const std::string& why,
                          const std::vector<Bytes>& suspected);

// Closing the window, by the user or at the end of the job: capture and synchronisation off,
// the pump stopped, and whatever is still queued dropped, so that nothing of this job is sent
// by a later one.
void CloseTransmitWindow(CoreState& state);

// Sets the dispatcher's hook that sends the next queued item on each acknowledgement.
void InstallBulkTransmitHooks(CoreState& state);

}  // namespace qorvane
