/*
 * Checks a bounded queue between one pushing and one popping thread: order is kept, and a full or
 * an empty queue answers false instead of waiting, so callers try again.
 */
#include "core/link/single_producer_queue.h"

#include <gtest/gtest.h>

#include <thread>

#include "core/bytes.h"

namespace qorvane {
namespace {

TEST(SingleProducerQueue, KeepsOrderAndRefusesWhenFull) {
    SingleProducerQueue<Bytes> queue(2);
    EXPECT_TRUE(queue.Push(MakeBytes({1})));
    EXPECT_TRUE(queue.Push(MakeBytes({2})));
    EXPECT_FALSE(queue.Push(MakeBytes({3})));
    Bytes out;
    ASSERT_TRUE(queue.Pop(out));
    EXPECT_EQ(out, MakeBytes({1}));
    // The Pop above freed one of the two places, so a message fits again, behind 2.
    EXPECT_TRUE(queue.Push(MakeBytes({4})));
    ASSERT_TRUE(queue.Pop(out));
    EXPECT_EQ(out, MakeBytes({2}));
    ASSERT_TRUE(queue.Pop(out));
    EXPECT_EQ(out, MakeBytes({4}));
    EXPECT_FALSE(queue.Pop(out));
}

TEST(SingleProducerQueue, HandsEveryMessageAcrossThreadsInOrder) {
    SingleProducerQueue<Bytes> queue(16);
    constexpr int kMessages = 100000;
    std::thread producer([&] {
        for (int i = 0; i < kMessages; ++i) {
            // The move may have emptied the string although Push refused it, so it is written out
            // anew before each retry.
            Bytes message = std::to_string(i);
            while (!queue.Push(std::move(message))) message = std::to_string(i);
        }
    });
    int next = 0;
    Bytes out;
    while (next < kMessages) {
        if (!queue.Pop(out)) continue;
        ASSERT_EQ(out, std::to_string(next));
        ++next;
    }
    producer.join();
}

}  // namespace
}  // namespace qorvane
