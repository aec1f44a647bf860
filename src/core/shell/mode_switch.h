#pragma once
// The mode switch: the system, like the instrument, is always in one SynthMode, which decides the
// mode window shown, the edit buffer the shared windows work on and what the toolbar's file and
// dump buttons mean.
#include <array>
#include <functional>
#include <string>
#include <vector>

namespace qorvane {

struct CoreState;
struct Hooks;

// What the mode switch asks of the windows and the instrument link.
class ModeSwitchHost {
  public:
    virtual ~ModeSwitchHost() = default;
    // Hides the named window if it is open; unloads it instead when `unload` is set.
    virtual void HideWindow(const std::string& name, bool unload) = 0;
    // Hides every open effect window (slots 0..6).
    virtual void HideEffectWindows() = 0;
    // Shows the mode's window (`BANKS_Prg.Me_show`, `BANKS_Cmb.Me_show`, `BANKS_Seq`).
    virtual void ShowModeWindow(int mode) = 0;
    // Whether the mode's window is built; the user switches only to a mode that has one.
    virtual bool HasModeWindow(int mode) = 0;
    // Presses the mode's toolbar button, checks its menu entry, and gives the file and dump
    // buttons their tool tips.
    virtual void UpdateModeControls(int mode, const std::array<std::string, 4>& toolTips) = 0;
    // The program window's scroll strip of the editor pages.
    virtual void ShowProgramScrollStrip(bool shown) = 0;
};

// The hook that shows the window of a mode with a window (program, combination and sequencer
// modes); null for the other modes.
std::function<void(CoreState&, int)>* ModeWindowHook(Hooks& hooks, int mode);
// Whether a mode's window is built: its hook is filled. True for modes that have no window.
bool ModeHasWindow(CoreState& state, int mode);

// The windows that belong to a mode, in the order they are hidden; "(closed)" ones are unloaded,
// "*fx" stands for the open effect windows.
struct ModeWindow {
    std::string name;
    bool unload;
};
std::vector<ModeWindow> ModeWindows(int mode);

void HideModeWindows(int mode, ModeSwitchHost& host);

// The tool tips of "Open", "Save", "GETdump" and "SENDdump" in a mode; empty for a mode without.
std::array<std::string, 4> ModeToolTips(int mode);

// Switches to `mode`. A change the user asks for to a mode whose window is not built does
// nothing; a change received from the instrument (`RefreshInProgress`) is always followed.
void ChangeMode(CoreState& state, int mode, ModeSwitchHost& host);

// What a mode window's Me_show(mode) does before it shows itself: the mode switch when the mode
// differs from the one in force (which shows the window), otherwise just the mode's window.
void ModeWindowMeShow(CoreState& state, int mode, ModeSwitchHost& host);

// The activation of a window shared by the edit modes (the master EQ, the arpeggiator): in a
// play mode the instrument is asked for that mode's edit mode, so the window's edits sound; the
// `CurrentMode` stays as it is.
void AskForEditMode(CoreState& state);

// The function keys' entry: 0 program, 1 combination, 2 sequencer.
void ShowModeByKey(CoreState& state, int index, ModeSwitchHost& host);

}  // namespace qorvane
