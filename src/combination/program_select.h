#pragma once
// The engine of Program Select (`Cmb_PrgSel`), the one program chooser of the combination and
// song editors and of the combination tools. The window lists the programs of a bank or of a
// category; what stepping onto a program does depends on the window's mode:
//   0         the current timbre (combination edit) or track (sequencer) plays it, sent at once;
//   1..8      the Combination Arranger aims its timbre mode - 1 at that location;
//   100..107  the audition window sets the default test location of its timbre mode - 100.
// The Copy / Paste / Initialize Channel commands of the timbre and track pop-up live here too.
#include <string>
#include <vector>

namespace qorvane {

struct AppState;

inline constexpr int ProgramSelectCurrentPart = 0;
inline constexpr int ProgramSelectFirstArranger = 1;
inline constexpr int ProgramSelectLastArranger = 8;
inline constexpr int ProgramSelectFirstDefault = 100;
inline constexpr int ProgramSelectLastDefault = 107;

// The part a choice in mode 0 goes to: the current track in sequencer mode, else the current
// timbre.
int ProgramSelectTarget(const AppState& state);

// The tool bar caption of the window in `mode`: " Inst. " + the current timbre (or, in
// sequencer mode, track) from 1; " Arranger Inst. " + mode; " Select default Chn. " + the
// timbre from 1.
std::string ProgramSelectCaption(const AppState& state, int mode);

// What the window does after the user stepped onto a program: the new caption (empty: keep
// the caption), whether the cell is set bold, and for the tools' modes the location it hands
// to the Arranger or the audition window for their timbre 0..7.
struct ProgramSelectEntered {
    enum class HandTo { Nobody, Arranger, Defaults };
    std::string caption;
    bool bold = false;
    HandTo handTo = HandTo::Nobody;
    int timbre = 0;
};

// The user stepped onto program `number` of `bank`, shown as `position` and `name`. Mode 0
// sends the program to the current timbre (combination edit) or track (sequencer) as parameter
// 0 of its page, value bank * 128 + number, and captions the window with it; in any other
// instrument mode it only marks the cell. Modes 1..8 and 100..107 send nothing: the location
// goes to the tool's window (which refuses the GM bank itself).
ProgramSelectEntered EnterProgramCell(AppState& state, int mode, int bank, int number,
                                      const std::string& position, const std::string& name);

// The bank list: "Bank A".."Bank D", "Bank GM", then any expansion banks of the model.
std::vector<std::string> ProgramSelectBankNames(const AppState& state);

// The number of a program from its position text ("B010", "GM005", "x-A017"): its last three
// characters; -1 when they are not digits.
int ProgramNumberOfPosition(const std::string& position);

// ---- The channel pop-up `mnuEditCH` ----

// Its entries as the editor control captions them for the current timbre (the current track in
// sequencer mode) before it opens the menu: "&Copy Channel " + part + " " + its bank text + ":"
// + its program number; the Paste entry as the last Copy left it, enabled once something was
// copied; "&Initialize Channel " + part. In sequencer mode Paste and Initialize store the track
// through the song editor and are disabled while it is not there.
struct ChannelMenuEntries {
    std::string copy, paste, initialize;
    bool pasteEnabled = false;
    bool initializeEnabled = false;
};
ChannelMenuEntries ChannelMenuOf(AppState& state);

// Copy: the TimbreClipboard takes the current timbre's section (the current track's in
// sequencer mode); the Paste entry is captioned "&Paste Channel " + the last 7 characters of
// the Copy entry's caption. In other modes only the Paste entry changes.
void CopyChannel(AppState& state, const std::string& copyCaption);
// Paste: the current timbre becomes the TimbreClipboard and the whole combination is sent as
// the current one (its loopback redraws the editor); in sequencer mode the current track is
// stored and sent through the song editor. Nothing while the clipboard holds no whole section
// or in any other mode.
void PasteChannel(AppState& state);
// Initialize: the same with the first timbre section of the initial combination.
void InitializeChannel(AppState& state);

}  // namespace qorvane
