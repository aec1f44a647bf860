#pragma once
// A bounded queue between exactly one producing and one consuming thread that never locks. The
// MIDI system delivers input on its real-time thread (JACK's process cycle); a lock taken there
// could wait for the window thread, and a cycle that waits too long loses MIDI data.
#include <atomic>
#include <cstddef>
#include <utility>
#include <vector>

namespace qorvane {

template <typename T>
class SingleProducerQueue {
  public:
    explicit SingleProducerQueue(size_t capacity) : slots_(capacity + 1) {}

    // Producer side. False (and the value dropped) when the queue is full.
    bool Push(T&& value) {
        const size_t tail = tail_.load(std::memory_order_relaxed);
        const size_t next = (tail + 1) % slots_.size();
        if (next == head_.load(std::memory_order_acquire)) return false;
        slots_[tail] = std::move(value);
        tail_.store(next, std::memory_order_release);
        return true;
    }

    // Consumer side. False when the queue is empty.
    bool Pop(T& value) {
        const size_t head = head_.load(std::memory_order_relaxed);
        if (head == tail_.load(std::memory_order_acquire)) return false;
        value = std::move(slots_[head]);
        slots_[head] = T{};
        head_.store((head + 1) % slots_.size(), std::memory_order_release);
        return true;
    }

  private:
    std::vector<T> slots_;
    std::atomic<size_t> head_{0};
    std::atomic<size_t> tail_{0};
};

}  // namespace qorvane
