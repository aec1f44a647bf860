#pragma once
// The state of the windows that move many items in one run: the Receive window (`M_REC`), the
// Transmit window (`M_TRN`), the list transmit window (`TRN_SMALL`) and the drum kit transfer
// window (`RPQ`). The engine runs on it; the windows only show it and pass their events on.
#include <array>
#include <cstdint>
#include <deque>
#include <list>
#include <string>
#include <vector>

#include "core/bytes.h"
#include "core/link/awaited_answer.h"
#include "core/link/single_request.h"

namespace qorvane {

// What a progress bar shows: 0..Max, at Value.
struct ProgressState {
    int Max = 0;
    int Value = 0;
};

// Bulk receive: one job runs while the Receive window is open; every stored reply asks for the
// next item, bank or kind.
struct ReceiveJobState {
    bool WindowOpen = false;
    // 35 everything, 28 a program bank, 29 a combination bank, 269 all user drum kits, 308 all
    // user patterns.
    int ReceiveJobCode = 0;
    // The bank a 28 or 29 job starts with (0 = A); the bank menus set it before the window
    // opens.
    int RecBank = 0;
    // Set while the job goes item by item ("Small Dumps"); the single-item receivers continue a
    // job only while it is set.
    bool ItemByItemFlag = false;
    // Set while a job 35 runs: each finished kind starts the next.
    bool GoOnFlag = false;
    // Set by "All Program Banks" and "All Combination  Banks": each finished bank starts the
    // next bank of the same kind.
    bool ReceiveAllOfKindFlag = false;
    // The window's "Small Dumps" check box; checked whenever the window is created.
    bool SmallDumps = true;
    std::string Stat;
    ProgressState PBar;
    AwaitedAnswer Awaited;
    // Time since the instrument's input last brought a byte, whether or not it ended a message,
    // and the input's count of bytes at the last tick.
    int QuietMs = 0;
    uint64_t BytesSeen = 0;
    // Since the window opened: damaged answers and requests asked again.
    int DamagedAnswers = 0;
    int AsksAgain = 0;
    // The running job gathers the failures of its writes, told when it ends.
    bool GatheringWrites = false;
};

// The transmit pump's timer. Its countdown starts when it is enabled or re-armed, but not while
// the message just sent is still leaving the port: a pause is only a pause for the instrument
// once the whole dump has reached it.
struct PumpTimer {
    bool Enabled = false;
    int Interval = 150;  // milliseconds
    bool HeldForPort = false;
};

// One queued dump and the status text shown while it goes out (50 characters).
struct TransmitItem {
    std::string Status;
    Bytes Message;
};

// An item sent in timed mode and not yet answered. The instrument's answer follows the item it
// concerns; an item that gets none within its time is sent again when the output suspected it
// or when the instrument answers the others.
struct UnansweredItem {
    TransmitItem Item;
    // Tells the entries apart: the answer concerns the one sent last.
    int Serial = 0;
    int Sends = 1;
    // The output doubted its last send.
    bool Suspected = false;
    // To be sent again at the pump's next tick, before the items still queued.
    bool Due = false;
    int ElapsedMs = 0;
    int TimeOutMs = 0;
};

// Bulk transmit. The pauses after each kind of dump are `Settings::TransmitIntervals`, kept in
// the settings file.
struct TransmitAllState {
    bool WindowOpen = false;
    // The item last sent. With "Sync to Dirodu" it is kept until its acknowledgement; a refused
    // or unanswered item is sent again, at most twice, then the job stops and names it.
    TransmitItem InFlight;
    int InFlightSends = 0;
    bool AwaitingAck = false;
    int AckElapsedMs = 0;
    int AckTimeOutMs = 0;
    // Timed mode: the items sent and not yet answered, oldest first, and the serial of the one
    // that went out last. The job ends only once none is left.
    std::deque<UnansweredItem> Unanswered;
    int LastSentSerial = 0;
    // Everything is sent; the job ends when the last answer is in.
    bool Finishing = false;
    // Answers (acknowledgements or refusals) this job has had: an instrument that answers
    // none is taken at the output's word.
    int Answers = 0;
    // Sends beyond each item's first, and the items whose last send the output suspected and
    // the instrument never confirmed.
    int Resends = 0;
    int SentUnderSuspicion = 0;
    // 35 everything; 28 all program banks; 29 all combination banks; 76 one program bank; 77 one
    // combination bank; 82 all user drum kits; 105 all user patterns.
    int TransmitJobCode = 0;
    // The window's tag: the bank of a 76 or 77 job as decimal text (0 = A).
    std::string Tag;
    std::deque<TransmitItem> TransmitQueue;
    int TransmitAllStage = 0;
    int TransmitAllCounter = 0;
    std::string Stat;
    ProgressState PBar;
    // The "Sync to Dirodu" check box can be changed until "Start".
    bool SyncChoiceEnabled = true;
    PumpTimer TimerTrn;
};

// Where the row-by-row transmit of a parameter list stands. The transmit window sets the group
// flag and the starting group; the list's start and step operations set and advance the rows.
// Its "Sync to Dirodu" flag is `LinkState::ListTransmitSyncFlag`, next to the other flags that
// the receive dispatcher reads on every acknowledgement.
struct ListTransmitState {
    int FirstRow = 0;
    int LastRow = 0;
    int CurrentRow = 0;
    int CurrentGroup = 0;
    // 0: only the starting group; -1: every group from it on.
    int GroupFlag = 0;
    // The item being edited as it was when the transmit started, and whether an effect type has
    // been sent since (which makes both sides load that type's default block).
    Bytes RecordBefore;
    bool EffectTypeSent = false;
};

// The list transmit window.
struct ListTransmitWindowState {
    bool WindowOpen = false;
    std::string Caption = "Transmiting....";
    ProgressState Progress;
    // The 10 ms step timer, enabled and stopped by the list's start and step operations.
    bool Timer1 = false;
    // The last choice of the window's "Sync to Dirodu" check box, kept for the whole run.
    bool ListTransmitSyncChoice = false;
};

// The drum kit transfer window: requests or sends the current drum kit one tick after it shows.
struct DrumKitTransferState {
    bool Shown = false;
    std::string Action;
    std::string Label;
    bool SendTimer = false;
};

// An answer awaited outside a job and given up: the line that tells it, and whether some of its
// asks got no answer at all.
struct GivenUpAnswer {
    std::string line;
    bool unanswered = false;
};

struct BulkTransferState {
    ReceiveJobState receive;
    // The requests sent outside a receive job, each with what the program knows of it, those
    // awaited in the order their waits began: the current program or combination after a pick,
    // the global data after an identity reply, a kit or a pattern an editor asked for. Each wait
    // is asked again and given up as a job's item is, except that only a box tells when it is
    // given up. The Receive window's timer counts a job's wait while it is open; the hidden MIDI
    // window's counts these otherwise.
    std::list<SingleRequest> Requests;
    // The lines of answers given up that wait for the box telling them to close: the box runs
    // the event loop, and a second one would stack on it.
    std::vector<GivenUpAnswer> GivenUpUntold;
    bool GivenUpBoxOpen = false;
    TransmitAllState transmit;
    ListTransmitWindowState listWindow;
    ListTransmitState ListTransmit;
    DrumKitTransferState drumKitTransfer;
};

}  // namespace qorvane
