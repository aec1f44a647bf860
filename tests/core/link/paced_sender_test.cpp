#include "core/link/paced_sender.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <mutex>
#include <vector>

namespace qorvane {
namespace {

using std::chrono::duration_cast;
using std::chrono::microseconds;

Bytes SysEx(size_t length) {
    Bytes b(length, '\x11');
    b.front() = static_cast<char>(0xF0);
    b.back() = static_cast<char>(0xF7);
    return b;
}

TEST(SplitForCable, PiecesOfAtMost256Bytes) {
    struct Case {
        size_t length;
        std::vector<size_t> pieces;
    };
    const Case cases[] = {
        {13, {13}}, {256, {256}}, {257, {256, 1}}, {515, {256, 256, 3}}, {112796, {}},
    };
    for (const Case& c : cases) {
        const Bytes message = SysEx(c.length);
        const std::vector<Bytes> pieces = SplitForCable(message);
        Bytes joined;
        for (const Bytes& p : pieces) {
            EXPECT_LE(p.size(), kSysExPieceBytes);
            joined += p;
        }
        EXPECT_EQ(joined, message) << c.length;
        if (!c.pieces.empty()) {
            std::vector<size_t> sizes;
            for (const Bytes& p : pieces) sizes.push_back(p.size());
            EXPECT_EQ(sizes, c.pieces) << c.length;
        } else {
            EXPECT_EQ(pieces.size(), (c.length + 255) / 256);
        }
    }
    // Only System Exclusive is cut: anything else stays whole.
    EXPECT_EQ(SplitForCable(Bytes(300, '\x90')).size(), 1u);
}

// Moves on at once and notes every wait, so the pacing is read off without real time.
class ManualClock : public PacingClock {
  public:
    TimePoint Now() override { return now_; }
    void WaitUntil(std::unique_lock<std::mutex>&, std::condition_variable&, TimePoint when,
                   const std::function<bool()>& interrupted) override {
        if (!interrupted() && when > now_) now_ = when;
    }
    microseconds Elapsed() const { return duration_cast<microseconds>(now_ - TimePoint{}); }

  private:
    TimePoint now_{};
};

struct Written {
    microseconds at;
    Bytes piece;
};

class PacedSenderTest : public ::testing::Test {
  protected:
    std::unique_ptr<PacedSender> MakeSender(double rate) {
        return std::make_unique<PacedSender>(
            [this](const Bytes& piece) {
                std::lock_guard lock(mutex_);
                written_.push_back({clock_.Elapsed(), piece});
                return std::string(fail_ && written_.size() == 2 ? "port gone" : "");
            },
            rate, &clock_);
    }
    std::vector<Written> TakeWritten() {
        std::lock_guard lock(mutex_);
        return std::move(written_);
    }

    ManualClock clock_;
    std::mutex mutex_;
    std::vector<Written> written_;
    bool fail_ = false;
};

TEST_F(PacedSenderTest, LargeDumpLeavesAtCableSpeed) {
    auto sender = MakeSender(kMidiCableBytesPerSecond);
    const Bytes dump = SysEx(112796);
    sender->Queue(dump);
    sender->WaitUntilSent();

    const std::vector<Written> written = TakeWritten();
    ASSERT_EQ(written.size(), 441u);
    Bytes joined;
    size_t before = 0;
    for (const Written& w : written) {
        // Piece k goes out when the bytes before it have passed at 3,125 bytes a second.
        const auto due = microseconds(static_cast<long long>(before * 320));
        EXPECT_EQ(w.at, due);
        before += w.piece.size();
        joined += w.piece;
    }
    EXPECT_EQ(joined, dump);
    // The dump has left when its last byte has passed: 112,796 / 3,125 = 36.095 s.
    EXPECT_EQ(clock_.Elapsed(), microseconds(112796LL * 320));
    EXPECT_FALSE(sender->Pending());
}

TEST_F(PacedSenderTest, MessagesKeepTheirOrderAndWaitForTheCable) {
    auto sender = MakeSender(kMidiCableBytesPerSecond);
    const Bytes change = SysEx(13);
    const Bytes note = MakeBytes({0x90, 0x3C, 0x64});
    sender->Queue(SysEx(300));
    sender->Queue(change);
    sender->Queue(note);
    sender->WaitUntilSent();

    const std::vector<Written> written = TakeWritten();
    ASSERT_EQ(written.size(), 4u);
    EXPECT_EQ(written[0].at, microseconds(0));
    EXPECT_EQ(written[1].at, microseconds(256 * 320));
    EXPECT_EQ(written[2].piece, change);
    EXPECT_EQ(written[2].at, microseconds(300 * 320));
    EXPECT_EQ(written[3].piece, note);
    EXPECT_EQ(written[3].at, microseconds(313 * 320));
}

TEST_F(PacedSenderTest, RateCanBeRaisedForTests) {
    auto sender = MakeSender(312500.0);  // a hundred times the cable
    sender->Queue(SysEx(112796));
    sender->WaitUntilSent();
    EXPECT_EQ(clock_.Elapsed(), microseconds(112796LL * 320 / 100));
}

TEST_F(PacedSenderTest, SentCallbackFiresWhenTheQueueHasLeft) {
    auto sender = MakeSender(kMidiCableBytesPerSecond);
    std::mutex m;
    std::vector<microseconds> sentAt;
    sender->SetSentCallback([&] {
        std::lock_guard lock(m);
        sentAt.push_back(clock_.Elapsed());
    });
    sender->Queue(SysEx(515));
    sender->WaitUntilSent();
    std::lock_guard lock(m);
    // Not when the last piece was handed over (at 512 bytes) but when it has passed.
    EXPECT_THAT(sentAt, ::testing::ElementsAre(microseconds(515 * 320)));
}

// A dump given up part-way is closed with F7 before anything else leaves, so that the
// receiver does not read it and the next message as one; the report names the dump.
TEST_F(PacedSenderTest, AFailedPieceClosesItsMessageAndDropsTheRestOfItOnly) {
    fail_ = true;
    auto sender = MakeSender(kMidiCableBytesPerSecond);
    std::mutex m;
    std::vector<std::string> errors;
    std::vector<Bytes> suspected;
    sender->SetErrorCallback([&](const std::string& text, const std::vector<Bytes>& messages) {
        std::lock_guard lock(m);
        errors.push_back(text);
        suspected.insert(suspected.end(), messages.begin(), messages.end());
    });
    const Bytes dump = SysEx(1000);
    const Bytes note = MakeBytes({0x80, 0x3C, 0x00});
    sender->Queue(dump);
    sender->Queue(note);
    sender->WaitUntilSent();

    const std::vector<Written> written = TakeWritten();
    // The first piece, the one that failed, the closing F7, then the note.
    ASSERT_EQ(written.size(), 4u);
    EXPECT_EQ(written[2].piece, MakeBytes({0xF7}));
    EXPECT_EQ(written[3].piece, note);
    std::lock_guard lock(m);
    EXPECT_THAT(errors, ::testing::ElementsAre("port gone"));
    EXPECT_THAT(suspected, ::testing::ElementsAre(dump));
}

TEST(CloseAbandoned, OnlyASystemExclusiveMessageThatHadBegunIsClosed) {
    const Bytes dump = SysEx(600);
    EXPECT_EQ(CloseAbandoned(dump, 1), MakeBytes({0xF7}));
    EXPECT_EQ(CloseAbandoned(dump, 0), Bytes());  // nothing of it left: nothing to close
    EXPECT_EQ(CloseAbandoned(MakeBytes({0x90, 0x3C, 0x64}), 1), Bytes());
}

}  // namespace
}  // namespace qorvane
