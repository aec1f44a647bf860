#pragma once
// Reading single items and name files whole, recognised by their exact length.
#include <string>

#include "core/bytes.h"

namespace qorvane {

struct AppState;

// The whole file when its length is `expectedSize`; otherwise nothing (and `ok` false).
bool ReadFileOfSize(const std::string& path, Bytes& content, long expectedSize);
Bytes GetFileOfSize(const std::string& path, long expectedSize, bool& ok);

// The one-line message that refuses the file at `path` as a single item of the open dialog's
// `kind` (1 program, 3 combination, 23 drum kit) for its length ("The file X is not loaded:
// 4,000 bytes; a drum kit file has 4,112."); empty when the length is accepted.
std::string SingleItemFileRefusal(const AppState& state, int kind, const std::string& path);

// Reads one single program (combination) file, raw or in System Exclusive form, and sends it as
// the current item, which the loopback shows in the editor. False, with nothing sent, for a file
// of another length.
bool ReadSingleProgramFile(AppState& state, const std::string& path, Bytes& record);
bool ReadSingleCombinationFile(AppState& state, const std::string& path, Bytes& record);

// Puts a 4112-byte drum kit file into the current drum kit and redraws the kit window; a file of
// another length is ignored. Nothing is sent.
bool ReadSingleDrumKitFile(AppState& state, const std::string& path);

// Copies a chosen text file of sample names to "mltsampl.txt" ("samples.txt") in the program
// folder and reads the names from it.
bool TakeMultisampleNameFile(AppState& state, const std::string& path);
bool TakeDrumSampleNameFile(AppState& state, const std::string& path);

}  // namespace qorvane
