#include "core/link/bulk_receive.h"

#include <algorithm>
#include <map>
#include <optional>
#include <utility>
#include <vector>

#include "core/core_state.h"
#include "core/files/file_writer.h"
#include "core/link/message_lengths.h"
#include "core/link/midi_transport.h"
#include "core/link/receive_dispatcher.h"
#include "core/link/sysex_messages.h"
#include "core/link/sysex_senders.h"
#include "core/link/timed_transmit.h"
#include "core/refresh_guard.h"
#include "core/shell/messages.h"

namespace qorvane {

namespace {

constexpr int LastItemOfBank = 127;
// The answer to a request may take the wire time of its dump and this much more.
constexpr int AnswerMarginMs = 2000;
// After a failed answer no byte may arrive for the whole answer's wire time and this much more
// before the item is asked for again, so that two answers never overlap: the answer's start may
// not have been seen, and the rest reaches the system late on a busy machine.
constexpr int QuietMarginMs = 500;
// The job gives an item up for silence only once at least this many asks in a row got no
// answer, over this long from the first of them: an answer lost among others passes, an
// instrument that has stopped answering does not.
constexpr int MinAsked = 3;
constexpr int StopSpanMs = 10000;
// An item the instrument answers, each answer damaged, is given up later, after this many asks
// over this long, those that got no answer in between counted too: the instrument is there, and
// a machine that keeps losing cycles for a while may still bring the answer whole.
constexpr int MinAskedDamaged = 10;
constexpr int StopSpanDamagedMs = 60000;

void Changed(CoreState& state) {
    Hooks::Call(state.hooks.ReceiveWindowChanged, state);
}

void ShowProgress(CoreState& state, const std::string& stat, int value) {
    ReceiveJobState& r = state.bulk.receive;
    r.Stat = stat;
    r.PBar.Value = value;
    Changed(state);
}

int WireMs(long bytes) {
    return static_cast<int>(bytes * 1000 / 3125);
}

std::string ItemName(int code, bool wholeBank, int bank, int number) {
    switch (code) {
        case RequestCode::Program:
            return wholeBank ? "Program Bank " + BankLetter(bank)
                             : "Program - Bn: " + BankLetter(bank) + " Pr: " + std::to_string(number);
        case RequestCode::Combi:
            return wholeBank ? "Combi Bank " + BankLetter(bank)
                             : "Combi - Bn: " + BankLetter(bank) + " Cm: " + std::to_string(number);
        case RequestCode::OneDrumKit:
            return "Drum Kit - Int: " + std::to_string(number);
        case RequestCode::AllDrumKits:
            return "User Drum Kits";
        case RequestCode::OneArpPattern:
            return "Pattern - Int: " + std::to_string(number);
        case RequestCode::AllArpPatterns:
            return "User Patterns";
        case RequestCode::Global:
            return "Global Data";
        case RequestCode::CurrentProgram:
            return "Current Program";
        case RequestCode::CurrentCombi:
            return "Current Combination";
        default:
            return "Data";
    }
}

// The two bytes after the code of a dump request for the item `a` awaits.
std::pair<int, int> RequestBytes(const AwaitedAnswer& a) {
    if (a.Kind == RequestCode::OneArpPattern) return {a.Number / 128, a.Number % 128};
    if (a.Kind == RequestCode::OneDrumKit) return {0, a.Number};
    return {a.Bank, a.Number};
}

// The flag of a pick's request due, for a wait of the current program or combination; none for
// any other.
bool* AskDueOf(BulkTransferState& bulk, int kind) {
    if (kind == RequestCode::CurrentProgram) return &bulk.CurrentProgramAskDue;
    if (kind == RequestCode::CurrentCombi) return &bulk.CurrentCombiAskDue;
    return nullptr;
}

AnswerKey KeyOf(const AwaitedAnswer& a) {
    return {a.Kind, a.Bank, a.Number};
}

bool InJob(const CoreState& state, const AwaitedAnswer& a) {
    return &a == &state.bulk.receive.Awaited;
}

// Sends the request of the job or of a wait outside it. Asked again, or sent for a pick once the
// answer before it has come, it tells no mode: each wait checks that the mode it needs stands.
void SendAwaitedRequest(CoreState& state, AwaitedAnswer& a, bool tellMode) {
    const bool whole = a.Kind < 0;
    const int code = whole ? -a.Kind : a.Kind;
    const auto [x, y] = RequestBytes(a);
    if (whole && (code == RequestCode::Program || code == RequestCode::Combi)) {
        SendBankRequest(state, code, a.Bank, 0);
        return;
    }
    const bool sent = tellMode ? SendAwaitedDumpRequest(state, code, x, y)
                               : SendDumpRequestAgain(state, code, x, y);
    if (sent && !InJob(state, a)) ++a.Owed;
}

// Whether `mode` is one in which the instrument's current program (or combination, as `kind`
// says) is the one its answer names: either mode of that kind.
bool InModeOf(int mode, int kind) {
    if (kind == RequestCode::CurrentProgram)
        return mode == ModeProgramPlay || mode == ModeProgramEdit;
    if (kind == RequestCode::CurrentCombi)
        return mode == ModeCombinationPlay || mode == ModeCombinationEdit;
    return true;
}

// Whether asking again for what `a` awaits outside a job still serves: the current program or
// combination only while no pick since has made another request due, the user is in a mode of
// its kind and the instrument was last told one. A request asked again tells no mode, so in any
// other the instrument's answer would not be what the editor shows; the wait then ends without a
// word.
bool StillMeant(CoreState& state, const AwaitedAnswer& a) {
    const bool* due = AskDueOf(state.bulk, a.Kind);
    return !due ||
           (!*due && InModeOf(state.CurrentMode, a.Kind) && InModeOf(state.link.ModeTold, a.Kind));
}

// The wait outside a job for `key`, if any.
AwaitedAnswer* WaitFor(CoreState& state, const AnswerKey& key) {
    for (AwaitedAnswer& a : state.bulk.SingleAnswers)
        if (a.Waiting && KeyOf(a) == key) return &a;
    return nullptr;
}

// A wait outside a job ends; the answers to its asks that have not come, should they still come,
// come before any later request's.
void EndSingleWait(CoreState& state, AwaitedAnswer& a) {
    a.Waiting = false;
    if (a.Owed > 0) state.bulk.AnswersOwed[KeyOf(a)] += a.Owed;
    a.Owed = 0;
}

// The answer a dump names by its header, as the receivers read it: the function, the kind of
// dump, bank and item. None for a message that is no such dump.
std::optional<AnswerKey> AnswerKeyOf(const Bytes& message) {
    using namespace SysExFunction;
    const int kind = GetByte(message, 6);
    const int b7 = GetByte(message, 7);
    const int b8 = GetByte(message, 8);
    switch (GetByte(message, 5)) {
        case ProgramDump:
        case CombiDump: {
            const int code =
                GetByte(message, 5) == ProgramDump ? RequestCode::Program : RequestCode::Combi;
            if (b7 / 16 == 1) return AnswerKey{-code, b7 % 16, 0};
            if (b7 / 16 == 2) return AnswerKey{code, b7 % 16, b8};
            return std::nullopt;
        }
        case DrumKitDump:
            if (kind == 1) return AnswerKey{RequestCode::OneDrumKit, 0, b7};
            if (kind == 0) return AnswerKey{RequestCode::AllDrumKits, 0, 0};
            return std::nullopt;
        case ArpPatternDump:
            if (kind == 0x40) return AnswerKey{RequestCode::OneArpPattern, 0, b7 * 128 + b8};
            if (kind == 0 || kind == 0x20 || kind == 0x60)
                return AnswerKey{RequestCode::AllArpPatterns, 0, 0};
            return std::nullopt;
        case GlobalDump:
            return AnswerKey{RequestCode::Global, 0, 0};
        case CurrentProgramDump:
            return AnswerKey{RequestCode::CurrentProgram, 0, 0};
        case CurrentCombiDump:
            return AnswerKey{RequestCode::CurrentCombi, 0, 0};
        default:
            return std::nullopt;
    }
}

// Whether `message`'s header names the answer `a` awaits.
bool NamesAnswerOf(const AwaitedAnswer& a, const Bytes& message) {
    const std::optional<AnswerKey> key = AnswerKeyOf(message);
    return key && *key == KeyOf(a);
}

// The awaited answer `message` is, at its exact length.
bool IsAnswerOf(const AwaitedAnswer& a, const Bytes& message) {
    return a.Waiting && static_cast<long>(message.size()) == a.ExpectedBytes &&
           NamesAnswerOf(a, message);
}

// Whether an answer for `key` may still come outside a job: its wait's, or one owed to an
// earlier request.
bool AnswerOwed(CoreState& state, const AnswerKey& key) {
    return state.bulk.AnswersOwed.count(key) > 0 || WaitFor(state, key);
}

// Whether the answers for `key` hold what the instrument held when each request reached it: the
// current program or combination, which a pick in between changes. Any other item's answer
// holds that item, whichever request it answers.
bool AnswersDifferByRequest(const AnswerKey& key) {
    return key.Kind == RequestCode::CurrentProgram || key.Kind == RequestCode::CurrentCombi;
}

// An answer for `key` has arrived outside a job, `whole` or not. The instrument answers in order,
// so it answers the earliest request whose answer may still come: one no longer awaited, or else
// one of the wait's. The wait it serves is returned: none for an earlier request's answer, which
// is passed over, unless it is whole and any request's answer holds the item awaited.
AwaitedAnswer* AnswerArrived(CoreState& state, const AnswerKey& key, bool whole) {
    std::map<AnswerKey, int>& owed = state.bulk.AnswersOwed;
    AwaitedAnswer* a = WaitFor(state, key);
    const auto earlier = owed.find(key);
    if (earlier == owed.end()) {
        if (a && a->Owed > 0) --a->Owed;
        return a;
    }
    if (--earlier->second == 0) owed.erase(earlier);
    return whole && !AnswersDifferByRequest(key) ? a : nullptr;
}

// The picks made while their kind's answer was awaited: the request due goes once that wait has
// ended, while the user is in a mode of its kind and the instrument was last told one (the pick
// told it so); otherwise the instrument's answer would not be the editor's.
void SendDueAsks(CoreState& state) {
    for (int kind : {RequestCode::CurrentProgram, RequestCode::CurrentCombi}) {
        bool& due = *AskDueOf(state.bulk, kind);
        if (!due || WaitFor(state, {kind, 0, 0})) continue;
        due = false;
        if (!InModeOf(state.CurrentMode, kind) || !InModeOf(state.link.ModeTold, kind)) continue;
        if (SendDumpRequestAgain(state, kind, 0, 0)) AwaitSingleAnswer(state, kind, 0, 0);
    }
}

// Remains without a header: the rest of an answer whose start was lost.
bool Headerless(const Bytes& message) {
    return !IsInstrumentMessage(message) || message.size() < 6;
}

// The wait for the answer to a request, not yet sent. A whole bank is kept as the negative of its
// code, so that it never matches a single item of that bank.
AwaitedAnswer Awaiting(const CoreState& state, int code, bool wholeBank, int bank, int number) {
    AwaitedAnswer a;
    a.Waiting = true;
    a.Kind = wholeBank ? -code : code;
    a.Bank = bank;
    a.Number = number;
    a.Item = ItemName(code, wholeBank, bank, number);
    a.ExpectedBytes = AnswerLength(state, code, wholeBank);
    a.TimeOutMs = WireMs(a.ExpectedBytes) + AnswerMarginMs;
    a.QuietNeededMs = WireMs(a.ExpectedBytes) + QuietMarginMs;
    return a;
}

// The job waits for the answer to a request, not yet sent.
void Await(CoreState& state, int code, bool wholeBank, int bank, int number) {
    state.bulk.receive.Awaited = Awaiting(state, code, wholeBank, bank, number);
}

// Sends a request of the job and waits for its answer.
void Ask(CoreState& state, int code, bool wholeBank, int bank, int number) {
    Await(state, code, wholeBank, bank, number);
    state.bulk.receive.Awaited.Asked = 1;
    SendAwaitedRequest(state, state.bulk.receive.Awaited, true);
}

// True when a stored reply is the one the job waits for; the job then waits no more.
bool Answered(CoreState& state, int code, bool wholeBank, int bank, int number) {
    AwaitedAnswer& a = state.bulk.receive.Awaited;
    if (!a.Waiting || a.Kind != (wholeBank ? -code : code) || a.Bank != bank || a.Number != number)
        return false;
    a.Waiting = false;
    return true;
}

// A bank's receive has ended: its working file takes what arrived now, not at exit, so that a
// crash loses none of it. A bank that arrived unchanged is not written.
void WriteReceivedBank(CoreState& state, bool program, int bank) {
    Hooks& h = state.hooks;
    Hooks::Call(program ? h.WriteProgramBankDataFile : h.WriteCombinationBankDataFile, state, bank);
}

// A job that ends in the middle of a bank, item by item, has stored the items that came.
void WriteBankLeftPartWay(CoreState& state) {
    const AwaitedAnswer& a = state.bulk.receive.Awaited;
    if (a.Kind == RequestCode::Program || a.Kind == RequestCode::Combi)
        WriteReceivedBank(state, a.Kind == RequestCode::Program, a.Bank);
}

// A job's banks, kits and patterns are written as each arrives; what could not be written is
// told in one box when the job ends, beside its last line.
void StartJobWrites(CoreState& state) {
    ReceiveJobState& r = state.bulk.receive;
    if (r.GatheringWrites) return;
    r.GatheringWrites = true;
    StartGatheringWriteFailures(state, WriteFailureTelling::EveryFile);
}

void EndJobWrites(CoreState& state) {
    ReceiveJobState& r = state.bulk.receive;
    if (!r.GatheringWrites) return;
    r.GatheringWrites = false;
    EndGatheringWriteFailures(state, WriteFailureTelling::EveryFile);
}

// The job stops where it is: the window stays open and says what did not come.
void StopReceiveJob(CoreState& state, const std::string& why) {
    WriteBankLeftPartWay(state);
    ReceiveJobState& r = state.bulk.receive;
    r.ItemByItemFlag = false;
    r.ReceiveJobCode = 0;
    r.GoOnFlag = false;
    r.ReceiveAllOfKindFlag = false;
    r.Awaited.Waiting = false;
    r.Stat = why;
    Changed(state);
    EndJobWrites(state);
}

std::string Counted(int n, const std::string& what) {
    return std::to_string(n) + " " + what + (n == 1 ? "" : "s");
}

// The job has asked for its last item: the window closes, or, when answers came damaged or
// went missing on the way, stays open with a last line that counts them.
void FinishReceiveJob(CoreState& state) {
    const ReceiveJobState& r = state.bulk.receive;
    if (r.DamagedAnswers == 0 && r.AsksAgain == 0) {
        CloseReceiveWindow(state);
        return;
    }
    StopReceiveJob(state, "Receive done: " + Counted(r.DamagedAnswers, "damaged answer") + ", " +
                              Counted(r.AsksAgain, "request") + " asked again.");
}

void AskAgainIfQuiet(CoreState& state, AwaitedAnswer& a) {
    ReceiveJobState& r = state.bulk.receive;
    if (!a.AskAgainDue || r.QuietMs < a.QuietNeededMs) return;
    a.AskAgainDue = false;
    if (!InJob(state, a) && !StillMeant(state, a)) return EndSingleWait(state, a);
    // An item the job goes on to after a damaged whole answer is asked for the first time.
    if (a.Asked++ > 0 && InJob(state, a)) ++r.AsksAgain;
    a.ElapsedMs = 0;
    SendAwaitedRequest(state, a, false);
}

// Whether the instrument has stopped answering the awaited item.
bool SilenceLasts(const AwaitedAnswer& a) {
    return a.UnansweredInRow >= MinAsked && a.SilentRunMs >= StopSpanMs;
}

// Whether the awaited item has failed, whatever the way, far longer than damage passes.
bool FailureLasts(const AwaitedAnswer& a) {
    return a.Asked >= MinAskedDamaged && a.SinceFirstAskMs >= StopSpanDamagedMs;
}

// The line that gives an item up says how it failed, and counts its asks and what they got.
std::string GiveUpText(const AwaitedAnswer& a, bool silent) {
    const char* how = silent              ? " did not arrive "
                      : a.Unanswered == 0 ? " arrived damaged each time "
                                          : " arrived damaged whenever answered ";
    return a.Item + how + "(asked " + std::to_string(a.Asked) + " times, " +
           Counted(a.Damaged, "damaged answer") + ", " + std::to_string(a.Unanswered) +
           " unanswered).";
}

// The awaited answer did not come whole (`how`): asked again once the line has been quiet long
// enough (the job's window says so), or given up: the line that tells why is returned, and is
// empty while the item is still asked for. A wait outside a job that no longer means what was
// asked is never given up with a box: it ends once the line is quiet.
std::string AskAgainOrGiveUp(CoreState& state, AwaitedAnswer& a, const std::string& how) {
    const bool silent = SilenceLasts(a);
    if ((silent || FailureLasts(a)) && (InJob(state, a) || StillMeant(state, a)))
        return GiveUpText(a, silent);
    a.AskAgainDue = true;
    if (InJob(state, a)) {
        state.bulk.receive.Stat = how + a.Item + ": asking again...";
        Changed(state);
    }
    AskAgainIfQuiet(state, a);
    return {};
}

void AskAgainOrStop(CoreState& state, const std::string& how) {
    const std::string end = AskAgainOrGiveUp(state, state.bulk.receive.Awaited, how);
    if (!end.empty()) StopReceiveJob(state, end + " Receive stopped.");
}

// One tick of the wait for `a`: asked again once the line is quiet, or counted unanswered once
// its time has passed. Returns the line that gives it up, or nothing.
std::string WaitForAnswer(CoreState& state, AwaitedAnswer& a, int elapsedMs) {
    a.SinceFirstAskMs += elapsedMs;
    if (a.UnansweredInRow > 0) a.SilentRunMs += elapsedMs;
    if (a.AskAgainDue) {
        AskAgainIfQuiet(state, a);
        return {};
    }
    a.ElapsedMs += elapsedMs;
    // An answer still arriving after its time is late, not missing.
    if (a.ElapsedMs < a.TimeOutMs || state.bulk.receive.QuietMs < QuietMarginMs) return {};
    ++a.Unanswered;
    // A run of silence counts from the ask that opened it.
    if (a.UnansweredInRow++ == 0) a.SilentRunMs = a.ElapsedMs;
    // The instrument answers in order: with no answer to this ask, none to an earlier request
    // of the same item comes any more.
    if (!InJob(state, a)) {
        state.bulk.AnswersOwed.erase(KeyOf(a));
        a.Owed = 0;
    }
    return AskAgainOrGiveUp(state, a, "No answer for ");
}

// Whether the instrument's input has brought a byte since the last tick; the line's quiet
// starts again when it has.
bool HeardSinceLastTick(CoreState& state) {
    ReceiveJobState& r = state.bulk.receive;
    // Any byte, whatever the input has made of it so far: a long answer streams for seconds
    // before it is one message, and the line is busy all that time.
    const uint64_t arrived =
        state.link.Transport ? state.link.Transport->BytesArrived(MidiInput::Instrument) : 0;
    const bool heard = arrived != r.BytesSeen;
    r.BytesSeen = arrived;
    if (heard) r.QuietMs = 0;
    return heard;
}

// After the waits outside a job have moved on: those that ended are no longer awaited, the
// requests due after them go, and the answers given up (`ends`, one line each) are told, once
// nothing awaits them: the box may let the timer tick again. Those given up while the box is
// open are told in one box after it.
void SettleSingleWaits(CoreState& state, const std::vector<GivenUpAnswer>& ends = {}) {
    BulkTransferState& bulk = state.bulk;
    std::erase_if(bulk.SingleAnswers, [](const AwaitedAnswer& a) { return !a.Waiting; });
    SendDueAsks(state);
    bulk.GivenUpUntold.insert(bulk.GivenUpUntold.end(), ends.begin(), ends.end());
    if (bulk.GivenUpBoxOpen) return;
    while (!bulk.GivenUpUntold.empty()) {
        std::string text;
        bool unanswered = false;
        for (const GivenUpAnswer& end : bulk.GivenUpUntold) {
            text += end.line + state.NewLine;
            unanswered = unanswered || end.unanswered;
        }
        bulk.GivenUpUntold.clear();
        text +=
            "Nothing of it was stored: what the program shows may not be what the instrument "
            "holds.";
        // An instrument whose filter holds System Exclusive back answers nothing at all.
        if (unanswered)
            text += state.NewLine +
                    "If the instrument did not answer, check its Exclusive Filter setting: press "
                    "GLOBAL > MENU > F2 (MIDI) > F8 (OPEN) and make sure Midi Filter EXCLUSIVE is "
                    "checked.";
        bulk.GivenUpBoxOpen = true;
        ShowMessage(state, text);
        bulk.GivenUpBoxOpen = false;
    }
}

// Whether the awaited answer holds a whole bank or all items of a kind.
bool AwaitsWholeKind(const AwaitedAnswer& a) {
    return a.Kind < 0 || a.Kind == RequestCode::AllDrumKits ||
           a.Kind == RequestCode::AllArpPatterns;
}

// A whole bank or kind takes twenty to forty seconds on the cable, and a machine that loses a
// cycle now and then damages it far more often than a single item: asked for again, it would
// likely come damaged again. The job goes on with its items one by one instead, from the first,
// once the line has been quiet for the first item's time: the rest of the damaged answer has
// passed then, and an item's answer cannot be taken for part of it.
void GoOnItemByItem(CoreState& state) {
    ReceiveJobState& r = state.bulk.receive;
    const AwaitedAnswer whole = r.Awaited;
    const int code = whole.Kind < 0                               ? -whole.Kind
                     : whole.Kind == RequestCode::AllDrumKits     ? RequestCode::OneDrumKit
                                                                  : RequestCode::OneArpPattern;
    r.ItemByItemFlag = true;
    Await(state, code, false, whole.Bank, 0);
    AwaitedAnswer& a = r.Awaited;
    a.AskAgainDue = true;
    r.Stat = "Damaged answer for " + whole.Item + ": asking item by item...";
    Changed(state);
    AskAgainIfQuiet(state, a);
}

// After the last item of bank `bank` (or the whole bank): the next bank of the same kind while
// a job 35 or an all-banks job runs, then, in a job 35 only, the next kind. False when the job
// has nothing more to ask for.
bool StartNextBank(CoreState& state, bool program, int bank) {
    ReceiveJobState& r = state.bulk.receive;
    if (!r.GoOnFlag && !r.ReceiveAllOfKindFlag) return false;
    int count = program ? state.model.ProgramBankCount : state.model.CombinationBankCount;
    r.RecBank = bank + 1;
    if (r.RecBank < count) {
        Start_Receive(state, program ? ReceiveJob::ProgramBank : ReceiveJob::CombinationBank);
        return true;
    }
    if (r.ReceiveAllOfKindFlag) return false;
    r.RecBank = 0;
    Start_Receive(state, program ? ReceiveJob::CombinationBank : ReceiveJob::UserDrumKits);
    return true;
}

void ContinueBankItem(CoreState& state, bool program, int bank, int number) {
    ReceiveJobState& r = state.bulk.receive;
    // An item that came on its own: its receive has ended.
    if (!r.ItemByItemFlag) return WriteReceivedBank(state, program, bank);
    if (!Answered(state, program ? RequestCode::Program : RequestCode::Combi, false, bank, number))
        return;
    if (number < LastItemOfBank) {
        Ask(state, program ? RequestCode::Program : RequestCode::Combi, false, bank, number + 1);
        ShowProgress(state,
                     std::string(program ? "Program - Bn: " : "Combi - Bn: ") + BankLetter(bank) +
                         (program ? " Pr: " : " Cm: ") + std::to_string(number + 1) +
                         " received...",
                     number + 1);
        return;
    }
    WriteReceivedBank(state, program, bank);
    if (!StartNextBank(state, program, bank)) FinishReceiveJob(state);
}

// A whole bank goes on as the last item of that bank would, also when the job asked for whole
// banks: a job 35 or an all-banks job must not end after its first bank.
void ContinueWholeBank(CoreState& state, bool program, int bank) {
    WriteReceivedBank(state, program, bank);
    ReceiveJobState& r = state.bulk.receive;
    if (r.ItemByItemFlag) {
        if (r.GoOnFlag) StartNextBank(state, program, bank);
        return;
    }
    if (!Answered(state, program ? RequestCode::Program : RequestCode::Combi, true, bank, 0)) return;
    if (!StartNextBank(state, program, bank)) FinishReceiveJob(state);
}

}  // namespace

std::string BankLetter(int bank) {
    return std::string(1, static_cast<char>('A' + bank));
}

void OpenReceiveWindow(CoreState& state, int job) {
    ReceiveJobState& r = state.bulk.receive;
    r.WindowOpen = true;
    r.ReceiveJobCode = job;
    r.SmallDumps = true;
    r.Stat.clear();
    r.PBar = {};
    r.DamagedAnswers = 0;
    r.AsksAgain = 0;
}

void Start_Receive(CoreState& state, int job) {
    ReceiveJobState& r = state.bulk.receive;
    const ModelSetup& m = state.model;
    r.Stat = "Check Midi Communication";
    r.ItemByItemFlag = true;
    r.ReceiveJobCode = job;
    StartJobWrites(state);
    switch (job) {
        case ReceiveJob::ProgramBank:
        case ReceiveJob::CombinationBank:
            r.PBar = {128, 0};
            r.Stat = std::string(job == ReceiveJob::ProgramBank ? "Requesting Program Bank "
                                                                : "Requesting Combi Bank ") +
                     BankLetter(r.RecBank);
            if (r.SmallDumps) {
                Ask(state, job, false, r.RecBank, 0);
            } else {
                r.ItemByItemFlag = false;
                Ask(state, job, true, r.RecBank, 0);
            }
            break;
        case ReceiveJob::Everything:
            r.GoOnFlag = true;
            r.ReceiveJobCode = ReceiveJob::ProgramBank;
            r.PBar = {128, 0};
            r.Stat = "Requesting Program Bank " + BankLetter(0);
            if (r.SmallDumps) {
                Ask(state, RequestCode::Program, false, 0, 0);
            } else {
                r.ItemByItemFlag = false;
                Ask(state, RequestCode::Program, true, 0, 0);
            }
            break;
        case ReceiveJob::UserDrumKits:
            r.PBar = {m.LastUserKit + 1, 0};
            r.Stat = "Requesting User Drum Kits... ";
            if (r.SmallDumps) {
                Ask(state, RequestCode::OneDrumKit, false, 0, 0);
            } else {
                r.ItemByItemFlag = false;
                Ask(state, RequestCode::AllDrumKits, false, 0, 0);
            }
            break;
        case ReceiveJob::UserPatterns:
            r.PBar = {m.LastUserPattern + 1, 0};
            r.Stat = "Requesting User Patterns... ";
            if (r.SmallDumps) {
                Ask(state, RequestCode::OneArpPattern, false, 0, 0);
            } else {
                r.ItemByItemFlag = false;
                Ask(state, RequestCode::AllArpPatterns, false, 0, 0);
            }
            break;
        default:
            break;
    }
    Changed(state);
}

void CloseReceiveWindow(CoreState& state) {
    if (state.bulk.receive.ReceiveJobCode != 0) WriteBankLeftPartWay(state);
    ReceiveJobState& r = state.bulk.receive;
    r.ItemByItemFlag = false;
    r.ReceiveJobCode = 0;
    r.GoOnFlag = false;
    r.ReceiveAllOfKindFlag = false;
    r.Awaited.Waiting = false;
    if (!r.WindowOpen) return EndJobWrites(state);
    r.WindowOpen = false;
    Hooks::Call(state.hooks.HideReceiveWindow, state);
    EndJobWrites(state);
}

void ContinueProgramReceive(CoreState& state, int bank, int number) {
    ContinueBankItem(state, true, bank, number);
}

void ContinueCombinationReceive(CoreState& state, int bank, int number) {
    ContinueBankItem(state, false, bank, number);
}

void ContinueProgramBankReceive(CoreState& state, int bank) {
    ContinueWholeBank(state, true, bank);
}

void ContinueCombinationBankReceive(CoreState& state, int bank) {
    ContinueWholeBank(state, false, bank);
}

void ContinueDrumKitReceive(CoreState& state, int kit) {
    ReceiveJobState& r = state.bulk.receive;
    if (!r.ItemByItemFlag) {
        CloseDrumKitTransfer(state);
        RefreshGuard guard(state);
        Hooks::Call(state.hooks.ShowDrumKit, state);
        return;
    }
    if (!Answered(state, RequestCode::OneDrumKit, false, 0, kit)) return;
    if (kit < state.model.LastUserKit) {
        Ask(state, RequestCode::OneDrumKit, false, 0, kit + 1);
        // The text counts from 1 and names the kit now asked for.
        ShowProgress(state, "Drum Kit - Int: " + std::to_string(kit + 2) + " received...", kit + 1);
        return;
    }
    if (r.GoOnFlag)
        Start_Receive(state, ReceiveJob::UserPatterns);
    else
        FinishReceiveJob(state);
}

void ContinuePatternReceive(CoreState& state, int userPattern) {
    ReceiveJobState& r = state.bulk.receive;
    if (!r.ItemByItemFlag) {
        RefreshGuard guard(state);
        Hooks::Call(state.hooks.ShowArpPattern, state, userPattern);
        return;
    }
    if (!Answered(state, RequestCode::OneArpPattern, false, 0, userPattern)) return;
    if (userPattern < state.model.LastUserPattern) {
        int next = userPattern + 1;
        Ask(state, RequestCode::OneArpPattern, false, 0, next);
        // As for kits: the 1-based number of the pattern now asked for.
        ShowProgress(state, "Pattern - Int: " + std::to_string(next + 1) + " received...", next);
        return;
    }
    if (r.GoOnFlag)
        Ask(state, RequestCode::Global, false, 0, 0);
    else
        FinishReceiveJob(state);
}

void ContinueAllDrumKitsReceive(CoreState& state) {
    ReceiveJobState& r = state.bulk.receive;
    if (r.ItemByItemFlag) return;
    if (!Answered(state, RequestCode::AllDrumKits, false, 0, 0)) return;
    if (r.GoOnFlag)
        Start_Receive(state, ReceiveJob::UserPatterns);
    else
        FinishReceiveJob(state);
}

void ContinueAllPatternsReceive(CoreState& state) {
    ReceiveJobState& r = state.bulk.receive;
    if (r.ItemByItemFlag) return;
    if (!Answered(state, RequestCode::AllArpPatterns, false, 0, 0)) return;
    if (r.GoOnFlag)
        Ask(state, RequestCode::Global, false, 0, 0);
    else
        FinishReceiveJob(state);
}

void ReceiveTimeOutTick(CoreState& state, int elapsedMs) {
    ReceiveJobState& r = state.bulk.receive;
    AwaitedAnswer& a = r.Awaited;
    // Closed, the window leaves the line's quiet to the waits outside a job.
    if (!r.WindowOpen) return;
    const bool heard = HeardSinceLastTick(state);
    if (!a.Waiting) return;
    if (!heard) r.QuietMs += elapsedMs;
    const std::string end = WaitForAnswer(state, a, elapsedMs);
    if (!end.empty()) StopReceiveJob(state, end + " Receive stopped.");
}

void SingleAnswersTick(CoreState& state, int elapsedMs) {
    ReceiveJobState& r = state.bulk.receive;
    std::vector<AwaitedAnswer>& singles = state.bulk.SingleAnswers;
    // While the Receive window is open its timer counts the line's quiet.
    if (r.WindowOpen) return;
    const bool heard = HeardSinceLastTick(state);
    // Off line nothing is asked, and nothing answers.
    if (state.OffLineFlag) ForgetAwaitedAnswers(state);
    if (singles.empty()) return;
    if (!heard) r.QuietMs += elapsedMs;
    std::vector<GivenUpAnswer> ends;
    for (AwaitedAnswer& a : singles) {
        if (!a.Waiting) continue;
        std::string end = WaitForAnswer(state, a, elapsedMs);
        if (end.empty()) continue;
        const bool unanswered = a.Unanswered > 0;
        EndSingleWait(state, a);
        ends.push_back({std::move(end), unanswered});
    }
    SettleSingleWaits(state, ends);
}

void ForgetAwaitedAnswers(CoreState& state) {
    BulkTransferState& bulk = state.bulk;
    bulk.SingleAnswers.clear();
    bulk.AnswersOwed.clear();
    bulk.CurrentProgramAskDue = false;
    bulk.CurrentCombiAskDue = false;
}

bool AskAgainForDamagedAnswer(CoreState& state, const Bytes& message) {
    ReceiveJobState& r = state.bulk.receive;
    const bool job = r.WindowOpen && r.Awaited.Waiting;
    AwaitedAnswer* awaited = nullptr;
    std::optional<AnswerKey> key;
    if (job) {
        awaited = &r.Awaited;
    } else if (!Headerless(message) && (key = AnswerKeyOf(message))) {
        // Whatever is left of an answer the program asked for is never told: a pick's answer
        // that a later pick has left behind, or one of a request asked again, is passed over.
        if (!AnswerOwed(state, *key)) return false;
        awaited = AnswerArrived(state, *key, false);
        if (!awaited) return true;
    } else if (Headerless(message)) {
        // Counted against the oldest wait; with none, it is the rest of an answer still owed.
        if (state.bulk.SingleAnswers.empty()) return !state.bulk.AnswersOwed.empty();
        awaited = &state.bulk.SingleAnswers.front();
    } else {
        return false;  // a damaged message of another kind (an unasked parameter change)
    }
    AwaitedAnswer& a = *awaited;
    // The instrument answers: a run of silence is over, also when this is the late rest of an
    // answer already asked for again.
    a.UnansweredInRow = 0;
    // Remains of the answer that failed, or of an earlier one, count for nothing more: their
    // bytes have already kept the line from being quiet.
    if (a.AskAgainDue) return true;
    ++a.Damaged;
    if (!job) {
        std::vector<GivenUpAnswer> ends;
        if (std::string end = AskAgainOrGiveUp(state, a, "Damaged answer for "); !end.empty()) {
            ends.push_back({std::move(end), a.Unanswered > 0});
            EndSingleWait(state, a);
        }
        SettleSingleWaits(state, ends);
        return true;
    }
    ++r.DamagedAnswers;
    if (AwaitsWholeKind(a))
        GoOnItemByItem(state);
    else
        AskAgainOrStop(state, "Damaged answer for ");
    return true;
}

void ClearReceiveGoOnFlag(CoreState& state) {
    state.bulk.receive.GoOnFlag = false;
    // Global data are the last answer of a job that receives everything.
    if (Answered(state, RequestCode::Global, false, 0, 0)) FinishReceiveJob(state);
}

void InstallBulkReceiveHooks(CoreState& state) {
    Hooks& h = state.hooks;
    h.ContinueProgramReceive = ContinueProgramReceive;
    h.ContinueCombinationReceive = ContinueCombinationReceive;
    h.ContinueProgramBankReceive = ContinueProgramBankReceive;
    h.ContinueCombinationBankReceive = ContinueCombinationBankReceive;
    h.ContinueDrumKitReceive = ContinueDrumKitReceive;
    h.ContinueAllDrumKitsReceive = ContinueAllDrumKitsReceive;
    h.ContinuePatternReceive = ContinuePatternReceive;
    h.ContinueAllPatternsReceive = ContinueAllPatternsReceive;
    h.ClearReceiveGoOnFlag = ClearReceiveGoOnFlag;
    h.AskAgainForDamagedAnswer = AskAgainForDamagedAnswer;
}

bool IsAwaitedAnswer(const CoreState& state, const Bytes& message) {
    const ReceiveJobState& r = state.bulk.receive;
    if (r.WindowOpen && IsAnswerOf(r.Awaited, message)) return true;
    const std::vector<AwaitedAnswer>& singles = state.bulk.SingleAnswers;
    return std::any_of(singles.begin(), singles.end(), [&](const AwaitedAnswer& a) {
        // The current program or combination owed to an earlier request comes first.
        return IsAnswerOf(a, message) &&
               (!AnswersDifferByRequest(KeyOf(a)) || state.bulk.AnswersOwed.count(KeyOf(a)) == 0);
    });
}

void TakeSingleAnswer(CoreState& state, const Bytes& message) {
    const std::optional<AnswerKey> key = AnswerKeyOf(message);
    if (!ProvenWhole(state, message) || !key || !AnswerOwed(state, *key)) return;
    if (AwaitedAnswer* a = AnswerArrived(state, *key, true)) EndSingleWait(state, *a);
    SettleSingleWaits(state);
}

void RequestCurrentItem(CoreState& state, int code) {
    // One request of a kind is out at a time: an answer takes longer than a held key's picks.
    if (bool* due = AskDueOf(state.bulk, code); due && WaitFor(state, {code, 0, 0})) {
        *due = true;
        return;
    }
    SendDumpRequest(state, code, 0, 0);
}

bool AwaitsAnswerTo(const CoreState& state, const Bytes& message) {
    for (const AwaitedAnswer& a : state.bulk.SingleAnswers) {
        const auto [x, y] = RequestBytes(a);
        if (a.Waiting && message == BuildDumpRequest(state.model.SysExHeader, a.Kind, x, y,
                                                     state.model.ModelCode))
            return true;
    }
    return false;
}

void AwaitSingleAnswer(CoreState& state, int code, int a, int b) {
    // Off line nothing was sent, and nothing answers.
    if (AnswerLength(state, code, false) == 0 || state.OffLineFlag || !state.link.Transport) return;
    int bank = 0;
    int number = 0;
    if (code == RequestCode::Program || code == RequestCode::Combi) {
        bank = a;
        number = b;
    } else if (code == RequestCode::OneDrumKit) {
        number = b;
    } else if (code == RequestCode::OneArpPattern) {
        number = a * 128 + b;
    }
    AwaitedAnswer fresh = Awaiting(state, code, false, bank, number);
    fresh.Asked = 1;
    fresh.Owed = 1;
    // The same request again: its answer is awaited anew, once.
    std::vector<AwaitedAnswer>& singles = state.bulk.SingleAnswers;
    for (AwaitedAnswer& s : singles)
        if (s.Kind == fresh.Kind && s.Bank == bank && s.Number == number) EndSingleWait(state, s);
    std::erase_if(singles, [](const AwaitedAnswer& s) { return !s.Waiting; });
    singles.push_back(std::move(fresh));
}

}  // namespace qorvane
