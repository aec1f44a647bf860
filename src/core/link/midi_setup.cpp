#include "core/link/midi_setup.h"

#include <algorithm>

#include "core/core_state.h"
#include "core/link/midi_ports.h"
#include "core/link/midi_transport.h"
#include "core/link/output_suspicions.h"
#include "core/link/receive_dispatcher.h"
#include "core/link/sysex_messages.h"
#include "core/link/sysex_senders.h"
#include "core/shell/keyboard_player.h"
#include "core/shell/messages.h"
#include "core/shell/settings_file.h"

namespace qorvane {

namespace {

constexpr int kThisFamily = 0x63;    // Zodovo VU and DU
constexpr int kDiroduFamily = 0x50;  // Dirodu
// The last byte of the identity reply that is read (the second version number).
constexpr long kIdentityReplyLength = 13;

void Changed(CoreState& state) {
    Hooks::Call(state.hooks.MidiSetupChanged, state);
}

bool InList(int index, const std::vector<std::string>& list) {
    return index >= 0 && index < static_cast<int>(list.size());
}

std::string FirstEntry(const std::vector<std::string>& list) {
    return list.empty() ? std::string() : list.front();
}

void TakeDeviceChoice(CoreState& state, const MidiDeviceChoice& choice) {
    state.settings.SysExInputDevice = choice.input;
    state.settings.OutputDevice = choice.output;
    state.settings.KeyboardInputDevice = choice.keyboard;
}

std::string SystemAndVersion(const Bytes& reply) {
    return " / System 01-" + std::to_string(GetByte(reply, 11)) + " / Version 01-" +
           std::to_string(GetByte(reply, 13));
}

// The channel of a family reply, taken only when it is a channel; an "all devices" 7Fh would
// otherwise end up in every header.
void TakeReplyChannel(CoreState& state, const Bytes& reply) {
    int channel = GetByte(reply, 3);
    if (channel >= 0 && channel <= 15) state.GlobalChannel = channel;
}

// Where the port of entry `index` of `before` stands in `now`, by its name; -1 when it has gone
// or nothing was chosen.
int SamePort(const std::vector<std::string>& before, int index,
             const std::vector<std::string>& now) {
    if (!InList(index, before)) return -1;
    const auto at = std::find(now.begin(), now.end(), before[static_cast<size_t>(index)]);
    return at == now.end() ? -1 : static_cast<int>(at - now.begin());
}

// A device number of the settings follows its port; one whose port has gone stays as it is.
void FollowPort(int& device, const std::vector<std::string>& before,
                const std::vector<std::string>& now) {
    if (const int moved = SamePort(before, device, now); moved >= 0) device = moved;
}

}  // namespace

void InstallMidiSetupHooks(CoreState& state) {
    state.hooks.ReadIdentityReply = ReadIdentityReply;
    state.hooks.CommunicationTestAnswered = CommunicationTestAnswered;
    state.hooks.StopAcknowledgementTimer = StopAcknowledgementTimer;
    state.hooks.KeyboardActivateUnchecked = KeyboardActivateUnchecked;
}

std::string MidiSetupReminderText(const CoreState& state) {
    if (state.model.ModelCode == 99)
        return "IMPORTANT:" + state.NewLine +
               " Global Settings [Page: 2.1 MIDI] must be set to: PRG=v and  EXC=v";
    return "IMPORTANT:" + state.NewLine +
           " Global Settings [MIDI page] must be set to: PRG=ENA and  EXC=ENA";
}

MidiDeviceLists LoadMidiSetup(CoreState& state) {
    MidiSetupState& setup = state.midiSetup;
    Settings& settings = state.settings;
    setup.ActivateClickGuard = 1;
    setup.ChKbd = settings.KeyboardInputActivate;
    setup.ActivateClickGuard = 0;

    MidiDeviceLists lists;
    if (MidiTransport* transport = state.link.Transport) {
        if (!transport->SystemError().empty()) {
            // The lists are empty because there is no MIDI system. Opening the ports tells it
            // (one cause, one message): at start-up that is while the splash shows, where the
            // user sees what the message is about, not on an empty screen before it.
            state.OffLineFlag = true;
            lists.input = lists.output = -1;
            Changed(state);
            return lists;
        }
        lists.outputs = transport->OutputDeviceNames();
        lists.inputs = transport->InputDeviceNames();
    }

    if (InList(settings.SysExInputDevice, lists.inputs)) {
        lists.input = settings.SysExInputDevice;
    } else if (lists.inputs.empty()) {
        // There is no first entry to fall back to: the user needs to connect one.
        TellNoMidiInput(state);
        lists.input = -1;
        settings.SysExInputDevice = 0;
    } else {
        ShowMessage(state, state.midi.MidiInX.Tag + state.NewLine +
                               "Midi IN Interface not set! Default to " + FirstEntry(lists.inputs));
        lists.input = 0;
        settings.SysExInputDevice = 0;
    }
    if (InList(settings.KeyboardInputDevice, lists.inputs)) {
        lists.keyboard = settings.KeyboardInputDevice;
    } else {
        setup.ActivateClickGuard = 1;
        setup.ChKbd = 0;
        setup.ActivateClickGuard = 0;
    }
    if (InList(settings.OutputDevice, lists.outputs)) {
        lists.output = settings.OutputDevice;
    } else {
        ShowMessage(state, state.midi.MidiOutX[0].Tag + state.NewLine +
                               "Midi OUT Interface not set! Default to " +
                               FirstEntry(lists.outputs));
        lists.output = lists.outputs.empty() ? -1 : 0;
        settings.OutputDevice = 0;
    }
    Changed(state);
    return lists;
}

MidiDeviceLists RelistMidiDevices(CoreState& state, const MidiDeviceLists& shown) {
    MidiDeviceLists lists;
    MidiTransport* transport = state.link.Transport;
    if (transport && transport->SystemError().empty()) {
        lists.inputs = transport->InputDeviceNames();
        lists.outputs = transport->OutputDeviceNames();
    }
    lists.input = SamePort(shown.inputs, shown.input, lists.inputs);
    lists.keyboard = SamePort(shown.inputs, shown.keyboard, lists.inputs);
    lists.output = SamePort(shown.outputs, shown.output, lists.outputs);
    Settings& settings = state.settings;
    FollowPort(settings.SysExInputDevice, shown.inputs, lists.inputs);
    FollowPort(settings.KeyboardInputDevice, shown.inputs, lists.inputs);
    FollowPort(settings.OutputDevice, shown.outputs, lists.outputs);
    return lists;
}

void ActivateMidiSetup(CoreState& state) {
    PollInstrument(state);
}

void PollInstrument(CoreState& state) {
    MidiSetupState& setup = state.midiSetup;
    setup.Caption = "Midi Setup";
    setup.InstrumentIdentified = false;
    Changed(state);
    SendSysEx(state, BuildDeviceInquiry());
}

void EnableMidiPorts(CoreState& state, const MidiDeviceChoice& choice) {
    TakeDeviceChoice(state, choice);
    // The user asks for this device: a MIDI system still missing is worth saying again.
    state.midi.NoSystemTold = false;
    state.settings.KeyboardInputActivate = state.midiSetup.ChKbd;
    Hooks::Call(state.hooks.OpenMidiPorts, state);
    WriteSettingsFile(state);
    PollInstrument(state);
}

void DisableMidiPorts(CoreState& state, const MidiDeviceChoice& choice) {
    TakeDeviceChoice(state, choice);
    Hooks::Call(state.hooks.CloseMidiPorts, state);
    PollInstrument(state);
}

void KeyboardActivateClicked(CoreState& state, int checked, const MidiDeviceChoice& choice) {
    MidiSetupState& setup = state.midiSetup;
    setup.ChKbd = checked;
    if (setup.ActivateClickGuard == 1) return;
    // The notes the old keyboard input started must not hang once it is closed.
    Hooks::Call(state.hooks.KeyboardPlayerKeyDown, state, Key::Space);
    EnableMidiPorts(state, choice);
}

void KeyboardActivateUnchecked(CoreState& state) {
    MidiSetupState& setup = state.midiSetup;
    setup.ActivateClickGuard = 1;
    setup.ChKbd = 0;
    Changed(state);
    setup.ActivateClickGuard = 0;
}

void ToggleBankSelectMap(CoreState& state) {
    int& map = state.link.BankSelectMap;
    map = map == 0 ? 1 : 0;
    Changed(state);
    WriteSettingsFile(state);
}

std::string BankMapCaption(const CoreState& state) {
    return state.link.BankSelectMap == 1 ? "Dozi" : "GM";
}

void ReadIdentityReply(CoreState& state) {
    const Bytes& reply = state.link.LastReceivedMessage;
    MidiSetupState& setup = state.midiSetup;
    std::string text;
    bool identified = false;
    if (static_cast<long>(reply.size()) < kIdentityReplyLength || GetByte(reply, 6) != 0x42) {
        text = "Device Unknown";
    } else {
        text = "DOZI";
        int family = GetByte(reply, 7);
        int member = GetByte(reply, 9);
        if (family == kThisFamily) {
            text += " ZODOVO VU ";
            text += member == 1 ? " 61 " : member == 10 ? " 76 " : " 88 ";
            text += SystemAndVersion(reply);
            TakeReplyChannel(state, reply);
            // The header of the global request below carries the channel just read.
            SetUpModel(state, "99");
            identified = true;
        } else if (family == kDiroduFamily) {
            text += " DIRODU ";
            TakeReplyChannel(state, reply);
            if (member == 0x25)
                text += "STUDIO 61 ";
            else if (member == 0x2E)
                text += "STUDIO 76 ";
            else if (member == 0x37)
                text += "STUDIO 88 ";
            text += SystemAndVersion(reply);
            identified = true;
        }
    }
    setup.Caption = text;
    setup.InstrumentIdentified = identified;
    // A reply comes from an instrument just switched on, another one, or one on another channel:
    // whatever it was told before, it may not be in that mode now.
    ForgetModeTold(state);
    Changed(state);
    SendDumpRequest(state, RequestCode::Global, 0, 0);
}

void CommunicationTest(CoreState& state) {
    MidiSetupState& setup = state.midiSetup;
    if (!setup.InstrumentIdentified) {
        std::string who = state.DuBuildFlag ? "DU" : "Dirodu";
        ShowMessage(state, "There is NO MIDI COMMUNICATION" + state.NewLine +
                               "1).Check if you selected right Midi IN/OUT interface " + who +
                               " is ON " + state.NewLine + "2).Check cables." + state.NewLine);
        return;
    }
    setup.TestTag = "EF";
    SendModeRequest(state);
    setup.TestTimer = true;
    Changed(state);
}

void CommunicationTestAnswered(CoreState& state) {
    state.midiSetup.TestTag = "OK";
}

void EndCommunicationTest(CoreState& state) {
    MidiSetupState& setup = state.midiSetup;
    setup.TestTimer = false;
    Changed(state);
    const std::string& nl = state.NewLine;
    if (setup.TestTag == "EF") {
        // No answer: whatever the program told the instrument may have gone unheard too, its
        // mode among it. Forgotten, the next edit tells its own mode first.
        ForgetModeTold(state);
        ShowMessage(state, "Check: Exclusive Filter settings:" + nl +
                               "Press GLOBAL > MENU > F2 (MIDI) > F8 (OPEN)" + nl +
                               "Make sure Midi Filter EXCLUSIVE is checked!" + nl);
        ShowMessage(state, "Use F8 (UTITITY) to WRITE GLOBAL SETTINGS." + nl +
                               "Note: If you use PRELOAD PCG " + nl +
                               "Filter EXCLUSIVE setting may be reset to OFF." + nl);
    } else if (setup.TestTag == "OK") {
        ShowMessage(state, "MIDI COMMUNICATION AND GLOBAL SETTINGS OK!");
    }
    setup.TestTag.clear();
}

void StartAcknowledgementTimer(CoreState& state) {
    state.midiSetup.CAPTimer = true;
    Changed(state);
}

void StopAcknowledgementTimer(CoreState& state) {
    state.midiSetup.CAPTimer = false;
    Changed(state);
}

void AcknowledgementTimeOut(CoreState& state) {
    BundleSendState& bundle = state.link.bundle;
    bundle.waiting = false;
    StopAcknowledgementTimer(state);

    int from = std::max(bundle.elementIndex, 0);
    int element = from;
    while (element < static_cast<int>(bundle.pending.size()) &&
           !bundle.pending[static_cast<size_t>(element)])
        ++element;
    // Nothing left to offer: the send ends here, and the user learns that its last element
    // may not have arrived.
    if (element >= static_cast<int>(bundle.pending.size())) {
        EndBundleSend(state, PendingWriteEnd::NoAnswer);
        return;
    }
    bundle.elementIndex = element;

    // The element is shown as the timbre it belongs to, 1..8.
    AskConfirmation(state,
                    "ACK message not received from the Dirodu." + state.NewLine +
                        "Send another element (" + std::to_string(element + 1) + ") anyway?",
                    true, true, false);
    if (state.shell.YesNoAnswer == -1)
        Hooks::Call(state.hooks.SendCombinationWithPrograms, state, element, 0);
    else
        EndBundleSend(state, std::nullopt);
}

void BFSTimerTick(CoreState& state) {
    state.midiSetup.BFSTmr = false;
    Changed(state);
    SendProgramEditBuffer(state);
}

void BFMTimerTick(CoreState& state) {
    state.midiSetup.BFMTmr = false;
    Changed(state);
    SendCombinationEditBuffer(state);
}

void BFOTimerTick(CoreState&) {}

}  // namespace qorvane
