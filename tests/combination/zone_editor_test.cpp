/*
 * Checks how a zone editor turns handle drags and list choices into parameter change messages, and
 * which ranges the timbre rows give their sliders. The zone tests put a LinkRig into a mode, store
 * the bottom and top ends, then drag or choose and compare what the transport recorded. DragTo is
 * given no row and ChooseVelocity neither row nor end, so StartDrag and OpenVelocityList have to
 * come first and fix them. The timbre row test needs no rig.
 */
#include "combination/zone_editor.h"

#include <gtest/gtest.h>

#include "combination/timbre_grid.h"
#include "core/link/sysex_messages.h"
#include "core/model/model_setup.h"
#include "support/link_rig.h"

namespace qorvane {
namespace {

struct ZoneEditorTest : ::testing::Test {
    // Empties the record after copying it, so each check sees just the messages sent since the
    // previous call.
    std::vector<Bytes> Sent() {
        std::vector<Bytes> sent = rig.transport.Sent();
        rig.transport.ClearSent();
        return sent;
    }
    Bytes Change(int mode, int page, int parameter, int value) const {
        return BuildParameterChange(rig.state.model.SysExHeader, mode, page, parameter,
                                    SplitParamValue(value));
    }
    LinkRig rig;
};

TEST_F(ZoneEditorTest, KeyHandlesSendTheirParameterAndNeverCrossTheOtherEnd) {
    rig.InMode(ModeCombinationEdit);
    ZoneEditor zones(8, CombinationZoneSender());
    zones.SetZoneLines(ZoneBottom, 3, 36);  // C2..C4
    zones.SetZoneLines(ZoneTop, 3, 60);

    zones.StartDrag(ZoneKind::Key, 3, ZoneTop);
    EXPECT_TRUE(zones.DragTo(rig.state, ZoneKind::Key, 60));  // the same key still sends
    // The drag began on a key handle, so a velocity move is refused and adds nothing to the
    // record.
    EXPECT_FALSE(zones.DragTo(rig.state, ZoneKind::Velocity, 60));
    // Spelled out as bytes, so this check does not rest on BuildParameterChange as Change does:
    // row 3 goes out as 0x04 and key 60 as 0x3C.
    EXPECT_EQ(Sent(), (std::vector<Bytes>{MakeBytes(
                          {0xF0, 0x42, 0x30, 0x63, 0x41, 0x01, 0x00, 0x04, 0x00, 0x1F, 0x00,
                           0x3C, 0xF7})}));

    // The bottom handle dragged to the right stops sending past the top.
    zones.StartDrag(ZoneKind::Key, 3, ZoneBottom);
    for (int key : {59, 60, 61, 72}) zones.DragTo(rig.state, ZoneKind::Key, key);
    // The ends may meet, so 60 still goes out; 61 and 72 leave no message, not even one held back
    // to 60.
    EXPECT_EQ(Sent(), (std::vector<Bytes>{Change(ModeCombinationEdit, 4, 34, 59),
                                          Change(ModeCombinationEdit, 4, 34, 60)}));

    // A press away from both handles starts no drag.
    zones.StartDrag(ZoneKind::Key, 3, -1);
    EXPECT_FALSE(zones.DragTo(rig.state, ZoneKind::Key, 50));
    EXPECT_TRUE(Sent().empty());
}

TEST_F(ZoneEditorTest, VelocityStoresKeepTheTopAboveTheBottomWithoutSending) {
    rig.InMode(ModeCombinationEdit);
    ZoneEditor zones(8, CombinationZoneSender());
    zones.SetVelLines(ZoneBottom, 2, 40);
    zones.SetVelLines(ZoneTop, 2, 100);
    // True does not mean that 30 was stored as given: it lies below the bottom of 40 and is raised
    // to it.
    EXPECT_TRUE(zones.SetVelLines(ZoneTop, 2, 30));
    EXPECT_EQ(zones.VelocityZone(2), (ZoneEnds{40, 40}));
    EXPECT_TRUE(Sent().empty());
    // Eight rows are numbered 0 to 7, so row 8 is refused.
    EXPECT_FALSE(zones.SetVelLines(ZoneTop, 8, 30));
    EXPECT_FALSE(zones.SetZoneLines(2, 0, 30));
}

TEST_F(ZoneEditorTest, VelocityListsOfferTheOpenRangeAndSendTheChoice) {
    rig.InMode(ModeSequencer);
    ZoneEditor tracks(16, SequencerZoneSender());
    tracks.SetVelLines(ZoneBottom, 12, 10);
    tracks.SetVelLines(ZoneTop, 12, 90);

    const ValueChoice bottom = tracks.OpenVelocityList(12, ZoneBottom);
    ASSERT_EQ(bottom.entries.size(), 90u);  // "1" up to the top
    EXPECT_EQ(bottom.entries.front(), 1);
    EXPECT_EQ(bottom.entries.back(), 90);
    // An index from zero, not a velocity: 10 in a list that begins at 1 stands at 9.
    EXPECT_EQ(bottom.selected, 9);
    // The argument is the velocity itself, sent as 0x28; entry 40 of the list would be 41.
    EXPECT_TRUE(tracks.ChooseVelocity(rig.state, 40));
    EXPECT_EQ(Sent(), (std::vector<Bytes>{MakeBytes({0xF0, 0x42, 0x30, 0x63, 0x41, 0x04, 0x00,
                                                     0x0D, 0x00, 0x26, 0x00, 0x28, 0xF7})}));

    // ChooseVelocity sent 40 without storing it: the bottom is still 10, so this list starts there
    // and 90 stands at index 80.
    const ValueChoice top = tracks.OpenVelocityList(12, ZoneTop);
    EXPECT_EQ(top.entries.front(), 10);
    EXPECT_EQ(top.entries.back(), 127);
    EXPECT_EQ(top.selected, 80);
    EXPECT_FALSE(tracks.ChooseVelocity(rig.state, 5));  // below the bottom
    EXPECT_TRUE(Sent().empty());
}

TEST(TimbreRows, RangesAndTheValueChooser) {
    struct Case {
        int row, minimum, maximum, marks, style;
    };
    // A range need not be symmetric, as rows 15 and 18 show. The on/off rows 17 and 38 differ from
    // the others here in having style 1.
    const Case cases[] = {{0, 0, 16, 17, 3},     {1, 0, 127, 14, 3},   {13, -24, 24, 13, 3},
                          {14, -1200, 1200, 16, 3}, {15, -25, 24, 15, 3}, {17, 0, 1, 2, 1},
                          {18, -1, 127, 15, 3},  {22, 0, 15, 16, 3},   {38, 0, 1, 2, 1}};
    for (const Case& c : cases) {
        const TimbreRowSlider s = TimbreRowRange(c.row);
        EXPECT_EQ(s.minimum, c.minimum) << c.row;
        EXPECT_EQ(s.maximum, c.maximum) << c.row;
        EXPECT_EQ(s.marks, c.marks) << c.row;
        EXPECT_EQ(s.style, c.style) << c.row;
    }

    // The Transpose chooser lists -24..24 and opens on the 25th entry for 0.
    const TimbreRowSlider transpose = TimbreRowRange(13);
    const ValueChoice choice = ValueChooser(transpose.minimum, transpose.maximum, 0);
    ASSERT_EQ(choice.entries.size(), 49u);
    EXPECT_EQ(choice.entries.front(), -24);
    EXPECT_EQ(choice.entries.back(), 24);
    EXPECT_EQ(choice.selected, 24);
    // A current value outside the range selects no entry.
    EXPECT_EQ(ValueChooser(0, 5, 9).selected, -1);
}

}  // namespace
}  // namespace qorvane
