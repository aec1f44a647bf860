// The JACK transport's account of which overrun notices concern its output; the transport itself
// is tested end to end against a server in rtmidi_jack_test.
#include <gtest/gtest.h>

#include "core/link/jack_transport.h"

namespace qorvane {
namespace {

// A piece of 256 bytes leaves about every other cycle at 2,048 frames, and the server's notice of
// an overrun is mostly heard after the next cycle has run: it must still count for the piece
// before, and a message is reported sent only once no counting notice can come.
TEST(OverrunNotices, ALateNoticeCountsForThePiecesOfTheCyclesBeforeIt) {
    struct Case {
        uint64_t lastOutputCycle;
        uint64_t cyclesDone;
        bool counts;
    };
    const Case cases[] = {
        {0, 100, false},   // nothing placed yet
        {101, 100, true},  // placed in the cycle running now
        {100, 100, true},  // in the last cycle
        {941, 942, true},  // a cycle without a piece since
        {100, 102, true},  // the notice as late as it may be
        {100, 103, false}, // long read: by now the message may have been reported sent
    };
    for (const Case& c : cases) {
        EXPECT_EQ(OutputWithin(c.lastOutputCycle, c.cyclesDone, kOverrunNoticeCycles), c.counts)
            << "piece in cycle " << c.lastOutputCycle << ", " << c.cyclesDone << " cycles run";
    }
}

}  // namespace
}  // namespace qorvane
