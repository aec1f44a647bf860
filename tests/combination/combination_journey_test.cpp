// The combination being edited against the simulated instrument: received whole, changed by
// the system with the instrument following, and changed on the instrument with the system
// following.
#include <gtest/gtest.h>

#include "core/files/working_data_files.h"
#include "core/link/receive_dispatcher.h"
#include "effects/codec/effect_blocks.h"
#include "effects/editor/effect_window.h"
#include "support/editor_recorder.h"
#include "support/combination_edit_rig.h"
#include "support/temp_folder.h"

using namespace qorvane;

TEST(CombinationJourney, TheCurrentCombinationArrivesWhole) {
    CombinationEditRig rig;
    rig.ReceiveCurrentCombination();
    // The length is asserted first, since two records that are both empty would also compare
    // equal.
    ASSERT_EQ(rig.Ours().size(), 352u);
    EXPECT_EQ(rig.Ours(), rig.Theirs());
    EXPECT_EQ(rig.state.EditorMemory.CurrentCombinationRecord, rig.Theirs());
}

TEST(CombinationJourney, ATimbreLevelChangeReachesBothCopies) {
    CombinationEditRig rig;
    rig.ReceiveCurrentCombination();
    // Page 4 is the fourth timbre, and its level is byte 6: 129 + 3 * 28 + 5 = 218. The same value
    // must appear in the message, in the buffer and in row 4 of the grid.
    SendCombinationParameter(rig.state, ModeCombinationEdit, 4, 2, 101);
    EXPECT_EQ(rig.transport.Sent(),
              std::vector<Bytes>{MakeBytes(
                  {0xF0, 0x42, 0x30, 0x63, 0x41, 0x01, 0x00, 0x04, 0x00, 0x02, 0x00, 101, 0xF7})});
    EXPECT_EQ(GetByte(rig.Ours(), 218), 101);
    EXPECT_EQ(rig.Ours(), rig.Theirs());
    EXPECT_EQ(rig.state.combination.PrGrid.Cell(4, 6), "101");
}

TEST(CombinationJourney, AnInstrumentChangeAppliesAtTheQueueTickAndNothingGoesBack) {
    CombinationEditRig rig;
    rig.ReceiveCurrentCombination();
    rig.instrument.ChangeCombinationParameter(8, 1, 20);
    // Pumping delivers the message but only queues the change; draining the queues is what applies
    // it.
    rig.Pump();
    EXPECT_NE(rig.Ours(), rig.Theirs());  // queued, not yet applied
    DrainParameterQueues(rig.state);
    EXPECT_EQ(rig.Ours(), rig.Theirs());
    // Pan is shown as a distance from the centre at 64, so 20 becomes "L44".
    EXPECT_EQ(rig.state.combination.PrGrid.Cell(8, 7), "L44");
    // Applying a received change must not send it back, or the two sides would keep answering each
    // other.
    EXPECT_TRUE(rig.transport.Sent().empty());
    EXPECT_FALSE(rig.state.RefreshInProgress);
}

TEST(CombinationJourney, SendingTheEditBufferBeforeALoadStoresAndSendsNothing) {
    CombinationEditRig rig;
    rig.state.selection.CurrentCombinationPosition = {1, 5};
    // A copy taken beforehand shows that an editor with nothing loaded does not overwrite the
    // stored entry.
    const Bytes stored = rig.state.EditorMemory.CombinationStore[1][5];
    SendCombinationEditBuffer(rig.state);
    EXPECT_EQ(rig.state.EditorMemory.CombinationStore[1][5], stored);
    EXPECT_TRUE(rig.transport.Sent().empty());

    TempFolder working;
    rig.state.ProgramFolder = working.path();
    // The working files are connected before the send, so that storing the entry can also write it
    // to its file.
    ConnectWorkingDataFiles(rig.state);
    rig.ReceiveCurrentCombination();
    SendCombinationEditBuffer(rig.state);
    EXPECT_EQ(rig.state.EditorMemory.CombinationStore[1][5], rig.Theirs());
    EXPECT_EQ(rig.transport.Sent().size(), 1u);
    // The stored entry is in its bank's working file at once, not only at exit.
    EXPECT_EQ(GetSpan(working.Get("tlecmb1.dat"), 1 + 5 * 352, 352), rig.Theirs());
}

TEST(CombinationJourney, AnMfxTypeChosenInItsWindowReachesTheInstrumentAndTheBuffer) {
    CombinationEditRig rig;
    rig.ReceiveCurrentCombination();
    PickEffectType(rig.state, 5, 12);
    EXPECT_EQ(rig.transport.Sent(),
              std::vector<Bytes>{MakeBytes(
                  {0xF0, 0x42, 0x30, 0x63, 0x41, 0x01, 0x00, 0x0E, 0x00, 0x00, 0x00, 12, 0xF7})});
    EXPECT_EQ((rig.instrument.parameters[{1, 14, 0}]), 12);
    // Slot 5 occupies positions 41 to 60, and the new type fills them with its defaults.
    EXPECT_EQ(GetSpan(rig.Ours(), 41, 20), DefaultEffectBlock(12));
    // 272 bytes from position 81 reach the end of the record at 352.
    EXPECT_EQ(GetSpan(rig.Ours(), 81, 272), GetSpan(rig.Theirs(), 81, 272));
}

TEST(CombinationJourney, AMasterEqMoveOnTheInstrumentReachesTheEqAndNothingGoesBack) {
    CombinationEditRig rig;
    rig.ReceiveCurrentCombination();
    qorvane::testing::EditorRecorder rec(rig.state);
    rig.instrument.ChangeCombinationParameter(17, 0, -10);
    rig.Pump();
    DrainParameterQueues(rig.state);
    // -10 is stored as 256 - 10 = 246 and, in half-decibel steps, reads -5.0 dB.
    EXPECT_EQ(GetByte(rig.Ours(), 85), 246);
    EXPECT_EQ(rig.Ours(), rig.Theirs());
    EXPECT_EQ(rec.Caption(EditorView::MasterEqWindow, "PGain", 0), "-5.0 dB ");
    EXPECT_EQ(rec.Value(EditorView::MasterEqWindow, "KGain", 0), -10);
    EXPECT_TRUE(rig.transport.Sent().empty());
}
