#pragma once
// The value conventions of Program parameter changes beyond those every editor shares: how a
// ParamValuePair (hi, lo) becomes a stored bit field, and how a stored byte is shown.
#include "core/param_values.h"

namespace qorvane {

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
