#pragma once
// The hidden MIDI window `mj`: the system's two MIDI inputs and its one output, the operations
// that open and close them, and what happens when messages arrive. System Exclusive from the
// instrument goes to the receive dispatcher; channel messages from the instrument and from an
// external keyboard controller are passed through to the instrument when the user asks for it.
// The window itself is never shown; its Qt part only turns the transport's arrival notices into
// events on the window thread. The ports are those of the settings: `SysExInputDevice`,
// `KeyboardInputDevice` and `KeyboardInputActivate` (the MIDI set-up window's "Activate"),
// `OutputDevice` (the output list's entry; its device number is one less, entry 0 being the
// system's own output), `KeyboardLocalSwitch` (LocalThruFlag: the instrument's channel messages
// are sent back to it), `RemoteControllerNumber` and `KeyboardChannel`.
#include <array>
#include <deque>
#include <string>

#include "core/bytes.h"
#include "core/link/midi_transport.h"

namespace qorvane {

struct CoreState;

// One MIDI input control.
struct MidiInputControl {
    std::string Tag{};
    MidiInput Input = MidiInput::Instrument;
    int DeviceID = 0;
    // 1 while the port is open.
    int State = 0;
    // The file dialog turns the inputs off while it is open; what arrives meanwhile waits.
    bool Enabled = true;

    // Messages taken from the transport that the message-arrived handling has not reached yet,
    // oldest first, and whether a handling is draining them (a window opened by the dispatcher
    // may let a second arrival event run inside the first).
    std::deque<ReceivedMessage> Queued{};
    bool Draining = false;
};

// The MIDI output control (item 0 of a control array).
struct MidiOutputControl {
    std::string Tag{};
    int DeviceID = -1;
    int State = 0;
};

struct MidiPorts {
    MidiInputControl MidiInX{.Tag = "MIDI IN Sysex", .Input = MidiInput::Instrument};
    MidiInputControl MIDIkbd{.Tag = "MIDI IN - Keyboard Controller", .Input = MidiInput::Keyboard};
    std::array<MidiOutputControl, 1> MidiOutX{{{.Tag = "MIDI OUT Sysex"}}};

    // The port settings (devices, "Activate", LocalThruFlag, RemoteControllerNumber) live in
    // the settings (`CoreState::settings`); these two switches start at 0 on every run.
    // 0: keyboard-controller messages are moved to channel 1 before they are passed on.
    int ChannelThruFlag = 0;
    // 1: every passed-on keyboard-controller message is shown on the main window.
    int NoteStatusFlag = 0;
    // The user has been told that this computer has no MIDI input (once a run is enough).
    bool NoInputTold = false;
    // The user has been told that there is no MIDI system; told again only when the user
    // chooses a device in Midi Setup and it is still missing.
    bool NoSystemTold = false;
};

// Raised inside OpenMidiPorts for a failure of the MIDI system itself rather than of one port.
struct MidiInterfaceError {
    int Number = 0;
    std::string Description;
};

void OpenMidiPorts(CoreState& state);
void CloseMidiPorts(CoreState& state);

void OpenMidiInput(CoreState& state, MidiInputControl& control, int device);
// What the user reads when the MIDI system lists no input at all: said once a run, however many
// inputs the system then tries to set.
extern const char* const NoMidiInputText;
void TellNoMidiInput(CoreState& state);
void CloseMidiInput(CoreState& state, MidiInputControl& control);
void OpenMidiOutput(CoreState& state, MidiOutputControl& control, int listIndex);
void CloseMidiOutput(CoreState& state, MidiOutputControl& control);

// The message-arrived events of the two inputs: each drains its whole queue.
void MidiInXMessagesArrived(CoreState& state);
void MIDIkbdMessagesArrived(CoreState& state);

// The output reports that messages may not have arrived whole. When the MIDI system itself has
// gone, the system goes off line and says so once. A running transmit job decides by the
// instrument's answers, a receive job asks again when an answer does not come in its time;
// otherwise each suspected message is sent again once (output_suspicions.h).
void MidiOutputError(CoreState& state, const std::string& text);
// The output has sent everything it was given: a held transmit pause starts, and what it
// suspects next is a first suspicion.
void MidiOutputSent(CoreState& state);

// The error event of a control: shows its tag and the error's text.
void MidiControlError(CoreState& state, const std::string& tag, const std::string& text);

// The enable switch of both inputs; turning them on handles what arrived meanwhile.
void SetMidiInputsEnabled(CoreState& state, bool enabled);

}  // namespace qorvane
