/*
 * Replaces the global new and delete so that the bytes held, and their highest mark, are counted
 * as blocks come and go; direct malloc calls go uncounted.
 */
#include "heap_peak.h"

#include <malloc.h>

#include <atomic>
#include <cstdlib>
#include <new>

namespace {

std::atomic<size_t> held{0};
std::atomic<size_t> peak{0};
std::atomic<size_t> start{0};

void* Take(size_t n) {
    void* p = std::malloc(n == 0 ? 1 : n);
    if (p == nullptr) throw std::bad_alloc();
    // Counts the block's usable size rather than n, because Give has only the pointer and must
    // subtract exactly what was added.
    const size_t now = held.fetch_add(malloc_usable_size(p), std::memory_order_relaxed) +
                       malloc_usable_size(p);
    size_t most = peak.load(std::memory_order_relaxed);
    // A failed exchange reloads most, so the loop ends once another thread has stored a peak at
    // least as high.
    while (now > most && !peak.compare_exchange_weak(most, now, std::memory_order_relaxed)) {
    }
    return p;
}

void Give(void* p) {
    if (p == nullptr) return;
    held.fetch_sub(malloc_usable_size(p), std::memory_order_relaxed);
    std::free(p);
}

}  // namespace

void* operator new(size_t n) { return Take(n); }
void* operator new[](size_t n) { return Take(n); }
void operator delete(void* p) noexcept { Give(p); }
void operator delete[](void* p) noexcept { Give(p); }
void operator delete(void* p, size_t) noexcept { Give(p); }
void operator delete[](void* p, size_t) noexcept { Give(p); }

namespace qorvane {

void ResetHeapPeak() {
    start = held.load();
    peak = held.load();
}

size_t HeapPeakSinceReset() { return peak.load() - start.load(); }

}  // namespace qorvane
