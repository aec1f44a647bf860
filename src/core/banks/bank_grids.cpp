/*
 * Reads, swaps, replaces and dumps entries of the program and combination banks, with the kind
 * choosing the store, record length, sender and hook at each step. Checked reads go through
 * StoredBankEntry, while Entry indexes without a check and relies on its callers. A drag runs from
 * StartBankDrag to DropOnBankGrid, which calls ExchangeBankEntries; they share the drag state of
 * the kind's window and DraggedRecords. Single cells are written by dumps through SendDump,
 * whereas whole banks are changed in the store and then passed to WriteReplacedBank for their data
 * file.
 */
#include "core/banks/bank_grids.h"

#include <cctype>

#include "core/core_state.h"
#include "core/files/file_reader.h"
#include "core/files/file_writer.h"
#include "core/files/sysex_file_header.h"
#include "core/files/working_data_files.h"
#include "core/global/clipboards.h"
#include "core/link/received_dumps.h"
#include "core/link/sysex_messages.h"
#include "core/link/sysex_senders.h"
#include "core/model/initial_records.h"
#include "core/shared_helpers.h"
#include "core/shell/status_bar.h"
#include "core/string_false_alarms.h"

namespace qorvane {

namespace {

constexpr int AllDataFileKind = 29;

bool IsProgram(BankItemKind kind) {
    return kind == BankItemKind::Program;
}

const std::vector<std::vector<Bytes>>& Store(const CoreState& state, BankItemKind kind) {
    return IsProgram(kind) ? state.EditorMemory.ProgramStore : state.EditorMemory.CombinationStore;
}

// The bank is checked before its size is read, and the number is measured against that bank's own
// size, so banks may differ in length.
bool InStore(const CoreState& state, BankItemKind kind, int bank, int number) {
    const auto& store = Store(state, kind);
    return bank >= 0 && bank < static_cast<int>(store.size()) && number >= 0 &&
           number < static_cast<int>(store[static_cast<size_t>(bank)].size());
}

// There is no range check here: the position must already be known to lie in the store, for
// example through HoldsWholeRecord. The reference gives direct write access, so a change made
// through it sends no dump and writes no file.
Bytes& Entry(CoreState& state, BankItemKind kind, int bank, int number) {
    auto& store = IsProgram(kind) ? state.EditorMemory.ProgramStore
                                  : state.EditorMemory.CombinationStore;
    return store[static_cast<size_t>(bank)][static_cast<size_t>(number)];
}

void StoreEntry(CoreState& state, BankItemKind kind, int bank, int number, const Bytes& record) {
    if (IsProgram(kind))
        StoreProgramEntry(state, bank, number, record);
    else
        StoreCombinationEntry(state, bank, number, record);
}

// The record is passed in rather than read from the cell, so a record that is not in the store yet
// can be dumped to a position too.
void SendDump(CoreState& state, BankItemKind kind, const Bytes& record, int bank, int number) {
    if (IsProgram(kind))
        SendProgramDump(state, record, bank, number, true);
    else
        SendCombiDump(state, record, bank, number, true);
}

}  // namespace

// The program window's extra field DragDropEnabled cannot be reached through this base type, which
// is why DropOnBankGrid takes the setting as an argument.
BankWindowState& BankWindow(CoreState& state, BankItemKind kind) {
    if (IsProgram(kind)) return state.programBanks;
    return state.combinationBanks;
}

// The pointer leads into the store itself: it shows later changes of the cell and must not be kept
// across anything that resizes the store.
const Bytes* StoredBankEntry(const CoreState& state, BankItemKind kind, int bank, int number) {
    if (!InStore(state, kind, bank, number)) return nullptr;
    return &Store(state, kind)[static_cast<size_t>(bank)][static_cast<size_t>(number)];
}

long BankRecordSize(const CoreState& state, BankItemKind kind) {
    return IsProgram(kind) ? state.model.ProgramRecordSize : state.model.CombinationRecordSize;
}

bool HoldsWholeRecord(const CoreState& state, BankItemKind kind, int bank, int number) {
    const Bytes* record = StoredBankEntry(state, kind, bank, number);
    // The null test comes first, so a position outside the store gives false instead of a read
    // through null.
    return record && static_cast<long>(record->size()) == BankRecordSize(state, kind);
}

bool IsReadOnlyBank(const CoreState& state, BankItemKind kind, int bank) {
    // The kind is tested too, because a combination bank with the same index is an ordinary,
    // writable bank.
    if (IsProgram(kind) && bank == state.model.GmBank()) return true;
    // Row 0 stands for the whole bank, so a bank without entries counts as read only as well. A
    // caller that writes some other row must check that row itself.
    return !InStore(state, kind, bank, 0);
}

// Program GM row 0 reads g001 and row 127 reads g128, while row 17 of bank 1 reads B017. The
// letter is counted up from 'A' without a check, so the bank must be 0..25.
std::string BankLocationLabel(const CoreState& state, BankItemKind kind, int bank, int number) {
    QORVANE_STRING_FALSE_ALARMS_OFF
    if (IsProgram(kind) && bank == state.model.GmBank()) return "g" + ThreeDigits(number + 1);
    return std::string(1, static_cast<char>('A' + bank)) + ThreeDigits(number);
    QORVANE_STRING_FALSE_ALARMS_ON
}

std::string BankGridName(const CoreState& state, BankItemKind kind, int bank, int number) {
    const Bytes* record = StoredBankEntry(state, kind, bank, number);
    if (!record) return {};
    return IsProgram(kind) ? GetProgramName(*record) : GetCombinationName(*record);
}

bool EditorHoldsCurrentEntry(const CoreState& state, BankItemKind kind) {
    const ItemPosition at = IsProgram(kind) ? state.selection.CurrentProgramPosition
                                            : state.selection.CurrentCombinationPosition;
    const Bytes& edited = IsProgram(kind) ? state.EditorMemory.CurrentProgramRecord
                                          : state.EditorMemory.CurrentCombinationRecord;
    const Bytes* stored = StoredBankEntry(state, kind, at.bank, at.number);
    // The records are compared byte for byte. Without the test for empty, an empty cell and an
    // empty current record would count as a match.
    return stored && !stored->empty() && *stored == edited;
}

// A refused start leaves the drag state and DraggedRecords as they were. An accepted one puts a
// copy of the record in DraggedRecords, replacing whatever was there.
bool StartBankDrag(CoreState& state, BankItemKind kind, int bank, int row) {
    if (!HoldsWholeRecord(state, kind, bank, row)) return false;
    BankDragState& drag = BankWindow(state, kind).drag;
    drag.sourceBank = bank;
    drag.sourceRow = row;
    drag.active = -1;
    state.DraggedRecords.clear();
    state.DraggedRecords.push_back(*StoredBankEntry(state, kind, bank, row));
    return true;
}

// The source comes from the drag state, so the text makes sense only between StartBankDrag and the
// drop; outside a drag the source reads as bank 0, row 0. The window state is picked here directly
// because BankWindow needs a state it may change.
std::string BankExchangeStatusText(const CoreState& state, BankItemKind kind, int bank, int row) {
    const BankDragState& drag =
        IsProgram(kind) ? state.programBanks.drag : state.combinationBanks.drag;
    return " Exchange: " + BankLocationLabel(state, kind, drag.sourceBank, drag.sourceRow) +
           " <-> " + BankLocationLabel(state, kind, bank, row);
}

ExchangeResult DropOnBankGrid(CoreState& state, BankItemKind kind, bool exchangeEnabled,
                              int dropBank, int dropRow) {
    BankDragState& drag = BankWindow(state, kind).drag;
    drag.dropBank = dropBank;
    drag.dropRow = dropRow;
    ExchangeResult result = ExchangeResult::None;
    // Either difference makes it another cell: A005 dropped on B005 has the same row but still
    // counts.
    bool otherCell = dropRow != drag.sourceRow || dropBank != drag.sourceBank;
    if (otherCell && drag.active == -1 && exchangeEnabled)
        result = ExchangeBankEntries(state, kind, drag.sourceBank, drag.sourceRow, dropBank,
                                     dropRow);
    // The reset comes after the exchange, which needs the source, and runs for refused drops too.
    // With active back at 0, a second drop without a new StartBankDrag exchanges nothing.
    drag = BankDragState{};
    SetStatusText(state, StatusPanel::B, "");
    state.DraggedRecords.clear();
    return result;
}

ExchangeResult ExchangeBankEntries(CoreState& state, BankItemKind kind, int sourceBank,
                                   int sourceRow, int dropBank, int dropRow) {
    if (IsReadOnlyBank(state, kind, sourceBank) || IsReadOnlyBank(state, kind, dropBank))
        return ExchangeResult::None;
    // Both cells must hold whole records: a short cell swapped in would be refused by the
    // instrument and by the store alike, and leave the two copies apart.
    if (!HoldsWholeRecord(state, kind, sourceBank, sourceRow) ||
        !HoldsWholeRecord(state, kind, dropBank, dropRow))
        return ExchangeResult::None;
    // Swapping a cell with itself would change nothing, yet it would still send dumps and could
    // leave a write waiting.
    if (sourceBank == dropBank && sourceRow == dropRow) return ExchangeResult::None;

    // Both are references to the cells, not copies, so after the swap each name still means its
    // position but holds the other record. If A005 held X and B017 held Y, `source` is now Y and
    // is dumped to A005. StoreEntry below gets a copy of `drop`, since it writes the very cell the
    // reference names.
    Bytes& source = Entry(state, kind, sourceBank, sourceRow);
    Bytes& drop = Entry(state, kind, dropBank, dropRow);
    std::swap(source, drop);
    // Two banks written, or one twice: one box for what could not be.
    GatherWriteFailures gather(state);

    // Without a port nothing can answer either: the exchange completes at once, as off line.
    if (state.OffLineFlag || state.link.Transport == nullptr) {
        SendDump(state, kind, source, sourceBank, sourceRow);
        SendDump(state, kind, drop, dropBank, dropRow);
        return ExchangeResult::Done;
    }
    PendingWrite& pending =
        IsProgram(kind) ? state.link.PendingProgramWrite : state.link.PendingCombinationWrite;
    // The waiting position is noted before the source dump goes out, so that an answer handled
    // during the sending already finds it.
    pending = PendingWrite{true, dropBank, dropRow};
    SendDump(state, kind, source, sourceBank, sourceRow);
    // The drop position holds its new record already: its grid shows it while the instrument's
    // copy waits (and keeps showing it when the user gives up waiting).
    StoreEntry(state, kind, dropBank, dropRow, Bytes(drop));
    // The source's loopback wrote its bank; the drop's bank must not wait for the answer either.
    WriteReplacedBank(state, kind, dropBank);
    // `pending` refers to the link's own record, so this sees whether the waiting write was
    // cleared during the calls above; if it was, the exchange is already complete.
    return pending.pending ? ExchangeResult::Waiting : ExchangeResult::Done;
}

// The length alone decides whether this is a bank file of the kind. A bank file of the other kind
// therefore goes on to the hook at the end, unless its length happens to match.
void DropFileOnBankGrid(CoreState& state, BankItemKind kind, const std::string& path, int bank) {
    long length = GetFileLength(path);
    if (length < 0) return;
    const ModelSetup& m = state.model;
    const bool bankFile =
        IsProgram(kind)
            ? length == m.ProgramBankSysExSize || length == m.ProgramBankImageSize
            : length == m.CombinationBankSysExSize || length == m.CombinationBankImageSize;
    if (bankFile) {
        // The file is not even read in this case, and it is not handed on to OpenDroppedFile
        // either.
        if (IsReadOnlyBank(state, kind, bank)) return;
        // A bank dump is taken only whole and framed as the instrument frames it, as every
        // other loader of a bank takes it.
        if (IsProgram(kind) ? ReadProgramBankFile(state, path, bank)
                            : ReadCombinationBankFile(state, path, bank))
            WriteReplacedBank(state, kind, bank);
        else if (IsProgram(kind))
            TellSysExBankFileRefusal(state, path, m.ProgramBankSysExSize,
                                     SysExFunction::ProgramDump);
        else
            TellSysExBankFileRefusal(state, path, m.CombinationBankSysExSize,
                                     SysExFunction::CombiDump);
        // A file of bank length ends here even when its reading failed: the user is told of the
        // refusal, the data file is not written and the all-data route is not tried.
        return;
    }
    Hooks::Call(state.hooks.OpenDroppedFile, state, path, AllDataFileKind);
}

// Call this after the store holds the new records. ExchangeBankEntries calls it while its own
// GatherWriteFailures is alive, so the two are nested there.
void WriteReplacedBank(CoreState& state, BankItemKind kind, int bank) {
    // An action of the user: it tells a bank it cannot write even when that bank waits already.
    GatherWriteFailures gather(state);
    Hooks& h = state.hooks;
    Hooks::Call(IsProgram(kind) ? h.WriteProgramBankDataFile : h.WriteCombinationBankDataFile,
                state, bank);
}

BankMenuCommand BankShortcutCommand(int key, bool withDisplays) {
    // std::tolower is defined only for unsigned char values and EOF, so other key codes must be
    // turned away first.
    if (key < 0 || key > 255) return BankMenuCommand::None;
    // Upper and lower case choose alike: 76 ('L') and 108 ('l') both load all data. A control code
    // such as 12 matches no letter and gives None.
    switch (std::tolower(key)) {
        case 'l':
            return BankMenuCommand::LoadAllData;
        case 's':
            return BankMenuCommand::SaveAllData;
        case 'b':
            return BankMenuCommand::BanksManager;
        case 'w':
            return BankMenuCommand::PcgWindow;
        case 'c':
            return BankMenuCommand::CopyItem;
        case 'v':
            return BankMenuCommand::PasteItem;
        case 'i':
            return BankMenuCommand::InitializeItem;
        case 'p':
            return BankMenuCommand::ItemProperty;
        case 'f':
            return withDisplays ? BankMenuCommand::SignalFlow : BankMenuCommand::None;
        case 'm':
            return withDisplays ? BankMenuCommand::Mixer : BankMenuCommand::None;
        default:
            return BankMenuCommand::None;
    }
}

bool InitializeBankEntries(CoreState& state, BankItemKind kind, int bank) {
    if (IsReadOnlyBank(state, kind, bank)) return false;
    // The initial record is built once and copied into each place. The editor's current record is
    // not touched, so if the current position lies in this bank, EditorHoldsCurrentEntry turns
    // false unless the edited record equals the initial one.
    const Bytes initial = IsProgram(kind) ? MakeInitialProgram(state.model.ModelCode)
                                          : MakeInitialCombination(state.model.ModelCode);
    for (int n = 0; n < 128; ++n) Entry(state, kind, bank, n) = initial;
    // The entries were set directly, with no dump whose loopback would show them, so the grid has
    // to be refreshed here.
    Hooks::Call(IsProgram(kind) ? state.hooks.RefreshProgramBankGrid
                                : state.hooks.RefreshCombinationBankGrid,
                state, bank);
    WriteReplacedBank(state, kind, bank);
    return true;
}

bool BankClipboardFilled(const CoreState& state, BankItemKind kind) {
    const auto& clipboards = state.clipboards;
    // `present` marks a filled clipboard with -1, so it is compared with that value and not merely
    // tested for nonzero.
    return (IsProgram(kind) ? clipboards.ProgramClipboard.present
                            : clipboards.CombinationClipboard.present) == -1;
}

BankPopupEntries BankPopupEntriesFor(const CoreState& state, BankItemKind kind, int bank, int row) {
    BankPopupEntries e;
    // A cell that is empty, short or outside the store keeps the default captions without a name,
    // and copy and save stay disabled.
    if (HoldsWholeRecord(state, kind, bank, row)) {
        const std::string name = BankGridName(state, kind, bank, row);
        e.copyEnabled = true;
        e.copyCaption = "&Copy: " + name;
        e.saveCaption = "&Save: " + name;
    }
    e.saveEnabled = e.copyEnabled;
    // Pasting, loading and inserting write the cell: never in a read-only bank.
    const bool writable = !IsReadOnlyBank(state, kind, bank) && InStore(state, kind, bank, row);
    e.pasteEnabled = BankClipboardFilled(state, kind) && writable;
    e.pasteCaption = "&Paste:" + (IsProgram(kind) ? ProgramClipboardCaption(state, 0)
                                                  : CombinationClipboardCaption(state, 0));
    // Load and insert need a whole record in the cell, paste does not: an empty cell of a writable
    // bank can be pasted into but not loaded. A program GM cell with a whole record offers only
    // copy and save.
    e.loadEnabled = e.insertInitialEnabled = e.copyEnabled && writable;
    return e;
}

void ShowEditedItemProperties(CoreState& state, BankItemKind kind, const Bytes& edited) {
    SynthMemory& memory = state.EditorMemory;
    // A record of another length is not taken over, but the window is still called, with the
    // current record it had before.
    if (static_cast<long>(edited.size()) == BankRecordSize(state, kind))
        (IsProgram(kind) ? memory.CurrentProgramRecord : memory.CurrentCombinationRecord) = edited;
    Hooks::Call(IsProgram(kind) ? state.hooks.ShowProgramProperties
                                : state.hooks.ShowCombinationProperties,
                state, memory, -1, 0, 0);
}

bool PopupCopyBankEntry(CoreState& state, BankItemKind kind, int bank, int row) {
    // This check also makes the unchecked Entry below valid, because a whole record exists only
    // inside the store.
    if (!HoldsWholeRecord(state, kind, bank, row)) return false;
    const Bytes& record = Entry(state, kind, bank, row);
    return IsProgram(kind) ? CopyProgramToClipboard(state, record, 0)
                           : CopyCombinationToClipboard(state, record, 0);
}

bool PopupStoreLoadedRecord(CoreState& state, BankItemKind kind, const Bytes& record, int bank,
                            int row) {
    if (static_cast<long>(record.size()) != BankRecordSize(state, kind) ||
        IsReadOnlyBank(state, kind, bank) || !InStore(state, kind, bank, row))
        return false;
    // The store is not written here; that is left to the loopback of the dump. True therefore
    // means that the dump was handed on, not that the instrument has accepted it.
    SendDump(state, kind, record, bank, row);
    return true;
}

}  // namespace qorvane
