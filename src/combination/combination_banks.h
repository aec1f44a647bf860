#pragma once
// The engine of the Combination mode window: choosing a combination (select it on the
// instrument and ask for it, so the editor shows it), renaming and categorising the combination
// being edited, and the bank operations of its menus and cell pop-up menu that are its own: one
// combination's file, copy, paste, initialise, the properties. The grid texts, the exchange by
// drag and drop, dropped bank files, initialising a bank, the pop-up entries, the pop-up copy and
// storing a loaded record are the bank windows' shared engine (`bank_grids.h`, kind
// `BankItemKind::Combination`). The window lays out and draws; everything it does to data
// goes through here.
#include <string>

#include "core/banks/bank_grids.h"
#include "core/bytes.h"

namespace qorvane {

struct AppState;

// Choosing a combination. `IsCurrentCombination` is true for the position already current,
// which a selection leaves alone. `SelectCombination` does the rest once the window has marked
// the cell: refills the shown properties window, and in the Combination modes sends the program
// select on the global channel, makes the bank and number current and asks the instrument for
// the current combination, whose answer loads the editor. Outside the Combination modes it sends
// nothing.
bool IsCurrentCombination(const AppState& state, int bank, int number);
void SelectCombination(AppState& state, int bank, int number);

// Renames the combination being edited: the text cut or padded with blanks to 16 characters
// goes into the current combination record and the name section of the edit buffer. Nothing is
// sent; the name travels with the next dump. Returns the 16-character name.
std::string RenameCurrentCombination(AppState& state, const std::string& text);
// The category name of the combination being edited, by bits 0-3 of its common section's
// first byte.
std::string CurrentCombinationCategoryName(const AppState& state);

// A single combination file holds the bare record whatever the extension; this writes it whole
// (a failed write is told to the user). False when nothing was written.
bool WriteSingleCombinationFile(AppState& state, const Bytes& record, const std::string& path);
// The file name proposed for saving a combination: its name made a plain file name.
std::string ProposedCombinationFileName(const Bytes& record);

// True once a combination was copied into the combination clipboard.
bool CombinationClipboardFilled(const AppState& state);

// "&Copy Combination": the combination being edited.
void CopyEditedCombination(AppState& state);
// "&Paste Combination": the clipboard is sent as the current combination (the editor shows it
// through the loopback) and stored at the current position, its bank's working file written at
// once; the instrument's bank memory is not written. False, doing nothing, with an empty
// clipboard.
bool PasteIntoCurrentCombination(AppState& state);
// "Initialize Combination": the current entry becomes the initial combination, sent as the
// current combination.
bool InitializeCurrentCombination(AppState& state);
// "C&ombination Property" of the Edit menu: the combination being edited becomes the current
// combination record and the properties window shows it.
void ShowEditedCombinationProperties(AppState& state);

// The pop-up commands on their target cell: paste writes the cell on the instrument with a
// combination dump, which the loopback stores and shows in the grid; insert initial makes the
// entry the initial combination and sends it as the current one. Each returns false, doing
// nothing, where its entry would be disabled.
bool PopupPasteCombination(AppState& state, int bank, int row);
bool PopupInsertInitialCombination(AppState& state, int bank, int row);

}  // namespace qorvane
