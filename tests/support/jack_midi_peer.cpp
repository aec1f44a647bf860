#include "support/jack_midi_peer.h"

#include <jack/jack.h>
#include <jack/midiport.h>

namespace qorvane {

JackMidiPeer::~JackMidiPeer() {
    if (client_) {
        jack_deactivate(client_);
        jack_client_close(client_);
    }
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
    return jack_connect(client_, from.c_str(), to.c_str()) == 0;
}

double JackMidiPeer::CycleSeconds() const {
    return static_cast<double>(jack_get_buffer_size(client_)) / jack_get_sample_rate(client_);
}

void JackMidiPeer::Send(std::vector<Bytes> events, size_t perCycle) {
    std::lock_guard lock(mutex_);
    perCycle_ = perCycle;
    for (Bytes& e : events) outgoing_.push_back(std::move(e));
}

bool JackMidiPeer::WaitUntilSent(std::chrono::milliseconds timeout) {
    std::unique_lock lock(mutex_);
    return changed_.wait_for(lock, timeout, [this] { return outgoing_.empty(); });
}

bool JackMidiPeer::WaitForBytes(size_t bytes, std::chrono::milliseconds timeout) {
    std::unique_lock lock(mutex_);
    return changed_.wait_for(lock, timeout, [&] { return receivedBytes_ >= bytes; });
}

std::vector<JackMidiPeer::Event> JackMidiPeer::TakeReceived() {
    std::lock_guard lock(mutex_);
    receivedBytes_ = 0;
    return std::move(received_);
}

int JackMidiPeer::Process(uint32_t frames, void* self) {
    static_cast<JackMidiPeer*>(self)->Cycle(frames);
    return 0;
}

void JackMidiPeer::Cycle(uint32_t frames) {
    const auto now = Clock::now();
    void* inBuffer = jack_port_get_buffer(in_, frames);
    void* outBuffer = jack_port_get_buffer(out_, frames);
    jack_midi_clear_buffer(outBuffer);

    bool changed = false;
    {
        std::lock_guard lock(mutex_);
        const uint32_t count = jack_midi_get_event_count(inBuffer);
        for (uint32_t i = 0; i < count; ++i) {
            jack_midi_event_t event;
            if (jack_midi_event_get(&event, inBuffer, i) != 0) continue;
            received_.push_back(
                {now, Bytes(reinterpret_cast<const char*>(event.buffer), event.size)});
            receivedBytes_ += event.size;
            changed = true;
        }
        for (size_t n = 0; n < perCycle_ && !outgoing_.empty(); ++n) {
            const Bytes& e = outgoing_.front();
            if (jack_midi_max_event_size(outBuffer) < e.size()) break;
            jack_midi_event_write(outBuffer, 0, reinterpret_cast<const jack_midi_data_t*>(e.data()),
                                  e.size());
            outgoing_.pop_front();
            changed = true;
        }
    }
    if (changed) changed_.notify_all();
}

}  // namespace qorvane
