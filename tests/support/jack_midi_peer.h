#pragma once
// A JACK client that stands for the instrument in end-to-end tests of the MIDI transport: one
// MIDI input and one MIDI output port, every JACK MIDI event seen with the time it arrived, and
// events sent as given, each as one JACK event.
#include <chrono>
#include <condition_variable>
#include <deque>
#include <mutex>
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
        Bytes bytes;
    };

    JackMidiPeer() = default;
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

    // Queues events to go out on its output, at most `perCycle` in one cycle.
    void Send(std::vector<Bytes> events, size_t perCycle = 8);
    // Blocks until everything queued has gone out or the timeout has passed.
    bool WaitUntilSent(std::chrono::milliseconds timeout);

    // Blocks until `bytes` bytes have arrived in all (counting since the last TakeReceived),
    // or the timeout has passed.
    bool WaitForBytes(size_t bytes, std::chrono::milliseconds timeout);
    std::vector<Event> TakeReceived();

  private:
    static int Process(uint32_t frames, void* self);
    void Cycle(uint32_t frames);

    jack_client_t* client_ = nullptr;
    jack_port_t* in_ = nullptr;
    jack_port_t* out_ = nullptr;

    std::mutex mutex_;
    std::condition_variable changed_;
    std::deque<Bytes> outgoing_;
    size_t perCycle_ = 8;
    std::vector<Event> received_;
    size_t receivedBytes_ = 0;
};

}  // namespace qorvane
