#include "core/link/paced_sender.h"

#include <algorithm>
#include <cmath>

namespace qorvane {

std::vector<Bytes> SplitForCable(const Bytes& message, size_t pieceBytes) {
    if (message.empty()) return {};
    if (GetByte(message, 1) != 0xF0 || pieceBytes == 0 || message.size() <= pieceBytes) {
        return {message};
    }
    std::vector<Bytes> pieces;
    pieces.reserve((message.size() + pieceBytes - 1) / pieceBytes);
    for (size_t at = 0; at < message.size(); at += pieceBytes) {
        pieces.push_back(message.substr(at, pieceBytes));
    }
    return pieces;
}

Bytes ShortMessageBytes(uint8_t status, uint8_t data1, uint8_t data2) {
    if (status < 0x80 || status == 0xF0 || status == 0xF7) return {};
    size_t length = 3;
    switch (status & 0xF0) {
        case 0xC0:
        case 0xD0:
            length = 2;
            break;
        case 0xF0:
            length = (status == 0xF2) ? 3 : (status == 0xF1 || status == 0xF3) ? 2 : 1;
            break;
        default:
            break;
    }
    if ((length > 1 && data1 > 0x7F) || (length > 2 && data2 > 0x7F)) return {};
    return MakeBytes({status, data1, data2}).substr(0, length);
}

Bytes CloseAbandoned(const Bytes& message, size_t writtenPieces) {
    if (writtenPieces == 0 || GetByte(message, 1) != 0xF0) return {};
    return MakeBytes({0xF7});
}

PacedSender::PacedSender(WritePiece write, double bytesPerSecond, PacingClock* clock)
    : PacedSender(TimedPort{[write = std::move(write)](const Bytes& piece,
                                                       PacingClock::TimePoint) {
                                return write(piece);
                            },
                            {},
                            {}},
                  bytesPerSecond, clock) {}

PacedSender::PacedSender(TimedPort port, double bytesPerSecond, PacingClock* clock)
    : port_(std::move(port)),
      bytesPerSecond_(bytesPerSecond > 0 ? bytesPerSecond : kMidiCableBytesPerSecond),
      clock_(clock ? clock : &steadyClock_) {
    thread_ = std::thread([this] { Run(); });
}

PacedSender::~PacedSender() {
    {
        std::lock_guard lock(mutex_);
        stop_ = true;
    }
    wake_.notify_all();
    thread_.join();
}

void PacedSender::Queue(Bytes message) {
    if (message.empty()) return;
    {
        std::lock_guard lock(mutex_);
        queue_.push_back(std::move(message));
    }
    wake_.notify_all();
}

bool PacedSender::Pending() {
    std::lock_guard lock(mutex_);
    return sending_ || !queue_.empty();
}

void PacedSender::WaitUntilSent() {
    std::unique_lock lock(mutex_);
    sent_.wait(lock, [this] { return stop_ || (!sending_ && queue_.empty()); });
}

void PacedSender::SetSentCallback(std::function<void()> callback) {
    std::lock_guard lock(mutex_);
    sentCallback_ = std::move(callback);
}

void PacedSender::SetErrorCallback(ErrorCallback callback) {
    std::lock_guard lock(mutex_);
    errorCallback_ = std::move(callback);
}

PacingClock::TimePoint::duration PacedSender::WireTime(size_t bytes) const {
    const auto nanoseconds = std::llround(static_cast<double>(bytes) * 1e9 / bytesPerSecond_);
    return std::chrono::duration_cast<PacingClock::TimePoint::duration>(
        std::chrono::nanoseconds(nanoseconds));
}

void PacedSender::Run() {
    std::unique_lock lock(mutex_);
    const auto stopping = [this] { return stop_; };
    const auto stoppingOrQueued = [this] { return stop_ || !queue_.empty(); };
    // A port that can tell settles once the queue has drained; one that cannot never reports
    // late, so it keeps no list.
    constexpr size_t kMostUnsettled = 1024;
    const auto report = [&](const std::string& error, std::vector<Bytes> suspected) {
        if (error.empty() || !errorCallback_) return;
        auto callback = errorCallback_;
        lock.unlock();
        callback(error, suspected);
        lock.lock();
    };
    for (;;) {
        wake_.wait(lock, [this] { return stop_ || !queue_.empty(); });
        if (stop_) break;

        Bytes message = std::move(queue_.front());
        queue_.pop_front();
        sending_ = true;

        // Each piece leaves when the cable is free; the cable is busy for as long as its bytes
        // take. Deadlines are absolute, so waking late never adds up over a long dump.
        std::string error;
        size_t written = 0;
        for (const Bytes& piece : SplitForCable(message)) {
            clock_->WaitUntil(lock, wake_, wireFree_ - port_.lead, stopping);
            if (stop_) break;
            const auto leaves = std::max(clock_->Now(), wireFree_);
            wireFree_ = leaves + WireTime(piece.size());
            lock.unlock();
            error = port_.write(piece, leaves);
            lock.lock();
            if (!error.empty()) break;
            ++written;
        }
        if (stop_) break;
        const bool systemExclusive = GetByte(message, 1) == 0xF0;
        if (!error.empty()) {
            // Before anything else leaves: the receiver must see this message end here.
            if (const Bytes close = CloseAbandoned(message, written); !close.empty()) {
                const auto leaves = std::max(clock_->Now(), wireFree_);
                wireFree_ = leaves + WireTime(close.size());
                lock.unlock();
                port_.write(close, leaves);
                lock.lock();
            }
            report(error, systemExclusive ? std::vector<Bytes>{message} : std::vector<Bytes>{});
        } else if (systemExclusive && port_.settled) {
            if (unsettled_.size() >= kMostUnsettled) unsettled_.erase(unsettled_.begin());
            unsettled_.push_back(std::move(message));
        }
        if (!queue_.empty()) continue;
        // The message has left when its last byte has passed the cable.
        clock_->WaitUntil(lock, wake_, wireFree_, stoppingOrQueued);
        if (stop_) break;
        if (!queue_.empty()) continue;
        // A port that can tell whether its data arrived whole is asked before anyone hears that
        // it has; a message queued meanwhile goes first and is asked about with the rest.
        if (port_.settled) {
            std::optional<std::string> settled;
            while (!(settled = port_.settled())) {
                clock_->WaitUntil(lock, wake_, clock_->Now() + std::chrono::milliseconds(2),
                                  stoppingOrQueued);
                if (stop_ || !queue_.empty()) break;
            }
            if (stop_) break;
            if (!settled) continue;
            std::vector<Bytes> concerned = std::move(unsettled_);
            unsettled_.clear();
            report(*settled, std::move(concerned));
            if (!queue_.empty()) continue;
        }

        sending_ = false;
        if (sentCallback_) {
            auto callback = sentCallback_;
            lock.unlock();
            callback();
            lock.lock();
        }
        // After the callback, so that whoever waits for the queue also sees its effects.
        sent_.notify_all();
    }
    sending_ = false;
    queue_.clear();
    sent_.notify_all();
}

}  // namespace qorvane
