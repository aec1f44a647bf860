#include <benchmark/benchmark.h>

#include "app/app_state.h"
#include "library/all_data_file.h"
#include "library/data_file_loader.h"
#include "library/trm_documents.h"
#include "support/temp_folder.h"
#include "support/trm_documents_fill.h"

namespace qorvane {
namespace {

// A full document (four program banks, three combination banks, kits, patterns and global
// data) into one 531,332-byte all-data file.
void BM_BuildTrmFile(benchmark::State& st) {
    AppState state;
    SetUpModel(state, "99");
    SynthMemory document = FilledTrmDocument(state, 1);
    for (auto _ : st) benchmark::DoNotOptimize(BuildTrmFile(state, document));
}
BENCHMARK(BM_BuildTrmFile)->Unit(benchmark::kMillisecond);

// The same file loaded from disk into a Bank Manager document.
void BM_LoadAllDataFile(benchmark::State& st) {
    AppState state;
    SetUpModel(state, "99");
    TempFolder folder;
    state.ProgramFolder = folder.path();
    folder.Put("full.tle", BuildTrmFile(state, FilledTrmDocument(state, 2)));
    const std::string path = folder.File("full.tle");
    for (auto _ : st) {
        bool ok = LoadDataFile(state, state.library.TrmDocuments[1], 0, LoadAllData, path);
        benchmark::DoNotOptimize(ok);
    }
}
BENCHMARK(BM_LoadAllDataFile)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace qorvane
