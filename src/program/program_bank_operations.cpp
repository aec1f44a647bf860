#include "program/program_bank_operations.h"

#include "app/app_state.h"
#include "core/global/clipboards.h"
#include "core/files/file_writer.h"
#include "core/link/sysex_messages.h"
#include "core/link/sysex_senders.h"
#include "core/model/initial_records.h"
#include "core/files/save_dispatcher.h"
#include "core/shared_helpers.h"
#include "program/program_banks.h"
#include "program/program_edit_buffer.h"

namespace qorvane {

namespace {

bool InBank(int bank, int row) {
    return bank >= 0 && bank < SynthMemory::BankSlots && row >= 0 && row < 128;
}

Bytes& Entry(AppState& state, int bank, int row) {
    return state.EditorMemory.ProgramStore[static_cast<size_t>(bank)][static_cast<size_t>(row)];
}

bool IsWholeProgram(const AppState& state, const Bytes& record) {
    return static_cast<long>(record.size()) == state.model.ProgramRecordSize;
}

// The program being edited as one record; nothing while no program was ever loaded.
Bytes EditedProgram(const AppState& state) {
    return BuildProgramRecord(state);
}

}  // namespace

bool IsReadOnlyProgramBank(const AppState& state, int bank) {
    return IsReadOnlyBank(state, BankItemKind::Program, bank);
}

bool InitializeProgramBank(AppState& state, int bank) {
    if (IsReadOnlyProgramBank(state, bank)) return false;
    for (int n = 0; n < 128; ++n) Entry(state, bank, n) = MakeInitialProgram(state.model.ModelCode);
    Hooks::Call(state.hooks.RefreshProgramBankGrid, state, bank);
    return true;
}

Bytes SingleProgramFileContent(const AppState& state, const Bytes& record,
                               const std::string& path) {
    if (IsSysExFileName(path)) return BuildCurrentProgramDump(state.model.SysExHeader, record);
    return record;
}

bool WriteSingleProgramFile(AppState& state, const Bytes& record, const std::string& path) {
    return WriteWholeFile(state, path, SingleProgramFileContent(state, record, path));
}

std::string ProposedProgramFileName(const Bytes& record) {
    return PlainFileName(GetProgramName(record));
}

bool ProgramClipboardFilled(const AppState& state) {
    return state.clipboards.ProgramClipboard.present == -1;
}

void CopyEditedProgram(AppState& state) {
    CopyProgramToClipboard(state, Bytes(), 0);
}

bool PasteIntoCurrentProgram(AppState& state) {
    const ItemPosition at = state.selection.CurrentProgramPosition;
    if (!ProgramClipboardFilled(state) || IsReadOnlyProgramBank(state, at.bank) ||
        !InBank(at.bank, at.number))
        return false;
    Entry(state, at.bank, at.number) = PasteProgram(state);
    return true;
}

bool InitializeCurrentProgram(AppState& state) {
    const ItemPosition at = state.selection.CurrentProgramPosition;
    if (IsReadOnlyProgramBank(state, at.bank) || !InBank(at.bank, at.number)) return false;
    Bytes& entry = Entry(state, at.bank, at.number);
    entry = MakeInitialProgram(state.model.ModelCode);
    SendCurrentProgramDump(state, entry);
    return true;
}

void ShowEditedProgramProperties(AppState& state) {
    Bytes record = EditedProgram(state);
    if (IsWholeProgram(state, record)) state.EditorMemory.CurrentProgramRecord = record;
    Hooks::Call(state.hooks.ShowProgramProperties, state, state.EditorMemory, -1, 0, 0);
}

ProgramPopupEntries PopupEntriesFor(const AppState& state, int bank, int row) {
    ProgramPopupEntries e;
    if (InBank(bank, row)) {
        const Bytes& record =
            state.EditorMemory.ProgramStore[static_cast<size_t>(bank)][static_cast<size_t>(row)];
        if (IsWholeProgram(state, record)) {
            e.copyEnabled = true;
            e.copyCaption = "&Copy: " + GetProgramName(record);
            e.saveCaption = "&Save: " + GetProgramName(record);
        }
    }
    e.pasteEnabled = ProgramClipboardFilled(state);
    e.pasteCaption = "&Paste:" + ProgramClipboardCaption(state, 0);
    e.saveEnabled = e.loadEnabled = e.insertInitialEnabled = e.copyEnabled;
    if (IsReadOnlyProgramBank(state, bank)) {
        e.insertInitialEnabled = false;
        e.pasteEnabled = false;
        // Loading into the cell writes it: read only as well.
        e.loadEnabled = false;
    }
    return e;
}

bool PopupCopy(AppState& state, int bank, int row) {
    if (!InBank(bank, row) || !IsWholeProgram(state, Entry(state, bank, row))) return false;
    CopyProgramToClipboard(state, Entry(state, bank, row), 0);
    return true;
}

bool PopupPaste(AppState& state, int bank, int row) {
    if (!ProgramClipboardFilled(state) || IsReadOnlyProgramBank(state, bank) || !InBank(bank, row))
        return false;
    Entry(state, bank, row) = state.clipboards.ProgramClipboard.items[0];
    SendProgramDump(state, Entry(state, bank, row), bank, row, true);
    return true;
}

bool PopupInsertInitial(AppState& state, int bank, int row) {
    if (IsReadOnlyProgramBank(state, bank) || !InBank(bank, row)) return false;
    Entry(state, bank, row) = MakeInitialProgram(state.model.ModelCode);
    SendProgramDump(state, Entry(state, bank, row), bank, row, true);
    return true;
}

bool PopupStoreLoadedProgram(AppState& state, const Bytes& record, int bank, int row) {
    if (!IsWholeProgram(state, record) || IsReadOnlyProgramBank(state, bank) || !InBank(bank, row))
        return false;
    SendProgramDump(state, record, bank, row, true);
    return true;
}

ProgramMenuCommand ProgramShortcutCommand(int key) {
    return BankShortcutCommand(key, false);
}

int BankOfMenuEntry(const AppState& state, int entry) {
    const int gm = state.model.GmBank();
    if (entry < 0) return -1;
    if (entry < gm) return entry;
    if (entry == gm) return -1;
    return entry - 1;
}

}  // namespace qorvane
