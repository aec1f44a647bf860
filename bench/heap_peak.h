#pragma once
// The most heap the benchmark binary held at once since the last reset: the global allocation
// functions of the benchmarks count what they hand out.
#include <cstddef>

namespace qorvane {

// Starts a new measure from what is held now.
void ResetHeapPeak();
// The most bytes held above the measure's start.
size_t HeapPeakSinceReset();

}  // namespace qorvane
