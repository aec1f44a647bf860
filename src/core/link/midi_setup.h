#pragma once
// The engine half of the MIDI set-up window `MIDI_IO`: choosing and opening the ports, the bank
// select map, identifying the instrument (device inquiry and identity reply), the communication
// test, and the acknowledgement time-out of a combination written with its programs. The window
// lays out the controls and turns their events into these calls; everything it shows that is
// not a device list lives here, and the window redraws it on the `MidiSetupChanged` hook. Its
// timers run while the flags below are set; their ticks call the tick operations.
#include <string>
#include <vector>

namespace qorvane {

struct CoreState;

struct MidiSetupState {
    // The window's caption: as designed until the first inquiry, "Midi Setup" while an inquiry
    // waits for its reply, then the identity read from the reply.
    std::string Caption = " Midi Setup ";
    // Set while the caption shows the identity of an instrument of this family (63h) or of the
    // Dirodu family (50h); the communication test runs only then.
    bool InstrumentIdentified = false;

    // The state of the communication test, kept in the `Tag` of the "TEST" button: "EF" while
    // waiting for the instrument's answer, "OK" once it came, empty otherwise.
    std::string TestTag;
    bool TestTimer = false;  // 500 ms: the end of the communication test
    bool CAPTimer = false;   // 2000 ms: no acknowledgement of a combination element
    // Three 200 ms timers that nothing starts: BFS sends the program edit buffer, BFM the
    // combination edit buffer, BFO does nothing.
    bool BFOTmr = false;
    bool BFMTmr = false;
    bool BFSTmr = false;

    // The "Activate" check box of the keyboard controller input; settings line 29 takes it when
    // the ports are enabled. While `ActivateClickGuard` is 1, a change the system makes to the
    // box does nothing.
    int ChKbd = 0;
    int ActivateClickGuard = 0;
};

// The device lists of the window and the entries chosen in them. Input entry k is input device
// k; output entry k is device k - 1 (entry 0 is the system's own output).
struct MidiDeviceLists {
    std::vector<std::string> inputs;
    std::vector<std::string> outputs;
    int input = -1;     // `cbi`, the instrument's input
    int keyboard = -1;  // `cbk`, the keyboard controller's input
    int output = -1;    // `cbo(0)`, the instrument's output
};

// What the three combo boxes hold when "Enable " or "Disable" is pressed (-1: none chosen).
struct MidiDeviceChoice {
    int input = -1;
    int keyboard = -1;
    int output = -1;
};

// Fills the engine hooks that the receive dispatcher and the ports call for this window: the
// identity reply, the answer of the communication test, the stop of the acknowledgement timer
// and the unchecking of "Activate".
void InstallMidiSetupHooks(CoreState& state);

// The "IMPORTANT:" reminder of the instrument's settings that the window shows.
std::string MidiSetupReminderText(const CoreState& state);

// The window's load: the device lists from the transport with the saved devices chosen. A saved
// instrument input or output that is not in its list is reported and replaced by the first
// entry; a missing keyboard-controller device unchecks "Activate".
MidiDeviceLists LoadMidiSetup(CoreState& state);

// The window opens: the ports present now, a port that appeared since start (an instrument
// switched on, a JACK client started) included. Each entry chosen in `shown` stays chosen
// wherever its port now stands, and the device numbers of the settings follow their ports, as a
// device number is a place in these lists; an entry whose port has gone is chosen no more (-1).
// Nothing is opened, closed or told.
MidiDeviceLists RelistMidiDevices(CoreState& state, const MidiDeviceLists& shown);

// Every activation of the window, and "Poll Dirodu": a device inquiry; the reply is read by
// `ReadIdentityReply`.
void ActivateMidiSetup(CoreState& state);
void PollInstrument(CoreState& state);

// "Enable ": take the chosen devices and "Activate" into the settings, open the ports, write the
// settings file and poll the instrument. "Disable": take the devices, close the ports, poll.
void EnableMidiPorts(CoreState& state, const MidiDeviceChoice& choice);
void DisableMidiPorts(CoreState& state, const MidiDeviceChoice& choice);

// "Activate" changed to `checked`: unless the guard is set, all notes off, then as "Enable ".
void KeyboardActivateClicked(CoreState& state, int checked, const MidiDeviceChoice& choice);
// The ports could not open the keyboard controller's input: "Activate" is shown unchecked,
// without acting on it.
void KeyboardActivateUnchecked(CoreState& state);

// The bank map button: "Dozi" (map 1) and "GM" (map 0) take turns; the settings file is written.
void ToggleBankSelectMap(CoreState& state);
// The caption of the bank map button for the map in force.
std::string BankMapCaption(const CoreState& state);

// The identity reply in `LastReceivedMessage`: sets the caption and, for an instrument of the
// family, the global channel (and for this family the model set-up with its header), then asks
// for the global data. Any reply, however short, ends with that request.
void ReadIdentityReply(CoreState& state);

// "TEST": a mode request whose answer must come within the test timer's 500 ms.
void CommunicationTest(CoreState& state);
// The instrument's mode data arrived.
void CommunicationTestAnswered(CoreState& state);
// The test timer's tick: tells the user how the test went.
void EndCommunicationTest(CoreState& state);

// The acknowledgement timer, started when a combination element waits for `DataLoadCompleted`
// and stopped when it arrives.
void StartAcknowledgementTimer(CoreState& state);
void StopAcknowledgementTimer(CoreState& state);
// Its tick: no acknowledgement came; offers to send the next pending element anyway. When none
// is left, or the user declines, the send ends (told when nothing was left to offer).
void AcknowledgementTimeOut(CoreState& state);

// Ticks of the three 200 ms timers.
void BFSTimerTick(CoreState& state);
void BFMTimerTick(CoreState& state);
void BFOTimerTick(CoreState& state);

}  // namespace qorvane
