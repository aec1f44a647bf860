#include "tools/controller_panels.h"

#include <gtest/gtest.h>

#include "app/app_state.h"
#include "support/link_rig.h"

namespace qorvane {
namespace {

TEST(ControllerPanels, PanTextRunsFromLeftThroughCentreToRight) {
    const std::pair<int, const char*> cases[] = {{0, "L64"},  {1, "L63"}, {63, "L1"},
                                                 {64, "CNT"}, {65, "R1"}, {127, "R63"}};
    for (const auto& [value, text] : cases) EXPECT_EQ(PanText(value), text) << value;
}

// The continuous-controls panel plays on the keyboard player's channel; the instrument hears
// one control change per move, and the status panel shows it in hexadecimal.
TEST(ControllerPanels, AContinuousControlSendsOnceAndShowsTheMessage) {
    LinkRig rig;
    EXPECT_EQ(MoveContinuousControl(rig.state, 7, 100), "100");
    EXPECT_EQ(rig.instrument.shortMessages, std::vector<Bytes>{MakeBytes({0xB0, 0x07, 0x64})});
    EXPECT_EQ(rig.state.status.StatA, " B0, 7, 64");

    rig.state.settings.KeyboardChannel = 15;
    EXPECT_EQ(MoveContinuousControl(rig.state, PanController, 0), "L64");
    EXPECT_EQ(rig.instrument.shortMessages.back(), MakeBytes({0xBF, 0x0A, 0x00}));
    EXPECT_EQ(rig.state.status.StatA, " BF, A, 0");

    // Off line the labels still follow; nothing reaches the instrument.
    rig.state.OffLineFlag = true;
    EXPECT_EQ(MoveContinuousControl(rig.state, 74, 3), "3");
    EXPECT_EQ(rig.instrument.shortMessages.size(), 2u);
}

TEST(ControllerPanels, MixerPagesSendTheirControllerPerChannelAndKeepTheValues) {
    LinkRig rig;
    MoveMixerSlider(rig.state, 0, 90);  // no page chosen: nothing
    EXPECT_TRUE(rig.instrument.shortMessages.empty());

    ChooseMixerPage(rig.state, 4);  // Attack Time
    EXPECT_EQ(MoveMixerSlider(rig.state, 3, 0), "-64");
    EXPECT_EQ(rig.instrument.shortMessages, std::vector<Bytes>{MakeBytes({0xB3, 73, 0})});
    EXPECT_EQ(MixerLabel(1, 127), "R63");
    EXPECT_EQ(MixerLabel(0, 100), "100");

    ChooseMixerPage(rig.state, 0);
    MoveMixerSlider(rig.state, 15, 80);
    EXPECT_EQ(rig.state.tools.mixer.ControllerMixerValues[0][15], 80);
    EXPECT_EQ(rig.state.tools.mixer.ControllerMixerValues[4][3], 0);
    EXPECT_EQ(rig.instrument.shortMessages.back(), MakeBytes({0xBF, 7, 80}));
}

// "Reset All" sends every channel of every page, also those already at their reset value, and
// leaves the last page (Brightness) chosen.
TEST(ControllerPanels, ResetAllSendsAHundredAndTwelveMessagesAndEndsOnBrightness) {
    LinkRig rig;
    ResetAllMixerPages(rig.state);
    ASSERT_EQ(rig.instrument.shortMessages.size(), 112u);
    EXPECT_EQ(rig.instrument.shortMessages[0], MakeBytes({0xB0, 7, 100}));
    EXPECT_EQ(rig.instrument.shortMessages[16], MakeBytes({0xB0, 10, 64}));
    EXPECT_EQ(rig.instrument.shortMessages[111], MakeBytes({0xBF, 74, 64}));
    EXPECT_EQ(rig.state.tools.mixer.Page, 6);
    EXPECT_EQ(MixerPages()[6].entry, "Brightness");
    for (int page = 0; page < MixerPageCount; ++page)
        for (int value : rig.state.tools.mixer.ControllerMixerValues[static_cast<size_t>(page)])
            EXPECT_EQ(value, MixerPages()[static_cast<size_t>(page)].resetValue);
}

}  // namespace
}  // namespace qorvane
