#include <benchmark/benchmark.h>

#include "app/app_state.h"
#include "core/model/name_tables.h"
#include "effects/codec/effect_blocks.h"
#include "effects/codec/effect_descriptors.h"
#include "paramlist/timbre_editor_lists.h"
#include "sequencer/song_editor.h"
#include "sequencer/song_record.h"

namespace qorvane {
namespace {

// The effect type with the most rows (24) among the types every slot takes.
int LongestEffectType() {
    int best = 1;
    for (int type = 1; type <= 89; ++type)
        if (EffectDescriptors().RowsOf(type).size() > EffectDescriptors().RowsOf(best).size())
            best = type;
    return best;
}

// A whole song with a 24-row effect in each of its three slots, refilled as every window
// refresh and transmit start does. Aim: under 0.5 ms.
void BM_FillSequencerParameterList(benchmark::State& st) {
    AppState state;
    SetUpModel(state, "99");
    BuildProgramNameTables(state.names);
    BuildEffectTypeNames(state.names);
    state.CurrentMode = ModeSequencer;
    BuildSequencerParameterList(state);
    SetCurrentSong(state, MakeDefaultSong());
    const int type = LongestEffectType();
    for (int slot : {0, 5, 6}) {
        Bytes& block = state.song.EditBuffer.effectSlots[static_cast<size_t>(slot)];
        PutSpan(block, 1, DefaultEffectBlock(type));
    }
    st.counters["effect rows"] = static_cast<double>(EffectDescriptors().RowsOf(type).size());
    for (auto _ : st) {
        FillSequencerParameterList(state);
        benchmark::DoNotOptimize(state.paramLists.SequencerParameterList.Row(3548));
    }
}
BENCHMARK(BM_FillSequencerParameterList)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace qorvane
