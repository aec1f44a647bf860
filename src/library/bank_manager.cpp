/*
 * Turns a `SynthMemory` document into the rows, menus and captions of the Bank Manager's five
 * grids and carries out what the user does there: rename, copy, paste, take, remove, load and
 * save. `SelectTrmBank` sets the document's current banks and the captions in
 * `state.library.bankManager`; the menus, titles and edits read both later, so it has to run when
 * another bank is chosen. An edit checks its row first, then changes the stores, then reports
 * `NoteChanged(document, true)`, and several return a refresh mask for the grids to redraw. The
 * calls that take a save-name chooser offer to save a changed document before it is replaced.
 */
#include "library/bank_manager.h"

#include <algorithm>

#include "app/app_state.h"
#include "core/files/save_dispatcher.h"
#include "core/global/clipboards.h"
#include "core/shell/messages.h"
#include "library/all_data_file.h"
#include "library/data_file_loader.h"
#include "library/trm_documents.h"
#include "library/unsaved_libraries.h"

namespace qorvane {

namespace {

// A program or combination grid has this many rows, whether or not the bank is held or was taken
// short.
constexpr int BankRows = 128;
// Position in the global record of the 16 program category names. They take 16 * 16 = 256 bytes,
// so the combination names follow directly at 329 + 256 = 585 and end before 841, inside the
// 850-byte record.
constexpr long ProgramCategoryNames = 329;
constexpr long CombinationCategoryNames = 585;

// Index 0 gives "A", 3 gives "D"; the index is not checked, so callers pass only small bank
// numbers.
std::string Letter(int index) { return std::string(1, static_cast<char>('A' + index)); }

// Pads to three digits, 7 to "007" and 42 to "042". The length test comes first because `3 -
// text.size()` is unsigned and would wrap to a huge count for a longer number.
std::string Number3(int n) {
    std::string text = std::to_string(n);
    return text.size() < 3 ? std::string(3 - text.size(), '0') + text : text;
}

// Programs, combinations, drum kits and patterns all carry their name at position 1, which is why
// `RenameTrmItem` writes there for those four grids.
std::string Name16(const Bytes& record) { return GetSpan(record, 1, TrmNameLength); }

// A bank number outside the slots reads as not held, so callers can pass the document's current
// bank without checking it.
bool Flag(const std::array<bool, SynthMemory::BankSlots>& flags, int bank) {
    return bank >= 0 && bank < SynthMemory::BankSlots && flags[static_cast<size_t>(bank)];
}

// The record of a bank cell, or an empty one outside the store.
const Bytes& Cell(const std::vector<std::vector<Bytes>>& store, int bank, int number) {
    // Static, so that the reference handed back for a missing cell stays valid after the call.
    static const Bytes none;
    if (bank < 0 || bank >= static_cast<int>(store.size())) return none;
    const auto& cells = store[static_cast<size_t>(bank)];
    if (number < 0 || number >= static_cast<int>(cells.size())) return none;
    return cells[static_cast<size_t>(number)];
}

// Like `Cell`, but a missing cell gives a null pointer, not the shared empty record, so that no
// write can ever reach that one. The pointer lasts only until the store is resized or replaced.
Bytes* MutableCell(std::vector<std::vector<Bytes>>& store, int bank, int number) {
    if (bank < 0 || bank >= static_cast<int>(store.size())) return nullptr;
    auto& cells = store[static_cast<size_t>(bank)];
    if (number < 0 || number >= static_cast<int>(cells.size())) return nullptr;
    return &cells[static_cast<size_t>(number)];
}

// The 16 characters of a name from `from` replaced; a cell with no record stays empty. True when
// the name changed: a rename box closed on the name it showed changes nothing.
bool Rename(Bytes* record, long from, const std::string& name) {
    // `name` has to be exactly `TrmNameLength` long, as `FitTrmName` makes it: a shorter one would
    // never compare equal to the stored field, and a longer one would be written past it.
    if (!record || record->empty() || GetSpan(*record, from, TrmNameLength) == name) return false;
    PutSpan(*record, from, name);
    return true;
}

// 0 stands for a whole bank, and is also the answer for a number outside the slots.
int ShortRecords(const std::array<int, SynthMemory::BankSlots>& records, int bank) {
    return bank >= 0 && bank < SynthMemory::BankSlots ? records[static_cast<size_t>(bank)] : 0;
}

// The records the shown program (combination) bank holds where it was taken short; 0 for a whole
// bank and for a bank the document does not hold.
int ShownShortRecords(const SynthMemory& document, bool program) {
    const int bank = program ? document.CurrentProgramBank : document.CurrentCombinationBank;
    // The flag is tested before the count because `RemoveTrmPart` clears only the flag: a removed
    // bank may still have its old count in the array.
    if (!Flag(program ? document.ProgramBankPresent : document.CombinationBankPresent, bank))
        return 0;
    return ShortRecords(
        program ? document.ShortProgramBankRecords : document.ShortCombinationBankRecords, bank);
}

// Why row `row` of grid `grid` takes no `use`: it lies past the records of a bank taken short,
// which are all that bank keeps; empty where the row can be used.
std::string ShortRowReason(const SynthMemory& document, int grid, int row, ShortBankUse use) {
    // Drum kits, patterns and global data are never taken short, so their rows pass here.
    if (grid != TrmProgramGrid && grid != TrmCombinationGrid) return {};
    const bool program = grid == TrmProgramGrid;
    const int records = ShownShortRecords(document, program);
    // With 40 records, rows 0 to 39 return here and row 40 is the first to get a reason. A whole
    // bank counts 0 records, so all its rows go on to `ShortBankReason`, which has to answer with
    // an empty text for 0.
    if (row < records) return {};
    return ShortBankReason(program, records, use);
}

// Lists `count` cells starting at `first`, but numbers them from 000, so the number shown is the
// grid row and not the cell in the store. These rows have no category, so the third column stays
// empty.
TrmGridContent ListRows(const std::vector<Bytes>& store, int first, int count, bool present) {
    TrmGridContent content;
    content.present = present;
    for (int i = 0; i < count; ++i) {
        const int cell = first + i;
        // One branch is a stored record and the other a temporary, so the expression yields a
        // temporary copy; binding it to the reference keeps it alive to the end of this pass. A
        // cell outside the store is listed with the name of an empty record.
        const Bytes& record = cell >= 0 && cell < static_cast<int>(store.size())
                                  ? store[static_cast<size_t>(cell)]
                                  : Bytes();
        content.rows.push_back({Number3(i), Name16(record), {}});
    }
    return content;
}

}  // namespace

// Gives a reference into the document list, not a copy, so edits made through it land in the
// document itself.
SynthMemory& CurrentTrmDocument(AppState& state) {
    return state.library.TrmDocuments[state.library.CurrentTrmDocument];
}

// ---- Grids ----

std::string TrmCategoryName(const SynthMemory& document, bool combination, int category) {
    // Only the low four bits of the category choose a name, which keeps the read within the 16
    // names. Category byte 0x23 gives 3: a program name at 329 + 16 * 3 = 377, a combination name
    // at 585 + 48 = 633.
    const long from = combination ? CombinationCategoryNames : ProgramCategoryNames;
    return GetSpan(document.GlobalRecord, from + TrmNameLength * (category & 15), TrmNameLength);
}

// All 128 rows are built even for a bank that is not held; `present` tells the grid whether to
// count them.
TrmGridContent TrmProgramRows(const AppState& state, const SynthMemory& document, int bank) {
    TrmGridContent content;
    content.present = Flag(document.ProgramBankPresent, bank);
    for (int n = 0; n < BankRows; ++n) {
        const Bytes& record = Cell(document.ProgramStore, bank, n);
        // The category byte counts in the model's layout.
        const Bytes model = CopyTrmProgram(state, document, bank, n);
        const int category = GetByte(model, state.model.ProgramCategoryByte);
        // The name is read from the record as stored and only the category from the converted
        // copy.
        content.rows.push_back(
            {Number3(n), Name16(record), TrmCategoryName(document, false, category)});
    }
    return content;
}

// Works as `TrmProgramRows` does, with the combination's own category byte and the second block of
// category names.
TrmGridContent TrmCombinationRows(const AppState& state, const SynthMemory& document, int bank) {
    TrmGridContent content;
    content.present = Flag(document.CombinationBankPresent, bank);
    for (int n = 0; n < BankRows; ++n) {
        const Bytes& record = Cell(document.CombinationStore, bank, n);
        const Bytes model = CopyTrmCombination(state, document, bank, n);
        const int category = GetByte(model, state.model.CombinationCategoryByte);
        content.rows.push_back(
            {Number3(n), Name16(record), TrmCategoryName(document, true, category)});
    }
    return content;
}

// `LastUserKit` is the index of the last kit, hence the + 1 to make a count. Kits start at cell 0,
// so row and cell are the same number.
TrmGridContent TrmDrumKitRows(const AppState&, const SynthMemory& document) {
    return ListRows(document.DrumKitStore, 0, document.LastUserKit + 1, document.DrumKitsPresent);
}

// Row 0 is store cell `FirstUserPattern`. `RenameTrmItem` adds the same offset; if the two
// differed, a rename would hit another pattern than the one shown.
TrmGridContent TrmPatternRows(const AppState& state, const SynthMemory& document) {
    return ListRows(document.PatternStore, state.model.FirstUserPattern,
                    document.LastUserPattern + 1, document.PatternsPresent);
}

// Row 0 is a heading, 1 to 16 the program categories, 17 blank, 18 a heading and 19 to 34 the
// combination categories. `TrmRowRenames` and `RenameTrmItem` have the same row numbers built in,
// so a change of layout touches all three. `TrmGlobalGridRows` has to be at least 35.
TrmGridContent TrmGlobalRows(const SynthMemory& document) {
    TrmGridContent content;
    content.present = document.GlobalPresent;
    content.rows.resize(TrmGlobalGridRows);
    content.rows[0].name = "  Program Category";
    content.rows[18].name = "  Combi Category";
    for (int c = 0; c < 16; ++c) {
        content.rows[static_cast<size_t>(1 + c)].name = TrmCategoryName(document, false, c);
        content.rows[static_cast<size_t>(19 + c)].name = TrmCategoryName(document, true, c);
    }
    return content;
}

// ---- Choosing a bank ----

void SelectTrmBank(AppState& state, SynthMemory& document, int index) {
    // One button index chooses both a program and a combination bank, but the two stores number
    // their banks differently. With 4 program and 3 combination banks, button 1 is bank B in both,
    // button 3 is program bank D with no combination bank, and button 4 is EXP-A, program bank 5
    // and combination bank 3.
    const ModelSetup& m = state.model;
    BankManagerState& manager = state.library.bankManager;
    manager.SelectedBankButton = index;
    if (index < m.ProgramBankCount) {
        manager.ProgramFrameCaption = "Program Bank " + Letter(index);
        document.CurrentProgramBank = index;
    } else {
        // Expansion banks lie after the GM bank.
        manager.ProgramFrameCaption = "Program Bank EXP-" + Letter(index - m.ProgramBankCount);
        // The + 1 steps over the GM bank, which has a slot in the program store but no button.
        document.CurrentProgramBank = index + 1;
    }
    if (index < m.CombinationBankCount) {
        manager.CombinationFrameCaption = "Combination Bank " + Letter(index);
        document.CurrentCombinationBank = index;
        manager.CombinationBankShown = true;
    } else if (index >= m.ProgramBankCount && index < SynthMemory::BankSlots) {
        manager.CombinationFrameCaption =
            "Combination Bank EXP-" + Letter(index - m.ProgramBankCount);
        // Combinations have no GM slot. The - 1 relies on there being one combination bank fewer
        // than program banks; only then does it reach the slot where `DescribeTrmDocument` looks
        // for the same expansion bank.
        document.CurrentCombinationBank = index - 1;
        manager.CombinationBankShown = true;
    } else {
        // No combination bank of that letter: the frame keeps what it showed, its grid hidden.
        manager.CombinationBankShown = false;
    }
}

// ---- Menus ----

namespace {

// A bank taken short (`records` under 128) can be removed, never saved or sent: those entries
// say why while it is there.
TrmBankMenu BankMenu(const std::string& frame, bool present, bool program, int records) {
    // An empty reason means the bank is whole. Save and Send To need it both held and whole, while
    // Remove needs it only held.
    const bool whole = ShortBankReason(program, records).empty();
    return {{ShortBankEntryCaption("&Save " + frame + " As", program, records), present && whole},
            {ShortBankEntryCaption("Send To", program, records), present && whole},
            {"&Remove " + frame, present}};
}

}  // namespace

// The caption comes from the manager's state and the bank from the document, and the two agree
// only after `SelectTrmBank` has run for this document.
TrmBankMenu TrmProgramMenu(const AppState& state, const SynthMemory& document) {
    return BankMenu(state.library.bankManager.ProgramFrameCaption,
                    Flag(document.ProgramBankPresent, document.CurrentProgramBank), true,
                    ShownShortRecords(document, true));
}

TrmBankMenu TrmCombinationMenu(const AppState& state, const SynthMemory& document) {
    return BankMenu(state.library.bankManager.CombinationFrameCaption,
                    Flag(document.CombinationBankPresent, document.CurrentCombinationBank), false,
                    ShownShortRecords(document, false));
}

// Adds the note on a bank taken short at display time; the stored caption stays plain, since the
// menu builds its own entries from it.
std::string TrmProgramFrameTitle(const AppState& state, const SynthMemory& document) {
    return ShortBankCaption(state.library.bankManager.ProgramFrameCaption, true,
                            ShownShortRecords(document, true));
}

std::string TrmCombinationFrameTitle(const AppState& state, const SynthMemory& document) {
    return ShortBankCaption(state.library.bankManager.CombinationFrameCaption, false,
                            ShownShortRecords(document, false));
}

std::string RecentFileCaption(const std::string& path) {
    // Counted in characters of the UTF-8 path, so that the cut never splits one: a byte
    // 10xxxxxx goes on the character that a byte before it began.
    const auto begins = [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; };
    if (static_cast<size_t>(std::count_if(path.begin(), path.end(), begins)) <
        RecentFileShownLength)
        return path;
    // Walks back from the end, counting only bytes that begin a character, and so stops on such a
    // byte. The test above has made sure that the path has at least `RecentFileShownLength` of
    // them, so `at` cannot run below 0.
    size_t at = path.size();
    for (size_t characters = 0; characters < RecentFileShownLength;)
        if (begins(path[--at])) ++characters;
    return "..." + path.substr(at);
}

// ---- Rows past the records of a bank taken short ----

// A paste there would keep nothing, since every save leaves that bank out (filled up, it would
// empty the instrument's records after those it holds); what stands there is no item of the file
// but blanks, which a copy would paste over a real item, an audition would send as the program
// to play and a rename would dress up as one.
bool RefuseTrmShortRow(AppState& state, const SynthMemory& document, int grid, int row,
                       ShortBankUse use) {
    // True means refused, with the user already told, so a caller just stops. The test is the one
    // `TrmGridPopup` uses for its entries, which keeps menu and action in agreement.
    if (ShortRowReason(document, grid, row, use).empty()) return false;
    const bool program = grid == TrmProgramGrid;
    ShowMessage(state,
                ShortBankText(program,
                              program ? document.CurrentProgramBank
                                      : document.CurrentCombinationBank,
                              ShownShortRecords(document, program), use));
    return true;
}

// ---- Renaming ----

std::string FitTrmName(const std::string& text) {
    // Cuts or pads with blanks to the fixed field width: "Bass" becomes those four letters and 12
    // blanks. The padding also wipes the tail of a longer old name.
    std::string name = text.substr(0, TrmNameLength);
    name.resize(TrmNameLength, ' ');
    return name;
}

// In the global grid the headings 0 and 18 and the blank row 17 are refused. The other grids
// accept any row from 0 up; the upper bound is checked against the store in `RenameTrmItem`.
bool TrmRowRenames(int grid, int row) {
    if (row < 0) return false;
    if (grid != TrmGlobalGrid) return true;
    return (row >= 1 && row <= 16) || (row >= 19 && row <= 34);
}

bool OpenTrmRename(AppState& state, const SynthMemory& document, int grid, int row) {
    // The order matters: a row that has no name is refused silently, and only a row past a short
    // bank's records brings up a message.
    return TrmRowRenames(grid, row) &&
           !RefuseTrmShortRow(state, document, grid, row, ShortBankUse::Rename);
}

TrmRefresh RenameTrmItem(AppState& state, SynthMemory& document, int grid, int row,
                         const std::string& text) {
    if (!TrmRowRenames(grid, row) ||
        RefuseTrmShortRow(state, document, grid, row, ShortBankUse::Rename))
        return 0;
    // From here on the name has its exact field width, as `Rename` needs both to compare and to
    // write it.
    const std::string name = FitTrmName(text);
    bool renamed = false;
    TrmRefresh refresh = TrmRefreshGrid(grid);
    switch (grid) {
        case TrmProgramGrid:
            renamed = Rename(MutableCell(document.ProgramStore, document.CurrentProgramBank, row),
                             1, name);
            break;
        case TrmCombinationGrid:
            renamed =
                Rename(MutableCell(document.CombinationStore, document.CurrentCombinationBank, row),
                       1, name);
            break;
        case TrmDrumKitGrid:
            if (row < static_cast<int>(document.DrumKitStore.size()))
                renamed = Rename(&document.DrumKitStore[static_cast<size_t>(row)], 1, name);
            break;
        case TrmPatternGrid: {
            // Grid rows count from the first user pattern, the store from its first cell.
            const int cell = state.model.FirstUserPattern + row;
            if (cell < static_cast<int>(document.PatternStore.size()))
                renamed = Rename(&document.PatternStore[static_cast<size_t>(cell)], 1, name);
            break;
        }
        case TrmGlobalGrid: {
            // Row 19 is combination category 0 and row 1 program category 0. Row 21 therefore
            // writes at 585 + 16 * 2 = 617, and row 3 at 329 + 32 = 361.
            const bool combination = row >= 19;
            const long from = combination ? CombinationCategoryNames + TrmNameLength * (row - 19)
                                          : ProgramCategoryNames + TrmNameLength * (row - 1);
            renamed = Rename(&document.GlobalRecord, from, name);
            // The program and combination grids show category names beside their items, so the
            // grid that uses the renamed one is redrawn as well.
            refresh |= TrmRefreshGrid(combination ? TrmCombinationGrid : TrmProgramGrid);
            break;
        }
        default:
            return 0;
    }
    // Only a real change marks the document as changed; the refresh is returned either way.
    if (renamed) state.library.TrmDocuments.NoteChanged(document, true);
    return refresh;
}

// ---- Copy and paste ----

TrmPopupMenu TrmGridPopup(const AppState& state, const SynthMemory& document, int grid, int row,
                          const std::string& rowName) {
    const Clipboards& c = state.clipboards;
    switch (grid) {
        case TrmProgramGrid:
        case TrmCombinationGrid: {
            const bool program = grid == TrmProgramGrid;
            const bool present =
                (program ? c.ProgramClipboard.present : c.CombinationClipboard.present) != 0;
            // The reason is looked up only when there is something to paste: with an empty
            // clipboard the entry is simply disabled, with no word about the short bank.
            const std::string why =
                present ? ShortRowReason(document, grid, row, ShortBankUse::Paste) : "";
            const std::string paste = "&Paste" + (program ? ProgramClipboardCaption(state, 0)
                                                          : CombinationClipboardCaption(state, 0));
            // Past the records the row shows blanks, no name to copy.
            const std::string noCopy = ShortRowReason(document, grid, row, ShortBankUse::Copy);
            return {noCopy.empty() ? "&Copy " + rowName : "&Copy (" + noCopy + ")",
                    why.empty() ? paste : paste + " (" + why + ")", present && why.empty(),
                    noCopy.empty()};
        }
        case TrmDrumKitGrid:
            return {"&Copy " + rowName, "&Paste" + DrumKitClipboardCaption(state, 0),
                    c.DrumKitClipboard.present != 0};
        case TrmPatternGrid:
            return {"&Copy " + rowName, "&Paste " + c.PatternClipboard.name,
                    c.PatternClipboard.present != 0};
        // Global data cannot be copied or pasted row by row: the paste entry is always disabled,
        // and `CopyTrmGridItem` and `PasteIntoTrmGrid` return false for this grid.
        default:
            return {"&Copy Global", "&Paste Global", false};
    }
}

// The short-row check comes first because it tells the user why; the later failures, such as an
// empty record, return false without a message from here.
bool CopyTrmGridItem(AppState& state, const SynthMemory& document, int grid, int row) {
    if (RefuseTrmShortRow(state, document, grid, row, ShortBankUse::Copy)) return false;
    switch (grid) {
        case TrmProgramGrid: {
            const Bytes record = CopyTrmProgram(state, document, document.CurrentProgramBank, row);
            return !record.empty() && CopyProgramToClipboard(state, record, 0);
        }
        case TrmCombinationGrid: {
            const Bytes record =
                CopyTrmCombination(state, document, document.CurrentCombinationBank, row);
            return !record.empty() && CopyCombinationToClipboard(state, record, 0);
        }
        case TrmDrumKitGrid:
            return CopyDrumKitToClipboard(state, GetTrmDrumKit(document, row), 0);
        case TrmPatternGrid: {
            const Bytes record = GetTrmPattern(state, document, row);
            // A record of any other length than the model's pattern size, an empty one included,
            // is kept from the clipboard, so what was copied before stays there.
            if (static_cast<long>(record.size()) != state.model.PatternRecordSize) return false;
            CopyArpPatternToClipboard(state, record);
            return true;
        }
        default:
            return false;
    }
}

namespace {

// Each case tests in a fixed order: something on the clipboard, a row that may take it, then the
// write. An empty clipboard thus fails without a message, and nothing is written to a refused row.
// Only the first clipboard item is used.
bool PasteIntoTrmGrid(AppState& state, SynthMemory& document, int grid, int row) {
    const Clipboards& c = state.clipboards;
    switch (grid) {
        case TrmProgramGrid:
            return c.ProgramClipboard.present != 0 &&
                   !RefuseTrmShortRow(state, document, grid, row, ShortBankUse::Paste) &&
                   PasteTrmProgram(document, document.CurrentProgramBank, row,
                                   c.ProgramClipboard.items[0]);
        case TrmCombinationGrid:
            return c.CombinationClipboard.present != 0 &&
                   !RefuseTrmShortRow(state, document, grid, row, ShortBankUse::Paste) &&
                   PasteTrmCombination(document, document.CurrentCombinationBank, row,
                                       c.CombinationClipboard.items[0].record);
        case TrmDrumKitGrid:
            return c.DrumKitClipboard.present != 0 &&
                   PutTrmDrumKit(document, row, c.DrumKitClipboard.items[0]);
        case TrmPatternGrid:
            return c.PatternClipboard.present != 0 &&
                   PutTrmPattern(state, document, row, c.PatternClipboard.record);
        default:
            return false;
    }
}

}  // namespace

// Marks the document as changed only after the write succeeded, so a refused paste does not lead
// to a question about saving.
bool PasteTrmGridItem(AppState& state, SynthMemory& document, int grid, int row) {
    if (!PasteIntoTrmGrid(state, document, grid, row)) return false;
    state.library.TrmDocuments.NoteChanged(document, true);
    return true;
}

// ---- Parts taken from `EditorMemory`, parts removed ----

TrmRefresh TakeEditorPartIntoTrm(AppState& state, SynthMemory& document, int grid, int bank) {
    // `bank` is the source bank in the editor's memory; the target is the document's current bank.
    // Drum kits, patterns and global data exist once, so `bank` is ignored for them.
    const SynthMemory& editor = state.EditorMemory;
    switch (grid) {
        case TrmProgramGrid:
            TakeEditorProgramBank(editor, document, bank, document.CurrentProgramBank);
            break;
        case TrmCombinationGrid:
            TakeEditorCombinationBank(editor, document, bank, document.CurrentCombinationBank);
            break;
        case TrmDrumKitGrid:
            TakeEditorDrumKits(editor, document, state.model.LastUserKit);
            break;
        case TrmPatternGrid:
            TakeEditorPatterns(state, editor, document, state.model.LastUserPattern);
            break;
        case TrmGlobalGrid:
            TakeEditorGlobal(editor, document);
            break;
        default:
            return 0;
    }
    state.library.TrmDocuments.NoteChanged(document, true);
    return TrmRefreshGrid(grid);
}

bool TakeAllEditorBanksIntoTrm(AppState& state, SynthMemory& document,
                               const FileNameChooser& chooseSaveName) {
    // The question comes before anything is taken: a false answer ends the call with the
    // document's banks as they were.
    if (!OfferTrmDocumentBeforeReplace(state, document, chooseSaveName)) return false;
    TakeAllEditorBanks(state, document);
    state.library.TrmDocuments.NoteChanged(document, true);
    return true;
}

// Removing only clears the flag that says the part is held. The records and short counts stay in
// memory, so code that asks what the document holds has to go by the flags.
TrmRefresh RemoveTrmPart(AppState& state, SynthMemory& document, int grid) {
    auto remove = [](std::array<bool, SynthMemory::BankSlots>& present, int bank) {
        if (bank >= 0 && bank < SynthMemory::BankSlots) present[static_cast<size_t>(bank)] = false;
    };
    switch (grid) {
        case TrmProgramGrid:
            remove(document.ProgramBankPresent, document.CurrentProgramBank);
            break;
        case TrmCombinationGrid:
            remove(document.CombinationBankPresent, document.CurrentCombinationBank);
            break;
        case TrmDrumKitGrid:
            document.DrumKitsPresent = false;
            break;
        case TrmPatternGrid:
            document.PatternsPresent = false;
            break;
        case TrmGlobalGrid:
            document.GlobalPresent = false;
            break;
        default:
            return 0;
    }
    state.library.TrmDocuments.NoteChanged(document, true);
    return TrmRefreshGrid(grid);
}

// ---- Files ----

void NewTrmDocument(AppState& state, SynthMemory& document) {
    // The assignment replaces the whole document, so the record lengths have to be set after it;
    // they follow the editor's memory, from which banks may be taken later. The new document
    // counts as unchanged.
    document = state.library.TrmDocuments.Empty();
    document.ProgramRecordLength = state.EditorMemory.ProgramRecordLength;
    document.CombinationRecordLength = state.EditorMemory.CombinationRecordLength;
    state.library.TrmDocuments.NoteChanged(document, false);
}

// The form for a user's command: it asks about unsaved changes first, which the form without a
// chooser does not.
bool NewTrmDocument(AppState& state, SynthMemory& document, const FileNameChooser& chooseSaveName) {
    if (!OfferTrmDocumentBeforeReplace(state, document, chooseSaveName)) return false;
    NewTrmDocument(state, document);
    return true;
}

bool LoadTrmDocumentFromFile(AppState& state, SynthMemory& document,
                             const FileNameChooser& chooseSaveName,
                             const FileNameChooser& chooseOpenName) {
    if (!OfferTrmDocumentBeforeReplace(state, document, chooseSaveName)) return false;
    // The dialog's choice becomes the document's name only with the file it loads: a file refused
    // leaves the name that the exit's question and Save go by.
    std::string name = document.AllDataFileName;
    return LoadChosenDataFile(state, document, 0, LoadAllData, name, chooseOpenName);
}

bool SaveTrmDocument(AppState& state, SynthMemory& document, const FileNameChooser& choose) {
    // Prepared before the dialog opens, so a document that cannot be saved never asks for a file
    // name.
    const std::optional<SavePlan> plan = PrepareSave(state, document, 0, SaveAllData);
    if (!plan) return false;
    std::string name = plan->presetName;
    // A cancelled dialog or a failed write returns before the document is marked unchanged, so its
    // changes still count as unsaved.
    if (!choose(name) || !FinishSave(state, document, *plan, name)) return false;
    state.library.TrmDocuments.NoteChanged(document, false);
    return true;
}

bool OpenRecentTrmFile(AppState& state, SynthMemory& document, int k,
                       const FileNameChooser& chooseSaveName) {
    std::vector<std::string>& list = state.shell.RecentFilesList;
    if (k < 0 || k >= static_cast<int>(list.size())) return false;
    // Taken first: a save asked for puts its own file at the head of the list.
    const std::string path = list[static_cast<size_t>(k)];
    if (!OfferTrmDocumentBeforeReplace(state, document, chooseSaveName)) return false;
    bool told = false;
    // On any failure, whether or not the reader gave its own message, the path is taken off the
    // list below.
    if (LoadAllDataFile(state, document, path, told)) return true;
    // A file refused in the reader's own words is not refused a second time.
    if (!told)
        ShowMessage(state, "Cannot find " + path + " file" + state.NewLine +
                               "Reference will be removed.");
    // The loader may have moved entries; remove the path wherever it stands now.
    for (auto it = list.begin(); it != list.end(); ++it)
        if (*it == path) {
            list.erase(it);
            break;
        }
    return false;
}

// Takes content already read and does not ask about unsaved changes, so a caller that needs the
// question has to ask it first.
bool OpenTrmFileContent(AppState& state, SynthMemory& document, const Bytes& content) {
    if (content.empty()) {
        ShowMessage(state, "This File is Empty!" + state.NewLine + "Not loaded.");
        return false;
    }
    bool told = false;
    // The document is replaced only when the content was taken whole; only then is it marked
    // unchanged, and a refused file leaves its changed state alone.
    if (ReadAllDataImage(state, document, content, &told)) {
        state.library.TrmDocuments.NoteChanged(document, false);
        return true;
    }
    // A file the reader refused with its own words is not refused a second time.
    if (!told) ShowMessage(state, "This File is not supported!" + state.NewLine + "Not loaded.");
    return false;
}

namespace {

// A dropped file asks once it is known to replace the document: read whole as an all-data file.
ReplaceCheck AskBeforeDrop(AppState& state, SynthMemory& document,
                           const FileNameChooser& chooseSaveName) {
    // The check captures its arguments by reference, so it is valid only while the caller's state,
    // document and chooser exist. Both users pass it straight into a load call.
    return [&] { return OfferTrmDocumentBeforeReplace(state, document, chooseSaveName); };
}

}  // namespace

// Tries the file as a whole document first, whichever grid it was dropped on, and only then as the
// part that this grid shows. Banks go into the document's current bank.
TrmDropResult LoadDroppedTrmFile(AppState& state, SynthMemory& document, const std::string& path,
                                 int grid, const FileNameChooser& chooseSaveName) {
    TrmDropResult result;
    bool told = false;
    if (LoadAllDataFile(state, document, path, told,
                        AskBeforeDrop(state, document, chooseSaveName))) {
        result.allData = true;
        return result;
    }
    // An all-data or PCG file that does not read whole is told once and goes nowhere else.
    if (told) return result;
    bool loaded = false;
    switch (grid) {
        case TrmProgramGrid:
            loaded = LoadDataFile(state, document, document.CurrentProgramBank, LoadProgramBank,
                                  path);
            break;
        case TrmCombinationGrid:
            loaded = LoadDataFile(state, document, document.CurrentCombinationBank,
                                  LoadCombinationBank, path);
            break;
        case TrmDrumKitGrid:
            loaded = LoadDataFile(state, document, 0, LoadDrumKits, path);
            break;
        case TrmPatternGrid:
            loaded = LoadDataFile(state, document, 0, LoadPatterns, path);
            break;
        case TrmGlobalGrid:
            // Global data are not loaded here: the flag hands the decision back to the caller, and
            // the document is untouched so far.
            result.askGlobal = true;
            return result;
        default:
            return result;
    }
    // A file that did not load leaves `refresh` at its initial value, so no grid is named for
    // redrawing.
    if (loaded) result.refresh = TrmRefreshGrid(grid);
    return result;
}

// Has no grid to fall back on: a file that is not an all-data file is not tried as a bank, kit or
// pattern file.
bool LoadDroppedAllDataFile(AppState& state, SynthMemory& document, const std::string& path,
                            const FileNameChooser& chooseSaveName) {
    return LoadDataFile(state, document, 0, LoadAllData, path,
                        AskBeforeDrop(state, document, chooseSaveName));
}

// ---- The contents window ----

TrmContents DescribeTrmDocument(const AppState& state, const SynthMemory& document) {
    // Builds two text columns, one line for each part held; kits, patterns and global data are
    // listed under the programs.
    const ModelSetup& m = state.model;
    const std::string& nl = state.NewLine;
    TrmContents contents;
    // A bank taken short says what it holds, as its frame does.
    for (int b = 0; b < m.ProgramBankCount; ++b)
        if (Flag(document.ProgramBankPresent, b))
            contents.programs +=
                ShortBankCaption("Program Bank INT-" + Letter(b), true,
                                 ShortRecords(document.ShortProgramBankRecords, b)) +
                nl;
    // The + 1 skips the GM slot, as in `SelectTrmBank`: with 4 internal banks, EXP-A is slot 5.
    // Expansion banks are listed without a short-bank note.
    for (int k = 0; k < m.ExbBankCount; ++k)
        if (Flag(document.ProgramBankPresent, m.ProgramBankCount + 1 + k))
            contents.programs += "Program Bank EXP-" + Letter(k) + nl;
    contents.programs += nl;
    if (document.DrumKitsPresent) contents.programs += "   Drum Kit Bank" + nl;
    if (document.PatternsPresent) contents.programs += "   Patterns Bank" + nl;
    if (document.GlobalPresent) contents.programs += "   Global Data" + nl;
    for (int b = 0; b < m.CombinationBankCount; ++b)
        if (Flag(document.CombinationBankPresent, b))
            contents.combinations +=
                ShortBankCaption("Combi Bank INT-" + Letter(b), false,
                                 ShortRecords(document.ShortCombinationBankRecords, b)) +
                nl;
    // No GM slot here, so the expansion banks follow the internal ones directly: with 3 internal
    // banks, EXP-A is slot 3.
    for (int k = 0; k < m.ExbBankCount; ++k)
        if (Flag(document.CombinationBankPresent, m.CombinationBankCount + k))
            contents.combinations += "Combi Bank EXP-" + Letter(k) + nl;
    contents.fileName = document.AllDataFileName;
    return contents;
}

}  // namespace qorvane
