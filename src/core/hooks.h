#pragma once
// Calls from the engine into parts of the system that live elsewhere: windows (which the engine
// must not know) and operations whose subsystem is not built yet. Each hook does nothing until
// its owner fills it in at start-up, so the engine runs and is tested without them.
#include <functional>
#include <string>

namespace qorvane {

struct AppState;

struct Hooks {
    // Model set-up: the parameter list of the sequencer mode.
    std::function<void(AppState&)> BuildSequencerParameterList;
    // The global settings window shows the GlobalRecord, if it has been loaded.
    std::function<void(AppState&)> DisplayGlobals;
    // The shared message window: one text and OK.
    std::function<void(AppState&, const std::string&)> ShowMessage;
    // One MIDI short message out (status, data 1, data 2).
    std::function<void(AppState&, int, int, int)> SendShortMessage;
    // The bank grid of the Program or Combination window rewrites the 128 names of a bank from
    // `EditorMemory`, when that window is loaded.
    std::function<void(AppState&, int)> RefreshProgramBankGrid;
    std::function<void(AppState&, int)> RefreshCombinationBankGrid;
    // The pattern windows rewrite their pattern lists, when they are loaded.
    std::function<void(AppState&)> RefreshPatternLists;
    // A receive job goes on after one program or combination (bank, number) has been stored.
    std::function<void(AppState&, int, int)> ContinueProgramReceive;
    std::function<void(AppState&, int, int)> ContinueCombinationReceive;
    // The system beep.
    std::function<void(AppState&)> Beep;
    // The display writer of an effect type shows one edited value (slot, type, control index,
    // hi, lo) in the slot's open effects window; called only while that window is open.
    std::function<void(AppState&, int, int, int, int, int)> ShowEffectEdit;

    // Enables or disables both MIDI inputs (held while a file dialog is open).
    std::function<void(bool)> EnableMidiInputs;

    template <typename... Args, typename F>
    static void Call(const F& hook, Args&&... args) {
        if (hook) hook(std::forward<Args>(args)...);
    }
};

}  // namespace qorvane
