// The Transmit window's job engine: what is queued, how the pump paces it (by pauses or by the
// instrument's acknowledgements) and what closing the window leaves behind.
#include "core/link/bulk_transmit.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>

#include "bulk_rig.h"
#include "core/link/sysex_messages.h"

namespace qorvane {
namespace {

struct BulkTransmit : ::testing::Test {
    BulkTransmit() {
        rig.state.hooks.HideTransmitWindow = [this](CoreState&) { ++closed; };
    }
    TransmitAllState& t() { return rig.state.bulk.transmit; }
    void Open(int job, const std::string& tag = {}) {
        t().Tag = tag;
        OpenTransmitWindow(rig.state, job);
    }
    // Timed mode: the pump timer's ticks, each followed by the instrument's answers, until the
    // timer stops; the answer timer counts each pause. Returns the pause set after each message
    // sent, by its function byte.
    // `afterTick` runs before the answers are handed over (the output's reports come first).
    std::map<int, std::vector<int>> TickUntilStopped(std::function<void()> afterTick = {}) {
        std::map<int, std::vector<int>> pauses;
        for (int guard = 0; t().TimerTrn.Enabled && guard < 5000; ++guard) {
            size_t before = rig.transport.Sent().size();
            TransmitTimeOutTick(rig.state, t().TimerTrn.Interval);
            TransmitPumpTick(rig.state);
            if (rig.transport.Sent().size() > before)
                pauses[GetByte(rig.transport.Sent().back(), 5)].push_back(t().TimerTrn.Interval);
            if (afterTick) afterTick();
            rig.Pump();
        }
        return pauses;
    }
    bool MemoriesEqual() { return rig.MemoriesEqual(); }
    void GiveTheEditorOtherData() { rig.GiveTheEditorOtherData(); }
    BulkRig rig;
    int closed = 0;
};

TEST_F(BulkTransmit, OpeningWithNoStoredPausesShowsAndStoresTheDefaults) {
    std::vector<std::string> texts;
    for (int row = 0; row < 4; ++row)
        texts.push_back(
            SetTransmitIntervalStep(rig.state, row, TransmitIntervalStepOnLoad(rig.state, row)));
    EXPECT_EQ(texts, (std::vector<std::string>{"200 mS", "150 mS", "1500 mS", "300 mS"}));
    rig.state.settings.TransmitIntervals = {};
    Open(TransmitJob::Everything);
    EXPECT_EQ(rig.state.settings.TransmitIntervals[76], 200);
    EXPECT_EQ(rig.state.settings.TransmitIntervals[77], 150);
    EXPECT_EQ(rig.state.settings.TransmitIntervals[82], 1500);
    EXPECT_EQ(rig.state.settings.TransmitIntervals[105], 300);
}

TEST_F(BulkTransmit, StoredPausesGoToTheNearestStepWithinTheRowsRange) {
    struct Case {
        int stored;
        int row;
        int step;
    };
    for (Case c : {Case{350, 0, 7}, Case{330, 0, 7}, Case{310, 0, 6}, Case{100, 0, 4},
                   Case{9000, 1, 10}, Case{-50, 2, 2}, Case{2000, 2, 40}, Case{450, 3, 9}}) {
        rig.state.settings.TransmitIntervals[TransmitIntervalRows[c.row].kind] = c.stored;
        EXPECT_EQ(TransmitIntervalStepOnLoad(rig.state, c.row), c.step) << c.stored;
    }
}

TEST_F(BulkTransmit, OneCombinationBankInTimedModeSends128DumpsAPauseApartAndCloses) {
    GiveTheEditorOtherData();
    Open(TransmitJob::CombinationBank, "2");
    StartTransmitCommand(rig.state, false);
    EXPECT_TRUE(rig.state.link.CaptureFlag);
    EXPECT_EQ(t().PBar.Max, 128);
    EXPECT_TRUE(rig.transport.Sent().empty());  // the first dump waits for the first tick

    auto pauses = TickUntilStopped();
    ASSERT_EQ(rig.transport.Sent().size(), 128u);
    EXPECT_EQ(pauses[0x4D], std::vector<int>(128, 150));
    EXPECT_EQ(rig.SentBodies()[127].substr(0, 4), MakeBytes({0x4D, 0x00, 0x22, 0x7F}));
    for (int n = 0; n < 128; ++n)
        ASSERT_TRUE(rig.state.EditorMemory.CombinationStore[2][n] ==
                    rig.instrument.memory.combinations[2][n]);
    EXPECT_EQ(t().PBar.Value, 128);
    EXPECT_EQ(closed, 1);
    EXPECT_FALSE(rig.state.link.CaptureFlag);
    EXPECT_EQ(t().Stat.size(), 50u);
}

TEST_F(BulkTransmit, StatusTextsNameEachItem) {
    SynthMemory& mem = rig.state.EditorMemory;
    mem.ProgramStore[1][9] = PadName("Warm Pad") + Bytes(428, '\0');
    mem.CombinationStore[0][127] = PadName("Split Bass") + Bytes(336, '\0');
    mem.DrumKitStore[3] = PadName("Dry Kit") + Bytes(4096, '\0');
    mem.PatternStore[5 + 12] = PadName("Walk") + Bytes(304, '\0');
    rig.state.link.CaptureFlag = true;
    QueueTransmitItem(rig.state, 76, 1, 9);
    QueueTransmitItem(rig.state, 77, 0, 127);
    QueueTransmitItem(rig.state, 82, 0, 3);
    QueueTransmitItem(rig.state, 105, 0, 12);
    QueueTransmitItem(rig.state, 76, 4, 0);  // the GM bank is never sent
    std::vector<std::string> texts;
    for (const TransmitItem& item : t().TransmitQueue) texts.push_back(item.Status);
    EXPECT_EQ(texts, (std::vector<std::string>{
                         PadName("Transmitting Program: INT-B10 Warm Pad", 50),
                         PadName("Transmitting Combi: INT-A128 Split Bass", 50),
                         PadName("Transmitting Drum Kit: 003 Dry Kit         ...", 50),
                         PadName("Transmitting Pattern: 012 Walk            ...", 50)}));
    EXPECT_TRUE(rig.transport.Sent().empty());  // captured, not sent
}

TEST_F(BulkTransmit, WholeMemoryInTimedModeLeavesBothMemoriesEqual) {
    GiveTheEditorOtherData();
    ASSERT_FALSE(MemoriesEqual());
    Open(TransmitJob::Everything);
    StartTransmitCommand(rig.state, false);
    EXPECT_EQ(t().PBar.Max, 1136);

    auto pauses = TickUntilStopped();
    EXPECT_EQ(rig.transport.Sent().size(), 1136u);
    EXPECT_EQ(pauses[0x4C], std::vector<int>(512, 200));
    EXPECT_EQ(pauses[0x4D], std::vector<int>(384, 150));
    EXPECT_EQ(pauses[0x52], std::vector<int>(24, 1500));
    EXPECT_EQ(pauses[0x69], std::vector<int>(216, 300));
    EXPECT_TRUE(MemoriesEqual());
    EXPECT_EQ(rig.instrument.acknowledged, 1136);
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(t().TransmitAllStage, 6);
}

TEST_F(BulkTransmit, WholeMemorySynchronisedGoesOnWithEveryAcknowledgement) {
    GiveTheEditorOtherData();
    Open(TransmitJob::Everything);
    StartTransmitCommand(rig.state, true);
    EXPECT_EQ(rig.transport.Sent().size(), 1u);  // the first at once, the rest on each ACK
    EXPECT_FALSE(t().TimerTrn.Enabled);

    rig.Pump();
    EXPECT_EQ(rig.transport.Sent().size(), 1136u);
    std::vector<Bytes> sent = rig.SentBodies();
    // From the last program of bank D straight on to the first combination of bank A.
    EXPECT_EQ(sent[511].substr(0, 4), MakeBytes({0x4C, 0x00, 0x23, 0x7F}));
    EXPECT_EQ(sent[512].substr(0, 4), MakeBytes({0x4D, 0x00, 0x20, 0x00}));
    EXPECT_TRUE(MemoriesEqual());
    EXPECT_EQ(closed, 1);
    EXPECT_FALSE(rig.state.link.SyncToInstrumentFlag);
}

TEST_F(BulkTransmit, SynchronisedJobStopsWhereTheInstrumentRefusesADump) {
    int accepted = 0;
    rig.transport.SetPeer([&](const Bytes& m) {
        if (GetByte(m, 5) == 0x4C && ++accepted > 130) rig.instrument.refuseDumps = true;
        rig.instrument.Receive(m);
    });
    GiveTheEditorOtherData();
    Open(TransmitJob::AllProgramBanks);
    StartTransmitCommand(rig.state, true);
    rig.Pump();
    // The refused program is sent twice more, then the job stops and names it.
    const std::vector<Bytes> sent = rig.transport.Sent();
    ASSERT_EQ(sent.size(), 133u);
    EXPECT_EQ(sent[130], sent[132]);
    EXPECT_EQ(rig.state.status.StatC, " ERR");
    EXPECT_EQ(closed, 0);
    EXPECT_EQ(t().Stat.rfind("The instrument refused Transmitting Program: INT-B3 ", 0), 0u)
        << t().Stat;
    EXPECT_NE(t().Stat.find(". Transmit stopped."), std::string::npos);
    EXPECT_TRUE(t().TransmitQueue.empty());
    EXPECT_EQ(rig.Pump(), 0);
}

// A refusal and a lost acknowledgement each cost one more send of the same item; the job then
// goes on to the end. The output's own report of a damaged send leaves the verdict to the
// instrument's answer, so it sends nothing more by itself.
TEST_F(BulkTransmit, ARefusedOrUnansweredItemIsSentAgainAndTheJobGoesOn) {
    GiveTheEditorOtherData();
    int dumps = 0;
    rig.transport.SetPeer([&](const Bytes& m) {
        ++dumps;
        rig.instrument.refuseDumps = dumps == 5;  // the fifth dump is refused once
        rig.instrument.silent = dumps == 9;       // the ninth is taken but never acknowledged
        if (dumps == 3) {
            EXPECT_TRUE(TransmitOutputFailed(rig.state, "overrun", {m}));
        }
        rig.instrument.Receive(m);
    });
    Open(TransmitJob::CombinationBank, "1");
    StartTransmitCommand(rig.state, true);
    rig.Pump();
    EXPECT_EQ(t().Stat.rfind("No acknowledgement for", 0), std::string::npos);
    TransmitTimeOutTick(rig.state, 2000);  // not yet: the dump's wire time and two seconds
    EXPECT_EQ(dumps, 9);
    TransmitTimeOutTick(rig.state, 500);
    EXPECT_EQ(t().Stat.rfind("No acknowledgement for Transmitting Combi: INT-B8 ", 0), 0u)
        << t().Stat;
    rig.Pump();
    EXPECT_EQ(dumps, 128 + 2);
    EXPECT_EQ(closed, 1);
    for (int n = 0; n < 128; ++n)
        ASSERT_TRUE(rig.state.EditorMemory.CombinationStore[1][n] ==
                    rig.instrument.memory.combinations[1][n]);
    EXPECT_FALSE(TransmitOutputFailed(rig.state, "after the job", {}))
        << "no job: the suspicion is handled as outside a job";
}

// Timed transmit listens: the instrument's answer, not the output's report, decides. A refused
// item and one that never arrived are each sent once more at a later beat, without the items
// after them waiting for it; a suspected item that the instrument acknowledged is not sent again.
TEST_F(BulkTransmit, TimedTransmitSendsAgainWhatTheInstrumentDidNotTake) {
    GiveTheEditorOtherData();
    int dumps = 0;
    Bytes suspect;
    rig.transport.SetPeer([&](const Bytes& m) {
        ++dumps;
        rig.instrument.refuseDumps = dumps == 5;  // refused once
        if (dumps == 3) suspect = m;              // reported overrun, yet acknowledged
        if (dumps == 9) return;                   // lost on the way: no answer at all
        rig.instrument.Receive(m);
    });
    Open(TransmitJob::CombinationBank, "1");
    StartTransmitCommand(rig.state, false);
    TickUntilStopped([&] {
        if (suspect.empty()) return;
        EXPECT_TRUE(TransmitOutputFailed(rig.state, "overrun", {suspect}));
        suspect.clear();
    });
    const std::vector<Bytes>& sent = rig.transport.Sent();
    ASSERT_EQ(sent.size(), 128u + 2);
    EXPECT_EQ(sent[5], sent[4]) << "the refused dump goes again at the next beat";
    EXPECT_NE(std::find(sent.begin() + 12, sent.end(), sent[8]), sent.end())
        << "the lost dump goes again once its time is out, after later items";
    EXPECT_EQ(t().Resends, 2);
    EXPECT_EQ(closed, 1);
    for (int n = 0; n < 128; ++n)
        ASSERT_TRUE(rig.state.EditorMemory.CombinationStore[1][n] ==
                    rig.instrument.memory.combinations[1][n]);
}

// The job never ends as a success while an item went unanswered: one refused three times, or
// never answered while the others are, stops it with the window open naming the item.
struct TimedStop : BulkTransmit, ::testing::WithParamInterface<bool> {};

TEST_P(TimedStop, OnAnItemTheInstrumentNeverTakes) {
    const bool refuse = GetParam();
    GiveTheEditorOtherData();
    int sendsOfFourth = 0;
    rig.transport.SetPeer([&](const Bytes& m) {
        const bool fourth = GetByte(m, 8) == 3;
        sendsOfFourth += fourth;
        rig.instrument.refuseDumps = fourth && refuse;
        if (fourth && !refuse) return;  // lost on the way every time
        rig.instrument.Receive(m);
    });
    Open(TransmitJob::ProgramBank, "0");
    StartTransmitCommand(rig.state, false);
    TickUntilStopped();
    EXPECT_EQ(sendsOfFourth, 3);
    EXPECT_EQ(closed, 0);
    const std::string named = std::string(refuse ? "The instrument refused" : "No acknowledgement for") +
                              " Transmitting Program: INT-A4 ";
    EXPECT_EQ(t().Stat.rfind(named, 0), 0u) << t().Stat;
    EXPECT_TRUE(t().Stat.ends_with(". Transmit stopped.")) << t().Stat;
    EXPECT_FALSE(rig.state.link.CaptureFlag);
}

INSTANTIATE_TEST_SUITE_P(BulkTransmit, TimedStop, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Refused" : "Unanswered"; });

// With an instrument that answers nothing, the output's word is all there is: a suspected item
// is sent at most twice more and the job goes on; its last line counts what stayed in doubt.
TEST_F(BulkTransmit, AgainstASilentInstrumentASuspectedItemGoesThreeTimesAndIsCounted) {
    rig.instrument.silent = true;
    Bytes suspect;
    int sendsOfSecond = 0;
    rig.transport.SetPeer([&](const Bytes& m) {
        if (GetByte(m, 7) == 0 && GetByte(m, 8) == 1) {
            ++sendsOfSecond;
            suspect = m;  // every send of the second pattern is reported overrun
        }
        rig.instrument.Receive(m);
    });
    Open(TransmitJob::UserPatterns);
    StartTransmitCommand(rig.state, false);
    TickUntilStopped([&] {
        if (suspect.empty()) return;
        TransmitOutputFailed(rig.state, "overrun", {suspect});
        suspect.clear();
    });
    EXPECT_EQ(sendsOfSecond, 3);
    EXPECT_EQ(rig.transport.Sent().size(), 216u + 2);
    EXPECT_EQ(closed, 0) << "the window stays open on its last line";
    EXPECT_EQ(t().Stat,
              "Transmit done. 1 item went out while the MIDI output reported trouble; the "
              "instrument did not confirm it.");
    EXPECT_FALSE(rig.state.link.CaptureFlag);
}

TEST_F(BulkTransmit, ClosingMidJobStopsSendingAndDropsWhatIsQueued) {
    GiveTheEditorOtherData();
    Open(TransmitJob::Everything);
    StartTransmitCommand(rig.state, true);
    rig.transport.ClearSent();
    CloseTransmitWindow(rig.state);  // Esc, with the first acknowledgement on its way
    rig.Pump();
    EXPECT_TRUE(rig.transport.Sent().empty());
    EXPECT_TRUE(t().TransmitQueue.empty());
    EXPECT_FALSE(rig.state.link.CaptureFlag);
    EXPECT_EQ(closed, 1);

    // A later one-bank job sends its own bank and nothing left over from the first job.
    Open(TransmitJob::ProgramBank, "3");
    StartTransmitCommand(rig.state, true);
    rig.Pump();
    std::vector<Bytes> sent = rig.SentBodies();
    ASSERT_EQ(sent.size(), 128u);
    for (const Bytes& body : sent) ASSERT_EQ(GetByte(body, 3), 0x23);
}

TEST_F(BulkTransmit, DrumKitJobRewritesTheKitFileKitByKit) {
    GiveTheEditorOtherData();  // whole kits, which the instrument takes
    std::vector<int> written;
    rig.state.hooks.WriteDrumKitToDataFile = [&](CoreState&, int kit) { written.push_back(kit); };
    Open(TransmitJob::UserDrumKits);
    StartTransmitCommand(rig.state, false);
    ASSERT_EQ(written.size(), 24u);
    for (int k = 0; k < 24; ++k) EXPECT_EQ(written[k], k);
    TickUntilStopped();
    EXPECT_EQ(rig.transport.Sent().size(), 24u);
}

// A pause is only a pause for the instrument once the dump has left the port: while the output
// still sends, the pump timer waits, and its countdown starts when the port reports it is done.
TEST_F(BulkTransmit, ThePauseCountsFromWhenTheDumpHasLeftThePort) {
    int timerChanges = 0;
    rig.state.hooks.TransmitWindowChanged = [&](CoreState&) { ++timerChanges; };
    rig.transport.HoldOutput(true);
    Open(TransmitJob::UserPatterns);
    StartTransmitCommand(rig.state, false);

    TransmitPumpTick(rig.state);
    ASSERT_EQ(rig.transport.Sent().size(), 1u);
    EXPECT_TRUE(t().TimerTrn.Enabled);
    EXPECT_TRUE(t().TimerTrn.HeldForPort);
    EXPECT_EQ(t().TimerTrn.Interval, 300);

    TransmitPumpTick(rig.state);    // a tick while held sends nothing
    TransmitOutputLeft(rig.state);  // nor does a report while the port still sends
    EXPECT_EQ(rig.transport.Sent().size(), 1u);
    EXPECT_TRUE(t().TimerTrn.HeldForPort);

    int before = timerChanges;
    rig.transport.ReleaseHeldOutput();
    TransmitOutputLeft(rig.state);
    EXPECT_FALSE(t().TimerTrn.HeldForPort);
    EXPECT_GT(timerChanges, before);  // the window restarts its timer from here
    TransmitPumpTick(rig.state);
    EXPECT_EQ(rig.transport.Sent().size(), 2u);
}

TEST_F(BulkTransmit, AcknowledgementsAfterClosingSendNothing) {
    Open(TransmitJob::UserPatterns);
    StartTransmitCommand(rig.state, true);
    CloseTransmitWindow(rig.state);
    rig.transport.ClearSent();
    SendNextQueued(rig.state);
    rig.Pump();
    EXPECT_TRUE(rig.transport.Sent().empty());
}

}  // namespace
}  // namespace qorvane
