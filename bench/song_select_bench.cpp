// Song Select on a large sequencer dump: the held message unpacked and searched for a name that
// lies near its end. Meant to stay well under 20 ms for 1 MB.
#include <benchmark/benchmark.h>

#include <random>

#include "core/link/seven_bit_packing.h"
#include "sequencer/song_select.h"

namespace qorvane {
namespace {

void BM_FindSongNearTheEnd(benchmark::State& st) {
    const size_t size = static_cast<size_t>(st.range(0));
    std::mt19937 rng(7);
    Bytes data(size, '\0');
    for (char& c : data) c = static_cast<char>(rng() & 0xFF);
    PutSpan(data, static_cast<long>(size) - SequencerSongSize + 1, PadName("LATE SONG"));
    const Bytes dump = MakeBytes({0xF0, 0x42, 0x30, 0x63, 0x48, 0, 0, 0, 0, 0}) +
                       EnCodeDoziData(data) + MakeBytes({0xF7});
    for (auto _ : st) {
        const SongSearchResult found = FindSong(UnpackSequencerData(dump), "LATE SONG");
        if (found.outcome != SongSearchOutcome::Found) st.SkipWithError("not found");
        benchmark::DoNotOptimize(found.song.data());
    }
    st.SetBytesProcessed(static_cast<int64_t>(st.iterations()) * st.range(0));
}

BENCHMARK(BM_FindSongNearTheEnd)->Arg(1 << 20)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace qorvane
