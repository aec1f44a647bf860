#include "core/link/bulk_transmit.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <vector>

#include "core/core_state.h"
#include "core/files/file_writer.h"
#include "core/link/bulk_receive.h"
#include "core/link/midi_transport.h"
#include "core/link/sysex_senders.h"
#include "core/model/kit_pattern_names.h"

namespace qorvane {

const std::array<TransmitIntervalRow, 4> TransmitIntervalRows = {{
    {"Programs", TransmitJob::ProgramBank, 4, 10, 4},
    {"Combinations", TransmitJob::CombinationBank, 2, 10, 3},
    {"Drum Kits", TransmitJob::UserDrumKits, 2, 40, 30},
    {"Patterns", TransmitJob::UserPatterns, 3, 10, 6},
}};

namespace {

constexpr int ItemsPerBank = 128;
constexpr size_t StatusWidth = 50;
// An acknowledgement may take the dump's wire time and this much more.
constexpr int AckMarginMs = 2000;
// An item is sent at most this often (the first time and twice again).
constexpr int MaxSends = 3;

void Changed(CoreState& state) {
    Hooks::Call(state.hooks.TransmitWindowChanged, state);
}

std::string TrimRight(std::string text) {
    while (!text.empty() && text.back() == ' ') text.pop_back();
    return text;
}

int WireMs(const Bytes& message) {
    return static_cast<int>(message.size() * 1000 / 3125);
}

void SendInFlight(CoreState& state) {
    TransmitAllState& t = state.bulk.transmit;
    t.AwaitingAck = state.link.SyncToInstrumentFlag;
    t.AckElapsedMs = 0;
    t.AckTimeOutMs = WireMs(t.InFlight.Message) + AckMarginMs;
    SendSysEx(state, t.InFlight.Message);
    MidiTransport* port = state.link.Transport;
    t.TimerTrn.HeldForPort = port && !state.OffLineFlag && port->SendPending();
}

// The job stops where it is, the window open and showing `text`.
void StopTransmitJob(CoreState& state, const std::string& text) {
    TransmitAllState& t = state.bulk.transmit;
    t.TransmitQueue.clear();
    t.Unanswered.clear();
    t.Finishing = false;
    t.AwaitingAck = false;
    t.TimerTrn.Enabled = false;
    t.TimerTrn.HeldForPort = false;
    state.link.SyncToInstrumentFlag = false;
    state.link.CaptureFlag = false;
    t.Stat = text;
    Changed(state);
}

// The item last sent did not get through (`how`): sent again, or the job stops where it is,
// the window open and naming the item.
void SendAgainOrStop(CoreState& state, const std::string& how) {
    TransmitAllState& t = state.bulk.transmit;
    const std::string item = TrimRight(t.InFlight.Status);
    if (t.InFlightSends >= MaxSends) {
        StopTransmitJob(state, how + item + ". Transmit stopped.");
        return;
    }
    ++t.InFlightSends;
    ++t.Resends;
    t.Stat = how + item + ": sending again...";
    SendInFlight(state);
    Changed(state);
}

// --- timed mode: every item is sent on the pump's beat; the answers come in meanwhile ---

void TrackSentItem(CoreState& state) {
    TransmitAllState& t = state.bulk.transmit;
    UnansweredItem sent;
    sent.Item = t.InFlight;
    sent.Serial = ++t.LastSentSerial;
    sent.TimeOutMs = t.AckTimeOutMs;
    t.Unanswered.push_back(std::move(sent));
}

UnansweredItem* FindUnanswered(TransmitAllState& t, int serial) {
    for (UnansweredItem& u : t.Unanswered)
        if (u.Serial == serial) return &u;
    return nullptr;
}

void DropUnanswered(TransmitAllState& t, int serial) {
    std::erase_if(t.Unanswered, [serial](const UnansweredItem& u) { return u.Serial == serial; });
}

// Sends an item again that waits for it, before anything still queued. False when none does.
bool SendDueItem(CoreState& state) {
    TransmitAllState& t = state.bulk.transmit;
    auto due = std::find_if(t.Unanswered.begin(), t.Unanswered.end(),
                            [](const UnansweredItem& u) { return u.Due; });
    if (due == t.Unanswered.end()) return false;
    UnansweredItem again = std::move(*due);
    t.Unanswered.erase(due);
    again.Due = false;
    again.Suspected = false;
    again.ElapsedMs = 0;
    ++again.Sends;
    ++t.Resends;
    again.Serial = ++t.LastSentSerial;
    t.InFlight = again.Item;
    t.Stat = TrimRight(again.Item.Status) + ": sending again...";
    t.TimerTrn.Interval = state.settings.TransmitIntervals[GetByte(again.Item.Message, 5) & 0x7F];
    t.Unanswered.push_back(std::move(again));
    SendInFlight(state);
    Changed(state);
    return true;
}

// An item without an answer in its time (`how` says what it lacks): sent again at the next
// beat, or, once sent three times, the job stops naming it.
void SendAgainLater(CoreState& state, UnansweredItem& u, const std::string& how) {
    TransmitAllState& t = state.bulk.transmit;
    const std::string item = TrimRight(u.Item.Status);
    if (u.Sends >= MaxSends) {
        StopTransmitJob(state, how + item + ". Transmit stopped.");
        return;
    }
    u.Due = true;
    t.Stat = how + item + ": sending again...";
    Changed(state);
}

void FinishTransmit(CoreState& state);

// An answer or a time-out settled an item: the job may be done.
void AfterAnswer(CoreState& state) {
    TransmitAllState& t = state.bulk.transmit;
    if (t.Finishing && t.Unanswered.empty()) FinishTransmit(state);
}

// Everything is sent. The job ends once every item is answered or given up on; the window
// closes unless some items went out under suspicion, which its last line then counts.
void FinishTransmit(CoreState& state) {
    TransmitAllState& t = state.bulk.transmit;
    if (!t.Unanswered.empty()) {
        // The pump goes on beating for the items sent again.
        t.Finishing = true;
        t.TimerTrn.Enabled = true;
        Changed(state);
        return;
    }
    t.Finishing = false;
    if (t.SentUnderSuspicion == 0) {
        CloseTransmitWindow(state);
        return;
    }
    const int n = t.SentUnderSuspicion;
    StopTransmitJob(state, "Transmit done. " + std::to_string(n) +
                               (n == 1 ? " item went" : " items went") +
                               " out while the MIDI output reported trouble; the instrument "
                               "did not confirm " + (n == 1 ? "it." : "them."));
}

// Expansion banks take part only on the models that have more than four of them; on this model
// there are none.
int ExpansionBanks(const ModelSetup& m) {
    return m.ExbBankCount > 4 ? m.ExbBankCount : 0;
}

int MessageCount(const CoreState& state, int job) {
    const ModelSetup& m = state.model;
    int programs = ItemsPerBank * (m.ProgramBankCount + ExpansionBanks(m));
    int combinations = ItemsPerBank * (m.CombinationBankCount + ExpansionBanks(m));
    int kits = m.LastUserKit + 1;
    int patterns = m.LastUserPattern + 1;
    switch (job) {
        case TransmitJob::Everything:
            return programs + combinations + kits + patterns;
        case TransmitJob::AllProgramBanks:
            return programs;
        case TransmitJob::AllCombinationBanks:
            return combinations;
        case TransmitJob::ProgramBank:
        case TransmitJob::CombinationBank:
            return ItemsPerBank;
        case TransmitJob::UserDrumKits:
            return kits;
        case TransmitJob::UserPatterns:
            return patterns;
        default:
            return 0;
    }
}

void StartPump(CoreState& state) {
    if (state.link.SyncToInstrumentFlag) {
        SendNextQueued(state);
        return;
    }
    state.bulk.transmit.TimerTrn.Enabled = true;
    Changed(state);
}

void StopPumpTimer(TransmitAllState& t) {
    t.TimerTrn.Enabled = false;
    t.TimerTrn.HeldForPort = false;
}

// The queue has run dry: a whole-memory job fills it with its next bank or kind, any other job
// is done.
void QueueDrained(CoreState& state) {
    TransmitAllState& t = state.bulk.transmit;
    StopPumpTimer(t);
    if (t.TransmitJobCode == TransmitJob::Everything)
        TransmitAllEngine(state);
    else
        FinishTransmit(state);
}

// The number at the start of the tag; 0 when there is none.
int TagNumber(const std::string& tag) {
    size_t i = tag.find_first_not_of(' ');
    if (i == std::string::npos) return 0;
    int n = 0;
    for (; i < tag.size() && std::isdigit(static_cast<unsigned char>(tag[i])) && n < 10000; ++i)
        n = n * 10 + (tag[i] - '0');
    return n;
}

std::string ItemText(int bank, int item) {
    return BankLetter(bank) + std::to_string(item + 1) + " ";
}

}  // namespace

void OpenTransmitWindow(CoreState& state, int job) {
    TransmitAllState& t = state.bulk.transmit;
    // Kits and patterns sent without loopback are written one by one: one box, once the window
    // is closed, for what could not be written. What the files hold already, or wait for from an
    // earlier failure, is what a transmit sends: that alone opens no box.
    if (!t.WindowOpen) StartGatheringWriteFailures(state, WriteFailureTelling::NewWrites);
    t.WindowOpen = true;
    t.TransmitJobCode = job;
    t.Stat.clear();
    t.PBar = {};
    t.SyncChoiceEnabled = true;
    StopPumpTimer(t);
    for (size_t row = 0; row < TransmitIntervalRows.size(); ++row)
        SetTransmitIntervalStep(state, static_cast<int>(row),
                                TransmitIntervalStepOnLoad(state, static_cast<int>(row)));
}

int TransmitIntervalStepOnLoad(const CoreState& state, int row) {
    const TransmitIntervalRow& r = TransmitIntervalRows.at(static_cast<size_t>(row));
    int stored = state.settings.TransmitIntervals[static_cast<size_t>(r.kind)];
    if (stored == 0) return r.defaultStep;
    // A hand-edited settings file may hold any number: the scroll bar takes only its range.
    long step = std::lround(stored / static_cast<double>(TransmitIntervalStep));
    return static_cast<int>(std::clamp<long>(step, r.minStep, r.maxStep));
}

std::string SetTransmitIntervalStep(CoreState& state, int row, int step) {
    const TransmitIntervalRow& r = TransmitIntervalRows.at(static_cast<size_t>(row));
    int pause = step * TransmitIntervalStep;
    state.settings.TransmitIntervals[static_cast<size_t>(r.kind)] = pause;
    return std::to_string(pause) + " mS";
}

void StartTransmitCommand(CoreState& state, bool syncToInstrument) {
    TransmitAllState& t = state.bulk.transmit;
    t.Stat = "Preparing to send...";
    t.SyncChoiceEnabled = false;
    t.Unanswered.clear();
    t.Finishing = false;
    t.Answers = 0;
    t.Resends = 0;
    t.SentUnderSuspicion = 0;
    state.link.SyncToInstrumentFlag = syncToInstrument;
    state.link.CaptureFlag = true;
    Changed(state);
    StartTransmitAll(state, TagNumber(t.Tag));
}

void StartTransmitAll(CoreState& state, int bank) {
    TransmitAllState& t = state.bulk.transmit;
    const ModelSetup& m = state.model;
    t.PBar = {MessageCount(state, t.TransmitJobCode), 0};
    const int last = ItemsPerBank - 1;
    switch (t.TransmitJobCode) {
        case TransmitJob::Everything:
            t.TransmitAllStage = 0;
            t.TransmitAllCounter = 0;
            TransmitAllEngine(state);
            return;
        case TransmitJob::ProgramBank:
        case TransmitJob::CombinationBank:
            QueueBankItems(state, t.TransmitJobCode, bank, 0, last);
            break;
        case TransmitJob::AllProgramBanks:
            for (int b = 0; b < m.ProgramBankCount; ++b)
                QueueBankItems(state, TransmitJob::ProgramBank, b, 0, last);
            for (int e = 0; e < ExpansionBanks(m); ++e)
                QueueBankItems(state, TransmitJob::ProgramBank, e + m.ProgramBankCount + 1, 0,
                               last);
            break;
        case TransmitJob::AllCombinationBanks:
            for (int b = 0; b < m.CombinationBankCount; ++b)
                QueueBankItems(state, TransmitJob::CombinationBank, b, 0, last);
            for (int e = 0; e < ExpansionBanks(m); ++e)
                QueueBankItems(state, TransmitJob::CombinationBank, e + m.CombinationBankCount, 0,
                               last);
            break;
        case TransmitJob::UserDrumKits:
            QueueBankItems(state, TransmitJob::UserDrumKits, 0, 0, m.LastUserKit);
            break;
        case TransmitJob::UserPatterns:
            QueueBankItems(state, TransmitJob::UserPatterns, 0, 0, m.LastUserPattern);
            break;
        default:
            Changed(state);
            return;
    }
    StartPump(state);
}

void TransmitAllEngine(CoreState& state) {
    TransmitAllState& t = state.bulk.transmit;
    const ModelSetup& m = state.model;
    int& counter = t.TransmitAllCounter;
    const int last = ItemsPerBank - 1;
    switch (t.TransmitAllStage) {
        case 0:  // internal program banks
            if (counter < m.ProgramBankCount) {
                QueueBankItems(state, TransmitJob::ProgramBank, counter++, 0, last);
            } else {
                t.TransmitAllStage = ExpansionBanks(m) > 0 ? 1 : 2;
                counter = 0;
            }
            break;
        case 1:  // expansion program banks; the GM bank is skipped
            if (counter < ExpansionBanks(m)) {
                QueueBankItems(state, TransmitJob::ProgramBank, counter++ + m.ProgramBankCount + 1,
                               0, last);
            } else {
                t.TransmitAllStage = 2;
                counter = 0;
            }
            break;
        case 2:  // internal combination banks
            if (counter < m.CombinationBankCount) {
                QueueBankItems(state, TransmitJob::CombinationBank, counter++, 0, last);
            } else {
                t.TransmitAllStage = ExpansionBanks(m) > 0 ? 3 : 4;
                counter = 0;
            }
            break;
        case 3:  // expansion combination banks
            if (counter < ExpansionBanks(m)) {
                QueueBankItems(state, TransmitJob::CombinationBank,
                               counter++ + m.CombinationBankCount, 0, last);
            } else {
                t.TransmitAllStage = 4;
                counter = 0;
            }
            break;
        case 4:
            QueueBankItems(state, TransmitJob::UserDrumKits, 0, 0, m.LastUserKit);
            t.TransmitAllStage = 5;
            break;
        case 5:
            QueueBankItems(state, TransmitJob::UserPatterns, 0, 0, m.LastUserPattern);
            t.TransmitAllStage = 6;
            break;
        default:
            FinishTransmit(state);
            return;
    }
    StartPump(state);
}

void QueueBankItems(CoreState& state, int kind, int bank, int first, int last) {
    for (int i = first; i <= last; ++i) QueueTransmitItem(state, kind, bank, i);
}

void QueueTransmitItem(CoreState& state, int kind, int bank, int item) {
    const ModelSetup& m = state.model;
    const SynthMemory& mem = state.EditorMemory;
    LinkState& link = state.link;
    std::string status;
    // The dump builders leave their message in `CapturedMessage` instead of sending it. A
    // builder that refuses (the GM bank) leaves it empty, so nothing stale is queued.
    bool capturing = link.CaptureFlag;
    link.CaptureFlag = true;
    link.CapturedMessage.clear();
    switch (kind) {
        case TransmitJob::ProgramBank:
            if (bank < 0 || bank >= SynthMemory::BankSlots || item < 0 ||
                item >= SynthMemory::ProgramSlots)
                break;
            status = "Transmitting Program: " +
                     (bank < m.ProgramBankCount
                          ? "INT-" + ItemText(bank, item)
                          : "EXT-" + ItemText(bank - m.ProgramBankCount - 1, item)) +
                     GetSpan(mem.ProgramStore[bank][item], 1, 16);
            SendProgramDump(state, mem.ProgramStore[bank][item], bank, item, false);
            break;
        case TransmitJob::CombinationBank:
            if (bank < 0 || bank >= SynthMemory::BankSlots || item < 0 ||
                item >= SynthMemory::CombinationSlots)
                break;
            status = "Transmitting Combi: " +
                     (bank < m.CombinationBankCount
                          ? "INT-" + ItemText(bank, item)
                          : "EXT-" + ItemText(bank - m.CombinationBankCount, item)) +
                     GetSpan(mem.CombinationStore[bank][item], 1, 16);
            SendCombiDump(state, mem.CombinationStore[bank][item], bank, item, false);
            break;
        case TransmitJob::UserDrumKits:
            if (item < 0 || item > m.LastUserKit) break;
            status = "Transmitting Drum Kit: " + DrumKitName(state, item) + "...";
            SendDrumKitDump(state, mem.DrumKitStore[static_cast<size_t>(item)], item, false);
            break;
        case TransmitJob::UserPatterns: {
            if (item < 0 || item > m.LastUserPattern) break;
            int pattern = m.FirstUserPattern + item;
            status = "Transmitting Pattern: " + ArpPatternName(state, pattern) + "...";
            SendArpPatternDump(state, mem.PatternStore[static_cast<size_t>(pattern)], item, false);
            break;
        }
        default:
            break;
    }
    link.CaptureFlag = capturing;
    if (link.CapturedMessage.empty()) return;
    state.bulk.transmit.TransmitQueue.push_back(
        {PadName(status, StatusWidth), std::move(link.CapturedMessage)});
    link.CapturedMessage.clear();
}

void SendNextQueued(CoreState& state) {
    if (!state.link.CaptureFlag) return;
    TransmitAllState& t = state.bulk.transmit;
    if (t.TransmitQueue.empty()) {
        QueueDrained(state);
        return;
    }
    t.InFlight = std::move(t.TransmitQueue.front());
    t.TransmitQueue.pop_front();
    t.InFlightSends = 1;
    ++t.PBar.Value;
    t.Stat = t.InFlight.Status;
    t.TimerTrn.Interval = state.settings.TransmitIntervals[GetByte(t.InFlight.Message, 5) & 0x7F];
    SendInFlight(state);
    if (!state.link.SyncToInstrumentFlag) TrackSentItem(state);
    Changed(state);
}

void TransmitTimeOutTick(CoreState& state, int elapsedMs) {
    TransmitAllState& t = state.bulk.transmit;
    if (!state.link.CaptureFlag) return;
    if (state.link.SyncToInstrumentFlag) {
        if (!t.AwaitingAck) return;
        t.AckElapsedMs += elapsedMs;
        if (t.AckElapsedMs >= t.AckTimeOutMs) SendAgainOrStop(state, "No acknowledgement for ");
        return;
    }
    std::vector<int> expired;
    for (UnansweredItem& u : t.Unanswered) {
        if (u.Due) continue;
        u.ElapsedMs += elapsedMs;
        if (u.ElapsedMs >= u.TimeOutMs) expired.push_back(u.Serial);
    }
    for (int serial : expired) {
        UnansweredItem* u = FindUnanswered(t, serial);
        if (!u) continue;
        if (t.Answers > 0) {
            // The instrument answers the others: this one did not arrive.
            SendAgainLater(state, *u, "No acknowledgement for ");
            if (!state.link.CaptureFlag) return;  // the job stopped
        } else if (!u->Suspected) {
            // An instrument that answers nothing: the output's word is all there is.
            DropUnanswered(t, serial);
        } else if (u->Sends < MaxSends) {
            SendAgainLater(state, *u, "Not confirmed: ");
        } else {
            ++t.SentUnderSuspicion;
            DropUnanswered(t, serial);
        }
    }
    AfterAnswer(state);
}

void TransmitItemAcknowledged(CoreState& state) {
    TransmitAllState& t = state.bulk.transmit;
    if (!state.link.CaptureFlag || state.link.SyncToInstrumentFlag) return;
    ++t.Answers;
    // Whatever the output said about it, the instrument has it.
    DropUnanswered(t, t.LastSentSerial);
    AfterAnswer(state);
}

bool ResendRefusedItem(CoreState& state) {
    TransmitAllState& t = state.bulk.transmit;
    if (!state.link.CaptureFlag) return false;
    if (state.link.SyncToInstrumentFlag) {
        if (!t.AwaitingAck) return false;
        SendAgainOrStop(state, "The instrument refused ");
        return true;
    }
    ++t.Answers;
    if (UnansweredItem* u = FindUnanswered(t, t.LastSentSerial); u && !u->Due)
        SendAgainLater(state, *u, "The instrument refused ");
    return true;
}

bool TransmitOutputFailed(CoreState& state, const std::string&,
                          const std::vector<Bytes>& suspected) {
    TransmitAllState& t = state.bulk.transmit;
    if (!state.link.CaptureFlag) return false;
    // In synchronised mode the instrument's answer decides: a dump that lost a piece is refused
    // or never acknowledged within its time, and either sends it again.
    if (state.link.SyncToInstrumentFlag) return true;
    // In timed mode only the items still unanswered are in doubt; each is sent again if no
    // answer comes in its time. An acknowledged item stays delivered whatever the output says.
    bool marked = false;
    for (UnansweredItem& u : t.Unanswered) {
        if (std::find(suspected.begin(), suspected.end(), u.Item.Message) == suspected.end())
            continue;
        u.Suspected = true;
        marked = true;
    }
    if (!marked && suspected.empty())
        if (UnansweredItem* u = FindUnanswered(t, t.LastSentSerial)) u->Suspected = true;
    return true;
}

void TransmitPumpTick(CoreState& state) {
    TransmitAllState& t = state.bulk.transmit;
    if (!t.TimerTrn.Enabled || t.TimerTrn.HeldForPort) return;
    if (!state.link.SyncToInstrumentFlag && SendDueItem(state)) return;
    if (!t.TransmitQueue.empty())
        SendNextQueued(state);
    else if (t.Finishing)
        FinishTransmit(state);
    else
        QueueDrained(state);
}

void TransmitOutputLeft(CoreState& state) {
    PumpTimer& timer = state.bulk.transmit.TimerTrn;
    if (!timer.HeldForPort) return;
    MidiTransport* port = state.link.Transport;
    if (port && port->SendPending()) return;
    timer.HeldForPort = false;
    Changed(state);
}

void CloseTransmitWindow(CoreState& state) {
    TransmitAllState& t = state.bulk.transmit;
    state.link.SyncToInstrumentFlag = false;
    state.link.CaptureFlag = false;
    state.link.CapturedMessage.clear();
    t.TransmitQueue.clear();
    t.InFlight = {};
    t.AwaitingAck = false;
    t.Unanswered.clear();
    t.Finishing = false;
    StopPumpTimer(t);
    t.Tag.clear();
    if (!t.WindowOpen) return;
    t.WindowOpen = false;
    Hooks::Call(state.hooks.HideTransmitWindow, state);
    EndGatheringWriteFailures(state, WriteFailureTelling::NewWrites);
}

void InstallBulkTransmitHooks(CoreState& state) {
    state.hooks.SendNextQueued = SendNextQueued;
    state.hooks.ResendRefusedItem = ResendRefusedItem;
    state.hooks.TransmitItemAcknowledged = TransmitItemAcknowledged;
    state.hooks.TransmitOutputFailed = TransmitOutputFailed;
}

}  // namespace qorvane
