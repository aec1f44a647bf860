#include <benchmark/benchmark.h>

#include "core/app_state.h"
#include "library/program_library.h"
#include "support/random_bytes.h"
#include "support/temp_folder.h"

namespace qorvane {
namespace {

// A library file of 10,000 different programs, all of one category, so that every add is
// checked against a list that keeps growing. Aim: under 100 ms.
Bytes OneCategoryLibrary(int count) {
    Bytes file;
    unsigned seed = 7;
    for (int i = 0; i < count; ++i) {
        Bytes record = RandomBytes(444, seed++);
        SetByte(record, 111, 5);
        file += record;
    }
    return file;
}

void BM_LoadLibFiles(benchmark::State& st) {
    TempFolder folder;
    folder.Put("big.tlp", OneCategoryLibrary(10000));
    for (auto _ : st) {
        AppState state;
        Load_Lib_Files(state, folder.File("big.tlp"));
        benchmark::DoNotOptimize(state.library.program.ProgramLibrary[5].Count());
    }
}
BENCHMARK(BM_LoadLibFiles)->Unit(benchmark::kMillisecond);

// Sort of those 10,000 programs by name. Aim: under 50 ms.
void BM_SortLibrary(benchmark::State& st) {
    AppState state;
    const std::vector<Bytes> records = *ReadProgramLibraryFile(OneCategoryLibrary(10000), state.model);
    SortItOut(state, records);
    ShowProgramCategory(state, 5);
    for (auto _ : st) {
        st.PauseTiming();
        // Every round sorts the file order again, not an already sorted list.
        state.library.program.ProgramLibrary[5].Edit() = records;
        st.ResumeTiming();
        SortShownCategory(state);
    }
}
BENCHMARK(BM_SortLibrary)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace qorvane
