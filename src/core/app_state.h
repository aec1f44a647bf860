#pragma once
// The application state object: everything the system keeps for the whole run. Start-up creates
// one and passes it to whatever needs it; nothing in the system is a mutable global.
#include <array>
#include <string>

#include "core/bytes.h"
#include "core/hooks.h"
#include "core/link/midi_ports.h"
#include "core/link/midi_transport.h"
#include "core/model/model_setup.h"
#include "core/model/synth_memory.h"

namespace qorvane {

struct AppState {
    // Presents the system as the DU variant (model name, title, picture, no model menu).
    bool DuBuildFlag = true;
    const std::string NewLine = "\r\n";

    ModelSetup model;
    SynthMemory EditorMemory;

    // The instrument's global MIDI channel, the n of the SysExHeader (0..15).
    int GlobalChannel = 0;
    // The SynthMode in force.
    int CurrentMode = ModeProgramPlay;
    // Nothing is sent to the instrument while set.
    bool OffLineFlag = false;
    // Set while the system itself fills controls or applies a change; control events do nothing.
    bool RefreshInProgress = false;

    // The road to the instrument (not owned; none in tests that need no MIDI) and the hidden
    // MIDI window's ports and pass-through settings.
    MidiTransport* transport = nullptr;
    MidiPorts midi;
    // The System Exclusive message just taken from the instrument's input, while it is
    // dispatched; empty between messages.
    Bytes LastReceivedMessage;
    // The channel of the notes and controllers that the system plays (0..15).
    int KeyboardChannel = 0;
    // -1 while the joystick window is loaded.
    int JoystickLoadedFlag = 0;

    std::array<std::string, 16> ProgramCategoryNames{};
    std::array<std::string, 16> CombinationCategoryNames{};

    Hooks hooks;
};

// Takes a channel only when it is 0..15 and rebuilds the header with it; any other value would
// put a status byte into every message, so it leaves channel and header as they were.
bool SetGlobalChannel(AppState& state, int channel);

}  // namespace qorvane
