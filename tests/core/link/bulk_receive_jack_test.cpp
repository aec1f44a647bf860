// "Receive All Data" through the real JACK transport: the system's RtMidi transport on one side,
// a JACK client standing for the instrument on the other, answering every request from the
// simulated instrument's memory at the speed of a MIDI cable. The run takes as long as the cable
// needs (some four minutes) and reports its time beside that wire time. CI starts a JACK server
// with the dummy driver (scripts/test.sh); elsewhere the test skips when none is running. Under
// the sanitizers it is left out: it times the cable, which they would not change. The time of
// each round trip against the server's period is the benchmark's (bench/).
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>

#include "app/app_state.h"
#include "core/link/bulk_receive.h"
#include "support/jack_instrument.h"

namespace qorvane {
namespace {

using namespace std::chrono_literals;

bool InCi() {
    const char* ci = std::getenv("CI");
    return ci && std::string(ci) == "true";
}

TEST(BulkReceiveJack, TheWholeMemoryComesInThroughJack) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "timed in the plain build";
#endif
    JackInstrument far;
    std::string why;
    if (!far.Open("instrument " + std::to_string(getpid()), why)) {
        if (InCi()) FAIL() << "No JACK server is reachable (" << why << ")";
        GTEST_SKIP() << "No JACK server is reachable (" << why << ")";
    }
    far.instrument.FillMemory(1313);

    AppState state;
    SetUpModel(state, "99");
    InstallBulkReceiveHooks(state);
    // Within the test run's bound of 10 minutes.
    const JackReceiveRun run = ReceiveWholeMemoryThroughJack(
        state, far, "DU Sondrel receive " + std::to_string(getpid()), 9min);
    ASSERT_EQ(run.error, "");
    EXPECT_TRUE(run.finished) << "the job did not finish within nine minutes";

    EXPECT_FALSE(state.bulk.receive.WindowOpen);
    const InstrumentMemory& theirs = far.instrument.memory;
    bool same = state.EditorMemory.GlobalRecord == theirs.global;
    for (int b = 0; b < 4; ++b)
        for (int n = 0; n < 128; ++n)
            same = same && state.EditorMemory.ProgramStore[b][n] == theirs.programs[b][n];
    for (int b = 0; b < 3; ++b)
        for (int n = 0; n < 128; ++n)
            same = same && state.EditorMemory.CombinationStore[b][n] == theirs.combinations[b][n];
    for (int k = 0; k < 24; ++k)
        same = same && state.EditorMemory.DrumKitStore[k] == theirs.kits[k];
    for (int n = 0; n < 216; ++n)
        same = same && state.EditorMemory.PatternStore[5 + n] == theirs.patterns[n];
    EXPECT_TRUE(same) << "the system's memory differs from the instrument's";

    const double wire = run.WireSeconds();
    std::printf(
        "Whole-memory receive through JACK: %.1f s for %zu bytes (%zu requested, %zu "
        "answered); wire time at 3,125 bytes/s: %.1f s; %zu round trips, each %.1f ms beyond "
        "the cable and the instrument's answer time (%.2f periods of %.1f ms)\n",
        run.seconds, run.bytesIn + run.bytesOut, run.bytesIn, run.bytesOut, wire, run.requests,
        run.OverheadPerRoundTrip() * 1000, run.OverheadPerRoundTrip() / run.cycleSeconds,
        run.cycleSeconds * 1000);
    if (run.failedSends)
        std::printf("The transport reported %zu requests not sent whole; the first: %s\n",
                    run.failedSends, run.failure.c_str());
    RecordProperty("receive_all_seconds", std::to_string(run.seconds));
    RecordProperty("receive_all_wire_seconds", std::to_string(wire));
    EXPECT_GE(run.seconds, wire * 0.95) << "faster than the cable would carry it";
}

}  // namespace
}  // namespace qorvane
