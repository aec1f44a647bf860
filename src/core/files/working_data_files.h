#pragma once
// The working data files keep `EditorMemory` from one run to the next: the global data, the user
// patterns, the user drum kits, the GM drum kits, the program banks and the combination banks,
// each in its own binary file in the program folder. No file carries a header, a version or a
// checksum; each is recognised by its exact length, raw or as the same block in System
// Exclusive bank form (this family's bank dump of the kind, framed as the instrument frames it:
// the header with the function byte, three address bytes that are not examined, the packed
// block holding no status byte, the closing F7). The system itself only writes the raw form.
//
// Start-up loads them all and puts the initial records wherever a file is missing or cannot be
// read. A file that is there but cannot be read is never written over: start-up moves it aside
// under a name that says so and tells the user once. The global data, the drum kits and the
// patterns are written whenever they change through a dump, a program or combination bank when
// its receive ends or when it is taken whole from a document or a bank file, so that what
// arrived is on disk at once; at exit every file whose data changed in the run is written, and
// only those, so that a run that changed nothing leaves the files (of another program sharing
// the folder, say) as they are.
//
// Every function takes the program folder. Readers show nothing and return whether the file was
// taken. Writers replace files atomically and only where the bytes differ from what the file
// held when the run last read or wrote it, or the file has gone since, and return whether
// everything was written. A file that could not be written keeps its old content whole; what was
// to go into it is tried again at the next write of a working file and at exit. Each action that
// cannot write tells it at its end (`GatherWriteFailures`), in one box that names too the files
// still waiting from earlier failures; a write of only what waited already (a loopback, an
// answer, a transmit, a retry) opens no box of its own.
#include <map>
#include <set>
#include <string>
#include <vector>

#include "core/bytes.h"
#include "core/files/file_writer.h"

namespace qorvane {

struct CoreState;
struct SynthMemory;

// What the run knows of its working data files, by path.
struct WorkingFilesState {
    // The raw content each file held when start-up read it or the run last wrote it; for a file
    // that gave nothing (missing, or moved aside unread), the initial records that stood in for
    // it. The exit writes a file only where the memory differs from this.
    std::map<std::string, Bytes> known;
    // Files that could not be read and could not be moved aside either: nothing writes over them
    // in this run.
    std::set<std::string> keptUnread;
    // Files start-up found missing (or moved aside) and the run has not written since: their
    // absence still stands for what `known` holds. Any other file of `known` that is missing has
    // gone while the program runs, and is written at its next write whatever `known` says.
    std::set<std::string> foundMissing;
    // What the last write of a file was to put there when it failed (and was told): tried again
    // at the next write of a working file. The exit writes the memory in its place.
    std::map<std::string, Bytes> unwritten;
};

// Program folder + "/" + `DataFilePrefix` + name, e.g. ".../tleprg0.dat".
std::string WorkingDataFilePath(const CoreState& state, const std::string& folder,
                                const std::string& name);
// What the working data file at `path` keeps, as the musician knows it: "Program bank B",
// "Combination bank A", "the global settings", "the drum kits", "the arpeggio patterns"; empty
// for any other file.
std::string WorkingDataFileHolds(const CoreState& state, const std::string& folder,
                                 const std::string& path);
// The factory GM drum kits, the one file without the prefix.
std::string GmDrumKitFilePath(const std::string& folder);

// Reads every working data file into `EditorMemory`, in order: global data, patterns, drum kits,
// GM drum kits, program banks A-D, the GM bank, combination banks A-C. A missing or refused
// file gives the initial records, except the GM kits and the GM bank, which then stay empty
// (their files are never written, so a refused one is left where it is). A refused file of the
// others is moved aside, and one message tells which data start from the initial records, why,
// and where each old file now is. Then remembers what every file holds.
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
// bank grid (a bank dump that is not framed whole is refused: `SysExBankFileRefusal` says why).
bool ReadProgramBankFile(CoreState& state, const std::string& path, int bank);
bool ReadCombinationBankFile(CoreState& state, const std::string& path, int bank);

// The `GlobalRecord` whole (after every global dump applied), unless the file already holds it.
bool WriteGlobalDataFile(CoreState& state, const std::string& folder);
// All user drum kits whole (after an all-kits dump, or kits taken from a document), unless the
// file already holds them.
bool WriteDrumKitDataFile(CoreState& state, const std::string& folder);
// One record of the pattern file (user pattern n, 0-215) or of the drum kit file (user kit k,
// 0-23), from `EditorMemory`, unless the file already holds it there (a whole transmit sends
// every record the file holds); the other records of the file are kept.
bool WritePatternToDataFile(CoreState& state, const std::string& folder, int n);
bool WriteDrumKitToDataFile(CoreState& state, const std::string& folder, int k);

// All user patterns whole, as the raw block, unless the file already holds it (at start-up, before
// the run has noted what the files hold, the file itself is asked), since start-up would
// otherwise rewrite it unchanged on every run.
bool WritePatternDataFile(CoreState& state, const std::string& folder);

// Internal program bank `bank` (tleprg0.dat to tleprg3.dat) or combination bank `bank`
// (tlecmb0.dat to tlecmb2.dat) whole, once its receive has ended or it was taken whole from a
// document or a bank file, unless the file already holds what the bank holds.
bool WriteProgramBankDataFile(CoreState& state, const std::string& folder, int bank);
bool WriteCombinationBankDataFile(CoreState& state, const std::string& folder, int bank);

// At exit: every working data file whose data in `EditorMemory` differ from what the file held
// when the run read or last wrote it, or that has gone since (the internal program banks
// tleprg0.dat to tleprg3.dat, the combination banks tlecmb0.dat to tlecmb2.dat, the global data,
// the user drum kits, the user patterns), each written whole; one message names every file that
// could not be written, told before or not. Bank edits, drum-key and pattern edits are not dumps,
// so nothing else writes them; an unedited run leaves the files, or their absence, as they were.
// The GM bank is never written.
bool WriteChangedWorkingDataFiles(CoreState& state, const std::string& folder);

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
