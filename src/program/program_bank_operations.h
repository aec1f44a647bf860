#pragma once
// The bank operations of the Program mode window's menus and cell pop-up menu that are the
// Program's own: one program's file content, copy, paste and initialize the program being edited
// or a bank cell, the properties, the Ctrl-key letters and which bank a menu entry names. Each is
// a thin step over the link, the clipboard and the file services; what both kinds do alike
// (initialising a bank, the pop-up entries, copy and storing a loaded record) is the shared bank
// engine's (`bank_grids.h`, kind `BankItemKind::Program`). The GM bank is read only: nothing is
// written, pasted, initialised or dropped into it.
#include <string>

#include "core/banks/bank_grids.h"
#include "core/bytes.h"

namespace qorvane {

struct AppState;

// True when the bank is the read-only GM bank (or outside the program banks).
bool IsReadOnlyProgramBank(const AppState& state, int bank);

// What a single program file holds: under a name ending in ".syx" (any case) the current program
// dump of the record (515 bytes for a 444-byte record), otherwise the record itself.
Bytes SingleProgramFileContent(const AppState& state, const Bytes& record, const std::string& path);
// Writes that content whole; a failed write is told to the user. False when nothing was written.
bool WriteSingleProgramFile(AppState& state, const Bytes& record, const std::string& path);
// The file name proposed for saving a program: its name made a plain file name.
std::string ProposedProgramFileName(const Bytes& record);

// True once a program was copied into the program clipboard (its slot 0 can be pasted).
bool ProgramClipboardFilled(const AppState& state);

// "&Copy Program": the program being edited.
void CopyEditedProgram(AppState& state);
// "&Paste Program": the clipboard is sent as the current program (the editor shows it through
// the loopback) and stored at the current position, its bank's working file written at once; the
// instrument's bank memory is not written and the grid keeps its old name. False, doing nothing,
// with an empty clipboard or a current position in the GM bank.
bool PasteIntoCurrentProgram(AppState& state);
// "Initialize Program": the current entry becomes the initial program (its bank's working file
// written at once), sent as the current program. False, doing nothing, in the GM bank.
bool InitializeCurrentProgram(AppState& state);
// "Pr&ogram Property" of the Edit menu: the program being edited becomes the current program
// record and the properties window shows it.
void ShowEditedProgramProperties(AppState& state);

// The cell pop-up menu's entries (`BankPopupEntriesFor` of the Program kind).
using ProgramPopupEntries = BankPopupEntries;

// The pop-up commands on their target cell: paste and insert initial write the cell on the
// instrument with a program dump, which the loopback stores and shows in the grid. Each returns
// false, doing nothing, where its entry would be disabled (and always in the GM bank).
bool PopupPaste(AppState& state, int bank, int row);
bool PopupInsertInitial(AppState& state, int bank, int row);

// The commands that Ctrl keys reach through the window's MENUSHORT (no Display letters here).
using ProgramMenuCommand = BankMenuCommand;
ProgramMenuCommand ProgramShortcutCommand(int key);

// The bank that entry `entry` of the receive and transmit bank sub-menus names: the entry itself
// below the GM bank's index, none at it (-1), one less above it (the expansion banks).
int BankOfMenuEntry(const AppState& state, int entry);

}  // namespace qorvane
