#include <benchmark/benchmark.h>

#include <memory>

#include "app/app_state.h"
#include "core/global/clipboards.h"
#include "library/effect_library.h"
#include "combination/combination_bundle.h"
#include "library/combination_library.h"
#include "library/flat_library.h"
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

// A drum sound library file of 50,000 sounds (5.6 MB), labels varied in their first characters.
Bytes DrumSoundLibraryFile(int count) {
    Bytes file;
    file.reserve(static_cast<size_t>(count) * 112);
    unsigned seed = 11;
    for (int i = 0; i < count; ++i) file += RandomBytes(112, seed++);
    return file;
}

// Load of the 50,000 sounds. Aim: under 50 ms.
void BM_LoadDrumSoundLibrary(benchmark::State& st) {
    TempFolder folder;
    folder.Put("big.dtl", DrumSoundLibraryFile(50000));
    // Each load replaces the whole list, so one state serves every round.
    AppState state;
    for (auto _ : st) {
        Load_Lib_Files(state, state.library.DrumSoundLibrary, folder.File("big.dtl"));
        benchmark::DoNotOptimize(state.library.DrumSoundLibrary.Entries.size());
    }
}
BENCHMARK(BM_LoadDrumSoundLibrary)->Unit(benchmark::kMillisecond);

// Sort of the 50,000 sounds by their labels. Aim: under 100 ms.
void BM_SortDrumSoundLibrary(benchmark::State& st) {
    AppState state;
    const std::vector<Bytes> entries = *ReadFlatLibraryFile(DrumSoundLibraryFile(50000), 112);
    for (auto _ : st) {
        st.PauseTiming();
        state.library.DrumSoundLibrary.Entries = entries;
        st.ResumeTiming();
        SortFlatLibrary(state, state.library.DrumSoundLibrary);
    }
}
BENCHMARK(BM_SortDrumSoundLibrary)->Unit(benchmark::kMillisecond);

// 1,000 Paste Adds into the middle of a library of 5,000 sounds. Aim: under 50 ms.
void BM_PasteAddIntoTheMiddle(benchmark::State& st) {
    AppState state;
    const std::vector<Bytes> entries = *ReadFlatLibraryFile(DrumSoundLibraryFile(5000), 112);
    CopyDrumSoundToClipboard(state, entries.front());
    for (auto _ : st) {
        st.PauseTiming();
        state.library.DrumSoundLibrary.Entries = entries;
        st.ResumeTiming();
        int current = 2500;
        for (int i = 0; i < 1000; ++i)
            current = PasteToLib(state, state.library.DrumSoundLibrary, current);
        benchmark::DoNotOptimize(current);
    }
}
BENCHMARK(BM_PasteAddIntoTheMiddle)->Unit(benchmark::kMillisecond);

// An effect library file of 40,000 effect systems (5.9 MB). Aim: under 50 ms.
void BM_LoadEffectLibrary(benchmark::State& st) {
    TempFolder folder;
    Bytes file;
    file.reserve(40000u * 148u);
    for (unsigned seed = 0; seed < 40000; ++seed) file += RandomBytes(148, seed);
    folder.Put("big.lfx", file);
    AppState state;
    for (auto _ : st) {
        Load_Lib_Files(state, state.library.EffectLibrary, folder.File("big.lfx"));
        benchmark::DoNotOptimize(state.library.EffectLibrary.Entries.size());
    }
}
BENCHMARK(BM_LoadEffectLibrary)->Unit(benchmark::kMillisecond);

// A listed bank's 128 effect systems dragged into the middle of a library of 5,000. Aim: under
// 20 ms.
void BM_DragBankIntoEffectLibrary(benchmark::State& st) {
    AppState state;
    for (int n = 0; n < 128; ++n)
        state.EditorMemory.ProgramStore[0][static_cast<size_t>(n)] =
            RandomBytes(444, static_cast<unsigned>(n));
    ListEffectBank(state, EffectBankKind::Program, 0);
    std::vector<Bytes> entries;
    for (unsigned seed = 0; seed < 5000; ++seed) entries.push_back(RandomBytes(148, seed));
    for (auto _ : st) {
        st.PauseTiming();
        state.library.EffectLibrary.Entries = entries;
        st.ResumeTiming();
        benchmark::DoNotOptimize(InsertAllSourceEntries(state, 1, 2500));
    }
}
BENCHMARK(BM_DragBankIntoEffectLibrary)->Unit(benchmark::kMillisecond);
// A combination library file of 5,000 combinations, each carrying the programs of its eight
// timbres (about 20 MB), spread over the 16 categories.
Bytes CombinationLibraryFile(int count) {
    Bytes file;
    file.reserve(static_cast<size_t>(count) * 4084);
    unsigned seed = 13;
    for (int i = 0; i < count; ++i) {
        Bytes bundle = RandomBytes(352, seed++);
        SetByte(bundle, 119, i % 16);
        for (int t = 0; t < 8; ++t) bundle += MakeBundleBlock(t, RandomBytes(444, seed++));
        file += MakeCombinationArrangement(i, bundle);
    }
    return file;
}

// Load of the 5,000 combinations. Aim: under 250 ms.
void BM_LoadCombinationLibrary(benchmark::State& st) {
    TempFolder folder;
    folder.Put("big.tlc", CombinationLibraryFile(5000));
    for (auto _ : st) {
        st.PauseTiming();
        auto state = std::make_unique<AppState>();
        st.ResumeTiming();
        Load_Lib_Files(*state, LibraryKind::Combination, folder.File("big.tlc"));
        benchmark::DoNotOptimize(state->library.combination.CombinationLibrary[5].Count());
    }
}
BENCHMARK(BM_LoadCombinationLibrary)->Unit(benchmark::kMillisecond);

// Save of those 5,000 combinations to a file. Aim: under 150 ms.
void BM_SaveCombinationLibrary(benchmark::State& st) {
    TempFolder folder;
    folder.Put("big.tlc", CombinationLibraryFile(5000));
    AppState state;
    Load_Lib_Files(state, LibraryKind::Combination, folder.File("big.tlc"));
    state.library.combination.LibraryFileName = folder.File("saved.tlc");
    for (auto _ : st) benchmark::DoNotOptimize(SaveLibrary(state, LibraryKind::Combination, {}));
}
BENCHMARK(BM_SaveCombinationLibrary)->Unit(benchmark::kMillisecond);

// A 3 MB combination library file flooded with tags: one opening tag, then closing tags only,
// where a reader that looks for the next opening tag from every closing tag would scan the rest
// of the file half a million times. Aim: under 50 ms.
void BM_ReadTagFloodedCombinationLibrary(benchmark::State& st) {
    Bytes file = ">c_arr";
    file.reserve(3u << 20);
    while (file.size() + 6 <= (3u << 20)) file += "<c_arr";
    AppState state;
    for (auto _ : st) {
        std::string refusal;
        benchmark::DoNotOptimize(ReadCombinationLibraryFile(file, state.model, &refusal));
    }
}
BENCHMARK(BM_ReadTagFloodedCombinationLibrary)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace qorvane
