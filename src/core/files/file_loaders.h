#pragma once
// Reading single items and name files whole, recognised by their exact length.
#include <string>

#include "core/bytes.h"

namespace qorvane {

struct CoreState;

// The whole file when its length is `expectedSize`; otherwise nothing (and `ok` false).
bool ReadFileOfSize(const std::string& path, Bytes& content, long expectedSize);
Bytes GetFileOfSize(const std::string& path, long expectedSize, bool& ok);

// The one-line message that refuses the file at `path` as a single item of the open dialog's
// `kind` (1 program, 3 combination, 23 drum kit) for its length ("The file X is not loaded:
// 4,000 bytes; a drum kit file has 4,112."); empty when the length is accepted.
std::string SingleItemFileRefusal(const CoreState& state, int kind, const std::string& path);

// Reads one single program (combination) file, raw or in System Exclusive form, and sends it as
// the current item, which the loopback shows in the editor. False, with nothing sent, for a file
// of another length, and for a System Exclusive file without this family's current-item dump
// header (which the user is told).
bool ReadSingleProgramFile(CoreState& state, const std::string& path, Bytes& record);
bool ReadSingleCombinationFile(CoreState& state, const std::string& path, Bytes& record);

// Puts a 4112-byte drum kit file into the current drum kit and redraws the kit window; a file of
// another length is refused with a message that gives both lengths. Nothing is sent.
bool ReadSingleDrumKitFile(CoreState& state, const std::string& path);

// Why a file's content is no sample names file, empty when it reads as one: names one a line,
// no control character but tabs and the line ends, no line longer than 255 characters.
std::string SampleNameFileRefusal(const Bytes& content);

// Copies a chosen text file of sample names to "mltsampl.txt" ("samples.txt") in the program
// folder and reads the names from it. A file that is no names file is refused with a message
// that says why, and the copy in the program folder stays as it was.
bool TakeMultisampleNameFile(CoreState& state, const std::string& path);
bool TakeDrumSampleNameFile(CoreState& state, const std::string& path);

}  // namespace qorvane
