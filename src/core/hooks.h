#pragma once
// Calls from the engine into parts of the system that live elsewhere: windows (which the engine
// must not know) and operations whose subsystem is not built yet. Each hook does nothing until
// its owner fills it in at start-up, so the engine runs and is tested without them.
#include <functional>

namespace qorvane {

struct AppState;

struct Hooks {
    // Model set-up: the parameter list of the sequencer mode.
    std::function<void(AppState&)> BuildSequencerParameterList;
    // The global settings window shows the GlobalRecord, if it has been loaded.
    std::function<void(AppState&)> DisplayGlobals;

    // Enables or disables both MIDI inputs (held while a file dialog is open).
    std::function<void(bool)> EnableMidiInputs;

    template <typename... Args, typename F>
    static void Call(const F& hook, Args&&... args) {
        if (hook) hook(std::forward<Args>(args)...);
    }
};

}  // namespace qorvane
