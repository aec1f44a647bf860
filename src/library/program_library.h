#pragma once
// The program library: programs kept outside the banks, filed under the 16 program categories,
// stored in program library files (.tlp). It is filled from the banks of `EditorMemory`, the
// program being edited, files, drags and the program clipboard; its programs are auditioned,
// written to the current position ("Auto write") or written in runs into a bank. The window
// `Lib_PRG` shows `AppState::library.program` and calls these operations; they tell it what
// changed through its `Notify`.
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/bytes.h"
#include "core/selections.h"
#include "library/library_commands.h"

namespace qorvane {

struct AppState;
struct ModelSetup;
struct ProgramLibraryState;

// A .tlp file is far below this; a longer file is refused before it is read.
inline constexpr long MaxProgramLibraryBytes = 64L << 20;

// ---- The file ----

// The programs of a program library file: a whole multiple of the program record size gives that
// many programs in file order (a raw program bank of 56,832 bytes its 128), a program bank dump
// (64,960 bytes) its 128 programs unpacked from bytes 9 to the last but one. Nothing for any
// other length, or a dump that does not unpack to 128 whole programs.
std::optional<std::vector<Bytes>> ReadProgramLibraryFile(std::string_view file,
                                                         const ModelSetup& model);
// The file of the library: categories 0..15 in order, each category's items in list order.
Bytes MakeProgramLibraryFile(const ProgramLibraryState& library);
// A name Save writes to without asking: at least 5 characters, ending in "tlp" (any case).
bool IsProgramLibraryName(const std::string& name);

// ---- Filing ----

enum class LibraryAddResult { Added, Duplicate, NotFiled };
// Files one program: with "Auto Sorting" off under the shown category (written into its byte
// 111), else under its own byte 111. A byte above 15 or a record that is not a whole program is
// not filed and shows nothing; a program equal in every byte to one of its category shows
// " Program: " + name + " exists already in " + category + "!" and is not filed.
LibraryAddResult AddProgramToLibrary(AppState& state, Bytes record);
// Files every record of the list in order, then highlights the category of the last one.
void SortItOut(AppState& state, const std::vector<Bytes>& records);
// Highlights a category label (0..15).
void HighLightCat(AppState& state, int index);
// A click on a category label: highlighted, shown, the grid refilled.
void ShowProgramCategory(AppState& state, int category);
// Item `row` (from 1) of the shown category; null when there is none.
const Bytes* ShownLibraryItem(const AppState& state, int row);

// Reads a library or bank file and files its programs: caption and file name become the file's.
// A file that fits no rule is refused with a message and changes nothing.
bool Load_Lib_Files(AppState& state, const std::string& path);
// The reading half of it: the programs of the file, or nothing (with the message).
std::optional<std::vector<Bytes>> ReadProgramLibraryPath(AppState& state, const std::string& path);

// ---- File menu ----

// Every category emptied, no file name, unchanged; the shown category stays.
void ClearProgramLibrary(AppState& state);
// Save: to `LibraryFileName` when it is a .tlp name, else through `chooseSaveName` (again until a
// .tlp name is chosen or the user cancels). True when the file was written.
bool SaveProgramLibrary(AppState& state, const FileNameChooser& chooseSaveName);
// New: a changed library asks "Save Program Library? " first (OK saves); then it is cleared.
void NewProgramLibrary(AppState& state, const FileNameChooser& chooseSaveName);
// Load Library: asks to save a changed library, then `chooseOpenName`; the chosen file is read
// and checked before the library is cleared and filled from it.
bool LoadProgramLibrary(AppState& state, const FileNameChooser& chooseSaveName,
                        const FileNameChooser& chooseOpenName);
// Import: the chosen file's programs are added to the library as it is.
bool ImportPrograms(AppState& state, const FileNameChooser& chooseOpenName);
// " &Add Current Program": the program being edited.
void AddCurrentProgram(AppState& state);
// "Load Programs &From": the 128 programs of an internal bank, or of all of them.
void LoadProgramsFromBank(AppState& state, int bank);
void LoadProgramsFromAllRamBanks(AppState& state);
// The entries of that sub-menu: "Program Bank &A" .. one per internal bank.
std::vector<std::string> ProgramLibraryBankMenu(const AppState& state);

// ---- The bank grid ----

// The bank list: the bank names (GM included), "--------------", the 16 category names.
std::vector<std::string> ProgramLibraryBankList(const AppState& state);
struct LibraryBankChoice {
    enum class Kind { None, Bank, Category } kind = Kind::None;
    int bank = 0;
    int category = 0;
    std::string caption;  // the bank panel's caption for a bank
};
// What a choice of the bank list shows: an internal (or expansion) bank, a category listing, or
// nothing (the GM bank, the separator, an index outside the list).
LibraryBankChoice ChooseLibraryBankEntry(const AppState& state, int index);
// A bank program auditioned: sent as the current program, which the loopback shows in the editor.
void AuditionProgram(AppState& state, int bank, int number);
// Files the programs of these bank slots, then shows the category of the last one offered.
void AddSelectionToLib(AppState& state, const std::vector<ItemPosition>& slots);
// "B125:Grand Piano": the slot's position and trimmed name, as the write question names it.
std::string ProgramSlotText(const AppState& state, int bank, int slot);
// Writes library rows a..b (either order) of the shown category into `bank` from `firstSlot` on,
// after asking "Replace : ..." (Cancel writes nothing); stops after slot 127. Returns the slots
// written.
std::vector<int> WriteSelectionPrg(AppState& state, int a, int b, int bank, int firstSlot);

// ---- The library grid ----

// "Send" on row `row`: auditions the item as the current program, or with "Auto write" (outside
// the GM bank) writes it to the current program position. False when the row has no whole
// program.
bool SendLibraryItem(AppState& state, int row);
// Copy of rows a..b of the shown category into the program clipboard; false when nothing was
// copied (no row, or more than the clipboard holds).
bool CopyLibraryRows(AppState& state, int a, int b);
// Paste Add: every program of the clipboard filed.
void PasteToLib(AppState& state);
// Delete of rows a..b of the shown category.
void DeleteLibraryRowsOfShown(AppState& state, int a, int b);
// Cut: Copy, then Delete only of what the clipboard took.
void CutLibraryRows(AppState& state, int a, int b);
// Sort of the shown category by name.
void SortShownCategory(AppState& state);
// The rows pressed and released in the number column exchange their items.
bool ExchangeLibraryRows(AppState& state, int a, int b);
// The item of row `row` moves to category `newCat` (the category menu opened from the grid).
void changecategory(AppState& state, int row, int newCat);
// The move arrow: rows a..b go to `MoveTargetCategory`, which is then shown.
void MoveRowsToCategory(AppState& state, int a, int b);
// Finishes a rename: the item `opened` (the item at `row` of `category` when the box opened)
// gets the text, padded or cut to 16 characters, as its name. When that row no longer holds it,
// the item is looked for in its category; an item that is gone is not renamed. True when
// renamed.
bool RenameLibraryItem(AppState& state, int category, int row, const Bytes& opened,
                       const std::string& text);

struct LibraryEditMenuState {
    bool paste = false;
    std::string pasteCaption;  // "&Paste" + the clipboard's names
    bool copy = false;         // Cut and Delete alike
};
LibraryEditMenuState ProgramLibraryEditMenu(const AppState& state, int currentRow);

// "Auto write to Bn: B Pr: 012", and whether "Auto write" can be ticked (not in the GM bank).
std::pair<std::string, bool> AutoWriteCaption(const AppState& state);

// ---- The window's life ----

// The window loads: keep-loaded, its list file read.
void LoadProgramLibraryWindow(AppState& state);
// The window unloads at exit: its list file written back.
void UnloadProgramLibraryWindow(AppState& state);

}  // namespace qorvane
