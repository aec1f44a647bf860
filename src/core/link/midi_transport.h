#pragma once
// The one road to MIDI. The RtMidi backend and the in-memory backend sit behind this interface;
// nothing else knows which is in use.
#include <array>
#include <atomic>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "core/bytes.h"

namespace qorvane {

// The system's inputs: the instrument's (System Exclusive and channel messages) and the
// external keyboard controller's.
enum class MidiInput : int { Instrument = 0, Keyboard = 1 };

class MidiTransport {
public:
    virtual ~MidiTransport() = default;

    // Empty while the MIDI system behind the transport can be used; otherwise the reason why
    // not (no MIDI system, no server running). A system that was missing may be found later.
    virtual std::string SystemError() { return {}; }

    // Input device d is entry d of its list. The output list's entry 0 is the system's own
    // default output (device -1, a port that other programs can connect to); entry k is
    // device k - 1.
    virtual std::vector<std::string> InputDeviceNames() = 0;
    virtual std::vector<std::string> OutputDeviceNames() = 0;

    // Open and close by device number (an index into the device lists). On failure an open
    // returns false and leaves a short reason in `error`.
    virtual bool OpenInput(MidiInput input, int device, std::string& error) = 0;
    virtual void CloseInput(MidiInput input) = 0;
    virtual bool OpenOutput(int device, std::string& error) = 0;
    virtual void CloseOutput() = 0;

    // Sending never blocks: messages are queued in order and leave the port as fast as the
    // backend may send them.
    virtual void SendShortMessage(uint8_t status, uint8_t data1, uint8_t data2) = 0;
    virtual void SendSysEx(const Bytes& message) = 0;

    // True while a queued message has not yet left the port. A pause that must follow a message
    // counts from when this turns false (or the sent notifier fires); a backend that sends at
    // once never has anything pending.
    virtual bool SendPending() { return false; }

    // Complete messages received on an input since the last call, oldest first. System
    // Exclusive arrives whole; channel messages as their two or three bytes.
    virtual std::vector<Bytes> TakeReceived(MidiInput input) = 0;

    // How many bytes have reached an input so far, counted as they arrive and before they are
    // joined into messages. A message still under way counts as it comes, so that a receive job
    // can tell a quiet line from one that carries a long answer. Real-time bytes are left out:
    // an instrument may send active sensing all the time, and they are never part of an answer.
    virtual uint64_t BytesArrived(MidiInput input) const {
        return bytesArrived_[static_cast<size_t>(input)].load(std::memory_order_relaxed);
    }

    // Called, possibly from another thread, when messages have arrived; the window layer turns
    // it into an event on its own thread, which then calls TakeReceived.
    void SetArrivalNotifier(std::function<void(MidiInput)> notifier) { arrived_ = std::move(notifier); }
    // Called, possibly from another thread, when every message queued so far has left the port.
    void SetSentNotifier(std::function<void()> notifier) { sent_ = std::move(notifier); }
    // Called, possibly from another thread, when the output fails while sending a message or
    // suspects that what it sent did not arrive whole; the text says why. A message it gave up
    // part-way is not sent further (a System Exclusive message is closed with F7 at once).
    void SetErrorNotifier(std::function<void(const std::string&)> notifier) {
        error_ = std::move(notifier);
    }
    // The System Exclusive messages the output's reports so far concerned, oldest first, each
    // taken once. A report may concern several messages: the output can only tell that something
    // went wrong while they were leaving.
    std::vector<Bytes> TakeSuspected() {
        std::lock_guard lock(suspectedMutex_);
        std::vector<Bytes> out = std::move(suspected_);
        suspected_.clear();
        return out;
    }

protected:
    // Counts what arrived on `input`; safe to call from a real-time thread (no lock, no
    // allocation).
    void CountArrived(MidiInput input, const uint8_t* bytes, size_t count) {
        uint64_t counted = 0;
        for (size_t i = 0; i < count; ++i) counted += bytes[i] < 0xF8 ? 1 : 0;
        if (counted)
            bytesArrived_[static_cast<size_t>(input)].fetch_add(counted, std::memory_order_relaxed);
    }
    void NotifyArrival(MidiInput input) {
        if (arrived_) arrived_(input);
    }
    void NotifySent() {
        if (sent_) sent_();
    }
    void NotifyError(const std::string& text, const std::vector<Bytes>& suspected = {}) {
        {
            std::lock_guard lock(suspectedMutex_);
            // Nobody may ever take them (no window listens): the list keeps the latest only.
            constexpr size_t kMostKept = 1024;
            for (const Bytes& message : suspected) {
                if (suspected_.size() >= kMostKept) suspected_.erase(suspected_.begin());
                suspected_.push_back(message);
            }
        }
        if (error_) error_(text);
    }

private:
    std::function<void(MidiInput)> arrived_;
    std::function<void()> sent_;
    std::function<void(const std::string&)> error_;
    std::mutex suspectedMutex_;
    std::vector<Bytes> suspected_;
    std::array<std::atomic<uint64_t>, 2> bytesArrived_{};
};

}  // namespace qorvane
