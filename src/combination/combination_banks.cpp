/*
 * Carries out the choosing, renaming, copying, pasting and initializing of combinations for the
 * window. Bank changes pass through StoreEntry, which updates the entry and its working file
 * before anything is sent from it. Two positions are in play: the current one in the selection,
 * and the cell a pop-up command names. Commands check the position, and for pastes the clipboard
 * and record length, before they store, so a refusal leaves the banks untouched.
 */
#include "combination/combination_banks.h"

#include "app/app_state.h"
#include "combination/combination_edit_buffer.h"
#include "core/files/file_writer.h"
#include "core/global/clipboards.h"
#include "core/link/bulk_receive.h"
#include "core/link/received_dumps.h"
#include "core/link/sysex_messages.h"
#include "core/link/sysex_senders.h"
#include "core/model/initial_records.h"
#include "core/shared_helpers.h"

namespace qorvane {

namespace {

constexpr BankItemKind Kind = BankItemKind::Combination;

bool InBanks(const AppState& state, int bank, int row) {
    return StoredBankEntry(state, Kind, bank, row) != nullptr;
}

// Does no range check of its own: callers make sure first, through InBanks or HoldsWholeRecord,
// that the position exists.
Bytes& Entry(AppState& state, int bank, int row) {
    return state.EditorMemory.CombinationStore[static_cast<size_t>(bank)][static_cast<size_t>(row)];
}

bool IsWholeCombination(const AppState& state, const Bytes& record) {
    return static_cast<long>(record.size()) == state.model.CombinationRecordSize;
}

Bytes InitialCombination(const AppState& state) {
    return MakeInitialCombination(state.model.ModelCode);
}

// Replaces a bank entry and gives the stored entry. Its grid row and its bank's working file
// follow at once: what is sent after it is often a current-item dump, which never touches the
// bank.
const Bytes& StoreEntry(AppState& state, int bank, int row, const Bytes& record) {
    // The entry is stored before the file is written, so the file gets the new record. The
    // returned reference is to the bank's own entry, which callers pass straight on to a send.
    StoreCombinationEntry(state, bank, row, record);
    WriteReplacedBank(state, Kind, bank);
    return Entry(state, bank, row);
}

}  // namespace

// Compares both parts as one number: bank 1, number 5 is 1 * 128 + 5 = 133. Numbers must stay
// within 0 to 127 for this to tell positions apart.
bool IsCurrentCombination(const AppState& state, int bank, int number) {
    const ItemPosition& at = state.selection.CurrentCombinationPosition;
    return bank * 128 + number == at.bank * 128 + at.number;
}

void SelectCombination(AppState& state, int bank, int number) {
    if (!InBanks(state, bank, number)) return;
    // Comes before the mode test, so a shown properties window follows the choice in every mode.
    if (state.hooks.CombinationPropertiesShown && state.hooks.CombinationPropertiesShown(state))
        Hooks::Call(state.hooks.ShowCombinationProperties, state, state.EditorMemory, bank,
                    number, 0);
    if (state.CurrentMode != ModeCombinationPlay && state.CurrentMode != ModeCombinationEdit)
        return;
    // The select goes out before the request: the request names no position, only the current
    // combination, so asking first would bring back the previous one.
    SendCombinationSelect(state, state.GlobalChannel, bank, number);
    state.selection.CurrentCombinationPosition = ItemPosition{bank, number};
    RequestCurrentItem(state, RequestCode::CurrentCombi);
}

std::string RenameCurrentCombination(AppState& state, const std::string& text) {
    Bytes name = PadName(text);
    // Record and edit buffer get the same padded name, so neither shows an older one.
    PutSpan(state.EditorMemory.CurrentCombinationRecord, 1, name);
    state.combination.EditBuffer.name = name;
    return name;
}

std::string CurrentCombinationCategoryName(const AppState& state) {
    // Four bits give 0 to 15, so the name table needs sixteen entries. A first byte of 0x25 gives
    // category 5.
    int category = GetBits(state.combination.EditBuffer.common, 1, 3, 0);
    return state.CombinationCategoryNames[static_cast<size_t>(category)];
}

bool WriteSingleCombinationFile(AppState& state, const Bytes& record, const std::string& path) {
    return WriteWholeFile(state, path, record);
}

std::string ProposedCombinationFileName(const Bytes& record) {
    return PlainFileName(GetCombinationName(record));
}

bool CombinationClipboardFilled(const AppState& state) {
    return BankClipboardFilled(state, Kind);
}

void CopyEditedCombination(AppState& state) {
    CopyCombinationToClipboard(state, Bytes(), 0);
}

bool PasteIntoCurrentCombination(AppState& state) {
    // Taken by value, so the check and the store below use the same position even if the paste
    // changes the selection.
    const ItemPosition at = state.selection.CurrentCombinationPosition;
    if (!CombinationClipboardFilled(state) || !InBanks(state, at.bank, at.number)) return false;
    Bytes pasted = PasteCombination(state);
    // Only a whole combination replaces the entry: nothing pasted leaves it as it was.
    if (!IsWholeCombination(state, pasted)) return false;
    StoreEntry(state, at.bank, at.number, pasted);
    return true;
}

bool InitializeCurrentCombination(AppState& state) {
    const ItemPosition at = state.selection.CurrentCombinationPosition;
    if (!InBanks(state, at.bank, at.number)) return false;
    // The entry is stored first, as the argument of the send, so what goes out is the record now
    // in the bank.
    SendCurrentCombiDump(state, StoreEntry(state, at.bank, at.number, InitialCombination(state)));
    return true;
}

void ShowEditedCombinationProperties(AppState& state) {
    ShowEditedItemProperties(state, Kind, BuildCombinationRecord(state));
}

bool PopupPasteCombination(AppState& state, int bank, int row) {
    if (!CombinationClipboardFilled(state) || !InBanks(state, bank, row)) return false;
    // Taking the first item relies on the clipboard check above; an empty clipboard has returned
    // by now.
    const Bytes& record = state.clipboards.CombinationClipboard.items[0].record;
    if (!IsWholeCombination(state, record)) return false;
    SendCombiDump(state, StoreEntry(state, bank, row, record), bank, row, true);
    return true;
}

bool PopupInsertInitialCombination(AppState& state, int bank, int row) {
    // Stricter than InitializeCurrentCombination, which only needs the position to exist: here the
    // cell must already hold a whole record.
    if (!HoldsWholeRecord(state, Kind, bank, row)) return false;
    SendCurrentCombiDump(state, StoreEntry(state, bank, row, InitialCombination(state)));
    return true;
}

}  // namespace qorvane
