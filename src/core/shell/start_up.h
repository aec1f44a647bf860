#pragma once
// The spine of the system's life: start-up in its fixed steps, the staged splash that finishes
// it, the main window's first activation, and the exit in its fixed steps. What each step does
// inside belongs to its subsystem; steps not built here are reached through the hooks.
#include <array>
#include <string>
#include <string_view>

namespace qorvane {

struct CoreState;

// The program's entry: runs once, ends by showing the splash window; from there on everything
// runs from events.
void RunStartUp(CoreState& state);

// Appends every line of "files.log" in the program folder to the recent-files list, unchanged
// and in order (the limit of ten entries is the writer's). A missing file adds nothing.
void ReadRecentFiles(CoreState& state);

// One 200 ms tick of the splash window. `counter` is the splash's own tick counter (0 at load).
// Returns true at the eighth tick: the splash then stops its timer, has the main window shown
// and closes.
bool SplashTimerTick(CoreState& state, int& counter);

// Every activation of the main window: a message that start-up held for it is shown, once; then,
// on a first run, the MIDI set-up window opens, once.
void MainWindowActivate(CoreState& state);

// The exit: runs for every reason the main window closes, and runs only once. It first writes
// what it keeps (the settings, the changed working data files, the expansion-bank caches); when
// any of them cannot be written it asks once, naming each with its reason: Retry writes them
// again (and asks again while any still fails), Exit Anyway goes on without them, Cancel (also
// with no window to ask in) returns false with nothing unloaded or closed and the exit not begun,
// so that a later exit tries and asks again. Returns false too while that question is open:
// the window that closes must stay. Once the writes are done the exit cannot be cancelled.
bool RunExit(CoreState& state);

// The windows exit unloads, in this order; a window not loaded is skipped.
// clang-format off
inline constexpr std::array<std::string_view, 54> WindowUnloadOrder = {
    "Seq_Mix",        "Cmb_Mix",        "A_Cnt_Arp",      "A_Cnt_Audio",    "A_Cnt_EQ",
    "A_Cnt_Glb",      "A_Cnt_PatMap",   "A_Cnt_Scale",    "A_Snd_Voice",    "A_Drm_Voice",
    "BANKS_Arp",      "BANKS_Drm",      "BANKS_Prg",      "BANKS_Cmb",      "BANKS_Seq",
    "Cmb_Common",     "Cmb_PrgSel",     "Cmb_Flow",       "Seq_Flow",       "ListPar",
    "CntCnt",         "GENE",           "jsk",            "Lib_PRG",        "Lib_CMB",
    "PROP_CMB",       "RPQ",            "MENUS",          "PatchView",      "Cnt_PCG",
    "Phan_CMB",       "Phan_PRG",       "PhanFX",         "PhanArp",        "PhanDrm",
    "CmbArr",         "Cmb_Cmb_Sel",    "CmbDefault",     "Prg_Common",     "Prg_Out",
    "Prg_PitchEG",    "PROP_PRG",       "CC_Cnt",         "SNAP",           "EffectWindows(0)",
    "EffectWindows(1)", "EffectWindows(2)", "EffectWindows(3)", "EffectWindows(4)",
    "EffectWindows(5)", "EffectWindows(6)", "TRI_MFX",    "Tri_Load",
    "WRITE_Edit",
};
// clang-format on

// Clears the keep-loaded flags, then unloads every window of WindowUnloadOrder. Used only by
// the exit.
void UnloadAllWindows(CoreState& state);

// The page of the help shipped with the program for a help context of the windows (3 keyboard
// assignment, 20/26 program play/edit, 29/32 combination play/edit, 37 sequencer, 40 drum kits,
// 46 arpeggio patterns, 22 Genetics); any other context gives the contents page.
std::string HelpTopicPage(int context);

// Opens the help at that context.
void ShowHelpTopic(CoreState& state, int context);

}  // namespace qorvane
