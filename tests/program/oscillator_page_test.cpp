// The oscillator page's engine: control kinds, what each control sends for the oscillator in
// view, the switch images, the envelope graphs and their handles, the EG master sliders and the
// velocity markers.
#include "program/oscillator_page.h"

#include <gtest/gtest.h>

#include <map>

#include "program/program_edit_buffer.h"
#include "support/program_edit_rig.h"
#include "support/editor_recorder.h"

namespace qorvane {
namespace {

using Change = ProgramEditRig::SentChange;

// The counts add up to 175, so a control that changes its kind upsets two of them. An index past
// the last descriptor gives None instead of reading beyond the table.
TEST(OscillatorPage, EveryDescriptorHasOneControlKind) {
    std::map<OscControlKind, int> counts;
    for (int i = 0; i < 175; ++i) ++counts[OscillatorControlKind(i)];
    EXPECT_EQ(counts[OscControlKind::VSlider], 14);
    EXPECT_EQ(counts[OscControlKind::HSlider], 94);
    EXPECT_EQ(counts[OscControlKind::Menu], 29);
    EXPECT_EQ(counts[OscControlKind::VelocityMarker], 2);
    EXPECT_EQ(counts[OscControlKind::Led], 10);
    EXPECT_EQ(counts[OscControlKind::ThreeState], 22);
    EXPECT_EQ(counts[OscControlKind::None], 4);
    EXPECT_EQ(OscillatorControlKind(175), OscControlKind::None);
    EXPECT_EQ(OscillatorControlKind(170), OscControlKind::HSlider);  // pan
    EXPECT_EQ(OscillatorControlKind(171), OscControlKind::Menu);
}

TEST(OscillatorPage, RangesFollowTheDescriptorsWithThePagesExceptions) {
    ProgramEditRig rig;
    const ProgramDescriptorTables& t = rig.state.program.Descriptors;
    struct Case {
        int index, minimum, maximum;
    };
    for (const Case& c : {Case{10, 0, 97}, Case{22, 0, 15}, Case{35, 0, 15}, Case{42, -1200, 1200},
                          Case{141, 0, 99}, Case{101, -99, 99}, Case{166, 0, 127}}) {
        const ControlRange r = OscillatorControlRange(t, c.index);
        EXPECT_EQ(r.minimum, c.minimum) << c.index;
        EXPECT_EQ(r.maximum, c.maximum) << c.index;
    }
}

TEST(OscillatorPage, ControlsSendForTheOscillatorInViewWithinTheirRange) {
    ProgramEditRig rig;
    rig.ReceiveCurrentProgram();
    SendOscillatorControl(rig.state, 42, -1200);  // tune
    // Limiting does not suppress the change: the -5 is sent as 0 to page 12, parameter 0.
    SendOscillatorControl(rig.state, 141, -5);    // amp EG start level, limited to 0
    // From here the same kind of call goes to the second oscillator's pages and sections, since
    // the target is worked out from the oscillator in view at the time of the call.
    rig.state.selection.CurrentOscillator = 1;
    SendOscillatorControl(rig.state, 174, 90);  // send 2 of oscillator 2
    SendOscillatorControl(rig.state, 2, 5);     // no control of the page: nothing
    // Four calls leave three changes, because control 2 is of no kind. Each change reads page,
    // parameter, value.
    EXPECT_EQ(rig.SentChanges(), (std::vector<Change>{{5, 2, -1200}, {12, 0, 0}, {27, 4, 90}}));
    const Bytes& pitch = rig.state.program.EditBuffer.Osc(OscSection::Pitch, 0);
    // -1200 is stored in two's complement over two bytes: 65536 - 1200 = 64336 = 0xFB50.
    EXPECT_EQ(GetByte(pitch, 3), 0xFB);
    EXPECT_EQ(GetByte(pitch, 4), 0x50);
    EXPECT_EQ(GetByte(rig.state.program.EditBuffer.Osc(OscSection::Output, 1), 6), 90);
}

// A click works from the state kept in the program state, not from the edit buffer, so the test
// sets that state first. The arrays are indexed by parameter and end with the oscillator.
TEST(OscillatorPage, SwitchImagesToggleAndCycleTheirStates) {
    ProgramEditRig rig;
    rig.ReceiveCurrentProgram();
    AppState& s = rig.state;
    s.selection.CurrentOscillator = 1;
    s.program.OscSwitchStates[2][1] = 0;
    ClickLedSwitch(s, 0);  // hi start offset of oscillator 2
    EXPECT_EQ(s.program.OscSwitchStates[2][1], 1);
    // 5 is not a state a click produces. It shows that an LED switch asks whether the state is
    // nonzero, not whether it is 1.
    s.program.LfoSwitchStates[10][1][1] = 5;  // anything but 0 turns off
    ClickLedSwitch(s, 33);
    EXPECT_EQ(s.program.LfoSwitchStates[10][1][1], 0);

    s.selection.CurrentOscillator = 0;
    s.program.FilterEgSwitchStates[15][0] = 0;
    ClickThreeStateSwitch(s, 110);  // "AT" of time 1: 0 -> 1
    ClickThreeStateSwitch(s, 110);  // 1 -> -1
    ClickThreeStateSwitch(s, 110);  // -1 -> 0
    s.program.AmpEgSwitchStates[24][0] = 1;
    // The state was 1, so a single step of the cycle gives -1, the last change sent.
    ClickThreeStateSwitch(s, 165);
    EXPECT_EQ(rig.SentChanges(),
              (std::vector<Change>{
                  {15, 2, 1}, {17, 10, 0}, {9, 15, 1}, {9, 15, -1}, {9, 15, 0}, {12, 24, -1}}));
    // -1 travels as 127, 127 and is stored as 3 in its two bits.
    const Bytes& last = rig.transport.Sent().back();
    EXPECT_EQ(GetByte(last, 11), 127);
    EXPECT_EQ(GetByte(last, 12), 127);
    // Two bits hold -1 as binary 11, which is 3. This switch occupies bits 5 and 4 of byte 17.
    EXPECT_EQ(GetBits(s.program.EditBuffer.Osc(OscSection::AmpEG, 0), 17, 5, 4), 3);
}

TEST(OscillatorPage, MenuElementsNameTheirMenuAndTarget) {
    ProgramEditRig rig;
    // Both are filled in by the call and are to be read after it returns true.
    PopupMenuKind kind{};
    ParameterTarget target;
    rig.state.selection.CurrentOscillator = 1;
    ASSERT_TRUE(OscillatorControlMenu(rig.state, 27, kind, target));
    EXPECT_EQ(kind, PopupMenuKind::Waveform);
    EXPECT_EQ(target.page, 17);
    EXPECT_EQ(target.parameter, 0);
    // The amp EG is on page 12 for oscillator 1 and on page 25 for oscillator 2. The step of 13 is
    // the same as from page 2 to page 15.
    ASSERT_TRUE(OscillatorControlMenu(rig.state, 153, kind, target));
    EXPECT_EQ(kind, PopupMenuKind::AltMod);
    EXPECT_EQ(target.page, 25);
    EXPECT_EQ(target.parameter, 12);
    ASSERT_TRUE(OscillatorControlMenu(rig.state, 63, kind, target));
    EXPECT_EQ(kind, PopupMenuKind::FiltType);
    // Control 64 has no menu, which is reported by the return value.
    EXPECT_FALSE(OscillatorControlMenu(rig.state, 64, kind, target));
}

// The arrays alternate level and time. A level is held as the level minus 99 and drawn with its
// sign turned, so level 99 is at y 0 and level 0 at y 99. The times add up along x.
TEST(EnvelopeGraphs, SegmentsFollowThePointsWithAFixedSustain) {
    // Amp: start 0, attack 10 to 99, decay 20 to 80, slope 30 to 60, release 40.
    const std::array<int, 8> amp = {0 - 99, 10, 99 - 99, 20, 80 - 99, 30, 60 - 99, 40};
    const auto a = AmpEnvelopeLine(amp);
    EXPECT_DOUBLE_EQ(a[0].y, 99);
    EXPECT_DOUBLE_EQ(a[1].x, 10);
    EXPECT_DOUBLE_EQ(a[1].y, 0);
    EXPECT_DOUBLE_EQ(a[2].x, 30);
    EXPECT_DOUBLE_EQ(a[3].x, 60);
    EXPECT_DOUBLE_EQ(a[4].x - a[3].x, 100);  // the sustain, whatever its level
    EXPECT_DOUBLE_EQ(a[4].y, a[3].y);
    // 10 + 20 + 30 for the first three times, 100 for the sustain and 40 for the release make 200.
    EXPECT_DOUBLE_EQ(a[5].x, 200);
    EXPECT_DOUBLE_EQ(a[5].y, 100);  // the amp release always ends at y 100

    // The filter has a ninth value, its release level, so its last point follows the data: -150 is
    // drawn at y 150. Levels down to -99 make this graph twice as deep as the amp's.
    const std::array<int, 9> filter = {-198, 0, 0, 0, 0, 0, -50, 5, -150};
    const auto f = FilterEnvelopeLine(filter);
    EXPECT_DOUBLE_EQ(f[0].y, 198);  // a start level of -99
    EXPECT_DOUBLE_EQ(f[4].x, 100);
    EXPECT_DOUBLE_EQ(f[4].y, 50);
    EXPECT_DOUBLE_EQ(f[5].y, 150);
    // The line has a point at each end of the sustain but one handle for both, so handle 3 takes
    // point 4 and handle 4 takes point 5.
    const auto h = EnvelopeHandles(f);
    EXPECT_DOUBLE_EQ(h[3].x, 100);  // handle 3 at the end of the sustain
    EXPECT_DOUBLE_EQ(h[4].x, 105);
}

// Dragging works backwards from the drawn line: the level is 99 - y, and the time is x minus the
// end of the segment before it. Both are rounded and limited to the slider's range.
TEST(EnvelopeGraphs, HandlesMoveTheSlidersTheyStandFor) {
    const std::array<int, 8> amp = {-99, 10, 0, 20, -19, 30, -39, 40};
    const auto a = AmpEnvelopeLine(amp);  // ends of segments: x 10, 30, 60, 160, 200
    // The times match the amp's, so the segments end at the same x. All levels are 0 - 0 + 99 =
    // 99.
    const std::array<int, 9> fp = {0, 10, 0, 20, 0, 30, 0, 40, 0};
    const auto f = FilterEnvelopeLine(fp);
    struct Case {
        EgGraph graph;
        int handle;
        double x, y;
        // Control and value of each slider to move, with the level ahead of the time. The order
        // counts in the comparison.
        std::vector<std::pair<int, int>> moves;
    };
    // Amp handle 1 at 12.6, -5 gives a level of 104, cut to 99, and a time of 13. Handle 3 at x
    // 172 gives 172 - 100 - 30 = 42, as the sustain's 100 is taken off. Handle 4 at x 400 gives
    // 400 - 160 = 240, cut to 99. Filter handle 4 at 190, 60 gives a time of 30 and a level of 39.
    // A handle number past the last one moves nothing.
    const Case cases[] = {
        {EgGraph::Amp, 0, 3, 120.4, {{141, 0}}},  // below the graph: amp levels stop at 0
        {EgGraph::Amp, 1, 12.6, -5, {{143, 99}, {142, 13}}},
        {EgGraph::Amp, 2, 25, 50, {{145, 49}, {144, 15}}},
        {EgGraph::Amp, 3, 172, 20, {{147, 79}, {146, 42}}},  // slope measured without the sustain
        {EgGraph::Amp, 4, 150, 0, {{148, 0}}},               // left of its base: 0
        {EgGraph::Amp, 4, 400, 0, {{148, 99}}},
        {EgGraph::Filter, 0, 0, 198, {{101, -99}}},
        {EgGraph::Filter, 1, 5, 250, {{103, -99}, {102, 5}}},
        {EgGraph::Filter, 3, 10, 99, {{107, 0}}},  // level only
        {EgGraph::Filter, 4, 190, 60, {{109, 39}, {108, 30}}},
        {EgGraph::Filter, 5, 0, 0, {}},
    };
    for (const Case& c : cases) {
        const auto moves =
            DragEnvelopeHandle(c.graph, c.handle, c.x, c.y, c.graph == EgGraph::Amp ? a : f);
        std::vector<std::pair<int, int>> got;
        // Turned into pairs so that the whole list can be compared and printed at once.
        for (const SliderMove& m : moves) got.emplace_back(m.control, m.value);
        EXPECT_EQ(got, c.moves) << "handle " << c.handle;
    }
}

TEST(EnvelopeGraphs, MasterSlidersOffsetTheirGroupFromThePress) {
    EgGroupMemory memory;
    // Keeps the members' values together with the master's position at the press. Later offsets
    // are the master's distance from that position.
    StoreEgGroupBase(memory, {10, 90, 0, 50, 0}, 40);
    auto values = [&](EgGroup g, int master) {
        std::vector<int> v;
        for (const SliderMove& m : OffsetEgGroup(g, memory, master)) v.push_back(m.value);
        return v;
    };
    // The master moved from 40 to 55, so 15 is added: 90 becomes 105 and is cut to 99. The fifth
    // stored value is unused, as this group has four members.
    EXPECT_EQ(values(EgGroup::AmpTimes, 55), (std::vector<int>{25, 99, 15, 65}));
    // Back at 40 the 90 returns, although it had been cut to 99. Results come from the stored base
    // and not from the previous result, so nothing is lost at the limits.
    EXPECT_EQ(values(EgGroup::AmpTimes, 40), (std::vector<int>{10, 90, 0, 50}));
    EXPECT_EQ(values(EgGroup::AmpLevels, 0), (std::vector<int>{0, 50, 0, 10}));  // not below 0

    StoreEgGroupBase(memory, {-90, 0, 95, -10, 20}, 0);
    // 127 is added to each: -90 becomes 37, and the other four go past 99 and are cut.
    EXPECT_EQ(values(EgGroup::FilterLevels, 127), (std::vector<int>{37, 99, 99, 99, 99}));
    const auto members = OffsetEgGroup(EgGroup::FilterLevels, memory, 0);
    EXPECT_EQ(members.size(), 5u);
    EXPECT_EQ(members[4].control, 109);
}

TEST(VelocityScale, MarkersStayInOrder) {
    EXPECT_EQ(VelocityAtHeight(-40, 2.0), 127);  // above the scale
    EXPECT_EQ(VelocityAtHeight(1000, 2.0), 1);   // below it
    // Heights grow downwards from 127. At a scale of 2.0, 100.9 is about 50 steps down, which
    // gives 77.
    EXPECT_EQ(VelocityAtHeight(100.9, 2.0), 77);

    VelocityZones zones{};
    EXPECT_EQ(StoreVelocityMarker(zones, 0, 0, 40), 0);
    EXPECT_EQ(zones[0][1], 40);  // the top follows a bottom above it
    // The first set now reaches from 40 to 100, the limits the checks below are made against.
    StoreVelocityMarker(zones, 1, 0, 100);
    EXPECT_EQ(StoreVelocityMarker(zones, 1, 9, 60), 2);  // a second set of scales
    // There is no marker 2, which is answered with -1. Since 0 is a valid answer, a caller has to
    // test for a negative one.
    EXPECT_EQ(StoreVelocityMarker(zones, 2, 0, 60), -1);

    int page = 0, parameter = 0;
    EXPECT_FALSE(VelocityMarkerChange(zones[0], 0, 101, 0, page, parameter));  // above the top
    EXPECT_FALSE(VelocityMarkerChange(zones[0], 1, 39, 0, page, parameter));   // below the bottom
    EXPECT_FALSE(VelocityMarkerChange(zones[0], 1, 100, 0, page, parameter));  // already there
    // The limit itself is allowed: the bottom may move up to 100, where the top stands, while 101
    // was refused. The fourth argument picks the oscillator, here page 15 for the second.
    ASSERT_TRUE(VelocityMarkerChange(zones[0], 0, 100, 1, page, parameter));
    EXPECT_EQ(page, 15);
    EXPECT_EQ(parameter, 12);
    ASSERT_TRUE(VelocityMarkerChange(zones[0], 1, 127, 0, page, parameter));
    EXPECT_EQ(page, 2);
    EXPECT_EQ(parameter, 13);
}

}  // namespace
}  // namespace qorvane
