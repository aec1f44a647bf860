#pragma once
// The state of the instrument link that lives for the whole run: where messages go, the capture
// mode of transmit-all, the parameter queues of received changes, and the writes and transmits
// that wait for the instrument's acknowledgement.
#include <array>
#include <deque>
#include <vector>

#include "core/bytes.h"

namespace qorvane {

class MidiTransport;

// Received parameter changes wait here for the next tick of their 1 ms timer, so that they are
// applied outside the input event and in arrival order. A queue that holds messages always has
// its timer enabled.
enum class ParameterQueueKind : int {
    ParameterChange = 0,
    ArpParameterChange = 1,
    DrumKitParameterChange = 2
};

struct ParameterQueues {
    std::deque<Bytes> ParameterChange;         // 41h, timer ParTmr
    std::deque<Bytes> ArpParameterChange;      // 6Dh, timer ArParTmr
    std::deque<Bytes> DrumKitParameterChange;  // 53h, timer DmParTmr
    bool ParTmr = false;
    bool ArParTmr = false;
    bool DmParTmr = false;
};

// A second program or combination that is written when the instrument acknowledges the first
// (the drag-and-drop exchange of two bank entries while on line).
struct PendingWrite {
    bool pending = false;
    int bank = 0;
    int number = 0;
};

// A combination being written together with its timbre programs, one acknowledged element at
// a time. `waiting` is set while an element is out and its acknowledgement awaited;
// `elementIndex` is the step the acknowledgement continues with (0 after the combination,
// t + 1 after the program of timbre t); `pending` marks the timbres whose programs are to be
// written. `running` holds from the first element to the end of the send, while the progress
// window shows `progress` of 8.
struct BundleSendState {
    bool waiting = false;
    int elementIndex = 0;
    std::array<bool, 8> pending{};
    bool running = false;
    int progress = 0;
};

struct LinkState {
    // The output and inputs; owned by whoever opened them (the window layer, or a test). While it
    // is null nothing leaves the system, as while `OffLineFlag` is set.
    MidiTransport* Transport = nullptr;

    // How programs and combinations of the internal banks are selected: 1 "Dozi" map (bank
    // select 0), 0 "GM" map (bank select 63); any other value sends no bank select.
    int BankSelectMap = 0;

    // While set, the bank-item dump senders keep their message in `CapturedMessage` instead of
    // sending it (transmit-all collects its queue this way).
    bool CaptureFlag = false;
    Bytes CapturedMessage;

    // Messages that were not sent because they were not whole System Exclusive (a fault of the
    // program, reported when it happened).
    int UnsentFaultyMessages = 0;

    // The System Exclusive message being dispatched from the input; empty between messages.
    Bytes LastReceivedMessage;
    // The last sequencer data received, kept whole for the song selection.
    Bytes SequencerDump;

    ParameterQueues queues;

    // The mode the instrument was last told (sent, or received from it: chosen on its panel, or
    // its answer to a mode request); -1 while unknown (nothing told yet, or forgotten where the
    // instrument may have changed: off line, the ports opened again, an identity reply). Every
    // message that needs a mode tells it first where it differs (`TellModeOf`).
    int ModeTold = -1;
    // The mode requests sent whose answers may still come. An answer never says which request it
    // answers, and a request may go unanswered (the exclusive filter off) or be answered late, so
    // none is ever given up. The oldest `stale` ones were sent before a mode told since (the
    // instrument answers in order: their answers name a mode it has left) or before the mode
    // told was forgotten (it may have changed unseen); the `fresh` ones after
    // (`LearnModeAnswer`). Once too many went unanswered to count them (`uncounted`), no answer
    // can be placed any more.
    struct AwaitedModeAnswers {
        int stale = 0;
        int fresh = 0;
        bool uncounted = false;
    };
    AwaitedModeAnswers ModeAnswersAwaited;
    // The System Exclusive messages lately sent in a mode, newest last, with that mode: one sent
    // again after a suspected loss goes after its own mode (`SendAgainInItsMode`).
    struct SentInMode {
        Bytes message;
        int mode = -1;
    };
    std::deque<SentInMode> SentInModes;

    PendingWrite PendingProgramWrite;
    PendingWrite PendingCombinationWrite;
    BundleSendState bundle;

    // Transmit-all in "Sync to Dirodu" mode: each acknowledgement sends the next queued item.
    bool SyncToInstrumentFlag = false;
    // The row-by-row list transmit in "Sync to Dirodu" mode: each acknowledgement sends a row.
    bool ListTransmitSyncFlag = false;

    // System Exclusive messages sent again because the output suspected them, outside a job,
    // until the output has sent everything cleanly; a second suspicion of one is told.
    std::vector<Bytes> ResentOnSuspicion;
    // The box that tells of it is open.
    bool SuspicionBoxOpen = false;
};

}  // namespace qorvane
