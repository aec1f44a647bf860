#pragma once
// Helpers for the record layouts of the two model families: a program record converted between
// the one-insert-effect layout (444 bytes) and the five-insert-effect layout (540 bytes), and
// the size of a whole memory image of the current model.
#include "core/bytes.h"

namespace qorvane {

struct AppState;

// Into the layout of `modelCode`. For the one-insert-effect model the four extra insert effects
// (bytes 41-136) are dropped and everything after them moves 96 bytes forward; for the others
// four initial insert effects are put in after IFX 1 (bytes 41-136 of the initial program).
// The record is taken to be in the other layout.
void ConvertProgramRecordLayout(int modelCode, const Bytes& record, Bytes& result);

// Global data, every program and combination bank, the drum kits and the patterns of the
// current model, in bytes (531,154 on this model).
float SumAllDataImageSize(const AppState& state);

}  // namespace qorvane
