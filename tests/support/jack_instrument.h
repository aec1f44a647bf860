#pragma once
// The instrument at the far end of a JACK connection, for "Receive All Data" through the real
// JACK transport in the end-to-end test and in the benchmark: what reaches its input is joined
// into messages for the simulated instrument, and its answers leave its output no faster than a
// cable carries them.
#include <chrono>
#include <string>

#include "core/link/midi_stream_assembler.h"
#include "support/in_memory_transport.h"
#include "support/jack_midi_peer.h"
#include "support/simulated_instrument.h"

namespace qorvane {

struct AppState;

class JackInstrument {
  public:
    bool Open(const std::string& name, std::string& error);

    // Hands what has arrived to the instrument and puts its answers on the output. False when
    // an answer did not fit the peer's buffer.
    bool Serve();

    JackMidiPeer peer;
    SimulatedInstrument instrument;
    size_t messagesIn = 0;
    size_t bytesIn = 0;
    size_t bytesOut = 0;
    // The time its answers take to leave: whole cycles of `EventsPerCycle` events each. Just
    // under a cable's time, as an event holds a whole number of bytes.
    double answerSeconds = 0;

  private:
    InMemoryTransport answers_;
    MidiStreamAssembler assembler_;
};

// One receive job through JACK: the time from the first request until its last answer arrived,
// against what the cable needs for every request and answer.
struct JackReceiveRun {
    std::string error;  // empty when the job ran
    bool finished = false;
    // The job's count of damaged answers and requests asked again, and its last line.
    int damagedAnswers = 0;
    int asksAgain = 0;
    std::string lastLine;
    double seconds = 0;
    size_t requests = 0;
    size_t bytesIn = 0;
    size_t bytesOut = 0;
    double answerSeconds = 0;
    double cycleSeconds = 0;
    // Messages the transport reported not sent whole, and the first reason.
    size_t failedSends = 0;
    std::string failure;

    double WireSeconds() const;
    // What each request-and-answer round trip took beyond the requests' time on the cable and
    // the instrument's time to put out its answers.
    double OverheadPerRoundTrip() const;
};

// Opens the system's JACK transport facing `far` (already open), runs receive job `job` on
// `state` (a model set up, its bulk receive hooks installed) as the Receive window does (its
// 100 ms timer, every message through the instrument input's arrival handling, "Small Dumps" as
// `smallDumps` says) until the job is over or `limit` has passed, and closes the transport again.
// A job 35 is over once the global data equal the instrument's.
JackReceiveRun ReceiveThroughJack(AppState& state, JackInstrument& far, const std::string& clientName,
                                  int job, std::chrono::seconds limit, bool smallDumps = true);
// Picks in the program grid through JACK, one every `apart`, program after program: the editor
// is asked for each and must end on the last, equal to the instrument's current program.
struct JackPicksRun {
    std::string error;  // empty when the picks ran
    // Everything settled (nothing awaited or due) and the editor showed the last pick.
    bool finished = false;
    // The editor holds the instrument's current program, the last one picked.
    bool equal = false;
    // From the last pick until the editor first showed its program.
    double lagSeconds = 0;
    // Messages the instrument took (program changes and requests), and the output's suspicions.
    size_t requests = 0;
    size_t suspected = 0;
};

// Opens the system's JACK transport facing `far`, makes `picks` picks in Program play mode as the
// bank grid does (the hidden MIDI window's 100 ms timer, every message through the instrument
// input's arrival handling, the output's reports as the window thread handles them) and waits
// until everything has settled or `limit` has passed.
JackPicksRun PicksThroughJack(AppState& state, JackInstrument& far, const std::string& clientName,
                              int picks, std::chrono::milliseconds apart,
                              std::chrono::seconds limit);

JackReceiveRun ReceiveWholeMemoryThroughJack(AppState& state, JackInstrument& far,
                                             const std::string& clientName,
                                             std::chrono::seconds limit);

}  // namespace qorvane
