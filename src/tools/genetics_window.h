#pragma once
// What the Genetics window does with its parents and kids, as the engine does it: choosing the
// parents' banks and the parents (auditioned on the instrument), auditioning or writing kids,
// keeping kids in the Top Offspring, renaming and copying them, and handing them to the program
// library. The window `GENE` shows `AppState::tools.genetics` and calls these.
#include <string>
#include <utility>
#include <vector>

#include "core/bytes.h"
#include "library/library_commands.h"

namespace qorvane {

struct AppState;

// The window opens: both parents the initial program, both parent banks bank A.
void OpenGenetics(AppState& state);
// "Program Bank &A" .. one per internal bank, for the "Mommy Bank" and "Daddy Bank" menus.
std::vector<std::string> GeneticsBankMenu(const AppState& state);
// Parent column 0 (Mommy) or 1 (Daddy) takes bank `bank`'s 128 programs as its copies.
void ChooseParentBank(AppState& state, int column, int bank);
// The parent list's entries: "A000 " + name, one per copy.
std::vector<std::string> ParentBankEntries(const AppState& state, int column);
// A click on entry `row` of a parent list: a whole program becomes that parent and is auditioned,
// then every note is turned off. False for an entry that is no whole program.
bool ChooseParent(AppState& state, int column, int row);

// A kid (or a kept kid) played: with "Auto write" on and the current program in an internal bank
// written there (and into `EditorMemory`), else auditioned in the edit buffer. False for a record
// that is no whole program.
bool AuditionKid(AppState& state, const Bytes& kid, bool allNotesOff);
// "Auto write to Bn: A Pr: 012", and whether "Auto write" can be ticked (an internal bank).
std::pair<std::string, bool> GeneticsAutoWriteCaption(const AppState& state);

// The kids list's entries: the kids' names (empty for an empty kid).
std::vector<std::string> KidEntries(const AppState& state);
// Kid `kid` (0..127) when it is a whole program; null otherwise.
const Bytes* WholeKid(const AppState& state, int kid);
// "<<" or a drop on the Top Offspring: a whole kid is kept. Returns its entry ("001  " + name),
// empty when nothing was kept.
std::string KeepKid(AppState& state, int kid);
// The Top Offspring entry of kept kid `index` (from 0).
std::string TopOffspringEntry(const AppState& state, int index);
void ClearTopOffspring(AppState& state);
// "Save Top Offspring As": the kept kids joined, written to the chosen file (an empty list
// writes an empty file). True when written.
bool SaveTopOffspring(AppState& state, const FileNameChooser& chooseSaveName);

// "&Rename Kids": every whole kid named the text cut or padded to 13 characters and its number
// in three digits.
void RenameKids(AppState& state, const std::string& text);
// "&Copy": a whole kid into program clipboard slot 0.
bool CopyKid(AppState& state, int kid);
// "Copy &Mommy to Kids": the kids become the Mommy bank's programs.
void CopyMommyBankToKids(AppState& state);
// "Send to Library ": the selected kid, or every whole kid, filed in the program library.
void SendKidToLibrary(AppState& state, int kid);
void SendAllKidsToLibrary(AppState& state);
// A drag out of the kids list carries a whole kid in the drag list. False for no whole kid.
bool StartKidDrag(AppState& state, int kid);

enum class GeneticsCommand { None, Copy, RenameKids, SendSelectedKid, SendAllKids, CopyMommy };
// The window's Ctrl letters: "c" Copy, "n" Rename Kids, "k" the selected kid to the library,
// "t" all kids, "m" Copy Mommy to Kids; "v" and the others nothing.
GeneticsCommand GeneticsShortcutCommand(int key);

}  // namespace qorvane
