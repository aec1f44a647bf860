/*
 * Moves the system from one mode to another: the windows of the mode being left are hidden, the
 * new mode is stored and announced, and its window, tool tips and scroll strip are set through the
 * host. The state that drives this is CurrentMode, which ChangeMode reads to know what to hide
 * before it overwrites it. ModeWindowMeShow and ShowModeByKey decide whether a full change is
 * needed at all, while AskForEditMode only sends a request. The lists, tool tips and hooks are
 * chosen by mode, with an empty or null result for a mode without them.
 */
#include "core/shell/mode_switch.h"

#include "core/core_state.h"
#include "core/link/sysex_senders.h"

namespace qorvane {

namespace {

// HideModeWindows compares this marker by content with the listed names, so it must differ from
// the name of any real window.
const char* const EffectWindows = "*fx";

// The two A_Cnt windows are unloaded when a program mode is left; the combination and sequencer
// lists only hide the same two.
std::vector<ModeWindow> ProgramEditWindows() {
    return {{"Prg_Common", false},  {"Prg_PitchEG", false}, {"Prg_Out", false},
            {"A_Snd_Voice", false}, {"A_Drm_Voice", false}, {"BANKS_Drm", false},
            {"BANKS_Arp", false},   {"A_Cnt_EQ", true},     {"A_Cnt_Arp", true},
            {EffectWindows, false}};
}

std::vector<ModeWindow> CombinationEditWindows() {
    return {{"Cmb_Common", false},  {"A_Cnt_EQ", false},  {"Cmb_Flow", false},
            {"A_Cnt_Arp", false},   {"BANKS_Arp", false}, {"BANKS_Drm", false},
            {EffectWindows, false}, {"Cmb_PrgSel", false}};
}

}  // namespace

// Null means that the mode has no window, while a pointer to an empty function means that its
// window is not built. The pointer leads into `hooks` and is valid only as long as that object.
std::function<void(CoreState&, int)>* ModeWindowHook(Hooks& hooks, int mode) {
    switch (mode) {
        case ModeProgramPlay:
        case ModeProgramEdit:
            return &hooks.ShowProgramModeWindow;
        case ModeCombinationPlay:
        case ModeCombinationEdit:
            return &hooks.ShowCombinationModeWindow;
        case ModeSequencer:
            return &hooks.ShowSequencerModeWindow;
        default:
            return nullptr;
    }
}

bool ModeHasWindow(CoreState& state, int mode) {
    const auto* hook = ModeWindowHook(state.hooks, mode);
    return hook == nullptr || static_cast<bool>(*hook);
}

std::vector<ModeWindow> ModeWindows(int mode) {
    switch (mode) {
        case ModeProgramEdit:
            return ProgramEditWindows();
        case ModeProgramPlay: {
            // The play list starts from the edit list, so leaving play mode also closes editors
            // that were opened over it.
            auto w = ProgramEditWindows();
            for (const char* name : {"BANKS_Prg", "Phan_PRG", "Lib_PRG", "PhanFX", "GENE"})
                w.push_back({name, false});
            return w;
        }
        case ModeCombinationEdit:
            return CombinationEditWindows();
        case ModeCombinationPlay: {
            auto w = CombinationEditWindows();
            // "Cmb_PrgSel" and the effect marker are already in the edit list, so the host is
            // asked twice for them and must accept a repeated hide.
            for (const char* name :
                 {"Cmb_PrgSel", "BANKS_Cmb", "Phan_CMB", "Lib_CMB", "PhanFX", EffectWindows})
                w.push_back({name, false});
            return w;
        }
        case ModeSequencer: {
            std::vector<ModeWindow> w;
            for (const char* name :
                 {"Cmb_Common", "BANKS_Seq", "CC_Cnt", "Cmb_PrgSel", "ListPar", "A_Cnt_EQ",
                  "Seq_Flow", "A_Cnt_Arp", "BANKS_Arp", "BANKS_Drm", EffectWindows})
                w.push_back({name, false});
            return w;
        }
        default:
            return {};
    }
}

void HideModeWindows(int mode, ModeSwitchHost& host) {
    for (const ModeWindow& w : ModeWindows(mode)) {
        if (w.name == EffectWindows)
            host.HideEffectWindows();
        else
            host.HideWindow(w.name, w.unload);
    }
}

std::array<std::string, 4> ModeToolTips(int mode) {
    switch (mode) {
        case ModeProgramPlay:
            return {"Load Program Bank from Disk", "Save Program Bank to Disk",
                    "Receive Program Bank", "Transmit Program Bank"};
        case ModeProgramEdit:
            return {"Load Program from Disk", "Save Program to Disk",
                    "Receive Current Program from EDIT BUFFER",
                    "Dump Current Program to EDIT BUFFER"};
        case ModeCombinationPlay:
            return {"Load Combi Bank from Disk", "Save Combi Bank to Disk", "Receive Combi Bank",
                    "Transmit Combi Bank"};
        case ModeCombinationEdit:
            return {"Load Combi from Disk", "Save Combi to Disk",
                    "Receive Current Combi from EDIT BUFFER", "Dump Current Combi to EDIT BUFFER"};
        case ModeSequencer:
            return {"Load Song Setup from Disk", "Save Song Setup to Disk", "Receive Song Setup",
                    "Dump Song Setup"};
        default:
            // The array has a fixed size, so this gives four empty strings, not an array without
            // elements.
            return {};
    }
}

void ChangeMode(CoreState& state, int mode, ModeSwitchHost& host) {
    if (!state.RefreshInProgress && !host.HasModeWindow(mode)) return;
    // Must run before CurrentMode is overwritten below, as it needs the mode being left.
    HideModeWindows(state.CurrentMode, host);
    // For the global mode the old windows are closed, but CurrentMode stays and nothing is sent.
    // Going back to the same mode through ModeWindowMeShow therefore just shows its window again.
    if (mode == ModeGlobal) return;
    // The edit list lacks the play mode's own windows, such as "BANKS_Cmb". They may stay open on
    // the way from edit to play, but going from combination edit to the sequencer, for example,
    // must hide them too.
    if (state.CurrentMode == ModeCombinationEdit && mode != ModeCombinationPlay)
        HideModeWindows(ModeCombinationPlay, host);
    if (state.CurrentMode == ModeProgramEdit && mode != ModeProgramPlay)
        HideModeWindows(ModeProgramPlay, host);
    state.CurrentMode = mode;
    // A change received from the instrument arrives with RefreshInProgress set: no echo.
    if (!state.RefreshInProgress) SendModeChange(state, mode);
    switch (mode) {
        case ModeProgramPlay:
        case ModeProgramEdit:
        case ModeCombinationPlay:
        case ModeCombinationEdit:
        case ModeSequencer:
            host.ShowModeWindow(mode);
            host.UpdateModeControls(mode, ModeToolTips(mode));
            if (mode == ModeProgramPlay) host.ShowProgramScrollStrip(false);
            if (mode == ModeProgramEdit) host.ShowProgramScrollStrip(true);
            break;
        // Any other mode is still stored and, outside a refresh, sent; only the window and the
        // controls are left as they were.
        default:
            break;
    }
}

void ModeWindowMeShow(CoreState& state, int mode, ModeSwitchHost& host) {
    // Unlike in ChangeMode, a refresh in progress does not get past this check.
    if (!host.HasModeWindow(mode)) return;
    if (state.CurrentMode != mode)
        ChangeMode(state, mode, host);
    else
        host.ShowModeWindow(mode);
}

void ShowModeByKey(CoreState& state, int index, ModeSwitchHost& host) {
    switch (index) {
        case 0:
            // In program play the key does nothing, whereas the combination key shows its window
            // again even when its mode is in force.
            if (state.CurrentMode != ModeProgramPlay)
                ModeWindowMeShow(state, ModeProgramPlay, host);
            break;
        case 1:
            ModeWindowMeShow(state, ModeCombinationPlay, host);
            break;
        case 2:
            if (state.CurrentMode != ModeSequencer) ChangeMode(state, ModeSequencer, host);
            break;
        default:
            break;
    }
}

void AskForEditMode(CoreState& state) {
    // Outside the two play modes nothing is sent.
    if (state.CurrentMode == ModeCombinationPlay)
        SendModeChange(state, ModeCombinationEdit);
    else if (state.CurrentMode == ModeProgramPlay)
        SendModeChange(state, ModeProgramEdit);
}

}  // namespace qorvane
