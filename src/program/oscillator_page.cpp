/*
 * Decides how the controls of the oscillator page behave and turns clicks, envelope drags and
 * group moves into slider values or sent parameters. A descriptor number leads to a kind, a range
 * and an address, and SendOscillatorControl joins the three for the oscillator currently selected.
 * Switch clicks first change a state held in the program's editing data and then send it. The
 * envelope and group functions send nothing themselves: they return slider moves for the caller to
 * carry out.
 */
#include "program/oscillator_page.h"

#include <algorithm>
#include <cmath>

#include "app/app_state.h"
#include "core/link/sysex_messages.h"
#include "core/link/sysex_senders.h"
#include "program/program_descriptors.h"

namespace qorvane {

namespace {

// Both ends belong to the run. The runs in the table do not overlap, so the first match is the
// only one.
struct KindRun {
    int first;
    int last;
    OscControlKind kind;
};

// The page's control kinds by descriptor number; numbers not listed are sliders of the
// horizontal kind.
constexpr KindRun kKinds[] = {
    {0, 1, OscControlKind::Led},
    {2, 3, OscControlKind::None},
    {4, 4, OscControlKind::VSlider},
    {5, 6, OscControlKind::Led},
    {7, 8, OscControlKind::None},
    {9, 9, OscControlKind::VSlider},
    {12, 13, OscControlKind::VelocityMarker},
    {14, 14, OscControlKind::Menu},
    {15, 15, OscControlKind::Led},
    {20, 20, OscControlKind::Led},
    {23, 23, OscControlKind::Menu},
    {25, 25, OscControlKind::Menu},
    {27, 27, OscControlKind::Menu},
    {28, 28, OscControlKind::Led},
    {33, 33, OscControlKind::Led},
    {36, 36, OscControlKind::Menu},
    {38, 38, OscControlKind::Menu},
    {43, 43, OscControlKind::Menu},
    {47, 47, OscControlKind::Menu},
    {51, 52, OscControlKind::Led},
    {59, 59, OscControlKind::Menu},
    {61, 61, OscControlKind::Menu},
    {63, 63, OscControlKind::Menu},
    {66, 66, OscControlKind::Menu},
    {68, 70, OscControlKind::Menu},
    {73, 73, OscControlKind::Menu},
    {75, 75, OscControlKind::Menu},
    {88, 88, OscControlKind::Menu},
    {90, 90, OscControlKind::Menu},
    {101, 101, OscControlKind::VSlider},
    {103, 103, OscControlKind::VSlider},
    {105, 105, OscControlKind::VSlider},
    {107, 107, OscControlKind::VSlider},
    {109, 109, OscControlKind::VSlider},
    {110, 120, OscControlKind::ThreeState},
    {121, 121, OscControlKind::Menu},
    {123, 123, OscControlKind::Menu},
    {125, 125, OscControlKind::Menu},
    {131, 131, OscControlKind::VSlider},
    {133, 133, OscControlKind::Menu},
    {137, 137, OscControlKind::Menu},
    {139, 139, OscControlKind::Menu},
    {141, 141, OscControlKind::VSlider},
    {143, 143, OscControlKind::VSlider},
    {145, 145, OscControlKind::VSlider},
    {147, 147, OscControlKind::VSlider},
    {149, 149, OscControlKind::Menu},
    {151, 151, OscControlKind::Menu},
    {153, 153, OscControlKind::Menu},
    {155, 165, OscControlKind::ThreeState},
    {171, 171, OscControlKind::Menu},
    {173, 174, OscControlKind::VSlider},
};

int Round(double v) {
    return static_cast<int>(std::lround(v));
}

// y grows downwards from level 99 at y 0, so y 49 gives level 50. At y 150 the amp graph stops at
// 0, while the filter graph goes on to -51.
int LevelRule(EgGraph graph, double y) {
    const int level = Round(99 - y);
    return graph == EgGraph::Amp ? std::clamp(level, 0, 99) : std::clamp(level, -99, 99);
}

// The time is the distance from the point before. A handle dragged to the left of that point gives
// 0, so the points keep their order.
int TimeRule(double x, double base) {
    return std::clamp(Round(x - base), 0, 99);
}

size_t Ix(int i) {
    return static_cast<size_t>(i);
}

}  // namespace

OscControlKind OscillatorControlKind(int index) {
    if (index < 0 || index >= ProgramDescriptorTables::OscillatorDescriptorCount)
        return OscControlKind::None;
    for (const KindRun& r : kKinds)
        if (index >= r.first && index <= r.last) return r.kind;
    return OscControlKind::HSlider;
}

ControlRange OscillatorControlRange(const ProgramDescriptorTables& tables, int index) {
    // These fixed ranges are tested before the table, so they take precedence over the
    // descriptor's own limits.
    if (index == 10) return {0, 97};
    if (index == 22 || index == 35) return {0, 15};
    if (index < 0 || index >= static_cast<int>(tables.OscillatorParameterMap.size())) return {};
    const ParameterDescriptor& d = tables.OscillatorParameterMap[Ix(index)];
    return {d.minimum, d.maximum};
}

// Sends nothing for a number without a control or without an address for the current oscillator.
// Other values are first limited to the control's range.
void SendOscillatorControl(AppState& state, int index, int value) {
    if (OscillatorControlKind(index) == OscControlKind::None) return;
    int page = 0;
    int parameter = 0;
    const ProgramDescriptorTables& tables = state.program.Descriptors;
    if (!OscillatorControlAddress(tables, index, state.selection.CurrentOscillator, page,
                                  parameter))
        return;
    const ControlRange r = OscillatorControlRange(tables, index);
    SendProgramParameter(state, ModeProgramEdit, page, parameter,
                         std::clamp(value, r.minimum, r.maximum));
}

// Finds the stored state behind a switch, or null for a number that is not a switch. Each LED and
// three-state run in kKinds is covered here; the click functions use the pointer unchecked, so a
// new run needs a case here as well.
int* OscillatorSwitchState(AppState& state, int index) {
    ProgramEditing& p = state.program;
    const size_t o = Ix(state.selection.CurrentOscillator & 1);
    switch (index) {
        case 0:
        case 1:
        case 5:
        case 6:
            return &p.OscSwitchStates[Ix(index + 2)][o];
        case 15:
        case 20:
            return &p.LfoSwitchStates[index == 15 ? 1 : 10][0][o];
        case 28:
        case 33:
            return &p.LfoSwitchStates[index == 28 ? 1 : 10][1][o];
        case 51:
        case 52:
            return &p.PitchSwitchStates[Ix(index - 40)][o];
        default:
            break;
    }
    // The offsets turn descriptor numbers into rows of the state tables: 155 to 165 become 14 to
    // 24, and 110 to 120 below become 15 to 25.
    if (index >= 155 && index <= 165) return &p.AmpEgSwitchStates[Ix(index - 141)][o];
    if (index >= 110 && index <= 120) return &p.FilterEgSwitchStates[Ix(index - 95)][o];
    return nullptr;
}

void ClickLedSwitch(AppState& state, int index) {
    if (OscillatorControlKind(index) != OscControlKind::Led) return;
    int* s = OscillatorSwitchState(state, index);
    *s = *s == 0 ? 1 : 0;
    SendOscillatorControl(state, index, *s);
}

// Repeated clicks go from 0 to 1, then to -1 and back to 0.
void ClickThreeStateSwitch(AppState& state, int index) {
    if (OscillatorControlKind(index) != OscControlKind::ThreeState) return;
    int* s = OscillatorSwitchState(state, index);
    *s = *s > 0 ? -1 : *s + 1;
    SendOscillatorControl(state, index, *s);
}

// The target can be used only when the result is true; kind may already be written when the
// address lookup fails.
bool OscillatorControlMenu(const AppState& state, int index, PopupMenuKind& kind,
                           ParameterTarget& target) {
    if (OscillatorControlKind(index) != OscControlKind::Menu) return false;
    kind = index == 14 || index == 27 ? PopupMenuKind::Waveform
           : index == 63              ? PopupMenuKind::FiltType
                                      : PopupMenuKind::AltMod;
    return OscillatorControlAddress(state.program.Descriptors, index,
                                    state.selection.CurrentOscillator, target.page,
                                    target.parameter);
}

// The values are a start level followed by times and levels in turn. Times add up along x: 10, 20,
// 30 and 40 put the points at 0, 10, 30, 60, 160 and 200, with a fixed 100 for the sustain. The
// amp graph has eight values, so p[8] may be read for the filter graph only.
std::array<GraphPoint, 6> EnvelopeLine(EgGraph graph, const int* p) {
    std::array<GraphPoint, 6> line{};
    line[0] = {0, -static_cast<double>(p[0])};
    line[1] = {static_cast<double>(p[1]), -static_cast<double>(p[2])};
    line[2] = {line[1].x + p[3], -static_cast<double>(p[4])};
    line[3] = {line[2].x + p[5], -static_cast<double>(p[6])};
    line[4] = {line[3].x + 100, line[3].y};
    line[5] = {line[4].x + p[7], graph == EgGraph::Amp ? 100.0 : -static_cast<double>(p[8])};
    return line;
}

std::array<GraphPoint, 6> AmpEnvelopeLine(const std::array<int, 8>& points) {
    return EnvelopeLine(EgGraph::Amp, points.data());
}

std::array<GraphPoint, 6> FilterEnvelopeLine(const std::array<int, 9>& points) {
    return EnvelopeLine(EgGraph::Filter, points.data());
}

// The point at index 3, where the sustain begins, gets no handle. Handle 3 is therefore line[4]
// and handle 4 is line[5].
std::array<GraphPoint, 5> EnvelopeHandles(const std::array<GraphPoint, 6>& line) {
    return {line[0], line[1], line[2], line[4], line[5]};
}

// Turns a handle's new position into moves of the sliders behind it, the level before the time.
// The start handle has no time, and an unknown handle moves nothing.
std::vector<SliderMove> DragEnvelopeHandle(EgGraph graph, int handle, double x, double y,
                                           const std::array<GraphPoint, 6>& line) {
    const bool amp = graph == EgGraph::Amp;
    const int level = LevelRule(graph, y);
    switch (handle) {
        case 0:
            return {{amp ? 141 : 101, level}};
        case 1:
            return {{amp ? 143 : 103, level}, {amp ? 142 : 102, TimeRule(x, 0)}};
        case 2:
            return {{amp ? 145 : 105, level}, {amp ? 144 : 104, TimeRule(x, line[1].x)}};
        case 3:
            // The handle sits at the end of the sustain, 100 units after the end of the slope:
            // the slope time is measured to the handle less the sustain's width, so grabbing the
            // handle does not change it.
            if (!amp) return {{107, level}};
            // With line[2].x at 30 and a slope time of 30 the handle sits at 160, and 160 - 130
            // gives 30 again.
            return {{147, level}, {146, TimeRule(x, line[2].x + 100)}};
        case 4:
            // The amp envelope has no level at its end, so this handle moves the time alone.
            if (amp) return {{148, TimeRule(x, line[4].x)}};
            return {{109, level}, {108, TimeRule(x, line[4].x)}};
        default:
            return {};
    }
}

// The order is fixed by EgGroupBase: the value stored at position k belongs to the slider listed
// at position k. Groups of four leave the fifth stored value unused.
std::vector<int> EgGroupMembers(EgGroup group) {
    switch (group) {
        case EgGroup::AmpTimes:
            return {142, 144, 146, 148};
        case EgGroup::AmpLevels:
            return {141, 143, 145, 147};
        case EgGroup::FilterTimes:
            return {102, 104, 106, 108};
        case EgGroup::FilterLevels:
            return {101, 103, 105, 107, 109};
    }
    return {};
}

void StoreEgGroupBase(EgGroupMemory& memory, const std::array<int, 5>& present, int masterValue) {
    memory.EgGroupBase = present;
    memory.EgGroupReference = masterValue;
}

int OffsetEgTime(int base, int offset) {
    return std::clamp(base + offset, 0, 99);
}

int OffsetAmpEgLevel(int base, int offset) {
    return std::clamp(base + offset, 0, 99);
}

int OffsetFilterEgLevel(int base, int offset) {
    return std::clamp(base + offset, -99, 99);
}

// Offsets are taken from the stored base and not from the sliders' present values, so members held
// at a limit regain their spacing. With bases 90 and 50 and reference 0, a master value of 20
// gives 99 and 70, and going back to 5 gives 95 and 55.
std::vector<SliderMove> OffsetEgGroup(EgGroup group, const EgGroupMemory& memory, int masterValue) {
    const int offset = masterValue - memory.EgGroupReference;
    const std::vector<int> members = EgGroupMembers(group);
    std::vector<SliderMove> moves;
    for (size_t k = 0; k < members.size(); ++k) {
        const int base = memory.EgGroupBase[k];
        int v = 0;
        switch (group) {
            case EgGroup::AmpTimes:
            case EgGroup::FilterTimes:
                v = OffsetEgTime(base, offset);
                break;
            case EgGroup::AmpLevels:
                v = OffsetAmpEgLevel(base, offset);
                break;
            case EgGroup::FilterLevels:
                v = OffsetFilterEgLevel(base, offset);
                break;
        }
        moves.push_back({members[k], v});
    }
    return moves;
}

int StoreVelocityMarker(VelocityZones& zones, int marker, int zoneIndex, int value) {
    // Indexes from 8 on are folded back onto zones 1 to 7, so 8 means zone 1 and 14 means zone 7.
    // An index of 15 would be zone 8 and is refused with -1.
    const int zone = zoneIndex < 8 ? zoneIndex : zoneIndex - 7;
    if (zone < 0 || zone > 7 || (marker != 0 && marker != 1)) return -1;
    StoreVelocityZoneEnd(zones[Ix(zone)], marker, value);
    return zone;
}

// Gives the address to send only when the move is allowed and changes the value; otherwise page
// and parameter stay untouched. The marker has to be 0 or 1, as it indexes the pair.
bool VelocityMarkerChange(const std::array<int, 2>& zone, int marker, int v, int oscillator,
                          int& page, int& parameter) {
    if (ZoneMoveRefused(zone, marker, v) || zone[Ix(marker)] == v) return false;
    // Oscillator 0 gives page 2 and oscillator 1 gives page 15.
    page = 13 * oscillator + 2;
    parameter = marker == 1 ? 13 : 12;
    return true;
}

}  // namespace qorvane
