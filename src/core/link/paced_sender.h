#pragma once
// Sends MIDI messages on a thread of its own, never faster than a MIDI cable carries them, so
// that the window never waits for a large dump. System Exclusive messages longer than a piece go
// out in pieces: a backend may drop one very large message whole (a JACK output above about
// 16 KB) or overrun on it (ALSA), and the instrument's input buffer expects cable speed.
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "core/bytes.h"

namespace qorvane {

// A MIDI cable: 31,250 bits a second, ten bits a byte.
inline constexpr double kMidiCableBytesPerSecond = 3125.0;
// The longest piece a System Exclusive message is sent in.
inline constexpr size_t kSysExPieceBytes = 256;

// The pieces a message leaves the port in: a System Exclusive message longer than
// `pieceBytes` in pieces of `pieceBytes` (the last one shorter), anything else whole.
std::vector<Bytes> SplitForCable(const Bytes& message, size_t pieceBytes = kSysExPieceBytes);

// The bytes of a short message with this status, or nothing when the status does not start a
// message that fits three bytes (a data byte, F0h, F7h) or a data byte is above 7Fh. A program
// change or channel pressure sent as three bytes would reach the instrument as two messages.
Bytes ShortMessageBytes(uint8_t status, uint8_t data1, uint8_t data2);

// What must follow a message that the port abandoned after `writtenPieces` of its pieces went
// out: F7 when a System Exclusive message was cut before its end, so that no receiver reads the
// rest of the stream as part of it (an instrument would otherwise join it to the next dump and
// refuse both); nothing otherwise.
Bytes CloseAbandoned(const Bytes& message, size_t writtenPieces);

// The time the sender waits by. The real one sleeps; a test's one moves on at once and keeps
// what was asked, so pacing is checked without real time.
class PacingClock {
  public:
    using TimePoint = std::chrono::steady_clock::time_point;
    virtual ~PacingClock() = default;
    virtual TimePoint Now() = 0;
    // Waits until `when` or until `interrupted()` is true, whichever comes first; `wake` is
    // notified under `lock` whenever `interrupted()` may have changed.
    virtual void WaitUntil(std::unique_lock<std::mutex>& lock, std::condition_variable& wake,
                           TimePoint when, const std::function<bool()>& interrupted) = 0;
};

class SteadyPacingClock : public PacingClock {
  public:
    TimePoint Now() override { return std::chrono::steady_clock::now(); }
    void WaitUntil(std::unique_lock<std::mutex>& lock, std::condition_variable& wake,
                   TimePoint when, const std::function<bool()>& interrupted) override {
        wake.wait_until(lock, when, interrupted);
    }
};

// A port that takes pieces ahead of their time and puts each on the wire at the time it is
// given (a JACK port places its events inside the cycle by their time). The sender's own thread
// then only has to keep the port fed: a late wake-up of that thread no longer slows the cable.
struct TimedPort {
    // Hands one piece over; `leaves` is when its first byte may go on the wire. Returns the
    // empty text when the port has it, else why not. Called on the sender's thread only.
    std::function<std::string(const Bytes& piece, PacingClock::TimePoint leaves)> write;
    // How long before its time a piece is handed over.
    PacingClock::TimePoint::duration lead{};
    // Asked, once everything queued has passed the cable, whether it reached the far end whole:
    // nothing while the port cannot tell yet, the empty text when it did, else why not. The
    // sender asks again every few milliseconds, and sends whatever is queued meanwhile first.
    std::function<std::optional<std::string>()> settled;
};

class PacedSender {
  public:
    // Writes one piece to the port; returns the empty text when it went out, else why not.
    // Called on the sender's thread only.
    using WritePiece = std::function<std::string(const Bytes& piece)>;

    // `clock` (not owned) may be left out for real time; it must outlive the sender.
    explicit PacedSender(WritePiece write, double bytesPerSecond = kMidiCableBytesPerSecond,
                         PacingClock* clock = nullptr);
    explicit PacedSender(TimedPort port, double bytesPerSecond = kMidiCableBytesPerSecond,
                         PacingClock* clock = nullptr);
    // Stops at once: what has not left yet is dropped.
    ~PacedSender();

    PacedSender(const PacedSender&) = delete;
    PacedSender& operator=(const PacedSender&) = delete;

    // Queues a message behind the ones already queued; returns at once.
    void Queue(Bytes message);

    // True from Queue until every message queued has left the port.
    bool Pending();

    // Blocks until every message queued so far has left the port.
    void WaitUntilSent();

    // Called on the sender's thread each time the last queued message has left the port.
    void SetSentCallback(std::function<void()> callback);
    // Called on the sender's thread when a piece could not be written (the rest of that message
    // is dropped and a System Exclusive message it cut is closed with F7 at once), or when the
    // port reports that what it sent may not have arrived whole. `suspected` holds the System
    // Exclusive messages concerned: the one cut, or every one since the port last settled. The
    // sent callback follows an error only once the queue has drained.
    using ErrorCallback =
        std::function<void(const std::string& why, const std::vector<Bytes>& suspected)>;
    void SetErrorCallback(ErrorCallback callback);

  private:
    void Run();
    PacingClock::TimePoint::duration WireTime(size_t bytes) const;

    TimedPort port_;
    double bytesPerSecond_;
    SteadyPacingClock steadyClock_;
    PacingClock* clock_;

    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable sent_;
    std::deque<Bytes> queue_;
    // A message has been taken off the queue and has not left yet.
    bool sending_ = false;
    bool stop_ = false;
    // When the bytes handed to the port so far have left it.
    PacingClock::TimePoint wireFree_{};
    std::function<void()> sentCallback_;
    ErrorCallback errorCallback_;
    // The System Exclusive messages handed to the port since it last settled (the sender's
    // thread only); a late report of the port concerns all of them.
    std::vector<Bytes> unsettled_;

    std::thread thread_;
};

}  // namespace qorvane
