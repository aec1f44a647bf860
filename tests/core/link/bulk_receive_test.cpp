// The Receive window's job engine against the simulated instrument: which requests go out, in
// which order, and when the job ends.
#include "core/link/bulk_receive.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "bulk_rig.h"
#include "core/files/working_data_files.h"
#include "core/link/message_lengths.h"
#include "core/link/midi_ports.h"
#include "core/link/receive_dispatcher.h"
#include "core/link/sysex_messages.h"
#include "core/link/sysex_senders.h"
#include "core/link/timed_transmit.h"
#include "support/message_recorder.h"
#include "support/temp_folder.h"
#include "support/unwritable_folder.h"

namespace qorvane {
namespace {

struct BulkReceive : ::testing::Test {
    BulkReceive() { rig.instrument.FillMemory(31); }
    void Run(int job, bool smallDumps = true) {
        OpenReceiveWindow(rig.state, job);
        rig.state.bulk.receive.SmallDumps = smallDumps;
        Start_Receive(rig.state, job);
        rig.Pump();
    }
    ReceiveJobState& job() { return rig.state.bulk.receive; }
    BulkRig rig;
    SynthMemory& mem() { return rig.state.EditorMemory; }
    InstrumentMemory& theirs() { return rig.instrument.memory; }
};

TEST_F(BulkReceive, ProgramBankJobStartsAtRecBankAndEndsAfterItsLastProgram) {
    int closed = 0;
    rig.state.hooks.HideReceiveWindow = [&](CoreState&) { ++closed; };
    job().RecBank = 2;
    Run(ReceiveJob::ProgramBank);

    std::vector<Bytes> sent = rig.SentBodies();
    ASSERT_EQ(sent.size(), 128u);
    EXPECT_EQ(sent.front(), MakeBytes({0x1C, 0x22, 0x00, 0x00}));
    EXPECT_EQ(sent.back(), MakeBytes({0x1C, 0x22, 0x7F, 0x00}));
    for (int n = 0; n < 128; ++n) ASSERT_TRUE(mem().ProgramStore[2][n] == theirs().programs[2][n]);
    EXPECT_TRUE(mem().ProgramStore[3][0].empty());
    EXPECT_EQ(closed, 1);
    EXPECT_FALSE(job().WindowOpen);
    EXPECT_FALSE(job().ItemByItemFlag);
    EXPECT_EQ(job().ReceiveJobCode, 0);
    EXPECT_EQ(rig.receiveTexts[0], "Requesting Program Bank C");
    EXPECT_EQ(rig.receiveTexts[1], "Program - Bn: C Pr: 1 received...");
    EXPECT_EQ(rig.receiveTexts.back(), "Program - Bn: C Pr: 127 received...");
}

TEST_F(BulkReceive, AllProgramBanksStopsAfterTheLastProgramOfBankD) {
    job().ReceiveAllOfKindFlag = true;
    Run(ReceiveJob::ProgramBank);

    std::vector<Bytes> sent = rig.SentBodies();
    ASSERT_EQ(sent.size(), 4u * 128);
    for (int b = 0; b < 4; ++b)
        EXPECT_EQ(sent[b * 128], MakeBytes({0x1C, 0x20 + b, 0x00, 0x00})) << b;
    EXPECT_EQ(sent.back(), MakeBytes({0x1C, 0x23, 0x7F, 0x00}));
    EXPECT_FALSE(job().WindowOpen);
    EXPECT_FALSE(job().ReceiveAllOfKindFlag);
}

TEST_F(BulkReceive, CombinationBankJobGoesItemByItem) {
    job().RecBank = 1;
    Run(ReceiveJob::CombinationBank);
    ASSERT_EQ(rig.transport.Sent().size(), 128u);
    EXPECT_EQ(rig.SentBodies().front(), MakeBytes({0x1D, 0x21, 0x00, 0x00}));
    for (int n = 0; n < 128; ++n)
        ASSERT_TRUE(mem().CombinationStore[1][n] == theirs().combinations[1][n]);
    EXPECT_EQ(rig.receiveTexts[0], "Requesting Combi Bank B");
    EXPECT_EQ(rig.receiveTexts[5], "Combi - Bn: B Cm: 5 received...");
    EXPECT_FALSE(job().WindowOpen);
}

TEST_F(BulkReceive, ASingleProgramOutsideAJobIsStoredAndAsksForNothing) {
    rig.transport.Deliver(MidiInput::Instrument, BuildProgramDump(rig.instrument.Header(), 0x21, 5,
                                                                  theirs().programs[1][5]));
    rig.Pump();
    EXPECT_TRUE(mem().ProgramStore[1][5] == theirs().programs[1][5]);
    EXPECT_TRUE(rig.transport.Sent().empty());
}

TEST_F(BulkReceive, RepliesAfterTheWindowClosedAreStoredButContinueNothing) {
    OpenReceiveWindow(rig.state, ReceiveJob::ProgramBank);
    Start_Receive(rig.state, ReceiveJob::ProgramBank);
    CloseReceiveWindow(rig.state);
    rig.Pump();
    EXPECT_TRUE(mem().ProgramStore[0][0] == theirs().programs[0][0]);
    EXPECT_EQ(rig.transport.Sent().size(), 1u);
}

TEST_F(BulkReceive, UserDrumKitsWithoutSmallDumpsAskForAllKitsAtOnce) {
    int shown = 0;
    rig.state.hooks.ShowDrumKit = [&](CoreState& s) { shown += s.RefreshInProgress ? 1 : 100; };
    Run(ReceiveJob::UserDrumKits, false);
    EXPECT_EQ(rig.SentBodies(), (std::vector<Bytes>{MakeBytes({0x0D, 0x00, 0x00, 0x00})}));
    for (int k = 0; k < 24; ++k) ASSERT_TRUE(mem().DrumKitStore[k] == theirs().kits[k]);
    EXPECT_EQ(shown, 1);
    EXPECT_FALSE(job().WindowOpen);
    EXPECT_EQ(rig.receiveTexts.front(), "Requesting User Drum Kits... ");
}

TEST_F(BulkReceive, UserDrumKitsAndPatternsItemByItem) {
    Run(ReceiveJob::UserDrumKits);
    std::vector<Bytes> sent = rig.SentBodies();
    ASSERT_EQ(sent.size(), 24u);
    EXPECT_EQ(sent[23], MakeBytes({0x0D, 0x01, 23, 0x00}));
    // Each text names the 1-based number of the kit now asked for: kit 1 after kit 0 arrived.
    EXPECT_EQ(rig.receiveTexts[1], "Drum Kit - Int: 2 received...");
    EXPECT_EQ(rig.receiveTexts.back(), "Drum Kit - Int: 24 received...");
    EXPECT_FALSE(job().WindowOpen);

    rig.transport.ClearSent();
    rig.receiveTexts.clear();
    Run(ReceiveJob::UserPatterns);
    sent = rig.SentBodies();
    ASSERT_EQ(sent.size(), 216u);
    EXPECT_EQ(sent[0], MakeBytes({0x34, 0x40, 0, 0}));
    EXPECT_EQ(sent[128], MakeBytes({0x34, 0x40, 1, 0}));
    EXPECT_EQ(sent[215], MakeBytes({0x34, 0x40, 1, 87}));
    for (int n = 0; n < 216; ++n) ASSERT_TRUE(mem().PatternStore[5 + n] == theirs().patterns[n]);
    EXPECT_EQ(rig.receiveTexts.front(), "Requesting User Patterns... ");
    EXPECT_EQ(rig.receiveTexts[1], "Pattern - Int: 2 received...");
    EXPECT_EQ(rig.receiveTexts.back(), "Pattern - Int: 216 received...");
    EXPECT_FALSE(job().WindowOpen);  // no global request outside a job 35
}

TEST_F(BulkReceive, UserPatternsWithoutSmallDumpsAskForAllPatterns) {
    Run(ReceiveJob::UserPatterns, false);
    EXPECT_EQ(rig.SentBodies(), (std::vector<Bytes>{MakeBytes({0x34, 0x00, 0x00, 0x00})}));
    EXPECT_TRUE(mem().PatternStore[220] == theirs().patterns[215]);
    EXPECT_FALSE(job().WindowOpen);
}

// The global data end a job 35 and are waited for like every other answer: damaged, they are
// asked for again, and the job ends only once they are in.
TEST_F(BulkReceive, ReceiveAllAsksAgainForDamagedGlobalData) {
    MessageRecorder user;
    user.Install(rig.state);
    bool cut = true;
    rig.instrument.cable = [&](const Bytes& answer) {
        const bool global = GetByte(answer, 5) == SysExFunction::GlobalDump;
        rig.transport.Deliver(MidiInput::Instrument,
                              global && cut ? answer.substr(0, answer.size() - 1) : answer);
        cut = cut && !global;
    };
    // The patterns are the last kind of a job 35 before the global data.
    OpenReceiveWindow(rig.state, ReceiveJob::Everything);
    job().GoOnFlag = true;
    Start_Receive(rig.state, ReceiveJob::UserPatterns);
    rig.Pump();
    EXPECT_EQ(job().Stat, "Damaged answer for Global Data: asking again...");
    EXPECT_NE(job().ReceiveJobCode, 0);
    for (int ms = 0; ms < 2000 && job().ReceiveJobCode != 0; ms += 100) {
        ReceiveTimeOutTick(rig.state, 100);
        rig.Pump();
    }
    EXPECT_TRUE(mem().GlobalRecord == theirs().global);
    EXPECT_EQ(job().Stat, "Receive done: 1 damaged answer, 1 request asked again.");
    EXPECT_TRUE(user.messages.empty()) << user.messages.front();
}

TEST_F(BulkReceive, AnUnknownJobOnlySaysCheckMidiCommunication) {
    Run(4);
    EXPECT_TRUE(rig.transport.Sent().empty());
    EXPECT_EQ(job().Stat, "Check Midi Communication");
    EXPECT_TRUE(job().WindowOpen);
}

// Whole banks must not end a job that asked for more than one bank: without "Small Dumps" the
// all-banks jobs go on bank by bank as they do item by item.
TEST_F(BulkReceive, AllBanksOfAKindWithoutSmallDumpsGoBankByBank) {
    job().ReceiveAllOfKindFlag = true;
    Run(ReceiveJob::ProgramBank, false);
    EXPECT_EQ(rig.SentBodies(),
              (std::vector<Bytes>{MakeBytes({0x1C, 0x10, 0, 0}), MakeBytes({0x1C, 0x11, 0, 0}),
                                  MakeBytes({0x1C, 0x12, 0, 0}), MakeBytes({0x1C, 0x13, 0, 0})}));
    EXPECT_TRUE(mem().ProgramStore[3][127] == theirs().programs[3][127]);
    EXPECT_FALSE(job().WindowOpen);

    rig.transport.ClearSent();
    job().ReceiveAllOfKindFlag = true;
    job().RecBank = 0;
    Run(ReceiveJob::CombinationBank, false);
    EXPECT_EQ(rig.SentBodies().size(), 3u);
    EXPECT_TRUE(mem().CombinationStore[2][127] == theirs().combinations[2][127]);
    EXPECT_FALSE(job().WindowOpen);
}

TEST_F(BulkReceive, OneWholeCombinationBankClosesTheWindowWhenStored) {
    job().RecBank = 2;
    Run(ReceiveJob::CombinationBank, false);
    EXPECT_EQ(rig.SentBodies(), (std::vector<Bytes>{MakeBytes({0x1D, 0x12, 0, 0})}));
    EXPECT_TRUE(mem().CombinationStore[2][0] == theirs().combinations[2][0]);
    EXPECT_FALSE(job().WindowOpen);
}

TEST_F(BulkReceive, KitsAndPatternsOutsideAJobAreShownAndTheTransferWindowCloses) {
    std::vector<std::string> calls;
    Hooks& h = rig.state.hooks;
    h.ShowDrumKit = [&](CoreState& s) { calls.push_back(s.RefreshInProgress ? "kit" : "kit!"); };
    h.ShowArpPattern = [&](CoreState&, int n) { calls.push_back("pattern " + std::to_string(n)); };
    h.CloseDrumKitTransferWindow = [&](CoreState&) { calls.push_back("close"); };
    rig.state.selection.CurrentDrumKit = 7;
    DrumKitTransferSendDatas(rig.state, "RDRM", 0);
    DrumKitTransferTick(rig.state);
    SendDumpRequest(rig.state, RequestCode::OneArpPattern, 0, 9);
    rig.Pump();
    EXPECT_EQ(calls, (std::vector<std::string>{"close", "kit", "pattern 9"}));
    EXPECT_TRUE(mem().DrumKitStore[7] == theirs().kits[7]);
    EXPECT_EQ(rig.transport.Sent().size(), 2u);
}

// An answer lost on the way is asked for again once its time is over, and the job goes on.
TEST_F(BulkReceive, AnAnswerThatDoesNotComeIsAskedAgainAndTheJobCompletes) {
    int closed = 0;
    rig.state.hooks.HideReceiveWindow = [&](CoreState&) { ++closed; };
    rig.instrument.dropAnswers = 1;  // the answer to the first request is lost
    Run(ReceiveJob::CombinationBank);
    ASSERT_EQ(rig.SentBodies().size(), 1u);

    ReceiveTimeOutTick(rig.state, 1000);  // not yet over: a dump of 352 bytes and two seconds
    EXPECT_EQ(rig.SentBodies().size(), 1u);
    ReceiveTimeOutTick(rig.state, 1300);
    EXPECT_EQ(job().Stat, "No answer for Combi - Bn: A Cm: 0: asking again...");
    rig.Pump();

    const std::vector<Bytes> sent = rig.SentBodies();
    ASSERT_EQ(sent.size(), 129u);  // the first item asked twice, then one request each
    EXPECT_EQ(sent[0], sent[1]);
    for (int n = 0; n < 128; ++n)
        ASSERT_TRUE(mem().CombinationStore[0][n] == theirs().combinations[0][n]) << n;
    // The window stays open with the job's count of trouble.
    EXPECT_EQ(job().Stat, "Receive done: 0 damaged answers, 1 request asked again.");
    EXPECT_EQ(closed, 0);
    EXPECT_EQ(job().ReceiveJobCode, 0);
}

// An instrument that stops answering: the item is asked for at least three times, over at least
// ten seconds, then the job stops and the window, still open, names what did not come and how
// often it was asked. Nothing waits forever.
TEST_F(BulkReceive, AnInstrumentThatNeverAnswersStopsTheJobWithTheItemNamed) {
    struct Case {
        bool smallDumps;
        int job;
        int timeOutMs;  // the answer's wire time and two seconds
        std::string item;
        size_t asked;
    };
    const Case cases[] = {
        {true, ReceiveJob::ProgramBank, 2000 + 517 * 1000 / 3125, "Program - Bn: A Pr: 0", 4},
        {false, ReceiveJob::ProgramBank, 2000 + 64960 * 1000 / 3125, "Program Bank A", 3},
        {false, ReceiveJob::UserDrumKits, 2000 + 112796 * 1000 / 3125, "User Drum Kits", 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item);
        BulkRig fresh;
        fresh.instrument.dropAnswers = 1000;
        int closed = 0;
        fresh.state.hooks.HideReceiveWindow = [&](CoreState&) { ++closed; };
        OpenReceiveWindow(fresh.state, c.job);
        fresh.state.bulk.receive.SmallDumps = c.smallDumps;
        Start_Receive(fresh.state, c.job);
        ReceiveTimeOutTick(fresh.state, c.timeOutMs - 100);
        EXPECT_EQ(fresh.SentBodies().size(), 1u) << "asked again before its time";
        for (int tick = 0; tick < 10; ++tick) ReceiveTimeOutTick(fresh.state, c.timeOutMs);
        const std::vector<Bytes> sent = fresh.SentBodies();
        ASSERT_EQ(sent.size(), c.asked);
        EXPECT_EQ(sent.back(), sent[0]);
        const ReceiveJobState& r = fresh.state.bulk.receive;
        EXPECT_EQ(r.Stat, c.item + " did not arrive (asked " + std::to_string(c.asked) +
                              " times, 0 damaged answers, " + std::to_string(c.asked) +
                              " unanswered). Receive stopped.");
        EXPECT_TRUE(r.WindowOpen);
        EXPECT_EQ(closed, 0);
        EXPECT_FALSE(r.ItemByItemFlag);
        EXPECT_EQ(r.ReceiveJobCode, 0);
        // An answer that comes after all is stored but starts nothing.
        fresh.instrument.dropAnswers = 0;
        SendDumpRequest(fresh.state, RequestCode::Program, 0x20, 0);
        fresh.Pump();
        EXPECT_EQ(fresh.SentBodies().size(), c.asked + 1);
    }
}

// A reply that lost a piece on the way is refused whole: in a job the item is asked for again
// once the rest of it has had time to pass, outside one the user is told. A late second copy of
// an answer continues nothing.
TEST_F(BulkReceive, ADamagedOrRepeatedAnswerNeverMovesTheJobOn) {
    MessageRecorder messages;
    messages.Install(rig.state);
    const Bytes program0 = BuildProgramDump(rig.instrument.Header(), 0x20, 0,
                                            theirs().programs[0][0]);
    const Bytes cut = program0.substr(0, 300);  // its F7 never came

    rig.transport.Deliver(MidiInput::Instrument, cut);
    MidiInXMessagesArrived(rig.state);
    ASSERT_EQ(messages.messages.size(), 1u);
    EXPECT_NE(messages.messages[0].find("arrived damaged (300 bytes) and was not stored"),
              std::string::npos)
        << messages.messages[0];

    rig.instrument.dropAnswers = 1000;
    OpenReceiveWindow(rig.state, ReceiveJob::ProgramBank);
    Start_Receive(rig.state, ReceiveJob::ProgramBank);
    rig.transport.Deliver(MidiInput::Instrument, cut);
    MidiInXMessagesArrived(rig.state);
    EXPECT_EQ(job().Stat, "Damaged answer for Program - Bn: A Pr: 0: asking again...");
    // A whole answer takes 165 ms on the line: the request waits for that and half a second
    // without a byte, counted from the tick that heard the last ones.
    ReceiveTimeOutTick(rig.state, 100);
    ReceiveTimeOutTick(rig.state, 600);
    EXPECT_EQ(rig.SentBodies().size(), 1u);
    ReceiveTimeOutTick(rig.state, 100);
    EXPECT_EQ(rig.SentBodies().size(), 2u);
    EXPECT_EQ(messages.messages.size(), 1u) << "the job handles it; no message box";
    EXPECT_TRUE(mem().ProgramStore[0][0] != theirs().programs[0][0]);

    // The answer arrives twice: the job asks for the next program once.
    rig.transport.Deliver(MidiInput::Instrument, program0);
    rig.transport.Deliver(MidiInput::Instrument, program0);
    rig.Pump();
    EXPECT_TRUE(mem().ProgramStore[0][0] == theirs().programs[0][0]);
    const std::vector<Bytes> sent = rig.SentBodies();
    ASSERT_EQ(sent.size(), 3u);
    EXPECT_EQ(sent.back(), MakeBytes({0x1C, 0x20, 0x01, 0x00}));
}

// What a message the input suspected of a loss must be to be taken: the answer to the very
// request the job waits for, as the instrument answers it. Another item's answer (a neighbour's,
// another bank's or another kind's) is not, nor the awaited one a byte longer, nor any answer
// once the job waits no more. Outside a job the same holds for a request sent alone, until its
// answer has come whole.
TEST_F(BulkReceive, OnlyTheAnswerToTheRequestAwaitedIsTheAwaitedAnswer) {
    struct Request {
        int code;
        bool wholeBank;
        int bank, number;  // as the job keeps them
    };
    Bytes answer;
    rig.instrument.cable = [&](const Bytes& m) { answer = m; };
    auto answerTo = [&](const Request& q) {
        answer.clear();
        if (q.wholeBank)
            SendBankRequest(rig.state, q.code, q.bank, 0);
        else if (q.code == RequestCode::OneArpPattern)
            SendDumpRequest(rig.state, q.code, q.number / 128, q.number % 128);
        else
            SendDumpRequest(rig.state, q.code, q.bank, q.number);
        return answer;
    };
    using namespace RequestCode;
    const struct {
        const char* what;
        Request awaited;
        Request other;
    } cases[] = {
        {"program A 5", {Program, false, 0, 5}, {Program, false, 0, 4}},
        {"combination C 127", {Combi, false, 2, 127}, {Combi, false, 1, 127}},
        {"program bank B", {Program, true, 1, 0}, {Program, true, 0, 0}},
        {"combination bank A", {Combi, true, 0, 0}, {Combi, true, 2, 0}},
        {"kit 3", {OneDrumKit, false, 0, 3}, {OneDrumKit, false, 0, 2}},
        {"all kits", {AllDrumKits, false, 0, 0}, {AllArpPatterns, false, 0, 0}},
        {"pattern 130", {OneArpPattern, false, 0, 130}, {OneArpPattern, false, 0, 2}},
        {"all patterns", {AllArpPatterns, false, 0, 0}, {AllDrumKits, false, 0, 0}},
        {"global data", {Global, false, 0, 0}, {CurrentProgram, false, 0, 0}},
        {"the current program", {CurrentProgram, false, 0, 0}, {CurrentCombi, false, 0, 0}},
        {"the current combination", {CurrentCombi, false, 0, 0}, {Global, false, 0, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const Bytes awaited = answerTo(c.awaited);
        const Bytes other = answerTo(c.other);
        ASSERT_GT(awaited.size(), 9u);
        ASSERT_GT(other.size(), 9u);
        Bytes longer = awaited;
        longer.insert(200, 1, '\x01');
        // Awaited alone, as every request outside a job: its answer, whole, and nothing else.
        ForgetAwaitedAnswers(rig.state);
        if (!c.awaited.wholeBank) {
            answerTo(c.awaited);
            EXPECT_TRUE(IsAwaitedAnswer(rig.state, awaited));
            EXPECT_FALSE(IsAwaitedAnswer(rig.state, other));
            EXPECT_FALSE(IsAwaitedAnswer(rig.state, longer));
            TakeSingleAnswer(rig.state, awaited);
            EXPECT_FALSE(IsAwaitedAnswer(rig.state, awaited));
        }
        ReceiveJobState& r = job();
        r.WindowOpen = true;
        r.Awaited.Waiting = true;
        r.Awaited.Kind = c.awaited.wholeBank ? -c.awaited.code : c.awaited.code;
        r.Awaited.Bank = c.awaited.bank;
        r.Awaited.Number = c.awaited.number;
        r.Awaited.ExpectedBytes = AnswerLength(rig.state, c.awaited.code, c.awaited.wholeBank);
        EXPECT_TRUE(IsAwaitedAnswer(rig.state, awaited));
        EXPECT_FALSE(IsAwaitedAnswer(rig.state, other));
        EXPECT_FALSE(IsAwaitedAnswer(rig.state, longer));
        r.Awaited.Waiting = false;
        EXPECT_FALSE(IsAwaitedAnswer(rig.state, awaited));
    }
}

// A program bank (or the user kits) item by item while answers are damaged on the line: the
// instrument's first `holdItem5` answers for item 5 go to `held`, and each test carries them on,
// late, cut or overlapping, through the input's byte side; every other answer arrives whole.
// Without Small Dumps the whole bank or kind, the first answer, is held instead. With no job
// (`NoJob`) every answer of the instrument's own protocol is held, for requests sent alone.
// The Receive window's 100 ms timer and the hidden MIDI window's are driven by hand.
inline constexpr int NoJob = 0;
struct DamagedLine {
    explicit DamagedLine(int holdItem5 = 1, int job = ReceiveJob::ProgramBank,
                         bool smallDumps = true)
        : holdItem5(holdItem5),
          kits(job == ReceiveJob::UserDrumKits),
          patterns(job == ReceiveJob::UserPatterns) {
        rig.instrument.FillMemory(41);
        messages.Install(rig.state);
        rig.instrument.cable = [this, smallDumps, job](const Bytes& answer) {
            // The item's number: byte 8 of a program dump, byte 7 of a kit dump.
            const bool hold = job == NoJob ? GetByte(answer, 2) == 0x42
                              : smallDumps
                                  ? this->holdItem5 > 0 && GetByte(answer, kits ? 7 : 8) == 5
                                  : held.empty();
            if (hold) {
                --this->holdItem5;
                held.push_back(answer);
            } else {
                rig.transport.Deliver(MidiInput::Instrument, answer);
            }
        };
        if (job == NoJob) return;
        OpenReceiveWindow(rig.state, job);
        rig.state.bulk.receive.SmallDumps = smallDumps;
        Start_Receive(rig.state, job);
        Hear();
    }
    // The input's message-arrived event, until nothing more waits.
    void Hear() {
        while (rig.transport.Waiting(MidiInput::Instrument)) MidiInXMessagesArrived(rig.state);
    }
    // The clock as the program runs it: the Receive window's timer while the window is open,
    // the hidden MIDI window's otherwise.
    void Tick(int ms) {
        for (int t = 0; t < ms; t += 100) {
            if (job().WindowOpen)
                ReceiveTimeOutTick(rig.state, 100);
            else
                SingleAnswersTick(rig.state, 100);
            Hear();
        }
    }
    // The held answers, one after the other as fast as the line allows, go by `script`: 'W'
    // whole, 'D' damaged (its F7 lost), 'L' lost on the way, 'C' the user cancels the job while
    // one is awaited; the last letter goes on for good. Ticks while `waiting` holds, two minutes
    // at most, and returns the time that took.
    int Play(const std::string& script, const std::function<bool()>& waiting) {
        int ms = 0;
        for (; waiting() && ms < 120000; ms += 100) {
            std::vector<Bytes> carried;
            carried.swap(held);
            for (const Bytes& a : carried) {
                const char what = Script(script, answered++);
                if (what == 'W') Line(a);
                if (what == 'D') {
                    Line(a.substr(0, a.size() - 1));
                    Gap();
                }
                if (what == 'C') CloseReceiveWindow(rig.state);  // the window's Cancel
            }
            Tick(100);
        }
        return ms;
    }
    static char Script(const std::string& script, int n) {
        return script[std::min<size_t>(n, script.size() - 1)];
    }
    // How many of the first `asked` answers `script` damages and loses.
    static int Damaged(const std::string& script, int asked) {
        int n = 0;
        for (int k = 0; k < asked; ++k) n += Script(script, k) == 'D';
        return n;
    }
    static int Lost(const std::string& script, int asked) {
        int n = 0;
        for (int k = 0; k < asked; ++k) n += Script(script, k) == 'L';
        return n;
    }
    void Line(const Bytes& bytes) {
        rig.transport.DeliverBytes(MidiInput::Instrument, bytes);
        Hear();
    }
    void Gap() {
        rig.transport.DeliverGap(MidiInput::Instrument);
        Hear();
    }
    void SuspectedGap() {
        rig.transport.DeliverSuspectedGap(MidiInput::Instrument);
        Hear();
    }
    int Requests(int item) const {
        const Bytes request =
            kits ? MakeBytes({0x0D, 0x01, item, 0x00}) : MakeBytes({0x1C, 0x20, item, 0x00});
        const std::vector<Bytes> sent = rig.SentBodies();
        return static_cast<int>(std::count(sent.begin(), sent.end(), request));
    }
    bool BankEqual() const {
        const SynthMemory& mine = rig.state.EditorMemory;
        const InstrumentMemory& theirs = rig.instrument.memory;
        if (patterns) {
            for (int n = 0; n < 216; ++n)
                if (mine.PatternStore[5 + n] != theirs.patterns[n]) return false;
            return true;
        }
        for (int n = 0; n < (kits ? 24 : 128); ++n)
            if (kits ? mine.DrumKitStore[n] != theirs.kits[n]
                     : mine.ProgramStore[0][n] != theirs.programs[0][n])
                return false;
        return true;
    }
    const ReceiveJobState& job() const { return rig.state.bulk.receive; }

    BulkRig rig;
    MessageRecorder messages;
    int holdItem5;
    bool kits;
    bool patterns;
    std::vector<Bytes> held;
    int answered = 0;
};

TEST(BulkReceiveDamage, AnAnswerCutByAGapIsAskedForAgainOnlyOnceTheLineIsQuiet) {
    DamagedLine line;
    ASSERT_EQ(line.held.size(), 1u);
    const Bytes answer = line.held[0];  // 517 bytes
    line.Line(answer.substr(0, 200));
    line.Gap();
    EXPECT_EQ(line.job().Stat, "Damaged answer for Program - Bn: A Pr: 5: asking again...");
    // A whole answer takes 165 ms on the line: no request before that and half a second have
    // passed without a byte.
    line.Tick(300);
    EXPECT_EQ(line.Requests(5), 1);
    line.Line(answer.substr(230));  // what is left of it after the gap: dropped quietly
    line.Tick(700);
    EXPECT_EQ(line.Requests(5), 1) << "asked again while the line was busy";
    line.Tick(100);
    EXPECT_EQ(line.Requests(5), 2);
    EXPECT_TRUE(line.BankEqual());
    EXPECT_EQ(line.job().Stat, "Receive done: 1 damaged answer, 1 request asked again.");
    EXPECT_TRUE(line.job().WindowOpen);
    EXPECT_EQ(line.job().ReceiveJobCode, 0);
    EXPECT_TRUE(line.messages.messages.empty()) << line.messages.messages.front();
}

// A kit's answer (4,709 bytes) meets a lost cycle at its start; the rest streams in pieces for a
// second and a half, a message only at its F7, where it is a damaged tail. The line is busy all
// that time, and the kit is asked for again only once no byte has come for a whole answer's wire
// time (1,506 ms) and half a second: the damaged start might have been the tail of another.
// Active sensing meanwhile does not keep the line busy.
TEST(BulkReceiveDamage, ALongAnswerStreamingInPiecesKeepsTheLineBusyToItsLastByte) {
    DamagedLine line(1, ReceiveJob::UserDrumKits);
    ASSERT_EQ(line.held.size(), 1u);
    const Bytes answer = line.held[0];
    ASSERT_EQ(answer.size(), 4709u);
    line.Line(answer.substr(0, 256));
    line.Gap();
    ASSERT_EQ(line.job().DamagedAnswers, 1);

    // Piece k of the rest arrives at 83 * k ms, as the cable carries 256 bytes; the window's
    // 100 ms timer ticks meanwhile.
    std::vector<Bytes> rest;
    for (size_t at = 256; at < answer.size(); at += 256) rest.push_back(answer.substr(at, 256));
    const int lastByteMs = 83 * static_cast<int>(rest.size());
    ASSERT_GE(lastByteMs, 1400);
    size_t next = 0;
    int askedAtMs = -1;
    for (int ms = 100; askedAtMs < 0 && ms <= 10000; ms += 100) {
        for (; next < rest.size() && 83 * static_cast<int>(next + 1) <= ms; ++next)
            line.Line(rest[next]);
        if (ms > lastByteMs) line.Line(MakeBytes({0xFE}));
        line.Tick(100);
        if (line.Requests(5) > 1) askedAtMs = ms;
    }
    EXPECT_GE(askedAtMs, lastByteMs + 1506 + 500) << "asked again while an answer could arrive";
    EXPECT_LE(askedAtMs, lastByteMs + 1506 + 500 + 200) << "asked again late";
    EXPECT_EQ(line.Requests(5), 2);
    EXPECT_TRUE(line.BankEqual());
    EXPECT_EQ(line.job().Stat, "Receive done: 1 damaged answer, 1 request asked again.");
    EXPECT_TRUE(line.messages.messages.empty()) << line.messages.messages.front();
}

// Someone plays while the job runs: notes and running-status aftertouch every 200 ms. A status
// byte ends any System Exclusive message, so none of it can be an answer's: the line counts as
// quiet, and the program whose answer was lost is asked for again on time.
TEST(BulkReceiveDamage, ALostAnswerIsAskedForAgainWhileTheInstrumentIsPlayed) {
    DamagedLine line;
    ASSERT_EQ(line.held.size(), 1u);  // lost: never carried on
    const Bytes played[] = {
        MakeBytes({0x90, 0x3C, 0x64}), MakeBytes({0xD0, 0x20}), MakeBytes({0x30}),
        MakeBytes({0x40}),             MakeBytes({0x80, 0x3C, 0x00}), MakeBytes({0x3E, 0x00}),
    };
    int askedAtMs = -1;
    for (int ms = 100, n = 0; line.job().ReceiveJobCode != 0 && ms <= 10000; ms += 100) {
        if (ms % 200 == 0) line.Line(played[n++ % std::size(played)]);
        line.Tick(100);
        if (askedAtMs < 0 && line.Requests(5) > 1) askedAtMs = ms;
    }
    // The answer's time is its 165 ms on the line and two seconds.
    EXPECT_GE(askedAtMs, 2100);
    EXPECT_LE(askedAtMs, 2300) << "asked again late";
    EXPECT_EQ(line.Requests(5), 2);
    EXPECT_TRUE(line.BankEqual());
    EXPECT_EQ(line.job().Stat, "Receive done: 0 damaged answers, 1 request asked again.");
    EXPECT_TRUE(line.messages.messages.empty()) << line.messages.messages.front();
}

// An answer that starts late and is still arriving when its time is over is late, not missing:
// it is taken as it ends, and nothing is asked again.
TEST(BulkReceiveDamage, AnAnswerStillArrivingAfterItsTimeIsNotAskedForAgain) {
    DamagedLine line;
    const Bytes answer = line.held[0];
    line.Tick(2000);  // the answer's time is its 165 ms on the line and two seconds
    for (size_t at = 0; at < answer.size(); at += 32) {
        line.Line(answer.substr(at, 32));
        line.Tick(100);
    }
    EXPECT_EQ(line.Requests(5), 1);
    EXPECT_TRUE(line.BankEqual());
    EXPECT_FALSE(line.job().WindowOpen) << line.job().Stat;
}

// A late answer whose F0 is lost right after another message: a note under running status, a
// system common message with its data, one without. The data past what that message holds are
// the answer's rest and keep the line busy: the program is asked for again only once they have
// stopped for its wire time (165 ms) and half a second, and the bank ends equal.
TEST(BulkReceiveDamage, AnAnswerWhoseStartIsLostAfterAnotherMessageKeepsTheLineBusy) {
    const Bytes before[] = {MakeBytes({0x90, 0x3C, 0x64}) + MakeBytes({0x3C, 0x00}),
                            MakeBytes({0xF1, 0x10}), MakeBytes({0xF6})};
    for (const Bytes& message : before) {
        SCOPED_TRACE(HexText(message));
        DamagedLine line;
        const Bytes answer = line.held[0];
        line.Tick(2000);  // the answer's time is its 165 ms on the line and two seconds
        line.Line(message);
        // Its rest, F0 lost, streams slowly for a second and a half.
        size_t at = 1;
        int lastByteMs = 0;
        int askedAtMs = -1;
        for (int ms = 2100; (at < answer.size() || line.job().ReceiveJobCode != 0) && ms <= 10000;
             ms += 100) {
            if (at < answer.size()) {
                line.Line(answer.substr(at, 32));
                at += 32;
                lastByteMs = ms;
            }
            line.Tick(100);
            if (askedAtMs < 0 && line.Requests(5) > 1) askedAtMs = ms;
        }
        EXPECT_GE(lastByteMs, 3500);
        EXPECT_GE(askedAtMs, lastByteMs + 165 + 500) << "asked again while the answer arrived";
        EXPECT_LE(askedAtMs, lastByteMs + 165 + 500 + 200) << "asked again late";
        EXPECT_EQ(line.Requests(5), 2);
        EXPECT_TRUE(line.BankEqual());
        EXPECT_TRUE(line.messages.messages.empty()) << line.messages.messages.front();
    }
}

// An answer cut short by the start of another (its F7 lost): the whole one that follows is taken
// and nothing is asked again. A late answer, once the item was asked for again, is taken too, and
// the answer to the second request, coming after it, moves nothing on.
TEST(BulkReceiveDamage, WholeAnswersAreTakenWheneverTheyComeAndLaterCopiesIgnored) {
    DamagedLine overlapped;
    overlapped.Line(overlapped.held[0].substr(0, 300) + overlapped.held[0]);
    EXPECT_EQ(overlapped.Requests(5), 1);
    EXPECT_TRUE(overlapped.BankEqual());
    EXPECT_EQ(overlapped.job().Stat, "Receive done: 1 damaged answer, 0 requests asked again.");

    DamagedLine late(2);
    late.Tick(2200);  // the answer's wire time and two seconds
    ASSERT_EQ(late.Requests(5), 2);
    ASSERT_EQ(late.held.size(), 2u);
    late.rig.transport.Deliver(MidiInput::Instrument, late.held[0]);
    late.rig.transport.Deliver(MidiInput::Instrument, late.held[1]);
    late.Hear();
    EXPECT_EQ(late.Requests(6), 1);
    EXPECT_EQ(late.rig.SentBodies().size(), 129u);
    EXPECT_TRUE(late.BankEqual());
    EXPECT_EQ(late.job().Stat, "Receive done: 0 damaged answers, 1 request asked again.");
}

// A whole bank or kind (Small Dumps off) that meets a lost cycle is not asked for whole again,
// where it would likely meet another: once its rest has passed and the line has been quiet for
// the first item's wire time and half a second, the job asks for its items one by one and ends
// equal.
TEST(BulkReceiveDamage, ADamagedWholeAnswerGoesOnItemByItem) {
    struct Case {
        int job;
        const char* whole;
        Bytes firstItem;
        int items;
        int itemBytes;
    };
    const Case cases[] = {
        {ReceiveJob::ProgramBank, "Program Bank A", MakeBytes({0x1C, 0x20, 0x00, 0x00}), 128, 517},
        {ReceiveJob::UserDrumKits, "User Drum Kits", MakeBytes({0x0D, 0x01, 0x00, 0x00}), 24, 4709},
        {ReceiveJob::UserPatterns, "User Patterns", MakeBytes({0x34, 0x40, 0x00, 0x00}), 216, 376},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.whole);
        DamagedLine line(0, c.job, false);
        ASSERT_EQ(line.held.size(), 1u);
        const Bytes whole = line.held[0];
        line.Line(whole.substr(0, 1000));
        line.Gap();
        EXPECT_EQ(line.job().Stat,
                  std::string("Damaged answer for ") + c.whole + ": asking item by item...");
        // Its rest streams on for a second; no item is asked for meanwhile.
        for (size_t at = 1200; at < whole.size(); at += whole.size() / 10) {
            line.Line(whole.substr(at, whole.size() / 10));
            line.Tick(100);
        }
        EXPECT_EQ(line.rig.SentBodies().size(), 1u) << "asked while the whole answer arrived";
        const int quietMs = c.itemBytes * 1000 / 3125 + 500;
        int askedAtMs = -1;
        for (int ms = 100; askedAtMs < 0 && ms <= quietMs + 1000; ms += 100) {
            line.Tick(100);
            if (line.rig.SentBodies().size() > 1) askedAtMs = ms;
        }
        EXPECT_GE(askedAtMs, quietMs);
        EXPECT_LE(askedAtMs, quietMs + 200) << "waited longer than an item's answer needs";
        const std::vector<Bytes> sent = line.rig.SentBodies();
        ASSERT_EQ(sent.size(), 1u + c.items);
        EXPECT_EQ(sent[1], c.firstItem);
        EXPECT_TRUE(line.BankEqual());
        EXPECT_EQ(line.job().Stat, "Receive done: 1 damaged answer, 0 requests asked again.");
        EXPECT_TRUE(line.messages.messages.empty()) << line.messages.messages.front();
    }
}

// A bank whose receive ends part-way, the job stopped or its window closed, has its working file
// written at once with what came of it.
TEST(BulkReceiveDamage, ABankLeftPartWayIsWrittenAtOnce) {
    for (const bool closed : {false, true}) {
        SCOPED_TRACE(closed ? "closed" : "stopped");
        DamagedLine line(1000);
        std::vector<int> written;
        line.rig.state.hooks.WriteProgramBankDataFile = [&](CoreState&, int bank) {
            written.push_back(bank);
        };
        if (closed) CloseReceiveWindow(line.rig.state);
        for (int ms = 0; line.job().ReceiveJobCode != 0 && ms < 30000; ms += 100) line.Tick(100);
        EXPECT_EQ(written, std::vector<int>{0});
    }
}

// Item 5's answers, one after the other as fast as the line allows, go by a script: 'W' whole,
// 'D' damaged (its F7 lost), 'L' lost on the way, 'C' the user cancels while it is awaited; the
// last letter goes on for good. While the instrument answers, a long run of damage and answers
// lost among the others ride out: the whole answer that follows is taken and the job ends equal.
// Damage that goes on stops the job only after at least ten asks over a minute, the lost ones
// among them; silence, three asks in a row unanswered, after ten seconds from the first of them.
// The last line says which, and counts. Cancel ends the job at once.
TEST(BulkReceiveDamage, OnlyLastingDamageOrSilenceStopsTheJob) {
    struct Case {
        std::string script;
        const char* end;  // "done", the way the stop line says the item failed, or "" cancelled
        int fromMs;       // when the job ended, at the earliest and at the latest
        int toMs;
    };
    const std::string damaged15(15, 'D');
    const Case cases[] = {
        {"DDDDW", "done", 0, 10000},
        {std::string(30, 'D') + "W", "done", 20000, 30000},
        {"L" + damaged15 + "W", "done", 10000, 20000},
        {"DDDL" + damaged15 + "W", "done", 10000, 20000},
        {"LLDLLDLLW", "done", 10000, 20000},
        {"D", "arrived damaged each time", 60000, 62000},
        {"LD", "arrived damaged whenever answered", 60000, 62000},
        {"DDDLD", "arrived damaged whenever answered", 60000, 62000},
        {"L", "did not arrive", 10000, 12000},
        {"DDDL", "did not arrive", 2400 + 10000, 2400 + 12000},  // silent from the fourth ask
        {"LDC", "", 3000, 3100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        DamagedLine line(1000);
        const int ms = line.Play(c.script, [&] { return line.job().ReceiveJobCode != 0; });
        EXPECT_GE(ms, c.fromMs);
        EXPECT_LE(ms, c.toMs);
        const int asked = line.Requests(5);
        const size_t sent = line.rig.SentBodies().size();
        line.Tick(70000);
        EXPECT_EQ(line.rig.SentBodies().size(), sent) << "asked after the job ended";

        const int damaged = DamagedLine::Damaged(c.script, asked);
        const int lost = DamagedLine::Lost(c.script, asked);
        const std::string end = c.end;
        if (end == "done") {
            EXPECT_TRUE(line.BankEqual());
            EXPECT_EQ(line.job().Stat, "Receive done: " + std::to_string(damaged) +
                                           " damaged answers, " + std::to_string(asked - 1) +
                                           " requests asked again.");
        } else if (end.empty()) {
            EXPECT_EQ(asked, static_cast<int>(c.script.size()));
            EXPECT_FALSE(line.job().WindowOpen);
        } else {
            EXPECT_GE(asked, end == "did not arrive" ? 3 : 10);
            EXPECT_EQ(line.job().Stat, "Program - Bn: A Pr: 5 " + end + " (asked " +
                                           std::to_string(asked) + " times, " +
                                           std::to_string(damaged) + " damaged answers, " +
                                           std::to_string(lost) + " unanswered). Receive stopped.");
            EXPECT_TRUE(line.job().WindowOpen);
            EXPECT_FALSE(line.BankEqual());
        }
        EXPECT_TRUE(line.messages.messages.empty()) << line.messages.messages.front();
    }
}

// A cycle that ran late while an answer arrived: the input suspects a loss, joins the answer on
// and marks it. With every byte there it has its dump's exact length and is taken, nothing asked
// again; a piece really lost makes it shorter, and one joined to the rest of another answer (its
// F7 and that answer's start lost) longer. A piece as long as a message, lost across the end of
// one message and the start of the next, leaves a message of exactly a length the instrument
// sends, made of two: a late copy of the program before joined to the awaited answer names that
// program, and parameter changes the instrument sent back to back name no answer at all. Each is
// damaged and asked for again; nothing of it is stored.
TEST(BulkReceiveDamage, AnAnswerAcrossASuspectedLossIsTakenOnlyAtItsExactLength) {
    struct Case {
        const char* what;
        // What the instrument sent, and the bytes of it that are lost where the loss is suspected.
        Bytes (*sent)(const Bytes& header, const Bytes& answer, const Bytes& program4);
        size_t lostAt;
        size_t lost;
    };
    auto answerAlone = [](const Bytes&, const Bytes& answer, const Bytes&) { return answer; };
    const Case cases[] = {
        {"nothing lost", answerAlone, 200, 0},
        {"one byte lost", answerAlone, 200, 1},
        {"a cycle's bytes lost", answerAlone, 200, 32},
        {"its end lost, another's tail joined",
         [](const Bytes&, const Bytes& answer, const Bytes&) {
             return answer.substr(0, 200) + Bytes(400, '\x11') + MakeBytes({0xF7});
         },
         200, 0},
        {"a late copy of program 4 before it, a dump's length lost across both",
         [](const Bytes&, const Bytes& answer, const Bytes& program4) { return program4 + answer; },
         200, 517},
        {"parameter changes back to back, one's length lost across two",
         [](const Bytes& h, const Bytes&, const Bytes&) {
             return BuildParameterChange(h, 2, 0, 2, SplitParamValue(100)) +
                    BuildParameterChange(h, 2, 0, 3, SplitParamValue(55));
         },
         10, 13},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        DamagedLine line;
        ASSERT_EQ(line.held.size(), 1u);
        const Bytes program4 = BuildProgramDump(line.rig.instrument.Header(), 0x20, 4,
                                                line.rig.instrument.memory.programs[0][4]);
        const Bytes sent = c.sent(line.rig.instrument.Header(), line.held[0], program4);
        line.Line(sent.substr(0, c.lostAt));
        line.SuspectedGap();
        line.Line(sent.substr(c.lostAt + c.lost));
        line.Tick(1000);
        if (c.lost == 0 && sent == line.held[0]) {
            EXPECT_EQ(line.Requests(5), 1);
            EXPECT_TRUE(line.BankEqual());
            EXPECT_FALSE(line.job().WindowOpen) << line.job().Stat;
        } else {
            EXPECT_EQ(line.Requests(5), 2);
            EXPECT_TRUE(line.BankEqual());
            EXPECT_EQ(line.job().Stat, "Receive done: 1 damaged answer, 1 request asked again.");
        }
        EXPECT_TRUE(line.rig.state.link.queues.ParameterChange.empty());
        EXPECT_TRUE(line.messages.messages.empty()) << line.messages.messages.front();
    }
}

// Outside a job each answer the program asks for alone is asked again as a job's item is: the
// current program or combination after a pick, the global data after the identity reply, the
// kit of the drum kit transfer, a pattern of the arpeggiator. Damaged once or twice, it is asked
// again once the line is quiet and the whole one is stored, without a word; lasting damage or
// silence gives it up by the job's rules, and only then does one box tell, naming it and
// counting. Nothing is asked after that.
TEST(BulkReceiveDamage, AnAnswerAskedForAloneIsAskedAgainByTheJobsRules) {
    const std::vector<AskedAlone>& kinds = AnswersAskedAlone();
    const AskedAlone& program = kinds[0];
    const AskedAlone& combination = kinds[1];
    const AskedAlone& global = kinds[2];
    const AskedAlone& kit = kinds[3];
    const AskedAlone& pattern = kinds[4];
    struct Case {
        const AskedAlone& kind;
        std::string script;  // as `DamagedLine::Play` reads it
        const char* end;     // "done", or the way the box says the answer failed
        int fromMs;          // when the wait ended, at the earliest and at the latest
        int toMs;
    };
    const Case cases[] = {
        {program, "DW", "done", 0, 2000},
        {program, "DDW", "done", 0, 3000},
        {program, "LLW", "done", 4000, 6000},
        {program, "D", "arrived damaged each time", 60000, 62000},
        {program, "L", "did not arrive", 10000, 12000},
        {combination, "DW", "done", 0, 2000},
        {combination, "DDW", "done", 0, 3000},
        {global, "DW", "done", 0, 3000},
        {global, "DDW", "done", 0, 4000},
        {kit, "DW", "done", 0, 5000},
        {kit, "DDW", "done", 0, 8000},
        {pattern, "DW", "done", 0, 2000},
        {pattern, "DDW", "done", 0, 3000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.kind.item) + " " + c.script);
        DamagedLine line(0, NoJob);
        BulkRig& rig = line.rig;
        const auto asked = [&] {
            int n = 0;
            for (const Bytes& m : rig.transport.Sent()) n += GetByte(m, 5) == c.kind.request;
            return n;
        };
        c.kind.ask(rig);
        line.Hear();
        ASSERT_EQ(asked(), 1);
        const int ms = line.Play(c.script, [&] { return !SingleRequestsSettled(rig.state); });
        EXPECT_GE(ms, c.fromMs);
        EXPECT_LE(ms, c.toMs);
        const int times = asked();
        line.Tick(70000);
        EXPECT_EQ(asked(), times) << "asked after the wait ended";

        const int damaged = DamagedLine::Damaged(c.script, times);
        const int lost = DamagedLine::Lost(c.script, times);
        const std::string end = c.end;
        if (end == "done") {
            EXPECT_EQ(times, static_cast<int>(c.script.size()));
            EXPECT_TRUE(c.kind.equal(rig));
            EXPECT_TRUE(line.messages.messages.empty()) << line.messages.messages.front();
        } else {
            EXPECT_GE(times, end == "did not arrive" ? 3 : 10);
            EXPECT_FALSE(c.kind.equal(rig));
            EXPECT_EQ(line.messages.messages.size(), 1u);
            const std::string told = std::string(c.kind.item) + " " + end + " (asked " +
                                     std::to_string(times) + " times, " + std::to_string(damaged) +
                                     " damaged answers, " + std::to_string(lost) + " unanswered).";
            for (const std::string& m : line.messages.messages)
                EXPECT_EQ(m.rfind(told, 0), 0u) << m;
        }
    }
}

// The same answer asked for twice before the first came (a second poll, a second click): a whole
// answer ends the wait, whichever request it answers, and the other, whole or damaged, is passed
// over without a box and asks nothing more.
TEST(BulkReceiveDamage, TheAnswerToARequestAskedTwiceIsPassedOverQuietly) {
    const std::vector<AskedAlone>& kinds = AnswersAskedAlone();
    for (const AskedAlone* kind : {&kinds[2], &kinds[3], &kinds[4]}) {
        for (const char* script : {"WD", "WW", "DW"}) {
            SCOPED_TRACE(std::string(kind->item) + " " + script);
            DamagedLine line(0, NoJob);
            BulkRig& rig = line.rig;
            kind->ask(rig);
            kind->ask(rig);
            line.Hear();
            line.Play(script, [&] { return !SingleRequestsSettled(rig.state); });
            line.Play(script, [&] { return !line.held.empty(); });
            int asked = 0;
            for (const Bytes& m : rig.transport.Sent()) asked += GetByte(m, 5) == kind->request;
            EXPECT_EQ(asked, 2);
            EXPECT_TRUE(kind->equal(rig));
            EXPECT_TRUE(line.messages.messages.empty()) << line.messages.messages.front();
            EXPECT_TRUE(rig.state.bulk.Requests.empty());
        }
    }
}

// What was asked of the instrument before the ports opened again, or before the program went off
// line and back, is no longer awaited: the instrument there now is not asked again for it, and
// no box tells of it.
TEST(BulkReceiveDamage, AReconnectForgetsTheAnswersAwaited) {
    const struct {
        const char* cause;
        void (*run)(CoreState& state);
    } causes[] = {
        {"ports opened again", [](CoreState& state) { OpenMidiPorts(state); }},
        {"off line and back",
         [](CoreState& state) {
             SetOffLine(state, true);
             SetOffLine(state, false);
         }},
    };
    for (const auto& c : causes) {
        SCOPED_TRACE(c.cause);
        DamagedLine line(0, NoJob);  // the instrument's answers never arrive
        AnswersAskedAlone()[0].ask(line.rig);
        ASSERT_FALSE(SingleRequestsSettled(line.rig.state));
        c.run(line.rig.state);
        ASSERT_FALSE(line.rig.state.OffLineFlag);
        const size_t sent = line.rig.transport.Sent().size();
        line.Tick(30000);
        EXPECT_EQ(line.rig.transport.Sent().size(), sent);
        EXPECT_TRUE(line.messages.messages.empty()) << line.messages.messages.front();
    }
}

// A job that met a damaged answer ends with its window open on "Receive done"; what it could
// not write is told then, beside that line, not only once the window is closed.
TEST(BulkReceiveDamage, AJobThatCannotWriteTellsItsBoxWhenItEnds) {
    TempFolder working;
    DamagedLine line(0, NoJob);  // every answer held, for `Play` to carry on
    BulkRig& rig = line.rig;
    rig.state.ProgramFolder = working.path();
    ConnectWorkingDataFiles(rig.state);
    UnwritableFolder full(working.path(), UnwritableFolder::Way::Full);
    OpenReceiveWindow(rig.state, ReceiveJob::ProgramBank);
    Start_Receive(rig.state, ReceiveJob::ProgramBank);
    line.Play("DW", [&] { return line.job().ReceiveJobCode != 0; });
    EXPECT_TRUE(line.job().WindowOpen);
    EXPECT_EQ(line.job().Stat.rfind("Receive done", 0), 0u) << line.job().Stat;
    ASSERT_EQ(line.messages.messages.size(), 1u);
    EXPECT_NE(line.messages.messages[0].find(working.File("tleprg0.dat")), std::string::npos);
    CloseReceiveWindow(rig.state);
    EXPECT_EQ(line.messages.messages.size(), 1u);
}

// A box runs the event loop, so the timer goes on while it is open: an answer given up
// meanwhile is told after the box has closed, never in a second box on top of it.
TEST(BulkReceiveDamage, AnswersGivenUpWhileTheirBoxIsOpenAreToldAfterIt) {
    const std::vector<AskedAlone>& kinds = AnswersAskedAlone();
    DamagedLine line(0, NoJob);  // the instrument's answers never arrive
    int open = 0;
    int mostOpen = 0;
    std::vector<std::string> told;
    line.rig.state.hooks.ShowMessage = [&](CoreState&, const std::string& text) {
        mostOpen = std::max(mostOpen, ++open);
        told.push_back(text);
        if (told.size() == 1) line.Tick(10000);
        --open;
    };
    kinds[0].ask(line.rig);  // a program pick
    line.Tick(5000);
    kinds[4].ask(line.rig);  // a pattern of the arpeggiator
    line.Tick(30000);
    EXPECT_EQ(mostOpen, 1);
    ASSERT_EQ(told.size(), 2u);
    EXPECT_EQ(told[0].rfind("Current Program did not arrive", 0), 0u) << told[0];
    EXPECT_EQ(told[1].rfind("Pattern - Int: 7 did not arrive", 0), 0u) << told[1];
    EXPECT_TRUE(SingleRequestsSettled(line.rig.state));
}

}  // namespace
}  // namespace qorvane
