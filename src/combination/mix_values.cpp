/*
 * Turns mix control changes into parameter messages, and works out the pixel geometry of the lines
 * that show where a signal is routed. The senders choose a message from the range a control's kind
 * number falls in. The route functions touch no application state: they fill a `BusRoute` from the
 * layout and return false for a bus they don't know. Timbres and strips share one bus numbering
 * while inserts have their own, which InsertBusAsPartBus translates.
 */
#include "combination/mix_values.h"

#include <algorithm>
#include <cctype>

#include "app/app_state.h"
#include "core/link/effect_addressing.h"

namespace qorvane {

namespace {

// Marker offsets from a route's end, in pixels.
constexpr int MarkerRise = 4;   // a marker's top lies this far above its line
constexpr int MarkerBack = 3;   // and its left this far before a drop line
constexpr int StopShort = 4;    // an OFF or DKit route stops this far before the bus label

// A route to a single target still fills both marker heights, with the same value, so the two
// markers coincide.
void BothMarkers(BusRoute& route, int x, int y) {
    route.markerX = x;
    route.markerY = {y - MarkerRise, y - MarkerRise};
}

// A stereo pair marks both of its outputs; the route ends at the second.
void PairRoute(const FlowBusLayout& layout, int first, int x, BusRoute& route) {
    // `first` is the index of the pair's upper entry in `outputY`: 0 marks outputs 0 and 1, and 2
    // marks outputs 2 and 3.
    route.dropEndY = layout.outputY[static_cast<size_t>(first + 1)];
    route.markerX = x - MarkerBack;
    route.markerY = {layout.outputY[static_cast<size_t>(first)] - MarkerRise,
                     layout.outputY[static_cast<size_t>(first + 1)] - MarkerRise};
}

// The drop of a route to an insert input (2..6), an output (7..10) or a pair (11, 12), from a drop
// line at `x`.
void DropRoute(const FlowBusLayout& layout, int bus, int x, BusRoute& route) {
    if (bus == 11 || bus == 12) return PairRoute(layout, bus == 11 ? 0 : 2, x, route);
    // Bus 2 reads insert input 0 and bus 6 input 4; bus 7 reads output 0 and bus 10 output 3. The
    // subtraction has no check of its own, so callers must pass only 2..12.
    route.dropEndY = bus <= 6 ? layout.ifxBusY[static_cast<size_t>(bus - 2)]
                              : layout.outputY[static_cast<size_t>(bus - 7)];
    BothMarkers(route, x - MarkerBack, route.dropEndY);
}

}  // namespace

void ChangeMix(AppState& state, const TimbreFamily& family, int kind, int index, int value) {
    // Controls also change while a refresh fills them; dropping those changes keeps shown values
    // from being sent back. SendMixValue has no such test and sends during a refresh as well.
    if (state.RefreshInProgress) return;
    SendMixValue(state, family, kind, index, value);
}

void SendMixValue(AppState& state, const TimbreFamily& family, int kind, int index, int value) {
    // `index` is a part for kinds 0..11 and is passed on as the insert slot for 100..110; the 200
    // and 300 ranges ignore it. Both of those reach the master effect sender with their base
    // removed, so 205 and 305 each arrive as parameter 5. A kind between the ranges sends nothing.
    if (kind >= 0 && kind <= 11) {
        const std::optional<int> parameter = TimbreRowMap(kind);
        // A row without a parameter, or an index beyond the family's parts, is dropped silently.
        // The part sent is a page number: the family's first part page plus the index.
        if (parameter && index >= 0 && index < family.Parts())
            family.send(state, family.mode, family.pages.firstPart + index, *parameter, value);
    } else if (kind >= 100 && kind <= 110) {
        SendIfxRoutingParameter(state, index, kind - 100, value);
    } else if (kind >= 200 && kind <= 210) {
        SendMasterEffectParameter(state, kind - 200, value);
    } else if (kind >= 300 && kind <= 310) {
        SendMasterEffectParameter(state, kind - 300, value);
    }
}

MixSliderRange MixSliderRangeOf(int kind) {
    switch (kind) {
        case 11: return {13, 14};
        case 106: return {7, 8};
        case 308: return {2, 3};
        default: return {127, 13};
    }
}

// Reads leading spaces, one optional sign and digits, and ignores whatever follows: " -12dB" gives
// -12 within -64..63. Text without digits counts as 0 before clamping. `minimum` must not exceed
// `maximum`.
int TypedMixValue(const std::string& text, int minimum, int maximum) {
    size_t i = 0;
    while (i < text.size() && text[i] == ' ') ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
    long value = 0;
    // Capping at each digit keeps a long row of digits from overflowing; the clamp below then
    // brings the value into range.
    for (; i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])); ++i)
        value = std::min(value * 10 + (text[i] - '0'), 100000L);
    if (negative) value = -value;
    return static_cast<int>(std::clamp<long>(value, minimum, maximum));
}

bool TimbreBusRoute(const FlowBusLayout& layout, int bus, int rowY, int busLabelX, int dropX,
                    BusRoute& route) {
    // The route is cleared before the bus is checked, so a false return leaves no earlier geometry
    // in it. A drop end equal to the row's height means the line has no vertical part.
    route = BusRoute{};
    route.dropEndY = rowY;
    if (bus == 0 || bus == 13) {
        route.lineEndX = busLabelX - StopShort;
        // With the bus label at 100 the line ends at 96 and the marker's left edge is at 94.
        BothMarkers(route, route.lineEndX - MarkerBack + 1, rowY);
    } else if (bus == 1) {
        route.lineEndX = layout.lrBusX;
        BothMarkers(route, route.lineEndX - MarkerRise, rowY);
    } else if (bus >= 2 && bus <= 12) {
        route.lineEndX = busLabelX;
        DropRoute(layout, bus, dropX, route);
    } else {
        return false;
    }
    return true;
}

bool InsertBusRoute(const FlowBusLayout& layout, int bus, int slot, int lineX, BusRoute& route) {
    // A bad slot returns before the route is touched, whereas an unknown bus returns after it was
    // reset.
    if (slot < 0 || slot > 4) return false;
    route = BusRoute{};
    route.lineEndX = lineX;
    const int inputY = layout.ifxBusY[static_cast<size_t>(slot)];
    if (bus == 0) {
        route.lineEndX = layout.lrBusX;
        route.dropEndY = inputY;
        BothMarkers(route, route.lineEndX - MarkerBack, inputY);
    } else if (bus >= 1 && bus <= 4) {
        // Insert buses 1..4 are single outputs, so bus 1 reads output 0; a timbre reaches that
        // same output as bus 7.
        route.dropEndY = layout.outputY[static_cast<size_t>(bus - 1)];
        BothMarkers(route, lineX - MarkerBack, route.dropEndY);
    } else if (bus == 5 || bus == 6) {
        PairRoute(layout, bus == 5 ? 0 : 2, lineX, route);
    } else if (bus == 7) {
        // Bus 7 ends at the insert's own input height, so there is no drop to draw.
        route.dropEndY = inputY;
        BothMarkers(route, lineX - MarkerBack, inputY);
    } else {
        return false;
    }
    return true;
}

bool StripBusRoute(const FlowBusLayout& layout, int bus, int x, int startY, BusRoute& route) {
    route = BusRoute{};
    route.lineEndX = x;
    route.dropEndY = startY;
    if (bus == 0 || bus == 13) {
        route.markerX = x - MarkerBack;
        // The markers sit 4 pixels below the start here, while the other routes place them above
        // their line.
        route.markerY = {startY + MarkerRise, startY + MarkerRise};
    } else if (bus == 1) {
        // A strip runs vertically, so it meets the L/R bus at its height `lrBusY`, where timbre
        // and insert routes use `lrBusX`.
        route.dropEndY = layout.lrBusY;
        BothMarkers(route, x - MarkerBack, layout.lrBusY);
    } else if (bus >= 2 && bus <= 12) {
        DropRoute(layout, bus, x, route);
    } else {
        return false;
    }
    return true;
}

// Insert bus 0 becomes 1, 1..6 become 7..12, and 7 becomes 13. The -1 for other values is a bus
// that StripBusRoute rejects.
int InsertBusAsPartBus(int bus) {
    if (bus == 0) return 1;
    if (bus >= 1 && bus <= 6) return bus + 6;
    if (bus == 7) return 13;
    return -1;
}

}  // namespace qorvane
