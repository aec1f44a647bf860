#pragma once
// The working data files keep `EditorMemory` from one run to the next: the global data, the user
// patterns, the user drum kits, the GM drum kits, the program banks and the combination banks,
// each in its own binary file in the program folder. No file carries a header, a version or a
// checksum; each is recognised by its exact length, raw or as the same block in System
// Exclusive bank form (this family's header with the function byte of the bank's dump, three
// address bytes that are not examined, the packed block, one final byte). The system itself
// only writes the raw form.
//
// Start-up loads them all and puts the initial records wherever a file is missing or has a
// length or header that is not accepted. The program and combination banks are written at exit;
// the global data, the drum kits and the patterns whenever they change through a dump, and the
// drum kits and patterns also at exit when the run has edited them.
//
// Every function takes the program folder. Readers show nothing and return whether the file was
// taken. Writers replace files atomically, tell the user once (`Hooks::ShowMessage`) when
// something could not be written, and return whether everything was written.
#include <string>
#include <vector>

#include "core/bytes.h"
#include "core/files/file_writer.h"

namespace qorvane {

struct CoreState;
struct SynthMemory;

// Program folder + "/" + `DataFilePrefix` + name, e.g. ".../tleprg0.dat".
std::string WorkingDataFilePath(const CoreState& state, const std::string& folder,
                                const std::string& name);
// The factory GM drum kits, the one file without the prefix.
std::string GmDrumKitFilePath(const std::string& folder);

// Reads every working data file into `EditorMemory`, in order: global data, patterns, drum kits,
// GM drum kits, program banks A-D, the GM bank, combination banks A-C. A missing or refused
// file gives the initial records, except the GM kits and the GM bank, which then stay empty.
void LoadWorkingDataFiles(CoreState& state, const std::string& folder);

// The global data file (850 bytes) into the `GlobalRecord`, which is then applied.
bool ReadGlobalDataFile(CoreState& state, const std::string& path);
// The pattern file into the user patterns (through `SplitArpPatterns`, which rewrites the file
// in raw form at once).
bool ReadPatternDataFile(CoreState& state, const std::string& folder, const std::string& path);
// The drum kit file into the user kits; a read that fails after the length test blanks them.
bool ReadDrumKitDataFile(CoreState& state, const std::string& path);
// The nine GM drum kits (37,008 bytes) after the user kits.
bool ReadGmDrumKitFile(CoreState& state, const std::string& path);
// A program or combination bank file into that bank; also used for a bank file dropped on a
// bank grid.
bool ReadProgramBankFile(CoreState& state, const std::string& path, int bank);
bool ReadCombinationBankFile(CoreState& state, const std::string& path, int bank);

// The internal program banks (tleprg0.dat to tleprg3.dat) and combination banks (tlecmb0.dat to
// tlecmb2.dat), at exit. The GM bank is never written.
bool WriteProgramBankDataFiles(CoreState& state, const std::string& folder);
bool WriteCombinationBankDataFiles(CoreState& state, const std::string& folder);
// The `GlobalRecord` whole (after every global dump applied).
bool WriteGlobalDataFile(CoreState& state, const std::string& folder);
// All user drum kits whole (after an all-kits dump, or kits taken from a document).
bool WriteDrumKitDataFile(CoreState& state, const std::string& folder);
// One record of the pattern file (user pattern n, 0-215) or of the drum kit file (user kit k,
// 0-23), from `EditorMemory`; the other records of the file are kept.
bool WritePatternToDataFile(CoreState& state, const std::string& folder, int n);
bool WriteDrumKitToDataFile(CoreState& state, const std::string& folder, int k);

// All user patterns whole, as the raw block; a file that already holds it is left alone, since
// start-up would otherwise rewrite it unchanged on every run.
bool WritePatternDataFile(CoreState& state, const std::string& folder);

// At exit: the user drum kits and the user patterns, each written whole when they differ from
// what the run started with (what their file gives, or the initial records where it gives
// nothing). Drum-key and pattern edits are parameter changes, not dumps, so nothing else writes
// them; an unedited run leaves the files, or their absence, as they were.
bool WriteChangedKitAndPatternFiles(CoreState& state, const std::string& folder);

// Fills the working-data-file hooks that the receive side calls with the writers above, on the
// state's program folder.
void ConnectWorkingDataFiles(CoreState& state);

// The raw blocks of the user drum kits and user patterns of `EditorMemory`, as their files hold
// them; an empty cell gives zeros, a cell of another length is cut or filled with zeros.
Bytes JoinUserDrumKits(const CoreState& state);
Bytes JoinUserPatterns(const CoreState& state);
Bytes JoinUserDrumKits(const CoreState& state, const SynthMemory& memory);
Bytes JoinUserPatterns(const CoreState& state, const SynthMemory& memory);

// The 128 records of a bank joined in order, each exactly `recordSize` bytes, as a bank file
// holds them. An empty cell is written as `emptyRecord` and a cell of another length is cut or
// filled with zeros, so that the file is always one that the next start accepts.
Bytes JoinBankRecords(const std::vector<Bytes>& bank, long recordSize, const Bytes& emptyRecord);
// Record n (0-127) of the bank = the `recordSize` bytes of `data` from 1 + n x `recordSize`.
void SplitBankRecords(std::vector<Bytes>& bank, const Bytes& data, long recordSize);

}  // namespace qorvane
