#pragma once
// The MIDI transport on a JACK server, written on libjack itself so that nothing is lost between
// the system and the server. One client with two input ports ("instrument", "keyboard") and one
// output port ("out"); the devices are the MIDI ports of the other clients, and opening one
// connects it to ours.
//
// Output: the paced sender hands each piece over a little ahead of its time; the process cycle
// places it in the cycle at the frame of that time, and a piece leaves the queue only when a
// cycle has taken it (a full port buffer keeps it for the next cycle). A message is reported
// suspect, never sent, only when the server may really have lost some of it: on a real-time
// server, a cycle in which this client was not run or an overrun of the server, each while
// pieces of ours were waiting in the server. The server's overrun notice comes late, so it counts
// for the pieces of the last few cycles before it is heard, and a message is reported sent only
// once as many cycles have passed after its last piece. A server in sync mode waits for every
// client, so its late cycles lose nothing and are not reported.
//
// Input: the process cycle only copies the events into a locked ring; a thread of the transport's
// own joins them into messages. A System Exclusive message that surely lost a piece (a ring that
// overflowed, a new F0 before its F7) is handed on cut, so that the receiver can refuse it and
// say so. A cycle that does not start where the last one ended may follow one this client
// missed, or cycles the whole server ran late, which loses nothing: a message under way then is
// joined on and handed on suspect, for the receiver to take only where its length proves it
// whole. A cycle whose frame time stood still or went back cuts the message, as what it reads may
// repeat what came before, and so does one that ran on into the next, as the other clients may
// have written their ports again while it read them.
#include <array>
#include <jack/ringbuffer.h>

#include <atomic>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <optional>
#include <semaphore>
#include <string>
#include <thread>
#include <vector>

#include "core/link/midi_stream_assembler.h"
#include "core/link/midi_transport.h"
#include "core/link/paced_sender.h"

typedef struct _jack_client jack_client_t;
typedef struct _jack_port jack_port_t;

namespace qorvane {

struct JackTransportOptions {
    // The client's name; ports of clients whose name begins with it are left out of the lists.
    std::string clientName = "DU Sondrel";
    double bytesPerSecond = kMidiCableBytesPerSecond;
};

// The cycles an overrun notice may concern, counted back from the one it is heard in: a piece is
// read in the cycle that placed it or, by a client that runs before ours, in the next, and the
// notice mostly comes after one more.
inline constexpr uint64_t kOverrunNoticeCycles = 3;
// Whether the last piece, placed in cycle `lastOutputCycle` (counted from 1; 0 for none), lies
// within the last `window` cycles once `cyclesDone` cycles have run.
bool OutputWithin(uint64_t lastOutputCycle, uint64_t cyclesDone, uint64_t window);

class JackTransport : public MidiTransport {
  public:
    explicit JackTransport(JackTransportOptions options = {});
    ~JackTransport() override;

    JackTransport(const JackTransport&) = delete;
    JackTransport& operator=(const JackTransport&) = delete;

    // The name of the output list's entry 0.
    std::string VirtualOutputName() const;
    // Seconds one cycle of the server takes; 0 without a server.
    double CycleSeconds();
    // The overruns that may have cost the output data since the client joined the server.
    uint64_t Overruns() const { return overruns_.load(); }

    std::string SystemError() override;
    std::vector<std::string> InputDeviceNames() override;
    std::vector<std::string> OutputDeviceNames() override;
    bool OpenInput(MidiInput input, int device, std::string& error) override;
    void CloseInput(MidiInput input) override;
    bool OpenOutput(int device, std::string& error) override;
    void CloseOutput() override;
    void SendShortMessage(uint8_t status, uint8_t data1, uint8_t data2) override;
    void SendSysEx(const Bytes& message) override;
    bool SendPending() override;
    std::vector<ReceivedMessage> TakeReceived(MidiInput input) override;

    // Blocks until everything queued has left the port.
    void WaitUntilSent();

  private:
    struct Input {
        jack_port_t* port = nullptr;
        jack_ringbuffer_t* ring = nullptr;
        std::atomic<bool> open{false};
        // Set by the cycle when events were lost or may be torn (an event that did not fit the
        // ring, a cycle that ran into the next); a sure gap mark follows.
        bool gapDue = false;
        std::string connectedTo;
        // Delivery thread only.
        MidiStreamAssembler assembler;
        std::atomic<bool> restart{false};
        // Delivery thread -> window thread.
        std::mutex mutex;
        std::deque<ReceivedMessage> received;
    };

    bool EnsureClient();
    void CloseClient();
    std::vector<std::string> OtherPorts(unsigned long flags);
    Input& InputOf(MidiInput input) { return *inputs_[input == MidiInput::Keyboard ? 1 : 0]; }

    // The process cycle and the server's notices.
    static int Process(uint32_t frames, void* self);
    static int XRun(void* self);
    static void ShutDown(void* self);
    void Cycle(uint32_t frames);
    // Pieces of ours were placed in the server's port buffers within the last `window` cycles
    // (1: the current one or the last).
    bool OutputInServer(uint64_t window) const;
    // What the input makes of a cycle that did not follow the last one.
    enum class InputGap { None, Suspected, Sure };
    bool TakeInput(Input& input, MidiInput which, uint32_t frames, InputGap gap);
    void PutOutput(uint32_t frames, uint32_t start);

    // The paced sender's side of the output.
    std::string WritePiece(const Bytes& piece, PacingClock::TimePoint leaves);
    std::optional<std::string> Settled();
    // Waits for the next cycle; false when cycles have stopped for too long.
    bool AwaitCycle(uint64_t& lastCycle, std::chrono::steady_clock::time_point& lastProgress);

    void Deliver();

    JackTransportOptions options_;
    std::mutex clientMutex_;
    jack_client_t* client_ = nullptr;
    std::string clientError_;
    std::atomic<bool> shutDown_{false};

    std::array<std::unique_ptr<Input>, 2> inputs_;
    jack_port_t* out_ = nullptr;
    jack_ringbuffer_t* outgoing_ = nullptr;
    std::atomic<bool> outputOpen_{false};
    std::string outputConnectedTo_;

    // Counted by the cycle and the server's notices; read by the sender.
    std::atomic<uint64_t> cycles_{0};
    std::atomic<uint64_t> overruns_{0};
    std::atomic<uint64_t> accepted_{0};
    // The cycle (counted from 1) in which the output last placed a piece in the server; 0 none.
    std::atomic<uint64_t> lastOutputCycle_{0};
    // Set when the client joins: only a real-time server drops what a late client missed.
    std::atomic<bool> realtime_{false};
    std::counting_semaphore<> cycleDone_{0};
    std::counting_semaphore<> inputArrived_{0};
    // The cycle's own: the frame its last cycle started at.
    uint32_t lastCycleStart_ = 0;
    uint32_t lastCycleFrames_ = 0;
    bool cycleSeen_ = false;
    // Frames counted without wrapping: this cycle's first, and the first the cable is free at.
    uint64_t cycleFrame_ = 0;
    double wireFreeFrame_ = 0;
    double framesPerByte_ = 15.36;

    // Sender thread only.
    uint64_t handed_ = 0;
    uint64_t overrunsSeen_ = 0;
    bool idle_ = true;
    std::optional<uint64_t> settleFrom_;
    uint64_t settleCycle_ = 0;
    std::chrono::steady_clock::time_point settleProgress_{};

    std::atomic<bool> stopDelivery_{false};
    std::thread delivery_;
    std::unique_ptr<PacedSender> sender_;
};

}  // namespace qorvane
