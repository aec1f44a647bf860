#pragma once
// The parameter list of each edit mode as the window and the row-by-row transmit use it: which
// list, the mode its changes are sent in, its groups in the order they are shown and walked, and
// what sending one of its rows puts on the wire.
#include <optional>
#include <vector>

namespace qorvane {

struct AppState;
class ParameterList;

struct ModeList {
    ParameterList* list = nullptr;
    // The `SynthMode` the list's changes are sent in: program edit, combination edit, sequencer.
    int mode = 0;
    // The last group of the first block (0 ..), and the last group of all. The timbre or track
    // groups follow from 50; the Program list shows and walks its first block only, since its
    // TRACK groups lie on pitch EG and oscillator pages in program edit.
    int lastFirstBlockGroup = 0;
    int lastGroup = 0;
};

// The list of an edit mode; nothing in any other mode.
std::optional<ModeList> ModeListOf(AppState& state, int mode);

// The groups in order: 0 .. the first block's last, then 50 .. the last.
std::vector<int> ListGroups(const ModeList& m);

// The Program and Combination lists are built once, the Sequencer list at the model set-up; then
// the whole list is filled from the mode's edit buffer.
void BuildAndFillModeList(AppState& state, const ModeList& m);

// What sending a row with a value puts on the wire.
struct RowChange {
    int page = 0;
    int parameter = 0;
    int value = 0;
};

// The change that sends row `entry` with value `value`: a "Bank" row and the "Program" row after
// it travel together as bank x 128 + program (the other one's value taken from the list). A
// row without a parameter number, and "MOSS BUS SELECT" while no MOSS board is present, send
// nothing.
std::optional<RowChange> ChangeOfRow(const AppState& state, const ParameterList& list, int entry,
                                     int value);

}  // namespace qorvane
