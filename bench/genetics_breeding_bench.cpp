#include <benchmark/benchmark.h>

#include "app/app_state.h"
#include "support/random_bytes.h"
#include "tools/genetics_breeding.h"

namespace qorvane {
namespace {

// One "Mix" run: 128 kids with every one of the 31 groups bred, one draw per bred field.
// Target: under 5 ms.
void BM_BreedKidsMix(benchmark::State& st) {
    AppState state;
    SetUpModel(state, "99");
    GeneticsState g;
    g.ParentPrograms = {RandomBytes(444, 1), RandomBytes(444, 2)};
    g.Draw = MakeSeededUniformSource(42);
    for (auto _ : st) {
        BreedKids(g, state.model, BreedMix);
        benchmark::DoNotOptimize(g.KidRecords[127].data());
    }
}
BENCHMARK(BM_BreedKidsMix)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace qorvane
