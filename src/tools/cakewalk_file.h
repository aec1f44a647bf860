#pragma once
// The Cakewalk instrument file (.ins) of the banks: the names of every program and combination
// of `EditorMemory` by bank, the General MIDI bank and drum kits from fixed tables, and the
// instrument definitions that tie each bank to its bank number (MSB x 128 + LSB). Every line ends
// in CR LF, the last too. It does not depend on the bank map.
//
// The drum note-name file of the current drum kit names its 128 keys after their low samples.
#include <string>

namespace qorvane {

struct AppState;

// The whole file, with the hourglass pointer while it is built.
std::string BuildCakewalkFile(AppState& state);

// Builds the file, writes it whole to `CakewalkFilePath` and tells the user how that went
// ("Cakewalk Instrument File created in: " or "Invalid Path"); a path of 9 characters or fewer
// is refused without writing. Returns the file's text in every case.
std::string WriteCakewalkFile(AppState& state);

// The blocks of the file, in the order it holds them.
std::string CakewalkSeparatorLine(const AppState& state);
std::string CakewalkProgramBankSections(const AppState& state);
std::string CakewalkCombinationBankSections(const AppState& state);
std::string CakewalkGmSection(const AppState& state);
std::string CakewalkGmDrumKitSection(const AppState& state);
std::string CakewalkInstrumentDefinitions(const AppState& state);

// The current kit's display name without its trailing blanks: the title of the drum file
// ("Dirodu " + it + " Drums") and the file name the save dialog proposes.
std::string CakewalkDrumKitName(const AppState& state);
// The drum note-name file of the current kit: key k's line is k + "=" + its low-sample text from
// the tenth character on (the sample name), "k=" for a text without a name.
std::string BuildCakewalkDrumMap(const AppState& state);
// Writes it whole to `path`; a failure is told once. True when written.
bool WriteCakewalkDrumMap(AppState& state, const std::string& path);

}  // namespace qorvane
