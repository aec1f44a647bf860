#include <benchmark/benchmark.h>

#include <QApplication>

#include "app/app_state.h"
#include "library/program_library.h"
#include "library/ui/lib_prg.h"
#include "library/ui/library_grid.h"
#include "support/random_bytes.h"

namespace qorvane {
namespace {

// The windows need an application; offscreen unless the caller chose a platform. It lives until
// the process ends (destroyed at exit, after the benchmark library's own statics, it crashed).
void EnsureApplication() {
    static int argc = 1;
    static char name[] = "qorvane_bench";
    static char* argv[] = {name, nullptr};
    if (QApplication::instance()) return;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    new QApplication(argc, argv);
}

// 40,000 different programs of one category loaded into the program library while that
// category is shown: the grid fills in one pass. Aim: under 500 ms on the release build.
void BM_LibraryGridFill(benchmark::State& st) {
    EnsureApplication();
    std::vector<Bytes> programs;
    for (unsigned i = 0; i < 40000; ++i) {
        Bytes record = RandomBytes(444, i + 1);
        SetByte(record, 111, 5);
        programs.push_back(std::move(record));
    }
    for (auto _ : st) {
        st.PauseTiming();
        auto state = std::make_unique<AppState>();
        auto window = std::make_unique<Lib_PRG>(*state);
        window->resize(980, 620);
        window->show();
        ShowProgramCategory(*state, 5);
        st.ResumeTiming();
        SortItOut(*state, programs);
        QApplication::processEvents();  // the one repaint
        benchmark::DoNotOptimize(window->GridX()->rowCount());
        st.PauseTiming();
        if (window->GridX()->rowCount() != 40000) st.SkipWithError("the grid is not filled");
        window.reset();
        state.reset();
        st.ResumeTiming();
    }
}
BENCHMARK(BM_LibraryGridFill)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
}  // namespace qorvane
