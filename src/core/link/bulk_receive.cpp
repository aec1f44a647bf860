#include "core/link/bulk_receive.h"

#include <algorithm>
#include <list>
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

AnswerKey KeyOf(const AwaitedAnswer& a) {
    return {a.Kind, a.Bank, a.Number};
}

// The answer a dump request (`code` with its two bytes) asks for, and back: the one way a
// request and its answer are told apart.
AnswerKey KeyOfRequest(int code, int a, int b) {
    if (code == RequestCode::Program || code == RequestCode::Combi) return {code, a, b};
    if (code == RequestCode::OneDrumKit) return {code, 0, b};
    if (code == RequestCode::OneArpPattern) return {code, 0, a * 128 + b};
    return {code, 0, 0};
}

std::pair<int, int> RequestBytes(const AnswerKey& key) {
    if (key.Kind == RequestCode::OneArpPattern) return {key.Number / 128, key.Number % 128};
    if (key.Kind == RequestCode::OneDrumKit) return {0, key.Number};
    return {key.Bank, key.Number};
}

bool InJob(const CoreState& state, const AwaitedAnswer& a) {
    return &a == &state.bulk.receive.Awaited;
}

std::list<SingleRequest>& Requests(CoreState& state) {
    return state.bulk.Requests;
}

SingleRequest* FindRequest(CoreState& state, const AnswerKey& key) {
    for (SingleRequest& r : Requests(state))
        if (r.Key() == key) return &r;
    return nullptr;
}

// The request for `key`, made where the program knew nothing of it yet.
SingleRequest& RequestOf(CoreState& state, const AnswerKey& key) {
    SingleRequest* request = FindRequest(state, key);
    return request ? *request : Requests(state).emplace_back(key);
}

// The request whose wait `a` is (outside a job).
SingleRequest& OwnerOf(CoreState& state, const AwaitedAnswer& a) {
    for (SingleRequest& r : Requests(state))
        if (&r.Wait() == &a) return r;
    return Requests(state).front();  // never reached: every wait outside a job has its request
}

// Sends the request of the job or of a wait outside it. Asked again, or sent for a pick once the
// answer before it has come, it tells no mode: each wait checks that the mode it needs stands.
void SendAwaitedRequest(CoreState& state, AwaitedAnswer& a, bool tellMode) {
    const bool whole = a.Kind < 0;
    const int code = whole ? -a.Kind : a.Kind;
    const auto [x, y] = RequestBytes(KeyOf(a));
    if (whole && (code == RequestCode::Program || code == RequestCode::Combi)) {
        SendBankRequest(state, code, a.Bank, 0);
        return;
    }
    const bool sent = tellMode ? SendAwaitedDumpRequest(state, code, x, y)
                               : SendDumpRequestAgain(state, code, x, y);
    if (sent && !InJob(state, a)) OwnerOf(state, a).AskedAgain();
}

// The requests a pick makes: their answers hold what the instrument played when each reached
// it, so a pick in between changes them.
bool FollowsPicks(int kind) {
    return kind == RequestCode::CurrentProgram || kind == RequestCode::CurrentCombi;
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

// Whether a request of `kind` sent now, with no mode message, asks for what the editor shows:
// the user is in a mode of its kind, and the instrument was last told one or nothing is known of
// its mode (an identity reply or an unanswered test forgets it, but moves nothing). In any other
// mode its answer would not be the editor's: the request waits for the user to come back. Other
// requests need no mode.
bool ModeStandsFor(const CoreState& state, int kind) {
    const int told = state.link.ModeTold;
    return !FollowsPicks(kind) ||
           (InModeOf(state.CurrentMode, kind) && (told == -1 || InModeOf(told, kind)));
}

// Whether asking again for what `r` awaits still serves: not once a pick since has made another
// request due, nor where its mode does not stand.
bool StillMeant(const CoreState& state, const SingleRequest& r) {
    return !r.Due() && ModeStandsFor(state, r.Key().Kind);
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

// The picks' requests due go where nothing of theirs is awaited and their mode stands, without a
// mode message: the pick told its mode. Otherwise they stay due: this is the one place a request
// due goes out.
void SendDueRequests(CoreState& state) {
    for (int kind : {RequestCode::CurrentProgram, RequestCode::CurrentCombi}) {
        SingleRequest* r = FindRequest(state, {kind, 0, 0});
        if (!r || r->Awaited() || !ModeStandsFor(state, kind) || !r->TakeDue()) continue;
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
    if (!InJob(state, a)) {
        SingleRequest& request = OwnerOf(state, a);
        // Never dropped: it goes once the user is back in its mode, or after the pick that left
        // it behind.
        if (!StillMeant(state, request)) {
            request.EndWait();
            request.MakeDue();
            return;
        }
    }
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
// asked is never given up with a box: it ends once the line is quiet, its request due until it
// can go.
std::string AskAgainOrGiveUp(CoreState& state, AwaitedAnswer& a, const std::string& how) {
    const bool silent = SilenceLasts(a);
    if ((silent || FailureLasts(a)) && (InJob(state, a) || StillMeant(state, OwnerOf(state, a))))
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
    // Its answer, and those of earlier asks, may still come late: they stay owed (`SingleRequest`).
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
    SendDueRequests(state);
    bulk.Requests.remove_if([](const SingleRequest& r) { return r.Idle(); });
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
    // While the Receive window is open its timer counts the line's quiet.
    if (r.WindowOpen) return;
    const bool heard = HeardSinceLastTick(state);
    // Off line nothing is asked, and nothing answers.
    if (state.OffLineFlag) ForgetAwaitedAnswers(state);
    if (Requests(state).empty()) return;
    if (!heard) r.QuietMs += elapsedMs;
    std::vector<GivenUpAnswer> ends;
    for (SingleRequest& request : Requests(state)) {
        request.Age(elapsedMs, r.QuietMs >= QuietMarginMs);
        AwaitedAnswer& a = request.Wait();
        if (!a.Waiting) continue;
        std::string end = WaitForAnswer(state, a, elapsedMs);
        if (end.empty()) continue;
        ends.push_back({std::move(end), a.Unanswered > 0});
        request.EndWait();
    }
    SettleSingleWaits(state, ends);
}

void ForgetAwaitedAnswers(CoreState& state) {
    for (SingleRequest& r : Requests(state)) r.Forget();
    Requests(state).clear();
}

bool AskAgainForDamagedAnswer(CoreState& state, const Bytes& message) {
    ReceiveJobState& r = state.bulk.receive;
    const bool job = r.WindowOpen && r.Awaited.Waiting;
    AwaitedAnswer* awaited = nullptr;
    std::optional<AnswerKey> key;
    SingleRequest* request = nullptr;
    if (job) {
        awaited = &r.Awaited;
    } else if (!Headerless(message) && (key = AnswerKeyOf(message))) {
        // Whatever is left of an answer the program asked for is never told: a pick's answer
        // that a later select has left behind, or a late one, is passed over.
        request = FindRequest(state, *key);
        if (!request || !request->Owes()) return false;
        const SingleRequest::Arrival arrival = request->Arrived();
        if (arrival == SingleRequest::Arrival::Doubted && FollowsPicks(key->Kind) &&
            !request->Awaited()) {
            // The answer taken before it may have been an earlier pick's: the instrument is
            // asked again for what it plays, once the request may go.
            request->MakeDue();
            SettleSingleWaits(state);
        }
        if (arrival != SingleRequest::Arrival::ForTheWait) return true;
        awaited = &request->Wait();
    } else if (Headerless(message)) {
        // Counted against the oldest wait; with none, it is the rest of an answer still owed.
        std::list<SingleRequest>& requests = Requests(state);
        const auto oldest = std::find_if(requests.begin(), requests.end(),
                                         [](const SingleRequest& q) { return q.Awaited(); });
        if (oldest == requests.end())
            return std::any_of(requests.begin(), requests.end(),
                               [](const SingleRequest& q) { return q.Owes(); });
        request = &*oldest;
        awaited = &request->Wait();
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
            request->EndWait();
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
    const std::list<SingleRequest>& requests = state.bulk.Requests;
    return std::any_of(requests.begin(), requests.end(), [&](const SingleRequest& q) {
        // An answer owed to an ask before a later select comes first.
        return q.NextAnswerServesTheWait() && IsAnswerOf(q.Wait(), message);
    });
}

void TakeSingleAnswer(CoreState& state, const Bytes& message) {
    const std::optional<AnswerKey> key = AnswerKeyOf(message);
    if (!ProvenWhole(state, message) || !key) return;
    SingleRequest* request = FindRequest(state, *key);
    if (!request || !request->Owes()) return;
    if (request->Arrived() == SingleRequest::Arrival::ForTheWait) request->EndWait();
    SettleSingleWaits(state);
}

void RequestCurrentItem(CoreState& state, int code) {
    // One request of a kind is out at a time: an answer takes longer than a held key's picks.
    if (RequestOf(state, {code, 0, 0}).Want()) SendDumpRequest(state, code, 0, 0);
}

void SendRequestsDue(CoreState& state) {
    if (!state.OffLineFlag && state.link.Transport) SendDueRequests(state);
}

bool AwaitsAnswerTo(const CoreState& state, const Bytes& message) {
    for (const SingleRequest& q : state.bulk.Requests) {
        const auto [x, y] = RequestBytes(q.Key());
        if (q.Awaited() && message == BuildDumpRequest(state.model.SysExHeader, q.Key().Kind, x, y,
                                                       state.model.ModelCode))
            return true;
    }
    return false;
}

bool SingleRequestsSettled(const CoreState& state) {
    const std::list<SingleRequest>& requests = state.bulk.Requests;
    return std::none_of(requests.begin(), requests.end(), [&](const SingleRequest& q) {
        return q.Awaited() || (q.Due() && ModeStandsFor(state, q.Key().Kind));
    });
}

SingleRequest* FindSingleRequest(CoreState& state, int code) {
    return FindRequest(state, {code, 0, 0});
}

void PickSelectSent(CoreState& state, int code, std::vector<Bytes> messages, int mode) {
    RequestOf(state, {code, 0, 0}).SelectSent(std::move(messages), mode);
}

void PickSelectsSettled(CoreState& state) {
    for (SingleRequest& r : Requests(state)) r.OutputSettled();
}

void AwaitSingleAnswer(CoreState& state, int code, int a, int b) {
    // Off line nothing was sent, and nothing answers.
    if (AnswerLength(state, code, false) == 0 || state.OffLineFlag || !state.link.Transport) return;
    const AnswerKey key = KeyOfRequest(code, a, b);
    AwaitedAnswer fresh = Awaiting(state, code, false, key.Bank, key.Number);
    fresh.Asked = 1;
    // The waits stand in the order they began: a request asked again is awaited anew, last.
    std::list<SingleRequest>& requests = Requests(state);
    SingleRequest& request = RequestOf(state, key);
    const auto at = std::find_if(requests.begin(), requests.end(),
                                 [&](const SingleRequest& q) { return &q == &request; });
    requests.splice(requests.end(), requests, at);
    request.Asked(fresh);
}

}  // namespace qorvane
