#pragma once
// The system and a simulated instrument joined by an in-memory transport, ports open and on
// line. `Pump` plays the output's notices (a suspected send, "sent") and the input's
// message-arrived event: it hands everything the output reported and the instrument answered
// to the system, until nothing more arrives.
#include <string>
#include <vector>

#include "app/app_state.h"
#include "support/in_memory_transport.h"
#include "support/simulated_instrument.h"

namespace qorvane {

struct LinkRig {
    // The instrument listens and answers on its global channel `instrumentChannel`.
    explicit LinkRig(int instrumentChannel = 0);
    // Returns the number of System Exclusive messages handed to the system.
    int Pump();
    // What the system sent since the last call, in order: a System Exclusive message by its
    // function byte, a mode change with its mode ("4E 03"), a short message by its status byte
    // ("B0", "C0").
    std::vector<std::string> TakeSent();
    // The instrument is in `mode` and the system knows it, as after its answer to a mode
    // request: what the system sends in that mode goes out without a mode change first.
    void InMode(int mode) {
        instrument.mode = mode;
        state.link.ModeTold = mode;
    }

    // Set: `Pump` hands what arrived to the input's message-arrived handling, which judges cut
    // and suspect messages as the program does (each handling counts as one message).
    bool throughInput = false;

    AppState state;
    InMemoryTransport transport;
    SimulatedInstrument instrument;
};

}  // namespace qorvane
