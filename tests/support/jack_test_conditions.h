#pragma once
// The conditions the JACK end-to-end tests run under: a machine whose every core is busy, and a
// server period of the test's choosing.
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <thread>
#include <vector>

#include "support/jack_midi_peer.h"

namespace qorvane {

// Every core kept busy until `until` or until the load goes out of scope, whichever is first.
// With an `idle` time the load comes in bursts, on every core at once, as other desktop programs
// make it: `busy` at work, then `idle` at rest.
class CpuLoad {
  public:
    using Clock = std::chrono::steady_clock;
    explicit CpuLoad(Clock::time_point until, Clock::duration busy = Clock::duration::zero(),
                     Clock::duration idle = Clock::duration::zero()) {
        const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
        const Clock::time_point start = Clock::now();
        for (unsigned i = 0; i < cores; ++i)
            threads_.emplace_back([this, until, start, busy, idle] {
                volatile uint64_t sum = 0;
                const Clock::duration period = busy + idle;
                while (!stop_ && Clock::now() < until) {
                    if (idle > Clock::duration::zero()) {
                        // Rests through the idle part of the period the bursts share.
                        const Clock::duration into = (Clock::now() - start) % period;
                        if (into >= busy) {
                            std::this_thread::sleep_for(period - into);
                            continue;
                        }
                    }
                    for (int k = 0; k < 100000; ++k) sum = sum + static_cast<uint64_t>(k);
                }
            });
    }
    ~CpuLoad() {
        stop_ = true;
        for (std::thread& t : threads_) t.join();
    }
    CpuLoad(const CpuLoad&) = delete;
    CpuLoad& operator=(const CpuLoad&) = delete;

  private:
    std::atomic<bool> stop_{false};
    std::vector<std::thread> threads_;
};

// The server's period for the test's run, restored afterwards.
class PeriodForTheRun {
  public:
    PeriodForTheRun(JackMidiPeer& peer, uint32_t frames) : peer_(peer), was_(peer.PeriodFrames()) {
        if (was_ != frames) changed_ = peer_.SetPeriodFrames(frames);
    }
    ~PeriodForTheRun() {
        if (changed_) peer_.SetPeriodFrames(was_);
    }
    PeriodForTheRun(const PeriodForTheRun&) = delete;
    PeriodForTheRun& operator=(const PeriodForTheRun&) = delete;
    // The period in force now.
    uint32_t Frames() const { return peer_.PeriodFrames(); }

  private:
    JackMidiPeer& peer_;
    uint32_t was_;
    bool changed_ = false;
};

}  // namespace qorvane
