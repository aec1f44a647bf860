#pragma once
// Every System Exclusive message that the system handles as data passes through
// `ReceiveDispatcher`: messages from the instrument and the dumps the system has just sent
// (loopback). Received parameter changes wait in the `ParameterQueues` until the next tick of
// their timer, which the window layer's 1 ms timers give by calling `DrainParameterQueue`.
#include <optional>

#include "core/bytes.h"
#include "core/link/link_state.h"

namespace qorvane {

struct CoreState;

// True for what may come from the instrument: F0 42 3n 63 (any channel n) or a universal
// identity reply F0 7E g 06 02.
bool IsInstrumentMessage(const Bytes& message);

// A System Exclusive message taken from the instrument's input. It is kept in
// `LastReceivedMessage` while it is handled; while off line it is dropped. Only what
// `IsInstrumentMessage` accepts reaches the dispatcher; anything else is shown on the status
// bar and otherwise ignored.
void ReceiveFromInstrument(CoreState& state, const Bytes& message);

// The dispatcher: switches on the function byte (byte 5). Loopback calls it directly.
void ReceiveDispatcher(CoreState& state, const Bytes& message);

// A message from the instrument that cannot be stored whole: cut (it lost a piece on the way)
// or a dump whose data do not have the length of what they replace. Nothing of it is kept; a
// running receive job asks again for what it waits for, otherwise the user is told.
void RefuseReceivedDump(CoreState& state, const Bytes& message);

// Appliers of one change body (7, 9 or 6 bytes), used alike by loopback and the queues.
void ApplyParameterChangeMessage(CoreState& state, const Bytes& body);
void RouteParameterChange(CoreState& state, const Bytes& body);
void ApplyArpParameterChangeMessage(CoreState& state, const Bytes& body);
void ApplyDrumKitParameterChangeMessage(CoreState& state, const Bytes& body);

// One timer tick: the timer is disabled and the whole queue applied in arrival order.
void DrainParameterQueue(CoreState& state, ParameterQueueKind kind);
// The three ticks at once (tests and the fuzz target drive the ticks with this).
void DrainParameterQueues(CoreState& state);

// Drops the second half of a drag-and-drop exchange: on a refused dump, and when the window
// that waits for the acknowledgement closes, so that a stale write never fires later.
void ClearPendingWrites(CoreState& state);

// Why an exchange ends before its second write: the instrument refused the first, never
// answered, or the user closed the progress window.
enum class PendingWriteEnd { Refused, NoAnswer, Stopped };
// Ends an exchange whose second write waits: the write is dropped (so no later acknowledgement
// can fire it), the transfer window closes and the user is told. False, doing nothing, when no
// write was waiting.
bool EndPendingWrites(CoreState& state, PendingWriteEnd why);

// Ends the write of a combination with its programs: its state is cleared (so no later
// acknowledgement continues it), the acknowledgement timer stops, the progress window closes
// and, when `why` is given, the user is told where it stopped. False, doing nothing, when no
// such write runs.
bool EndBundleSend(CoreState& state, std::optional<PendingWriteEnd> why);

}  // namespace qorvane
