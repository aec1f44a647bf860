/*
 * Checks how mixer controls become parameter changes and how a chosen bus becomes a drawn line.
 * The sending tests go through a CombinationEditRig and compare the exact list its transport
 * recorded, so order and count matter as much as content. The routing tests need no rig: they fill
 * a FlowBusLayout with coordinates, call a route function and read the BusRoute it wrote when it
 * returned true.
 */
#include "combination/mix_values.h"

#include <gtest/gtest.h>

#include "support/combination_edit_rig.h"

namespace qorvane {
namespace {

// The arguments after the family are kind, zero-based index and value. The raw message spells out
// page 3 (timbre 2 plus one), parameter 40 (0x28) and value 11. Seven calls give five messages,
// because an unknown kind and timbre 8, one past the last, are dropped.
TEST(MixValues, KindsSendTheirAddress) {
    CombinationEditRig rig;
    const TimbreFamily family = CombinationFamily(rig.state);
    SendMixValue(rig.state, family, 11, 2, 11);  // iBus(2)
    SendMixValue(rig.state, family, 1, 7, 100);  // iLev(7)
    SendMixValue(rig.state, family, 106, 0, 3);  // iBusIFX(0)
    SendMixValue(rig.state, family, 205, 1, 90);
    SendMixValue(rig.state, family, 309, 0, 64);
    SendMixValue(rig.state, family, 12, 0, 1);   // no such kind
    SendMixValue(rig.state, family, 1, 8, 1);    // no such timbre
    EXPECT_EQ(rig.transport.Sent(),
              (std::vector<Bytes>{MakeBytes({0xF0, 0x42, 0x30, 0x63, 0x41, 0x01, 0x00, 0x03, 0x00,
                                             0x28, 0x00, 0x0B, 0xF7}),
                                  rig.Change(8, 2, 100), rig.Change(12, 3, 3),
                                  rig.Change(14, 5, 90), rig.Change(14, 9, 64)}));
}

TEST(MixValues, SliderRangesAndTypedTexts) {
    EXPECT_EQ(MixSliderRangeOf(11).maximum, 13);
    EXPECT_EQ(MixSliderRangeOf(106).marks, 8);
    EXPECT_EQ(MixSliderRangeOf(308).maximum, 2);
    EXPECT_EQ(MixSliderRangeOf(1).maximum, 127);
    // Leading blanks are skipped, digits are read up to the first other character and the result
    // is clamped to 0..127: " 7x" gives 7, "-3" gives 0. Text with no number at its start, such as
    // "L5", gives 0.
    const std::pair<const char*, int> typed[] = {
        {"200", 127}, {"", 0}, {"L5", 0}, {"42", 42}, {" 7x", 7}, {"-3", 0}, {"99999999", 127}};
    for (const auto& [text, value] : typed) EXPECT_EQ(TypedMixValue(text, 0, 127), value) << text;
}

TEST(MixValues, RoutesFollowTheBus) {
    FlowBusLayout layout;
    layout.lrBusX = 600;
    layout.ifxBusY = {250, 262, 274, 286, 298};
    layout.outputY = {330, 342, 354, 366};
    const int rowY = 60, label = 470, drop = 542;
    struct Case {
        int bus, lineEndX, dropEndY, markerX, top0, top1;
    };
    // Marker tops lie 4 above the line they mark, so bus 2 drops to 250 and is marked at 246.
    // Buses 2 to 6 index ifxBusY and 7 to 10 index outputY; a pair drops to its lower output, so
    // bus 11 ends at 342 with marks at 326 and 338.
    const Case cases[] = {
        {0, 466, 60, 464, 56, 56},    // DKit: short of the label, no drop
        {13, 466, 60, 464, 56, 56},   // OFF
        {1, 600, 60, 596, 56, 56},    // L/R: on to the L/R bus
        {2, 470, 250, 539, 246, 246}, // IFX 1
        {8, 470, 342, 539, 338, 338}, // output 2
        {11, 470, 342, 539, 326, 338},  // 1/2 marks both outputs
        {12, 470, 366, 539, 350, 362},  // 3/4
    };
    for (const Case& c : cases) {
        BusRoute r;
        ASSERT_TRUE(TimbreBusRoute(layout, c.bus, rowY, label, drop, r)) << c.bus;
        EXPECT_EQ(r.lineEndX, c.lineEndX) << c.bus;
        EXPECT_EQ(r.dropEndY, c.dropEndY) << c.bus;
        EXPECT_EQ(r.markerX, c.markerX) << c.bus;
        EXPECT_EQ(r.markerY, (std::array<int, 2>{c.top0, c.top1})) << c.bus;
    }
    BusRoute r;
    EXPECT_FALSE(TimbreBusRoute(layout, 14, rowY, label, drop, r));

    // The third argument is the insert's index: 0 starts from ifxBusY[0] = 250, and 5 fails
    // because there are five inserts. One r serves all these calls, so each success must overwrite
    // what the last one left.
    ASSERT_TRUE(InsertBusRoute(layout, 0, 0, 640, r));  // L/R
    EXPECT_EQ(r.lineEndX, 600);
    EXPECT_EQ(r.dropEndY, 250);
    ASSERT_TRUE(InsertBusRoute(layout, 5, 0, 640, r));  // 1/2
    EXPECT_EQ(r.lineEndX, 640);
    EXPECT_EQ(r.dropEndY, 342);
    EXPECT_EQ(r.markerY, (std::array<int, 2>{326, 338}));
    ASSERT_TRUE(InsertBusRoute(layout, 7, 0, 640, r));  // OFF
    EXPECT_EQ(r.dropEndY, 250);
    EXPECT_FALSE(InsertBusRoute(layout, 8, 0, 640, r));
    EXPECT_FALSE(InsertBusRoute(layout, 1, 5, 640, r));
}

// The Mixer's routes drop straight down from the strip's foot; the insert effect's buses land
// where the parts' buses of the same name do.
TEST(MixValues, StripRoutesDropToTheirBus) {
    FlowBusLayout layout;
    layout.lrBusY = 470;
    layout.ifxBusY = {486, 496, 506, 516, 526};
    layout.outputY = {546, 558, 570, 582};
    const int x = 40, foot = 450;
    struct Case {
        int bus, dropEndY, top0, top1;
    };
    // A route that drops is marked 4 above its bus, while one without a drop is marked 4 below the
    // foot: 450 gives 454.
    const Case cases[] = {
        {0, 450, 454, 454},   // DKit: no drop, marked just below the foot
        {13, 450, 454, 454},  // OFF
        {1, 470, 466, 466},   // L/R
        {3, 496, 492, 492},   // IFX 2
        {10, 582, 578, 578},  // output 4
        {11, 558, 542, 554},  // 1/2: both outputs marked
        {12, 582, 566, 578},  // 3/4
    };
    for (const Case& c : cases) {
        BusRoute r;
        ASSERT_TRUE(StripBusRoute(layout, c.bus, x, foot, r)) << c.bus;
        EXPECT_EQ(r.lineEndX, x) << c.bus;
        EXPECT_EQ(r.dropEndY, c.dropEndY) << c.bus;
        EXPECT_EQ(r.markerX, x - 3) << c.bus;
        EXPECT_EQ(r.markerY, (std::array<int, 2>{c.top0, c.top1})) << c.bus;
    }
    BusRoute r;
    EXPECT_FALSE(StripBusRoute(layout, -1, x, foot, r));
    EXPECT_FALSE(StripBusRoute(layout, 14, x, foot, r));

    // Insert buses have no DKit and no IFX entries, so L/R maps 0 to 1 and the rest shift by 6: 4
    // becomes 10, 7 becomes 13. Anything outside 0..7 gives -1.
    const std::pair<int, int> inserts[] = {{0, 1}, {1, 7}, {4, 10}, {5, 11}, {6, 12}, {7, 13},
                                           {8, -1}, {-1, -1}};
    for (const auto& [bus, part] : inserts) EXPECT_EQ(InsertBusAsPartBus(bus), part) << bus;
}

// The mixer entry sends as the dispatch says, but nothing while a refresh moves its knobs.
TEST(MixValues, ChangeMixIsSilentDuringARefresh) {
    CombinationEditRig rig;
    const TimbreFamily family = CombinationFamily(rig.state);
    rig.state.RefreshInProgress = true;
    ChangeMix(rig.state, family, 2, 0, 64);
    rig.state.RefreshInProgress = false;
    ChangeMix(rig.state, family, 0, 0, 16);  // "Global Chn" on strip 0
    EXPECT_EQ(rig.transport.Sent(), (std::vector<Bytes>{rig.Change(1, 4, 16)}));
}

}  // namespace
}  // namespace qorvane
