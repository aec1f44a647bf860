// What the controls of the effects window send, by mode and control, and the value picker.
#include "effects/editor/effect_window_edits.h"

#include <gtest/gtest.h>

#include <array>

#include "app/app_state.h"
#include "core/shell/popup_menus.h"
#include "parameter_change_bytes.h"
#include "support/link_rig.h"

namespace qorvane {
namespace {

// Checks the messages that leave when someone works the effects window, byte by byte against what
// ParameterChangeBytes builds. The first two tests set the mode on both the state and the rig,
// call one of the window's handlers and read the transport's record, which has to be cleared
// between steps that share a rig. Slot 0 is an insert effect, 5 and 6 are the master effects. The
// last two tests need no link: one follows menu tags to the sender they reach, the other takes the
// value picker from numbers to texts and back.
constexpr auto Change = ParameterChangeBytes;

// One slider move, one message, addressed by the mode in force.
TEST(EffectWindowEdits, SlidersSendTheirParameterOfTheMode) {
    using S = EffectSlider;
    // A parameter of -1 goes with the sliders that stand for one fixed setting; the handler finds
    // the number itself, as with InsertPan, which leaves as parameter 2.
    struct Case {
        int mode, slot;
        S slider;
        int parameter, value;
        Bytes sent;
    };
    // The last two bytes hold the value in 14 bits, seven to a byte, negatives as two's
    // complement: -30 is 16384 - 30 = 16354 = 127 * 128 + 98, sent as 7F 62, and 140 is 1 * 128 +
    // 12, sent as 01 0C.
    const Case cases[] = {
        {ModeProgramEdit, 0, S::Parameter, 2, -30, Change(3, 0x1F, 2, 0x7F, 0x62)},
        {ModeProgramEdit, 0, S::Parameter, 2, 30, Change(3, 0x1F, 2, 0x00, 0x1E)},
        {ModeProgramEdit, 6, S::Parameter, 0, 140, Change(3, 0x22, 0, 0x01, 0x0C)},
        {ModeCombinationEdit, 5, S::Balance, 15, -25, Change(1, 0x0F, 15, 0x7F, 0x67)},
        {ModeSequencer, 6, S::Amount, 17, 50, Change(4, 0x3A, 17, 0x00, 0x32)},
        {ModeProgramEdit, 0, S::InsertPan, -1, 64, Change(3, 0x1E, 2, 0x00, 0x40)},
        {ModeCombinationEdit, 0, S::InsertBus, -1, 5, Change(1, 0x0C, 3, 0x00, 0x05)},
        {ModeSequencer, 0, S::InsertSend1, -1, 127, Change(4, 0x36, 4, 0x00, 0x7F)},
        {ModeSequencer, 0, S::InsertSend2, -1, 1, Change(4, 0x36, 5, 0x00, 0x01)},
        {ModeProgramEdit, 5, S::ChainLevel, -1, 100, Change(3, 0x20, 9, 0x00, 0x64)},
        {ModeCombinationEdit, 6, S::ChainOutput, -1, 2, Change(1, 0x0E, 8, 0x00, 0x02)},
        {ModeProgramPlay, 0, S::Parameter, 2, 5, {}},
        {ModeCombinationPlay, 5, S::ChainLevel, -1, 5, {}},
        {ModeProgramEdit, 2, S::Parameter, 2, 5, {}},  // an insert slot this model lacks
        {ModeProgramEdit, 3, S::InsertPan, -1, 5, {}},
    };
    // A fresh rig per case keeps the record to that one move. An empty sent has to become an empty
    // list, since a list holding one empty message would not match a silent transport.
    for (const Case& c : cases) {
        LinkRig rig;
        rig.state.CurrentMode = c.mode;
        rig.InMode(c.mode);
        EffectSliderChanged(rig.state, c.slot, c.slider, c.parameter, c.value);
        const auto expected = c.sent.empty() ? std::vector<Bytes>{} : std::vector<Bytes>{c.sent};
        EXPECT_EQ(rig.transport.Sent(), expected)
            << c.mode << " " << c.slot << " " << static_cast<int>(c.slider);
    }
    LinkRig rig;
    rig.state.CurrentMode = ModeProgramEdit;
    rig.InMode(ModeProgramEdit);
    // The table shows this slider sending in this mode. During a refresh it must stay silent, or
    // filling the window from the state would send the values back out.
    rig.state.RefreshInProgress = true;
    EffectSliderChanged(rig.state, 0, S::Parameter, 2, 5);
    EXPECT_TRUE(rig.transport.Sent().empty());
}

TEST(EffectWindowEdits, SwitchesTurnOverTheirFlagAndSend) {
    LinkRig rig;
    rig.state.CurrentMode = ModeCombinationEdit;
    rig.InMode(ModeCombinationEdit);
    ClickEffectSwitch(rig.state, 0);  // off -> on
    EXPECT_EQ(rig.transport.Sent(), (std::vector<Bytes>{Change(1, 0x0C, 1, 0x00, 0x01)}));
    EXPECT_EQ(rig.state.effects.CombinationEffectSwitches[0], 1);
    rig.transport.ClearSent();

    // Program edit turns over its own flags, not the Combination's. Slot 6 starts at 1 so that
    // this click has to send 0, the opposite of the first one.
    rig.state.CurrentMode = ModeProgramEdit;
    rig.InMode(ModeProgramEdit);
    rig.state.program.EffectSwitches[6] = 1;
    ClickEffectSwitch(rig.state, 6);  // MFX 2 off
    EXPECT_EQ(rig.transport.Sent(), (std::vector<Bytes>{Change(3, 0x20, 3, 0x00, 0x00)}));
    EXPECT_EQ(rig.state.program.EffectSwitches[6], 0);
    rig.transport.ClearSent();

    rig.state.CurrentMode = ModeProgramPlay;
    rig.InMode(ModeProgramPlay);
    // The click before left the flag at 0, so turning it over in a play mode would show as 1.
    ClickEffectSwitch(rig.state, 6);
    EXPECT_EQ(rig.state.program.EffectSwitches[6], 0);
    EXPECT_TRUE(rig.transport.Sent().empty());

    // The insert chain has no parameter on this model: the flag turns over, nothing leaves.
    rig.state.CurrentMode = ModeCombinationEdit;
    rig.InMode(ModeCombinationEdit);
    ClickInsertChain(rig.state, 0);
    EXPECT_EQ(rig.state.effects.InsertChainFlags[0], 1);
    ClickInsertChain(rig.state, 0);
    EXPECT_EQ(rig.state.effects.InsertChainFlags[0], 0);
    EXPECT_TRUE(rig.transport.Sent().empty());

    // The master chain sends the state its tag does not show; the direction its item.
    ClickMasterChain(rig.state, "1");
    ClickMasterChain(rig.state, "0");
    // An empty tag is handled like "0" and sends 1.
    ClickMasterChain(rig.state, "");
    ChooseChainDirection(rig.state, 1);
    EXPECT_EQ(rig.transport.Sent(),
              (std::vector<Bytes>{Change(1, 0x0E, 6, 0, 0), Change(1, 0x0E, 6, 0, 1),
                                  Change(1, 0x0E, 6, 0, 1), Change(1, 0x0E, 7, 0, 1)}));
}

// The tags the window gives the shared menus are the ones the menus read back.
TEST(EffectWindowEdits, SharedMenuTagsNameTheSlotAndParameter) {
    // The first number of a recorded call tells which sender it came through: 0 for insert
    // routing, 1 for the master effects, 2 for an effect's own parameters. Senders with empty
    // bodies leave no trace, so a click that strayed there shows as a missing call.
    struct Recorder : PopupMenuSenders {
        void SendProgramParameter(int, int, int, int) override {}
        void SendCombinationParameter(int, int, int, int) override {}
        void SendSequencerParameter(int, int, int, int) override {}
        void SendIfxRoutingParameter(int slot, int code, int value) override {
            calls.push_back({0, slot, code, value});
        }
        void SendMasterEffectParameter(int parameter, int value) override {
            calls.push_back({1, parameter, value, 0});
        }
        void SendEffectParameter(int slot, int parameter, int value) override {
            calls.push_back({2, slot, parameter, value});
        }
        void CmbMixChangeMix(int, int, int) override {}
        void SeqMixChangeMix(int, int, int) override {}
        void SetPianoPlayMode(int) override {}
        std::vector<std::array<int, 4>> calls;
    } senders;
    AppState state;
    PopupMenuContext context;
    context.Tag(PopupMenuKind::Tempo) = ModulationSourceMenuTag(6, 16);
    PopupMenuClick(state, context, PopupMenuKind::Tempo, 31, senders);
    // Both MidiCnt clicks use the same tag entry, so it has to be set before each of them. Slot 6
    // comes out as master effect parameter 11, slot 0 as code 0 of its insert routing.
    context.Tag(PopupMenuKind::MidiCnt) = ControlChannelMenuTag(6);
    PopupMenuClick(state, context, PopupMenuKind::MidiCnt, 16, senders);
    context.Tag(PopupMenuKind::MidiCnt) = ControlChannelMenuTag(0);
    PopupMenuClick(state, context, PopupMenuKind::MidiCnt, 17, senders);
    EXPECT_EQ(senders.calls,
              (std::vector<std::array<int, 4>>{{2, 6, 16, 31}, {1, 11, 16, 0}, {0, 0, 0, 17}}));
    EXPECT_TRUE(MidiCntOffersAllRouted(ControlChannelMenuTag(0)));
    EXPECT_FALSE(MidiCntOffersAllRouted(ControlChannelMenuTag(5)));
}

TEST(EffectWindowEdits, ValuePickerHoldsTheSlidersValues) {
    // Both ends count, so -30 to 30 gives 30 + 30 + 1 = 61 items, and -28 sits at index -28 + 30 =
    // 2.
    const EffectValuePicker picker = PrepareValuePicker(-30, 30, -28);
    ASSERT_EQ(picker.items.size(), 61u);
    EXPECT_EQ(picker.items.front(), "-30");
    EXPECT_EQ(picker.items[static_cast<size_t>(picker.selected)], "-28");
    EXPECT_EQ(PickedValue("-27", -30, 30), -27);
    // The whole text must be a number within the range: 31 is one past the end, and 7x is refused
    // rather than read as 7.
    EXPECT_EQ(PickedValue("31", -30, 30), std::nullopt);
    EXPECT_EQ(PickedValue("", -30, 30), std::nullopt);
    EXPECT_EQ(PickedValue("7x", 0, 127), std::nullopt);
}

}  // namespace
}  // namespace qorvane
