#pragma once
// Reproducible filler data for tests and benchmarks: the same seed gives the same bytes.
#include <random>

#include "core/bytes.h"

namespace qorvane {

inline Bytes RandomBytes(size_t n, unsigned seed) {
    std::mt19937 rng(seed);
    Bytes b(n, '\0');
    for (char& c : b) c = static_cast<char>(rng() & 0xFF);
    return b;
}

}  // namespace qorvane
