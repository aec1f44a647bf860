#include "program/program_banks.h"

#include <cstdio>

#include "core/app_state.h"
#include "core/files/file_reader.h"
#include "core/link/sysex_messages.h"
#include "core/link/sysex_senders.h"
#include "core/shared_helpers.h"
#include "core/shell/status_bar.h"
#include "core/files/working_data_files.h"
#include "program/program_editor_control.h"
#include "core/editor_notify.h"

namespace qorvane {

namespace {

constexpr int AllDataFileKind = 29;
// The common section's byte that holds the category (record byte 111).
constexpr long CategoryByteInCommon = 3;

bool InStore(int bank, int number) {
    return bank >= 0 && bank < SynthMemory::BankSlots && number >= 0 && number < 128;
}

const Bytes* StoredProgram(const AppState& state, int bank, int number) {
    if (!InStore(bank, number)) return nullptr;
    return &state.EditorMemory.ProgramStore[static_cast<size_t>(bank)][static_cast<size_t>(number)];
}

std::string ThreeDigits(int n) {
    char text[16];
    std::snprintf(text, sizeof text, "%03d", n);
    return text;
}

}  // namespace

std::string ProgramLocationLabel(const AppState& state, int bank, int number) {
    if (bank == state.model.GmBank()) return "g" + ThreeDigits(number + 1);
    return std::string(1, static_cast<char>('A' + bank)) + ThreeDigits(number);
}

std::string ProgramGridName(const AppState& state, int bank, int number) {
    const Bytes* record = StoredProgram(state, bank, number);
    return record ? GetProgramName(*record) : std::string();
}

bool HoldsWholeProgram(const AppState& state, int bank, int number) {
    const Bytes* record = StoredProgram(state, bank, number);
    return record && static_cast<long>(record->size()) == state.model.ProgramRecordSize;
}

bool IsCurrentProgram(const AppState& state, int bank, int number) {
    const ItemPosition& at = state.selection.CurrentProgramPosition;
    return bank * 128 + number == at.bank * 128 + at.number;
}

void SelectProgram(AppState& state, int bank, int number) {
    if (!InStore(bank, number)) return;
    if (state.hooks.ProgramPropertiesShown && state.hooks.ProgramPropertiesShown(state))
        Hooks::Call(state.hooks.ShowProgramProperties, state, state.EditorMemory, bank, number, 0);
    if (state.CurrentMode != ModeProgramPlay && state.CurrentMode != ModeProgramEdit) return;
    SendProgramSelect(state, state.GlobalChannel, bank, number);
    ProgramEditorControl(state).ChangeBank(bank);
    state.selection.CurrentProgramPosition.number = number;
    SendDumpRequest(state, RequestCode::CurrentProgram, 0, 0);
}

std::string RenameCurrentProgram(AppState& state, const std::string& text) {
    Bytes name = PadName(text);
    PutSpan(state.EditorMemory.CurrentProgramRecord, 1, name);
    state.program.EditBuffer[SlotName] = name;
    return name;
}

std::string ChangeProgramCategory(AppState& state, int category) {
    if (category < 0 || category > 15) return {};
    SetByte(state.program.EditBuffer[SlotCommon], CategoryByteInCommon, category);
    std::string name = state.ProgramCategoryNames[static_cast<size_t>(category)];
    NotifyCaption(state, EditorView::ProgramWindow, "Cat", -1, name);
    return name;
}

std::string CurrentProgramCategoryName(const AppState& state) {
    int category = GetByte(state.program.EditBuffer[SlotCommon], CategoryByteInCommon) % 16;
    return state.ProgramCategoryNames[static_cast<size_t>(category)];
}

bool StartProgramDrag(AppState& state, int bank, int row) {
    if (!HoldsWholeProgram(state, bank, row)) return false;
    BankDragState& drag = state.programBanks.drag;
    drag.sourceBank = bank;
    drag.sourceRow = row;
    drag.active = -1;
    state.DraggedRecords.clear();
    state.DraggedRecords.push_back(*StoredProgram(state, bank, row));
    return true;
}

std::string ExchangeStatusText(const AppState& state, int bank, int row) {
    const BankDragState& drag = state.programBanks.drag;
    return " Exchange: " + ProgramLocationLabel(state, drag.sourceBank, drag.sourceRow) + " <-> " +
           ProgramLocationLabel(state, bank, row);
}

ExchangeResult DropOnProgramGrid(AppState& state, int dropBank, int dropRow) {
    BankDragState& drag = state.programBanks.drag;
    drag.dropBank = dropBank;
    drag.dropRow = dropRow;
    ExchangeResult result = ExchangeResult::None;
    bool otherCell = dropRow != drag.sourceRow || dropBank != drag.sourceBank;
    if (otherCell && drag.active == -1 && state.programBanks.DragDropEnabled)
        result = ExchangeBankPrograms(state, drag.sourceBank, drag.sourceRow, dropBank, dropRow);
    drag = BankDragState{};
    SetStatusText(state, StatusPanel::B, "");
    state.DraggedRecords.clear();
    return result;
}

ExchangeResult ExchangeBankPrograms(AppState& state, int sourceBank, int sourceRow, int dropBank,
                                    int dropRow) {
    const int gm = state.model.GmBank();
    if (sourceBank == gm || dropBank == gm) return ExchangeResult::None;
    // Both cells must hold whole programs: a short cell swapped in would be refused by the
    // instrument and by the store alike, and leave the two copies apart.
    if (!HoldsWholeProgram(state, sourceBank, sourceRow) ||
        !HoldsWholeProgram(state, dropBank, dropRow))
        return ExchangeResult::None;
    if (sourceBank == dropBank && sourceRow == dropRow) return ExchangeResult::None;

    auto& store = state.EditorMemory.ProgramStore;
    Bytes& source = store[static_cast<size_t>(sourceBank)][static_cast<size_t>(sourceRow)];
    Bytes& drop = store[static_cast<size_t>(dropBank)][static_cast<size_t>(dropRow)];
    std::swap(source, drop);

    // Without a port nothing can answer either: the exchange completes at once, as off line.
    if (state.OffLineFlag || state.link.Transport == nullptr) {
        SendProgramDump(state, source, sourceBank, sourceRow, true);
        SendProgramDump(state, drop, dropBank, dropRow, true);
        return ExchangeResult::Done;
    }
    state.link.PendingProgramWrite = PendingWrite{true, dropBank, dropRow};
    SendProgramDump(state, source, sourceBank, sourceRow, true);
    return state.link.PendingProgramWrite.pending ? ExchangeResult::Waiting : ExchangeResult::Done;
}

void DropFileOnProgramGrid(AppState& state, const std::string& path, int bank) {
    long length = GetFileLength(path);
    if (length < 0) return;
    const ModelSetup& m = state.model;
    if (length == m.ProgramBankSysExSize || length == m.ProgramBankImageSize) {
        if (bank == m.GmBank() || bank < 0 || bank >= SynthMemory::BankSlots) return;
        ReadProgramBankFile(state, path, bank);
        return;
    }
    Hooks::Call(state.hooks.OpenDroppedFile, state, path, AllDataFileKind);
}

}  // namespace qorvane
