// What the Program editor panel's controls send and open.
#include "program/program_panel_actions.h"

#include <gtest/gtest.h>

#include "program/program_edit_buffer.h"
#include "support/message_recorder.h"
#include "support/program_edit_rig.h"
#include "support/editor_recorder.h"

namespace qorvane {
namespace {

using Change = ProgramEditRig::SentChange;

// Starts from a record of zeros with one switch set, so the toggles begin from known states and
// the expected values below follow from them.
TEST(ProgramPanelActions, SwitchesSendTheirNewStateAndFollowTheLoopback) {
    ProgramEditRig rig;
    Bytes program(444, '\0');
    SetByte(program, 34, 0x40);  // IFX 1 on; MFX 1 off, arpeggiator off
    rig.EditProgram(program);
    testing::EditorRecorder panel(rig.state);

    ToggleMasterEffectSwitch(rig.state, 5);
    ToggleInsertEffectSwitch(rig.state);
    ToggleArpeggiatorSwitch(rig.state);
    SendOscillatorMode(rig.state, 2);
    SendInsertSend(rig.state, 1, 64);
    SendMasterReturn(rig.state, 81, 127);
    SendOscillatorMode(rig.state, 3);  // no such mode: nothing
    // Six entries for seven calls, in call order as page, parameter and value. A toggle sends the
    // opposite of what the record holds: byte 34 was 0x40, so IFX 1 sends {30, 1, 0}, while MFX 1
    // was clear and sends {32, 2, 1}. Mode 3 adds no entry.
    EXPECT_EQ(rig.SentChanges(),
              (std::vector<Change>{
                  {32, 2, 1}, {30, 1, 0}, {28, 1, 1}, {0, 1, 2}, {30, 5, 64}, {32, 5, 127}}));
    // The switch pictures are indexed one below the record byte they mirror: picture 57 goes with
    // byte 58, picture 33 with byte 34.
    EXPECT_EQ(panel.Value(EditorView::ProgramPanel, "ParS", 57, ControlChange::Kind::Picture), 1);
    EXPECT_EQ(panel.Value(EditorView::ProgramPanel, "ParS", 33, ControlChange::Kind::Picture), 0);
    EXPECT_EQ(panel.Value(EditorView::ProgramPanel, "ArpS", 97, ControlChange::Kind::Picture), 1);
    // The record is rebuilt from the edited state, which shows that the changes were stored here
    // as well as sent.
    const Bytes record = BuildProgramRecord(rig.state);
    EXPECT_EQ(GetByte(record, 58), 0x40);  // MFX 1 on
    EXPECT_EQ(GetByte(record, 34), 0x00);
    EXPECT_EQ(GetByte(record, 40), 64);
    EXPECT_EQ(GetByte(record, 82), 127);
    // The oscillator mode sits in the two lowest bits of byte 109, so the mask leaves the other
    // bits out of the check.
    EXPECT_EQ(GetByte(record, 109) & 3, 2);
}

TEST(ProgramPanelActions, MultisampleSelectorTargetsTheLabelClicked) {
    ProgramEditRig rig;
    int shown = 0;
    rig.state.hooks.ShowMultisampleSelector = [&](CoreState&) { ++shown; };
    OpenMultisampleSelector(rig.state, 1, false);
    // Oscillators count from 0 and false asks for the low multisample, so this is oscillator 2's
    // low one: page 15, parameter 6.
    EXPECT_EQ(rig.state.program.MultisampleSelectorTarget.page, 15);
    EXPECT_EQ(rig.state.program.MultisampleSelectorTarget.parameter, 6);
    rig.state.program.ProgramOscillatorMode = OscModeDrum;
    OpenMultisampleSelector(rig.state, 0, false);  // no low multisample in DRUM mode
    // Still 1: the refused call must not reach the hook.
    EXPECT_EQ(shown, 1);
    OpenMultisampleSelector(rig.state, 0, true);
    EXPECT_EQ(shown, 2);
    EXPECT_EQ(rig.state.program.MultisampleSelectorTarget.page, 2);
    EXPECT_EQ(rig.state.program.MultisampleSelectorTarget.parameter, 1);
}

TEST(ProgramPanelActions, DrumKitListAndEditor) {
    ProgramEditRig rig;
    const auto names = DrumKitListNames(rig.state);
    ASSERT_EQ(names.size(), 33u);  // 24 user kits and 9 GM kits
    EXPECT_EQ(names.front(), "DrumKitName(0)");
    EXPECT_EQ(names.back(), "DrumKitName(32)");

    MessageRecorder messages;
    messages.Install(rig.state);
    std::vector<std::string> calls;
    rig.state.hooks.ShowDrumKitWindow = [&](CoreState&) { calls.push_back("window"); };
    // Notes whether RefreshInProgress is set while the kit is being shown, so the expected "kit
    // held" fails if the flag is raised too late or dropped too early.
    rig.state.hooks.ShowDrumKit = [&](CoreState& s) {
        calls.push_back(s.RefreshInProgress ? "kit held" : "kit");
    };
    rig.state.hooks.EnableDrumKitEditor = [&](CoreState&, bool on) {
        calls.push_back(on ? "enabled" : "disabled");
    };
    rig.state.selection.CurrentDrumKit = 24;  // the first GM kit
    OpenDrumKitEditor(rig.state);
    // The order matters here: the window comes first, then the kit's contents, then the decision
    // whether it can be edited.
    EXPECT_EQ(calls, (std::vector<std::string>{"window", "kit held", "disabled"}));
    EXPECT_FALSE(rig.state.bulk.drumKitTransfer.Shown);
    ASSERT_EQ(messages.messages.size(), 1u);
    EXPECT_EQ(messages.messages[0],
              "Current Drum Kit is ROM Drumkit!\r\nSelect User Drum Kit to edit.");

    calls.clear();
    // 23 is the last user kit, just below the boundary at 24, so the same call now enables the
    // editor.
    rig.state.selection.CurrentDrumKit = 23;
    OpenDrumKitEditor(rig.state);
    EXPECT_EQ(calls, (std::vector<std::string>{"window", "kit held", "enabled"}));
    // The kit is requested through the drum kit transfer window.
    EXPECT_TRUE(rig.state.bulk.drumKitTransfer.Shown);
    EXPECT_EQ(rig.state.bulk.drumKitTransfer.Action, "RDRM");
    // The recorder was not cleared, so a count of 1 means that the user kit raised no message of
    // its own.
    EXPECT_EQ(messages.messages.size(), 1u);
}

}  // namespace
}  // namespace qorvane
