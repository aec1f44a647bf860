/*
 * Carries out the menu commands that act on one program: turning a record into file content,
 * pasting, and putting an initial program in place. The commands on the current program store the
 * entry and have its bank written directly, while the pop-up commands set the cell and leave the
 * bank file to the loopback of the dump they send. Each command that changes a bank first checks
 * for a read-only bank and a position outside the store, and returns false before anything is
 * touched.
 */
#include "program/program_bank_operations.h"

#include "app/app_state.h"
#include "core/files/file_writer.h"
#include "core/files/save_dispatcher.h"
#include "core/global/clipboards.h"
#include "core/link/received_dumps.h"
#include "core/link/sysex_messages.h"
#include "core/link/sysex_senders.h"
#include "core/model/initial_records.h"
#include "core/shared_helpers.h"
#include "program/program_banks.h"
#include "program/program_edit_buffer.h"

namespace qorvane {

namespace {

constexpr BankItemKind Kind = BankItemKind::Program;

// Must pass before Entry is called, whose casts to size_t would turn a negative bank or row into a
// huge index. The last row accepted is 127.
bool InBank(int bank, int row) {
    return bank >= 0 && bank < SynthMemory::BankSlots && row >= 0 && row < 128;
}

// Gives a reference into the store itself, so assigning to it replaces the cell. The indexes are
// not checked here.
Bytes& Entry(AppState& state, int bank, int row) {
    return state.EditorMemory.ProgramStore[static_cast<size_t>(bank)][static_cast<size_t>(row)];
}

// The program being edited as one record; nothing while no program was ever loaded.
Bytes EditedProgram(const AppState& state) {
    return BuildProgramRecord(state);
}

}  // namespace

bool IsReadOnlyProgramBank(const AppState& state, int bank) {
    return IsReadOnlyBank(state, Kind, bank);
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
    return BankClipboardFilled(state, Kind);
}

void CopyEditedProgram(AppState& state) {
    CopyProgramToClipboard(state, Bytes(), 0);
}

bool PasteIntoCurrentProgram(AppState& state) {
    // A copy, so the store and the bank write below use one position even if a call in between
    // moves the current one.
    const ItemPosition at = state.selection.CurrentProgramPosition;
    if (!ProgramClipboardFilled(state) || IsReadOnlyProgramBank(state, at.bank) ||
        !InBank(at.bank, at.number))
        return false;
    // PasteProgram runs first and the record it returns is what gets stored. When the store
    // reports false, the bank's file is not written.
    if (!StoreProgramEntry(state, at.bank, at.number, PasteProgram(state))) return false;
    WriteReplacedBank(state, Kind, at.bank);
    return true;
}

bool InitializeCurrentProgram(AppState& state) {
    const ItemPosition at = state.selection.CurrentProgramPosition;
    if (IsReadOnlyProgramBank(state, at.bank) || !InBank(at.bank, at.number)) return false;
    // Built once, so the store and the instrument receive the same bytes.
    const Bytes initial = MakeInitialProgram(state.model.ModelCode);
    StoreProgramEntry(state, at.bank, at.number, initial);
    WriteReplacedBank(state, Kind, at.bank);
    SendCurrentProgramDump(state, initial);
    return true;
}

void ShowEditedProgramProperties(AppState& state) {
    ShowEditedItemProperties(state, Kind, EditedProgram(state));
}

bool PopupPaste(AppState& state, int bank, int row) {
    if (!ProgramClipboardFilled(state) || IsReadOnlyProgramBank(state, bank) || !InBank(bank, row))
        return false;
    // The dump's loopback writes the bank: its box, even for a bank that waits already from an
    // earlier failure, is this paste's.
    GatherWriteFailures gather(state);
    // Reading slot 0 relies on the filled-clipboard test above.
    Entry(state, bank, row) = state.clipboards.ProgramClipboard.items[0];
    // The record sent is read back from the cell, so the assignment has to come before this call.
    SendProgramDump(state, Entry(state, bank, row), bank, row, true);
    return true;
}

bool PopupInsertInitial(AppState& state, int bank, int row) {
    if (IsReadOnlyProgramBank(state, bank) || !InBank(bank, row)) return false;
    // Stands before the dump so that it is already in scope when the loopback writes the bank, as
    // in PopupPaste.
    GatherWriteFailures gather(state);
    Entry(state, bank, row) = MakeInitialProgram(state.model.ModelCode);
    SendProgramDump(state, Entry(state, bank, row), bank, row, true);
    return true;
}

ProgramMenuCommand ProgramShortcutCommand(int key) {
    return BankShortcutCommand(key, false);
}

// If GmBank() were 4, entry 3 would give bank 3, entry 4 would give -1 and entry 5 would give bank
// 4. There is no upper limit here, so a large entry comes back as a large bank number that the
// caller has to check.
int BankOfMenuEntry(const AppState& state, int entry) {
    const int gm = state.model.GmBank();
    if (entry < 0) return -1;
    if (entry < gm) return entry;
    if (entry == gm) return -1;
    return entry - 1;
}

}  // namespace qorvane
