#include <benchmark/benchmark.h>

#include "combination/combination_bundle.h"
#include "core/model/initial_records.h"

namespace qorvane {
namespace {

// A 1,000-item arrangement of full bundles (about 4 MB), every item read in order, as opening an
// arrangement file does. Aim: under 50 ms.
void BM_ReadEveryArrangementItem(benchmark::State& st) {
    Bytes bundle = MakeInitialCombination();
    for (int t = 0; t < 8; ++t) bundle += MakeBundleBlock(t, MakeInitialProgram());
    Bytes text;
    for (int n = 0; n < 1000; ++n) text += MakeCombinationArrangement(n, bundle);
    st.counters["MB"] = static_cast<double>(text.size()) / 1e6;
    for (auto _ : st) {
        std::vector<Bytes> items = ReadArrangementItems(text);
        if (items.size() != 1000) st.SkipWithError("items lost");
        benchmark::DoNotOptimize(items);
    }
}
BENCHMARK(BM_ReadEveryArrangementItem)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace qorvane
