#pragma once
// A JACK client that stands for the instrument in end-to-end tests of the MIDI transport: one
// MIDI input and one MIDI output port, every JACK MIDI event seen with the time it arrived, and
// events sent as given, each as one JACK event. Its real-time cycle takes no lock: a cycle that
// waited for the test's thread on a busy machine would lose MIDI data.
#include <jack/ringbuffer.h>

#include <atomic>
#include <chrono>
#include <semaphore>
#include <string>
#include <vector>

#include "core/bytes.h"

typedef struct _jack_client jack_client_t;
typedef struct _jack_port jack_port_t;

namespace qorvane {

class JackMidiPeer {
  public:
    using Clock = std::chrono::steady_clock;
    struct Event {
        Clock::time_point at;
        // When the event stands in the server's own time: seconds of frames since the peer
        // joined. A cable plays events by this time; cycles that run late and then close
        // together move `at` but not this.
        double frameSeconds = 0;
        Bytes bytes;
    };

    JackMidiPeer();
    ~JackMidiPeer();
    JackMidiPeer(const JackMidiPeer&) = delete;
    JackMidiPeer& operator=(const JackMidiPeer&) = delete;

    // Joins the running JACK server (never starts one); false with the reason when there is
    // none.
    bool Open(const std::string& name, std::string& error);

    // Full port names ("client:port") of its input and output.
    std::string InputPortName() const;
    std::string OutputPortName() const;
    // Connects two ports of any clients.
    bool Connect(const std::string& from, const std::string& to);
    // Seconds one JACK cycle takes.
    double CycleSeconds() const;
    // Whether the server runs in real time (else in sync mode), and its period in frames,
    // which a client may change for every client of the server.
    bool Realtime() const;
    uint32_t PeriodFrames() const;
    bool SetPeriodFrames(uint32_t frames);
    // Holds its next cycle up for this long, as a client that misses its deadline does: a
    // real-time server overruns, a server in sync mode waits for it.
    void HoldUpNextCycle(std::chrono::microseconds time);

    // Events it puts out in one cycle at most.
    static constexpr int EventsPerCycle = 8;

    // Queues events to go out on its output, a few in each cycle. Returns false when they do
    // not fit the peer's buffer (1 MiB).
    bool Send(const std::vector<Bytes>& events);

    // Blocks until `bytes` bytes have arrived in all (counting since the last TakeReceived),
    // or the timeout has passed.
    bool WaitForBytes(size_t bytes, std::chrono::milliseconds timeout);
    std::vector<Event> TakeReceived();

  private:
    static int Process(uint32_t frames, void* self);
    void Cycle(uint32_t frames);
    void Collect();

    jack_client_t* client_ = nullptr;
    jack_port_t* in_ = nullptr;
    jack_port_t* out_ = nullptr;
    // Real-time cycle -> test thread, and back; each holds records of a header and the bytes.
    jack_ringbuffer_t* incoming_ = nullptr;
    jack_ringbuffer_t* outgoing_ = nullptr;
    std::counting_semaphore<> arrived_{0};
    std::atomic<int64_t> holdUpMicroseconds_{0};
    // The cycle's own: frames counted without wrapping.
    uint32_t lastStart_ = 0;
    uint64_t frames_ = 0;
    bool started_ = false;
    double sampleRate_ = 48000;

    // Test thread only.
    std::vector<Event> received_;
    size_t receivedBytes_ = 0;
};

}  // namespace qorvane
