/*
 * Times packing into seven-bit form and unpacking again, over random bytes of the sizes given at
 * registration.
 */
#include <benchmark/benchmark.h>

#include <random>

#include "core/link/seven_bit_packing.h"

namespace qorvane {
namespace {

Bytes RandomData(size_t n) {
    // The fixed seed repeats the same bytes on every run, which keeps timings comparable.
    std::mt19937 rng(1);
    Bytes b(n, '\0');
    for (char& c : b) c = static_cast<char>(rng() & 0xFF);
    return b;
}

void BM_Pack(benchmark::State& st) {
    Bytes data = RandomData(static_cast<size_t>(st.range(0)));
    for (auto _ : st) benchmark::DoNotOptimize(EnCodeDoziLargeData(data));
    st.SetBytesProcessed(static_cast<int64_t>(st.iterations()) * st.range(0));
}

void BM_Unpack(benchmark::State& st) {
    // Packed once before the loop, so only unpacking is timed.
    Bytes packed = EnCodeDoziLargeData(RandomData(static_cast<size_t>(st.range(0))));
    Bytes out;
    for (auto _ : st) {
        DeCodeDoziLargeData(packed, out);
        benchmark::DoNotOptimize(out.data());
    }
    // Counts the size before packing, not packed.size(), so the rate compares with BM_Pack's.
    st.SetBytesProcessed(static_cast<int64_t>(st.iterations()) * st.range(0));
}

// The drum kit block (98,688 bytes) and one program bank (56,832 bytes).
BENCHMARK(BM_Pack)->Arg(98688)->Arg(56832);
BENCHMARK(BM_Unpack)->Arg(98688)->Arg(56832);

}  // namespace
}  // namespace qorvane
