/*
 * Joins a JACK server as a client with one MIDI input and one MIDI output, and passes events
 * between JACK's process thread and the test's thread. Two ring buffers, one for each direction,
 * carry records of a header and the event's bytes, so neither thread waits for a lock. The cycle
 * stamps and stores what arrives, wakes a waiting test through a semaphore and puts out a few
 * queued events. Open must succeed before the port names are asked for or anything is sent.
 */
#include "support/jack_midi_peer.h"

#include <jack/jack.h>
#include <jack/midiport.h>
#include <jack/ringbuffer.h>

#include <cstring>
#include <thread>

namespace qorvane {
namespace {

// The size of each ring buffer. JACK keeps one byte of a ring free, so at most 1048575 bytes can
// wait in one.
constexpr size_t kBufferBytes = 1 << 20;

struct IncomingHeader {
    int64_t at;      // steady clock, nanoseconds
    uint64_t frame;  // frames since the peer joined
    uint32_t size;
};

}  // namespace

JackMidiPeer::JackMidiPeer()
    : incoming_(jack_ringbuffer_create(kBufferBytes)),
      outgoing_(jack_ringbuffer_create(kBufferBytes)) {
    // The cycle writes and reads these: a page fault there could make it miss its deadline and
    // lose the cycle's events.
    jack_ringbuffer_mlock(incoming_);
    jack_ringbuffer_mlock(outgoing_);
}

JackMidiPeer::~JackMidiPeer() {
    if (client_) {
        // Stops the cycle before anything it uses goes away; the ring buffers can be freed only
        // after that. A client left over from an Open that failed half-way is closed here too.
        jack_deactivate(client_);
        jack_client_close(client_);
    }
    jack_ringbuffer_free(incoming_);
    jack_ringbuffer_free(outgoing_);
}

bool JackMidiPeer::Open(const std::string& name, std::string& error) {
    jack_status_t status{};
    client_ = jack_client_open(name.c_str(), JackNoStartServer, &status);
    if (!client_) {
        error = "no JACK server is running (status " + std::to_string(status) + ")";
        return false;
    }
    in_ = jack_port_register(client_, "in", JACK_DEFAULT_MIDI_TYPE, JackPortIsInput, 0);
    out_ = jack_port_register(client_, "out", JACK_DEFAULT_MIDI_TYPE, JackPortIsOutput, 0);
    if (!in_ || !out_) {
        error = "the JACK ports could not be registered";
        return false;
    }
    sampleRate_ = jack_get_sample_rate(client_);
    // Ports, sample rate and callback are all set before activation, as the first cycle may run
    // before jack_activate returns.
    jack_set_process_callback(client_, &JackMidiPeer::Process, this);
    if (jack_activate(client_) != 0) {
        error = "the JACK client could not be activated";
        return false;
    }
    return true;
}

std::string JackMidiPeer::InputPortName() const {
    return jack_port_name(in_);
}
std::string JackMidiPeer::OutputPortName() const {
    return jack_port_name(out_);
}

bool JackMidiPeer::Connect(const std::string& from, const std::string& to) {
    // Also false when the two ports are already connected, as JACK reports that with a nonzero
    // code.
    return jack_connect(client_, from.c_str(), to.c_str()) == 0;
}

double JackMidiPeer::CycleSeconds() const {
    // Asked afresh on each call, since the period can change while the client runs. 1024 frames at
    // 48000 Hz give 21.3 ms.
    return static_cast<double>(jack_get_buffer_size(client_)) / jack_get_sample_rate(client_);
}

bool JackMidiPeer::Realtime() const {
    return jack_is_realtime(client_) != 0;
}

uint32_t JackMidiPeer::PeriodFrames() const {
    return jack_get_buffer_size(client_);
}

bool JackMidiPeer::SetPeriodFrames(uint32_t frames) {
    return jack_set_buffer_size(client_, frames) == 0;
}

void JackMidiPeer::HoldUpNextCycle(std::chrono::microseconds time) {
    // Waits for the next cycle to pick it up; a second call before then replaces the first.
    holdUpMicroseconds_ = time.count();
}

bool JackMidiPeer::Send(const std::vector<Bytes>& events) {
    size_t total = 0;
    for (const Bytes& e : events) total += sizeof(uint32_t) + e.size();
    // Checked for all events together, so either the whole list is queued or none of it. Three
    // events of 8 bytes need 3 * (4 + 8) = 36 bytes. The cycle only takes bytes out, so the space
    // found here cannot shrink before the writes, as long as a single thread sends.
    if (jack_ringbuffer_write_space(outgoing_) < total) return false;
    for (const Bytes& e : events) {
        const uint32_t size = static_cast<uint32_t>(e.size());
        jack_ringbuffer_write(outgoing_, reinterpret_cast<const char*>(&size), sizeof size);
        jack_ringbuffer_write(outgoing_, e.data(), e.size());
    }
    return true;
}

void JackMidiPeer::Collect() {
    // The cycle writes a record's header and its bytes one after the other: a record is taken
    // only once both are in, or the reader would read the next header out of the bytes.
    IncomingHeader header;
    // Peeking leaves the header in the ring, so a record that is not complete yet is found again
    // from its start on the next call.
    while (jack_ringbuffer_peek(incoming_, reinterpret_cast<char*>(&header), sizeof header) ==
               sizeof header &&
           jack_ringbuffer_read_space(incoming_) >= sizeof header + header.size) {
        jack_ringbuffer_read_advance(incoming_, sizeof header);
        Bytes bytes(header.size, '\0');
        jack_ringbuffer_read(incoming_, bytes.data(), header.size);
        received_.push_back({Clock::time_point(std::chrono::nanoseconds(header.at)),
                             static_cast<double>(header.frame) / sampleRate_, bytes});
        receivedBytes_ += header.size;
    }
}

bool JackMidiPeer::WaitForBytes(size_t bytes, std::chrono::milliseconds timeout) {
    const auto deadline = Clock::now() + timeout;
    for (;;) {
        Collect();
        if (receivedBytes_ >= bytes) return true;
        // A permit means that some cycle stored events, perhaps ones already collected, so the
        // loop counts again after each. Once the time is up, a last collection picks up what came
        // in at the end.
        if (!arrived_.try_acquire_until(deadline)) {
            Collect();
            return receivedBytes_ >= bytes;
        }
    }
}

std::vector<JackMidiPeer::Event> JackMidiPeer::TakeReceived() {
    Collect();
    receivedBytes_ = 0;
    // The move leaves the list empty, in step with the byte count set to 0 above.
    return std::move(received_);
}

int JackMidiPeer::Process(uint32_t frames, void* self) {
    static_cast<JackMidiPeer*>(self)->Cycle(frames);
    return 0;
}

void JackMidiPeer::Cycle(uint32_t frames) {
    // The exchange takes the request and clears it in one step, so it delays a single cycle.
    if (const int64_t holdUp = holdUpMicroseconds_.exchange(0); holdUp > 0)
        std::this_thread::sleep_for(std::chrono::microseconds(holdUp));
    // Read after the hold-up, so a late cycle shows in the arrival time. The cycle's events all
    // share this time.
    const int64_t now =
        std::chrono::duration_cast<std::chrono::nanoseconds>(Clock::now().time_since_epoch())
            .count();
    const uint32_t start = jack_last_frame_time(client_);
    // JACK's frame time is 32 bits wide and wraps, but the unsigned difference stays right: from
    // 4294967000 to 728 is 1024 frames. The first cycle has no earlier start to compare with and
    // counts as 0.
    frames_ = started_ ? frames_ + (start - lastStart_) : 0;
    lastStart_ = start;
    started_ = true;
    void* inBuffer = jack_port_get_buffer(in_, frames);
    void* outBuffer = jack_port_get_buffer(out_, frames);
    // The output buffer has to be cleared in each cycle before events are reserved in it, even
    // when there is nothing to send.
    jack_midi_clear_buffer(outBuffer);

    bool arrived = false;
    const uint32_t count = jack_midi_get_event_count(inBuffer);
    for (uint32_t i = 0; i < count; ++i) {
        jack_midi_event_t event;
        if (jack_midi_event_get(&event, inBuffer, i) != 0) continue;
        const IncomingHeader header{now, frames_ + event.time, static_cast<uint32_t>(event.size)};
        // A record goes in whole or not at all, or the reader would lose its place in the ring.
        if (jack_ringbuffer_write_space(incoming_) < sizeof header + event.size) break;
        jack_ringbuffer_write(incoming_, reinterpret_cast<const char*>(&header), sizeof header);
        jack_ringbuffer_write(incoming_, reinterpret_cast<const char*>(event.buffer), event.size);
        arrived = true;
    }
    // One permit for the whole cycle, given after its records are in the ring.
    if (arrived) arrived_.release();

    for (int n = 0; n < EventsPerCycle; ++n) {
        uint32_t size = 0;
        // The size is only peeked at, so if the port buffer has no room the record stays whole for
        // the next cycle.
        if (jack_ringbuffer_peek(outgoing_, reinterpret_cast<char*>(&size), sizeof size) !=
                sizeof size ||
            jack_ringbuffer_read_space(outgoing_) < sizeof size + size) {
            break;
        }
        jack_midi_data_t* data = jack_midi_event_reserve(outBuffer, 0, size);
        if (!data) break;  // this cycle is full: the rest goes in the next one
        jack_ringbuffer_read_advance(outgoing_, sizeof size);
        jack_ringbuffer_read(outgoing_, reinterpret_cast<char*>(data), size);
    }
}

}  // namespace qorvane
