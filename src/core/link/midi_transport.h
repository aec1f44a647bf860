#pragma once
// The one road to MIDI. The RtMidi backend and the in-memory backend sit behind this interface;
// nothing else knows which is in use.
#include <array>
#include <atomic>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "core/bytes.h"
#include "core/link/midi_stream_assembler.h"

namespace qorvane {

// The system's inputs: the instrument's (System Exclusive and channel messages) and the
// external keyboard controller's.
enum class MidiInput : int { Instrument = 0, Keyboard = 1 };

// Where a byte stream stands for `CountAnswerBytes`: the status in force (0 at the start, after
// an F7 or a gap, where stray data may be what is left of an answer; F0h inside System Exclusive)
// and how many data bytes have followed it, up to what it can hold.
struct AnswerCountPlace {
    uint8_t status = 0;
    uint8_t data = 0;
};

// The data bytes a channel status may carry under running status before they count as the rest of
// something longer: a chord or a short burst of controller moves, far less than the shortest
// answer (some 380 bytes), so that an answer whose F0 was lost after a note still counts.
inline constexpr uint8_t kMostRunningStatusData = 64;

// The data bytes a status can hold: a system common message's own, and no more (it ends running
// status), or a channel message's under running status.
constexpr uint8_t StatusDataRoom(uint8_t status) {
    if (status < 0xF0) return kMostRunningStatusData;
    if (status == 0xF2) return 2;
    return status == 0xF1 || status == 0xF3 ? 1 : 0;
}

// How many of `count` bytes may belong to an answer (a System Exclusive message), carrying
// `place` from one piece of the stream to the next. Any status byte but F0 ends System Exclusive,
// so a channel or system common message and the data it holds are never an answer's; real-time
// bytes (F8h-FFh) may stand anywhere and change nothing. Data bytes with no status before them,
// or past what their status can hold, count: they may be what is left of an answer whose start
// was lost, so the line stays busy until they stop. Safe on a real-time thread (no lock, no
// allocation).
inline uint64_t CountAnswerBytes(AnswerCountPlace& place, const uint8_t* bytes, size_t count) {
    uint64_t counted = 0;
    for (size_t i = 0; i < count; ++i) {
        const uint8_t b = bytes[i];
        if (b >= 0xF8) continue;
        const bool loose =
            place.status == 0 || place.status == 0xF0 || place.data >= StatusDataRoom(place.status);
        if (b < 0x80) {
            if (loose)
                ++counted;
            else
                ++place.data;
        } else if (b == 0xF7) {
            counted += loose ? 1 : 0;
            place = {};
        } else {
            counted += b == 0xF0 ? 1 : 0;
            place = {b, 0};
        }
    }
    return counted;
}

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
    // Exclusive arrives whole, or cut where the input saw a piece lost (`IsCutMessage`), or
    // marked suspect where it only suspected one; channel messages as their two or three bytes.
    virtual std::vector<ReceivedMessage> TakeReceived(MidiInput input) = 0;

    // How many bytes that may belong to an answer have reached an input so far, counted as they
    // arrive and before they are joined into messages (`CountAnswerBytes`). A message still under
    // way counts as it comes, so that a receive job can tell a quiet line from one that carries a
    // long answer. An instrument that sends active sensing all the time, or notes while someone
    // plays, still leaves the line quiet for the job.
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
    // The System Exclusive messages that the oldest report not yet handled concerned, taken
    // once: each report is an event of its own on the window thread, handled in turn, and takes
    // its own messages, so that one handled after another's messages were mended finds its own
    // still there. A report may concern several messages (the output can only tell that something
    // went wrong while they were leaving), or none.
    std::vector<Bytes> TakeSuspected() {
        std::lock_guard lock(suspectedMutex_);
        if (reports_.empty()) return {};
        std::vector<Bytes> out = std::move(reports_.front());
        reports_.pop_front();
        return out;
    }

protected:
    // Counts what arrived on `input`; every backend calls it, from the one thread that delivers
    // that input, as the bytes reach the system. Safe on a real-time thread (no lock, no
    // allocation).
    void CountArrived(MidiInput input, const uint8_t* bytes, size_t count) {
        const auto i = static_cast<size_t>(input);
        const uint64_t counted = CountAnswerBytes(countPlace_[i], bytes, count);
        if (counted) bytesArrived_[i].fetch_add(counted, std::memory_order_relaxed);
    }
    // Bytes were lost on `input` here: what follows may be the rest of an answer.
    void CountGap(MidiInput input) { countPlace_[static_cast<size_t>(input)] = {}; }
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
            if (reports_.size() >= kMostKept) reports_.pop_front();
            reports_.push_back(suspected);
        }
        if (error_) error_(text);
    }

private:
    std::function<void(MidiInput)> arrived_;
    std::function<void()> sent_;
    std::function<void(const std::string&)> error_;
    std::mutex suspectedMutex_;
    std::deque<std::vector<Bytes>> reports_;
    std::array<std::atomic<uint64_t>, 2> bytesArrived_{};
    // Touched only by the thread that delivers the input.
    std::array<AnswerCountPlace, 2> countPlace_{};
};

}  // namespace qorvane
