// The section edit menu against the simulated instrument: each command rewrites one section of
// the program being edited and sends the whole program, so both copies agree afterwards.
#include "program/section_edit_menu.h"

#include <gtest/gtest.h>

#include "core/model/initial_records.h"
#include "program/output_mix_page.h"
#include "support/program_edit_rig.h"
#include "support/editor_recorder.h"

namespace qorvane {
namespace {

class SectionEditMenu : public ::testing::Test {
  protected:
    void SetUp() override { rig.ReceiveCurrentProgram(); }
    Bytes Span(const Bytes& record, int key, int length) { return GetSpan(record, key, length); }
    // The sends of the last command: one current program dump and nothing else.
    void ExpectOneProgramDumpSent() {
        ASSERT_EQ(rig.transport.Sent().size(), 1u);
        EXPECT_EQ(GetByte(rig.transport.Sent()[0], 5), SysExFunction::CurrentProgramDump);
        rig.Pump();
        rig.transport.ClearSent();
    }

    ProgramEditRig rig;
};

TEST_F(SectionEditMenu, CopiedSectionsPasteWhereTheirSiblingsAre) {
    struct Case {
        int from, to, length;
    };
    // LFO 2 of oscillator 1 into LFO 1 of oscillator 2; amp EG of oscillator 2 into that of
    // oscillator 1; filter B of oscillator 2 into filter A of oscillator 1; the pitch of
    // oscillator 1 into that of oscillator 2.
    const Case cases[] = {{157, 301, 10}, {415, 261, 18}, {368, 199, 15}, {167, 321, 24}};
    for (const Case& c : cases) {
        const Bytes before = rig.Ours();
        rig.state.program.SectionKey = c.from;
        SectionCopy(rig.state);
        rig.state.program.SectionKey = c.to;
        ASSERT_TRUE(SectionPasteAvailable(rig.state)) << c.from;
        SectionPaste(rig.state);
        ExpectOneProgramDumpSent();

        Bytes expected = before;
        PutSpan(expected, c.to, Span(before, c.from, c.length));
        EXPECT_EQ(rig.Ours(), expected) << c.from << " to " << c.to;
        EXPECT_EQ(rig.Theirs(), expected);
        EXPECT_EQ(rig.state.EditorMemory.CurrentProgramRecord, expected);
    }
}

TEST_F(SectionEditMenu, CopiedSectionsAreOfferedOnlyUnderRelatedKeys) {
    auto offered = [&](int key) {
        rig.state.program.SectionKey = key;
        return SectionPasteAvailable(rig.state);
    };
    rig.state.program.SectionKey = 109;
    SectionCopy(rig.state);
    EXPECT_TRUE(offered(109));
    EXPECT_FALSE(offered(121));
    EXPECT_FALSE(offered(135));

    rig.state.program.SectionKey = 167;  // pitch of oscillator 1
    SectionCopy(rig.state);
    EXPECT_TRUE(offered(321));
    EXPECT_FALSE(offered(147));
    EXPECT_FALSE(offered(121));
}

TEST_F(SectionEditMenu, PasteWithNothingCopiedSendsNothing) {
    const Bytes before = rig.Ours();
    rig.state.program.SectionKey = 229;
    SectionPaste(rig.state);
    EXPECT_TRUE(rig.transport.Sent().empty());
    EXPECT_EQ(rig.Ours(), before);
}

TEST_F(SectionEditMenu, InitializeGivesTheInitialProgramsSection) {
    const Bytes initial = MakeInitialProgram();
    for (const auto& [key, length] : {std::pair{191, 8}, {121, 14}, {437, 6}, {109, 12}}) {
        const Bytes before = rig.Ours();
        rig.state.program.SectionKey = key;
        SectionInitialize(rig.state);
        ExpectOneProgramDumpSent();
        Bytes expected = before;
        PutSpan(expected, key, Span(initial, key, length));
        EXPECT_EQ(rig.Ours(), expected) << key;
        EXPECT_EQ(rig.Theirs(), expected) << key;
    }
}

// The Output Mix window is open: every program that reaches the editor refreshes it, which
// takes a new compare reference of the output section in view.
class OpenOutputMix : public EditorObserver {
  public:
    explicit OpenOutputMix(AppState& state) : state_(state) {
        AddEditorObserver(state_, this);
    }
    ~OpenOutputMix() override { RemoveEditorObserver(state_, this); }
    void ViewOperationRequested(EditorView view, ViewOperation op, int) override {
        if (view == EditorView::OutputMixWindow && op == ViewOperation::UpDateMe)
            UpDateOutputMixPage(state_);
    }

  private:
    AppState& state_;
};

TEST_F(SectionEditMenu, CompareTogglesBetweenTheReferenceAndTheEdit) {
    OpenOutputMix window(rig.state);
    TakeSectionKey(rig.state, 283);
    const Bytes saved = rig.Ours();
    SendProgramParameter(rig.state, ModeProgramEdit, 14, 3, 111);  // send 1 of oscillator 1
    rig.transport.ClearSent();
    const Bytes edited = rig.Ours();
    ASSERT_NE(edited, saved);

    for (const Bytes* expected : {&saved, &edited, &saved, &edited}) {
        SectionCompare(rig.state);
        ExpectOneProgramDumpSent();
        EXPECT_EQ(rig.Ours(), *expected);
        EXPECT_EQ(rig.Theirs(), *expected);
    }

    // A further edit while comparing becomes the new edited state.
    SendProgramParameter(rig.state, ModeProgramEdit, 14, 4, 5);
    rig.transport.ClearSent();
    const Bytes edited2 = rig.Ours();
    SectionCompare(rig.state);
    ExpectOneProgramDumpSent();
    EXPECT_EQ(rig.Ours(), saved);
    SectionCompare(rig.state);
    ExpectOneProgramDumpSent();
    EXPECT_EQ(rig.Ours(), edited2);
}

TEST_F(SectionEditMenu, CompareBeforeAnEditSendsTheProgramUnchanged) {
    TakeSectionKey(rig.state, 121);
    const Bytes saved = rig.Ours();
    SectionCompare(rig.state);
    ExpectOneProgramDumpSent();
    EXPECT_EQ(rig.Ours(), saved);
    EXPECT_EQ(rig.Theirs(), saved);
}

TEST(SectionEditMenuBeforeAProgram, SendsNothing) {
    ProgramEditRig rig;
    rig.state.program.SectionKey = 109;
    rig.state.program.SectionClipboard[109] = Bytes(12, '\x01');
    SectionPaste(rig.state);
    SectionInitialize(rig.state);
    SectionCompare(rig.state);
    SectionCopy(rig.state);
    EXPECT_TRUE(rig.transport.Sent().empty());
    EXPECT_EQ(rig.state.program.SectionClipboard[109], Bytes(12, '\x01'));
}

}  // namespace
}  // namespace qorvane
