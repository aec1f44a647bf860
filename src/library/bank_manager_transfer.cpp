#include "library/bank_manager_transfer.h"

#include <string>

#include "app/app_state.h"
#include "core/files/file_writer.h"
#include "core/files/save_dispatcher.h"
#include "core/link/bulk_transmit.h"
#include "core/link/kit_pattern_receive.h"
#include "core/link/received_dumps.h"
#include "core/link/sysex_senders.h"
#include "core/model/model_setup.h"
#include "core/shell/messages.h"
#include "library/bank_manager.h"
#include "library/pcg_record_conversion.h"
#include "library/trm_documents.h"

namespace qorvane {

namespace {

// Kits 0..23 of a fitted block into `EditorMemory`, shown again, then the working file whole.
void TakeDrumKitBlock(AppState& state, const Bytes& block) {
    const ModelSetup& m = state.model;
    for (int k = 0; k <= m.LastUserKit; ++k)
        state.EditorMemory.DrumKitStore[static_cast<size_t>(k)] =
            GetSpan(block, 1 + static_cast<long>(k) * m.DrumKitRecordSize, m.DrumKitRecordSize);
    const bool refreshing = state.RefreshInProgress;
    state.RefreshInProgress = true;
    Hooks::Call(state.hooks.ShowDrumKit, state);
    state.RefreshInProgress = refreshing;
    Hooks::Call(state.hooks.WriteDrumKitDataFile, state);
}

bool Confirmed(AppState& state, const std::string& question) {
    state.shell.YesNoAnswer = 0;
    if (state.library.bankManager.TransferBatch) return false;
    AskConfirmation(state, question, true, true, false);
    return state.shell.YesNoAnswer == -1;
}

void ShowTransmit(AppState& state, int job) {
    Hooks::Call(state.hooks.ShowTransmitWindow, state, job);
}

// Takes a part into the memory and its working file: a file it cannot write is told in one box,
// before the question that follows.
template <typename Take>
void TakePart(AppState& state, Take take) {
    GatherWriteFailures gather(state);
    take();
}

}  // namespace

bool OfferPartToInstrument(AppState& state, int kind, int targetBank, const Bytes& data) {
    const std::string toInstrument = " to " + state.model.ModelName + "?";
    // Every part taken reaches its working file before the question, as a dump that arrives
    // does: whatever the answer, a crash before exit must not leave the next start with the old
    // banks beside the new kits.
    switch (kind) {
        case 6:
            TakePart(state, [&] {
                StoreProgramBank(state, targetBank, data);
                Hooks::Call(state.hooks.WriteProgramBankDataFile, state, targetBank);
            });
            if (!Confirmed(state, "Send bank" + toInstrument)) return true;
            state.bulk.transmit.Tag = std::to_string(targetBank);
            ShowTransmit(state, TransmitJob::ProgramBank);
            return true;
        case 8:
            TakePart(state, [&] {
                StoreCombinationBank(state, targetBank, data);
                Hooks::Call(state.hooks.WriteCombinationBankDataFile, state, targetBank);
            });
            if (!Confirmed(state, "Send bank" + toInstrument)) return true;
            state.bulk.transmit.Tag = std::to_string(targetBank);
            ShowTransmit(state, TransmitJob::CombinationBank);
            return true;
        case 18:
            TakePart(state, [&] {
                state.EditorMemory.GlobalRecord = FitPcgGlobal(state, data);
                ApplyGlobalRecord(state, state.EditorMemory.GlobalRecord);
                // The dump sent on a yes loops back with what the file holds now: no second write.
                Hooks::Call(state.hooks.WriteGlobalDataFile, state);
            });
            if (Confirmed(state, "Send Global" + toInstrument))
                SendGlobalDump(state, state.EditorMemory.GlobalRecord);
            return true;
        case 22:
            TakePart(state, [&] { SplitArpPatterns(state, FitPcgPatternBlock(state, data)); });
            if (Confirmed(state, "Send bank" + toInstrument))
                ShowTransmit(state, TransmitJob::UserPatterns);
            return true;
        case 28:
            TakePart(state, [&] { TakeDrumKitBlock(state, FitPcgDrumKitBlock(state, data)); });
            if (Confirmed(state, "Send bank" + toInstrument))
                ShowTransmit(state, TransmitJob::UserDrumKits);
            return true;
        default:
            return false;
    }
}

bool SendTrmItem(AppState& state, int kind, int sourceBank, int targetBank) {
    SynthMemory& document = CurrentTrmDocument(state);
    if (CheckTrmComponent(state, document, kind, sourceBank) != 0) return false;
    switch (kind) {
        case 6:
            return OfferPartToInstrument(state, kind, targetBank,
                                         JoinTrmProgramBank(state, document, sourceBank));
        case 8:
            return OfferPartToInstrument(state, kind, targetBank,
                                         JoinTrmCombinationBank(state, document, sourceBank));
        case 18: return OfferPartToInstrument(state, kind, 0, GetTrmGlobalData(document));
        case 22: return OfferPartToInstrument(state, kind, 0, JoinTrmPatterns(state, document));
        case 28: return OfferPartToInstrument(state, kind, 0, JoinTrmDrumKits(state, document));
        default: return false;
    }
}

void TransferAllToEditor(AppState& state) {
    const ModelSetup& m = state.model;
    const SynthMemory& document = CurrentTrmDocument(state);
    // A bank taken short stays out: filled up, it would empty the instrument's records after
    // those it holds. The editor keeps its own bank, and the question says why.
    const auto bank = [&](int kind, int b) {
        const auto& present =
            kind == 6 ? document.ProgramBankPresent : document.CombinationBankPresent;
        if (b < SynthMemory::BankSlots && present[static_cast<size_t>(b)] &&
            ShortTrmBankText(document, kind, b).empty())
            SendTrmItem(state, kind, b, b);
    };
    std::string leftOut = ShortTrmBanksText(state, document, " It was left out.");
    if (!leftOut.empty()) leftOut += state.NewLine;
    {
        // Every part goes to its own file: one box names all that could not be written, after
        // the busy pointer and before the question.
        GatherWriteFailures gather(state);
        Hooks::Call(state.hooks.SetBusyPointer, state, true);
        state.library.bankManager.TransferBatch = true;
        for (int b = 0; b < m.ProgramBankCount; ++b) bank(6, b);
        for (int k = 0; k < m.ExbBankCount; ++k) bank(6, m.ProgramBankCount + 1 + k);
        for (int b = 0; b < m.CombinationBankCount; ++b) bank(8, b);
        for (int k = 0; k < m.ExbBankCount; ++k) bank(8, m.CombinationBankCount + k);
        if (document.DrumKitsPresent) SendTrmItem(state, 28, 0, 0);
        if (document.PatternsPresent) SendTrmItem(state, 22, 0, 0);
        if (document.GlobalPresent) SendTrmItem(state, 18, 0, 0);
        state.library.bankManager.TransferBatch = false;
        Hooks::Call(state.hooks.SetBusyPointer, state, false);
    }

    state.shell.YesNoAnswer = 0;
    AskConfirmation(state, leftOut + "Dump all Data to " + m.ModelName + "?", true, true, false);
    if (state.shell.YesNoAnswer == -1) SendAllToInstrument(state);
}

void SendAllToInstrument(AppState& state) {
    ShowTransmit(state, TransmitJob::Everything);
}

bool TrmAuditionAvailable(const AppState& state) {
    return state.CurrentMode == ModeProgramPlay || state.CurrentMode == ModeProgramEdit;
}

bool AuditionTrmProgram(AppState& state, int row) {
    if (!TrmAuditionAvailable(state)) return false;
    const SynthMemory& document = CurrentTrmDocument(state);
    // Past the records of a bank taken short stand blanks of the program's length: sent, they
    // would replace what the instrument plays.
    if (RefuseTrmShortRow(state, document, TrmProgramGrid, row, ShortBankUse::Audition))
        return false;
    Bytes record = CopyTrmProgram(state, document, document.CurrentProgramBank, row);
    // An empty cell is no program to play.
    if (static_cast<long>(record.size()) != state.model.ProgramRecordSize) return false;
    state.EditorMemory.CurrentProgramRecord = record;
    SendCurrentProgramDump(state, record);
    return true;
}

}  // namespace qorvane
