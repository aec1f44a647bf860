#include "core/link/midi_ports.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>

#include "app/app_state.h"
#include "core/link/midi_setup.h"
#include "core/link/sysex_senders.h"
#include "support/in_memory_transport.h"
#include "support/message_recorder.h"

namespace qorvane {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// The in-memory transport, noting every open and close, with a MIDI system that can be missing.
class RecordingTransport : public InMemoryTransport {
  public:
    RecordingTransport()
        : InMemoryTransport({"in 0", "in 1", "in 2"}, {"own output", "out 0", "out 1"}) {}

    std::string SystemError() override { return systemError; }
    bool OpenInput(MidiInput input, int device, std::string& error) override {
        opened.push_back((input == MidiInput::Keyboard ? "kbd " : "in ") + std::to_string(device));
        return InMemoryTransport::OpenInput(input, device, error);
    }
    void CloseInput(MidiInput input) override {
        closed.push_back(input == MidiInput::Keyboard ? "kbd" : "in");
        InMemoryTransport::CloseInput(input);
    }
    bool OpenOutput(int device, std::string& error) override {
        opened.push_back("out " + std::to_string(device));
        return InMemoryTransport::OpenOutput(device, error);
    }
    void CloseOutput() override {
        closed.push_back("out");
        InMemoryTransport::CloseOutput();
    }

    // The output reports trouble with `suspected`, as a backend does from its own thread.
    void Report(const std::string& why, const std::vector<Bytes>& suspected) {
        NotifyError(why, suspected);
    }

    std::string systemError;
    std::vector<std::string> opened;
    std::vector<std::string> closed;
};

class MidiPortsTest : public ::testing::Test {
  protected:
    MidiPortsTest() {
        state.link.Transport = &transport;
        recorder.Install(state);
    }

    // Opens the instrument's input, the keyboard's and the output, as the settings choose.
    void OpenAll() {
        state.settings.SysExInputDevice = 0;
        state.settings.KeyboardInputDevice = 1;
        state.settings.KeyboardInputActivate = 1;
        state.settings.OutputDevice = 1;
        OpenMidiPorts(state);
        ASSERT_THAT(recorder.messages, IsEmpty());
        transport.opened.clear();
        transport.closed.clear();
    }

    AppState state;
    RecordingTransport transport;
    MessageRecorder recorder;
};

const Bytes kParameterChange =
    MakeBytes({0xF0, 0x42, 0x30, 0x63, 0x41, 0x03, 0x00, 0x01, 0x00, 0x05, 0x01, 0x48, 0xF7});

TEST_F(MidiPortsTest, ChannelMessagesFromTheInstrumentPassOnlyWithLocalThru) {
    OpenAll();
    struct Case {
        int localThru;
        bool offLine;
        Bytes message;
        bool passed;
    };
    const Bytes note = MakeBytes({0x90, 0x3C, 0x64});
    const Bytes fiveBytes = MakeBytes({0xB1, 0x07, 0x64, 0x00, 0x00});
    const Case cases[] = {
        {0, false, note, false},
        {1, false, note, true},
        {1, true, note, true},  // the thru ignores OffLineFlag
        {0, false, fiveBytes, false},
        {1, true, fiveBytes, true},
        // A short System Exclusive message is no channel message: passing its first three
        // bytes on would leave the instrument inside an unfinished message.
        {1, false, MakeBytes({0xF0, 0x7E, 0x00, 0x09, 0xF7}), false},
    };
    for (const Case& c : cases) {
        transport.ClearSent();
        state.settings.KeyboardLocalSwitch = c.localThru;
        state.OffLineFlag = c.offLine;
        transport.Deliver(MidiInput::Instrument, c.message);
        MidiInXMessagesArrived(state);
        if (c.passed) {
            EXPECT_THAT(transport.Sent(), ElementsAre(c.message.substr(0, 3)))
                << HexText(c.message) << " thru " << c.localThru;
        } else {
            EXPECT_THAT(transport.Sent(), IsEmpty()) << HexText(c.message);
        }
    }
    EXPECT_TRUE(state.link.queues.ParameterChange.empty());
}

TEST_F(MidiPortsTest, SystemExclusiveIsDispatchedOnlyOnLine) {
    OpenAll();
    state.OffLineFlag = true;
    transport.Deliver(MidiInput::Instrument, kParameterChange);
    MidiInXMessagesArrived(state);
    EXPECT_TRUE(state.link.queues.ParameterChange.empty());
    EXPECT_TRUE(state.link.LastReceivedMessage.empty());
    EXPECT_TRUE(state.midi.MidiInX.Queued.empty());

    state.OffLineFlag = false;
    MidiInXMessagesArrived(state);  // the off-line message does not come back
    EXPECT_TRUE(state.link.queues.ParameterChange.empty());
    transport.Deliver(MidiInput::Instrument, kParameterChange);
    MidiInXMessagesArrived(state);
    EXPECT_EQ(state.link.queues.ParameterChange.size(), 1u);
    EXPECT_TRUE(state.link.LastReceivedMessage.empty());
    EXPECT_THAT(transport.Sent(), IsEmpty());
}

TEST_F(MidiPortsTest, OneArrivalDrainsTheQueueInOrderEvenIfAHandlingFails) {
    OpenAll();
    Bytes second = kParameterChange;
    SetByte(second, 12, 0x49);
    Bytes third = kParameterChange;
    SetByte(third, 12, 0x4A);
    Bytes late = kParameterChange;
    SetByte(late, 12, 0x4B);

    // Every dispatched message reaches the status bar; the first one's window fails, after a
    // message box (which runs events) let the next arrival event in.
    std::vector<Bytes> dispatched;
    state.hooks.StatusBarChanged = [&](CoreState& s) {
        if (s.link.LastReceivedMessage.empty()) return;
        if (!dispatched.empty() && dispatched.back() == s.link.LastReceivedMessage) return;
        dispatched.push_back(s.link.LastReceivedMessage);
        if (dispatched.size() == 1) {
            transport.Deliver(MidiInput::Instrument, late);
            MidiInXMessagesArrived(s);
            throw std::runtime_error("window failed");
        }
    };
    transport.Deliver(MidiInput::Instrument, kParameterChange);
    transport.Deliver(MidiInput::Instrument, second);
    transport.Deliver(MidiInput::Instrument, third);
    MidiInXMessagesArrived(state);

    EXPECT_THAT(dispatched, ElementsAre(kParameterChange, second, third, late));
    EXPECT_TRUE(state.link.LastReceivedMessage.empty());
    EXPECT_EQ(state.link.queues.ParameterChange.size(), 3u);  // the failed one is lost
}

TEST_F(MidiPortsTest, DisabledInputsKeepWhatArrivesUntilEnabled) {
    OpenAll();
    SetMidiInputsEnabled(state, false);
    transport.Deliver(MidiInput::Instrument, kParameterChange);
    MidiInXMessagesArrived(state);
    EXPECT_TRUE(state.link.queues.ParameterChange.empty());
    SetMidiInputsEnabled(state, true);
    EXPECT_EQ(state.link.queues.ParameterChange.size(), 1u);
}

TEST_F(MidiPortsTest, KeyboardControllerMessagesAreRemappedOrTakenByTheRemoteControl) {
    OpenAll();
    struct Case {
        int channelThru;
        int keyboardChannel;
        Bytes in;
        std::vector<Bytes> out;
        std::vector<int> remote;
    };
    const int remoteCc = 21;
    const Case cases[] = {
        {0, 0, MakeBytes({0x93, 0x3C, 0x64}), {MakeBytes({0x90, 0x3C, 0x64})}, {}},
        {1, 0, MakeBytes({0x93, 0x3C, 0x64}), {MakeBytes({0x93, 0x3C, 0x64})}, {}},
        {0, 0, MakeBytes({0xC5, 0x07}), {MakeBytes({0xC0, 0x07, 0x00})}, {}},
        // The remote controller on the keyboard channel moves the slider and goes nowhere.
        {0, 2, MakeBytes({0xB2, remoteCc, 0x40}), {}, {0x40}},
        // On another channel it is an ordinary controller.
        {0, 2, MakeBytes({0xB1, remoteCc, 0x40}), {MakeBytes({0xB0, remoteCc, 0x40})}, {}},
        {1, 2, MakeBytes({0xB3, remoteCc, 0x40}), {MakeBytes({0xB3, remoteCc, 0x40})}, {}},
        // Anything but a channel message is not passed on.
        {1, 0, MakeBytes({0xF0, 0x7E, 0x7F, 0x06, 0x01, 0xF7}), {}, {}},
    };
    std::vector<int> remote;
    state.hooks.RemoteControlSlider = [&](CoreState&, int value) { remote.push_back(value); };
    state.settings.RemoteControllerNumber = remoteCc;
    state.OffLineFlag = true;  // the keyboard's thru passes off line too
    for (const Case& c : cases) {
        transport.ClearSent();
        remote.clear();
        state.midi.ChannelThruFlag = c.channelThru;
        state.settings.KeyboardChannel = c.keyboardChannel;
        transport.Deliver(MidiInput::Keyboard, c.in);
        MIDIkbdMessagesArrived(state);
        EXPECT_EQ(transport.Sent(), c.out) << HexText(c.in);
        EXPECT_EQ(remote, c.remote) << HexText(c.in);
    }
}

TEST_F(MidiPortsTest, KeyboardNotesShowOnTheMainWindowAndTheJoystickLevel) {
    OpenAll();
    std::vector<std::pair<int, int>> levelBar;
    std::vector<int> joystick;
    state.hooks.SetLevelBar = [&](CoreState&, int max, int v) { levelBar.push_back({max, v}); };
    state.hooks.ShowJoystickLevel = [&](CoreState&, int v) { joystick.push_back(v); };

    state.midi.NoteStatusFlag = 1;
    state.midi.ChannelThruFlag = 1;
    state.JoystickLoadedFlag = -1;
    transport.Deliver(MidiInput::Keyboard, MakeBytes({0x94, 0x3C, 0x64}));
    MIDIkbdMessagesArrived(state);
    EXPECT_EQ(state.status.StatA, "Ext. Kbd Playing Chn: 5 Note: C4");
    transport.Deliver(MidiInput::Keyboard, MakeBytes({0x84, 0x3D, 0x20}));
    transport.Deliver(MidiInput::Keyboard, MakeBytes({0x84, 0x3F, 0x21}));
    MIDIkbdMessagesArrived(state);
    EXPECT_EQ(state.status.StatA, "Ext. Kbd Playing Chn: 5 Note: D#4");
    EXPECT_THAT(levelBar,
                ElementsAre(std::pair{127, 0x64}, std::pair{127, 0x20}, std::pair{127, 0x21}));
    EXPECT_THAT(joystick, ElementsAre(0x64, 0x21));  // the last data 2 of each arrival

    state.midi.NoteStatusFlag = 0;
    state.JoystickLoadedFlag = 0;
    transport.Deliver(MidiInput::Keyboard, MakeBytes({0x94, 0x40, 0x64}));
    MIDIkbdMessagesArrived(state);
    EXPECT_EQ(levelBar.size(), 3u);
    EXPECT_EQ(joystick.size(), 2u);
}

TEST_F(MidiPortsTest, OpenMidiPortsOpensTheChosenDevices) {
    std::vector<int> uncheckedAt;
    state.hooks.KeyboardActivateUnchecked = [&](CoreState& s) {
        uncheckedAt.push_back(s.settings.KeyboardInputActivate);
    };
    state.settings.SysExInputDevice = 1;
    state.settings.KeyboardInputDevice = 2;
    state.settings.OutputDevice = 0;  // the system's own output, device -1
    state.settings.KeyboardInputActivate = 1;
    OpenMidiPorts(state);
    EXPECT_THAT(transport.opened, ElementsAre("in 1", "kbd 2", "out -1"));
    EXPECT_FALSE(state.OffLineFlag);
    EXPECT_EQ(state.midi.MidiInX.State, 1);
    EXPECT_EQ(state.midi.MIDIkbd.State, 1);
    EXPECT_EQ(state.midi.MidiOutX[0].DeviceID, -1);
    EXPECT_THAT(recorder.messages, IsEmpty());

    // Opening again closes first; the same device for both inputs leaves the keyboard closed
    // and "Activate" unchecked.
    transport.opened.clear();
    transport.closed.clear();
    state.settings.KeyboardInputDevice = 1;
    state.settings.OutputDevice = 2;
    OpenMidiPorts(state);
    EXPECT_THAT(transport.closed, ElementsAre("in", "kbd", "out"));
    EXPECT_THAT(transport.opened, ElementsAre("in 1", "out 1"));
    EXPECT_EQ(state.settings.KeyboardInputActivate, 0);
    EXPECT_EQ(state.midi.MIDIkbd.State, 0);
    EXPECT_THAT(uncheckedAt, ElementsAre(0));

    transport.closed.clear();
    CloseMidiPorts(state);
    EXPECT_THAT(transport.closed, ElementsAre("in", "out"));
    EXPECT_FALSE(transport.InputOpen(MidiInput::Instrument));
    EXPECT_FALSE(transport.OutputOpen());
}

TEST_F(MidiPortsTest, APortThatFailsIsReportedAndTheOthersOpen) {
    state.settings.SysExInputDevice = 5;  // not in the list
    state.settings.OutputDevice = 7;
    OpenMidiPorts(state);
    EXPECT_THAT(recorder.messages, ElementsAre("MIDI IN Sysex\r\nInterface could not be set!",
                                               "MIDI OUT Sysex\r\nInterface could not be set!"));
    EXPECT_EQ(state.midi.MidiInX.State, 0);
    EXPECT_FALSE(state.OffLineFlag);

    recorder.messages.clear();
    state.settings.SysExInputDevice = 0;
    state.settings.KeyboardInputActivate = 1;
    state.settings.KeyboardInputDevice = 9;
    state.settings.OutputDevice = 1;
    OpenMidiPorts(state);
    EXPECT_THAT(recorder.messages,
                ElementsAre("MIDI IN - Keyboard Controller\r\nInterface could not be set!"));
    EXPECT_TRUE(transport.InputOpen(MidiInput::Instrument));
    EXPECT_TRUE(transport.OutputOpen());
}

// One cause, one message: start-up loads the set-up window, then opens the ports; neither a
// mode change nor a late report of the output says it again.
TEST_F(MidiPortsTest, NoMidiSystemShowsOneMessageAndStaysOffLine) {
    transport.systemError = "No JACK server is running.";
    LoadMidiSetup(state);
    OpenMidiPorts(state);
    SendModeChange(state, 2);
    MidiOutputError(state, "The JACK server has stopped; the message was not sent whole.");
    EXPECT_THAT(recorder.messages,
                ElementsAre("No MIDI system was found on this computer.\r\nNo JACK server is "
                            "running.\r\nThe program works off line until you choose a device "
                            "in Midi Setup (F2)."));
    EXPECT_TRUE(state.OffLineFlag);
    EXPECT_THAT(transport.opened, IsEmpty());

    // Once the system is there, the next try opens the ports and goes on line.
    transport.systemError.clear();
    OpenMidiPorts(state);
    EXPECT_FALSE(state.OffLineFlag);
    EXPECT_THAT(transport.opened, ElementsAre("in 0", "out -1"));
}

// Each report of the output is an event of its own, and on a busy desktop several may wait
// before the first is handled: each then sends its own message again, once, and none finds its
// message taken by an earlier one, which would tell a box for what was already mended.
TEST_F(MidiPortsTest, ReportsThatQueueUpEachSendTheirOwnMessageAgain) {
    OpenAll();
    Bytes other = kParameterChange;
    SetByte(other, 11, 0x02);
    transport.Report("The JACK server overran.", {kParameterChange});
    transport.Report("The JACK server overran.", {other});
    MidiOutputError(state, "The JACK server overran.");
    MidiOutputError(state, "The JACK server overran.");
    EXPECT_THAT(recorder.messages, IsEmpty());
    EXPECT_THAT(transport.Sent(), ElementsAre(kParameterChange, other));
}

// A pick sends only its bank select and program change until its answer is asked for, and the
// output names only System Exclusive messages in its reports: a report that names nothing while
// the select was leaving sends the select again, once, where the instrument is still in the mode
// it was heard in; a second such report tells. Once the output has settled, a report naming
// nothing cannot be mended and tells at once. (That the editor then ends on the pick is shown by
// `CurrentItemPicks.WhateverTheUserDoesBeforeTheAnswerTheEditorEndsOnTheLastPick`.)
TEST_F(MidiPortsTest, AReportNamingNoMessageSendsAPicksSelectAgainOnce) {
    const struct {
        const char* what;
        void (*afterPick)(CoreState& state);
        int reports;
        bool selectAgain;
        size_t boxes;
    } cases[] = {
        {"one report", [](CoreState&) {}, 1, true, 0},
        {"two reports", [](CoreState&) {}, 2, true, 1},
        {"the mode moved on", [](CoreState& s) { SendModeChange(s, ModeCombinationPlay); }, 1,
         false, 0},
        {"the output settled", [](CoreState& s) { MidiOutputSent(s); }, 1, false, 1},
    };
    const Bytes programChange = MakeBytes({0xC0, 5, 0});
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        recorder.messages.clear();
        OpenAll();
        SendProgramSelect(state, 0, 1, 5);
        c.afterPick(state);
        transport.ClearSent();
        for (int r = 0; r < c.reports; ++r) {
            transport.Report("The JACK server overran.", {});
            MidiOutputError(state, "The JACK server overran.");
        }
        const std::vector<Bytes>& sent = transport.Sent();
        EXPECT_EQ(std::count(sent.begin(), sent.end(), programChange), c.selectAgain ? 1 : 0);
        EXPECT_EQ(recorder.messages.size(), c.boxes);
    }
}

TEST_F(MidiPortsTest, ErrorEventsShowTheControlsTag) {
    MidiControlError(state, state.midi.MidiOutX[0].Tag, "the port has gone");
    EXPECT_THAT(recorder.messages, ElementsAre("MIDI OUT Sysex\r\nthe port has gone"));
}

}  // namespace
}  // namespace qorvane
