/*
 * Joins a system state to a simulated instrument over an in-memory transport and moves the traffic
 * between them on demand. The constructor wires the two ends and opens the ports. Pump alternates
 * output notices and input until one pass finds neither, since handling a message may cause
 * further sends. TakeSent empties the transport's sent list into short hex strings.
 */
#include "support/link_rig.h"

#include <cstdio>

#include "core/link/bulk_receive.h"
#include "core/link/midi_ports.h"
#include "core/link/receive_dispatcher.h"
#include "core/link/sysex_messages.h"

namespace qorvane {

LinkRig::LinkRig(int instrumentChannel) : instrument(instrumentChannel) {
    SetUpModel(state, "99");
    instrument.Connect(transport);
    std::string error;
    transport.OpenInput(MidiInput::Instrument, 0, error);
    transport.OpenOutput(0, error);
    // The state keeps the address of this rig's own member, so a copied rig's state would still
    // point at the first rig's transport.
    state.link.Transport = &transport;
}

int LinkRig::Pump() {
    int handed = 0;
    for (;;) {
        // The output's notices of what was sent come first, one at a time, as events would.
        bool noticed = false;
        while (transport.NextOutputNotice([this](const std::string& why) { MidiOutputError(state, why); },
                                          [this] { MidiOutputSent(state); }))
            noticed = true;
        if (throughInput) {
            if (!transport.Waiting(MidiInput::Instrument) && !noticed) return handed;
            MidiInXMessagesArrived(state);
            ++handed;
            continue;
        }
        std::vector<ReceivedMessage> arrived = transport.TakeReceived(MidiInput::Instrument);
        if (arrived.empty() && !noticed) return handed;
        for (const auto& [message, suspect] : arrived) {
            // The shortest message with a function has six bytes: F0, three header bytes, the
            // function, F7.
            if (message.size() < 6) continue;  // channel messages are not the dispatcher's
            // As the input takes a whole message: the answer awaited that it is has come.
            if (!state.OffLineFlag) TakeSingleAnswer(state, message);
            ReceiveFromInstrument(state, message);
            ++handed;
        }
    }
}

std::vector<std::string> LinkRig::TakeSent() {
    std::vector<std::string> sent;
    for (const Bytes& m : transport.Sent()) {
        char text[8];
        // Byte positions count from 1: F0 42 30 63 4E 03 F7 gives "4E 03".
        if (GetByte(m, 1) != 0xF0)
            std::snprintf(text, sizeof text, "%02X", GetByte(m, 1));
        else if (GetByte(m, 5) == SysExFunction::ModeChange)
            std::snprintf(text, sizeof text, "%02X %02X", GetByte(m, 5), GetByte(m, 6));
        else
            std::snprintf(text, sizeof text, "%02X", GetByte(m, 5));
        sent.push_back(text);
    }
    transport.ClearSent();
    return sent;
}

}  // namespace qorvane
