// The Program edit road against the simulated instrument: a program received into the editor,
// changes sent from the editor and changes made on the instrument, and both copies agreeing.
#include <gtest/gtest.h>

#include "core/link/receive_dispatcher.h"
#include "core/link/sysex_messages.h"
#include "core/link/sysex_senders.h"
#include "core/model/name_tables.h"
#include "program/program_edit_buffer.h"
#include "program/program_editor_connection.h"
#include "support/link_rig.h"
#include "support/editor_recorder.h"

namespace qorvane {
namespace {

class ProgramJourney : public ::testing::Test {
  protected:
    void SetUp() override {
        BuildProgramNameTables(rig.state.names);
        BuildProgramDescriptorTables(rig.state);
        ConnectProgramEditor(rig.state);
        rig.instrument.FillMemory(1234);
        rig.InMode(ModeProgramEdit);
    }
    void ReceiveCurrentProgram() {
        SendDumpRequest(rig.state, RequestCode::CurrentProgram, 0, 0);
        rig.Pump();
        rig.transport.ClearSent();
    }
    const Bytes& Theirs() const { return rig.instrument.memory.currentProgram; }

    LinkRig rig;
};

TEST_F(ProgramJourney, SentChangesKeepBothCopiesAlike) {
    ReceiveCurrentProgram();
    ASSERT_EQ(BuildProgramRecord(rig.state), Theirs());
    ASSERT_FALSE(rig.state.RefreshInProgress);

    SendProgramParameter(rig.state, ModeProgramEdit, 11, 0, 100);  // oscillator 1 amp level
    ASSERT_EQ(rig.transport.Sent().size(), 1u);
    EXPECT_EQ(rig.transport.Sent()[0], MakeBytes({0xF0, 0x42, 0x30, 0x63, 0x41, 0x03, 0x00, 0x0B,
                                                  0x00, 0x00, 0x00, 0x64, 0xF7}));
    EXPECT_EQ(GetByte(Theirs(), 251), 100);
    EXPECT_EQ(BuildProgramRecord(rig.state), Theirs());

    SendProgramParameter(rig.state, ModeProgramEdit, 35, 0, -12);  // EQ low gain
    EXPECT_EQ(rig.transport.Sent().back(), MakeBytes({0xF0, 0x42, 0x30, 0x63, 0x41, 0x03, 0x00,
                                                      0x23, 0x00, 0x00, 0x7F, 0x74, 0xF7}));
    EXPECT_EQ(GetByte(BuildProgramRecord(rig.state), 85), 244);
    EXPECT_EQ(BuildProgramRecord(rig.state), Theirs());

    SendProgramParameter(rig.state, ModeProgramEdit, 0, 2, 1);  // key assign MONO
    EXPECT_EQ(BuildProgramRecord(rig.state), Theirs());
    EXPECT_EQ(rig.Pump(), 0);  // parameter changes are not answered
    EXPECT_FALSE(rig.state.RefreshInProgress);
}

TEST_F(ProgramJourney, OffLineEditsChangeOnlyTheEditor) {
    ReceiveCurrentProgram();
    rig.state.OffLineFlag = true;
    SendProgramParameter(rig.state, ModeProgramEdit, 24, 0, 33);
    EXPECT_TRUE(rig.transport.Sent().empty());
    EXPECT_EQ(GetByte(BuildProgramRecord(rig.state), 405), 33);
    EXPECT_NE(GetByte(Theirs(), 405), 33);
}

TEST_F(ProgramJourney, ChangesOnTheInstrumentReachTheEditorAtTheNextTick) {
    ReceiveCurrentProgram();
    testing::EditorRecorder panel(rig.state);
    rig.state.selection.CurrentOscillator = 1;

    rig.instrument.ChangeProgramParameter(24, 0, 77);  // oscillator 2 amp level
    rig.instrument.ChangeProgramParameter(27, 0, 40);  // oscillator 2 pan
    rig.Pump();
    EXPECT_NE(BuildProgramRecord(rig.state), Theirs());  // queued, not yet applied

    DrainParameterQueues(rig.state);
    EXPECT_EQ(BuildProgramRecord(rig.state), Theirs());
    EXPECT_EQ(panel.Caption(EditorView::ProgramPanel, "VolV", 1), "77");
    EXPECT_EQ(panel.Caption(EditorView::ProgramPanel, "PanV", 1), "L24");
    ASSERT_FALSE(panel.cons.empty());
    EXPECT_EQ(panel.cons.back().index, 170);    // the pan control of the oscillator page
    EXPECT_TRUE(rig.transport.Sent().empty());  // nothing goes back
    EXPECT_FALSE(rig.state.RefreshInProgress);
}

TEST_F(ProgramJourney, ADumpedEditBufferIsStoredAndLoopedBack) {
    // Before any program is loaded there is no whole record to send or store.
    const Bytes bankEntry = rig.state.EditorMemory.ProgramStore[1][5];
    rig.state.selection.CurrentProgramPosition = {1, 5};
    SendProgramEditBuffer(rig.state);
    EXPECT_TRUE(rig.transport.Sent().empty());
    EXPECT_EQ(rig.state.EditorMemory.ProgramStore[1][5], bankEntry);

    ReceiveCurrentProgram();
    SendProgramParameter(rig.state, ModeProgramEdit, 2, 4, 127);
    const Bytes edited = BuildProgramRecord(rig.state);
    SendProgramEditBuffer(rig.state);
    rig.Pump();
    EXPECT_EQ(rig.state.EditorMemory.ProgramStore[1][5], edited);
    EXPECT_EQ(rig.state.EditorMemory.CurrentProgramRecord, edited);
    EXPECT_EQ(Theirs(), edited);
    EXPECT_EQ(BuildProgramRecord(rig.state), edited);  // the loopback reloaded the same program
}

}  // namespace
}  // namespace qorvane
