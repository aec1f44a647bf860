// Writing a combination with its programs against the simulated instrument: one element per
// acknowledgement, the refusals and silences that end or question it, and the audition at the
// test locations.
#include "combination/combination_send.h"

#include <gtest/gtest.h>

#include "app/app_state.h"
#include "support/combination_send_rig.h"

namespace qorvane {
namespace {

class CombinationSend : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(combi.Initialize(rig.state, CombinationSendRig::Bundle()));
        combi.CombiBn = 1;
        combi.CombiPr = 20;
        before = rig.instrument.memory;
    }

    // Starts the write of `combi` to B020 with these timbres pending.
    void Write(const std::vector<int>& pending) {
        rig.state.link.bundle.pending = rig.Pending(pending);
        rig.state.combination.send.BundleSendCombination = combi;
        SendCombinationWithPrograms(rig.state, rig.state.combination.send.BundleSendCombination, -1,
                                    true);
    }

    // The instrument's memory is as before except for the combination at B020 and the programs
    // of these timbres at their locations, which hold what the bundle carries.
    void ExpectWritten(const std::vector<int>& timbres) {
        InstrumentMemory expected = before;
        expected.combinations[1][20] = combi.COMBI_DATA();
        for (int t : timbres)
            expected.programs[static_cast<size_t>(combi.GetBn(t))]
                             [static_cast<size_t>(combi.GetPr(t))] = combi.Program_Data(t);
        EXPECT_EQ(rig.instrument.memory.combinations, expected.combinations);
        EXPECT_EQ(rig.instrument.memory.programs, expected.programs);
        // The system's own copy followed through the loopback.
        EXPECT_EQ(rig.state.EditorMemory.CombinationStore[1][20], combi.COMBI_DATA());
        for (int t : timbres)
            EXPECT_EQ(rig.state.EditorMemory.ProgramStore[static_cast<size_t>(combi.GetBn(t))]
                                                         [static_cast<size_t>(combi.GetPr(t))],
                      combi.Program_Data(t));
    }

    void ExpectEnded() {
        const BundleSendState& bundle = rig.state.link.bundle;
        EXPECT_FALSE(bundle.waiting);
        EXPECT_FALSE(bundle.running);
        EXPECT_FALSE(rig.state.midiSetup.CAPTimer);
    }

    CombinationSendRig rig;
    Dirodu_Combi_Class combi;
    InstrumentMemory before;
};

TEST_F(CombinationSend, EachPendingProgramFollowsTheAcknowledgementOfTheElementBefore) {
    // Pending {3}: the combination, then on its acknowledgement timbre 3's program; the third
    // acknowledgement finds nothing left.
    Write({3});
    EXPECT_TRUE(rig.state.link.bundle.waiting);
    EXPECT_TRUE(rig.state.midiSetup.CAPTimer);
    EXPECT_EQ(rig.instrument.memory.combinations[1][20], combi.COMBI_DATA());
    EXPECT_EQ(rig.instrument.memory.programs, before.programs);
    EXPECT_EQ(rig.progress, (std::vector<int>{0}));

    ASSERT_EQ(rig.AnswerOnce(), 1);
    EXPECT_EQ(rig.progress, (std::vector<int>{0, 4}));
    EXPECT_EQ(rig.state.link.bundle.elementIndex, 4);
    EXPECT_TRUE(rig.state.link.bundle.waiting);
    EXPECT_TRUE(rig.state.midiSetup.CAPTimer);

    ASSERT_EQ(rig.AnswerOnce(), 1);
    EXPECT_EQ(rig.progress, (std::vector<int>{0, 4, -1}));
    ExpectEnded();
    EXPECT_EQ(rig.AnswerOnce(), 0);
    ExpectWritten({3});
    EXPECT_EQ(rig.instrument.acknowledged, 2);
    EXPECT_TRUE(rig.messages.messages.empty());
}

TEST_F(CombinationSend, PendingTimbresAreWrittenInOrderAndNothingPendingEndsAtTheFirstAnswer) {
    struct Case {
        std::vector<int> pending;
        std::vector<int> progress;
    };
    const Case cases[] = {
        {{0, 5}, {0, 1, 6, -1}},
        {{}, {0, -1}},
        {{0, 1, 2, 3, 4, 5, 6, 7}, {0, 1, 2, 3, 4, 5, 6, 7, 8, -1}},
    };
    for (const Case& c : cases) {
        rig.instrument.memory = before;
        rig.progress.clear();
        Write(c.pending);
        int answers = 0;
        while (rig.AnswerOnce() > 0) ++answers;
        EXPECT_EQ(answers, static_cast<int>(c.pending.size()) + 1);
        EXPECT_EQ(rig.progress, c.progress);
        ExpectEnded();
        ExpectWritten(c.pending);
    }
}

TEST_F(CombinationSend, ATimbreOnTheGmOrAVariationBankOrWithoutAProgramIsNeverWritten) {
    combi.SetChProgram(1, 4, 3);   // GM
    combi.SetChProgram(2, 14, 0);  // "g d"
    // Timbre 6 carries no program, and the store has none at its location.
    combi.CData = SetBundleProgram(combi.CData, {}, 6, 352, 444);
    rig.state.EditorMemory.ProgramStore[2][16].clear();
    ASSERT_TRUE(combi.Initialize(rig.state, combi.CData));
    ASSERT_TRUE(combi.Program_Data(6).empty());

    Write({1, 2, 4, 6});
    while (rig.AnswerOnce() > 0) {
    }
    EXPECT_EQ(rig.progress, (std::vector<int>{0, 5, -1}));
    ExpectEnded();
    ExpectWritten({4});
}

TEST_F(CombinationSend, ARefusalEndsTheSendClearsItsStateAndTellsTheUser) {
    Write({2, 6});
    rig.instrument.refuseDumps = true;
    rig.AnswerOnce();  // the combination's acknowledgement: timbre 2's program goes out
    ASSERT_EQ(rig.state.link.bundle.elementIndex, 3);
    rig.AnswerOnce();  // refused
    ExpectEnded();
    EXPECT_EQ(rig.progress.back(), -1);
    ASSERT_EQ(rig.messages.messages.size(), 1u);
    EXPECT_EQ(rig.messages.messages[0],
              "The instrument refused the data.\r\nWriting the combination and its programs "
              "stopped at the program of timbre 3: it and the elements after it may not have "
              "been written.");
    EXPECT_EQ(rig.state.status.StatC, " ERR");
    EXPECT_EQ(rig.state.link.bundle.pending, (std::array<bool, 8>{}));

    // A later, unrelated acknowledgement continues nothing.
    const size_t sent = rig.transport.Sent().size();
    rig.instrument.refuseDumps = false;
    ReceiveFromInstrument(rig.state, rig.instrument.Header() + MakeBytes({0x23, 0xF7}));
    EXPECT_EQ(rig.transport.Sent().size(), sent);
}

TEST_F(CombinationSend, SilenceAsksForEveryElementAndEndsWhenNothingIsLeftOrTheUserDeclines) {
    rig.instrument.silent = true;
    Write({2, 6});
    // No answer to the combination: the user agrees to send timbre 2's program.
    AcknowledgementTimeOut(rig.state);
    ASSERT_EQ(rig.messages.questions.size(), 1u);
    EXPECT_EQ(rig.messages.questions[0].text,
              "ACK message not received from the Dirodu.\r\nSend another element (3) anyway?");
    EXPECT_EQ(rig.progress, (std::vector<int>{0, 3}));
    EXPECT_TRUE(rig.state.midiSetup.CAPTimer);
    // No answer to that program either: the user declines; the send ends without a message.
    rig.messages.answers.push_back({0, -1});
    AcknowledgementTimeOut(rig.state);
    EXPECT_EQ(rig.messages.questions.size(), 2u);
    ExpectEnded();
    EXPECT_EQ(rig.progress.back(), -1);
    EXPECT_TRUE(rig.messages.messages.empty());

    // Again, agreeing each time: after timbre 6's program nothing is left to offer, and the user
    // learns that the last element may not have arrived.
    rig.messages.questions.clear();
    Write({2, 6});
    AcknowledgementTimeOut(rig.state);
    AcknowledgementTimeOut(rig.state);
    EXPECT_EQ(rig.messages.questions.size(), 2u);
    EXPECT_TRUE(rig.state.link.bundle.running);
    AcknowledgementTimeOut(rig.state);
    EXPECT_EQ(rig.messages.questions.size(), 2u);
    ExpectEnded();
    ASSERT_EQ(rig.messages.messages.size(), 1u);
    EXPECT_EQ(rig.messages.messages[0].rfind("The instrument did not answer.", 0), 0u);
    ExpectWritten({2, 6});
}

TEST_F(CombinationSend, ClosingTheProgressWindowEndsTheSend) {
    Write({5});
    EXPECT_TRUE(EndBundleSend(rig.state, PendingWriteEnd::Stopped));
    ExpectEnded();
    EXPECT_EQ(rig.messages.messages.size(), 1u);
    // The combination's acknowledgement now arrives: nothing follows it.
    rig.AnswerOnce();
    EXPECT_EQ(rig.instrument.memory.programs, before.programs);
    EXPECT_FALSE(EndBundleSend(rig.state, PendingWriteEnd::Stopped));
}

TEST_F(CombinationSend, OffLineOrWithoutATransportEveryElementIsStoredAtOnce) {
    for (bool offLine : {true, false}) {
        rig.state.EditorMemory.CombinationStore[1][20].clear();
        rig.state.OffLineFlag = offLine;
        rig.state.link.Transport = offLine ? &rig.transport : nullptr;
        rig.progress.clear();
        Write({0, 7});
        EXPECT_EQ(rig.progress, (std::vector<int>{0, 1, 8, -1}));
        ExpectEnded();
        EXPECT_EQ(rig.state.EditorMemory.CombinationStore[1][20], combi.COMBI_DATA());
        for (int t : {0, 7})
            EXPECT_EQ(rig.state.EditorMemory.ProgramStore[combi.GetBn(t)][combi.GetPr(t)],
                      combi.Program_Data(t));
        EXPECT_EQ(rig.instrument.memory.combinations, before.combinations);
        EXPECT_EQ(rig.instrument.memory.programs, before.programs);
    }
}

TEST_F(CombinationSend, AnAuditionAimsEveryTimbreAtItsTestLocationAndSendsTheCurrentCombination) {
    ASSERT_TRUE(StartCombinationAudition(rig.state, CombinationSendRig::Bundle()));
    for (int t = 0; t < 8; ++t)
        EXPECT_EQ(DefaultLocationText(rig.state, t), "  C:" + std::to_string(120 + t));
    SendAudition(rig.state, rig.Pending({0, 1, 2, 3, 4, 5, 6, 7}));
    while (rig.AnswerOnce() > 0) {
    }
    const Dirodu_Combi_Class& sent = rig.state.combination.send.BundleSendCombination;
    for (int t = 0; t < 8; ++t) {
        EXPECT_EQ(sent.GetBn(t), 2);
        EXPECT_EQ(sent.GetPr(t), 120 + t);
        EXPECT_EQ(rig.instrument.memory.programs[2][120 + t],
                  CombinationSendRig::Program("Prog " + std::to_string(t), char('a' + t)));
    }
    EXPECT_EQ(rig.instrument.memory.currentCombination, sent.COMBI_DATA());
    EXPECT_EQ(rig.state.EditorMemory.CurrentCombinationRecord, sent.COMBI_DATA());
    EXPECT_EQ(rig.instrument.memory.combinations, before.combinations);
    ExpectEnded();
    // The editor names the programs now stored at the test locations, not what they held when
    // the combination arrived.
    for (int t = 0; t < 8; ++t)
        EXPECT_EQ(rig.state.combination.PrGrid.Cell(t + 1, 3), PadName("Prog " + std::to_string(t)))
            << t;
}

TEST_F(CombinationSend, TestLocationsRefuseTheGmBanksAndScrollWithinTheBank) {
    ASSERT_TRUE(StartCombinationAudition(rig.state, CombinationSendRig::Bundle()));
    EXPECT_FALSE(SetDefault(rig.state, 3, 4, 0));
    EXPECT_FALSE(SetDefault(rig.state, 3, 14, 0));
    EXPECT_EQ(rig.messages.messages,
              std::vector<std::string>(2, "GM Bank cannot be selected to Write Programs!"));
    EXPECT_EQ(DefaultLocationText(rig.state, 3), "  C:123");

    EXPECT_TRUE(SetDefault(rig.state, 0, 1, 5));
    ScrollDefaults(rig.state, 200);
    EXPECT_EQ(DefaultLocationText(rig.state, 0), "  B:120");
    EXPECT_EQ(DefaultLocationText(rig.state, 7), "  B:127");
    ScrollDefaults(rig.state, 7);
    EXPECT_EQ(DefaultLocationText(rig.state, 1), "  B:008");

    // Chosen locations stay for the next audition; a bundle shorter than a record is refused.
    ASSERT_TRUE(StartCombinationAudition(rig.state, CombinationSendRig::Bundle()));
    EXPECT_EQ(DefaultLocationText(rig.state, 1), "  B:008");
    EXPECT_FALSE(StartCombinationAudition(rig.state, Bytes(351, '\0')));
}

}  // namespace
}  // namespace qorvane
