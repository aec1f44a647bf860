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

PacedSender::PacedSender(WritePiece write, double bytesPerSecond, PacingClock* clock)
    : write_(std::move(write)),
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

void PacedSender::SetErrorCallback(std::function<void(const std::string&)> callback) {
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
    for (;;) {
        wake_.wait(lock, [this] { return stop_ || !queue_.empty(); });
        if (stop_) break;

        Bytes message = std::move(queue_.front());
        queue_.pop_front();
        sending_ = true;

        // Each piece leaves when the cable is free; the cable is busy for as long as its bytes
        // take. Deadlines are absolute, so waking late never adds up over a long dump.
        std::string error;
        for (const Bytes& piece : SplitForCable(message)) {
            const auto start = std::max(clock_->Now(), wireFree_);
            clock_->WaitUntil(lock, wake_, start, stopping);
            if (stop_) break;
            wireFree_ = start + WireTime(piece.size());
            lock.unlock();
            error = write_(piece);
            lock.lock();
            if (!error.empty()) break;
        }
        if (stop_) break;
        if (!error.empty() && errorCallback_) {
            auto callback = errorCallback_;
            lock.unlock();
            callback(error);
            lock.lock();
        }
        // The message has left when its last byte has passed the cable.
        clock_->WaitUntil(lock, wake_, wireFree_, stopping);
        if (stop_) break;

        sending_ = false;
        if (queue_.empty()) {
            if (sentCallback_) {
                auto callback = sentCallback_;
                lock.unlock();
                callback();
                lock.lock();
            }
            // After the callback, so that whoever waits for the queue also sees its effects.
            sent_.notify_all();
        }
    }
    sending_ = false;
    queue_.clear();
    sent_.notify_all();
}

}  // namespace qorvane
