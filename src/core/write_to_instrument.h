#pragma once
// Writing the program or combination being edited into a chosen location of the instrument's
// memory under a name the user can change, as the instrument's own write function does. The
// write window shows these and calls the write; the system's copy of the bank changes with the
// instrument's, through the loopback of the dump that carries the write.
#include <string>
#include <vector>

namespace qorvane {

struct CoreState;

bool IsProgramWriteMode(int mode);      // program play and program edit
bool IsCombinationWriteMode(int mode);  // combination play and combination edit

// The banks a write may go to in the mode: the internal program banks, the internal combination
// banks, or only bank A in any other mode.
int WriteBankCount(const CoreState& state);
// The bank chosen when the window opens: the bank of the current program (bank A when that lies
// in the GM bank) or of the current combination.
int InitialWriteBank(const CoreState& state);
// "A", "B" ... for bank 0, 1 ...
std::string WriteBankLetter(int bank);
// The 128 locations of a bank: letter, number in three digits, a blank and the stored name.
std::vector<std::string> WriteLocationRows(const CoreState& state, int bank);
// The same rows of a program bank or of a combination bank, whatever the mode.
std::vector<std::string> StoredLocationRows(const CoreState& state, int bank, bool programs);
// The combinations of `EditorMemory` that play program (bank, number): the combination bank's
// letter (or "EXB-" and the letter of an expansion bank), ":" and the entry from its fourth
// character on (number, name and the timbres that play it).
std::vector<std::string> ProgramUsersRows(CoreState& state, int bank, int number);
// The name (16 characters) of the program or combination being edited; empty when nothing is.
std::string EditedItemName(CoreState& state);

// Writes the item being edited to (bank, number) under `name` (padded or cut to 16 characters):
// the name becomes the edit buffer's name, the record built from the buffer goes to the location
// as a one-item dump, which the loopback also stores in `EditorMemory`, and the sequencer
// patch-name script is written again when `UpdateScriptSwitch` is on. A negative number (no row
// chosen), a bank outside the mode's banks, a mode without a write, or nothing being edited
// writes nothing and returns false.
bool WriteToInstrument(CoreState& state, int bank, int number, const std::string& name);

}  // namespace qorvane
