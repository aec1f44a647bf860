/*
 * Shows the pitch EG section in its window and computes the envelope graph and the edits made on
 * it. A refresh decodes the section into captions, sliders and switch images and stores the switch
 * states, from which a later click takes its next state. The graph functions are pure
 * calculations: the geometry gives corners and handles, and a drag uses the same geometry to turn
 * a position back into slider values.
 */
#include "program/pitch_eg_page.h"

#include <algorithm>
#include <cmath>

#include "app/app_state.h"
#include "core/link/sysex_senders.h"
#include "core/model/name_tables.h"
#include "core/editor_notify.h"
#include "program/section_edit_menu.h"

namespace qorvane {

namespace {

constexpr EditorView kWindow = EditorView::PitchEgWindow;

// Inverts the graph's vertical scale: y 0 is level 99, y 99 is level 0 and y 198 is level -99.
// Positions beyond are held at the limit.
int LevelOf(double y) {
    return std::clamp(static_cast<int>(std::lround(99.0 - y)), -99, 99);
}

// A time is the distance from the end of the segment before: x 72.6 with base 30 rounds to 43.
int TimeOf(double x, int base) {
    return std::clamp(static_cast<int>(std::lround(x - base)), 0, 99);
}

}  // namespace

int PitchEgSectionKey(const AppState& state) {
    return state.model.ProgramSections.pitchEg.start;
}

void UpDatePitchEgPage(AppState& state) {
    const Bytes peg = state.program.EditBuffer[SlotPitchEg];
    if (peg.empty()) return;
    TakeSectionKey(state, PitchEgSectionKey(state));

    // Levels, times and intensities are signed bytes; a byte above 99 stands for byte - 256.
    auto value = [&](int byte) {
        const int b = GetByte(peg, byte);
        return b > 99 ? b - 256 : b;
    };
    auto names = [&](int byte) {
        return NameAt(state.names.AltModSourceNames, GetByte(peg, byte));
    };
    auto show = [&](int element, int byte, const char* slider) {
        NotifyCaption(state, kWindow, "TPv", element, PlainNumber(value(byte)));
        NotifyValue(state, kWindow, slider, element, value(byte));
    };

    show(0, 1, "TPh");
    show(1, 2, "TPs");
    show(2, 3, "TPh");
    show(3, 4, "TPs");
    show(4, 5, "TPs");
    show(5, 6, "TPh");
    // Elements 8, 10 and 6 are modulation sources, captioned by name without a slider. Element
    // order departs from byte order here: bytes 11 and 12 belong to elements 6 and 7.
    NotifyCaption(state, kWindow, "TPv", 8, names(7));
    show(9, 8, "TPs");
    NotifyCaption(state, kWindow, "TPv", 10, names(9));
    show(11, 10, "TPs");
    NotifyCaption(state, kWindow, "TPv", 6, names(11));
    show(7, 12, "TPs");

    auto image = [&](int element, int byte, int lowBit) {
        const int field = GetBits(peg, byte, lowBit + 1, lowBit);
        const int shown = field == 3 ? -1 : field;
        state.program.PitchEgSwitchStates[static_cast<size_t>(element)] = shown;
        NotifyPicture(state, kWindow, "ComS", element, PicturesThreeState, shown);
    };
    // Byte 13 holds four switches and byte 14 two. A byte 13 of 13 (binary 0000 1101) sets element
    // 14 to 1, element 15 to -1 and the other two to 0.
    image(14, 13, 0);
    image(15, 13, 2);
    image(16, 13, 4);
    image(17, 13, 6);
    image(12, 14, 0);
    image(13, 14, 2);

    NotifyView(state, kWindow, ViewOperation::PEGenvelope);
}

void CyclePitchEgSwitch(AppState& state, int element) {
    // Only elements 12 to 17 are switches; the test also keeps other numbers from being used as an
    // array index.
    if (element < 12 || element > 17) return;
    int& s = state.program.PitchEgSwitchStates[static_cast<size_t>(element)];
    // The cycle is 0, 1, -1, 0. s refers to the stored state, so the new value is kept as well as
    // sent.
    s = s > 0 ? -1 : s + 1;
    SendProgramParameter(state, ModeProgramEdit, 1, element, s);
}

// p[0], p[2] and p[5] are levels held as level - 99, the others times. With {-99, 20, -79, 30, 40,
// -99} the corners are (0, 99), (20, 79), (50, 99), (150, 99) and (190, 99).
PitchEgGraph PitchEgGraphGeometry(const std::array<int, 6>& p) {
    PitchEgGraph g;
    g.corners[0] = {0, -p[0]};
    g.corners[1] = {p[1], -p[2]};
    g.corners[2] = {p[1] + p[3], 99};
    g.corners[3] = {g.corners[2].x + 100, 99};
    g.corners[4] = {g.corners[3].x + p[4], -p[5]};
    // The end of the fixed 100-unit stretch has no handle, so handle 3 is corner 4.
    g.handles = {g.corners[0], g.corners[1], g.corners[2], g.corners[4]};
    return g;
}

std::vector<PitchEgSliderMove> PitchEgHandleDrag(const std::array<int, 6>& points, int handle,
                                                 double x, double y) {
    // Times are measured from the corners of the points passed in, so these must be the ones on
    // display. With handle 3 and corner 3 at x 150, a drag to (200, 60) gives time 50 and level
    // 39.
    const PitchEgGraph g = PitchEgGraphGeometry(points);
    switch (handle) {
        case 0:
            return {{true, 0, LevelOf(y)}};
        case 1:
            return {{true, 2, LevelOf(y)}, {false, 1, TimeOf(x, 0)}};
        case 2:
            return {{false, 3, TimeOf(x, g.corners[1].x)}};
        case 3:
            return {{true, 5, LevelOf(y)}, {false, 4, TimeOf(x, g.corners[3].x)}};
        default:
            return {};
    }
}

int PitchEgMasterMemberValue(int base, int reference, int masterNow, bool levels) {
    // Counted from the base and not from the last result, so a limited member returns when the
    // master does: base 90, reference 50 and master 70 give 110, held at 99, and master 50 gives
    // 90 again.
    const int v = base + masterNow - reference;
    return levels ? std::clamp(v, -99, 99) : std::clamp(v, 0, 99);
}

}  // namespace qorvane
