#pragma once
// Where each timbre parameter 1..43 lives in a TimbreSection (28 bytes): its byte and bits, how
// a change's value pair is stored there, the PrGrid column that shows it and how its value reads
// as text. The loader, the timbre applier, the grid and the slider rows all read this one table.
// Parameter 0 (the program: bytes 1 and 2) and 44 and above have no entry.
#include <string>

#include "core/bytes.h"

namespace qorvane {

enum class TimbreStore {
    Field,       // lo, reduced to the bit field
    SignedByte,  // lo, plus 128 when hi is 127 (transpose, bend range)
    Portamento,  // lo, but 255 (-1, "PRG") when hi is 127
    Detune,      // the signed 14-bit value as 16 signed bits in bytes 9 (high) and 10 (low)
};

struct TimbreField {
    int parameter;
    int byte;  // 1-based in the TimbreSection
    int hiBit, loBit;
    int column;  // PrGrid column 5..43; 0 for the zone limits, which no column shows
    TimbreStore store;
    // The text of the value as TimbreFieldValue reads it.
    std::string (*format)(int value);
};

inline constexpr int HighestTimbreParameter = 43;

// The entry of parameter 1..43; null for any other parameter.
const TimbreField* TimbreFieldOf(int parameter);
// The entry shown in column 5..43; null for any other column.
const TimbreField* TimbreFieldOfColumn(int column);

// The value of a parameter in a section, signed where its field is: a transpose or bend range
// byte above 24 less 256, a detune above 1200 less 65536, portamento 255 as -1. Bytes beyond
// the section's end read as 0; a parameter without an entry gives 0.
int TimbreFieldValue(const Bytes& timbre, int parameter);

// Stores a change (hi, lo) into the field; the other bits of its byte keep their values. False,
// and nothing written, when the section does not reach the field.
bool StoreTimbreField(Bytes& timbre, const TimbreField& field, int hi, int lo);

}  // namespace qorvane
