#include "support/link_rig.h"

#include "core/link/midi_ports.h"
#include "core/link/receive_dispatcher.h"

namespace qorvane {

LinkRig::LinkRig(int instrumentChannel) : instrument(instrumentChannel) {
    SetUpModel(state, "99");
    instrument.Connect(transport);
    std::string error;
    transport.OpenInput(MidiInput::Instrument, 0, error);
    transport.OpenOutput(0, error);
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
        std::vector<Bytes> arrived = transport.TakeReceived(MidiInput::Instrument);
        if (arrived.empty() && !noticed) return handed;
        for (const Bytes& message : arrived) {
            if (message.size() < 6) continue;  // channel messages are not the dispatcher's
            ReceiveFromInstrument(state, message);
            ++handed;
        }
    }
}

}  // namespace qorvane
