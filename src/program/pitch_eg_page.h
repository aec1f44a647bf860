#pragma once
// The engine of the Pitch EG window (Prg_PitchEG): what it shows of the pitch EG section, the
// graph drawn from PitchEgGraphPoints, what dragging a handle and moving a master slider set,
// and what the three-state switches send. The window shows the notifications addressed to
// EditorView::PitchEgWindow.
#include <array>
#include <vector>

namespace qorvane {

struct AppState;

// UpDateMe: makes the pitch EG section the SectionKey, takes its compare reference, shows every
// control from the section and asks the window to redraw its graph (PEGenvelope). The caller
// holds RefreshInProgress. Nothing happens before a program has been loaded.
void UpDatePitchEgPage(AppState& state);

// A click on three-state switch `element` (12..17): above 0 becomes -1, otherwise it grows by
// one; the new state is sent as that parameter of page 1.
void CyclePitchEgSwitch(AppState& state, int element);

// The graph: x is time in parameter units from the left edge, y is 99 - level.
struct PitchEgPoint {
    int x = 0;
    int y = 0;
    bool operator==(const PitchEgPoint&) const = default;
};

// The five corners of the four lines (start, end of attack, end of decay, end of sustain, end
// of release) and the four handles (start, attack, decay, release), from PitchEgGraphPoints
// (levels held as level - 99, times as the time). The sustain line is always 100 units wide.
struct PitchEgGraph {
    std::array<PitchEgPoint, 5> corners{};
    std::array<PitchEgPoint, 4> handles{};
};
PitchEgGraph PitchEgGraphGeometry(const std::array<int, 6>& points);

// One slider set by a drag or a master: a level slider (TPh) or a time slider (TPs) and the
// parameter number that is its element.
struct PitchEgSliderMove {
    bool level = false;
    int element = 0;
    int value = 0;
    bool operator==(const PitchEgSliderMove&) const = default;
};

// Handle `handle` dragged to (x, y) of the graph: a level takes 99 - y (-99..99), a time takes
// x less the end of the line before it (0..99), both rounded.
std::vector<PitchEgSliderMove> PitchEgHandleDrag(const std::array<int, 6>& points, int handle,
                                                 double x, double y);

// The master sliders: the time master moves the times 1, 3, 4 and the level master the levels
// 0, 2, 5, each member by as much as the master moved since its press.
inline constexpr std::array<int, 3> PitchEgTimeMembers{1, 3, 4};
inline constexpr std::array<int, 3> PitchEgLevelMembers{0, 2, 5};
int PitchEgMasterMemberValue(int base, int reference, int masterNow, bool levels);

// The key of the pitch EG section, which the window's menu acts on.
int PitchEgSectionKey(const AppState& state);

}  // namespace qorvane
