#include <benchmark/benchmark.h>

#include <algorithm>

#include "app/app_state.h"
#include "heap_peak.h"
#include "core/files/file_reader.h"
#include "library/pcg_editing.h"
#include "library/pcg_file.h"
#include "library/pcg_import.h"
#include "library/trm_documents.h"
#include "support/pcg_builder.h"
#include "support/temp_folder.h"

namespace qorvane {
namespace {

// 20-byte heads of empty banks whose sizes chain, `bytes` of them.
Bytes EmptyBankHeads(size_t bytes) {
    Bytes head = "PBK1";
    PcgFileBuilder::PutFour(head, 12);
    head += Bytes(12, '\0');
    Bytes heads;
    heads.reserve(bytes);
    while (heads.size() + head.size() <= bytes) heads += head;
    return heads;
}

// Program banks' heads 21 bytes apart, each with the size of a whole bank and its fields, then
// a letter that makes another writer's head of the next one: `bytes` of them. The densest shape
// of heads, two every 21 bytes, whose sizes fit but place nothing.
Bytes WholeBankHeads(size_t bytes) {
    Bytes head = "PBK1";
    PcgFileBuilder::PutFour(head, 128 * 444);
    PcgFileBuilder::PutFour(head, 128);
    PcgFileBuilder::PutFour(head, 444);
    head += Bytes(4, '\0') + "X";
    Bytes heads;
    heads.reserve(bytes);
    while (heads.size() + head.size() <= bytes) heads += head;
    return heads;
}

// A full file of this model's layout (0), a 2 MB one of the five-insert-effect layout with 13
// program and 13 combination banks (1), the full file with a head of 16 bytes and another
// writer's note, its text naming our identifiers, before every chunk (2), the 2 MB file with
// its chunks in containers, one bank in three empty (3), an 8 MB one of 13 program and 13
// combination banks and 1,500 kits (4), and an 8.9 MB one dense with heads: empty banks' heads
// whose sizes chain, bare and inside another writer's note, then global data (5), and an 8 MB one
// of a whole program bank, then program banks' heads 21 bytes apart whose sizes are a whole
// bank's, then global data (6).
Bytes PcgFile(int kind) {
    PcgFileBuilder b;
    if (kind == 6) {
        const Bytes first = b.Programs(1).Build();
        PcgFileBuilder rest;
        rest.Global();
        return first + WholeBankHeads(8'000'000) + rest.Build().substr(32);
    }
    if (kind == 5) {
        b.Global();
        const Bytes note = EmptyBankHeads(4'450'000);
        Bytes file = "PCG1";
        file += static_cast<char>(99);
        file += Bytes(11, '\0') + EmptyBankHeads(4'450'000) + "NOTE";
        PcgFileBuilder::PutFour(file, note.size());
        return file + note + b.Build().substr(32);
    }
    if (kind == 4) {
        b.product = 80;
        b.Programs(13).Combinations(13).Kits(500).Kits(500).Kits(500).Patterns(500).Global();
        return b.Build();
    }
    if (kind == 1 || kind == 3) {
        b.product = 80;
        b.Programs(13).Combinations(13).Kits(64).Kits(64).Patterns(216).Global();
        if (kind == 3) {
            b.InContainers();
            for (size_t i = 1; i < 26; i += 3) b.chunks[i].dataLength = 0;
        }
    } else {
        b.Programs(4).Combinations(3).Kits(24).Patterns(216).Global();
    }
    if (kind == 2) {
        b.ShortHead();
        for (size_t i = b.chunks.size(); i-- > 0;)
            b.chunks.insert(b.chunks.begin() + static_cast<long>(i),
                            {"NOTE", 2000, 0, "Index: PBK1 CBK1 DBK1 ABK1 GLB1"});
    }
    return b.Build();
}

// Reads the file from disk and opens it as the RIV Ezidivi does. The 8 MB file must open in
// under 40 ms, the 8.9 MB one dense with empty banks' heads in under 150 ms, and the one with two
// heads every 21 bytes in time that grows with the file alone; "heap/file" is the most memory
// the opening holds at once besides the content read, the image's copy of the file included,
// for each byte of the file: under 2 for every file.
void BM_OpenPcgImage(benchmark::State& st) {
    AppState state;
    SetUpModel(state, "99");
    TempFolder folder;
    folder.Put("song.pcg", PcgFile(static_cast<int>(st.range(0))));
    const std::string path = folder.File("song.pcg");
    const long length = GetFileLength(path);
    size_t heap = 0;
    for (auto _ : st) {
        std::optional<Bytes> content = ReadFileOfAcceptedLength(path, {length});
        state.library.PcgImage = PcgImage();
        ResetHeapPeak();
        benchmark::DoNotOptimize(OpenPcgImage(state, *content));
        heap = std::max(heap, HeapPeakSinceReset());
    }
    st.counters["heap/file"] = static_cast<double>(heap) / static_cast<double>(length);
    st.SetLabel(std::to_string(length) + " bytes");
}
BENCHMARK(BM_OpenPcgImage)->DenseRange(0, 6)->Unit(benchmark::kMillisecond);

// Reads the file from disk into a Bank Manager document.
void BM_ReadPcgIntoTrmDocument(benchmark::State& st) {
    AppState state;
    SetUpModel(state, "99");
    TempFolder folder;
    folder.Put("song.pcg", PcgFile(static_cast<int>(st.range(0))));
    const std::string path = folder.File("song.pcg");
    const long length = GetFileLength(path);
    for (auto _ : st) {
        std::optional<Bytes> content = ReadFileOfAcceptedLength(path, {length});
        benchmark::DoNotOptimize(
            ReadPcgIntoTrmDocument(state, state.library.TrmDocuments[1], *content));
    }
    st.SetLabel(std::to_string(length) + " bytes");
}
BENCHMARK(BM_ReadPcgIntoTrmDocument)->DenseRange(0, 6)->Unit(benchmark::kMillisecond);

// Four banks of `EditorMemory` put into a five-insert-effect image (each record widened), then
// the whole file saved: the musician waits for this at the RIV Ezidivi; it must stay well
// under 50 ms.
void BM_PutFourBanksAndSavePcg(benchmark::State& st) {
    AppState state;
    SetUpModel(state, "99");
    TempFolder folder;
    PcgFileBuilder b;
    b.product = 80;
    b.Programs(4).Combinations(3).Kits(64).Patterns(216).Global();
    OpenPcgImage(state, b.Build());
    const std::string path = folder.File("out.pcg");
    const PcgFileChooser choose = [&path](std::string& name) {
        name = path;
        return true;
    };
    for (auto _ : st) {
        for (int bank = 0; bank < 4; ++bank) {
            state.library.SelectedPcgBank = bank;
            benchmark::DoNotOptimize(PutPcgProgramBank(state, EditorProgramBankData(state, bank)));
        }
        benchmark::DoNotOptimize(SavePcgComponent(state, PcgWholeFile, choose));
    }
    st.SetLabel(std::to_string(state.library.PcgImage.FileData.size()) + " bytes");
}
BENCHMARK(BM_PutFourBanksAndSavePcg)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace qorvane
