#pragma once
// What the program and combination libraries keep for the whole run: their items, filed under
// the 16 categories, and the state of their windows that the engine reads and writes. The windows
// are only hidden when closed, so all of it lives until exit.
#include <array>
#include <functional>
#include <string>

#include "library/library_list_file.h"
#include "library/library_rows.h"

namespace qorvane {

// What changed, for the library window that shows it (the int: a category, or -1).
enum class LibraryNotice {
    Status,       // the status text
    Count,        // the count of a category
    RowAppended,  // an item appended to the shown category's list
    ShownList,    // the shown category's list changed as a whole (or another is shown)
    Highlight,    // the highlighted category label
    Caption,      // the window caption
};

// What both libraries keep besides their lists.
struct CategoryLibraryState {
    virtual ~CategoryLibraryState() = default;
    // The 16 lists, one per category; an item's category is its category byte.
    virtual std::array<LibraryItemList, 16>& Lists() = 0;
    virtual const std::array<LibraryItemList, 16>& Lists() const = 0;

    // The file last loaded or saved; empty for a new library.
    std::string LibraryFileName;
    // 1 when the library changed since it was loaded, saved or cleared.
    int LibraryChanged = 0;
    // The category whose list the library grid shows, and the bold category label.
    int ShownCategory = 0;
    int HighlightedCategory = 0;
    // Where the move arrow points.
    int MoveTargetCategory = 0;
    // The category byte of the last item offered to the library.
    int LastOfferedCategory = 0;
    // The bank the bank grid shows (bank A at first); -1 while it lists a category, that one.
    int BankGridBank = 0;
    int BankGridCategory = -1;
    // "Auto Sorting": file by the item's own category, else under the shown one.
    bool AutoSorting = true;
    // "Auto write": Send writes to the current position instead of auditioning.
    bool AutoWrite = false;
    std::string Caption;
    std::string StatusText;
    // The window's list file; read once the window has loaded.
    LibraryList List;
    bool WindowLoaded = false;
    // Filled by the window while it exists.
    std::function<void(LibraryNotice, int)> Notify;
};

struct ProgramLibraryState : CategoryLibraryState {
    ProgramLibraryState() { Caption = "Dirodu Program Library"; }
    std::array<LibraryItemList, 16>& Lists() override { return ProgramLibrary; }
    const std::array<LibraryItemList, 16>& Lists() const override { return ProgramLibrary; }
    // One list of programs per category 0..15.
    std::array<LibraryItemList, 16> ProgramLibrary;
};

struct CombinationLibraryState : CategoryLibraryState {
    CombinationLibraryState() { Caption = "Dirodu Combination Library"; }
    std::array<LibraryItemList, 16>& Lists() override { return CombinationLibrary; }
    const std::array<LibraryItemList, 16>& Lists() const override { return CombinationLibrary; }
    // One list of combination bundles (a combination with the programs of its timbres) per
    // category 0..15.
    std::array<LibraryItemList, 16> CombinationLibrary;
};

}  // namespace qorvane
