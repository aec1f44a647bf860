#include "core/link/midi_ports.h"

#include <exception>

#include "core/core_state.h"
#include "core/link/bulk_receive.h"
#include "core/link/bulk_transmit.h"
#include "core/link/message_lengths.h"
#include "core/link/midi_stream_assembler.h"
#include "core/link/output_suspicions.h"
#include "core/link/receive_dispatcher.h"
#include "core/link/sysex_messages.h"
#include "core/link/sysex_senders.h"
#include "core/model/value_formatters.h"
#include "core/shell/messages.h"
#include "core/shell/status_bar.h"

namespace qorvane {
namespace {

constexpr int kMidiSystemUnavailable = 1;

void ShowInterfaceNotSet(CoreState& state, const std::string& tag) {
    ShowMessage(state, tag + state.NewLine + "Interface could not be set!");
}

// A number as the message texts write it: one leading blank when it is not negative.
std::string NumberText(int n) {
    return (n >= 0 ? " " : "") + std::to_string(n);
}

// A channel voice message (80h-EFh). Everything else that is short (a System Exclusive message
// of a few bytes, system common) would reach the instrument as a broken message.
bool IsChannelMessage(const Bytes& message) {
    const uint8_t status = GetByte(message, 1);
    return status >= 0x80 && status < 0xF0;
}

// Whether something waits for an acknowledgement or refusal of a dump: a synchronised or timed
// transmit, a combination written with its programs, the second write of an exchange, a
// synchronised list transmit.
bool AcknowledgementAwaited(const CoreState& state) {
    const TransmitAllState& t = state.bulk.transmit;
    const LinkState& link = state.link;
    return (t.WindowOpen && (t.AwaitingAck || !t.Unanswered.empty())) || link.bundle.waiting ||
           link.PendingProgramWrite.pending || link.PendingCombinationWrite.pending ||
           link.ListTransmitSyncFlag;
}

// A message the input suspected of a loss is taken only where nothing else can have been joined
// into it: whole, and the very answer something waits for (a dump asked for, an acknowledgement
// while a dump waits for one, the mode while a mode request is out).
bool TakenThoughSuspect(const CoreState& state, const Bytes& message) {
    using namespace SysExFunction;
    if (!ProvenWhole(state, message)) return false;
    const LinkState::AwaitedModeAnswers& modes = state.link.ModeAnswersAwaited;
    switch (GetByte(message, 5)) {
        case DataLoadCompleted:
        case DataLoadError:
            return AcknowledgementAwaited(state);
        case ModeData:
            return modes.uncounted || modes.stale + modes.fresh > 0;
        default:
            return IsAwaitedAnswer(state, message);
    }
}

void TakeFromTransport(CoreState& state, MidiInputControl& control) {
    if (!state.link.Transport) return;
    for (ReceivedMessage& message : state.link.Transport->TakeReceived(control.Input)) {
        control.Queued.push_back(std::move(message));
    }
}

// Marks the control as draining for as long as it lives.
class DrainScope {
  public:
    explicit DrainScope(MidiInputControl& control) : control_(control) { control_.Draining = true; }
    ~DrainScope() { control_.Draining = false; }
    DrainScope(const DrainScope&) = delete;
    DrainScope& operator=(const DrainScope&) = delete;

  private:
    MidiInputControl& control_;
};

void SendThru(CoreState& state, uint8_t status, uint8_t data1, uint8_t data2) {
    // The thru ignores OffLineFlag: it is the user's playing, not the system's data.
    if (state.link.Transport) state.link.Transport->SendShortMessage(status, data1, data2);
}

}  // namespace

const char* const NoMidiInputText =
    "No MIDI input was found on this computer.\r\n"
    "Connect the instrument's MIDI OUT to a MIDI interface of this computer (or its USB cable), "
    "then choose that input in Midi Setup (F2).";

void TellNoMidiInput(CoreState& state) {
    if (state.midi.NoInputTold) return;
    state.midi.NoInputTold = true;
    ShowMessage(state, NoMidiInputText);
}

void OpenMidiInput(CoreState& state, MidiInputControl& control, int device) {
    control.DeviceID = device;
    std::string error;
    if (state.link.Transport && state.link.Transport->OpenInput(control.Input, device, error)) {
        control.State = 1;
        return;
    }
    control.State = 0;
    if (state.link.Transport && state.link.Transport->InputDeviceNames().empty())
        TellNoMidiInput(state);
    else
        ShowInterfaceNotSet(state, control.Tag);
}

void CloseMidiInput(CoreState& state, MidiInputControl& control) {
    if (control.State < 1) return;
    if (state.link.Transport) state.link.Transport->CloseInput(control.Input);
    control.State = 0;
}

void OpenMidiOutput(CoreState& state, MidiOutputControl& control, int listIndex) {
    control.DeviceID = listIndex - 1;
    std::string error;
    if (state.link.Transport && state.link.Transport->OpenOutput(control.DeviceID, error)) {
        control.State = 1;
        return;
    }
    control.State = 0;
    ShowInterfaceNotSet(state, control.Tag);
}

void CloseMidiOutput(CoreState& state, MidiOutputControl& control) {
    if (control.DeviceID != -1 && control.State < 1) return;
    if (state.link.Transport) state.link.Transport->CloseOutput();
    control.State = 0;
}

void CloseMidiPorts(CoreState& state) {
    CloseMidiInput(state, state.midi.MidiInX);
    CloseMidiInput(state, state.midi.MIDIkbd);
    CloseMidiOutput(state, state.midi.MidiOutX[0]);
}

void OpenMidiPorts(CoreState& state) {
    Settings& settings = state.settings;
    // Nothing is sent while the ports change; when the MIDI system itself fails the system
    // stays off line. The ports opened again may lead to another instrument, or to one switched
    // off and on meanwhile, which starts in a play mode: the mode told before does not stand,
    // nor do the answers awaited from it.
    state.OffLineFlag = true;
    ForgetModeTold(state);
    ForgetAwaitedAnswers(state);
    try {
        CloseMidiPorts(state);
        if (!state.link.Transport) {
            throw MidiInterfaceError{kMidiSystemUnavailable, "There is no MIDI transport."};
        }
        if (std::string why = state.link.Transport->SystemError(); !why.empty()) {
            TellNoMidiSystem(state, why);
            return;
        }
        OpenMidiInput(state, state.midi.MidiInX, settings.SysExInputDevice);
        if (settings.KeyboardInputActivate == 1 &&
            settings.KeyboardInputDevice != settings.SysExInputDevice) {
            OpenMidiInput(state, state.midi.MIDIkbd, settings.KeyboardInputDevice);
        } else if (settings.KeyboardInputActivate != 0) {
            settings.KeyboardInputActivate = 0;
            Hooks::Call(state.hooks.KeyboardActivateUnchecked, state);
        }
        OpenMidiOutput(state, state.midi.MidiOutX[0], settings.OutputDevice);
        state.OffLineFlag = false;
    } catch (const MidiInterfaceError& e) {
        ShowMessage(state, "Midi Interface could not be set!" + state.NewLine + "Error # " +
                               NumberText(e.Number) + "\r" + e.Description + state.NewLine +
                               "Midi Interface is not setup or available at this time");
    } catch (const std::exception& e) {
        ShowMessage(state, "Midi Interface could not be set!" + state.NewLine + "Error # " +
                               NumberText(0) + "\r" + e.what() + state.NewLine +
                               "Midi Interface is not setup or available at this time");
    }
}

void MidiInXMessagesArrived(CoreState& state) {
    MidiInputControl& in = state.midi.MidiInX;
    TakeFromTransport(state, in);
    if (!in.Enabled || in.Draining) return;
    DrainScope draining(in);
    while (!in.Queued.empty()) {
        const ReceivedMessage received = std::move(in.Queued.front());
        in.Queued.pop_front();
        const Bytes& message = received.bytes;
        try {
            // Cut, it lost a piece on the way; suspect, it may have. Nothing of either is
            // taken, but the awaited answer whole.
            if (IsCutMessage(message) ||
                (received.suspect && !TakenThoughSuspect(state, message))) {
                if (!state.OffLineFlag) RefuseReceivedDump(state, message);
            } else if (message.size() < 6) {
                if (state.settings.KeyboardLocalSwitch == 1 && IsChannelMessage(message)) {
                    SendThru(state, GetByte(message, 1), GetByte(message, 2), GetByte(message, 3));
                }
            } else {
                // Kept in LastReceivedMessage while dispatched, and only while on line.
                if (!state.OffLineFlag) TakeSingleAnswer(state, message);
                ReceiveFromInstrument(state, message);
            }
        } catch (...) {
            // The handling of this message stops; the next one is handled as usual.
            state.link.LastReceivedMessage.clear();
        }
    }
}

void MIDIkbdMessagesArrived(CoreState& state) {
    MidiInputControl& in = state.midi.MIDIkbd;
    const MidiPorts& midi = state.midi;
    const Settings& settings = state.settings;
    TakeFromTransport(state, in);
    if (!in.Enabled || in.Draining) return;
    DrainScope draining(in);
    bool read = false;
    int lastData2 = 0;
    while (!in.Queued.empty()) {
        const Bytes message = std::move(in.Queued.front().bytes);
        in.Queued.pop_front();
        if (!IsChannelMessage(message)) continue;
        try {
            int status = GetByte(message, 1);
            const int data1 = GetByte(message, 2);
            const int data2 = GetByte(message, 3);
            read = true;
            lastData2 = data2;
            if (settings.RemoteControllerNumber > 0 && status == 0xB0 + settings.KeyboardChannel &&
                data1 == settings.RemoteControllerNumber) {
                Hooks::Call(state.hooks.RemoteControlSlider, state, data2);
                continue;
            }
            if (midi.ChannelThruFlag == 0) status -= status % 16;
            if (midi.NoteStatusFlag == 1) {
                Hooks::Call(state.hooks.SetLevelBar, state, 127, data2);
                SetStatusText(state, StatusPanel::A,
                              "Ext. Kbd Playing Chn: " + std::to_string(status % 16 + 1) +
                                  " Note: " + FormatNoteName(data1));
            }
            SendThru(state, static_cast<uint8_t>(status), static_cast<uint8_t>(data1),
                     static_cast<uint8_t>(data2));
        } catch (...) {
            // As on the instrument's input: this message is dropped, the next one handled.
        }
    }
    if (read && state.JoystickLoadedFlag == -1) {
        Hooks::Call(state.hooks.ShowJoystickLevel, state, lastData2);
    }
}

void MidiOutputError(CoreState& state, const std::string& text) {
    MidiTransport* port = state.link.Transport;
    if (!port) return;
    const std::vector<Bytes> suspected = port->TakeSuspected();
    if (std::string why = port->SystemError(); !why.empty()) {
        TellNoMidiSystem(state, why);
        return;
    }
    if (state.OffLineFlag) return;
    if (state.hooks.TransmitOutputFailed && state.hooks.TransmitOutputFailed(state, text, suspected))
        return;
    if (state.bulk.receive.Awaited.Waiting) return;
    // A request whose answer is awaited is asked again by its wait, in turn and in no mode, if
    // its answer does not come: sent again now, it could bring a second answer, or tell its mode
    // to an instrument the user has moved on.
    std::vector<Bytes> resend = suspected;
    std::erase_if(resend, [&](const Bytes& m) { return AwaitsAnswerTo(state, m); });
    if (resend.empty() && !suspected.empty()) return;
    ResendSuspected(state, text, resend);
}

void MidiOutputSent(CoreState& state) {
    TransmitOutputLeft(state);
    OutputSettled(state);
}

void MidiControlError(CoreState& state, const std::string& tag, const std::string& text) {
    ShowMessage(state, tag + state.NewLine + text);
}

void SetMidiInputsEnabled(CoreState& state, bool enabled) {
    state.midi.MidiInX.Enabled = enabled;
    state.midi.MIDIkbd.Enabled = enabled;
    if (!enabled) return;
    MidiInXMessagesArrived(state);
    MIDIkbdMessagesArrived(state);
}

}  // namespace qorvane
