// Receive jobs through the real JACK transport: the system's RtMidi transport on one side, a
// JACK client standing for the instrument on the other, answering every request from the
// simulated instrument's memory at the speed of a MIDI cable. "Receive All Data" takes as long
// as the cable needs (some four minutes) and reports its time beside that wire time; on a busy
// machine at a short period, each kind of answer is received in some twenty to fifty seconds.
// CI starts a JACK server with the dummy driver (scripts/test.sh); elsewhere the tests skip when
// none is running. Under the sanitizers they are left out: they time the cable, which they would
// not change. The time of each round trip against the server's period is the benchmark's
// (bench/).
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ostream>
#include <string>

#include "app/app_state.h"
#include "core/link/bulk_receive.h"
#include "core/model/model_setup.h"
#include "support/jack_instrument.h"
#include "support/jack_test_conditions.h"
#include "support/message_recorder.h"

namespace qorvane {
namespace {

using namespace std::chrono_literals;

bool InCi() {
    const char* ci = std::getenv("CI");
    return ci && std::string(ci) == "true";
}

// The instrument on its JACK client, joined to the running server.
struct ReceiveThroughJackTest : ::testing::Test {
    void SetUp() override {
#if defined(__SANITIZE_ADDRESS__)
        GTEST_SKIP() << "timed in the plain build";
#endif
        std::string why;
        if (!far.Open("instrument " + std::to_string(getpid()), why)) {
            if (InCi()) FAIL() << "No JACK server is reachable (" << why << ")";
            GTEST_SKIP() << "No JACK server is reachable (" << why << ")";
        }
    }
    JackInstrument far;
};
using BulkReceiveJack = ReceiveThroughJackTest;

// How a received record differs from the instrument's: empty when equal.
std::string RecordDifference(const std::string& item, const Bytes& mine, const Bytes& theirs) {
    if (mine == theirs) return {};
    size_t first = 0;
    while (first < mine.size() && first < theirs.size() && mine[first] == theirs[first]) ++first;
    size_t differ = 0;
    size_t last = first;
    for (size_t i = 0; i < std::min(mine.size(), theirs.size()); ++i)
        if (mine[i] != theirs[i]) {
            ++differ;
            last = i;
        }
    return item + ": " + std::to_string(mine.size()) + " bytes against " +
           std::to_string(theirs.size()) + ", " + std::to_string(differ) + " differ, from byte " +
           std::to_string(first) + " to byte " + std::to_string(last);
}

// The first item a Receive All Data brought in that differs from the instrument's memory; empty
// when everything is equal.
std::string FirstMemoryDifference(const SynthMemory& mine, const InstrumentMemory& theirs) {
    std::string d = RecordDifference("global data", mine.GlobalRecord, theirs.global);
    for (int b = 0; b < 4; ++b)
        for (int n = 0; d.empty() && n < 128; ++n)
            d = RecordDifference("program " + BankLetter(b) + std::to_string(n),
                                 mine.ProgramStore[b][n], theirs.programs[b][n]);
    for (int b = 0; b < 3; ++b)
        for (int n = 0; d.empty() && n < 128; ++n)
            d = RecordDifference("combination " + BankLetter(b) + std::to_string(n),
                                 mine.CombinationStore[b][n], theirs.combinations[b][n]);
    for (int k = 0; d.empty() && k < 24; ++k)
        d = RecordDifference("kit " + std::to_string(k), mine.DrumKitStore[k], theirs.kits[k]);
    for (int n = 0; d.empty() && n < 216; ++n)
        d = RecordDifference("pattern " + std::to_string(n), mine.PatternStore[5 + n],
                             theirs.patterns[n]);
    return d;
}

TEST_F(BulkReceiveJack, TheWholeMemoryComesInThroughJack) {
    far.instrument.FillMemory(1313);

    AppState state;
    SetUpModel(state, "99");
    InstallBulkReceiveHooks(state);
    // Within the test run's bound of 10 minutes.
    const JackReceiveRun run = ReceiveWholeMemoryThroughJack(
        state, far, "DU Sondrel receive " + std::to_string(getpid()), 9min);
    ASSERT_EQ(run.error, "");
    EXPECT_TRUE(run.finished) << "the job did not finish within nine minutes";

    EXPECT_EQ(run.lastLine.find("stopped"), std::string::npos) << run.lastLine;
    EXPECT_EQ(FirstMemoryDifference(state.EditorMemory, far.instrument.memory), "");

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
    if (run.damagedAnswers || run.asksAgain)
        std::printf("%d damaged answers, %d requests asked again\n", run.damagedAnswers,
                    run.asksAgain);
    RecordProperty("receive_all_seconds", std::to_string(run.seconds));
    RecordProperty("receive_all_wire_seconds", std::to_string(wire));
    EXPECT_GE(run.seconds, wire * 0.95) << "faster than the cable would carry it";
}

// Receive jobs at 256 frames a period, every core kept busy by the test's own load for the whole
// run: answers that meet a lost cycle arrive damaged, are asked for again once the line is quiet
// (a whole bank or kind item by item), and the job still ends with every byte equal, nothing
// stopped and no message box. Each kind of
// answer is tried: 517-byte programs one by one, 4,709-byte kits one by one, all kits in one
// 112,796-byte answer, 376-byte patterns one by one, and one whole bank of 64,960 bytes. The time,
// the damaged answers and the requests asked again are printed.
struct BusyJob {
    const char* name;
    const char* what;  // as the printed line says it
    int job;
    bool smallDumps;
    int bank;
};

void PrintTo(const BusyJob& job, std::ostream* out) {
    *out << job.name;
}

struct BusyReceiveJack : ReceiveThroughJackTest, ::testing::WithParamInterface<BusyJob> {};

// The first item of what the job received that differs from the instrument's; empty when none.
std::string FirstDifference(const BusyJob& job, const SynthMemory& mine,
                            const InstrumentMemory& theirs) {
    if (job.job == ReceiveJob::ProgramBank) {
        for (int n = 0; n < 128; ++n)
            if (mine.ProgramStore[job.bank][n] != theirs.programs[job.bank][n])
                return "program " + BankLetter(job.bank) + std::to_string(n);
    } else if (job.job == ReceiveJob::UserDrumKits) {
        for (int k = 0; k < InstrumentMemory::UserKits; ++k)
            if (mine.DrumKitStore[k] != theirs.kits[k]) return "kit " + std::to_string(k);
    } else {
        for (int n = 0; n < InstrumentMemory::UserPatterns; ++n)
            if (mine.PatternStore[5 + n] != theirs.patterns[n])
                return "pattern " + std::to_string(n);
    }
    return {};
}

TEST_P(BusyReceiveJack, EveryByteArrivesAtAShortPeriodOnABusyMachine) {
    const BusyJob& job = GetParam();
    PeriodForTheRun period(far.peer, 256);
    ASSERT_EQ(period.Frames(), 256u) << "the server refused a period of 256 frames";
    far.instrument.FillMemory(2718);

    AppState state;
    SetUpModel(state, "99");
    InstallBulkReceiveHooks(state);
    MessageRecorder user;
    user.Install(state);
    state.bulk.receive.RecBank = job.bank;
    // The longest job, all kits in one answer, takes 36 s on the cable; the load stops by itself
    // with the job's time limit.
    const auto limit = 240s;
    const CpuLoad load(std::chrono::steady_clock::now() + limit);
    const JackReceiveRun run =
        ReceiveThroughJack(state, far, "DU Sondrel busy " + std::to_string(getpid()), job.job,
                           limit, job.smallDumps);
    ASSERT_EQ(run.error, "");
    EXPECT_TRUE(run.finished) << "the job did not end within four minutes: " << run.lastLine;
    EXPECT_EQ(run.lastLine.find("stopped"), std::string::npos) << run.lastLine;
    EXPECT_EQ(FirstDifference(job, state.EditorMemory, far.instrument.memory), "");
    EXPECT_TRUE(user.messages.empty()) << user.messages.front();
    std::printf(
        "Busy receive at %u frames (%s server, every core busy): %s in %.1f s (the answers' own "
        "time on the line %.1f s), %d damaged answers, %d requests asked again\n",
        period.Frames(), far.peer.Realtime() ? "real-time" : "sync-mode", job.what, run.seconds,
        run.answerSeconds, run.damagedAnswers, run.asksAgain);
    RecordProperty("busy_receive_seconds", std::to_string(run.seconds));
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, BusyReceiveJack,
    ::testing::Values(
        BusyJob{"ProgramsOneByOne", "program bank item by item", ReceiveJob::ProgramBank, true, 1},
        BusyJob{"KitsOneByOne", "drum kits one by one", ReceiveJob::UserDrumKits, true, 0},
        BusyJob{"AllKits", "all drum kits in one answer", ReceiveJob::UserDrumKits, false, 0},
        BusyJob{"PatternsOneByOne", "patterns one by one", ReceiveJob::UserPatterns, true, 0},
        BusyJob{"WholeBank", "one whole program bank", ReceiveJob::ProgramBank, false, 3}),
    [](const ::testing::TestParamInfo<BusyJob>& info) { return std::string(info.param.name); });

// Receive All Data on a busy desktop, run after run: 256 frames a period, every core under a load
// that comes and goes in bursts (0.4 s busy, 0.15 s idle) as other desktop programs make it. Cycles
// that start late come often then; every run still ends equal to the instrument, nothing stopped
// and no message box. Each run takes some four minutes, so the test runs only when
// QORVANE_JACK_STRESS_RUNS gives the number of runs (scripts/jack-stress.sh starts a real-time
// server and runs it); the time, the damaged answers and the requests asked again are printed.
using BurstyReceiveAllJack = ReceiveThroughJackTest;

TEST_F(BurstyReceiveAllJack, EveryRunEndsEqualToTheInstrument) {
    const char* wanted = std::getenv("QORVANE_JACK_STRESS_RUNS");
    const int runs = wanted ? std::atoi(wanted) : 0;
    if (runs <= 0) GTEST_SKIP() << "some four minutes a run: set QORVANE_JACK_STRESS_RUNS";
    PeriodForTheRun period(far.peer, 256);
    ASSERT_EQ(period.Frames(), 256u) << "the server refused a period of 256 frames";
    int equal = 0;
    for (int i = 1; i <= runs; ++i) {
        SCOPED_TRACE("run " + std::to_string(i));
        far.instrument.FillMemory(4000 + static_cast<uint32_t>(i));
        AppState state;
        SetUpModel(state, "99");
        InstallBulkReceiveHooks(state);
        MessageRecorder user;
        user.Install(state);
        // Within a run's bound of ten minutes; the load stops with it.
        const auto limit = 9min;
        const CpuLoad load(std::chrono::steady_clock::now() + limit, 400ms, 150ms);
        const JackReceiveRun run = ReceiveWholeMemoryThroughJack(
            state, far, "DU Sondrel bursts " + std::to_string(getpid()), limit);
        ASSERT_EQ(run.error, "");
        const std::string difference =
            FirstMemoryDifference(state.EditorMemory, far.instrument.memory);
        const bool same = difference.empty();
        equal += run.finished && same ? 1 : 0;
        EXPECT_TRUE(run.finished) << "the job did not end within nine minutes: " << run.lastLine;
        EXPECT_EQ(run.lastLine.find("stopped"), std::string::npos) << run.lastLine;
        EXPECT_EQ(difference, "");
        EXPECT_TRUE(user.messages.empty()) << user.messages.front();
        std::printf(
            "Bursty Receive All %d of %d at %u frames (%s server, bursts on every core): %.1f s "
            "(wire time %.1f s), %d damaged answers, %d requests asked again, %s\n",
            i, runs, period.Frames(), far.peer.Realtime() ? "real-time" : "sync-mode", run.seconds,
            run.WireSeconds(), run.damagedAnswers, run.asksAgain,
            !run.finished ? run.lastLine.c_str() : same ? "equal to the instrument" : "differing");
        std::fflush(stdout);
    }
    std::printf("Bursty Receive All: %d of %d runs ended equal to the instrument\n", equal, runs);
}

// A held arrow key in the program grid through JACK, on a busy desktop: ten picks a second at 256
// frames a period, every core under bursts of load (0.4 s busy, 0.15 s idle). One current program
// request is out at a time, so the editor follows within an answer or two of the last pick and
// ends on it, equal to the instrument, with no box. A run of 100 picks always runs;
// QORVANE_JACK_PICK_RUNS asks for more runs of 300. The lag after the last pick is printed.
using RapidPicksJack = ReceiveThroughJackTest;

TEST_F(RapidPicksJack, TheEditorEndsOnTheLastPickOnABusyDesktop) {
    const char* wanted = std::getenv("QORVANE_JACK_PICK_RUNS");
    const int more = wanted ? std::atoi(wanted) : 0;
    PeriodForTheRun period(far.peer, 256);
    ASSERT_EQ(period.Frames(), 256u) << "the server refused a period of 256 frames";
    int equal = 0;
    double worstLag = 0;
    for (int i = 0; i <= more; ++i) {
        const int picks = i == 0 ? 100 : 300;
        SCOPED_TRACE("run " + std::to_string(i) + " of " + std::to_string(picks) + " picks");
        far.instrument.FillMemory(5000 + static_cast<uint32_t>(i));
        AppState state;
        SetUpModel(state, "99");
        InstallBulkReceiveHooks(state);
        MessageRecorder user;
        user.Install(state);
        state.CurrentMode = ModeProgramPlay;
        const auto limit = std::chrono::seconds(picks / 10 + 60);
        const CpuLoad load(std::chrono::steady_clock::now() + limit, 400ms, 150ms);
        const JackPicksRun run = PicksThroughJack(
            state, far, "DU Sondrel picks " + std::to_string(getpid()), picks, 100ms, limit);
        ASSERT_EQ(run.error, "");
        EXPECT_TRUE(run.finished);
        EXPECT_TRUE(run.equal);
        EXPECT_TRUE(user.messages.empty()) << user.messages.front();
        equal += run.finished && run.equal && user.messages.empty() ? 1 : 0;
        worstLag = std::max(worstLag, run.lagSeconds);
        std::printf(
            "Rapid picks at %u frames (%s server, bursts on every core): %d picks, the editor "
            "showed the last %.2f s after it, %zu messages to the instrument, %zu suspected, %s\n",
            period.Frames(), far.peer.Realtime() ? "real-time" : "sync-mode", picks, run.lagSeconds,
            run.requests, run.suspected, run.equal ? "equal to the instrument" : "differing");
        std::fflush(stdout);
    }
    std::printf("Rapid picks: %d of %d runs ended equal with no box, longest lag %.2f s\n", equal,
                more + 1, worstLag);
}

}  // namespace
}  // namespace qorvane
