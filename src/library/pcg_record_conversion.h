#pragma once
// Records and blocks crossing the border of a PCG image: programs and combinations converted
// between the image's layout and the model's (the five-insert-effect layout differs only by
// insert effects 2-5 in bytes 41-136), the kit, pattern and global blocks fitted to the model's
// sizes, single records taken out of the selected bank and written back in place, and a
// combination's programs attached from the same image.
#include "core/bytes.h"

namespace qorvane {

struct AppState;

// Program (combination) n (0-127) of the selected bank in the model's layout; empty when the
// bank is not in the image or the record is cut short by the end of the file.
Bytes GetPcgProgram(const AppState& state, int n);
Bytes GetPcgCombination(const AppState& state, int n);
// Writes a record of the model's or the image's layout into slot n (0-127) of the selected
// bank, in the image's layout, up to the end of the file at most; the file's length never
// changes. False, with nothing written, for another slot, bank or record length.
bool PastePcgProgram(AppState& state, int n, const Bytes& record);
bool PastePcgCombination(AppState& state, int n, const Bytes& record);

// A whole bank converted to the layout whose bank has `targetLength` bytes; empty when the data
// are a bank of neither layout or the target is no bank length.
Bytes ConvertPcgProgramBank(const Bytes& data, long targetLength);
Bytes ConvertPcgCombinationBank(const Bytes& data, long targetLength);
// A 448-byte combination narrowed to this model's 352 bytes.
Bytes NarrowCombinationRecord(const Bytes& combination);

// Blocks fitted to the model: 850 bytes of global data, 216 user patterns, 24 user kits (cut,
// or filled with initial patterns and blank kits).
Bytes FitPcgGlobal(const AppState& state, const Bytes& data);
Bytes FitPcgPatternBlock(const AppState& state, const Bytes& data);
Bytes FitPcgDrumKitBlock(const AppState& state, const Bytes& data);
// The data of every pattern (kit) chunk of the image, joined in chunk order.
Bytes GatherPcgPatterns(const AppState& state);
Bytes GatherPcgDrumKits(const AppState& state);

// A combination just taken from the image as a bundle with its eight programs, each from the
// bank and number its timbre names in the same image (the initial program where the image has
// none); the selected bank is left as it was.
Bytes AttachPcgPrograms(AppState& state, const Bytes& combination);

// The record size that the first record of a program bank suggests on the other model codes:
// -1 for no record, 604 when both oscillator mode bits of byte 205 are set, else the model's.
int PcgProgramRecordSize(const AppState& state, const Bytes& firstRecord);

}  // namespace qorvane
