#pragma once
// The engine of the program and combination libraries, written once and told which library by
// its kind (`LibraryKind::Program` or `LibraryKind::Combination`). Items are filed under the 16
// categories of their kind; the library is filled from the banks of `EditorMemory`, the item
// being edited, files, drags and the kind's clipboard; its items are auditioned, written to the
// current position ("Auto write") or written in runs into a bank. The windows `Lib_PRG` and
// `Lib_CMB` show the kind's state and call these operations; they tell the window what changed
// through its `Notify`. The names of the program library's own operations stay in
// program_library.h, the combination library's in combination_library.h.
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/bytes.h"
#include "core/global/category_lists.h"
#include "core/selections.h"
#include "library/category_library_state.h"
#include "library/library_commands.h"
#include "library/library_list_file.h"

namespace qorvane {

struct AppState;

// The state of the program or combination library.
CategoryLibraryState& CategoryLibrary(AppState& state, LibraryKind kind);
const CategoryLibraryState& CategoryLibrary(const AppState& state, LibraryKind kind);

// The record size, category byte and category names of the kind.
long LibraryRecordSize(const AppState& state, LibraryKind kind);
long LibraryCategoryByte(const AppState& state, LibraryKind kind);
const std::string& LibraryCategoryName(const AppState& state, LibraryKind kind, int category);
// Whether an item is whole: a program of exactly the program record size, a combination at
// least a whole combination record (the programs it carries follow).
bool IsWholeLibraryItem(const AppState& state, LibraryKind kind, const Bytes& item);

// The records of a library or bank file cut at the record size: a whole multiple of it gives
// that many records in file order, a bank dump of exactly `bankSysExSize` bytes (this family's
// dump of `bankFunction`, ending F7) its 128 records unpacked from bytes 9 to the last but one.
// Nothing for any other length, another instrument's dump, or a dump that does not unpack to 128
// whole records; `refusal` then says why, naming the records by `word`.
std::optional<std::vector<Bytes>> ReadLibraryRecords(std::string_view file, long recordSize,
                                                     long bankSysExSize, int bankFunction,
                                                     std::string_view word,
                                                     std::string* refusal = nullptr);
// The file of the library, as the kind writes it.
Bytes MakeLibraryFile(const AppState& state, LibraryKind kind);

// ---- Filing ----

enum class LibraryAddResult { Added, Duplicate, NotFiled };
// Files one item: with "Auto Sorting" off under the shown category (written into its category
// byte), else under the category the low four bits of its category byte name; the byte is kept
// as it is, above 15 too. What is no whole item is not filed and shows nothing; an item equal in
// every byte to one of its category shows
// " Program: " (" Combination: ") + name + " exists already in " + category + "!" and is not
// filed. A combination is filed with the programs of its timbres (see combination_library.h).
LibraryAddResult AddToLibrary(AppState& state, LibraryKind kind, Bytes data);
// Files every item of the list in order, then highlights the category of the last one.
void AddItemsToLibrary(AppState& state, LibraryKind kind, const std::vector<Bytes>& items);
// Highlights a category label (0..15).
void HighLightCat(AppState& state, LibraryKind kind, int index);
// A click on a category label: highlighted, shown, the grid refilled.
void ShowLibraryCategory(AppState& state, LibraryKind kind, int category);
// Item `row` (from 1) of the shown category; null when there is none.
const Bytes* ShownLibraryItem(const AppState& state, LibraryKind kind, int row);

// Reads a library or bank file and files its items: caption and file name become the file's.
// A file that fits no rule is refused with a message and changes nothing. Every item of a file
// is kept as it came. Items equal to one already in their category are left out, and one
// message says how many. A library that was empty and unchanged and now holds the file's items
// unaltered (less such duplicates) stays unchanged, so that nothing asks to save it over the
// file it came from.
bool Load_Lib_Files(AppState& state, LibraryKind kind, const std::string& path);
// The reading half of it: the items of the file, or nothing (with the message).
std::optional<std::vector<Bytes>> ReadLibraryPath(AppState& state, LibraryKind kind,
                                                  const std::string& path);

// ---- File menu ----

// Every category emptied, no file name, unchanged; the shown category stays.
void ClearLibrary(AppState& state, LibraryKind kind);
// Save: to `LibraryFileName` when it has the kind's ending, else through `chooseSaveName` (again
// until such a name is chosen or the user cancels). A file longer than any library that is read
// is not written, and the user is told. True when the file was written.
bool SaveLibrary(AppState& state, LibraryKind kind, const FileNameChooser& chooseSaveName);
// New: a changed library asks "Save Program Library? " ("Save Combination Library? ") first
// (AskToSaveChanges); it is cleared after Don't Save or a save that happened, and stays as it
// was after Cancel or a save that did not happen.
void NewLibrary(AppState& state, LibraryKind kind, const FileNameChooser& chooseSaveName);
// Load Library: asks to save a changed library (and stops after Cancel or when the save it
// asked for did not happen), then `chooseOpenName`; the chosen file is read and checked before the
// library is cleared and filled from it.
bool LoadLibrary(AppState& state, LibraryKind kind, const FileNameChooser& chooseSaveName,
                 const FileNameChooser& chooseOpenName);
// Import: the chosen file's items are added to the library as it is.
bool ImportIntoLibrary(AppState& state, LibraryKind kind, const FileNameChooser& chooseOpenName);
// " &Add Current Program" (" &Add Current Combi"): the item being edited.
void AddCurrentToLibrary(AppState& state, LibraryKind kind);
// "Load ... &From": the 128 items of an internal bank, or of all of them.
void LoadLibraryFromBank(AppState& state, LibraryKind kind, int bank);
void LoadLibraryFromAllRamBanks(AppState& state, LibraryKind kind);
// The entries of that sub-menu: "Program Bank &A" ("Combi Bank &A") .. one per internal bank.
std::vector<std::string> LibraryBankMenu(const AppState& state, LibraryKind kind);

// ---- The bank grid ----

// The bank list: the bank names (the GM bank among the programs'), the expansion banks,
// "--------------", the 16 category names.
std::vector<std::string> LibraryBankList(const AppState& state, LibraryKind kind);
struct LibraryBankChoice {
    enum class Kind { None, Bank, Category } kind = Kind::None;
    int bank = 0;
    int category = 0;
    std::string caption;  // the bank panel's caption for a bank
};
// What a choice of the bank list shows: an internal (or expansion) bank, a category listing, or
// nothing (the GM bank, the separator, an index outside the list).
LibraryBankChoice ChooseLibraryBankEntry(const AppState& state, LibraryKind kind, int index);
// The entry of the bank list that the bank grid shows: its bank, or the category it lists.
int LibraryBankEntryInUse(const AppState& state, LibraryKind kind);
// A bank item auditioned: sent as the current item, which the loopback shows in the editor.
void AuditionBankItem(AppState& state, LibraryKind kind, int bank, int number);
// Files the items of these bank slots, then shows the category of the last one offered.
void AddSelectionToLib(AppState& state, LibraryKind kind,
                       const std::vector<ItemPosition>& positions);
// The rows of one bank, and of one category across the banks, as the bank grid shows them.
std::vector<CategoryListRow> LibraryBankRows(const AppState& state, LibraryKind kind, int bank);
std::vector<CategoryListRow> LibraryCategoryRows(const AppState& state, LibraryKind kind,
                                                 int category);
// "B125:Grand Piano": the slot's position and trimmed name, as the write question names it.
std::string LibrarySlotText(const AppState& state, LibraryKind kind, int bank, int slot);
// Writes library rows a..b (either order) of the shown category into `bank` from `firstSlot` on,
// after asking "Replace : ..." (Cancel writes nothing); stops after slot 127. Only the record
// travels, never the programs a combination carries. Returns the slots written.
std::vector<int> WriteLibrarySelection(AppState& state, LibraryKind kind, int a, int b, int bank,
                                       int firstSlot);

// ---- The library grid ----

// "Send" on row `row`: auditions the item's record as the current item, or with "Auto write"
// (outside the GM bank) writes it to the current position. False when the row has no whole item.
bool SendLibraryItem(AppState& state, LibraryKind kind, int row);
// Copy of rows a..b of the shown category into the kind's clipboard; false when nothing was
// copied (no row, or more than the clipboard holds).
bool CopyLibraryRows(AppState& state, LibraryKind kind, int a, int b);
// Paste Add: every item of the clipboard filed.
void PasteToLib(AppState& state, LibraryKind kind);
// Delete of rows a..b of the shown category.
void DeleteLibraryRowsOfShown(AppState& state, LibraryKind kind, int a, int b);
// Cut: Copy, then Delete only of what the clipboard took.
void CutLibraryRows(AppState& state, LibraryKind kind, int a, int b);
// Sort of the shown category by name.
void SortShownCategory(AppState& state, LibraryKind kind);
// The rows pressed and released in the number column exchange their items.
bool ExchangeLibraryRows(AppState& state, LibraryKind kind, int a, int b);
// The item of row `row` moves to category `newCat` (the category menu opened from the grid).
void changecategory(AppState& state, LibraryKind kind, int row, int newCat);
// The move arrow: rows a..b go to `MoveTargetCategory`, which is then shown.
void MoveRowsToCategory(AppState& state, LibraryKind kind, int a, int b);
// Finishes a rename: the item `opened` (the item at `row` of `category` when the box opened)
// gets the text, padded or cut to 16 characters, as its name. When that row no longer holds it,
// the item is looked for in its category; an item that is gone is not renamed. True when
// renamed.
bool RenameLibraryItem(AppState& state, LibraryKind kind, int category, int row,
                       const Bytes& opened, const std::string& text);

struct LibraryEditMenuState {
    bool paste = false;
    std::string pasteCaption;  // "&Paste" + the clipboard's names
    bool copy = false;         // Cut and Delete alike
};
LibraryEditMenuState LibraryEditMenu(const AppState& state, LibraryKind kind, int currentRow);

// "Auto write to Bn: B Pr: 012" ("... Cb: 012"), and whether "Auto write" can be ticked (not in
// the GM bank).
std::pair<std::string, bool> AutoWriteCaption(const AppState& state, LibraryKind kind);

// ---- The window's life ----

// The window loads: keep-loaded, its list file read.
void LoadLibraryWindow(AppState& state, LibraryKind kind);
// While set, closing the window only hides it.
bool IsLibraryKeptLoaded(const AppState& state, LibraryKind kind);
// The window unloads at exit: its list file written back.
void UnloadLibraryWindow(AppState& state, LibraryKind kind);

}  // namespace qorvane
