// What the effects window shows for a slot and a type, how it opens, and what picking a type
// sends.
#include "effects/editor/effect_window.h"

#include <gtest/gtest.h>

#include "core/link/sysex_messages.h"
#include "core/model/name_tables.h"
#include "effects/codec/effect_blocks.h"
#include "effects/editor/edit_sections.h"
#include "support/program_edit_rig.h"

namespace qorvane {
namespace {

TEST(EffectWindow, TypeListCaptionsAndWindowNames) {
    AppState state;
    BuildEffectTypeNames(state.names);
    const auto items = EffectTypeListItems(state);
    ASSERT_EQ(items.size(), 90u);  // 0..89: types 90 and above are not offered
    EXPECT_EQ(items[0], "000 -----");
    EXPECT_EQ(items[46], "046 St. Modulation Delay");
    EXPECT_EQ(items[89], "089 Reverb - Gate");
    EXPECT_EQ(EffectTypeCaption(state.names, 46), "  046 St. Modulation Delay");
    EXPECT_EQ(EffectTypeCaption(state.names, 55), "  055 Reverb Dry Plate ");
    // A type the table does not name shows its number alone.
    EXPECT_EQ(EffectTypeCaption(state.names, 110), "  110 ");
    EXPECT_EQ(EffectWindowCaption(0), "MFX-Insert 1");
    EXPECT_EQ(EffectWindowCaption(4), "MFX-Insert 5");
    EXPECT_EQ(EffectWindowCaption(5), "MFX-1");
    EXPECT_EQ(EffectWindowCaption(6), "MFX-2");
}

TEST(EffectWindow, RowsAndWetDryGroupOfAType) {
    const EffectRowsPlan plan = PlanEffectRows(DefaultEffectBlock(20), 20);
    ASSERT_TRUE(plan.rows[0].has_value());
    EXPECT_EQ(plan.rows[0]->label, "Delay Time");
    EXPECT_EQ(plan.rows[0]->slider.minimum, 0);
    EXPECT_EQ(plan.rows[0]->slider.maximum, 140);
    EXPECT_EQ(plan.rows[0]->slider.tickCount, 13);
    EXPECT_EQ(plan.rows[1]->slider.tickCount, 2);  // "00~01"
    EXPECT_FALSE(plan.rows[11].has_value());       // type 20 has no row 11
    EXPECT_EQ(plan.balanceTag, 15);
    EXPECT_EQ(plan.balance.minimum, -100);
    EXPECT_EQ(plan.sourceTag, 16);
    EXPECT_EQ(plan.amountTag, 17);
    EXPECT_EQ(plan.amountText, std::to_string(plan.amount.value));
    for (size_t i = 15; i < plan.rows.size(); ++i) EXPECT_FALSE(plan.rows[i].has_value()) << i;

    // A block of the types above the list's last still shows its rows; type 0 and a number
    // beyond the tables show none and feed no wet/dry control.
    EXPECT_TRUE(PlanEffectRows(DefaultEffectBlock(95), 95).rows[0].has_value());
    EXPECT_TRUE(PlanEffectRows(DefaultEffectBlock(102), 102).rows[0].has_value());
    for (int type : {0, 103, 127}) {
        const EffectRowsPlan none = PlanEffectRows(DefaultEffectBlock(0), type);
        for (const auto& row : none.rows) EXPECT_FALSE(row.has_value()) << type;
        EXPECT_FALSE(none.balanceTag || none.sourceTag || none.amountTag) << type;
    }
}

// The groups after an opening: the rebuild for the type, then the activation.
TEST(EffectWindow, GroupsBySlotModeAndType) {
    struct Case {
        int slot, mode, type;
        bool chainPanel, insertPanel, controlChannel, wetDry;
    };
    const Case cases[] = {
        {0, ModeProgramEdit, 20, false, true, false, true},
        {5, ModeProgramEdit, 52, true, false, false, true},
        {6, ModeProgramEdit, 52, true, false, false, true},
        {0, ModeProgramEdit, 0, false, false, false, false},
        {5, ModeProgramEdit, 0, false, false, false, false},
        {0, ModeCombinationEdit, 20, false, true, true, true},
        {6, ModeCombinationEdit, 52, true, false, true, true},
        {5, ModeSequencer, 52, true, false, true, true},
        // No effect: no rows, routing or wet/dry group, but the control channel all the same.
        {0, ModeCombinationEdit, 0, false, false, true, false},
        {6, ModeSequencer, 0, false, false, true, false},
        // Insert slots 1..4 have no control channel.
        {2, ModeCombinationEdit, 20, false, true, false, true},
    };
    for (const Case& c : cases) {
        EffectGroupVisibility groups;
        groups.controlChannel = true;  // as a previous opening may have left it
        RebuildVisibility(groups, c.slot, c.mode, c.type);
        const bool rowZero = PlanEffectRows(DefaultEffectBlock(c.type), c.type).rows[0].has_value();
        ActivationVisibility(groups, c.slot, c.mode, rowZero);
        const std::string at = "slot " + std::to_string(c.slot) + " mode " +
                               std::to_string(c.mode) + " type " + std::to_string(c.type);
        EXPECT_EQ(groups.chainPanel, c.chainPanel) << at;
        EXPECT_EQ(groups.chainTitle, c.chainPanel) << at;
        EXPECT_EQ(groups.insertPanel, c.insertPanel) << at;
        EXPECT_EQ(groups.controlChannel, c.controlChannel) << at;
        EXPECT_EQ(groups.wetDry, c.wetDry) << at;
    }
}

TEST(EffectWindow, ShowMeReadsTheSlotOfTheModesEditBuffer) {
    ProgramEditRig rig;
    rig.ReceiveCurrentProgram();
    ProgramEditBuffer& buffer = rig.state.program.EditBuffer;
    Bytes& insert = buffer[SlotInsertFx];
    SetByte(insert, EffectControlByte, 0xD0);  // chain on, switch on, global channel
    SetByte(insert, InsertPanByte, 0);
    SetByte(insert, InsertBusByte, 5);
    SetByte(insert, InsertSend1Byte, 12);
    SetByte(insert, InsertSend2Byte, 127);
    rig.state.program.EffectSwitches = {1, 0, 0, 0, 0, 0, 1};

    auto view = ShowMe(rig.state, 0);
    ASSERT_TRUE(view.has_value());
    EXPECT_TRUE(view->insert);
    EXPECT_EQ(view->effectSwitch, 1);
    EXPECT_EQ(view->controlChannel, "Glb Channel");
    EXPECT_EQ(view->chain, 1);
    EXPECT_EQ(rig.state.effects.InsertChainFlags[0], 1);
    EXPECT_EQ(view->panText, "RND");
    EXPECT_EQ(view->busText, "1/2");
    EXPECT_EQ(view->bus, 5);
    EXPECT_EQ(view->sends, (std::array<int, 2>{12, 127}));

    // A channel number the names do not reach shows the empty text.
    SetByte(insert, EffectControlByte, 0x5F);
    EXPECT_EQ(ShowMe(rig.state, 0)->controlChannel, "");

    Bytes& chain = buffer[SlotMasterEffectCommon];
    SetByte(chain, MasterChainByte, 0xF6);  // bits 4-7 kept; chain off, MFX 2 -> 1, R ONLY
    SetByte(chain, MasterChainLevelByte, 99);
    view = ShowMe(rig.state, 6);
    ASSERT_TRUE(view.has_value());
    EXPECT_FALSE(view->insert);
    EXPECT_EQ(view->effectSwitch, 1);
    EXPECT_FALSE(view->controlChannel.has_value());  // no control channel in Program edit
    EXPECT_EQ(view->chainOn, 0);
    EXPECT_EQ(view->chainDirection, "MFX 2 -> MFX 1");
    EXPECT_EQ(view->chainOutputText, "R ONLY");
    EXPECT_EQ(view->chainLevel, 99);
    SetByte(chain, MasterChainByte, 0x0B);
    EXPECT_EQ(ShowMe(rig.state, 5)->chainOutputText, "");  // output 3 has no name
    EXPECT_EQ(ShowMe(rig.state, 5)->chainOn, 1);

    rig.state.CurrentMode = ModeProgramPlay;
    rig.InMode(ModeProgramPlay);
    EXPECT_FALSE(ShowMe(rig.state, 0).has_value());
}

TEST(EffectWindow, OpeningRebuildsFromTheSlotThenShows) {
    ProgramEditRig rig;
    Bytes program(444, '\0');
    SetByte(program, 77, 52 + 128);  // MFX 2 type, read modulo 128
    rig.EditProgram(program);
    std::vector<std::string> calls;
    rig.state.hooks.RebuildEffectEditor = [&](CoreState& s, const Bytes& block, int slot, int t) {
        calls.push_back("rebuild " + std::to_string(slot) + " " + std::to_string(t) + " " +
                        std::to_string(block.size()) + (s.RefreshInProgress ? " held" : ""));
    };
    rig.state.hooks.ShowEffectWindow = [&](CoreState& s, int slot) {
        calls.push_back("show " + std::to_string(slot) + (s.RefreshInProgress ? " held" : ""));
    };
    OpenEffectWindow(rig.state, 6);
    OpenEffectWindow(rig.state, 3);  // an insert slot this model does not have
    OpenEffectWindow(rig.state, 7);
    EXPECT_EQ(calls, (std::vector<std::string>{"rebuild 6 52 20 held", "show 6 held"}));
    EXPECT_EQ(rig.state.EffectWindowFlags, (std::array<int, 7>{0, 0, 0, 0, 0, 0, -1}));
    EXPECT_FALSE(rig.state.RefreshInProgress);
    EXPECT_TRUE(rig.transport.Sent().empty());
}

// Picking item i of the type list sends type i, by mode and slot.
TEST(EffectWindow, PickingATypeSendsItAlone) {
    struct Case {
        int mode, slot, type;
        Bytes sent;
    };
    const Case cases[] = {
        {ModeProgramEdit, 0, 20,
         MakeBytes({0xF0, 0x42, 0x30, 0x63, 0x41, 0x03, 0x00, 0x1E, 0x00, 0x00, 0x00, 0x14, 0xF7})},
        {ModeProgramEdit, 6, 89,
         MakeBytes({0xF0, 0x42, 0x30, 0x63, 0x41, 0x03, 0x00, 0x20, 0x00, 0x01, 0x00, 0x59, 0xF7})},
        {ModeCombinationEdit, 6, 52,
         MakeBytes({0xF0, 0x42, 0x30, 0x63, 0x41, 0x01, 0x00, 0x0E, 0x00, 0x01, 0x00, 0x34, 0xF7})},
        {ModeCombinationEdit, 0, 0,
         MakeBytes({0xF0, 0x42, 0x30, 0x63, 0x41, 0x01, 0x00, 0x0C, 0x00, 0x00, 0x00, 0x00, 0xF7})},
        {ModeSequencer, 5, 46,
         MakeBytes({0xF0, 0x42, 0x30, 0x63, 0x41, 0x04, 0x00, 0x38, 0x00, 0x00, 0x00, 0x2E, 0xF7})},
        {ModeProgramPlay, 0, 20, {}},
        {ModeCombinationPlay, 5, 20, {}},
        {ModeProgramEdit, 2, 20, {}},  // no such insert slot on this model
    };
    for (const Case& c : cases) {
        LinkRig rig;
        rig.state.CurrentMode = c.mode;
        rig.InMode(c.mode);
        PickEffectType(rig.state, c.slot, c.type);
        const std::vector<Bytes> expected =
            c.sent.empty() ? std::vector<Bytes>{} : std::vector<Bytes>{c.sent};
        EXPECT_EQ(rig.transport.Sent(), expected) << c.mode << " " << c.slot;
    }
    LinkRig rig;
    rig.state.CurrentMode = ModeProgramEdit;
    rig.InMode(ModeProgramEdit);
    rig.state.RefreshInProgress = true;
    PickEffectType(rig.state, 0, 20);
    EXPECT_TRUE(rig.transport.Sent().empty());
}

TEST(EffectWindow, EditSectionsOfTheProgramModes) {
    AppState state;
    state.program.EditBuffer[SlotMasterFx2] = "mfx2";
    state.program.EditBuffer[SlotMasterEq] = "eq";
    for (int mode : {ModeProgramPlay, ModeProgramEdit}) {
        EXPECT_EQ(*EditSectionOfMode(state, mode, EditSection::EffectSlot, 6), "mfx2");
        EXPECT_EQ(*EditSectionOfMode(state, mode, EditSection::MasterEq), "eq");
    }
    EXPECT_EQ(EditSectionOfMode(state, ModeProgramEdit, EditSection::EffectSlot, 7), nullptr);
    EXPECT_EQ(EditSectionOfMode(state, ModeGlobal, EditSection::MasterEq), nullptr);
    EXPECT_EQ(EffectSwitchesOfMode(state, ModeProgramEdit), &state.program.EffectSwitches);
    EXPECT_EQ(EffectSwitchesOfMode(state, ModeProgramPlay), nullptr);
}

}  // namespace
}  // namespace qorvane
