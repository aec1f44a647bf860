#include "combination/combination_send.h"

#include <algorithm>

#include "app/app_state.h"
#include "app/with_app_state.h"
#include "combination/combination_editor_control.h"
#include "combination/timbre_grid.h"
#include "core/files/file_writer.h"
#include "core/link/midi_setup.h"
#include "core/link/receive_dispatcher.h"
#include "core/link/sysex_senders.h"
#include "core/shell/messages.h"

namespace qorvane {

namespace {

// Whether an acknowledgement can come at all: off line, or with no transport, nothing answers.
bool InstrumentAnswers(const AppState& state) {
    return !state.OffLineFlag && state.link.Transport != nullptr;
}

void ShowProgress(AppState& state, int value) {
    state.link.bundle.running = true;
    state.link.bundle.progress = value;
    Hooks::Call(state.hooks.BundleSendProgressChanged, state);
}

void FinishSend(AppState& state) {
    BundleSendState& bundle = state.link.bundle;
    bundle.waiting = false;
    bundle.running = false;
    StopAcknowledgementTimer(state);
    Hooks::Call(state.hooks.BundleSendProgressChanged, state);
    // The combination went first and showed the names its locations held then; its programs
    // are stored now.
    CombinationEditorControl(state).RefreshTimbrePrograms();
}

int FirstPending(const AppState& state, const Dirodu_Combi_Class& combi, int from) {
    for (int t = std::max(from, 0); t < 8; ++t)
        if (state.link.bundle.pending[static_cast<size_t>(t)] &&
            TimbreProgramWritable(state, combi, t))
            return t;
    return -1;
}

// A bank past the GM bank's variations belongs to an expansion (shown "x-"), which this model
// does not have: no program dump can address it.
bool IsMissingBank(const AppState& state, int bank) {
    return bank < 0 || (bank >= state.model.ProgramBankCount && !IsGmOrVariationBank(state, bank));
}

// Timbre t's program is in a bank this model does not have: nothing can go out for it, so no
// acknowledgement can come either. The send ends here and says why, rather than wait for an
// answer and then blame the instrument for its silence.
void StopAtMissingBank(AppState& state, const Dirodu_Combi_Class& combi, int t) {
    EndBundleSend(state, std::nullopt);
    ShowMessage(state,
                "Writing the combination and its programs stopped at the program of timbre " +
                    std::to_string(t + 1) + ": it is in bank " + combi.BankName(t) +
                    ", which this model does not have, so nothing was sent for it or for "
                    "the elements after it.");
}

}  // namespace

bool IsGmOrVariationBank(const AppState& state, int bank) {
    return bank >= state.model.ProgramBankCount && bank <= state.model.ProgramBankCount + 10;
}

bool TimbreProgramWritable(const AppState& state, const Dirodu_Combi_Class& combi, int t) {
    return !combi.CData.empty() && !IsGmOrVariationBank(state, combi.GetBn(t)) &&
           static_cast<long>(combi.Program_Data(t).size()) == state.model.ProgramRecordSize;
}

void SendCombinationWithPrograms(AppState& state, Dirodu_Combi_Class& combi, int step, bool write) {
    // Off line the combination and its programs go at once, each to its bank's file: one box
    // for what could not be written. On line each later element follows an acknowledgement, a
    // message of its own, which tells only what it brings new.
    GatherWriteFailures gather(state, step == -1 ? WriteFailureTelling::EveryFile
                                                 : WriteFailureTelling::NewWrites);
    BundleSendState& bundle = state.link.bundle;
    bundle.waiting = true;
    if (combi.CData.empty()) {
        FinishSend(state);
        return;
    }
    // Every element waits for its acknowledgement at most as long as the timer runs; off line
    // the next element follows at once.
    const bool answers = InstrumentAnswers(state);
    if (step < -1) {
        FinishSend(state);
        return;
    }
    if (step == -1) {
        ShowProgress(state, 0);
        if (answers) StartAcknowledgementTimer(state);
        bundle.elementIndex = 0;
        if (write)
            SendCombiDump(state, combi.COMBI_DATA(), combi.CombiBn, combi.CombiPr, true);
        else
            SendCurrentCombiDump(state, combi.COMBI_DATA());
        if (answers) return;
        step = 0;
    }
    for (int t = FirstPending(state, combi, step); t >= 0; t = FirstPending(state, combi, t + 1)) {
        if (IsMissingBank(state, combi.GetBn(t))) {
            StopAtMissingBank(state, combi, t);
            return;
        }
        ShowProgress(state, t + 1);
        if (answers) StartAcknowledgementTimer(state);
        bundle.elementIndex = t + 1;
        SendProgramDump(state, combi.Program_Data(t), combi.GetBn(t), combi.GetPr(t), true);
        if (answers) return;
    }
    FinishSend(state);
}

void ConnectCombinationSend(AppState& state) {
    state.hooks.SendCombinationWithPrograms = WithAppState(state, [](AppState& s, int step,
                                                                     int write) {
        SendCombinationWithPrograms(s, s.combination.send.BundleSendCombination, step, write != 0);
    });
}

bool StartCombinationAudition(AppState& state, const Bytes& bundle) {
    CombinationSendState& send = state.combination.send;
    if (static_cast<long>(bundle.size()) < state.model.CombinationRecordSize) return false;
    if (!send.BundleSendCombination.Initialize(state, bundle)) return false;
    const bool anyChosen = std::any_of(send.DefaultNumber.begin(), send.DefaultNumber.end(),
                                       [](int n) { return n > 0; });
    if (!anyChosen) {
        send.DefaultBank[0] = 2;
        ScrollDefaults(state, 120);
    }
    return true;
}

bool SetDefault(AppState& state, int t, int bank, int number) {
    if (t < 0 || t > 7) return false;
    if (IsGmOrVariationBank(state, bank)) {
        ShowMessage(state, GmBankWriteRefusal);
        return false;
    }
    CombinationSendState& send = state.combination.send;
    send.DefaultBank[static_cast<size_t>(t)] = bank;
    send.DefaultNumber[static_cast<size_t>(t)] = std::clamp(number, 0, 127);
    return true;
}

void ScrollDefaults(AppState& state, int value) {
    CombinationSendState& send = state.combination.send;
    // The scroll bar ends at 120, so the last timbre reaches 127 and never passes it.
    value = std::clamp(value, 0, 120);
    for (size_t t = 0; t < 8; ++t) {
        send.DefaultBank[t] = send.DefaultBank[0];
        send.DefaultNumber[t] = value + static_cast<int>(t);
    }
}

std::string DefaultLocationText(const AppState& state, int t) {
    if (t < 0 || t > 7) return {};
    const CombinationSendState& send = state.combination.send;
    const int number = send.DefaultNumber[static_cast<size_t>(t)];
    std::string digits = std::to_string(number);
    digits.insert(0, 3 - std::min<size_t>(3, digits.size()), '0');
    return "  " +
           TimbreBankText(send.DefaultBank[static_cast<size_t>(t)], state.model.ProgramBankCount) +
           ":" + digits;
}

void SendAudition(AppState& state, const std::array<bool, 8>& enableWrite) {
    CombinationSendState& send = state.combination.send;
    Dirodu_Combi_Class& combi = send.BundleSendCombination;
    if (combi.CData.empty()) return;
    for (size_t t = 0; t < 8; ++t) {
        state.link.bundle.pending[t] = enableWrite[t];
        combi.SetChProgram(static_cast<int>(t), send.DefaultBank[t], send.DefaultNumber[t]);
    }
    SendCombinationWithPrograms(state, combi, -1, false);
}

}  // namespace qorvane
