#pragma once
// The state of the windows that move many items in one run: the Receive window (`M_REC`), the
// Transmit window (`M_TRN`), the list transmit window (`TRN_SMALL`) and the drum kit transfer
// window (`RPQ`). The engine runs on it; the windows only show it and pass their events on.
#include <array>
#include <cstdint>
#include <deque>
#include <map>
#include <string>
#include <vector>

#include "core/bytes.h"

namespace qorvane {

// What a progress bar shows: 0..Max, at Value.
struct ProgressState {
    int Max = 0;
    int Value = 0;
};

// What a receive job, or a request sent outside one, has asked for and waits to store. An answer
// that does not come within its time, or comes damaged, is asked for again once the line has
// been quiet long enough that no part of an earlier answer can still be under way. An item stops
// the job (or is given up, with a box, outside one) for silence after at least three asks in a
// row got no answer, their run spanning ten seconds; any answer, damaged or not, ends such a
// run. Otherwise it stops after at least ten asks, answered or not, that span a minute: an
// instrument that answers is there, the trouble is on the way in. The window names the item. A
// whole answer for the item is taken whenever it comes; a reply for anything else (a later copy)
// is stored but continues nothing.
struct AwaitedAnswer {
    bool Waiting = false;
    // The receiver that continues the job: a RequestCode-like kind with its bank and number.
    int Kind = 0;
    int Bank = 0;
    int Number = 0;
    // The item as the window names it ("Program A 22").
    std::string Item;
    int TimeOutMs = 0;
    int ElapsedMs = 0;
    // How often it has been asked (1 after the first request), and for how long.
    int Asked = 0;
    int SinceFirstAskMs = 0;
    // The length of the whole answer on the wire, in bytes.
    long ExpectedBytes = 0;
    // The answer failed: it is asked for again once the line has been quiet this long, the whole
    // answer's wire time and a margin, as its start may not have been seen.
    bool AskAgainDue = false;
    int QuietNeededMs = 0;
    // Damaged answers for this item, and the times it got none within its time.
    int Damaged = 0;
    int Unanswered = 0;
    // The asks in a row that got no answer, and how long ago the first of them went out.
    int UnansweredInRow = 0;
    int SilentRunMs = 0;
    // Outside a job: the asks whose answers, whole or damaged, have not come yet.
    int Owed = 0;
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

// Which answer: the kind of request (a whole bank as the negative of its code), the bank and the
// item.
struct AnswerKey {
    int Kind = 0;
    int Bank = 0;
    int Number = 0;
    auto operator<=>(const AnswerKey&) const = default;
};

// An answer awaited outside a job and given up: the line that tells it, and whether some of its
// asks got no answer at all.
struct GivenUpAnswer {
    std::string line;
    bool unanswered = false;
};

struct BulkTransferState {
    ReceiveJobState receive;
    // The answers awaited outside a receive job, oldest first: the current program or
    // combination after a pick, the global data after an identity reply, a kit or a pattern an
    // editor asked for. Each waits, is asked again and is given up as a job's item is, except that
    // only a box tells when it is given up. The Receive window's timer counts a job's wait while
    // it is open; the hidden MIDI window's counts these otherwise.
    std::vector<AwaitedAnswer> SingleAnswers;
    // Answers owed to requests outside a job no longer awaited (asked again, ended or given up),
    // by the answer. The instrument answers in order, so such an answer comes before any later
    // request's for the same item: it is passed over without a word, whole or not. Forgotten
    // once a later ask for the item went unanswered: none of them will come then.
    std::map<AnswerKey, int> AnswersOwed;
    // The picks of a bank grid ask for the current program or combination, whose answer (some
    // 165 ms on the cable for a program) says what the editor shows. A held key picks faster:
    // one request of a kind is out at a time, and a pick made meanwhile only makes one more due,
    // sent once that answer has come or its wait has ended.
    bool CurrentProgramAskDue = false;
    bool CurrentCombiAskDue = false;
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
