#include <benchmark/benchmark.h>

#include <random>

#include "core/app_state.h"
#include "core/working_data_files.h"
#include "support/temp_folder.h"

namespace qorvane {
namespace {

Bytes RandomData(size_t n, unsigned seed) {
    std::mt19937 rng(seed);
    Bytes b(n, '\0');
    for (char& c : b) c = static_cast<char>(rng() & 0xFF);
    return b;
}

// Start-up with every working data file present in raw form, the factory files included:
// about 625 KB to check, read and store.
void BM_LoadWorkingDataFiles(benchmark::State& st) {
    TempFolder folder;
    unsigned seed = 1;
    for (int b = 0; b <= 4; ++b)
        folder.Put("tleprg" + std::to_string(b) + ".dat", RandomData(56832, seed++));
    for (int b = 0; b < 3; ++b)
        folder.Put("tlecmb" + std::to_string(b) + ".dat", RandomData(45056, seed++));
    folder.Put("tleglb.dat", RandomData(850, seed++));
    folder.Put("tlearp.dat", RandomData(69120, seed++));
    folder.Put("tledrk.dat", RandomData(98688, seed++));
    folder.Put("romdrk.dat", RandomData(37008, seed++));

    AppState state;
    SetUpModel(state, "99");
    for (auto _ : st) {
        LoadWorkingDataFiles(state, folder.path());
        benchmark::DoNotOptimize(state.EditorMemory.ProgramStore[4][127].data());
    }
}
BENCHMARK(BM_LoadWorkingDataFiles)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace qorvane
