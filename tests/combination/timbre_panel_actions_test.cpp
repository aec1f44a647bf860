/*
 * Checks the timbre strips' actions by the messages they send. Each test gets a fresh rig whose
 * combination has a different level in every timbre, so a level restored to the wrong strip shows
 * up. A solo needs the same SoloMemory at its start and its end.
 */
#include "combination/timbre_panel_actions.h"

#include <gtest/gtest.h>

#include "combination/combination_editor_state.h"
#include "support/combination_edit_rig.h"

namespace qorvane {
namespace {

constexpr int FirstTimbre = 129;  // the first TimbreSection of the record
constexpr int TimbreSize = 28;

struct TimbrePanelActions : ::testing::Test {
    TimbrePanelActions() {
        Bytes record = rig.Theirs();
        // Levels become 7, 17, 27 up to 77; none is 0, so a silenced timbre cannot be mistaken for
        // its old level.
        for (int t = 0; t < 8; ++t) SetByte(record, FirstTimbre + t * TimbreSize + 5, 10 * t + 7);
        rig.EditCombination(record);
    }
    // Reading also empties the list, so each check sees only what was sent since the last one.
    std::vector<Bytes> Sent() {
        std::vector<Bytes> sent = rig.transport.Sent();
        rig.transport.ClearSent();
        return sent;
    }
    CombinationEditRig rig;
};

// Solo lasts while held: the other seven go silent and come back at their levels, once, however
// often the end is reached.
TEST_F(TimbrePanelActions, SoloSilencesTheOthersUntilItEnds) {
    const TimbreFamily family = CombinationFamily(rig.state);
    SoloMemory solo;
    StartSolo(rig.state, family, solo, 2);
    std::vector<Bytes> silent, back;
    for (int t = 0; t < 8; ++t) {
        if (t == 2) continue;
        silent.push_back(rig.Change(t + 1, 2, 0));
        back.push_back(rig.Change(t + 1, 2, 10 * t + 7));
    }
    EXPECT_EQ(Sent(), silent);
    // Grid rows are the timbre plus one: row 2 is timbre 1, now silent, and row 3 is the soloed
    // timbre 2 at 27.
    EXPECT_EQ(rig.state.combination.PrGrid.Cell(2, 6), "0");
    EXPECT_EQ(rig.state.combination.PrGrid.Cell(3, 6), "27");

    EndSolo(rig.state, family, solo);
    EXPECT_EQ(Sent(), back);
    EXPECT_EQ(GetByte(rig.Ours(), FirstTimbre + 5), 7);
    EndSolo(rig.state, family, solo);  // the release after a lost mouse
    EXPECT_TRUE(Sent().empty());
}

TEST_F(TimbrePanelActions, StripsSendOnTheCombinationPages) {
    const TimbreFamily family = CombinationFamily(rig.state);
    rig.state.effects.CombinationEffectSwitches[0] = 1;
    ToggleTimbreEffectSwitch(rig.state, 0);  // IFX on: off
    SendTimbreRow(rig.state, family, 3, 2, 64);
    SendTimbreInsertSend(rig.state, 1, 50);
    SendTimbreMasterReturn(rig.state, 81, 90);
    SendArpeggiatorTempo(rig.state, family, 200);
    // Any state other than 0 counts as on, so the toggle of 5 sends 0.
    rig.state.combination.ArpSwitchStates[1] = 5;
    ToggleTimbreArpSwitch(rig.state, family, 1);
    EXPECT_EQ(Sent(), (std::vector<Bytes>{rig.Change(12, 1, 0), rig.Change(4, 1, 64),
                                          rig.Change(12, 5, 50), rig.Change(14, 5, 90),
                                          rig.Change(9, 0, 200), rig.Change(9, 2, 0)}));
}

}  // namespace
}  // namespace qorvane
