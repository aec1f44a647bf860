#pragma once
// The engine of the oscillator page X_ProgEdit: which kind of control stands for each parameter
// of the page, what a control sends for the oscillator in view, the switch images' states, the
// envelope graphs' lines and handle drags, the EG master sliders and the velocity scale. The page
// never writes the edit buffer: every action sends one ParameterChange, and the loopback moves
// the control (UpdateCon).
#include <array>
#include <vector>

#include "core/shell/popup_menus.h"
#include "core/zone_geometry.h"

namespace qorvane {

struct AppState;
struct ProgramDescriptorTables;

// The control kinds of the page; the element index of each control is its descriptor number.
enum class OscControlKind {
    None,            // multisample numbers and banks, shown by the editor panel
    VSlider,         // levels and sends (ParSV with its caption ParLB)
    HSlider,         // every other number (ParSH with ParLB)
    Menu,            // ParLB opening a popup menu (waveform, filter type, modulation source)
    VelocityMarker,  // the velocity zone bottom and top beside the velocity scale
    Led,             // two-state image ParLed
    ThreeState,      // three-state image ParSig (-1, 0, +1)
};

OscControlKind OscillatorControlKind(int index);

struct ControlRange {
    int minimum = 0;
    int maximum = 0;
};
// The slider range of a control: the descriptor's, except delay start (0..97, up to "KeyOff")
// and the LFO times (0..15, a four-bit field shown as value + 1).
ControlRange OscillatorControlRange(const ProgramDescriptorTables& tables, int index);

// Sends the value of control `index` for the CurrentOscillator: page = the descriptor's page
// + 13 for oscillator 2, the descriptor's parameter. A value outside the control's range is
// limited to it, so nothing out of range reaches the instrument.
void SendOscillatorControl(AppState& state, int index, int value);

// The switch state a two-state or three-state image of the page shows for the oscillator in view;
// null for an index that is no switch.
int* OscillatorSwitchState(AppState& state, int index);
// ParLed click: 0 becomes 1, anything else 0; the new state is sent.
void ClickLedSwitch(AppState& state, int index);
// ParSig click: above 0 becomes -1, otherwise it grows by 1 (-1, 0, 1, -1 ...); sent, -1 as the
// pair 127, 127.
void ClickThreeStateSwitch(AppState& state, int index);

// The popup menu of a menu element and the parameter it sets for the CurrentOscillator; false
// for an element that opens no menu. The filter type menu addresses the oscillator itself.
bool OscillatorControlMenu(const AppState& state, int index, PopupMenuKind& kind,
                           ParameterTarget& target);

// ---- Envelope graphs ----------------------------------------------------------------------
// Both graphs: x is time in parameter units from the left edge, y is 99 - level downwards.

enum class EgGraph { Amp, Filter };

struct GraphPoint {
    double x = 0;
    double y = 0;
};

// The six points of the five connected segments (attack, decay, slope, sustain 100 units wide,
// release) from a graph's points (levels held as level - 99). The amp EG's release ends at y 100.
std::array<GraphPoint, 6> EnvelopeLine(EgGraph graph, const int* points);
std::array<GraphPoint, 6> AmpEnvelopeLine(const std::array<int, 8>& points);
std::array<GraphPoint, 6> FilterEnvelopeLine(const std::array<int, 9>& points);

// Where the five handles sit: the start, the end of attack, of decay, of the sustain and of the
// release.
std::array<GraphPoint, 5> EnvelopeHandles(const std::array<GraphPoint, 6>& line);

struct SliderMove {
    int control = 0;
    int value = 0;
};
// The sliders a handle dragged to (x, y) moves, by the level rule (99 - y) and the time rule
// (x - the end of the segment before). Amp EG levels stay within 0..99, filter EG levels within
// -99..99, times within 0..99. An unknown handle moves nothing.
std::vector<SliderMove> DragEnvelopeHandle(EgGraph graph, int handle, double x, double y,
                                           const std::array<GraphPoint, 6>& line);

// ---- EG master sliders ----------------------------------------------------------------------

enum class EgGroup { AmpTimes, AmpLevels, FilterTimes, FilterLevels };
// The member controls a master slider moves: four, or five for the filter EG levels.
std::vector<int> EgGroupMembers(EgGroup group);

struct EgGroupMemory {
    std::array<int, 5> EgGroupBase{};
    int EgGroupReference = 0;
};
// The press: the members' present values (the fifth 0 for groups of four) and the master's own.
void StoreEgGroupBase(EgGroupMemory& memory, const std::array<int, 5>& present, int masterValue);
// The change: each member's base moved by as much as the master moved since the press, limited
// to 0..99 for times (OffsetEgTime), 0..99 for amp EG levels (OffsetAmpEgLevel) and -99..99 for
// filter EG levels (OffsetFilterEgLevel).
std::vector<SliderMove> OffsetEgGroup(EgGroup group, const EgGroupMemory& memory, int masterValue);
int OffsetEgTime(int base, int offset);
int OffsetAmpEgLevel(int base, int offset);
int OffsetFilterEgLevel(int base, int offset);

// ---- Velocity scale -------------------------------------------------------------------------

// The height of a marker gives its velocity through VelocityAtHeight (core/zone_geometry.h).

// The velocity zones of the page's scales: [zone 0..7][0 bottom, 1 top].
using VelocityZones = std::array<ZoneEnds, 8>;
// SetVelLines' store: the zone is the index below 8, else index - 7; when the top falls below
// the bottom it becomes the bottom. Returns the zone (or -1 for an index out of reach).
int StoreVelocityMarker(VelocityZones& zones, int marker, int zoneIndex, int value);

// What a marker dragged to velocity v sends: page 13 x oscillator + 2, parameter 13 (top) or 12
// (bottom). Nothing when the move would cross the other marker or the marker is already there.
bool VelocityMarkerChange(const std::array<int, 2>& zone, int marker, int v, int oscillator,
                          int& page, int& parameter);

}  // namespace qorvane
