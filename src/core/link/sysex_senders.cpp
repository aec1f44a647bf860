#include "core/link/sysex_senders.h"

#include <algorithm>

#include "core/core_state.h"
#include "core/link/bulk_receive.h"
#include "core/link/midi_transport.h"
#include "core/link/outgoing_sysex.h"
#include "core/link/receive_dispatcher.h"
#include "core/link/received_dumps.h"
#include "core/link/single_request.h"
#include "core/link/sysex_messages.h"

namespace qorvane {

namespace {

const Bytes& Header(const CoreState& state) {
    return state.model.SysExHeader;
}

// Bank-item dumps share this: capture or send. A captured message is sent later, so it is
// checked now, where the fault can still be told apart from the transmit that sends it.
bool SendOrCapture(CoreState& state, const Bytes& message) {
    if (!state.link.CaptureFlag) return SendSysEx(state, message);
    if (const std::optional<std::string> why = UnsendableSysExReason(message)) {
        ReportUnsendableSysEx(state, message, *why);
        return false;
    }
    state.link.CapturedMessage = message;
    return true;
}

// Whether what is sent now reaches the instrument.
bool Reaches(const CoreState& state) {
    return !state.OffLineFlag && state.link.Transport;
}

// So many mode requests out are not counted further: only an instrument that has long stopped
// answering leaves them, and forgetting the mode told at each answer then costs one mode change.
constexpr int kModeAnswersCounted = 64;

// A mode request that went out waits for its answer.
void NoteModeAsked(CoreState& state) {
    if (!Reaches(state)) return;
    LinkState::AwaitedModeAnswers& awaited = state.link.ModeAnswersAwaited;
    if (awaited.stale + awaited.fresh >= kModeAnswersCounted) awaited = {.uncounted = true};
    if (!awaited.uncounted) ++awaited.fresh;
}

// Something the instrument hears from now on may change its mode: the answers to the requests
// out name the mode from before.
void MarkModeAnswersStale(LinkState& link) {
    link.ModeAnswersAwaited.stale += link.ModeAnswersAwaited.fresh;
    link.ModeAnswersAwaited.fresh = 0;
}

// A long slider drag sends many changes before the output can report trouble with the first.
constexpr size_t kModesRemembered = 512;

void RememberMode(CoreState& state, const Bytes& message, int mode) {
    std::deque<LinkState::SentInMode>& sent = state.link.SentInModes;
    if (sent.size() >= kModesRemembered) sent.pop_front();
    sent.push_back({message, mode});
}

// The short messages of a bank select (controller 0 `msb`, none where it is negative, then 32
// `lsb`) and a program change.
using ShortMessages = std::vector<Bytes>;
ShortMessages SelectSequence(int ch, int msb, int lsb, int program) {
    const auto message = [](int status, int data1, int data2) {
        return MakeBytes({status & 0xFF, data1 & 0xFF, data2 & 0xFF});
    };
    ShortMessages out;
    if (msb >= 0) {
        out.push_back(message(0xB0 + ch, 0, msb));
        out.push_back(message(0xB0 + ch, 32, lsb));
    }
    out.push_back(message(0xC0 + ch, program, 0));
    return out;
}

// By the `BankSelectMap`: 1 "Dozi" bank select 0, 0 "GM" 63, any other none.
ShortMessages BankSelectSequence(int map, int ch, int bankLsb, int program) {
    return SelectSequence(ch, map == 1 ? 0 : map == 0 ? 63 : -1, bankLsb, program);
}

void SendShortMessages(CoreState& state, const ShortMessages& messages) {
    for (const Bytes& m : messages)
        SendShortMessage(state, GetByte(m, 1), GetByte(m, 2), GetByte(m, 3));
}

// A pick's select is heard in `mode`: its request (`code`) keeps it until the output has
// settled, so that a report of trouble while it left, which names no System Exclusive message,
// sends it again.
void SendSelect(CoreState& state, int code, int mode, const ShortMessages& messages) {
    SendShortMessages(state, messages);
    if (Reaches(state)) PickSelectSent(state, code, messages, mode);
}

// The instrument hears a message only in the mode it belongs to, whichever window told it
// another mode meanwhile (Drum Kits tells it Global mode while the Program editor beside it
// stays in use): the mode goes out first where it is not the one last told. A message that
// cannot be sent tells no mode either. A negative mode: the message needs none.
bool SendInMode(CoreState& state, int mode, const Bytes& message) {
    if (const std::optional<std::string> why = UnsendableSysExReason(message)) {
        ReportUnsendableSysEx(state, message, *why);
        return false;
    }
    if (mode >= 0) {
        TellModeOf(state, mode);
        // Should the output suspect it lost, it goes again after this mode.
        if (Reaches(state)) RememberMode(state, message, mode);
    }
    return SendSysEx(state, message);
}

// The current program or combination sits in the instrument's buffer of its kind, reached from
// either mode of that kind: one already told stands, otherwise the mode in force when it is of
// the kind, else the kind's edit mode.
int ModeOfKind(const CoreState& state, int playMode, int editMode) {
    for (int mode : {state.link.ModeTold, state.CurrentMode})
        if (mode == playMode || mode == editMode) return mode;
    return editMode;
}

int ModeForRequest(const CoreState& state, int code) {
    if (code == RequestCode::CurrentProgram)
        return ModeOfKind(state, ModeProgramPlay, ModeProgramEdit);
    if (code == RequestCode::CurrentCombi)
        return ModeOfKind(state, ModeCombinationPlay, ModeCombinationEdit);
    return -1;
}

}  // namespace

bool SendSysEx(CoreState& state, const Bytes& message) {
    if (const std::optional<std::string> why = UnsendableSysExReason(message)) {
        ReportUnsendableSysEx(state, message, *why);
        return false;
    }
    if (state.OffLineFlag || !state.link.Transport) return true;
    state.link.Transport->SendSysEx(message);
    return true;
}

void SendShortMessage(CoreState& state, int status, int data1, int data2) {
    if (data1 < 0 || state.OffLineFlag || !state.link.Transport) return;
    state.link.Transport->SendShortMessage(static_cast<uint8_t>(status & 0xFF),
                                           static_cast<uint8_t>(data1 & 0xFF),
                                           static_cast<uint8_t>(data2 & 0xFF));
}

void ShowSysExStatus(CoreState& state, const Bytes& message) {
    SetStatusText(state, StatusPanel::A, SysExStatusText(message));
}

void SendParameterChange(CoreState& state, int mode, int page, int parameter, int hi, int lo) {
    SetStatusText(state, StatusPanel::C, "");
    Bytes message = BuildParameterChange(Header(state), mode, page, parameter, {hi, lo});
    // A change the instrument cannot be sent is not applied here either: both keep what they had.
    if (!SendInMode(state, mode, message)) return;
    ApplyParameterChangeMessage(state, GetSpan(message, 6, 7));
    ShowSysExStatus(state, message);
}

void SendProgramParameter(CoreState& state, int mode, int page, int parameter, int value) {
    ParamValuePair v = SplitParamValue(value);
    SendParameterChange(state, mode, page, parameter, v.hi, v.lo);
}

void SendCombinationParameter(CoreState& state, int mode, int page, int parameter, int value) {
    SendProgramParameter(state, mode, page, parameter, value);
}

void SendParameterValue(CoreState& state, int mode, int page, int parameter, int value) {
    SendProgramParameter(state, mode, page, parameter, value);
}

void SendSequencerParameter(CoreState& state, int mode, int page, int parameter, int value) {
    SendProgramParameter(state, mode, page, parameter, value);
}

void SendArpParameterChange(CoreState& state, int mode, int arp, int pattern, int tone, int step,
                            int parameter, int value) {
    Bytes message = BuildArpParameterChange(Header(state), arp, pattern, step, tone, parameter,
                                            SplitParamValue(value));
    if (!SendInMode(state, mode, message)) return;
    ApplyArpParameterChangeMessage(state, GetSpan(message, 6, 9));
    ShowSysExStatus(state, message);
}

void SendDrumKitParameterChange(CoreState& state, int kit, int key, int parameter, int value) {
    Bytes message =
        BuildDrumKitParameterChange(Header(state), kit, key, parameter, SplitParamValue(value));
    // Kits are edited in Global mode.
    if (!SendInMode(state, ModeGlobal, message)) return;
    ApplyDrumKitParameterChangeMessage(state, GetSpan(message, 6, 6));
    ShowSysExStatus(state, message);
}

void SendCurrentProgramDump(CoreState& state, const Bytes& record) {
    Bytes message = BuildCurrentProgramDump(Header(state), record);
    if (!SendInMode(state, ModeOfKind(state, ModeProgramPlay, ModeProgramEdit), message)) return;
    ReceiveDispatcher(state, message);
}

void SendCurrentCombiDump(CoreState& state, const Bytes& record) {
    Bytes message = BuildCurrentCombiDump(Header(state), record);
    const int mode = ModeOfKind(state, ModeCombinationPlay, ModeCombinationEdit);
    if (!SendInMode(state, mode, message)) return;
    ReceiveDispatcher(state, message);
}

void SendGlobalDump(CoreState& state, const Bytes& record) {
    Bytes message = BuildGlobalDump(Header(state), record);
    if (!SendSysEx(state, message)) return;
    ReceiveDispatcher(state, message);
}

void SendProgramEditBuffer(CoreState& state) {
    if (!state.hooks.BuildProgramRecord) return;  // no editor, nothing being edited
    Bytes record = state.hooks.BuildProgramRecord(state);
    // Before a program has been loaded the buffer builds no whole record; storing or sending it
    // would replace a bank entry with nothing.
    if (static_cast<long>(record.size()) != state.EditorMemory.ProgramRecordLength) return;
    const ItemPosition at = state.selection.CurrentProgramPosition;
    // The stored entry reaches its bank's working file at once, not at exit.
    if (StoreProgramEntry(state, at.bank, at.number, record))
        Hooks::Call(state.hooks.WriteProgramBankDataFile, state, at.bank);
    SendCurrentProgramDump(state, record);
}

void SendCombinationEditBuffer(CoreState& state) {
    if (!state.hooks.BuildCombinationRecord) return;
    Bytes record = state.hooks.BuildCombinationRecord(state);
    // As for programs: before a combination has been loaded there is no whole record to store
    // or send.
    if (static_cast<long>(record.size()) != state.EditorMemory.CombinationRecordLength) return;
    const ItemPosition at = state.selection.CurrentCombinationPosition;
    if (StoreCombinationEntry(state, at.bank, at.number, record))
        Hooks::Call(state.hooks.WriteCombinationBankDataFile, state, at.bank);
    SendCurrentCombiDump(state, record);
}

void SendProgramDump(CoreState& state, const Bytes& record, int bank, int number, bool loopback) {
    if (bank == state.model.GmBank()) return;
    Bytes message = BuildProgramDump(
        Header(state), ProgramDumpBankByte(bank, state.model.ProgramBankCount), number, record);
    if (!SendOrCapture(state, message)) return;
    if (loopback) ReceiveDispatcher(state, message);
}

void SendCombiDump(CoreState& state, const Bytes& record, int bank, int number, bool loopback) {
    Bytes message = BuildCombiDump(Header(state), bank, number, record);
    if (!SendOrCapture(state, message)) return;
    if (loopback) ReceiveDispatcher(state, message);
}

void SendDrumKitDump(CoreState& state, const Bytes& record, int kit, bool loopback) {
    Bytes message = BuildDrumKitDump(Header(state), kit, record);
    if (!SendOrCapture(state, message)) return;
    if (loopback)
        ReceiveDispatcher(state, message);
    else
        Hooks::Call(state.hooks.WriteDrumKitToDataFile, state, kit);
}

void SendArpPatternDump(CoreState& state, const Bytes& record, int pattern, bool loopback) {
    Bytes message = BuildArpPatternDump(Header(state), pattern, record);
    if (!SendOrCapture(state, message)) return;
    if (loopback)
        ReceiveDispatcher(state, message);
    else
        Hooks::Call(state.hooks.WritePatternToDataFile, state, pattern);
}

namespace {

// A dump request, after `mode` where that is not negative.
bool SendRequestInMode(CoreState& state, int mode, int code, int a, int b) {
    Bytes message = BuildDumpRequest(Header(state), code, a, b, state.model.ModelCode);
    if (message.empty() || !SendInMode(state, mode, message)) return false;
    if (code == RequestCode::Mode) NoteModeAsked(state);
    ShowSysExStatus(state, message);
    return true;
}

}  // namespace

bool SendAwaitedDumpRequest(CoreState& state, int code, int a, int b) {
    return SendRequestInMode(state, ModeForRequest(state, code), code, a, b);
}

bool SendDumpRequestAgain(CoreState& state, int code, int a, int b) {
    return SendRequestInMode(state, -1, code, a, b);
}

void SendDumpRequest(CoreState& state, int code, int a, int b) {
    if (SendAwaitedDumpRequest(state, code, a, b)) AwaitSingleAnswer(state, code, a, b);
}

void SendModeRequest(CoreState& state) {
    const Bytes message =
        BuildDumpRequest(Header(state), RequestCode::Mode, 0, 0, state.model.ModelCode);
    if (SendSysEx(state, message)) NoteModeAsked(state);
}

void SendAgainInItsMode(CoreState& state, const Bytes& message) {
    const std::deque<LinkState::SentInMode>& sent = state.link.SentInModes;
    const auto last = std::find_if(sent.rbegin(), sent.rend(), [&](const auto& s) {
        return s.message == message;
    });
    // One sent on a channel given up since is not heard: no mode is told for it.
    const bool heard = message.starts_with(Header(state));
    SendInMode(state, last != sent.rend() && heard ? last->mode : -1, message);
}

void SendBankRequest(CoreState& state, int code, int bank, int c) {
    Bytes message = BuildBankRequest(Header(state), code, bank, c);
    if (message.empty() || !SendSysEx(state, message)) return;
    ShowSysExStatus(state, message);
}

void SendModeChange(CoreState& state, int mode) {
    const bool reaches = Reaches(state);
    if (!SendSysEx(state, BuildModeChange(Header(state), mode))) return;
    // Off line nothing reaches the instrument: once on line again its mode is not known.
    state.link.ModeTold = reaches ? mode : -1;
    if (!reaches) return;
    MarkModeAnswersStale(state.link);
    SendRequestsDue(state);
}

void LearnModeAnswer(CoreState& state, int mode) {
    LinkState::AwaitedModeAnswers& awaited = state.link.ModeAnswersAwaited;
    // The answer may be any request's still out: those before it may never be answered. Where
    // the program cannot tell whether it names a mode left since, it forgets the mode told, and
    // the next message that needs a mode tells it once more.
    if (awaited.uncounted || awaited.stale + awaited.fresh == 0) {
        state.link.ModeTold = -1;
        return;
    }
    if (awaited.stale == 0)
        state.link.ModeTold = mode;
    else if (awaited.fresh > 0)
        state.link.ModeTold = -1;
    // Taken as the oldest's: whichever request it answers, those before it are answered or never
    // will be, so every request whose answer may still come stays counted.
    if (awaited.stale > 0)
        --awaited.stale;
    else
        --awaited.fresh;
    SendRequestsDue(state);
}

void TellModeOf(CoreState& state, int mode) {
    if (state.link.ModeTold != mode) SendModeChange(state, mode);
}

void SetOffLine(CoreState& state, bool offLine) {
    state.OffLineFlag = offLine;
    ForgetModeTold(state);
    ForgetAwaitedAnswers(state);
}

void ForgetModeTold(CoreState& state) {
    state.link.ModeTold = -1;
    MarkModeAnswersStale(state.link);
}

void SendWriteRequest(CoreState& state, int b1, int b2) {
    SendSysEx(state, BuildWriteRequest(Header(state), b1, b2));
}

void SendBankSelectSequence(CoreState& state, int map, int ch, int bankLsb, int program) {
    SendShortMessages(state, BankSelectSequence(map, ch, bankLsb, program));
}

void SendProgramSelect(CoreState& state, int ch, int bank, int program) {
    if (program < 0) return;
    TellModeOf(state, ModeProgramPlay);
    const ModelSetup& m = state.model;
    const int map = state.link.BankSelectMap;
    ShortMessages select;
    if (bank >= 0 && bank < m.ProgramBankCount) {
        select = BankSelectSequence(map, ch, bank, program);
    } else if (bank == m.GmBank()) {
        select = SelectSequence(ch, 121, 0, program >= 128 ? program - 128 : program);
    } else if (bank == 100 || m.ModelCode == 99) {
        select = SelectSequence(ch, 120, 0, program);
    } else {
        // Expansion banks of the other models: the first one is bank select 8.
        select = BankSelectSequence(map, ch, bank - m.ProgramBankCount + 7, program);
    }
    SendSelect(state, RequestCode::CurrentProgram, ModeProgramPlay, select);
}

void SendCombinationSelect(CoreState& state, int ch, int bank, int number) {
    if (number < 0) return;
    TellModeOf(state, ModeCombinationPlay);
    const int count = state.model.CombinationBankCount;
    const int bankLsb = bank >= count && bank <= 20 ? bank - count + 8 : bank;
    SendSelect(state, RequestCode::CurrentCombi, ModeCombinationPlay,
               BankSelectSequence(state.link.BankSelectMap, ch, bankLsb, number));
}

SelectAgain SendSelectAgain(CoreState& state) {
    SelectAgain result = SelectAgain::NoneLeft;
    for (int code : {RequestCode::CurrentProgram, RequestCode::CurrentCombi}) {
        SingleRequest* request = FindSingleRequest(state, code);
        if (!request || request->LastSelect().messages.empty()) continue;
        if (request->LastSelect().resent) {
            if (result == SelectAgain::NoneLeft) result = SelectAgain::SentBefore;
            continue;
        }
        result = SelectAgain::Sent;
        // Heard in another mode, its program change would pick something else there.
        const bool heard = state.link.ModeTold == request->LastSelect().mode;
        if (heard) SendShortMessages(state, request->LastSelect().messages);
        request->SelectSentAgain(heard);
        // The answer to a request before it may hold what the instrument played before the pick.
        if (heard) RequestCurrentItem(state, code);
    }
    return result;
}

}  // namespace qorvane
