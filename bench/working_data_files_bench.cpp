#include <benchmark/benchmark.h>

#include "app/app_state.h"
#include "core/files/working_data_files.h"
#include "support/random_bytes.h"
#include "support/temp_folder.h"

namespace qorvane {
namespace {

// Start-up with every working data file present in raw form, the factory files included:
// about 625 KB to check, read and store.
void BM_LoadWorkingDataFiles(benchmark::State& st) {
    TempFolder folder;
    unsigned seed = 1;
    for (int b = 0; b <= 4; ++b)
        folder.Put("tleprg" + std::to_string(b) + ".dat", RandomBytes(56832, seed++));
    for (int b = 0; b < 3; ++b)
        folder.Put("tlecmb" + std::to_string(b) + ".dat", RandomBytes(45056, seed++));
    folder.Put("tleglb.dat", RandomBytes(850, seed++));
    folder.Put("tlearp.dat", RandomBytes(69120, seed++));
    folder.Put("tledrk.dat", RandomBytes(98688, seed++));
    folder.Put("romdrk.dat", RandomBytes(37008, seed++));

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
