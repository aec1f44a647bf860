/*
 * Serves the bank grids and changes which program is current, its name and its category. The grid,
 * drag and file functions hand over to the shared bank engine with the Program kind filled in, so
 * their rules live there and a change made there also reaches the other kind. Selecting talks to
 * the instrument and moves the current position, whereas renaming and categorising touch just the
 * editor's own data and leave sending to a later dump.
 */
#include "program/program_banks.h"

#include "app/app_state.h"
#include "core/editor_notify.h"
#include "core/link/bulk_receive.h"
#include "core/link/sysex_messages.h"
#include "core/link/sysex_senders.h"
#include "program/program_editor_control.h"

namespace qorvane {

namespace {

constexpr BankItemKind Kind = BankItemKind::Program;
// The common section's byte that holds the category (record byte 111).
constexpr long CategoryByteInCommon = 3;

bool InStore(int bank, int number) {
    return bank >= 0 && bank < SynthMemory::BankSlots && number >= 0 && number < 128;
}

}  // namespace

std::string ProgramLocationLabel(const AppState& state, int bank, int number) {
    return BankLocationLabel(state, Kind, bank, number);
}

std::string ProgramGridName(const AppState& state, int bank, int number) {
    return BankGridName(state, Kind, bank, number);
}

bool HoldsWholeProgram(const AppState& state, int bank, int number) {
    return HoldsWholeRecord(state, Kind, bank, number);
}

// Folds bank and number into one index, so bank 1, number 5 compares as 133. This tells positions
// apart as long as numbers stay within 0..127: bank 0, number 128 would equal bank 1, number 0.
bool IsCurrentProgram(const AppState& state, int bank, int number) {
    const ItemPosition& at = state.selection.CurrentProgramPosition;
    return bank * 128 + number == at.bank * 128 + at.number;
}

void SelectProgram(AppState& state, int bank, int number) {
    if (!InStore(bank, number)) return;
    // Comes before the mode test, so an open properties window follows the selection outside the
    // Program modes too.
    if (state.hooks.ProgramPropertiesShown && state.hooks.ProgramPropertiesShown(state))
        Hooks::Call(state.hooks.ShowProgramProperties, state, state.EditorMemory, bank, number, 0);
    if (state.CurrentMode != ModeProgramPlay && state.CurrentMode != ModeProgramEdit) return;
    // The program select goes out before the request for the current program at the end, so that
    // the answer is the newly chosen program and not the one before it. Bank and number are both
    // updated in between, ready for that answer.
    SendProgramSelect(state, state.GlobalChannel, bank, number);
    ProgramEditorControl(state).ChangeBank(bank);
    state.selection.CurrentProgramPosition.number = number;
    RequestCurrentItem(state, RequestCode::CurrentProgram);
}

std::string RenameCurrentProgram(AppState& state, const std::string& text) {
    // The fixed length matters: a shorter name section would shift the bytes after it when the
    // record is joined from the edit buffer.
    Bytes name = PadName(text);
    // Position 1 is the first byte of the record. The same name goes into the edit buffer below,
    // so the two agree.
    PutSpan(state.EditorMemory.CurrentProgramRecord, 1, name);
    state.program.EditBuffer[SlotName] = name;
    return name;
}

std::string ChangeProgramCategory(AppState& state, int category) {
    // Also protects the index into ProgramCategoryNames below.
    if (category < 0 || category > 15) return {};
    SetByte(state.program.EditBuffer[SlotCommon], CategoryByteInCommon, category);
    std::string name = state.ProgramCategoryNames[static_cast<size_t>(category)];
    NotifyCaption(state, EditorView::ProgramWindow, "Cat", -1, name);
    return name;
}

std::string CurrentProgramCategoryName(const AppState& state) {
    // The remainder keeps the index within the 16 names even if the byte is larger: 18 reads as
    // category 2.
    int category = GetByte(state.program.EditBuffer[SlotCommon], CategoryByteInCommon) % 16;
    return state.ProgramCategoryNames[static_cast<size_t>(category)];
}

bool StartProgramDrag(AppState& state, int bank, int row) {
    return StartBankDrag(state, Kind, bank, row);
}

std::string ExchangeStatusText(const AppState& state, int bank, int row) {
    return BankExchangeStatusText(state, Kind, bank, row);
}

ExchangeResult DropOnProgramGrid(AppState& state, int dropBank, int dropRow) {
    return DropOnBankGrid(state, Kind, state.programBanks.DragDropEnabled, dropBank, dropRow);
}

ExchangeResult ExchangeBankPrograms(AppState& state, int sourceBank, int sourceRow, int dropBank,
                                    int dropRow) {
    return ExchangeBankEntries(state, Kind, sourceBank, sourceRow, dropBank, dropRow);
}

void DropFileOnProgramGrid(AppState& state, const std::string& path, int bank) {
    DropFileOnBankGrid(state, Kind, path, bank);
}

}  // namespace qorvane
