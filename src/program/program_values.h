#pragma once
// The value conventions of Program parameter changes: how a ParamValuePair (hi, lo) becomes a
// stored byte or bit field, and how a stored byte is shown.

namespace qorvane {

// hi x 128 + lo: the 14-bit value of a pair.
inline int PairValue(int hi, int lo) {
    return hi * 128 + lo;
}

// Signed: the byte becomes lo + 128 when hi > 0, else lo (the 8-bit two's complement).
inline int SignedStored(int hi, int lo) {
    return (hi > 0 ? lo + 128 : lo) & 0xFF;
}
// The signed value of a stored byte.
inline int SignedOfByte(int b) {
    return b >= 128 ? b - 256 : b;
}

// Three-state: a two-bit field holding -1 (stored as 3), 0 or 1.
inline int ThreeStateStored(int hi, int lo) {
    return hi > 0 ? 3 : (lo & 3);
}
inline int ThreeStateShown(int field) {
    return field == 3 ? -1 : field;
}

// An envelope level byte as the graphs hold it: the signed level - 99.
inline int GraphLevelOfByte(int b) {
    return b < 100 ? b - 99 : b - 355;
}

}  // namespace qorvane
