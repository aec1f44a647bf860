/*
 * Sorts System Exclusive messages by their function byte and hands each to the code that handles
 * it. Dumps are unpacked, checked by length and stored; parameter changes go into one of three
 * queues; acknowledgements move on whatever send waits for them. Input from the instrument enters
 * at `ReceiveFromInstrument`, which filters it before `ReceiveDispatcher`, and the queued changes
 * are applied later by `DrainParameterQueue`. Waiting sends live in `LinkState` as the bundle
 * state and two pending writes. Their flags are cleared before the next step is taken or the user
 * is told, so a later acknowledgement finds nothing to repeat.
 */
#include "core/link/receive_dispatcher.h"

#include <string>

#include "core/core_state.h"
#include "core/files/file_writer.h"
#include "core/link/bulk_receive.h"
#include "core/link/kit_pattern_receive.h"
#include "core/link/received_dumps.h"
#include "core/link/seven_bit_packing.h"
#include "core/link/sysex_messages.h"
#include "core/link/sysex_senders.h"
#include "core/refresh_guard.h"
#include "core/shell/messages.h"

namespace qorvane {

namespace {

// Positions count from 1, so byte 1 is the F0 that starts the message. Byte 3 is not tested: F0 7E
// 00 06 02 passes just as F0 7E 05 06 02 does.
bool IsUniversalIdentityReply(const Bytes& m) {
    return m.size() >= 5 && GetByte(m, 1) == 0xF0 && GetByte(m, 2) == 0x7E &&
           GetByte(m, 4) == 0x06 && GetByte(m, 5) == SysExFunction::IdentityReply;
}

// The last byte position each function reads; a shorter message is ignored. Dumps read their
// data from a fixed position to the end and are checked by the exact length of the data.
long LastPositionRead(int function) {
    using namespace SysExFunction;
    // The limits of the three parameter changes are the ends of the bodies that
    // `DrainParameterQueue` cuts out from byte 6: 6 + 7 - 1 = 12, 6 + 6 - 1 = 11 and 6 + 9 - 1 =
    // 14. If a body grows, its limit here must grow with it.
    switch (function) {
        case IdentityReply:
            return 5;  // its reader reads only what is there; a short reply still asks for data
        case ParameterChange:
            return 12;  // mode 00 page 00 parameter hi lo
        case ProgramDump:
        case CombiDump:
            return 8;  // 00 bank number
        case ModeChange:
            return 7;
        case DrumKitDump:
            return 7;  // kind, kit
        case DrumKitParameterChange:
            return 11;  // kit key 00 parameter hi lo
        case ArpPatternDump:
            return 8;  // kind, number
        case ArpParameterChange:
            return 14;  // arp n n step tone 00 parameter hi lo
        default:
            return 5;
    }
}

// Returns a reference, so callers change the queue in `LinkState` itself. `Timer` maps the kinds
// in the same way; the two must stay in step, or a queue would fill without its own timer being
// set.
std::deque<Bytes>& Queue(LinkState& link, ParameterQueueKind kind) {
    switch (kind) {
        case ParameterQueueKind::ArpParameterChange:
            return link.queues.ArpParameterChange;
        case ParameterQueueKind::DrumKitParameterChange:
            return link.queues.DrumKitParameterChange;
        default:
            return link.queues.ParameterChange;
    }
}

bool& Timer(LinkState& link, ParameterQueueKind kind) {
    switch (kind) {
        case ParameterQueueKind::ArpParameterChange:
            return link.queues.ArParTmr;
        case ParameterQueueKind::DrumKitParameterChange:
            return link.queues.DmParTmr;
        default:
            return link.queues.ParTmr;
    }
}

// Nothing is applied here: the change waits until its queue is drained. The flag is set and the
// hook called for each message, also when the timer is already on.
void Enqueue(CoreState& state, ParameterQueueKind kind, const Bytes& message) {
    ShowSysExStatus(state, message);
    Queue(state.link, kind).push_back(message);
    Timer(state.link, kind) = true;
    Hooks::Call(state.hooks.ParameterQueueTimerEnabled, state, kind);
}

// Takes the packed bytes from position `from` to the one before the last, leaving out the closing
// byte. A message of 20 bytes with `from` 7 gives bytes 7 to 19, which is 13 bytes. A message of
// `from` bytes or fewer gives an empty record, which the callers measure like any other.
Bytes Unpack(const Bytes& message, long from) {
    Bytes data;
    if (message.size() > static_cast<size_t>(from))
        DeCodeDoziData(GetSpan(message, from, static_cast<long>(message.size()) - from), data);
    return data;
}

// The flag goes off before anything is sent, so the acknowledgement of this very dump does not
// send it again. The record is read from the store now, so what goes out is what the position
// holds at this moment, not when the write was set up.
void SendPendingWrite(CoreState& state, PendingWrite& write, bool program) {
    if (!write.pending) return;
    write.pending = false;
    SynthMemory& mem = state.EditorMemory;
    // Bank and number index the stores directly, so both are checked first; the upper limit of the
    // number depends on which store is meant.
    if (write.bank < 0 || write.bank >= SynthMemory::BankSlots || write.number < 0) return;
    if (program) {
        if (write.number >= SynthMemory::ProgramSlots) return;
        SendProgramDump(state, mem.ProgramStore[write.bank][write.number], write.bank, write.number,
                        true);
    } else {
        if (write.number >= SynthMemory::CombinationSlots) return;
        SendCombiDump(state, mem.CombinationStore[write.bank][write.number], write.bank,
                      write.number, true);
    }
    Hooks::Call(state.hooks.CloseTransferWindow, state);
}

// The instrument has accepted a dump: continue whatever waited for it.
void HandleDataLoadCompleted(CoreState& state) {
    LinkState& link = state.link;
    SetStatusText(state, StatusPanel::C, " ACK");
    // A bundle send takes the acknowledgement for itself. The flag is cleared before the hook
    // runs, so that whatever the hook sets stays set, and the return keeps the same
    // acknowledgement from also moving a queue or a pending write.
    if (link.bundle.waiting) {
        link.bundle.waiting = false;
        Hooks::Call(state.hooks.StopAcknowledgementTimer, state);
        Hooks::Call(state.hooks.SendCombinationWithPrograms, state, link.bundle.elementIndex, 0);
        return;
    }
    // With both flags set, only `SendNextQueued` is called. The pending writes and the list step
    // below are tried in either case.
    if (link.SyncToInstrumentFlag)
        Hooks::Call(state.hooks.SendNextQueued, state);
    else if (link.CaptureFlag)
        Hooks::Call(state.hooks.TransmitItemAcknowledged, state);
    // Each call returns at once when its own flag is off, so no test is needed here.
    SendPendingWrite(state, link.PendingProgramWrite, true);
    SendPendingWrite(state, link.PendingCombinationWrite, false);
    // The step is chosen by the mode at the time of the acknowledgement; in any other mode the
    // list does not move on.
    if (link.ListTransmitSyncFlag) {
        switch (state.CurrentMode) {
            case ModeProgramEdit:
                Hooks::Call(state.hooks.TransmitProgramStep, state);
                break;
            case ModeCombinationEdit:
                Hooks::Call(state.hooks.TransmitCombinationStep, state);
                break;
            case ModeSequencer:
                Hooks::Call(state.hooks.TransmitSequencerStep, state);
                break;
            default:
                break;
        }
    }
}

// The data start at byte 7, not at byte 9 as in the dumps of stored items, because no bank and
// number come before them. The current record is replaced only after the length check, so a
// damaged dump leaves it as it was.
void ReceiveCurrentProgram(CoreState& state, const Bytes& message) {
    Bytes record = Unpack(message, 7);
    if (static_cast<long>(record.size()) != state.EditorMemory.ProgramRecordLength)
        return RefuseReceivedDump(state, message);
    state.EditorMemory.CurrentProgramRecord = record;
    ShowCurrentProgram(state, state.EditorMemory.CurrentProgramRecord);
}

// Works like `ReceiveCurrentProgram`. `ShowCurrentCombination` is handed the current record itself
// and writes it again, which is why it takes a copy first.
void ReceiveCurrentCombination(CoreState& state, const Bytes& message) {
    Bytes record = Unpack(message, 7);
    if (static_cast<long>(record.size()) != state.EditorMemory.CombinationRecordLength)
        return RefuseReceivedDump(state, message);
    state.EditorMemory.CurrentCombinationRecord = record;
    ShowCurrentCombination(state, state.EditorMemory.CurrentCombinationRecord);
}

// The flag is cleared only for a dump of the right length. The file hook comes last, when the new
// record is in place and applied.
void ReceiveGlobalDump(CoreState& state, const Bytes& message) {
    Bytes record = Unpack(message, 7);
    if (static_cast<long>(record.size()) != state.EditorMemory.GlobalLength)
        return RefuseReceivedDump(state, message);
    Hooks::Call(state.hooks.ClearReceiveGoOnFlag, state);
    state.EditorMemory.GlobalRecord = record;
    ReceiveGlobalRecord(state, state.EditorMemory.GlobalRecord);
    Hooks::Call(state.hooks.WriteGlobalDataFile, state);
}

// Everything but the final echo on the status bar. Returns false when the dispatcher returns
// early (acknowledgements), which skips that echo.
bool Dispatch(CoreState& state, const Bytes& message) {
    using namespace SysExFunction;
    int function = GetByte(message, 5);
    // A message cut before the last byte its case reads goes no further, yet `true` still lets it
    // be echoed. A parameter change of 11 bytes, for example, is shown but not queued.
    if (static_cast<long>(message.size()) < LastPositionRead(function)) return true;

    switch (function) {
        case IdentityReply:
            // The function byte alone is not enough, since a message with the F0 42 header can
            // carry the same value in byte 5.
            if (IsUniversalIdentityReply(message))
                Hooks::Call(state.hooks.ReadIdentityReply, state);
            break;
        case DataLoadCompleted:
            HandleDataLoadCompleted(state);
            return false;
        case DataLoadError:
            SetStatusText(state, StatusPanel::C, " ERR");
            // A refused item is first offered for sending again. Waiting sends are ended only when
            // the hook is not set or answers false.
            if (state.link.CaptureFlag && state.hooks.ResendRefusedItem &&
                state.hooks.ResendRefusedItem(state))
                return false;
            // `EndBundleSend` tells the user itself, so the pending writes are looked at only when
            // no bundle was under way.
            if (EndBundleSend(state, PendingWriteEnd::Refused)) return false;
            EndPendingWrites(state, PendingWriteEnd::Refused);
            return false;
        case CurrentProgramDump:
            ReceiveCurrentProgram(state, message);
            break;
        case ParameterChange:
            Enqueue(state, ParameterQueueKind::ParameterChange, message);
            break;
        case ModeData:
            // The instrument's answer names the mode it is in: nothing needs telling while it
            // stands, unless it may answer a request sent before another mode was told.
            if (message.size() == 7) LearnModeAnswer(state, GetByte(message, 6));
            Hooks::Call(state.hooks.CommunicationTestAnswered, state);
            break;
        case SequencerDump:
            // Kept as it came, still packed, and before the windows change, so that the song
            // selection finds it.
            state.link.SequencerDump = message;
            Hooks::Call(state.hooks.CloseReceivingWindow, state);
            Hooks::Call(state.hooks.OpenSongSelect, state);
            break;
        case CurrentCombiDump:
            ReceiveCurrentCombination(state, message);
            break;
        case ProgramDump:
        case CombiDump: {
            // The high half of byte 7 tells what the dump holds, 1 for a whole bank and 2 for one
            // item, and the low half is the bank. 0x23 is one item of bank 3, since 0x23 / 16 = 2
            // and 0x23 % 16 = 3. Other high halves are ignored.
            int b = GetByte(message, 7);
            bool program = function == ProgramDump;
            if (b / 16 == 1) {
                if (program)
                    ReceiveProgramBank(state, b % 16, message);
                else
                    ReceiveCombinationBank(state, b % 16, message);
            } else if (b / 16 == 2) {
                if (program)
                    ReceiveProgram(state, b % 16, GetByte(message, 8), message);
                else
                    ReceiveCombination(state, b % 16, GetByte(message, 8), message);
            }
            break;
        }
        case ModeChange: {
            RefreshGuard guard(state);
            // Exactly 7 bytes: the mode in byte 6 and the closing byte. A longer message changes
            // nothing.
            if (message.size() == 7) {
                // The instrument's own mode, chosen on its panel.
                state.link.ModeTold = GetByte(message, 6);
                // `ModeTold` is already set here, so whatever the hook starts finds the
                // instrument's new mode.
                Hooks::Call(state.hooks.ChangeMode, state, int{GetByte(message, 6)});
                // Back in a mode where a pick's request waits, the user wants it answered.
                SendRequestsDue(state);
            }
            break;
        }
        case GlobalDump:
            ReceiveGlobalDump(state, message);
            break;
        case DrumKitDump:
            // Byte 6 tells a dump of all kits (0) from a dump of one kit (1); byte 7 is used as
            // the kit number only in the second case.
            if (GetByte(message, 6) == 0)
                ReceiveAllDrumKits(state, message);
            else if (GetByte(message, 6) == 1)
                ReceiveDrumKit(state, GetByte(message, 7), message);
            break;
        case DrumKitParameterChange:
            Enqueue(state, ParameterQueueKind::DrumKitParameterChange, message);
            break;
        case ArpPatternDump: {
            // Kind 0x40 is one pattern, whose number is split over two bytes: with 2 in byte 7 and
            // 5 in byte 8 it is 2 * 128 + 5 = 261. The other three kinds share one reader, which
            // gets the whole message and so can still tell them apart.
            int kind = GetByte(message, 6);
            if (kind == 0 || kind == 0x20 || kind == 0x60)
                ReceiveAllArpPatterns(state, message);
            else if (kind == 0x40)
                ReceiveArpPattern(state, (GetByte(message, 7) % 4) * 128 + GetByte(message, 8),
                                  message);
            break;
        }
        case ArpParameterChange:
            Enqueue(state, ParameterQueueKind::ArpParameterChange, message);
            break;
        default:
            break;
    }
    return true;
}

}  // namespace

// The mask drops the channel: 0x35 & 0xF0 is 0x30, so channel digit 5 passes like the rest. The
// function byte is not looked at, so a message with an unknown function also passes and ends in
// the default case of `Dispatch`.
bool IsInstrumentMessage(const Bytes& message) {
    if (IsUniversalIdentityReply(message)) return true;
    return message.size() >= 4 && GetByte(message, 1) == 0xF0 && GetByte(message, 2) == 0x42 &&
           (GetByte(message, 3) & 0xF0) == 0x30 && GetByte(message, 4) == 0x63;
}

void ReceiveFromInstrument(CoreState& state, const Bytes& message) {
    // A receive job asks again only once the line has been quiet for a while.
    state.bulk.receive.QuietMs = 0;
    state.link.LastReceivedMessage = message;
    if (!state.OffLineFlag) {
        if (IsInstrumentMessage(message))
            ReceiveDispatcher(state, message);
        else
            ShowSysExStatus(state, message);
    }
    // No branch above returns early, so the copy is cleared for off-line and ignored messages too.
    state.link.LastReceivedMessage.clear();
}

// The hook answers true when it has taken care of the damaged dump, and then the user sees
// nothing; a hook that is not set counts as a no. The quiet time is reset here as well, because a
// dump can reach this function without passing through `ReceiveFromInstrument`.
void RefuseReceivedDump(CoreState& state, const Bytes& message) {
    state.bulk.receive.QuietMs = 0;
    if (state.hooks.AskAgainForDamagedAnswer && state.hooks.AskAgainForDamagedAnswer(state, message))
        return;
    ShowMessage(state, "A System Exclusive message from the instrument arrived damaged (" +
                           std::to_string(message.size()) + " bytes) and was not stored.");
}

void ReceiveDispatcher(CoreState& state, const Bytes& message) {
    bool echo;
    {
        // What one message has written is told in one box, after the refresh: the global dump
        // that ends a receive job is written after the job's window has closed. A message that
        // writes again what an action could not write (its loopback, the instrument's answer)
        // leaves the telling to that action.
        GatherWriteFailures gather(state, WriteFailureTelling::NewWrites);
        // Declared after `gather` and therefore destroyed before it. This order ends the refresh
        // before the gathered failures are told; swapping the two lines would turn it round.
        RefreshGuard guard(state);
        SetStatusText(state, StatusPanel::B, " SYSEX SIZE: " + std::to_string(message.size()));
        echo = Dispatch(state, message);
    }
    // Stands outside the block, so the echo comes after both the refresh and the telling of
    // failures.
    if (echo) ShowSysExStatus(state, message);
}

// For every model code but 99 the change is dropped here. `RouteParameterChange` has neither this
// test nor a guard, so a caller that goes to it directly must see to both.
void ApplyParameterChangeMessage(CoreState& state, const Bytes& body) {
    RefreshGuard guard(state);
    if (state.model.ModelCode == 99) RouteParameterChange(state, body);
}

// Byte 1 of the body is byte 6 of the whole message. It names the mode the change belongs to and
// alone decides which editor gets it, whatever mode the editor is in now.
void RouteParameterChange(CoreState& state, const Bytes& body) {
    switch (GetByte(body, 1)) {
        case ModeCombinationEdit:
            Hooks::Call(state.hooks.UpdateCombiVU, state, body);
            break;
        case ModeProgramEdit:
            Hooks::Call(state.hooks.UpdateProgramVU, state, body);
            break;
        case ModeSequencer:
            Hooks::Call(state.hooks.UpdateSeq, state, body);
            break;
        default:
            break;  // play modes and anything else: no editor takes it
    }
}

// From the queue the body is bytes 6 to 14 of the message, so its byte 1 is the arp and its byte 9
// the low half of the value.
void ApplyArpParameterChangeMessage(CoreState& state, const Bytes& body) {
    RefreshGuard guard(state);
    Hooks::Call(state.hooks.ApplyArpParameterChange, state, body);
}

// From the queue the body is bytes 6 to 11 of the message: kit, key, 00, parameter and the two
// halves of the value.
void ApplyDrumKitParameterChangeMessage(CoreState& state, const Bytes& body) {
    RefreshGuard guard(state);
    Hooks::Call(state.hooks.ApplyDrumParameterChange, state, body);
}

void DrainParameterQueue(CoreState& state, ParameterQueueKind kind) {
    // Cleared before the loop and not after it, so that a change queued while another is applied
    // can switch the timer on again. The loop tests the queue itself each time round and so takes
    // such a change too.
    Timer(state.link, kind) = false;
    std::deque<Bytes>& queue = Queue(state.link, kind);
    while (!queue.empty()) {
        // Moved out and removed before it is applied, so that a drain started from within an
        // applier could not apply it a second time.
        Bytes message = std::move(queue.front());
        queue.pop_front();
        ShowSysExStatus(state, message);
        // The appliers open a guard of their own inside this one, because loopback calls them
        // without it.
        RefreshGuard guard(state);
        switch (kind) {
            case ParameterQueueKind::ParameterChange:
                ApplyParameterChangeMessage(state, GetSpan(message, 6, 7));
                break;
            case ParameterQueueKind::ArpParameterChange:
                ApplyArpParameterChangeMessage(state, GetSpan(message, 6, 9));
                break;
            case ParameterQueueKind::DrumKitParameterChange:
                ApplyDrumKitParameterChangeMessage(state, GetSpan(message, 6, 6));
                break;
        }
    }
}

// Arrival order holds within each kind but not across kinds: a drum kit change that came first is
// still applied after the parameter changes.
void DrainParameterQueues(CoreState& state) {
    DrainParameterQueue(state, ParameterQueueKind::ParameterChange);
    DrainParameterQueue(state, ParameterQueueKind::ArpParameterChange);
    DrainParameterQueue(state, ParameterQueueKind::DrumKitParameterChange);
}

// Bank and number stay as they are; `SendPendingWrite` does not look at them while `pending` is
// false.
void ClearPendingWrites(CoreState& state) {
    state.link.PendingProgramWrite.pending = false;
    state.link.PendingCombinationWrite.pending = false;
}

namespace {

// `Stopped` leaves the switch and uses the last return, which also gives a text for a value
// outside the enum.
std::string EndCause(PendingWriteEnd why) {
    switch (why) {
        case PendingWriteEnd::Refused:
            return "The instrument refused the data.";
        case PendingWriteEnd::NoAnswer:
            return "The instrument did not answer.";
        case PendingWriteEnd::Stopped:
            break;
    }
    return "The transfer was stopped before the instrument answered.";
}

}  // namespace

// The flags are cleared before the window and the message box, so an acknowledgement handled in
// the meantime finds no write to send. One call ends both writes and shows one message.
bool EndPendingWrites(CoreState& state, PendingWriteEnd why) {
    LinkState& link = state.link;
    if (!link.PendingProgramWrite.pending && !link.PendingCombinationWrite.pending) return false;
    ClearPendingWrites(state);
    Hooks::Call(state.hooks.AbortTransferWindow, state);
    ShowMessage(state, EndCause(why) + state.NewLine +
                           "The exchange is not complete: the second position was not written.");
    return true;
}

bool EndBundleSend(CoreState& state, std::optional<PendingWriteEnd> why) {
    BundleSendState& bundle = state.link.bundle;
    // `running` counts as well as `waiting`, because `waiting` is already off between an
    // acknowledgement and the next element.
    if (!bundle.waiting && !bundle.running) return false;
    // After the combination the element index is 0; after the program of timbre t it is t + 1.
    const int element = bundle.elementIndex;
    // This also resets the element index, so it had to be read above. Resetting before the hooks
    // makes a call that comes back here from one of them return false.
    bundle = BundleSendState{};
    Hooks::Call(state.hooks.StopAcknowledgementTimer, state);
    Hooks::Call(state.hooks.BundleSendProgressChanged, state);
    // Without a cause the send ends quietly: everything is stopped, but no message is shown.
    if (!why) return true;
    // The index is one more than the timbre counted from 0, so it can be shown as it is: index 3
    // stands for t = 2 and reads "timbre 3".
    const std::string where = element <= 0 ? std::string("the combination")
                                           : "the program of timbre " + std::to_string(element);
    ShowMessage(state, EndCause(*why) + state.NewLine +
                           "Writing the combination and its programs stopped at " + where +
                           ": it and the elements after it may not have been written.");
    return true;
}

}  // namespace qorvane
