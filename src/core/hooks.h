#pragma once
// Calls from the engine into parts of the system that live elsewhere: windows (which the engine
// must not know) and operations whose subsystem is not built yet. Each hook does nothing until
// its owner fills it in at start-up, so the engine runs and is tested without them.
#include <functional>
#include <string>

namespace qorvane {

struct AppState;

struct Hooks {
    // Model set-up: name tables of the multisamples, drum samples and effect types.
    std::function<void(AppState&)> BuildModelNameTables;
    // Model set-up: the parameter list of the sequencer mode.
    std::function<void(AppState&)> BuildSequencerParameterList;
    // The global settings window shows the GlobalRecord, if it has been loaded.
    std::function<void(AppState&)> DisplayGlobals;

    // The message window: one text and "OK".
    std::function<void(AppState&, const std::string&)> ShowMessage;
    // The receive dispatcher, handed the System Exclusive message in `LastReceivedMessage`.
    std::function<void(AppState&)> ReceiveDispatcher;
    // The slider remote control, given a controller value 0..127 from the keyboard controller.
    std::function<void(AppState&, int)> RemoteControlSlider;
    // The main window's level bar (maximum, value) and its status panel A.
    std::function<void(AppState&, int, int)> SetLevelBar;
    std::function<void(AppState&, const std::string&)> ShowStatA;
    // The joystick window's level indicator, while that window is loaded.
    std::function<void(AppState&, int)> ShowJoystickLevel;
    // The MIDI set-up window shows its "Activate" check box unchecked (without acting on it).
    std::function<void(AppState&)> KeyboardActivateUnchecked;

    template <typename... Args, typename F>
    static void Call(const F& hook, Args&&... args) {
        if (hook) hook(std::forward<Args>(args)...);
    }
};

}  // namespace qorvane
