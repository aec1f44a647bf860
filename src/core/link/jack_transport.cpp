#include "core/link/jack_transport.h"

#include <jack/jack.h>
#include <jack/midiport.h>
#include <jack/ringbuffer.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <chrono>
#include <cstring>

namespace qorvane {
namespace {

using Steady = std::chrono::steady_clock;
using namespace std::chrono_literals;

// What the rings hold: the inputs' 84 s of a cable each, the output's several seconds.
constexpr size_t kInputRingBytes = 256 * 1024;
constexpr size_t kOutputRingBytes = 64 * 1024;
// How far ahead of its time a piece is handed to the cycle, so that a late sender thread on a
// busy machine never holds the cable up.
constexpr auto kLead = 500ms;
// A server that runs no cycle for this long has stopped (a server in sync mode may hold a
// cycle for a slow client for seconds).
constexpr auto kStalled = 10s;
// The input ring's marks for "events were lost here" and "events may have been lost here".
constexpr uint32_t kGap = 0xFFFFFFFFu;
constexpr uint32_t kSuspectedGap = 0xFFFFFFFEu;

const char* const kOverrunText =
    "The JACK server overran a cycle while the message was leaving; the instrument may not "
    "have received it whole.";
const char* const kStoppedText = "The JACK server has stopped; the message was not sent whole.";
const char* const kStalledText =
    "The JACK server ran no cycle for ten seconds; the message was not sent whole.";

struct PieceHeader {
    uint32_t size;
    jack_time_t leaves;  // microseconds on the server's clock
};

jack_ringbuffer_t* LockedRing(size_t bytes) {
    jack_ringbuffer_t* ring = jack_ringbuffer_create(bytes);
    // The cycle touches these; a page fault there could make it miss its deadline.
    if (ring) jack_ringbuffer_mlock(ring);
    return ring;
}

// What jack_connect returned: connected now, or already before.
bool Connected(int result) {
    return result == 0 || result == EEXIST;
}

bool OwnPort(const std::string& port, const std::string& clientName) {
    return port.compare(0, clientName.size(), clientName) == 0;
}

}  // namespace

bool OutputWithin(uint64_t lastOutputCycle, uint64_t cyclesDone, uint64_t window) {
    return lastOutputCycle != 0 && cyclesDone + 1 - lastOutputCycle <= window;
}

JackTransport::JackTransport(JackTransportOptions options) : options_(std::move(options)) {
    for (auto& input : inputs_) {
        input = std::make_unique<Input>();
        input->ring = LockedRing(kInputRingBytes);
    }
    outgoing_ = LockedRing(kOutputRingBytes);
    delivery_ = std::thread([this] { Deliver(); });
    TimedPort port;
    port.write = [this](const Bytes& piece, PacingClock::TimePoint leaves) {
        return WritePiece(piece, leaves);
    };
    port.lead = kLead;
    port.settled = [this] { return Settled(); };
    sender_ = std::make_unique<PacedSender>(std::move(port), options_.bytesPerSecond);
    sender_->SetSentCallback([this] { NotifySent(); });
    sender_->SetErrorCallback([this](const std::string& text, const std::vector<Bytes>& suspected) {
        NotifyError(text, suspected);
    });
    EnsureClient();
}

JackTransport::~JackTransport() {
    {
        std::lock_guard lock(clientMutex_);
        CloseClient();
    }
    // With the client gone the sender fails whatever it still holds at once.
    sender_.reset();
    stopDelivery_ = true;
    inputArrived_.release();
    delivery_.join();
    for (auto& input : inputs_) jack_ringbuffer_free(input->ring);
    jack_ringbuffer_free(outgoing_);
}

bool JackTransport::EnsureClient() {
    std::lock_guard lock(clientMutex_);
    if (client_ && !shutDown_) return true;
    if (client_) {
        // The server went away; what the sender held has failed by now.
        CloseClient();
        sender_->WaitUntilSent();
        jack_ringbuffer_reset(outgoing_);
    }
    jack_status_t status{};
    jack_client_t* client = jack_client_open(options_.clientName.c_str(), JackNoStartServer, &status);
    if (!client) {
        clientError_ = "No JACK server is running.";
        return false;
    }
    jack_port_t* instrument =
        jack_port_register(client, "instrument", JACK_DEFAULT_MIDI_TYPE, JackPortIsInput, 0);
    jack_port_t* keyboard =
        jack_port_register(client, "keyboard", JACK_DEFAULT_MIDI_TYPE, JackPortIsInput, 0);
    jack_port_t* out = jack_port_register(client, "out", JACK_DEFAULT_MIDI_TYPE, JackPortIsOutput, 0);
    if (!instrument || !keyboard || !out) {
        jack_client_close(client);
        clientError_ = "The JACK server refused the system's MIDI ports.";
        return false;
    }
    inputs_[0]->port = instrument;
    inputs_[1]->port = keyboard;
    out_ = out;
    cycleSeen_ = false;
    wireFreeFrame_ = 0;
    framesPerByte_ = jack_get_sample_rate(client) / options_.bytesPerSecond;
    realtime_ = jack_is_realtime(client) != 0;
    lastOutputCycle_ = 0;
    shutDown_ = false;
    jack_set_process_callback(client, &JackTransport::Process, this);
    jack_set_xrun_callback(client, &JackTransport::XRun, this);
    jack_on_shutdown(client, &JackTransport::ShutDown, this);
    client_ = client;
    if (jack_activate(client) != 0) {
        CloseClient();
        clientError_ = "The JACK server did not start the system's client.";
        return false;
    }
    clientError_.clear();
    return true;
}

void JackTransport::CloseClient() {
    if (!client_) return;
    for (auto& input : inputs_) {
        input->open = false;
        input->connectedTo.clear();
    }
    outputOpen_ = false;
    outputConnectedTo_.clear();
    jack_client_close(client_);
    client_ = nullptr;
    shutDown_ = true;
}

std::string JackTransport::SystemError() {
    if (EnsureClient()) return {};
    std::lock_guard lock(clientMutex_);
    return clientError_;
}

std::string JackTransport::VirtualOutputName() const {
    return options_.clientName + " (virtual output)";
}

double JackTransport::CycleSeconds() {
    if (!EnsureClient()) return 0;
    std::lock_guard lock(clientMutex_);
    return static_cast<double>(jack_get_buffer_size(client_)) / jack_get_sample_rate(client_);
}

// The MIDI ports of the other clients with these flags, in the server's order.
std::vector<std::string> JackTransport::OtherPorts(unsigned long flags) {
    std::vector<std::string> names;
    if (!EnsureClient()) return names;
    std::lock_guard lock(clientMutex_);
    const char** ports = jack_get_ports(client_, nullptr, JACK_DEFAULT_MIDI_TYPE, flags);
    if (!ports) return names;
    const std::string own = jack_get_client_name(client_);
    for (const char** p = ports; *p; ++p) {
        const std::string name = *p;
        if (!OwnPort(name, options_.clientName) && !OwnPort(name, own + ":")) names.push_back(name);
    }
    jack_free(ports);
    return names;
}

std::vector<std::string> JackTransport::InputDeviceNames() {
    return OtherPorts(JackPortIsOutput);
}

std::vector<std::string> JackTransport::OutputDeviceNames() {
    std::vector<std::string> names{VirtualOutputName()};
    for (std::string& name : OtherPorts(JackPortIsInput)) names.push_back(std::move(name));
    return names;
}

bool JackTransport::OpenInput(MidiInput which, int device, std::string& error) {
    if (!EnsureClient()) {
        error = SystemError();
        return false;
    }
    const std::vector<std::string> names = InputDeviceNames();
    if (device < 0 || device >= static_cast<int>(names.size())) {
        error = "There is no MIDI input device " + std::to_string(device) + ".";
        return false;
    }
    CloseInput(which);
    Input& input = InputOf(which);
    std::lock_guard lock(clientMutex_);
    const std::string& from = names[static_cast<size_t>(device)];
    if (!Connected(jack_connect(client_, from.c_str(), jack_port_name(input.port)))) {
        error = "The MIDI input \"" + from + "\" could not be connected.";
        return false;
    }
    input.connectedTo = from;
    input.restart = true;
    input.open = true;
    return true;
}

void JackTransport::CloseInput(MidiInput which) {
    Input& input = InputOf(which);
    std::lock_guard lock(clientMutex_);
    if (!input.open) return;
    input.open = false;
    input.restart = true;
    if (client_ && !shutDown_ && !input.connectedTo.empty())
        jack_disconnect(client_, input.connectedTo.c_str(), jack_port_name(input.port));
    input.connectedTo.clear();
}

bool JackTransport::OpenOutput(int device, std::string& error) {
    if (!EnsureClient()) {
        error = SystemError();
        return false;
    }
    std::string to;
    if (device != -1) {
        const std::vector<std::string> names = OtherPorts(JackPortIsInput);
        if (device < 0 || device >= static_cast<int>(names.size())) {
            error = "There is no MIDI output device " + std::to_string(device) + ".";
            return false;
        }
        to = names[static_cast<size_t>(device)];
    }
    CloseOutput();
    std::lock_guard lock(clientMutex_);
    if (!to.empty() && !Connected(jack_connect(client_, jack_port_name(out_), to.c_str()))) {
        error = "The MIDI output \"" + to + "\" could not be connected.";
        return false;
    }
    outputConnectedTo_ = to;
    outputOpen_ = true;
    return true;
}

void JackTransport::CloseOutput() {
    // Messages sent before the close still leave, as they would have on a synchronous port.
    sender_->WaitUntilSent();
    std::lock_guard lock(clientMutex_);
    outputOpen_ = false;
    if (client_ && !shutDown_ && !outputConnectedTo_.empty())
        jack_disconnect(client_, jack_port_name(out_), outputConnectedTo_.c_str());
    outputConnectedTo_.clear();
}

void JackTransport::SendShortMessage(uint8_t status, uint8_t data1, uint8_t data2) {
    Bytes bytes = ShortMessageBytes(status, data1, data2);
    if (bytes.empty() || !outputOpen_) return;
    sender_->Queue(std::move(bytes));
}

void JackTransport::SendSysEx(const Bytes& message) {
    if (message.empty() || !outputOpen_) return;
    sender_->Queue(message);
}

bool JackTransport::SendPending() {
    return sender_->Pending();
}

void JackTransport::WaitUntilSent() {
    sender_->WaitUntilSent();
}

std::vector<ReceivedMessage> JackTransport::TakeReceived(MidiInput which) {
    Input& input = InputOf(which);
    std::lock_guard lock(input.mutex);
    std::vector<ReceivedMessage> out(std::make_move_iterator(input.received.begin()),
                           std::make_move_iterator(input.received.end()));
    input.received.clear();
    return out;
}

// --- the process cycle: no lock, no allocation, nothing that can wait ---

int JackTransport::Process(uint32_t frames, void* self) {
    static_cast<JackTransport*>(self)->Cycle(frames);
    return 0;
}

int JackTransport::XRun(void* self) {
    auto* transport = static_cast<JackTransport*>(self);
    // The notice says neither which cycle overran nor when: it is heard on a thread that is not
    // real-time, mostly after the next cycle has run, and a piece placed a cycle or two before
    // may be the one lost.
    if (transport->realtime_ && transport->OutputInServer(kOverrunNoticeCycles))
        ++transport->overruns_;
    return 0;
}

bool JackTransport::OutputInServer(uint64_t window) const {
    return OutputWithin(lastOutputCycle_.load(), cycles_.load(), window);
}

void JackTransport::ShutDown(void* self) {
    auto* transport = static_cast<JackTransport*>(self);
    transport->shutDown_ = true;
    transport->cycleDone_.release();
}

void JackTransport::Cycle(uint32_t frames) {
    const uint32_t start = jack_last_frame_time(client_);
    // A cycle this client was not run in, on a real-time server: what arrived then is lost,
    // and what it had put out the cycle before may not have been read. A server in sync mode
    // ran every client in a late cycle; the jump of its frame time loses nothing.
    const uint32_t advanced = start - lastCycleStart_;
    const bool missed = realtime_ && cycleSeen_ && advanced != lastCycleFrames_;
    if (missed && OutputInServer(1)) ++overruns_;
    // For the input a frame time that moved on by other than a period is a mere suspicion: the
    // server's clock moves cycles that run late and then close together. One that stood still
    // (this client run again in the same cycle) or went back may hand over again what an
    // earlier run read, and a copy joined where a piece was lost would keep the message's length.
    const bool repeated = advanced == 0 || advanced >= 0x80000000u;
    const InputGap gap = !missed ? InputGap::None : repeated ? InputGap::Sure : InputGap::Suspected;
    cycleFrame_ = cycleSeen_ ? cycleFrame_ + (start - lastCycleStart_) : start;
    lastCycleStart_ = start;
    lastCycleFrames_ = frames;
    cycleSeen_ = true;
    bool arrived = false;
    for (size_t i = 0; i < inputs_.size(); ++i)
        arrived = TakeInput(*inputs_[i], static_cast<MidiInput>(i), frames, gap) || arrived;
    // The next cycle began while this one read its inputs: the clients before ours may have
    // written their ports again meanwhile, so that what was read is torn. The next cycle cuts
    // the message under way (one that ended in this cycle has been handed on already).
    if (realtime_ && jack_last_frame_time(client_) != start)
        for (auto& input : inputs_) input->gapDue = true;
    if (arrived) inputArrived_.release();
    PutOutput(frames, start);
    ++cycles_;
    cycleDone_.release();
}

bool JackTransport::TakeInput(Input& input, MidiInput which, uint32_t frames, InputGap gap) {
    const bool missed = gap != InputGap::None;
    void* buffer = jack_port_get_buffer(input.port, frames);
    if (!input.open) {
        CountGap(which);  // a closed input starts again from nothing
        return false;
    }
    jack_ringbuffer_t* ring = input.ring;
    bool wrote = false;
    if (missed) CountGap(which);
    if (missed || input.gapDue) {
        if (jack_ringbuffer_write_space(ring) < sizeof kGap) {
            // Not even the mark fits: this cycle's events are lost as well, and the mark goes
            // in first once there is room, so that nothing before the loss joins what follows.
            input.gapDue = true;
            return false;
        }
        // A ring that overflowed lost events for sure; a cycle that ran late may have lost none.
        const uint32_t mark = input.gapDue || gap == InputGap::Sure ? kGap : kSuspectedGap;
        jack_ringbuffer_write(ring, reinterpret_cast<const char*>(&mark), sizeof mark);
        input.gapDue = false;
        wrote = true;
    }
    const uint32_t count = jack_midi_get_event_count(buffer);
    for (uint32_t i = 0; i < count; ++i) {
        jack_midi_event_t event;
        if (jack_midi_event_get(&event, buffer, i) != 0) continue;
        // Counted here, as it reaches the system: the delivery thread may run late on a busy
        // machine, and the line must not seem quiet meanwhile. What the ring cannot hold
        // arrived all the same.
        CountArrived(which, event.buffer, event.size);
        const auto size = static_cast<uint32_t>(event.size);
        if (input.gapDue || jack_ringbuffer_write_space(ring) < sizeof size + size) {
            input.gapDue = true;
            continue;
        }
        jack_ringbuffer_write(ring, reinterpret_cast<const char*>(&size), sizeof size);
        jack_ringbuffer_write(ring, reinterpret_cast<const char*>(event.buffer), size);
        wrote = true;
    }
    return wrote;
}

void JackTransport::PutOutput(uint32_t frames, uint32_t start) {
    void* buffer = jack_port_get_buffer(out_, frames);
    jack_midi_clear_buffer(buffer);
    PieceHeader header;
    while (jack_ringbuffer_peek(outgoing_, reinterpret_cast<char*>(&header), sizeof header) ==
               sizeof header &&
           jack_ringbuffer_read_space(outgoing_) >= sizeof header + header.size) {
        // Its place: the frame of its time, and never before the cable is free in the server's
        // own frames, so that cycles run late and then close together do not crowd it.
        const auto due = static_cast<int32_t>(jack_time_to_frames(client_, header.leaves) - start);
        const double at = std::max({static_cast<double>(cycleFrame_) + std::max(due, 0),
                                    wireFreeFrame_, static_cast<double>(cycleFrame_)});
        const double offset = std::ceil(at - static_cast<double>(cycleFrame_));
        if (offset >= frames) break;  // a later cycle's
        jack_midi_data_t* data =
            jack_midi_event_reserve(buffer, static_cast<uint32_t>(offset), header.size);
        if (!data) break;  // the port buffer is full: the piece stays for the next cycle
        jack_ringbuffer_read_advance(outgoing_, sizeof header);
        jack_ringbuffer_read(outgoing_, reinterpret_cast<char*>(data), header.size);
        wireFreeFrame_ = static_cast<double>(cycleFrame_) + offset + header.size * framesPerByte_;
        ++accepted_;
        lastOutputCycle_ = cycles_.load() + 1;
    }
}

// --- the sender's thread ---

bool JackTransport::AwaitCycle(uint64_t& lastCycle, Steady::time_point& lastProgress) {
    if (shutDown_) return false;
    cycleDone_.try_acquire_for(50ms);
    const uint64_t now = cycles_.load();
    if (now != lastCycle) {
        lastCycle = now;
        lastProgress = Steady::now();
    }
    return !shutDown_ && Steady::now() - lastProgress < kStalled;
}

std::string JackTransport::WritePiece(const Bytes& piece, PacingClock::TimePoint leaves) {
    if (shutDown_) return kStoppedText;
    if (!outputOpen_) return {};
    if (idle_) {
        overrunsSeen_ = overruns_.load();
        idle_ = false;
    }
    if (const uint64_t overruns = overruns_.load(); overruns != overrunsSeen_) {
        overrunsSeen_ = overruns;
        return kOverrunText;
    }
    const auto ahead = std::chrono::duration_cast<std::chrono::microseconds>(leaves - Steady::now());
    const PieceHeader header{static_cast<uint32_t>(piece.size()),
                             jack_get_time() + static_cast<jack_time_t>(std::max<int64_t>(ahead.count(), 0))};
    uint64_t lastCycle = cycles_.load();
    Steady::time_point lastProgress = Steady::now();
    while (jack_ringbuffer_write_space(outgoing_) < sizeof header + piece.size()) {
        if (!AwaitCycle(lastCycle, lastProgress)) return shutDown_ ? kStoppedText : kStalledText;
    }
    jack_ringbuffer_write(outgoing_, reinterpret_cast<const char*>(&header), sizeof header);
    jack_ringbuffer_write(outgoing_, piece.data(), piece.size());
    ++handed_;
    return {};
}

std::optional<std::string> JackTransport::Settled() {
    if (idle_) return std::string();
    const auto finish = [this](std::string text) {
        idle_ = true;
        settleFrom_.reset();
        return text;
    };
    if (shutDown_) return finish(kStoppedText);
    const uint64_t cycles = cycles_.load();
    if (cycles != settleCycle_) {
        settleCycle_ = cycles;
        settleProgress_ = Steady::now();
    } else if (Steady::now() - settleProgress_ > kStalled) {
        return finish(kStalledText);
    }
    if (accepted_.load() < handed_) return std::nullopt;
    if (!settleFrom_) settleFrom_ = cycles;
    // Until then a notice may still come that concerns the last pieces.
    if (cycles < *settleFrom_ + kOverrunNoticeCycles) return std::nullopt;
    const uint64_t overruns = overruns_.load();
    const bool overran = overruns != overrunsSeen_;
    overrunsSeen_ = overruns;
    return finish(overran ? kOverrunText : "");
}

// --- the delivery thread: joins what the cycle copied into messages ---

void JackTransport::Deliver() {
    std::vector<uint8_t> event;
    std::vector<ReceivedMessage> complete;
    while (!stopDelivery_) {
        inputArrived_.try_acquire_for(100ms);
        for (size_t i = 0; i < inputs_.size(); ++i) {
            Input& input = *inputs_[i];
            if (input.restart.exchange(false)) input.assembler.Reset();
            complete.clear();
            uint32_t size = 0;
            while (jack_ringbuffer_peek(input.ring, reinterpret_cast<char*>(&size), sizeof size) ==
                   sizeof size) {
                if (size == kGap || size == kSuspectedGap) {
                    jack_ringbuffer_read_advance(input.ring, sizeof size);
                    if (size == kGap)
                        input.assembler.Interrupt(complete);
                    else
                        input.assembler.Suspect(complete);
                    continue;
                }
                if (jack_ringbuffer_read_space(input.ring) < sizeof size + size) break;
                jack_ringbuffer_read_advance(input.ring, sizeof size);
                event.resize(size);
                jack_ringbuffer_read(input.ring, reinterpret_cast<char*>(event.data()), size);
                input.assembler.Feed(event.data(), event.size(), complete);
            }
            if (complete.empty()) continue;
            {
                std::lock_guard lock(input.mutex);
                for (ReceivedMessage& m : complete) input.received.push_back(std::move(m));
            }
            NotifyArrival(static_cast<MidiInput>(i));
        }
    }
}

}  // namespace qorvane
