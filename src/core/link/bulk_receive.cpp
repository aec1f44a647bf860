#include "core/link/bulk_receive.h"

#include "core/app_state.h"
#include "core/link/sysex_messages.h"
#include "core/link/sysex_senders.h"
#include "core/link/timed_transmit.h"
#include "core/refresh_guard.h"

namespace qorvane {

namespace {

constexpr int LastItemOfBank = 127;

void Changed(AppState& state) {
    Hooks::Call(state.hooks.ReceiveWindowChanged, state);
}

void ShowProgress(AppState& state, const std::string& stat, int value) {
    ReceiveJobState& r = state.bulk.receive;
    r.Stat = stat;
    r.PBar.Value = value;
    Changed(state);
}

// After the last item of bank `bank` (or the whole bank): the next bank of the same kind while
// a job 35 or an all-banks job runs, then, in a job 35 only, the next kind. False when the job
// has nothing more to ask for.
bool StartNextBank(AppState& state, bool program, int bank) {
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

void ContinueBankItem(AppState& state, bool program, int bank, int number) {
    ReceiveJobState& r = state.bulk.receive;
    if (!r.ItemByItemFlag) return;
    if (number < LastItemOfBank) {
        SendDumpRequest(state, program ? RequestCode::Program : RequestCode::Combi, bank,
                        number + 1);
        ShowProgress(state,
                     std::string(program ? "Program - Bn: " : "Combi - Bn: ") + BankLetter(bank) +
                         (program ? " Pr: " : " Cm: ") + std::to_string(number + 1) +
                         " received...",
                     number + 1);
        return;
    }
    if (!StartNextBank(state, program, bank)) CloseReceiveWindow(state);
}

// A whole bank goes on as the last item of that bank would, also when the job asked for whole
// banks: a job 35 or an all-banks job must not end after its first bank.
void ContinueWholeBank(AppState& state, bool program, int bank) {
    ReceiveJobState& r = state.bulk.receive;
    if (r.ItemByItemFlag) {
        if (r.GoOnFlag) StartNextBank(state, program, bank);
        return;
    }
    if (!StartNextBank(state, program, bank)) CloseReceiveWindow(state);
}

}  // namespace

std::string BankLetter(int bank) {
    return std::string(1, static_cast<char>('A' + bank));
}

void OpenReceiveWindow(AppState& state, int job) {
    ReceiveJobState& r = state.bulk.receive;
    r.WindowOpen = true;
    r.ReceiveJobCode = job;
    r.SmallDumps = true;
    r.Stat.clear();
    r.PBar = {};
}

void Start_Receive(AppState& state, int job) {
    ReceiveJobState& r = state.bulk.receive;
    const ModelSetup& m = state.model;
    r.Stat = "Check Midi Communication";
    r.ItemByItemFlag = true;
    r.ReceiveJobCode = job;
    switch (job) {
        case ReceiveJob::ProgramBank:
        case ReceiveJob::CombinationBank:
            r.PBar = {128, 0};
            r.Stat = std::string(job == ReceiveJob::ProgramBank ? "Requesting Program Bank "
                                                                : "Requesting Combi Bank ") +
                     BankLetter(r.RecBank);
            if (r.SmallDumps) {
                SendDumpRequest(state, job, r.RecBank, 0);
            } else {
                r.ItemByItemFlag = false;
                SendBankRequest(state, job, r.RecBank, 0);
            }
            break;
        case ReceiveJob::Everything:
            r.GoOnFlag = true;
            r.ReceiveJobCode = ReceiveJob::ProgramBank;
            r.PBar = {128, 0};
            r.Stat = "Requesting Program Bank " + BankLetter(0);
            if (r.SmallDumps) {
                SendDumpRequest(state, RequestCode::Program, 0, 0);
            } else {
                r.ItemByItemFlag = false;
                SendBankRequest(state, RequestCode::Program, 0, 0);
            }
            break;
        case ReceiveJob::UserDrumKits:
            r.PBar = {m.LastUserKit + 1, 0};
            r.Stat = "Requesting User Drum Kits... ";
            if (r.SmallDumps) {
                SendDumpRequest(state, RequestCode::OneDrumKit, 0, 0);
            } else {
                r.ItemByItemFlag = false;
                SendDumpRequest(state, RequestCode::AllDrumKits, 0, 0);
            }
            break;
        case ReceiveJob::UserPatterns:
            r.PBar = {m.LastUserPattern + 1, 0};
            r.Stat = "Requesting User Patterns... ";
            if (r.SmallDumps) {
                SendDumpRequest(state, RequestCode::OneArpPattern, 0, 0);
            } else {
                r.ItemByItemFlag = false;
                SendDumpRequest(state, RequestCode::AllArpPatterns, 0, 0);
            }
            break;
        default:
            break;
    }
    Changed(state);
}

void CloseReceiveWindow(AppState& state) {
    ReceiveJobState& r = state.bulk.receive;
    r.ItemByItemFlag = false;
    r.ReceiveJobCode = 0;
    r.GoOnFlag = false;
    r.ReceiveAllOfKindFlag = false;
    if (!r.WindowOpen) return;
    r.WindowOpen = false;
    Hooks::Call(state.hooks.HideReceiveWindow, state);
}

void ContinueProgramReceive(AppState& state, int bank, int number) {
    ContinueBankItem(state, true, bank, number);
}

void ContinueCombinationReceive(AppState& state, int bank, int number) {
    ContinueBankItem(state, false, bank, number);
}

void ContinueProgramBankReceive(AppState& state, int bank) {
    ContinueWholeBank(state, true, bank);
}

void ContinueCombinationBankReceive(AppState& state, int bank) {
    ContinueWholeBank(state, false, bank);
}

void ContinueDrumKitReceive(AppState& state, int kit) {
    ReceiveJobState& r = state.bulk.receive;
    if (!r.ItemByItemFlag) {
        CloseDrumKitTransfer(state);
        RefreshGuard guard(state);
        Hooks::Call(state.hooks.ShowDrumKit, state);
        return;
    }
    if (kit < state.model.LastUserKit) {
        SendDumpRequest(state, RequestCode::OneDrumKit, 0, kit + 1);
        ShowProgress(state, "Drum Kit - Int: " + std::to_string(kit + 1) + " received...", kit + 1);
        return;
    }
    if (r.GoOnFlag)
        Start_Receive(state, ReceiveJob::UserPatterns);
    else
        CloseReceiveWindow(state);
}

void ContinuePatternReceive(AppState& state, int userPattern) {
    ReceiveJobState& r = state.bulk.receive;
    if (!r.ItemByItemFlag) {
        RefreshGuard guard(state);
        Hooks::Call(state.hooks.ShowArpPattern, state, userPattern);
        return;
    }
    if (userPattern < state.model.LastUserPattern) {
        int next = userPattern + 1;
        SendDumpRequest(state, RequestCode::OneArpPattern, next / 128, next % 128);
        ShowProgress(state, "Pattern - Int: " + std::to_string(next) + " received...", next);
        return;
    }
    if (r.GoOnFlag) SendDumpRequest(state, RequestCode::Global, 0, 0);
    CloseReceiveWindow(state);
}

void ContinueAllDrumKitsReceive(AppState& state) {
    ReceiveJobState& r = state.bulk.receive;
    if (r.ItemByItemFlag) return;
    if (r.GoOnFlag)
        Start_Receive(state, ReceiveJob::UserPatterns);
    else
        CloseReceiveWindow(state);
}

void ContinueAllPatternsReceive(AppState& state) {
    ReceiveJobState& r = state.bulk.receive;
    if (r.ItemByItemFlag) return;
    if (r.GoOnFlag) SendDumpRequest(state, RequestCode::Global, 0, 0);
    CloseReceiveWindow(state);
}

void ClearReceiveGoOnFlag(AppState& state) {
    state.bulk.receive.GoOnFlag = false;
}

void InstallBulkReceiveHooks(AppState& state) {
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
}

}  // namespace qorvane
