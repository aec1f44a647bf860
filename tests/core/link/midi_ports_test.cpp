#include "core/link/midi_ports.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <set>
#include <stdexcept>

#include "core/app_state.h"

namespace qorvane {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// A transport that keeps everything in memory: what the test delivers is received, what the
// system sends is recorded.
class MemoryTransport : public MidiTransport {
  public:
    std::string SystemError() override { return systemError; }
    std::vector<std::string> InputDeviceNames() override { return {"in 0", "in 1", "in 2"}; }
    std::vector<std::string> OutputDeviceNames() override { return {"own", "out 0", "out 1"}; }
    bool OpenInput(MidiInput input, int device, std::string& error) override {
        if (device < 0 || device > 2 || failingInputs.count(device)) {
            error = "no such input";
            return false;
        }
        opened.push_back((input == MidiInput::Keyboard ? "kbd " : "in ") + std::to_string(device));
        return true;
    }
    void CloseInput(MidiInput input) override {
        closed.push_back(input == MidiInput::Keyboard ? "kbd" : "in");
    }
    bool OpenOutput(int device, std::string& error) override {
        if (device < -1 || device > 1) {
            error = "no such output";
            return false;
        }
        opened.push_back("out " + std::to_string(device));
        return true;
    }
    void CloseOutput() override { closed.push_back("out"); }
    void SendShortMessage(uint8_t status, uint8_t data1, uint8_t data2) override {
        sent.push_back(MakeBytes({status, data1, data2}));
    }
    void SendSysEx(const Bytes& message) override { sent.push_back(message); }
    std::vector<Bytes> TakeReceived(MidiInput input) override {
        return std::exchange(received[input == MidiInput::Keyboard ? 1 : 0], {});
    }

    void Deliver(MidiInput input, Bytes message) {
        received[input == MidiInput::Keyboard ? 1 : 0].push_back(std::move(message));
    }

    std::string systemError;
    std::set<int> failingInputs;
    std::vector<std::string> opened;
    std::vector<std::string> closed;
    std::vector<Bytes> sent;
    std::vector<Bytes> received[2];
};

class MidiPortsTest : public ::testing::Test {
  protected:
    MidiPortsTest() {
        state.transport = &transport;
        state.hooks.ShowMessage = [this](AppState&, const std::string& text) {
            messages.push_back(text);
        };
        state.hooks.ReceiveDispatcher = [this](AppState& s) {
            dispatched.push_back(s.LastReceivedMessage);
        };
    }

    AppState state;
    MemoryTransport transport;
    std::vector<std::string> messages;
    std::vector<Bytes> dispatched;
};

const Bytes kParameterChange =
    MakeBytes({0xF0, 0x42, 0x30, 0x63, 0x41, 0x03, 0x00, 0x01, 0x00, 0x05, 0x01, 0x48, 0xF7});

TEST_F(MidiPortsTest, ChannelMessagesFromTheInstrumentPassOnlyWithLocalThru) {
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
        transport.sent.clear();
        state.midi.LocalThruFlag = c.localThru;
        state.OffLineFlag = c.offLine;
        transport.Deliver(MidiInput::Instrument, c.message);
        MidiInXMessagesArrived(state);
        if (c.passed) {
            EXPECT_THAT(transport.sent, ElementsAre(c.message.substr(0, 3)))
                << HexText(c.message) << " thru " << c.localThru;
        } else {
            EXPECT_THAT(transport.sent, IsEmpty()) << HexText(c.message);
        }
        EXPECT_THAT(dispatched, IsEmpty());
    }
}

TEST_F(MidiPortsTest, SystemExclusiveIsDispatchedOnlyOnLine) {
    Bytes seenDuringDispatch;
    state.hooks.ReceiveDispatcher = [&](AppState& s) {
        seenDuringDispatch = s.LastReceivedMessage;
        dispatched.push_back(s.LastReceivedMessage);
    };

    state.OffLineFlag = true;
    transport.Deliver(MidiInput::Instrument, kParameterChange);
    MidiInXMessagesArrived(state);
    EXPECT_THAT(dispatched, IsEmpty());
    EXPECT_TRUE(state.LastReceivedMessage.empty());
    EXPECT_TRUE(state.midi.MidiInX.Queued.empty());

    state.OffLineFlag = false;
    MidiInXMessagesArrived(state);  // the off-line message does not come back
    EXPECT_THAT(dispatched, IsEmpty());
    transport.Deliver(MidiInput::Instrument, kParameterChange);
    MidiInXMessagesArrived(state);
    EXPECT_THAT(dispatched, ElementsAre(kParameterChange));
    EXPECT_EQ(seenDuringDispatch, kParameterChange);
    EXPECT_TRUE(state.LastReceivedMessage.empty());
    EXPECT_THAT(transport.sent, IsEmpty());
}

TEST_F(MidiPortsTest, OneArrivalDrainsTheQueueInOrderEvenIfADispatchFails) {
    const Bytes first = kParameterChange;
    Bytes second = kParameterChange;
    SetByte(second, 12, 0x49);
    Bytes third = kParameterChange;
    SetByte(third, 12, 0x4A);
    const Bytes late = MakeBytes({0xF0, 0x42, 0x30, 0x63, 0x23, 0xF7});

    state.hooks.ReceiveDispatcher = [&](AppState& s) {
        dispatched.push_back(s.LastReceivedMessage);
        if (s.LastReceivedMessage == first) {
            // A window opened by the dispatcher lets the next arrival event run inside this one.
            transport.Deliver(MidiInput::Instrument, late);
            MidiInXMessagesArrived(s);
            throw std::runtime_error("applier failed");
        }
    };
    transport.Deliver(MidiInput::Instrument, first);
    transport.Deliver(MidiInput::Instrument, second);
    transport.Deliver(MidiInput::Instrument, third);
    MidiInXMessagesArrived(state);

    EXPECT_THAT(dispatched, ElementsAre(first, second, third, late));
    EXPECT_TRUE(state.LastReceivedMessage.empty());
}

TEST_F(MidiPortsTest, DisabledInputsKeepWhatArrivesUntilEnabled) {
    SetMidiInputsEnabled(state, false);
    transport.Deliver(MidiInput::Instrument, kParameterChange);
    MidiInXMessagesArrived(state);
    EXPECT_THAT(dispatched, IsEmpty());
    SetMidiInputsEnabled(state, true);
    EXPECT_THAT(dispatched, ElementsAre(kParameterChange));
}

TEST_F(MidiPortsTest, KeyboardControllerMessagesAreRemappedAndShown) {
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
    state.hooks.RemoteControlSlider = [&](AppState&, int value) { remote.push_back(value); };
    state.midi.RemoteControllerNumber = remoteCc;
    state.OffLineFlag = true;  // the keyboard's thru passes off line too
    for (const Case& c : cases) {
        transport.sent.clear();
        remote.clear();
        state.midi.ChannelThruFlag = c.channelThru;
        state.KeyboardChannel = c.keyboardChannel;
        transport.Deliver(MidiInput::Keyboard, c.in);
        MIDIkbdMessagesArrived(state);
        EXPECT_EQ(transport.sent, c.out) << HexText(c.in);
        EXPECT_EQ(remote, c.remote) << HexText(c.in);
    }
}

TEST_F(MidiPortsTest, KeyboardNotesShowOnTheMainWindowAndTheJoystickLevel) {
    std::vector<std::string> statA;
    std::vector<std::pair<int, int>> levelBar;
    std::vector<int> joystick;
    state.hooks.ShowStatA = [&](AppState&, const std::string& t) { statA.push_back(t); };
    state.hooks.SetLevelBar = [&](AppState&, int max, int v) { levelBar.push_back({max, v}); };
    state.hooks.ShowJoystickLevel = [&](AppState&, int v) { joystick.push_back(v); };

    state.midi.NoteStatusFlag = 1;
    state.midi.ChannelThruFlag = 1;
    state.JoystickLoadedFlag = -1;
    transport.Deliver(MidiInput::Keyboard, MakeBytes({0x94, 0x3C, 0x64}));
    transport.Deliver(MidiInput::Keyboard, MakeBytes({0x84, 0x3D, 0x20}));
    MIDIkbdMessagesArrived(state);
    EXPECT_THAT(statA, ElementsAre("Ext. Kbd Playing Chn: 5 Note: C4",
                                   "Ext. Kbd Playing Chn: 5 Note: C#4"));
    EXPECT_THAT(levelBar, ElementsAre(std::pair{127, 0x64}, std::pair{127, 0x20}));
    EXPECT_THAT(joystick, ElementsAre(0x20));  // the last data 2 read

    state.midi.NoteStatusFlag = 0;
    state.JoystickLoadedFlag = 0;
    transport.Deliver(MidiInput::Keyboard, MakeBytes({0x94, 0x40, 0x64}));
    MIDIkbdMessagesArrived(state);
    EXPECT_EQ(statA.size(), 2u);
    EXPECT_EQ(joystick.size(), 1u);
}

TEST_F(MidiPortsTest, OpenMidiPortsOpensTheChosenDevices) {
    std::vector<int> uncheckedAt;
    state.hooks.KeyboardActivateUnchecked = [&](AppState& s) {
        uncheckedAt.push_back(s.midi.ChKbd);
    };
    state.midi.SysExInputDevice = 1;
    state.midi.KeyboardInputDevice = 2;
    state.midi.OutputListIndex = 0;  // the system's own output, device -1
    state.midi.ChKbd = 1;
    OpenMidiPorts(state);
    EXPECT_THAT(transport.opened, ElementsAre("in 1", "kbd 2", "out -1"));
    EXPECT_FALSE(state.OffLineFlag);
    EXPECT_EQ(state.midi.MidiInX.State, 1);
    EXPECT_EQ(state.midi.MIDIkbd.State, 1);
    EXPECT_EQ(state.midi.MidiOutX[0].DeviceID, -1);
    EXPECT_THAT(messages, IsEmpty());

    // Opening again closes first; the same device for both inputs leaves the keyboard closed
    // and "Activate" unchecked.
    transport.opened.clear();
    transport.closed.clear();
    state.midi.KeyboardInputDevice = 1;
    state.midi.OutputListIndex = 2;
    OpenMidiPorts(state);
    EXPECT_THAT(transport.closed, ElementsAre("in", "kbd", "out"));
    EXPECT_THAT(transport.opened, ElementsAre("in 1", "out 1"));
    EXPECT_EQ(state.midi.ChKbd, 0);
    EXPECT_EQ(state.midi.MIDIkbd.State, 0);
    EXPECT_THAT(uncheckedAt, ElementsAre(0));

    transport.closed.clear();
    CloseMidiPorts(state);
    EXPECT_THAT(transport.closed, ElementsAre("in", "out"));
}

TEST_F(MidiPortsTest, APortThatFailsIsReportedAndTheOthersOpen) {
    transport.failingInputs = {0};
    state.midi.OutputListIndex = 7;  // not in the list
    OpenMidiPorts(state);
    EXPECT_THAT(messages, ElementsAre("MIDI IN Sysex\r\nInterface could not be set!",
                                      "MIDI OUT Sysex\r\nInterface could not be set!"));
    EXPECT_EQ(state.midi.MidiInX.State, 0);
    EXPECT_FALSE(state.OffLineFlag);

    messages.clear();
    state.midi.ChKbd = 1;
    state.midi.KeyboardInputDevice = 9;
    state.midi.OutputListIndex = 1;
    transport.failingInputs.clear();
    OpenMidiPorts(state);
    EXPECT_THAT(messages,
                ElementsAre("MIDI IN - Keyboard Controller\r\nInterface could not be set!"));
}

TEST_F(MidiPortsTest, NoMidiSystemShowsOneMessageAndStaysOffLine) {
    transport.systemError = "no JACK server is running";
    OpenMidiPorts(state);
    EXPECT_THAT(messages, ElementsAre("Midi Interface could not be set!\r\nError #  1\r"
                                      "no JACK server is running\r\n"
                                      "Midi Interface is not setup or available at this time"));
    EXPECT_TRUE(state.OffLineFlag);
    EXPECT_THAT(transport.opened, IsEmpty());

    // Once the system is there, the next try opens the ports and goes on line.
    transport.systemError.clear();
    OpenMidiPorts(state);
    EXPECT_FALSE(state.OffLineFlag);
    EXPECT_THAT(transport.opened, ElementsAre("in 0", "out -1"));
}

TEST_F(MidiPortsTest, ErrorEventsShowTheControlsTag) {
    MidiControlError(state, state.midi.MidiOutX[0].Tag, "the port has gone");
    EXPECT_THAT(messages, ElementsAre("MIDI OUT Sysex\r\nthe port has gone"));
}

}  // namespace
}  // namespace qorvane
