#pragma once
// The data file loader: one file into a memory (a Bank Manager document or `EditorMemory`),
// chosen by the FileKind of the load dialog. Every file is recognised by its exact length alone:
// raw files of the system's own, the same data in the five-insert-effect layout, and System
// Exclusive bank files (this family's header F0 42 3n 63 with the dump's function byte, three
// address bytes that are not examined, the packed data, F7). A file is never changed.
#include <functional>
#include <string>

#include "core/bytes.h"
#include "library/library_commands.h"

namespace qorvane {

struct AppState;
struct SynthMemory;

// The FileKinds the loader reads.
enum LoadKind : int {
    LoadProgramBank = 5,
    LoadCombinationBank = 7,
    LoadGlobal = 17,
    LoadPatterns = 21,
    LoadDrumKits = 27,
    LoadAllData = 29,
};

// No data file of any kind is longer: a longer file is refused before it is read.
inline constexpr long LongestDataFileLength = 16L * 1024 * 1024;

// Asked once an all-data file has been read whole, before it replaces the target: false keeps
// the target as it was, and the file is then not loaded, with nothing more told.
using ReplaceCheck = std::function<bool()>;

// Loads the file of `kind` into `target` (`bank` for the bank kinds) and records its path as
// the target's file name of that part; an all-data file also goes into the recent files. A Bank
// Manager document loaded into is noted changed by a part, and as its file holds it by an all-data
// file (`TrmDocumentSet::NoteChanged`). True
// when the file was loaded; a file it does not load changes nothing and is told in one line
// (`DataFileRefusal`, or the all-data reader's own words for a file it reads as its own). The
// path is taken by value: callers pass the target's own file name field, which an all-data read
// replaces with the new document's.
bool LoadDataFile(AppState& state, SynthMemory& target, int bank, int kind, std::string path,
                  const ReplaceCheck& mayReplace = {});

// Loads an all-data file as `LoadDataFile` does, but tells only the refusal of a file that
// reads as an all-data or PCG file (`told` set then, and also when `mayReplace` kept the target);
// any other file is left to the caller.
bool LoadAllDataFile(AppState& state, SynthMemory& target, const std::string& path, bool& told,
                     const ReplaceCheck& mayReplace = {});

// The load dialog as the loader uses it: `chooseOpenName`, offered `fileName`, again until the
// chosen file loads (`LoadDataFile`, each refusal told) or the user cancels. True when a file
// loaded; its path is then in `fileName`.
bool LoadChosenDataFile(AppState& state, SynthMemory& target, int bank, int kind,
                        std::string& fileName, const FileNameChooser& chooseOpenName);

// The one-line message that tells why the file at `path` did not load as a file of `kind`: its
// length ("The file X is not loaded: 3,000 bytes; a program bank file has 56,832, 69,120 or
// 64,960."), another instrument's System Exclusive header, or its content ("it is neither an
// all-data file nor a PCG file").
std::string DataFileRefusal(const AppState& state, int kind, const std::string& path);

// The readers, one per kind: the file's data when its length is accepted (`ok` true), else
// empty. System Exclusive files come back unpacked.
Bytes ReadTrmProgramBankFile(const AppState& state, const std::string& path, bool& ok);
Bytes ReadTrmCombinationBankFile(const AppState& state, const std::string& path, bool& ok);
Bytes ReadTrmGlobalFile(const AppState& state, const std::string& path, bool& ok);
// Any whole number of patterns (kits): fewer than the model's user patterns (kits) are filled up
// with initial patterns (blank kits), more are cut.
Bytes ReadTrmPatternBankFile(const AppState& state, const std::string& path, bool& ok);
Bytes ReadTrmDrumKitBankFile(const AppState& state, const std::string& path, bool& ok);

}  // namespace qorvane
