#pragma once
// The value conventions of parameter changes that every editor shares: how a ParamValuePair
// (hi, lo) becomes a stored byte, and how a stored byte is read back as a signed value.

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

}  // namespace qorvane
