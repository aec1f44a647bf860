/*
 * Runs the MIDI set-up functions against a simulated instrument, with an in-memory transport in
 * place of real ports and a recorder in place of message windows. A test calls a set-up function
 * or delivers an identity reply, lets rig.Pump() carry the exchange between system and instrument,
 * and then compares the shared state, the bytes sent, the settings file and the recorded texts.
 * Sent bytes and messages pile up over a test, so they are cleared before a step that is measured
 * by itself. Timer ticks are direct calls to EndCommunicationTest and AcknowledgementTimeOut, so
 * no test waits for real time to pass.
 */
#include "core/link/midi_setup.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/app_state.h"
#include "core/link/midi_ports.h"
#include "core/link/receive_dispatcher.h"
#include "core/link/sysex_messages.h"
#include "core/shell/settings_file.h"
#include "core/files/text_lines.h"
#include "core/files/working_data_files.h"
#include "support/in_memory_transport.h"
#include "support/link_rig.h"
#include "support/message_recorder.h"
#include "support/temp_folder.h"

namespace qorvane {
namespace {

// These texts are compared as whole strings, spaces and line ends included, so a change of wording
// in the set-up code has to be made here too.
const char* const kNoCommunication =
    "There is NO MIDI COMMUNICATION\r\n"
    "1).Check if you selected right Midi IN/OUT interface DU is ON \r\n"
    "2).Check cables.\r\n";
const char* const kFilterMessage1 =
    "Check: Exclusive Filter settings:\r\n"
    "Press GLOBAL > MENU > F2 (MIDI) > F8 (OPEN)\r\n"
    "Make sure Midi Filter EXCLUSIVE is checked!\r\n";
const char* const kFilterMessage2 =
    "Use F8 (UTITITY) to WRITE GLOBAL SETTINGS.\r\n"
    "Note: If you use PRELOAD PCG \r\n"
    "Filter EXCLUSIVE setting may be reset to OFF.\r\n";
const char* const kCommunicationOk = "MIDI COMMUNICATION AND GLOBAL SETTINGS OK!";

// Lays out the identity reply of the MIDI standard in 15 bytes. Family, member, system and version
// are the low bytes of pairs whose high byte is 0 here. The channel counts from 0, as on the wire.
Bytes IdentityReply(int channel, int maker, int family, int member, int system, int version) {
    return MakeBytes({0xF0, 0x7E, channel, 0x06, 0x02, maker, family, 0x00, member, 0x00, system,
                      0x00, version, 0x00, 0xF7});
}

// The channel goes into the low half of the third byte: channel 5 gives 0x35. It must stay within
// 0 to 15 or it would spill into the high half.
Bytes GlobalRequest(int channel) {
    return MakeBytes({0xF0, 0x42, 0x30 + channel, 0x63, 0x0E, 0x00, 0xF7});
}

// The system on line with an instrument on channel 5, its files in a fresh program folder, the
// message windows replaced by a recorder.
class MidiSetupTest : public ::testing::Test {
  protected:
    // The memory is filled so that a test can compare the global record the system has taken over
    // with the one the instrument holds.
    MidiSetupTest() : rig(5) {
        rig.state.ProgramFolder = folder.path();
        ConnectWorkingDataFiles(rig.state);
        InstallMidiSetupHooks(rig.state);
        user.Install(rig.state);
        rig.instrument.FillMemory(7);
    }

    // Delivers a reply as if the instrument had sent it, and lets the system read it.
    void Arrive(const Bytes& message) {
        rig.transport.Deliver(MidiInput::Instrument, message);
        rig.Pump();
    }

    // Members are destroyed in reverse order, so the folder outlives the rig whose state holds its
    // path, and the recorder goes before the state it was installed in.
    TempFolder folder;
    LinkRig rig;
    MessageRecorder user;
};

// The test is refused before it starts: no request leaves, the timer stays off and the tag stays
// empty. It runs twice because DuBuildFlag decides which instrument name the message carries.
TEST_F(MidiSetupTest, TestBeforeAnyIdentityReplySaysThereIsNoCommunicationAndSendsNothing) {
    CommunicationTest(rig.state);
    rig.state.DuBuildFlag = false;
    CommunicationTest(rig.state);

    EXPECT_TRUE(rig.transport.Sent().empty());
    EXPECT_FALSE(rig.state.midiSetup.TestTimer);
    EXPECT_EQ(rig.state.midiSetup.TestTag, "");
    std::string dirodu = kNoCommunication;
    // Replaces just the two letters "DU", giving "Dirodu is ON"; the rest of the text is the same
    // for both settings of the flag.
    dirodu.replace(dirodu.find("DU is ON"), 2, "Dirodu");
    EXPECT_EQ(user.messages, (std::vector<std::string>{kNoCommunication, dirodu}));
}

// Follows the whole chain started by opening the set-up: inquiry, identity reply, new channel and
// header, global request, global data.
TEST_F(MidiSetupTest, ActivationIdentifiesTheInstrumentTakesItsChannelAndItsGlobalData) {
    int redraws = 0;
    rig.state.hooks.MidiSetupChanged = [&](CoreState&) { ++redraws; };

    ActivateMidiSetup(rig.state);
    EXPECT_EQ(rig.state.midiSetup.Caption, "Midi Setup");
    // Stops here if anything but the inquiry went out, because the steps below depend on the
    // instrument answering it.
    ASSERT_EQ(rig.transport.Sent(), std::vector<Bytes>{BuildDeviceInquiry()});
    rig.transport.ClearSent();
    // One Pump carries the rest of the chain: the instrument answers the inquiry, the system reads
    // the reply and asks for the global data, and that answer is read as well.
    rig.Pump();

    EXPECT_EQ(rig.state.midiSetup.Caption, "DOZI ZODOVO VU  61  / System 01-1 / Version 01-3");
    EXPECT_TRUE(rig.state.midiSetup.InstrumentIdentified);
    EXPECT_EQ(rig.state.GlobalChannel, 5);
    // The third byte is 0x30 plus the channel, so channel 5 gives 0x35. Later requests are built
    // on this header.
    EXPECT_EQ(rig.state.model.SysExHeader, MakeBytes({0xF0, 0x42, 0x35, 0x63}));
    // The request already carries the new channel: the instrument answered it.
    EXPECT_EQ(rig.transport.Sent(), std::vector<Bytes>{GlobalRequest(5)});
    // The global data must reach both the editor's memory and the working file on disk.
    EXPECT_EQ(rig.state.EditorMemory.GlobalRecord, rig.instrument.memory.global);
    EXPECT_EQ(folder.Get("tleglb.dat"), rig.instrument.memory.global);
    // A lower bound, so that further redraws do not break the test.
    EXPECT_GE(redraws, 2);
    EXPECT_TRUE(user.messages.empty());
}

// The tag carries the result from the request to the tick: "EF" while no answer has come, "OK"
// once one has been read, and empty again after EndCommunicationTest has reported.
TEST_F(MidiSetupTest, TestAfterIdentityReportsAnAnswerOrTheFilterAdvice) {
    ActivateMidiSetup(rig.state);
    rig.Pump();
    rig.transport.ClearSent();

    // The instrument answers the mode request within the test time.
    CommunicationTest(rig.state);
    // The request goes out under the header taken from the identity reply, hence 0x35 for channel
    // 5.
    EXPECT_EQ(rig.transport.Sent(),
              std::vector<Bytes>{MakeBytes({0xF0, 0x42, 0x35, 0x63, 0x12, 0xF7})});
    EXPECT_EQ(rig.state.midiSetup.TestTag, "EF");
    EXPECT_TRUE(rig.state.midiSetup.TestTimer);
    rig.Pump();
    EXPECT_EQ(rig.state.midiSetup.TestTag, "OK");
    // Stands for the tick of the test timer. It stops the timer and picks the message by the tag
    // it finds.
    EndCommunicationTest(rig.state);
    EXPECT_FALSE(rig.state.midiSetup.TestTimer);
    EXPECT_EQ(rig.state.midiSetup.TestTag, "");
    EXPECT_EQ(user.messages, std::vector<std::string>{kCommunicationOk});

    // With its exclusive filter off the instrument stays silent: two messages, in this order.
    user.messages.clear();
    rig.instrument.exclusiveFilter = false;
    CommunicationTest(rig.state);
    // Zero shows that no answer was waiting, so the tag is still "EF" when the tick comes.
    EXPECT_EQ(rig.Pump(), 0);
    EndCommunicationTest(rig.state);
    EXPECT_EQ(user.messages, (std::vector<std::string>{kFilterMessage1, kFilterMessage2}));
    EXPECT_EQ(rig.state.midiSetup.TestTag, "");

    // A tick with no test running says nothing.
    user.messages.clear();
    EndCommunicationTest(rig.state);
    EXPECT_TRUE(user.messages.empty());
}

// Polling forgets the earlier identification before a new reply arrives. Without that, the
// communication test would go by an instrument that may no longer be connected.
TEST_F(MidiSetupTest, APollWithoutAnswerMakesTheTestFailAgain) {
    ActivateMidiSetup(rig.state);
    rig.Pump();
    // Without this check the last expectation could pass merely because the instrument had never
    // been identified.
    ASSERT_TRUE(rig.state.midiSetup.InstrumentIdentified);
    rig.transport.ClearSent();
    rig.state.OffLineFlag = true;  // the ports are being changed: nothing leaves, nothing comes

    PollInstrument(rig.state);
    CommunicationTest(rig.state);
    EXPECT_EQ(rig.state.midiSetup.Caption, "Midi Setup");
    EXPECT_EQ(user.messages, std::vector<std::string>{kNoCommunication});
}

// A reply of family 0x50 sets GlobalChannel but leaves the header at 0x30. The global request is
// built from the header, so it goes out on channel 0 although the reply named channel 7.
TEST_F(MidiSetupTest, DiroduReplyChangesTheChannelButNotTheHeader) {
    Arrive(IdentityReply(7, 0x42, 0x50, 0x25, 2, 4));

    EXPECT_EQ(rig.state.midiSetup.Caption, "DOZI DIRODU STUDIO 61  / System 01-2 / Version 01-4");
    EXPECT_TRUE(rig.state.midiSetup.InstrumentIdentified);
    EXPECT_EQ(rig.state.GlobalChannel, 7);
    EXPECT_EQ(rig.state.model.SysExHeader, MakeBytes({0xF0, 0x42, 0x30, 0x63}));
    EXPECT_EQ(rig.transport.Sent(), std::vector<Bytes>{GlobalRequest(0)});
}

TEST_F(MidiSetupTest, EveryIdentityReplyGivesItsCaptionAndAsksForTheGlobalData) {
    struct Case {
        Bytes reply;
        std::string caption;
        bool identified;
        int channel;  // GlobalChannel afterwards (it starts at 0)
    };
    // The member byte selects the number in the caption, and the last two arguments fill the text
    // after "01-". For example, family 0x63 with member 10, system 2 and version 0 gives "VU  76",
    // "System 01-2" and "Version 01-0". Member 0x11 of family 0x50 gets a caption without a
    // number.
    const std::vector<Case> cases = {
        {IdentityReply(3, 0x42, 0x63, 10, 2, 0), "DOZI ZODOVO VU  76  / System 01-2 / Version 01-0",
         true, 3},
        {IdentityReply(3, 0x42, 0x63, 4, 1, 1), "DOZI ZODOVO VU  88  / System 01-1 / Version 01-1",
         true, 3},
        {IdentityReply(2, 0x42, 0x50, 0x2E, 1, 1),
         "DOZI DIRODU STUDIO 76  / System 01-1 / Version 01-1", true, 2},
        {IdentityReply(2, 0x42, 0x50, 0x37, 1, 1),
         "DOZI DIRODU STUDIO 88  / System 01-1 / Version 01-1", true, 2},
        {IdentityReply(2, 0x42, 0x50, 0x11, 1, 1), "DOZI DIRODU  / System 01-1 / Version 01-1",
         true, 2},
        // Another family of the maker: only the maker is named, nothing is taken.
        {IdentityReply(2, 0x42, 0x44, 1, 1, 1), "DOZI", false, 0},
        // Another maker, and replies too short to hold the bytes read.
        {IdentityReply(2, 0x41, 0x63, 1, 1, 1), "Device Unknown", false, 0},
        {MakeBytes({0xF0, 0x7E, 0x02, 0x06, 0x02, 0x42, 0x63, 0xF7}), "Device Unknown", false, 0},
        {MakeBytes({0xF0, 0x7E, 0x02, 0x06, 0x02, 0xF7}), "Device Unknown", false, 0},
        // A reply to "all devices" names no channel: the one in force stays.
        {IdentityReply(0x7F, 0x42, 0x63, 1, 1, 1),
         "DOZI ZODOVO VU  61  / System 01-1 / Version 01-1", true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(HexText(c.reply));
        // The cases share one rig, so channel and model are set up afresh for each. Otherwise
        // channel 3 from the first cases would still be in the header when the Dirodu cases expect
        // a request on channel 0.
        rig.state.GlobalChannel = 0;
        SetUpModel(rig.state, "99");
        // Starts from the opposite of the expected value, so the reply itself has to set or clear
        // the flag.
        rig.state.midiSetup.InstrumentIdentified = !c.identified;
        rig.transport.ClearSent();
        rig.instrument.exclusiveFilter = false;  // only what the system sends is of interest here

        Arrive(c.reply);

        EXPECT_EQ(rig.state.midiSetup.Caption, c.caption);
        EXPECT_EQ(rig.state.midiSetup.InstrumentIdentified, c.identified);
        EXPECT_EQ(rig.state.GlobalChannel, c.channel);
        // GetByte counts from 1, so position 7 is the family byte. Family 0x63 moves the header to
        // the reply's channel, while the other replies leave it at 0. The global request goes out
        // even when the device is unknown.
        EXPECT_EQ(rig.transport.Sent(),
                  std::vector<Bytes>{GlobalRequest(GetByte(c.reply, 7) == 0x63 ? c.channel : 0)});
    }
}

TEST_F(MidiSetupTest, BankMapButtonTwiceRestoresMapAndCaptionAndWritesTheSettingsTwice) {
    // Reads the file anew at each call, so it shows what is on disk and not what the state holds.
    // A file with too few lines gives "(none)", which makes a clear mismatch instead of a read
    // past the end.
    auto line37 = [&] {
        std::vector<std::string> lines;
        ReadTextFileLines(folder.File("qorvane.ini"), lines, Settings::LineCount);
        return lines.size() > 37 ? lines[37] : std::string("(none)");
    };
    rig.state.link.BankSelectMap = 0;
    EXPECT_EQ(BankMapCaption(rig.state), "GM");

    ToggleBankSelectMap(rig.state);
    EXPECT_EQ(rig.state.link.BankSelectMap, 1);
    EXPECT_EQ(BankMapCaption(rig.state), "Dozi");
    // The number is stored with a space on either side, and the comparison includes them.
    EXPECT_EQ(line37(), " 1 ");

    ToggleBankSelectMap(rig.state);
    EXPECT_EQ(rig.state.link.BankSelectMap, 0);
    EXPECT_EQ(BankMapCaption(rig.state), "GM");
    EXPECT_EQ(line37(), " 0 ");
}

// A saved device number is an index into the list offered now, so it can point past the end after
// devices have been removed. With two inputs and two outputs, 0 and 1 are valid.
TEST_F(MidiSetupTest, LoadChoosesTheSavedDevicesOrFallsBackToTheFirstEntries) {
    Settings& s = rig.state.settings;
    s.SysExInputDevice = 1;
    s.KeyboardInputDevice = 0;
    s.OutputDevice = 1;
    s.KeyboardInputActivate = 1;
    MidiDeviceLists lists = LoadMidiSetup(rig.state);
    EXPECT_EQ(lists.inputs, (std::vector<std::string>{"Memory In A", "Memory In B"}));
    EXPECT_EQ(lists.outputs, (std::vector<std::string>{"Default Output", "Memory Out"}));
    EXPECT_EQ(lists.input, 1);
    EXPECT_EQ(lists.keyboard, 0);
    EXPECT_EQ(lists.output, 1);
    // The check box follows the saved KeyboardInputActivate setting as long as the keyboard device
    // exists.
    EXPECT_EQ(rig.state.midiSetup.ChKbd, 1);
    EXPECT_TRUE(user.messages.empty());

    // Tries one past the end, far past the end, and a negative number.
    s.SysExInputDevice = 2;
    s.KeyboardInputDevice = 5;
    s.OutputDevice = -3;
    lists = LoadMidiSetup(rig.state);
    EXPECT_EQ(lists.input, 0);
    // The keyboard input gets no default: it becomes -1, meaning none chosen, and "Activate" is
    // unchecked without a message. The instrument's input and the output fall back to entry 0, and
    // that choice is written into the settings.
    EXPECT_EQ(lists.keyboard, -1);
    EXPECT_EQ(lists.output, 0);
    EXPECT_EQ(s.SysExInputDevice, 0);
    EXPECT_EQ(s.OutputDevice, 0);
    EXPECT_EQ(rig.state.midiSetup.ChKbd, 0);
    // The guard is down again after loading; left up, it would make the user's next click on
    // "Activate" do nothing.
    EXPECT_EQ(rig.state.midiSetup.ActivateClickGuard, 0);
    EXPECT_EQ(user.messages,
              (std::vector<std::string>{
                  "MIDI IN Sysex\r\nMidi IN Interface not set! Default to Memory In A",
                  "MIDI OUT Sysex\r\nMidi OUT Interface not set! Default to Default Output"}));
}

// A first start on a computer without any MIDI input: the set-up and the ports each find none,
// and the user is told once what is missing and what to do, with no default promised.
TEST(MidiSetupFirstStart, NoMidiInputIsToldOncePlainly) {
    AppState state;
    InMemoryTransport transport({}, {"Default Output"});
    state.link.Transport = &transport;
    MessageRecorder user;
    user.Install(state);
    // The settings also ask for a keyboard device that does not exist. This must not add a second
    // message.
    state.settings.KeyboardInputActivate = 1;
    state.settings.KeyboardInputDevice = 1;

    MidiDeviceLists lists = LoadMidiSetup(state);  // start-up loads the set-up window hidden
    OpenMidiPorts(state);                          // then the splash opens the ports
    EXPECT_EQ(lists.input, -1);
    EXPECT_EQ(user.messages, std::vector<std::string>{NoMidiInputText});
    EXPECT_EQ(user.messages[0].find("Default"), std::string::npos);
    EXPECT_EQ(state.midi.MidiInX.State, 0);
    // A missing input does not keep the output from being opened.
    EXPECT_TRUE(transport.OutputOpen());

    OpenMidiPorts(state);  // the set-up's Enable tries again: nothing new to say
    EXPECT_EQ(user.messages.size(), 1u);
}

// The selection is given in the order instrument input, keyboard input, output: {1, 0, 1} is
// recorded as "in 1 out 1 kbd 0".
TEST_F(MidiSetupTest, EnableOpensThePortsWritesTheSettingsThenPolls) {
    std::vector<std::string> calls;
    // Notes the settings as they stand when the ports are opened, which proves that the selection
    // is stored in them beforehand.
    rig.state.hooks.OpenMidiPorts = [&](CoreState& s) {
        calls.push_back("open in " + std::to_string(s.settings.SysExInputDevice) + " out " +
                        std::to_string(s.settings.OutputDevice) + " kbd " +
                        std::to_string(s.settings.KeyboardInputDevice) + " activate " +
                        std::to_string(s.settings.KeyboardInputActivate));
        EXPECT_EQ(folder.Get("qorvane.ini"), "");  // written after the ports are open
    };
    rig.state.hooks.CloseMidiPorts = [&](CoreState&) { calls.push_back("close"); };
    rig.state.hooks.KeyboardPlayerKeyDown = [&](CoreState&, int key) {
        calls.push_back("key " + std::to_string(key));
    };
    rig.state.midiSetup.ChKbd = 1;

    EnableMidiPorts(rig.state, {1, 0, 1});
    EXPECT_NE(folder.Get("qorvane.ini"), "");
    EXPECT_EQ(rig.transport.Sent(), std::vector<Bytes>{BuildDeviceInquiry()});

    // Emptied so that the next check, and the check inside the open hook, can tell a new write
    // from the earlier one.
    folder.Put("qorvane.ini", "");
    DisableMidiPorts(rig.state, {0, 1, 0});
    EXPECT_EQ(folder.Get("qorvane.ini"), "");  // releasing the ports saves nothing
    EXPECT_EQ(rig.state.settings.SysExInputDevice, 0);
    EXPECT_EQ(rig.state.settings.KeyboardInputDevice, 1);
    // Disabling polls as well, so a second inquiry is counted.
    EXPECT_EQ(rig.transport.Sent().size(), 2u);

    // "Activate" set by the system does nothing; set by the user it silences the notes first.
    rig.state.midiSetup.ActivateClickGuard = 1;
    KeyboardActivateClicked(rig.state, 0, {0, 1, 0});
    rig.state.midiSetup.ActivateClickGuard = 0;
    folder.Put("qorvane.ini", "");
    KeyboardActivateClicked(rig.state, 1, {0, 1, 1});
    EXPECT_NE(folder.Get("qorvane.ini"), "");

    // The guarded click left no entry, and the key call comes before the ports are reopened.
    EXPECT_EQ(calls, (std::vector<std::string>{"open in 1 out 1 kbd 0 activate 1", "close",
                                               "key 32", "open in 0 out 1 kbd 1 activate 1"}));
    // One inquiry each from Enable, Disable and the unguarded click.
    EXPECT_EQ(rig.transport.Sent().size(), 3u);
}

TEST_F(MidiSetupTest, EnableAndDisableWorkTheRealPorts) {
    // The hooks lead to the real port functions here, working on the in-memory transport, so
    // opening can fail as it would with two inputs on one device.
    rig.state.hooks.OpenMidiPorts = [](CoreState& s) { OpenMidiPorts(s); };
    rig.state.hooks.CloseMidiPorts = [](CoreState& s) { CloseMidiPorts(s); };
    InMemoryTransport& ports = rig.transport;
    // Closed first, so that the open ports seen below are the work of EnableMidiPorts.
    CloseMidiPorts(rig.state);

    // Both inputs on their own devices: everything opens, and the instrument is identified.
    rig.state.midiSetup.ChKbd = 1;
    EnableMidiPorts(rig.state, {1, 0, 1});
    EXPECT_TRUE(ports.InputOpen(MidiInput::Instrument));
    EXPECT_TRUE(ports.InputOpen(MidiInput::Keyboard));
    EXPECT_TRUE(ports.OutputOpen());
    EXPECT_FALSE(rig.state.OffLineFlag);
    rig.Pump();
    EXPECT_TRUE(rig.state.midiSetup.InstrumentIdentified);

    // The keyboard controller on the instrument's input cannot open: "Activate" is unchecked.
    EnableMidiPorts(rig.state, {1, 1, 1});
    EXPECT_FALSE(ports.InputOpen(MidiInput::Keyboard));
    EXPECT_EQ(rig.state.midiSetup.ChKbd, 0);
    EXPECT_EQ(rig.state.settings.KeyboardInputActivate, 0);
    EXPECT_EQ(rig.state.midiSetup.ActivateClickGuard, 0);

    // Released: the inquiry goes nowhere, so the test says there is no communication.
    DisableMidiPorts(rig.state, {1, 1, 1});
    EXPECT_FALSE(ports.InputOpen(MidiInput::Instrument));
    EXPECT_FALSE(ports.OutputOpen());
    EXPECT_EQ(rig.Pump(), 0);
    CommunicationTest(rig.state);
    // Exactly one message in the whole test: the refused keyboard input above was not reported
    // through the recorder.
    EXPECT_EQ(user.messages, std::vector<std::string>{kNoCommunication});
}

// The time-out looks for the next pending element from elementIndex upwards and does not wrap
// round to lower ones. Indexes count from 0, while the text shown to the user counts from 1.
TEST_F(MidiSetupTest, AcknowledgementTimeOutOffersTheNextPendingElement) {
    std::vector<int> sentElements;
    rig.state.hooks.SendCombinationWithPrograms = [&](CoreState&, int element, int writeFlag) {
        EXPECT_EQ(writeFlag, 0);
        sentElements.push_back(element);
    };
    BundleSendState& bundle = rig.state.link.bundle;
    // Puts the bundle in the state of waiting for an acknowledgement, with the given elements
    // still to be sent, and starts the timer.
    auto wait = [&](int elementIndex, std::array<bool, 8> pending) {
        bundle.waiting = true;
        bundle.elementIndex = elementIndex;
        bundle.pending = pending;
        StartAcknowledgementTimer(rig.state);
        EXPECT_TRUE(rig.state.midiSetup.CAPTimer);
    };

    // Timbres 3 and 6 wait; the element index stands at 1: timbre 3 is offered, the user agrees.
    wait(1, {false, false, true, false, false, true, false, false});
    user.answers.push_back({-1, -1});
    AcknowledgementTimeOut(rig.state);
    EXPECT_FALSE(bundle.waiting);
    EXPECT_FALSE(rig.state.midiSetup.CAPTimer);
    // The search starts at index 1 and stops at the first pending one, index 2, which the question
    // calls element 3.
    EXPECT_EQ(bundle.elementIndex, 2);
    ASSERT_EQ(user.questions.size(), 1u);
    EXPECT_EQ(user.questions[0].text,
              "ACK message not received from the Dirodu.\r\nSend another element (3) anyway?");
    EXPECT_TRUE(user.questions[0].modal);
    EXPECT_TRUE(user.questions[0].showCancel);
    EXPECT_FALSE(user.questions[0].showCheckBox);
    EXPECT_EQ(sentElements, std::vector<int>{2});

    // The user cancels: nothing more is sent.
    wait(3, {false, false, true, false, false, true, false, false});
    user.answers.push_back({0, -1});
    AcknowledgementTimeOut(rig.state);
    EXPECT_EQ(user.questions.size(), 2u);
    EXPECT_EQ(sentElements, std::vector<int>{2});

    // Nothing left from the element index on: no question.
    wait(6, {false, false, true, false, false, true, false, false});
    AcknowledgementTimeOut(rig.state);
    EXPECT_EQ(user.questions.size(), 2u);
    EXPECT_FALSE(bundle.waiting);
    EXPECT_FALSE(rig.state.midiSetup.CAPTimer);
}

// The acknowledgement clears both the timer and the waiting mark; with the timer off, no time-out
// question can follow. It carries 0x30 because no identity reply has moved the header from channel
// 0.
TEST_F(MidiSetupTest, AnAcknowledgementStopsTheTimeOut) {
    rig.state.link.bundle.waiting = true;
    StartAcknowledgementTimer(rig.state);
    Arrive(MakeBytes({0xF0, 0x42, 0x30, 0x63, 0x23, 0xF7}));
    EXPECT_FALSE(rig.state.midiSetup.CAPTimer);
    EXPECT_FALSE(rig.state.link.bundle.waiting);
}

}  // namespace
}  // namespace qorvane
