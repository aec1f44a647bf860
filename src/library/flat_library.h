#pragma once
// The flat libraries: the pattern library, the drum sound library and the effect library each
// keep one ordered list of entries of a fixed size R, without categories, in a file that is the
// entries joined (no header). What the three do alike is written here once, on a
// `FlatLibraryWindow` (the state of one such window) and the `FlatLibrarySpec` of its kind; each
// library adds its Send and its "Add Current" beside it. The window shows the entry list and
// calls these operations; they tell it what changed through its `Notify`.
//
// Rows and positions count from 1 (row r shows entry r); 0 means no current row.
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/bytes.h"
#include "library/library_commands.h"
#include "library/library_list_file.h"

namespace qorvane {

struct AppState;

// What tells one flat library from another.
struct FlatLibrarySpec {
    LibraryKind kind;
    int recordSize;        // R
    int labelStart;        // the label: bytes labelStart .. labelStart + labelWidth - 1
    int labelWidth;        // W, what a rename writes
    int sortKeyStart;      // the sort key: bytes sortKeyStart .. + sortKeyWidth - 1
    int sortKeyWidth;
    int loadFileKind;      // the file dialogs
    int saveFileKind;
    const char* extension;       // "ptl"
    const char* header;          // after the model name, over the label column
    const char* captionAfterNew; // after the model name; after a load or save + " - " + file
    const char* firstCaption;    // the caption until the first New, load or save
    const char* askBeforeNew;    // the save questions
    const char* askBeforeLoad;
    const char* entryWords;      // what a refused file is told to hold, "whole patterns"
    int routerId;
};

const FlatLibrarySpec& PatternLibrarySpec();
const FlatLibrarySpec& DrumSoundLibrarySpec();
const FlatLibrarySpec& EffectLibrarySpec();

// What changed, for the window that shows the library.
enum class FlatLibraryNotice {
    Inserted,  // `count` entries now stand from row `row` on
    Removed,   // `count` rows from `row` on went
    Changed,   // row `row` shows another entry or label
    Reset,     // the list changed as a whole
    Caption,   // the window caption
};

// The state of one flat library window. The window is hidden, not unloaded, when closed, so all
// of it lives for the whole run.
struct FlatLibraryWindow {
    explicit FlatLibraryWindow(const FlatLibrarySpec& kind) : spec(&kind), Caption(kind.firstCaption) {}

    const FlatLibrarySpec* spec;
    // The entries, each exactly R bytes.
    std::vector<Bytes> Entries;
    // The file last loaded or saved; empty for a new library.
    std::string LibraryFileName;
    // 1 when the library changed since it was loaded, saved or made new.
    int LibraryChanged = 0;
    std::string Caption;
    // The rows of the last Copy when it covered two or more (else empty), and the entry that
    // Copy put on the clipboard with them: the range is pasted only while the clipboard still
    // holds that entry, so a pattern or sound copied in another window meanwhile is what pastes.
    std::vector<Bytes> CopiedRange;
    Bytes CopiedRangeEntry;
    // The effect library's own copied entry (the other two use the shared clipboards).
    Bytes CopiedEntry;
    // The window's list file; read once the window has loaded.
    LibraryList List;
    bool WindowLoaded = false;
    // Filled by the window while it exists.
    std::function<void(FlatLibraryNotice, int row, int count)> Notify;
};

// ---- The file ----

// The entries of a library file: a whole multiple of R (0 included) gives that many entries in
// file order; nothing for any other length.
std::optional<std::vector<Bytes>> ReadFlatLibraryFile(std::string_view file, int recordSize);
// The file of the library: the entries joined in list order.
Bytes MakeFlatLibraryFile(const FlatLibraryWindow& library);

// The label shown in the label column (bytes of the entry, as they are).
std::string FlatLibraryLabel(const FlatLibraryWindow& library, const Bytes& entry);
// The header of the label column: the model name and the library's word.
std::string FlatLibraryHeader(const AppState& state, const FlatLibraryWindow& library);

// Replaces the library by the entries of a library file; caption and file name become the
// file's. A file that is not whole entries, or longer than any library, is refused with a
// message and changes nothing.
bool Load_Lib_Files(AppState& state, FlatLibraryWindow& library, const std::string& path);

// ---- File menu ----

// New: a changed library asks the save question first (AskToSaveChanges); after Save or Don't
// Save it is emptied. After Cancel, or a save that did not happen, it stays as it was.
void NewFlatLibrary(AppState& state, FlatLibraryWindow& library,
                    const FileNameChooser& chooseSaveName);
// Load Library: asks to save a changed library (Cancel, or a save that did not happen, stops
// before the dialog), then `chooseOpenName`; only a file that loads changes the file name and
// clears the changed flag.
bool LoadFlatLibrary(AppState& state, FlatLibraryWindow& library,
                     const FileNameChooser& chooseSaveName, const FileNameChooser& chooseOpenName);
// A file dropped on the grid: asked about and loaded as by Load Library.
bool DropFlatLibraryFile(AppState& state, FlatLibraryWindow& library, const std::string& path,
                         const FileNameChooser& chooseSaveName);
// Save: to `LibraryFileName` when it ends in the library's extension (any case), else through
// `chooseSaveName` (again until such a name is chosen or the user cancels). A file longer than
// any library that is read is not written, and the user is told. Caption and flag change only
// once the file is written. True when it was.
bool SaveFlatLibrary(AppState& state, FlatLibraryWindow& library,
                     const FileNameChooser& chooseSaveName);

// ---- Edit menu and rows ----

// Inserts one entry before `currentRow` (row 1 when 0; appended to an empty library or past the
// last row), cut to R; an entry shorter than R is not inserted. Returns the row the next insert
// goes before: the one that was current, now one further down, or past the last row after an
// append, so consecutive inserts keep their order.
int InsertLibraryEntry(AppState& state, FlatLibraryWindow& library, Bytes entry, int currentRow);
// Copy of rows `row`..`rowSel` (either order): the entry of `row` goes to the library's
// clipboard, two or more rows also into the copied range. False without a current row.
bool CopyFlatLibraryRows(AppState& state, FlatLibraryWindow& library, int row, int rowSel);
// The copied entry (what Paste Add inserts when there is no range); empty when none.
Bytes CopiedFlatLibraryEntry(const AppState& state, const FlatLibraryWindow& library);
// Paste Add before `currentRow`: the copied range, or the copied entry. Returns the current row.
int PasteToLib(AppState& state, FlatLibraryWindow& library, int currentRow);
// Delete of rows a..b (either order). False when there was nothing to delete.
bool DeleteFlatLibraryRows(AppState& state, FlatLibraryWindow& library, int a, int b);
// Cut: Copy, then Delete.
void CutFlatLibraryRows(AppState& state, FlatLibraryWindow& library, int row, int rowSel);
// Sort by the library's key bytes, case ignored; equal keys in the text order of their former
// positions' decimal numbers (10 before 2). Every entry stays exactly once.
void SortFlatLibrary(AppState& state, FlatLibraryWindow& library);
// The positions of `keys` in Sort's order.
std::vector<size_t> FlatLibrarySortOrder(const std::vector<std::string_view>& keys);
// A rename: the text, padded with blanks or cut to W, over the label bytes of entry `row`.
bool RenameFlatLibraryEntry(AppState& state, FlatLibraryWindow& library, int row,
                            const std::string& text);
// The rows pressed and released in the number column exchange their entries.
bool ExchangeFlatLibraryRows(AppState& state, FlatLibraryWindow& library, int a, int b);

struct FlatLibraryEditMenuState {
    bool paste = false;
    bool copy = false;
    bool cutDelete = false;  // Cut and Delete
    bool sort = true;
};
FlatLibraryEditMenuState FlatLibraryEditMenu(const AppState& state,
                                             const FlatLibraryWindow& library, int currentRow);

// The command of a Ctrl letter: "o" Load Library, "s" Save, "c" Copy, "x" Cut, "v" Paste Add,
// "." (the Delete key) Delete; other keys nothing.
LibraryCommand FlatLibraryShortcutCommand(int key);

// ---- The window's life ----

// The window's keep-loaded flag: while it is 1, closing the window only hides it.
int& FlatLibraryKeepLoadedFlag(AppState& state, const FlatLibraryWindow& library);
// The window loads: keep-loaded, its list file read (once a run).
void LoadFlatLibraryWindow(AppState& state, FlatLibraryWindow& library);
// The window unloads at exit: its list file written back.
void UnloadFlatLibraryWindow(AppState& state, FlatLibraryWindow& library);

}  // namespace qorvane
