#pragma once
// The all-data file: one whole Bank Manager document in a file of the system's own (".tle" on
// this model), and the older fixed image read by the same loader.
//
// The file is a 50-character header ("TriQuorvix ", the model code as one byte, the version,
// date and time), sections that each begin with a 10-character tag, and the trailer
// "EndDataI":
//   "GlobI850  "     + the global data                  (when the document holds them)
//   "ProgDirodu"                                         (always)
//   "PrgBank I" + b  + the 128 programs of bank b        (each internal bank held whole)
//   "PrgBank E" + k  + an expansion bank                 (never on this model)
//   "CombDirodu"                                         (always)
//   "CmbBank I" + b / "CmbBank E" + k                    (likewise for combinations)
//   "DrmKitI23 "     + kits 0..LastUserKit               (when held)
//   "ArpPatI215"     + the user patterns                 (when held)
//   "EndDataI"
// A full file of this model is 531,332 bytes, an empty document 78 bytes. The fixed image is
// exactly 531,154 bytes without tags: global data, banks A-D, combination banks A-C, 24 kits,
// 216 patterns.
#include <string>

#include "core/bytes.h"

namespace qorvane {

struct AppState;
struct SynthMemory;

inline constexpr long TrmHeaderLength = 50;
inline constexpr long TrmTagLength = 10;

// The whole file content of a document. A bank the document holds short (as a PCG file may
// store it) is left out, as if it were not held: the file has no way to mark it short.
Bytes BuildTrmFile(AppState& state, const SynthMemory& document);

// Reads a whole file content into the document: a fixed image, an all-data file or a PCG file.
// The content is read into an empty document that replaces the target only when it was taken
// whole, so a refused file changes nothing. An all-data file is walked section by section by
// their lengths; one that does not read whole (a damaged tag, a cut, bytes no section accounts
// for) is refused in one line naming the cause, as is one of a model this system cannot read,
// and a PCG file its reader refuses; `told` is set then. False without a word when the content
// is none of these.
bool ReadAllDataImage(AppState& state, SynthMemory& document, const Bytes& content,
                      bool* told = nullptr);

// Sets the document's record, bank and global sizes for the model code of a file header and
// returns the code; 0, after telling the user, for a code it cannot read.
int CheckTrmModel(AppState& state, SynthMemory& document, int modelCode);

// Walks and stores the sections of an all-data file whose frame and model have been checked.
// Empty when the file read whole, else the first reason it does not, in words that follow "This
// all-data file cannot be loaded: "; the document may then hold part of the file. The banks of
// another model's file that this model has no place for are left out and named in `leftOut`.
std::string ParseTrmSections(AppState& state, SynthMemory& document, const Bytes& content,
                             std::string* leftOut = nullptr);

// Stores the parts of a 531,154-byte fixed image.
void LoadFixedAllDataImage(AppState& state, SynthMemory& document, const Bytes& content);

// A whole bank brought to the model's record size: a bank of the model's size unchanged, a bank
// of the other layout converted record by record. Any other length is told ("Invalid Program
// bank data!", "Invalid Combi bank data!") and gives the empty result.
Bytes NormaliseProgramBank(AppState& state, const Bytes& data);
Bytes NormaliseCombinationBank(AppState& state, const Bytes& data);

// Global data brought to the model's 850 bytes: longer data cut, shorter data given four scale
// entries (7F 7F 00 00 0C) and cut. Data under 830 bytes stay short.
Bytes FitGlobalRecord(const AppState& state, const Bytes& data);

}  // namespace qorvane
