/*
 * Sends and receives MIDI through RtMidi on ALSA, and passes the calls on to a `JackTransport`
 * once JACK has been chosen. `EnsureApi` makes that choice and is tried again by later calls until
 * it succeeds. Incoming bytes run from RtMidi's callback through `Receive` and the input's
 * assembler into a queue, which `TakeReceived` empties. Outgoing messages go to the `PacedSender`,
 * which calls back into `WritePiece`. The mutex in `Output` keeps this writing apart from the
 * opening and closing of the port.
 */
#include "core/link/rtmidi_transport.h"

#include <rtmidi/RtMidi.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cstdlib>
#include <utility>

namespace qorvane {
namespace {

// Whole messages an input holds for the window thread.
constexpr size_t kReceiveQueueMessages = 4096;

std::string Lower(std::string text) {
    // The cast matters: `std::tolower` is undefined for negative values other than EOF, and a
    // plain `char` can be negative.
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

// Asked before a client is made, because RtMidi falls back to another system when the requested
// one is not compiled in.
bool Compiled(RtMidi::Api api) {
    std::vector<RtMidi::Api> apis;
    RtMidi::getCompiledApi(apis);
    return std::find(apis.begin(), apis.end(), api) != apis.end();
}

}  // namespace

// Collects what RtMidi reports through its error callback. With a callback set RtMidi throws
// nothing after construction and writes nothing to the terminal, so every call is checked here.
struct RtMidiTransport::ErrorCapture {
    // Guards both texts, since `Report` runs on whichever thread RtMidi reports from.
    std::mutex mutex;
    std::string warning;
    std::string error;

    // Keeps the first text of each kind until `Clear`, so that a later report does not hide the
    // one that started the trouble. `user` is the object that was given to `setErrorCallback`.
    static void Report(RtMidiError::Type type, const std::string& text, void* user) {
        auto* self = static_cast<ErrorCapture*>(user);
        std::lock_guard lock(self->mutex);
        std::string& slot = (type == RtMidiError::WARNING || type == RtMidiError::DEBUG_WARNING)
                                ? self->warning
                                : self->error;
        if (slot.empty()) slot = text;
    }
    void Clear() {
        std::lock_guard lock(mutex);
        warning.clear();
        error.clear();
    }
    // Leaves warnings out. It is used after opening and sending, where a warning alone does not
    // count as failure.
    std::string Error() {
        std::lock_guard lock(mutex);
        return error;
    }
    // Puts an error before a warning. It is used while probing a system, where a warning can be
    // the only sign that it does not work.
    std::string Any() {
        std::lock_guard lock(mutex);
        return error.empty() ? warning : error;
    }
};

struct RtMidiTransport::Input {
    // Set by the constructor. RtMidi's callback carries a single user pointer, so the way from the
    // input back to the transport leads through here.
    RtMidiTransport* owner = nullptr;
    MidiInput which = MidiInput::Instrument;
    // Empty until first needed: `OpenApi` makes the instrument's port while probing, `InputOf`
    // makes any other.
    std::unique_ptr<RtMidiIn> port;
    ErrorCapture errors;
    // True only after `OpenInput` has connected the port. A port can exist without being open,
    // because it also serves to list the devices.
    bool open = false;

    // RtMidi's thread (JACK's real-time cycle) assembles the bytes and hands whole messages over
    // without a lock; the window thread only asks for a fresh start.
    MidiStreamAssembler assembler;
    // Used only by `Receive`, and kept between calls so that its storage can be used again.
    std::vector<ReceivedMessage> assembled;
    std::atomic<bool> restart{false};
    SingleProducerQueue<ReceivedMessage> received{kReceiveQueueMessages};

    // Static, because RtMidi takes a plain function pointer. The time stamp is not used.
    static void Deliver(double, std::vector<unsigned char>* bytes, void* user) {
        auto* self = static_cast<Input*>(user);
        if (bytes) self->owner->Receive(*self, *bytes);
    }
};

struct RtMidiTransport::Output {
    // Guards the port between the window's thread (open, close, lists) and the sender's.
    std::mutex mutex;
    std::unique_ptr<RtMidiOut> port;
    ErrorCapture errors;
    // Read and changed only while `mutex` is held.
    bool open = false;
};

RtMidiTransport::RtMidiTransport(RtMidiTransportOptions options) : options_(std::move(options)) {
    // A system named in the options wins; the environment variable is read only when they leave it
    // open.
    if (options_.api.empty()) {
        if (const char* forced = std::getenv("QORVANE_MIDI_API")) options_.api = forced;
    }
    options_.api = Lower(options_.api);
    // The index becomes the `MidiInput` value, while `InputOf`, `CloseInput` and `TakeReceived`
    // take 1 for the keyboard and 0 otherwise. The values of the enum must agree with that.
    for (size_t i = 0; i < inputs_.size(); ++i) {
        inputs_[i] = std::make_unique<Input>();
        inputs_[i]->owner = this;
        inputs_[i]->which = static_cast<MidiInput>(i);
    }
    // Made before the sender, whose write function uses it.
    output_ = std::make_unique<Output>();
    sender_ =
        std::make_unique<PacedSender>([this](const Bytes& piece) { return WritePiece(piece); },
                                      options_.bytesPerSecond, options_.clock);
    sender_->SetSentCallback([this] { NotifySent(); });
    sender_->SetErrorCallback([this](const std::string& text, const std::vector<Bytes>& suspected) {
        NotifyError(text, suspected);
    });
    // The result is not needed here: a failure leaves its reason in `apiError_`, and later calls
    // try again.
    EnsureApi();
}

RtMidiTransport::~RtMidiTransport() {
    // With `jack_` empty, `CloseInput` below closes the RtMidi ports instead of passing the call
    // on.
    jack_.reset();
    // Inputs first, so that nothing arrives while the rest goes; then the sender, which writes
    // to the output.
    for (auto& input : inputs_) CloseInput(input->which);
    sender_.reset();
    // Taken only after the sender is gone, because a piece still being written needs this mutex in
    // `WritePiece`.
    std::lock_guard lock(output_->mutex);
    if (output_->port && output_->open) output_->port->closePort();
}

// Runs with `apiMutex_` held by `EnsureApi`. `api_` is set only when everything has worked, so
// after a failure the next call starts afresh, with the reason in `apiError_`.
bool RtMidiTransport::OpenApi(int api) {
    const auto which = static_cast<RtMidi::Api>(api);
    if (which == RtMidi::UNIX_JACK) {
        auto jack = std::make_unique<JackTransport>(
            JackTransportOptions{options_.clientName, options_.bytesPerSecond});
        if (std::string why = jack->SystemError(); !why.empty()) {
            apiError_ = why;
            return false;
        }
        jack->SetArrivalNotifier([this](MidiInput input) { NotifyArrival(input); });
        jack->SetSentNotifier([this] { NotifySent(); });
        // `jack` is moved away below, so the lambda takes the plain pointer. The object itself
        // stays the same one, now owned by `jack_`.
        jack->SetErrorNotifier([this, from = jack.get()](const std::string& text) {
            NotifyError(text, from->TakeSuspected());
        });
        jack_ = std::move(jack);
        api_ = api;
        apiError_.clear();
        return true;
    }
    if (!Compiled(which)) {
        apiError_ = "This build has no " + RtMidi::getApiDisplayName(which) + " MIDI support.";
        return false;
    }
    // The instrument's input doubles as the probe: its client is needed anyway.
    Input& probe = *inputs_[static_cast<size_t>(MidiInput::Instrument)];
    // The constructor can still throw, since no error callback is set yet; from `setErrorCallback`
    // on, errors are collected in `probe.errors` instead.
    try {
        auto port = std::make_unique<RtMidiIn>(which, options_.clientName + " in");
        probe.errors.Clear();
        port->setErrorCallback(&ErrorCapture::Report, &probe.errors);
        // JACK reports a missing server only as a warning; asking for the ports asks again.
        port->getPortCount();
        if (std::string why = probe.errors.Any(); !why.empty()) {
            apiError_ = why;
            return false;
        }
        // Lets System Exclusive through, which RtMidi drops by default, and keeps timing and
        // active sensing out.
        port->ignoreTypes(false, true, true);
        port->setCallback(&Input::Deliver, &probe);
        // Handed over only when the probe has succeeded; on each failure above, the local pointer
        // destroys the client again.
        probe.port = std::move(port);
    } catch (const RtMidiError& e) {
        apiError_ = e.getMessage();
        return false;
    }
    api_ = api;
    apiError_.clear();
    return true;
}

bool RtMidiTransport::EnsureApi() {
    std::lock_guard lock(apiMutex_);
    // Zero means that no system has been chosen yet. Once one is chosen it stays.
    if (api_ != 0) return true;
    // A system asked for by name is the only one tried. Without a name, ALSA comes before JACK.
    if (options_.api == "alsa") return OpenApi(RtMidi::LINUX_ALSA);
    if (options_.api == "jack") return OpenApi(RtMidi::UNIX_JACK);
    if (!options_.api.empty()) {
        apiError_ = "Unknown MIDI system \"" + options_.api + "\" (use alsa or jack).";
        return false;
    }
    if (OpenApi(RtMidi::LINUX_ALSA)) return true;
    if (OpenApi(RtMidi::UNIX_JACK)) return true;
    // Replaces the reason left by the last attempt, which spoke of JACK alone.
    apiError_ = "ALSA has no MIDI sequencer and no JACK server is running.";
    return false;
}

std::string RtMidiTransport::ApiName() {
    // The first successful call may be this one, so asking for the name can itself open the
    // system. The name is empty when none works.
    if (!EnsureApi()) return {};
    return api_ == RtMidi::LINUX_ALSA ? "ALSA" : "JACK";
}

std::string RtMidiTransport::VirtualOutputName() const {
    if (jack_) return jack_->VirtualOutputName();
    return options_.clientName + " (virtual output)";
}

std::string RtMidiTransport::SystemError() {
    // `EnsureApi` takes `apiMutex_` itself, so the lock below must wait until it has returned.
    if (EnsureApi()) return jack_ ? jack_->SystemError() : std::string();
    std::lock_guard lock(apiMutex_);
    return apiError_;
}

// Makes the port on first use with the chosen system, so `EnsureApi` must have succeeded before.
// The constructor of the port can throw; both callers catch that.
RtMidiTransport::Input& RtMidiTransport::InputOf(MidiInput input) {
    Input& in = *inputs_[input == MidiInput::Keyboard ? 1 : 0];
    if (!in.port) {
        const std::string name =
            options_.clientName + (input == MidiInput::Keyboard ? " keyboard" : " in");
        in.port = std::make_unique<RtMidiIn>(static_cast<RtMidi::Api>(api_), name);
        in.port->setErrorCallback(&ErrorCapture::Report, &in.errors);
        in.port->ignoreTypes(false, true, true);
        in.port->setCallback(&Input::Deliver, &in);
    }
    return in;
}

// The ports of other programs, with the numbers RtMidi knows them by. The system's own ports
// are left out: connecting the output to its own input would loop.
std::vector<std::string> RtMidiTransport::RealPortNames(bool inputs) {
    std::vector<std::string> names;
    if (!EnsureApi()) return names;
    // Compares only the beginning, so the clients ending in " in", " keyboard" and " out" all
    // count as the system's own.
    const auto own = [this](const std::string& name) {
        return name.compare(0, options_.clientName.size(), options_.clientName) == 0;
    };
    try {
        if (inputs) {
            // Listing needs a client but no connection, so the instrument's port serves for the
            // lists of both inputs.
            RtMidiIn& port = *InputOf(MidiInput::Instrument).port;
            const unsigned count = port.getPortCount();
            for (unsigned i = 0; i < count; ++i) names.push_back(port.getPortName(i));
        } else {
            std::lock_guard lock(output_->mutex);
            if (!output_->port) {
                output_->port = std::make_unique<RtMidiOut>(static_cast<RtMidi::Api>(api_),
                                                            options_.clientName + " out");
                output_->port->setErrorCallback(&ErrorCapture::Report, &output_->errors);
            }
            const unsigned count = output_->port->getPortCount();
            for (unsigned i = 0; i < count; ++i) names.push_back(output_->port->getPortName(i));
        }
    } catch (const RtMidiError&) {
        // A failure part of the way gives an empty list, not a shortened one whose positions would
        // mislead.
        return {};
    }
    // After this, a position in the list is no longer RtMidi's port number. That is why the open
    // functions look the number up by name with `PortNumber`.
    names.erase(std::remove_if(names.begin(), names.end(), own), names.end());
    return names;
}

std::vector<std::string> RtMidiTransport::InputDeviceNames() {
    if (EnsureApi() && jack_) return jack_->InputDeviceNames();
    return RealPortNames(true);
}

std::vector<std::string> RtMidiTransport::OutputDeviceNames() {
    if (EnsureApi() && jack_) return jack_->OutputDeviceNames();
    // Entry 0 is the virtual output, which `OpenOutput` knows as device -1, so the entry at index
    // k is device k - 1: index 2 is device 1.
    std::vector<std::string> names{VirtualOutputName()};
    for (std::string& name : RealPortNames(false)) names.push_back(std::move(name));
    return names;
}

namespace {

// RtMidi's number of the port with this name, or -1.
template <typename Port>
int PortNumber(Port& port, const std::string& name) {
    const unsigned count = port.getPortCount();
    // When two ports have the same name, the first one is taken.
    for (unsigned i = 0; i < count; ++i) {
        if (port.getPortName(i) == name) return static_cast<int>(i);
    }
    return -1;
}

}  // namespace

bool RtMidiTransport::OpenInput(MidiInput input, int device, std::string& error) {
    if (!EnsureApi()) {
        error = SystemError();
        return false;
    }
    if (jack_) return jack_->OpenInput(input, device, error);
    const std::vector<std::string> names = RealPortNames(true);
    if (device < 0 || device >= static_cast<int>(names.size())) {
        error = "There is no MIDI input device " + std::to_string(device) + ".";
        return false;
    }
    try {
        Input& in = InputOf(input);
        // A port holds one connection at a time, so the old one must go first.
        if (in.open) CloseInput(input);
        // Half a message from the earlier device must not be joined to the first bytes of the new
        // one. `Receive` acts on the flag when the next bytes come.
        in.restart = true;
        // Looked up again, because ports may have come or gone since the list was made.
        const int number = PortNumber(*in.port, names[static_cast<size_t>(device)]);
        if (number < 0) {
            error = "The MIDI input \"" + names[static_cast<size_t>(device)] + "\" has gone.";
            return false;
        }
        in.errors.Clear();
        in.port->openPort(static_cast<unsigned>(number),
                          input == MidiInput::Keyboard ? "keyboard" : "instrument");
        // A port that is not open counts as a failure even without a reported error, and then gets
        // a general text.
        if (std::string why = in.errors.Error(); !why.empty() || !in.port->isPortOpen()) {
            error = why.empty() ? "The MIDI input could not be opened." : why;
            in.port->closePort();
            return false;
        }
        in.open = true;
        return true;
    } catch (const RtMidiError& e) {
        error = e.getMessage();
        return false;
    }
}

void RtMidiTransport::CloseInput(MidiInput input) {
    if (jack_) return jack_->CloseInput(input);
    Input& in = *inputs_[input == MidiInput::Keyboard ? 1 : 0];
    // The port object stays after closing, since the device lists still use it.
    if (!in.port || !in.open) return;
    in.port->closePort();
    in.open = false;
    in.restart = true;
}

bool RtMidiTransport::OpenOutput(int device, std::string& error) {
    if (!EnsureApi()) {
        error = SystemError();
        return false;
    }
    if (jack_) return jack_->OpenOutput(device, error);
    std::string name;
    // Device -1 is the virtual output; any other number is a position in the list of real outputs.
    if (device != -1) {
        const std::vector<std::string> names = RealPortNames(false);
        if (device < 0 || device >= static_cast<int>(names.size())) {
            error = "There is no MIDI output device " + std::to_string(device) + ".";
            return false;
        }
        name = names[static_cast<size_t>(device)];
    } else {
        RealPortNames(false);  // makes sure the output exists
    }
    // What was queued for the old port leaves by it.
    sender_->WaitUntilSent();
    // Locked only after the wait, because the sender needs this mutex in `WritePiece` to empty its
    // queue; waiting while holding it would not end.
    std::lock_guard lock(output_->mutex);
    // `RealPortNames` catches a failure to create the port, so it can still be missing here.
    if (!output_->port) {
        error = "The MIDI output could not be created.";
        return false;
    }
    try {
        RtMidiOut& port = *output_->port;
        if (output_->open) port.closePort();
        // Set before the new port is tried, so that each early return below leaves the output
        // marked as closed and later messages are dropped.
        output_->open = false;
        output_->errors.Clear();
        if (device == -1) {
            port.openVirtualPort("out");
        } else {
            const int number = PortNumber(port, name);
            if (number < 0) {
                error = "The MIDI output \"" + name + "\" has gone.";
                return false;
            }
            port.openPort(static_cast<unsigned>(number), "out");
        }
        if (std::string why = output_->errors.Error(); !why.empty()) {
            error = why;
            port.closePort();
            return false;
        }
        output_->open = true;
        return true;
    } catch (const RtMidiError& e) {
        error = e.getMessage();
        return false;
    }
}

void RtMidiTransport::CloseOutput() {
    if (jack_) return jack_->CloseOutput();
    // Messages sent before the close still leave, as they would have on a synchronous port.
    sender_->WaitUntilSent();
    // The same order as in `OpenOutput`: first wait, then lock.
    std::lock_guard lock(output_->mutex);
    if (output_->port && output_->open) output_->port->closePort();
    output_->open = false;
}

// The sender's write function. An empty text means success, and a piece that meets a closed output
// is dropped and reported as success too.
std::string RtMidiTransport::WritePiece(const Bytes& piece) {
    std::lock_guard lock(output_->mutex);
    if (!output_->port || !output_->open) return {};
    output_->errors.Clear();
    try {
        output_->port->sendMessage(reinterpret_cast<const unsigned char*>(piece.data()),
                                   piece.size());
    } catch (const RtMidiError& e) {
        return e.getMessage();
    }
    return output_->errors.Error();
}

void RtMidiTransport::SendShortMessage(uint8_t status, uint8_t data1, uint8_t data2) {
    if (jack_) return jack_->SendShortMessage(status, data1, data2);
    Bytes bytes = ShortMessageBytes(status, data1, data2);
    // No bytes means there is nothing to send for this status.
    if (bytes.empty()) return;
    {
        // The lock covers only the test and is released before queueing. Messages for a closed
        // output are refused here, so they do not pile up for the next port.
        std::lock_guard lock(output_->mutex);
        if (!output_->open) return;
    }
    sender_->Queue(std::move(bytes));
}

// Returns once the message is queued; the bytes leave later, at the sender's pace.
void RtMidiTransport::SendSysEx(const Bytes& message) {
    if (jack_) return jack_->SendSysEx(message);
    if (message.empty()) return;
    {
        std::lock_guard lock(output_->mutex);
        if (!output_->open) return;
    }
    sender_->Queue(message);
}

bool RtMidiTransport::SendPending() {
    if (jack_) return jack_->SendPending();
    return sender_->Pending();
}

void RtMidiTransport::WaitUntilSent() {
    // With JACK in use nothing is queued in `sender_`, so the second wait has nothing to wait for.
    if (jack_) jack_->WaitUntilSent();
    sender_->WaitUntilSent();
}

void RtMidiTransport::Receive(Input& input, const std::vector<unsigned char>& bytes) {
    // `exchange` reads and clears the flag in one step, so a request made at the same moment is
    // either taken now or left for the next call, but not lost. The reset happens here because the
    // assembler belongs to RtMidi's thread.
    if (input.restart.exchange(false)) {
        input.assembler.Reset();
        CountGap(input.which);
    }
    // Counted before assembly, so the pieces of a long message show as progress while it is still
    // incomplete.
    CountArrived(input.which, bytes.data(), bytes.size());
    input.assembled.clear();
    input.assembler.Feed(bytes.data(), bytes.size(), input.assembled);
    // The bytes ended no message yet; the assembler holds them until the rest comes.
    if (input.assembled.empty()) return;
    // A window thread that falls this far behind has stopped; what does not fit is lost.
    for (ReceivedMessage& message : input.assembled) input.received.Push(std::move(message));
    // One call covers all the messages these bytes completed, so the reader must empty the queue,
    // as `TakeReceived` does.
    NotifyArrival(input.which);
}

uint64_t RtMidiTransport::BytesArrived(MidiInput input) const {
    // With JACK the bytes do not pass through `Receive`, so the count is kept by its own
    // transport.
    return jack_ ? jack_->BytesArrived(input) : MidiTransport::BytesArrived(input);
}

// The window thread's end of the queue that `Receive` fills. It takes everything waiting, in order
// of arrival, and gives an empty list when there is nothing.
std::vector<ReceivedMessage> RtMidiTransport::TakeReceived(MidiInput input) {
    if (jack_) return jack_->TakeReceived(input);
    Input& in = *inputs_[input == MidiInput::Keyboard ? 1 : 0];
    std::vector<ReceivedMessage> out;
    ReceivedMessage message;
    while (in.received.Pop(message)) out.push_back(std::move(message));
    return out;
}

}  // namespace qorvane
