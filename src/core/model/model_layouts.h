#pragma once
// Helpers for the record layouts of the two model families: program and combination records
// converted between the one-insert-effect layout (444 / 352 bytes) and the five-insert-effect
// layout (540 / 448 bytes), and the size of a whole memory image of the current model.
#include "core/bytes.h"

namespace qorvane {

struct CoreState;

// Record sizes of the two layouts.
inline constexpr long NarrowProgramRecordSize = 444;
inline constexpr long WideProgramRecordSize = 540;
inline constexpr long NarrowCombinationRecordSize = 352;
inline constexpr long WideCombinationRecordSize = 448;

// True for the model codes whose records carry five insert effects (every code but 99).
inline bool IsWideLayoutModel(int modelCode) { return modelCode != 99; }

// A program record into the layout of `modelCode`: the one-insert-effect layout drops the four
// extra insert effects (bytes 41-136), the five-insert-effect layout gains four initial insert
// effects after IFX 1. Only the two legal lengths are taken: a record already in the target
// layout comes back unchanged, one of any other length gives the empty result.
void ConvertProgramRecordLayout(int modelCode, const Bytes& record, Bytes& result);
// The same for a combination record (352 / 448 bytes).
void ConvertCombinationRecordLayout(int modelCode, const Bytes& record, Bytes& result);

// Global data, every program and combination bank, the drum kits and the patterns of the
// current model, in bytes (531,154 on this model).
float SumAllDataImageSize(const CoreState& state);

}  // namespace qorvane
