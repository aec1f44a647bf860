#pragma once
// What the bank windows of the Program and Combination modes share: the window state the engine
// reads (column widths, the cell of the pop-up menu, a drag between cells), the texts of a grid
// row, the drag-and-drop exchange of two bank entries and bank files dropped on a grid. The two
// kinds differ only in their store, record length, dump, waiting second write and bank file; the
// program GM bank is read only.
#include <array>
#include <string>

#include "core/bytes.h"

namespace qorvane {

struct CoreState;

enum class BankItemKind { Program, Combination };

// A grid cell: its bank and row (item number).
struct BankGridCell {
    int bank = 0;
    int row = 0;
};

// A drag from one bank grid to another; every field is 0 again after each drop.
struct BankDragState {
    int sourceBank = 0;
    int sourceRow = 0;
    int dropBank = 0;
    int dropRow = 0;
    int active = 0;  // -1 while a drag from a grid is under way
};

// Window state of a bank window that the engine reads and writes.
struct BankWindowState {
    // Column widths in twips, one per bank: wide, or narrow after a click on the bank's button.
    static constexpr int WideColumn = 2355;
    static constexpr int NarrowColumn = 720;
    std::array<int, 21> BankColumnWidths{};
    BankGridCell PopupTarget;
    BankDragState drag;
    // True while the editor holds the item stored at the current position (see
    // `EditorHoldsCurrentEntry`): the window labels the editor with that location, and choosing
    // the position again changes nothing. False at start, when the editor holds the initial item.
    bool EditorAtPosition = false;
};

// Window state of the Program mode window that the engine reads and writes.
struct ProgramBanksState : BankWindowState {
    // The Options entry "Enable Drag-Drop between banks"; not ticked when the window loads.
    bool DragDropEnabled = false;
};

// The state of the kind's window (`CoreState::programBanks`, `combinationBanks`).
BankWindowState& BankWindow(CoreState& state, BankItemKind kind);

// The stored entry, or null outside the kind's store.
const Bytes* StoredBankEntry(const CoreState& state, BankItemKind kind, int bank, int number);
long BankRecordSize(const CoreState& state, BankItemKind kind);
// True for a stored entry of the kind's full record length.
bool HoldsWholeRecord(const CoreState& state, BankItemKind kind, int bank, int number);
// True for a bank nothing may write: the program GM bank, or a bank outside the store.
bool IsReadOnlyBank(const CoreState& state, BankItemKind kind, int bank);

// Location label of a grid row: the bank letter and the number from 000 (A000 .. C127); the
// program GM bank counts from 1 after a "g" (g001 .. g128).
std::string BankLocationLabel(const CoreState& state, BankItemKind kind, int bank, int number);
// The name a grid row shows: the first 16 bytes of the stored entry (empty for an empty cell).
std::string BankGridName(const CoreState& state, BankItemKind kind, int bank, int number);
// True when the record the kind's editor loaded last (its current record) is the entry stored
// at the kind's current position. Not so at start, when the editor holds the initial item, nor
// once the position was stored anew from elsewhere (a received bank).
bool EditorHoldsCurrentEntry(const CoreState& state, BankItemKind kind);

// Drag and drop between bank cells. A drag starts only from a cell holding a whole record: the
// drag state records it and `DraggedRecords` holds its record for the library windows.
bool StartBankDrag(CoreState& state, BankItemKind kind, int bank, int row);
// The status text while the drag passes over (bank, row): " Exchange: A005 <-> B017".
std::string BankExchangeStatusText(const CoreState& state, BankItemKind kind, int bank, int row);

enum class ExchangeResult {
    None,     // nothing exchanged
    Done,     // both positions written (off line, or both already sent)
    Waiting,  // on line: the second position waits for the instrument's acknowledgement
};
// A drop on (dropBank, dropRow): when it is another cell, a drag is active and exchanges are
// enabled, the two entries swap places. Off line both positions are dumped with loopback at
// once; on line the source position is dumped and the drop position waits (`PendingProgramWrite`,
// `PendingCombinationWrite`) for the acknowledgement. The drag state and `DraggedRecords` are
// cleared in every case.
ExchangeResult DropOnBankGrid(CoreState& state, BankItemKind kind, bool exchangeEnabled,
                              int dropBank, int dropRow);
// The exchange in itself (used by the drop): both cells must hold whole records, neither in a
// read-only bank; swap, then dump as above.
ExchangeResult ExchangeBankEntries(CoreState& state, BankItemKind kind, int sourceBank,
                                   int sourceRow, int dropBank, int dropRow);

// A file dropped on bank `bank`'s grid: a bank file of the kind (raw or System Exclusive) is read
// into that bank, unless it is read only; any other file goes to the Bank Manager as an all-data
// file. A file that cannot be read changes nothing.
void DropFileOnBankGrid(CoreState& state, BankItemKind kind, const std::string& path, int bank);

// A bank replaced whole (a bank file dropped on its grid or opened from a menu or the toolbar,
// or the bank initialised) or in one of its places (a paste or initialise of the current item,
// an exchange) reaches its working data file at once, as a bank that arrives does, rather than
// at exit. A bank that its file already holds is not written again.
void WriteReplacedBank(CoreState& state, BankItemKind kind, int bank);

// The cell pop-up menu of a bank grid, set from its target cell before it opens.
struct BankPopupEntries {
    bool copyEnabled = false;
    std::string copyCaption = "&Copy";
    bool pasteEnabled = false;
    std::string pasteCaption = "&Paste:";
    bool saveEnabled = false;
    std::string saveCaption = "&Save";
    bool loadEnabled = false;
    bool insertInitialEnabled = false;
};

// The bank operations of both kinds' menus and cell pop-up menu. Each returns false, doing
// nothing, where its entry would be disabled.
// "&Initialize" of a bank: its 128 entries become initial records of the kind and its grid is
// rewritten and its working file written. Nothing is sent and nothing asked. False, with nothing
// changed, for a read-only bank.
bool InitializeBankEntries(CoreState& state, BankItemKind kind, int bank);
// True once an item was copied into the kind's clipboard (its slot 0 can be pasted).
bool BankClipboardFilled(const CoreState& state, BankItemKind kind);
// The pop-up's entries for a cell: copy, save, load and insert initial where it holds a whole
// record (copy and save then name it), paste where the clipboard is filled; nothing that writes
// the cell in a read-only bank.
BankPopupEntries BankPopupEntriesFor(const CoreState& state, BankItemKind kind, int bank, int row);
// The Edit menu's properties entry: `edited`, the item being edited as one record, becomes the
// kind's current record when it is whole, and the kind's properties window shows it.
void ShowEditedItemProperties(CoreState& state, BankItemKind kind, const Bytes& edited);
// The pop-up's Copy: the cell's whole record into the kind's clipboard.
bool PopupCopyBankEntry(CoreState& state, BankItemKind kind, int bank, int row);
// A loaded record of the kind's length is written to the cell on the instrument with a dump,
// which the loopback stores and shows in the grid.
bool PopupStoreLoadedRecord(CoreState& state, BankItemKind kind, const Bytes& record, int bank,
                            int row);

// The commands that Ctrl keys reach through a bank window's MENUSHORT.
enum class BankMenuCommand {
    None,
    LoadAllData,     // l
    SaveAllData,     // s
    BanksManager,    // b
    PcgWindow,       // w
    CopyItem,        // c
    PasteItem,       // v
    InitializeItem,  // i
    ItemProperty,    // p
    SignalFlow,      // f, only with the Display menu
    Mixer,           // m, only with the Display menu
};
// The key code's character, lower-cased, chooses the command; other keys choose none. The
// Display letters count only `withDisplays` (combination edit).
BankMenuCommand BankShortcutCommand(int key, bool withDisplays);

}  // namespace qorvane
