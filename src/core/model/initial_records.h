#pragma once
// The records of fixed content that stand wherever an item has no data of its own: bank
// positions without a working data file, the Initialize commands, empty phantom bank slots,
// missing expansion banks, and the insert-effect block added when a record is widened to the
// five-insert-effect layout. Each call returns a fresh string for the caller to keep.
//
// The layout depends on the model: the models with five insert effects (every code but 99) carry
// the insert-effect block five times, and model 81 has a longer global record. The system runs
// as model 99, which is the default.
#include "core/bytes.h"

namespace qorvane {

// The 24-byte insert-effect block with its routing bytes (pan centre, bus 0, sends full).
Bytes MakeInitialIfxBlock();
// "INITIAL PROGRAM ": 444 bytes on model 99, 540 on the five-insert-effect models.
Bytes MakeInitialProgram(int modelCode = 99);
// "INITIAL COMBI   ": 352 bytes on model 99, 448 on the five-insert-effect models.
Bytes MakeInitialCombination(int modelCode = 99);
// The initial global settings with the default category names: 850 bytes, 870 on model 81.
Bytes MakeInitialGlobal(int modelCode = 99);
// "Initial Pattern ": 320 bytes, eight steps long.
Bytes MakeInitialPattern();
// 4112 bytes of 00: an empty name and 128 zeroed keys.
Bytes MakeBlankDrumKit();

}  // namespace qorvane
