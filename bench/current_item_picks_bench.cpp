#include <benchmark/benchmark.h>

#include <random>

#include "core/link/bulk_receive.h"
#include "program/program_banks.h"
#include "support/link_rig.h"
#include "support/timed_line.h"

namespace qorvane {
namespace {

// A held arrow key in the program grid: 50 picks, ten a second, against an instrument whose
// answers (some 165 ms each) take the cable's time. Counted in the line's own time, not the
// machine's: `lag_ms` is how long after the last pick the editor first shows that program,
// `settled_ms` how long until nothing more is asked or awaited, and `requests` the current
// program requests sent for the 50 picks. With `damageOneIn` set, answers are damaged (and, a
// quarter as often each, lost or suspected) at random.
void BM_HeldKeyPicksAtCableRate(benchmark::State& st) {
    const int damageOneIn = static_cast<int>(st.range(0));
    double lag = 0;
    double settled = 0;
    double requests = 0;
    int runs = 0;
    std::mt19937 random(7);
    for (auto _ : st) {
        LinkRig rig;
        InstallBulkReceiveHooks(rig.state);
        rig.instrument.FillMemory(11);
        rig.state.CurrentMode = ModeProgramPlay;
        rig.InMode(ModeProgramPlay);
        TimedLine line(rig);
        if (damageOneIn > 0)
            line.fate = [&](int) {
                const unsigned draw = random() % static_cast<unsigned>(4 * damageOneIn);
                return draw < 4    ? TimedLine::Fate::Damaged
                       : draw == 4 ? TimedLine::Fate::Lost
                       : draw == 5 ? TimedLine::Fate::Suspect
                                   : TimedLine::Fate::Whole;
            };
        for (int k = 0; k < 50; ++k) {
            line.Run(k * 100 - line.NowMs());
            SelectProgram(rig.state, 1, k);
        }
        const Bytes& last = rig.instrument.memory.programs[1][49];
        lag += line.RunUntil([&] { return rig.state.EditorMemory.CurrentProgramRecord == last; },
                             60000);
        settled +=
            line.RunUntil([&] { return SingleRequestsSettled(rig.state) && line.Idle(); }, 60000);
        for (const Bytes& m : rig.transport.Sent()) requests += GetByte(m, 5) == 0x10;
        ++runs;
    }
    st.counters["lag_ms"] = lag / runs;
    st.counters["settled_ms"] = (lag + settled) / runs;
    st.counters["requests"] = requests / runs;
}
BENCHMARK(BM_HeldKeyPicksAtCableRate)->Arg(0)->Arg(10)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace qorvane
