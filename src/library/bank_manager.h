#pragma once
// The engine of the Bank Manager window (`Tri_Load`) and its contents window (`TRI_Prop`): what
// the five grids show of the current document, choosing a bank, the captions and states of the
// menus, renaming, copying and pasting single items through the clipboards, the recent files,
// the document's contents and the files dropped on the window. The window only shows these and
// turns its events into these calls; the sending side is bank_manager_transfer.h.
//
// Each call that changes a document notes it in `TrmDocumentSet` (also a part loaded from a file,
// in the data file loader); emptying a document, reading it whole from a file and saving it whole
// note that a file holds it as it is. The exit asks about a document changed since.
#include <string>
#include <vector>

#include "core/bytes.h"
#include "core/files/save_dispatcher.h"
#include "library/library_commands.h"

namespace qorvane {

struct AppState;
struct SynthMemory;

// The grids by their index in the window.
enum TrmGridIndex : int {
    TrmProgramGrid = 0,
    TrmCombinationGrid = 1,
    TrmDrumKitGrid = 2,
    TrmPatternGrid = 3,
    TrmGlobalGrid = 4,
};
inline constexpr int TrmGridCount = 5;
inline constexpr int TrmGlobalGridRows = 35;
inline constexpr int TrmNameLength = 16;
// Recent-file paths of this many characters and more are shown by their end.
inline constexpr size_t RecentFileShownLength = 50;

// What the Bank Manager keeps for the whole run.
struct BankManagerState {
    // Set while "Transfer All to Editor" copies the parts: nothing is asked or sent meanwhile.
    bool TransferBatch = false;
    // The frame captions of the program and combination grids; the combination caption stays
    // when a bank without combinations is chosen.
    std::string ProgramFrameCaption = "Program Bank";
    std::string CombinationFrameCaption = "Combination Bank";
    // Whether the combination grid shows the chosen bank (not after bank D on this model).
    bool CombinationBankShown = true;
    // The bank button last chosen.
    int SelectedBankButton = 0;
    // The name the window's own open dialog proposes.
    std::string TrmFileName;
};

// The document the Bank Manager shows.
SynthMemory& CurrentTrmDocument(AppState& state);

// ---- Grids ----
struct TrmGridRow {
    std::string number;    // "000".."127"
    std::string name;      // the item's first 16 characters
    std::string category;  // program and combination grids: the category's name
};
// A grid's rows, its part present or not (a grid whose part is absent keeps its rows and stays
// hidden).
struct TrmGridContent {
    std::vector<TrmGridRow> rows;
    bool present = false;
};
TrmGridContent TrmProgramRows(const AppState& state, const SynthMemory& document, int bank);
TrmGridContent TrmCombinationRows(const AppState& state, const SynthMemory& document, int bank);
TrmGridContent TrmDrumKitRows(const AppState& state, const SynthMemory& document);
TrmGridContent TrmPatternRows(const AppState& state, const SynthMemory& document);
// 35 rows, the name column only: the two headings and the 16 + 16 category names.
TrmGridContent TrmGlobalRows(const SynthMemory& document);

// The 16 characters of a category name in the document's global data (combination names from
// 585 on, program names from 329 on); the category number counts modulo 16.
std::string TrmCategoryName(const SynthMemory& document, bool combination, int category);

// ---- Choosing a bank ----
// Bank button `index`: sets the document's shown program bank (and combination bank where the
// index names one) and the frame captions.
void SelectTrmBank(AppState& state, SynthMemory& document, int index);

// ---- Menus ----
struct TrmMenuEntry {
    std::string caption;
    bool enabled = false;
};
// Save and Send To are off for a bank taken short, and their captions say why
// ("Send To (holds only 60 programs: only a whole bank can be saved or sent)").
struct TrmBankMenu {
    TrmMenuEntry save;    // "&Save " + frame caption + " As"
    TrmMenuEntry send;    // "Send To"
    TrmMenuEntry remove;  // "&Remove " + frame caption
};
TrmBankMenu TrmProgramMenu(const AppState& state, const SynthMemory& document);
TrmBankMenu TrmCombinationMenu(const AppState& state, const SynthMemory& document);
// The program and combination frames' captions as shown: the frame caption, with what a bank
// taken short holds ("Program Bank A: 60 of 128 programs"). The menus name the bank without it.
std::string TrmProgramFrameTitle(const AppState& state, const SynthMemory& document);
std::string TrmCombinationFrameTitle(const AppState& state, const SynthMemory& document);
// A recent file's menu caption: the whole path under 50 characters, else "..." + its last 50.
std::string RecentFileCaption(const std::string& path);

// ---- Rows past the records of a bank taken short ----
// Whether row `row` of grid `grid` of the shown document lies past the records of a bank taken
// short, where nothing can be put to `use`; told then in one box ("Program Bank A holds only 60
// programs: nothing can be auditioned after 059."). True when refused.
bool RefuseTrmShortRow(AppState& state, const SynthMemory& document, int grid, int row,
                       ShortBankUse use);

// ---- Renaming ----
// The text cut or filled with blanks to 16 characters.
std::string FitTrmName(const std::string& text);
// Which grids show something else after a change (bits 1 << TrmGridIndex).
using TrmRefresh = unsigned;
inline constexpr TrmRefresh TrmRefreshGrid(int grid) { return 1u << grid; }
// Renames row `row` of grid `grid` of the document: an item's first 16 characters, or a category
// name (global rows 1-16 programs, 19-34 combinations). Returns the grids to fill again; a row
// past the records of a bank taken short keeps its blanks, after one box that says why.
TrmRefresh RenameTrmItem(AppState& state, SynthMemory& document, int grid, int row,
                         const std::string& text);
// Whether the rename box opens on that row of that grid (the global grid: the names only).
bool TrmRowRenames(int grid, int row);
// The same for the shown document: not on a row past the records of a bank taken short, which
// is told in one box ("Program Bank A holds only 60 programs: nothing can be renamed after
// 059.").
bool OpenTrmRename(AppState& state, const SynthMemory& document, int grid, int row);

// ---- Copy and paste through the clipboards ----
// The pop-up's captions for row `row` of grid `grid` (its name shown as `rowName`) and whether
// Copy and Paste are offered. A row past the records of a bank taken short holds no item and
// takes no paste: both say why ("&Copy (holds only 60 programs: nothing can be copied after
// 059)", "&Paste syn P01:103 (holds only 60 programs: nothing can be pasted after 059)").
struct TrmPopupMenu {
    std::string copyCaption;
    std::string pasteCaption;
    bool pasteEnabled = false;
    bool copyEnabled = true;
};
TrmPopupMenu TrmGridPopup(const AppState& state, const SynthMemory& document, int grid, int row,
                          const std::string& rowName);
// Copies the item of `row` into the grid's clipboard; an item that is not whole is not copied
// (so the program being edited never takes its place), nor is a row past the records of a bank
// taken short, after one box that says why: the clipboard keeps what it held. True when copied.
bool CopyTrmGridItem(AppState& state, const SynthMemory& document, int grid, int row);
// Pastes the grid's clipboard over the item of `row`; false while the clipboard is empty, and
// after one box that says why for a row past the records of a bank taken short.
bool PasteTrmGridItem(AppState& state, SynthMemory& document, int grid, int row);

// ---- Parts taken from `EditorMemory`, parts removed ----
// "Load Bank": program (combination) bank `bank` of `EditorMemory` over the shown bank of grid
// `grid`, or the user drum kits, the user patterns or the global data of `EditorMemory` into the
// document. Returns the grids to fill again.
TrmRefresh TakeEditorPartIntoTrm(AppState& state, SynthMemory& document, int grid, int bank);
// "Load All User Banks Data": the whole `EditorMemory` (`TakeAllEditorBanks`) in place of the
// document, once a changed document was let go (`OfferTrmDocumentBeforeReplace`, its "Save"
// through `chooseSaveName`). True when taken.
bool TakeAllEditorBanksIntoTrm(AppState& state, SynthMemory& document,
                               const FileNameChooser& chooseSaveName);
// "Remove ...": the part of grid `grid` (the shown bank of the bank grids) leaves the document.
// Returns the grids to fill again.
TrmRefresh RemoveTrmPart(AppState& state, SynthMemory& document, int grid);

// ---- Files ----
// Every command given `chooseSaveName` that empties the document or puts another in its place
// first lets a changed document go with the save question (`OfferTrmDocumentBeforeReplace`, its
// "Save" through `chooseSaveName`); after "Cancel", or a save that did not happen, the document
// stays as it was, changes and name included, and no file is opened. A file that is not read
// replaces nothing.

// Empties the document and gives it the record sizes of `EditorMemory`, asking nothing.
void NewTrmDocument(AppState& state, SynthMemory& document);
// New: the same, once a changed document was let go. True when emptied.
bool NewTrmDocument(AppState& state, SynthMemory& document, const FileNameChooser& chooseSaveName);
// "Load from File" (also "Load All Dirodu Data", on document 0): the load dialog
// (`chooseOpenName`, offered the document's file name) until a chosen file loads as an all-data
// file or the user cancels. True when one loaded.
bool LoadTrmDocumentFromFile(AppState& state, SynthMemory& document,
                             const FileNameChooser& chooseSaveName,
                             const FileNameChooser& chooseOpenName);
// "Save As...": the whole document as an all-data file, under the name `choose` gives (it is
// offered the document's own). The Bank Manager saves a document only under a name chosen: the
// file it came from may be a PCG file or an older image, which the system's own format would
// replace. False when the user cancelled or the file was not written (told).
bool SaveTrmDocument(AppState& state, SynthMemory& document, const FileNameChooser& choose);
// Recent file `k`: loaded into the document as an all-data file; a file that does not load is
// told ("Cannot find ...", or the reader's own line for a file it refuses) and removed from the
// list. True when loaded.
bool OpenRecentTrmFile(AppState& state, SynthMemory& document, int k,
                       const FileNameChooser& chooseSaveName);
// A whole file read into the document as an all-data file (the window's `OpenTRM`). An empty
// file and a file not taken are told, the latter only when the reader has not told already.
// True when taken.
bool OpenTrmFileContent(AppState& state, SynthMemory& document, const Bytes& content);
// A file dropped on grid (or frame) `grid`: first as an all-data file (`allData` set then), else
// as the grid's kind of file; an all-data or PCG file that its reader refuses goes nowhere else,
// nor does one the user chose not to let replace a changed document. Only a file read whole asks:
// one that fills a part changes the document without replacing it. Returns the grids to fill
// again; the global grid's file goes through the load dialog, which the window opens when
// `askGlobal` comes back set.
struct TrmDropResult {
    bool allData = false;
    bool askGlobal = false;
    TrmRefresh refresh = 0;
};
TrmDropResult LoadDroppedTrmFile(AppState& state, SynthMemory& document, const std::string& path,
                                 int grid, const FileNameChooser& chooseSaveName);
// A file dropped on the main window or a bank grid: loaded as an all-data file (`LoadDataFile`),
// asked about once it has been read. True when it replaced the document.
bool LoadDroppedAllDataFile(AppState& state, SynthMemory& document, const std::string& path,
                            const FileNameChooser& chooseSaveName);

// ---- The contents window ----
// A bank taken short is listed with what it holds ("Program Bank INT-A: 60 of 128 programs").
struct TrmContents {
    std::string programs;      // Label1
    std::string combinations;  // Label2
    std::string fileName;      // Label3
};
TrmContents DescribeTrmDocument(const AppState& state, const SynthMemory& document);

}  // namespace qorvane
