#pragma once
// Received (or looped-back) drum kits and arpeggio patterns into `EditorMemory`, and from there
// into their working data files. A kit outside the user kits, a pattern outside the user
// patterns or data of the wrong length change nothing and write nothing.
#include "core/bytes.h"

namespace qorvane {

struct CoreState;

// One kit of a `DrumKitDump` (data from byte 9 to the one before the last).
void ReceiveDrumKit(CoreState& state, int kit, const Bytes& message);
// All user kits in one dump.
void ReceiveAllDrumKits(CoreState& state, const Bytes& message);
// One user pattern n (0..`LastUserPattern`) of an `ArpPatternDump`.
void ReceiveArpPattern(CoreState& state, int pattern, const Bytes& message);
// All user patterns in one dump.
void ReceiveAllArpPatterns(CoreState& state, const Bytes& message);

// Cuts a raw block of all user patterns into the `PatternStore` (from `FirstUserPattern` on),
// writes the block as the pattern working data file and refreshes the pattern lists. Returns
// false, changing nothing, when the block is not exactly the size of all user patterns.
bool SplitArpPatterns(CoreState& state, const Bytes& block);

}  // namespace qorvane
