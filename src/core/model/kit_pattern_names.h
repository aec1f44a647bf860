#pragma once
// The names under which drum kits and arpeggio patterns are listed and reported.
#include <string>

namespace qorvane {

struct CoreState;

// A user kit: its index in three digits, a blank and its 16-byte name from the `DrumKitStore`.
// The nine kits after the last user kit are the GM kits: the index in decimal, then
// " (GM) STANDARD" .. " (GM) SFX".
std::string DrumKitName(const CoreState& state, int kit);

// Patterns 0-4 are the preset ones ("P00 UP" .. "P04 RANDOM"); from index 5 on, the user number
// (index - 5) in at least three digits, a blank and the pattern's first 16 bytes.
std::string ArpPatternName(const CoreState& state, int pattern);

}  // namespace qorvane
