#pragma once
// The engine of the Program mode window: what its bank grids show, choosing a program (select it
// on the instrument and ask for it, so the editor shows it), renaming and categorising the
// program being edited, the exchange of two bank entries by drag and drop, and bank files
// dropped on a grid, each over the bank windows' shared engine (`bank_grids.h`). The window lays
// out and draws; everything it does to data goes through here.
#include <string>

#include "core/banks/bank_grids.h"
#include "core/bytes.h"

namespace qorvane {

struct AppState;

using ProgramGridCell = BankGridCell;

// Location label of a grid row: the bank letter and the number from 000 (A000 .. D127); the GM
// bank counts from 1 after a "g" (g001 .. g128).
std::string ProgramLocationLabel(const AppState& state, int bank, int number);
// The name a grid row shows: the first 16 bytes of the stored program (empty for an empty cell).
std::string ProgramGridName(const AppState& state, int bank, int number);
// True for a stored program of the full program record length.
bool HoldsWholeProgram(const AppState& state, int bank, int number);

// Choosing a program. `IsCurrentProgram` is true for the position already current, which a
// selection leaves alone. `SelectProgram` does the rest once the window has marked the cell:
// refreshes the shown properties window, and in the Program modes sends the program select on the
// global channel, makes the bank and number current and asks the instrument for the current
// program, whose answer loads the editor. Outside the Program modes it sends nothing.
bool IsCurrentProgram(const AppState& state, int bank, int number);
void SelectProgram(AppState& state, int bank, int number);

// Renames the program being edited: the text cut or padded with blanks to 16 characters goes
// into the current program record and the name section of the edit buffer. Nothing is sent; the
// name travels with the next dump. Returns the 16-character name.
std::string RenameCurrentProgram(AppState& state, const std::string& text);

// The category of the program being edited (0..15) into its common section (record byte 111).
// Nothing is sent. Returns the category's name; nothing changes for a category outside 0..15.
std::string ChangeProgramCategory(AppState& state, int category);
// The category name of the program being edited, by its common section.
std::string CurrentProgramCategoryName(const AppState& state);

// Drag and drop between bank cells. A drag starts only from a cell holding a whole program: the
// drag state records it and `DraggedRecords` holds its record for the library windows.
bool StartProgramDrag(AppState& state, int bank, int row);
// The status text while the drag passes over (bank, row): " Exchange: A005 <-> B017".
std::string ExchangeStatusText(const AppState& state, int bank, int row);

// A drop on (dropBank, dropRow): when it is another cell, a drag is active and exchanges are
// enabled, the two programs swap places. The GM bank is read only, so nothing is exchanged with
// it. Off line both positions are dumped with loopback at once; on line the source position is
// dumped and the drop position waits in `PendingProgramWrite` for the acknowledgement. The drag
// state and `DraggedRecords` are cleared in every case.
ExchangeResult DropOnProgramGrid(AppState& state, int dropBank, int dropRow);
// The exchange in itself (used by the drop): swap, then dump as above.
ExchangeResult ExchangeBankPrograms(AppState& state, int sourceBank, int sourceRow, int dropBank,
                                    int dropRow);

// A file dropped on bank `bank`'s grid: a program bank file (raw or System Exclusive) is read into
// that bank, except into the GM bank; any other file goes to the Bank Manager as an all-data file.
void DropFileOnProgramGrid(AppState& state, const std::string& path, int bank);

}  // namespace qorvane
