// What the Master EQ window shows of the mode's section and what its controls send.
#include "effects/editor/master_eq.h"

#include <gtest/gtest.h>

#include "app/app_state.h"
#include "core/model/name_tables.h"
#include "parameter_change_bytes.h"
#include "support/link_rig.h"

namespace qorvane {
namespace {

// Checks the Master EQ logic without its window: the texts and slider positions UpdateEQ derives
// from the ten bytes of a section, the menu lists, and the messages the controls send. The reading
// test fills the program's edit buffer directly, while the sending tests need a LinkRig in the
// same mode as the state. A program's EQ can be read in both Program modes, but the play modes
// store no change, so activation there asks the instrument for the matching edit mode.
constexpr auto ChangeBytes = ParameterChangeBytes;

TEST(MasterEq, UpdateEqShowsTheSectionOfTheMode) {
    AppState state;
    BuildProgramNameTables(state.names);
    state.CurrentMode = ModeProgramEdit;
    EXPECT_FALSE(UpdateEQ(state).has_value());  // nothing loaded yet

    //                                 gains          freqs         Q  sources  channel
    state.program.EditBuffer[SlotMasterEq] = MakeBytes({0xF4, 128, 36, 49, 0, 195, 5, 31, 40, 16});
    // Gains are signed bytes in half decibels: 0xF4 is 244 - 256 = -12, shown as -6.0 dB. Q counts
    // tenths up from 0.5, so 5 gives 1 and 95 gives 10. A number beyond the names, like source 40,
    // gives an empty text and the rest of the view still stands.
    auto view = UpdateEQ(state);
    ASSERT_TRUE(view.has_value());
    EXPECT_EQ(view->gainTexts[0], "-6.0 dB ");
    EXPECT_EQ(view->gains[0], -12);
    EXPECT_EQ(view->gainTexts[1], "-64.0 dB ");  // signed, as the appliers read it
    EXPECT_EQ(view->gains[1], -128);
    EXPECT_EQ(view->gainTexts[2], "18.0 dB ");
    EXPECT_EQ(view->frequencyTexts[0], "1000 Hz ");
    EXPECT_EQ(view->frequencyTexts[1], "300 Hz ");
    EXPECT_EQ(view->frequencyTexts[2], "20000 Hz ");
    EXPECT_EQ(view->frequencies[2], 195);
    EXPECT_EQ(view->qText, "1");
    EXPECT_EQ(view->panelTexts[0], "Tempo");
    EXPECT_EQ(view->panelTexts[1], "");  // no source 40
    EXPECT_EQ(view->panelTexts[2], " Global Channel");

    state.program.EditBuffer[SlotMasterEq] = MakeBytes({0, 0, 0, 0, 0, 0, 0, 0, 0, 17});
    view = UpdateEQ(state);
    EXPECT_EQ(view->qText, "0.5");
    EXPECT_EQ(view->panelTexts[0], " Off");
    EXPECT_EQ(view->panelTexts[2], "");  // no channel 17
    // Q is byte 7 here, counted from 1, but parameter 6 when it is sent.
    SetByte(state.program.EditBuffer[SlotMasterEq], 7, 95);
    EXPECT_EQ(UpdateEQ(state)->qText, "10");

    state.CurrentMode = ModeProgramPlay;  // the program is shown in both Program modes
    EXPECT_TRUE(UpdateEQ(state).has_value());
    state.CurrentMode = ModeGlobal;
    EXPECT_FALSE(UpdateEQ(state).has_value());
}

TEST(MasterEq, MenusHoldTheSourcesAndChannels) {
    NameTables names;
    BuildProgramNameTables(names);
    const auto sources = MasterEqSourceMenuItems(names);
    ASSERT_EQ(sources.size(), 32u);
    // The menu and the panel spell source 0 differently: " OFF" here, " Off" in the view's text.
    EXPECT_EQ(sources[0], " OFF");
    EXPECT_EQ(sources[1], "Gate1");
    EXPECT_EQ(sources[31], "Tempo");
    const auto channels = MasterEqChannelMenuItems();
    ASSERT_EQ(channels.size(), 17u);
    EXPECT_EQ(channels[0], " Channel 1");
    EXPECT_EQ(channels[15], " Channel 16");
    EXPECT_EQ(channels[16], " Global Channel");
}

TEST(MasterEq, SlidersAndMenusSendByMode) {
    // The stored flag is what MasterEqSliderChanged must return: whether the mode took the value.
    // A window can use it to put the slider back after a refused move.
    struct Case {
        int mode;
        bool stored;
        std::vector<Bytes> sent;
    };
    // A slider at -1, the low source 3, the high source 4, the channel 16.
    const Case cases[] = {
        {ModeProgramEdit,
         true,
         {ChangeBytes(3, 35, 0, 0x7F, 0x7F), ChangeBytes(3, 35, 7, 0, 3), ChangeBytes(3, 35, 8, 0, 4)}},
        {ModeCombinationEdit,
         true,
         {ChangeBytes(1, 17, 0, 0x7F, 0x7F), ChangeBytes(1, 17, 7, 0, 3), ChangeBytes(1, 17, 8, 0, 4),
          ChangeBytes(1, 14, 12, 0, 16)}},
        {ModeSequencer,
         true,
         {ChangeBytes(4, 59, 0, 0x7F, 0x7F), ChangeBytes(4, 59, 7, 0, 3), ChangeBytes(4, 59, 8, 0, 4),
          ChangeBytes(4, 56, 12, 0, 16)}},
        {ModeProgramPlay, false, {}},
        {ModeCombinationPlay, false, {}},
    };
    for (const Case& c : cases) {
        LinkRig rig;
        rig.state.CurrentMode = c.mode;
        rig.InMode(c.mode);
        EXPECT_EQ(MasterEqSliderChanged(rig.state, MasterEqGainParameter, -1), c.stored) << c.mode;
        ChooseMasterEqSource(rig.state, "L", 3);
        ChooseMasterEqSource(rig.state, "H", 4);
        // L and H go to parameters 7 and 8; a tag that is neither sends nothing. The channel
        // leaves on another page than the EQ itself, and not at all in Program edit.
        ChooseMasterEqSource(rig.state, "", 5);
        ChooseMasterEqChannel(rig.state, 16);
        EXPECT_EQ(rig.transport.Sent(), c.sent) << c.mode;
    }
    LinkRig rig;
    rig.state.CurrentMode = ModeProgramEdit;
    rig.InMode(ModeProgramEdit);
    // A refresh holds the slider back even in a mode that would store the value.
    rig.state.RefreshInProgress = true;
    MasterEqSliderChanged(rig.state, 6, 10);
    EXPECT_TRUE(rig.transport.Sent().empty());
}

TEST(MasterEq, ActivationAsksThePlayModesForTheirEditMode) {
    const std::pair<int, std::vector<Bytes>> cases[] = {
        {ModeProgramPlay, {MakeBytes({0xF0, 0x42, 0x30, 0x63, 0x4E, 0x03, 0xF7})}},
        {ModeCombinationPlay, {MakeBytes({0xF0, 0x42, 0x30, 0x63, 0x4E, 0x01, 0xF7})}},
        {ModeProgramEdit, {}},
        {ModeSequencer, {}},
    };
    for (const auto& [mode, sent] : cases) {
        LinkRig rig;
        rig.state.CurrentMode = mode;
        rig.InMode(mode);
        // Activation only asks: CurrentMode must still be the play mode afterwards. The byte after
        // 4E names the wanted mode, 3 for Program edit and 1 for Combination edit.
        ActivateMasterEq(rig.state);
        EXPECT_EQ(rig.transport.Sent(), sent) << mode;
        EXPECT_EQ(rig.state.CurrentMode, mode);
        // Showing the channel does not depend on being able to store it: Combination play shows it
        // too.
        EXPECT_EQ(MasterEqShowsChannel(mode), mode != ModeProgramPlay && mode != ModeProgramEdit);
    }
}

}  // namespace
}  // namespace qorvane
