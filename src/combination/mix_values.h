#pragma once
// The routing values that the Signal Flow and Mixer windows edit in place, named by their
// `MixValueKind`: what a kind sends, the range of the pop-up slider that edits it, the value a
// typed text stands for, and where a timbre's route and an insert effect's output run for a bus
// value. The windows draw what these say; the appliers redraw the labels after the loopback.
#include <array>
#include <string>

#include "combination/timbre_family.h"

namespace qorvane {

struct AppState;

// Kinds 0..11: a timbre row (page index + 1, TimbreRowMap(kind), through the family's sender);
// 100..110 an insert routing code (kind - 100) of slot `index`; 200..210 and 300..310 a master
// effect parameter (kind - 200, kind - 300). Any other kind sends nothing.
void SendMixValue(AppState& state, const TimbreFamily& family, int kind, int index, int value);
// `ChangeMix`: the Mixer's and the shared mixer menus' entry; as SendMixValue, but nothing while
// a refresh runs, so a knob moved by a fill never sends.
void ChangeMix(AppState& state, const TimbreFamily& family, int kind, int index, int value);

// The pop-up slider's maximum and scale marks for a kind: 13 and 14 for a timbre bus (11), 7 and
// 8 for an insert effect's bus (106), 2 and 3 for the chain signal (308), 127 and 13 otherwise.
// The minimum is always 0.
struct MixSliderRange {
    int maximum;
    int marks;
};
MixSliderRange MixSliderRangeOf(int kind);

// The number at the start of a typed text, held within minimum..maximum; an empty text or one
// that starts with no number counts as 0 ("200" -> 127, "" -> 0, "L5" -> 0 on 0..127).
int TypedMixValue(const std::string& text, int minimum, int maximum);

// The places a route runs between, in the window's pixels: the L/R bus line's left end (the
// Signal Flow's, which runs down) or height (the Mixer's, which runs across), the heights of the
// IFX 1-5 input lines and of the individual outputs 1-4.
struct FlowBusLayout {
    int lrBusX = 0;
    int lrBusY = 0;
    std::array<int, 5> ifxBusY{};
    std::array<int, 4> outputY{};
};

// A timbre row's route for a bus select value (0..13): the row's line ends at `lineEndX`, the
// drop line (at `dropX`) ends at `dropEndY`, and the two markers sit at `markerX` with tops
// `markerY`. `rowY` is the row's height, `busLabelX` the left edge of its bus label. The OFF and
// DKit routes stop short of the label with no drop. Nothing for a value outside 0..13.
struct BusRoute {
    int lineEndX = 0;
    int dropEndY = 0;
    int markerX = 0;
    std::array<int, 2> markerY{};
};
inline constexpr int RouteMarkerSize = 4;
bool TimbreBusRoute(const FlowBusLayout& layout, int bus, int rowY, int busLabelX, int dropX,
                    BusRoute& route);
// An insert effect's output for its bus value (0..7), from its output line at `lineX` at the
// height of its input line: it ends at (lineEndX, dropEndY); its markers as for a timbre.
bool InsertBusRoute(const FlowBusLayout& layout, int bus, int slot, int lineX, BusRoute& route);

// The Mixer's routes run straight down from the foot of a strip at `x` (from `startY`) to the
// line of the bus, markers as in the Signal Flow; DKit and OFF drop nowhere and mark the strip's
// foot just below it. `lineEndX` stays `x`.
bool StripBusRoute(const FlowBusLayout& layout, int bus, int x, int startY, BusRoute& route);
// An insert effect's output bus (0..7) as the part bus that reaches the same place: L/R 1,
// outputs 7..10, the pairs 11 and 12, OFF 13; -1 outside.
int InsertBusAsPartBus(int bus);

}  // namespace qorvane
