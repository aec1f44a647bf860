#pragma once
// The exact bytes of a parameter change as the effect editor's tests expect them on the wire
// (global channel 1): F0 42 30 63 41 mode 00 page 00 parameter hi lo F7.
#include "core/bytes.h"

namespace qorvane {

inline Bytes ParameterChangeBytes(int mode, int page, int parameter, int hi, int lo) {
    return MakeBytes(
        {0xF0, 0x42, 0x30, 0x63, 0x41, mode, 0x00, page, 0x00, parameter, hi, lo, 0xF7});
}

}  // namespace qorvane
