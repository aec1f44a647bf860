// End to end through a real JACK server: the system's RtMidi transport on one side, a JACK client
// standing for the instrument on the other. CI starts a server with the dummy driver (see
// scripts/test.sh); elsewhere the tests skip when none is running.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <random>
#include <semaphore>
#include <thread>

#include "core/link/midi_stream_assembler.h"
#include "core/link/rtmidi_transport.h"
#include "core/link/seven_bit_packing.h"
#include "support/jack_midi_peer.h"

namespace qorvane {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

bool InCi() {
    const char* ci = std::getenv("CI");
    return ci && std::string(ci) == "true";
}

// A whole-block dump as the instrument sends it: header, function, three address bytes, the
// packed block, F7.
Bytes Dump(int function, size_t rawBytes, unsigned seed) {
    std::mt19937 rng(seed);
    Bytes raw(rawBytes, '\0');
    for (char& c : raw) c = static_cast<char>(rng() & 0xFF);
    return MakeBytes({0xF0, 0x42, 0x30, 0x63, function, 0x00, 0x10, 0x00}) +
           EnCodeDoziLargeData(raw) + MakeBytes({0xF7});
}

// What the instrument puts on its output: the dump in JACK events of up to 256 bytes, with an
// active-sensing byte between some of them, as a real instrument sends every 300 ms.
std::vector<Bytes> InstrumentEvents(const Bytes& message) {
    std::vector<Bytes> events;
    for (size_t at = 0; at < message.size(); at += 256) {
        events.push_back(message.substr(at, 256));
        if (at % 2048 == 0 && at + 256 < message.size()) events.push_back(MakeBytes({0xFE}));
    }
    return events;
}

// Messages as short text (length and first bytes), so that a failure reads well even when a
// dump of 100 KB went wrong.
std::vector<std::string> Summary(const std::vector<Bytes>& messages) {
    std::vector<std::string> out;
    for (const Bytes& m : messages) {
        out.push_back(std::to_string(m.size()) + ": " + HexText(m, 16));
    }
    return out;
}

class RtMidiJackTest : public ::testing::Test {
  protected:
    void SetUp() override {
        std::string why;
        if (!peer_.Open("instrument", why)) {
            if (InCi()) {
                FAIL() << "No JACK server is reachable (" << why
                       << "); CI must start one before the tests (scripts/test.sh).";
            }
            GTEST_SKIP() << "No JACK server is reachable (" << why
                         << "); start one with `jackd -d dummy` to run this test.";
        }
        RtMidiTransportOptions options;
        options.api = "jack";
        options.clientName = clientName_;
        transport_ = std::make_unique<RtMidiTransport>(options);
        ASSERT_EQ(transport_->ApiName(), "JACK") << transport_->SystemError();
        // Arrivals are announced on JACK's real-time cycle, which must never wait for a lock.
        transport_->SetArrivalNotifier([this](MidiInput) { arrivals_.release(); });
        transport_->SetSentNotifier([this] {
            std::lock_guard lock(mutex_);
            sentAt_ = Clock::now();
            ++sent_;
            changed_.notify_all();
        });
        transport_->SetErrorNotifier([this](const std::string& text) {
            std::lock_guard lock(mutex_);
            errors_.push_back(text);
        });
    }

    // Device number of a port in a device list (the output list counts from -1).
    static int DeviceOf(const std::vector<std::string>& list, const std::string& port, int first) {
        const auto it = std::find(list.begin(), list.end(), port);
        return it == list.end() ? -2 : static_cast<int>(it - list.begin()) + first;
    }

    void OpenBothWays() {
        const int in = DeviceOf(transport_->InputDeviceNames(), peer_.OutputPortName(), 0);
        const int out = DeviceOf(transport_->OutputDeviceNames(), peer_.InputPortName(), -1);
        ASSERT_GE(in, 0);
        ASSERT_GE(out, 0);
        std::string error;
        ASSERT_TRUE(transport_->OpenInput(MidiInput::Instrument, in, error)) << error;
        ASSERT_TRUE(transport_->OpenOutput(out, error)) << error;
    }

    // Everything that arrives at the system's instrument input until `count` messages are in.
    std::vector<Bytes> Receive(size_t count, std::chrono::seconds timeout) {
        std::vector<Bytes> messages;
        const auto deadline = Clock::now() + timeout;
        for (;;) {
            for (ReceivedMessage& m : transport_->TakeReceived(MidiInput::Instrument)) {
                messages.push_back(std::move(m.bytes));
            }
            if (messages.size() >= count || !arrivals_.try_acquire_until(deadline)) break;
        }
        return messages;
    }

    bool WaitUntilSent(size_t count, std::chrono::seconds timeout) {
        std::unique_lock lock(mutex_);
        return changed_.wait_for(lock, timeout, [&] { return sent_ >= count; });
    }

    // Sends one dump each way at once and checks both arrive byte for byte; the system's side
    // must never be faster than the cable. A real-time server on a busy machine may overrun and
    // lose a cycle's events: then the system's transport must say that its copy failed, and a
    // damaged copy from the instrument must arrive cut (or of the wrong length), never as a
    // whole message of the right length with other bytes. Either side then sends again, at most
    // twice, as the system's bulk transfers do. Returns how long the last copy took to leave.
    double ExchangeDump(const Bytes& dump) {
        constexpr int kTries = 3;
        const auto wire = std::chrono::duration<double>(dump.size() / kMidiCableBytesPerSecond);
        const auto wireSeconds = std::chrono::seconds(static_cast<int>(wire.count()) + 1);
        bool theirsArrived = false;
        bool oursArrived = false;
        double took = 0;
        for (int attempt = 1; attempt <= kTries && !(theirsArrived && oursArrived); ++attempt) {
            SCOPED_TRACE("attempt " + std::to_string(attempt));
            peer_.TakeReceived();
            size_t sentBefore;
            size_t errorsBefore;
            {
                std::lock_guard lock(mutex_);
                sentBefore = sent_;
                errorsBefore = errors_.size();
            }
            // What is left of the instrument's last copy: after a cut its tail arrives as a
            // message of its own, and a copy may have come whole after the wait for it ended.
            // Left in place, it would be taken for this attempt's answer.
            for (const auto& [m, suspect] : transport_->TakeReceived(MidiInput::Instrument)) {
                if (m == dump) {
                    theirsArrived = true;
                } else {
                    EXPECT_TRUE(IsCutMessage(m) || m.size() != dump.size())
                        << "the instrument's dump arrived changed but whole";
                }
            }
            const auto start = Clock::now();
            if (!oursArrived) transport_->SendSysEx(dump);
            if (!theirsArrived) {
                EXPECT_TRUE(peer_.Send(InstrumentEvents(dump)));
                const std::vector<Bytes> got = Receive(1, 30s + 2 * wireSeconds);
                if (got.size() == 1 && got[0] == dump) {
                    theirsArrived = true;
                } else {
                    // Lost pieces show: a cut message, or a dump of another length.
                    for (const Bytes& m : got) {
                        EXPECT_TRUE(IsCutMessage(m) || m.size() != dump.size())
                            << "the instrument's dump arrived changed but whole";
                    }
                }
            }
            if (oursArrived) continue;
            EXPECT_TRUE(WaitUntilSent(sentBefore + 1, 60s + 2 * wireSeconds));
            bool failed;
            {
                std::lock_guard lock(mutex_);
                failed = errors_.size() > errorsBefore;
                took = std::chrono::duration<double>(sentAt_ - start).count();
            }
            if (!failed) {
                EXPECT_TRUE(peer_.WaitForBytes(dump.size(), 10s));
            }
            const std::vector<JackMidiPeer::Event> events = peer_.TakeReceived();
            Bytes joined;
            size_t before = 0;
            const double slack = 0.001;
            for (const auto& e : events) {
                EXPECT_LE(e.bytes.size(), kSysExPieceBytes);
                // Piece k stands no sooner than the bytes before it take on a cable.
                const double since = e.frameSeconds - events.front().frameSeconds;
                EXPECT_GE(since + slack, before / kMidiCableBytesPerSecond) << "piece at " << before;
                before += e.bytes.size();
                joined += e.bytes;
            }
            if (failed) continue;  // reported failed: it may have arrived damaged
            EXPECT_TRUE(joined == dump)
                << "the system's dump was reported sent but arrived changed: " << joined.size()
                << " bytes in " << events.size() << " events, first "
                << HexText(joined.substr(0, 16));
            EXPECT_GE(took, wire.count()) << "faster than a MIDI cable";
            oursArrived = true;
        }
        EXPECT_TRUE(theirsArrived) << "the instrument's dump never arrived whole";
        EXPECT_TRUE(oursArrived) << "the system's dump never arrived whole";
        return took;
    }

    const std::string clientName_ = "DU Sondrel test " + std::to_string(getpid());
    JackMidiPeer peer_;
    std::unique_ptr<RtMidiTransport> transport_;
    std::mutex mutex_;
    std::condition_variable changed_;
    std::counting_semaphore<> arrivals_{0};
    size_t sent_ = 0;
    Clock::time_point sentAt_{};
    std::vector<std::string> errors_;
};

// One test, so that no other test's JACK clients come and go while it looks devices up by their
// number in the lists.
TEST_F(RtMidiJackTest, TheSystemAndTheInstrumentExchangeEverythingByteForByte) {
    {
        SCOPED_TRACE("device lists and the system's own output");
        const std::vector<std::string> outputs = transport_->OutputDeviceNames();
        ASSERT_FALSE(outputs.empty());
        EXPECT_EQ(outputs[0], transport_->VirtualOutputName());
        // The system's own ports are not offered as devices.
        for (const std::string& name : transport_->InputDeviceNames()) {
            EXPECT_NE(name.rfind(clientName_, 0), 0u) << name;
        }
        std::string error;
        EXPECT_FALSE(transport_->OpenInput(MidiInput::Keyboard, 999, error));
        EXPECT_FALSE(error.empty());
        error.clear();
        EXPECT_FALSE(transport_->OpenOutput(999, error));
        EXPECT_FALSE(error.empty());

        // Entry 0 is a port of the system's own that other programs connect to.
        ASSERT_TRUE(transport_->OpenOutput(-1, error)) << error;
        ASSERT_TRUE(peer_.Connect(clientName_ + ":out", peer_.InputPortName()));
        transport_->SendShortMessage(0x93, 0x3C, 0x64);
        ASSERT_TRUE(peer_.WaitForBytes(3, 10s));
        const auto events = peer_.TakeReceived();
        ASSERT_EQ(events.size(), 1u);
        EXPECT_EQ(events[0].bytes, MakeBytes({0x93, 0x3C, 0x64}));
        ASSERT_TRUE(WaitUntilSent(1, 10s));
    }

    ASSERT_NO_FATAL_FAILURE(OpenBothWays());
    {
        SCOPED_TRACE("whole dumps");
        const Bytes drumKits = Dump(0x52, 98688, 1);
        const Bytes programBank = Dump(0x4C, 56832, 2);
        ASSERT_EQ(drumKits.size(), 112796u);
        ASSERT_EQ(programBank.size(), 64960u);

        const double drumKitsTook = ExchangeDump(drumKits);
        std::printf(
            "112,796-byte dump left the port in %.2f s; wire time at 3,125 bytes/s: %.2f s\n",
            drumKitsTook, 112796 / kMidiCableBytesPerSecond);
        RecordProperty("dump_112796_seconds", std::to_string(drumKitsTook));
        const double bankTook = ExchangeDump(programBank);
        std::printf("64,960-byte dump left the port in %.2f s; wire time: %.2f s\n", bankTook,
                    64960 / kMidiCableBytesPerSecond);
    }
    {
        SCOPED_TRACE("a cycle held up while a dump is leaving");
        // A real-time server overruns: the system must report its dump failed, or it arrived
        // whole. A server in sync mode waits for the late client, and the dump arrives whole.
        const Bytes dump = Dump(0x4C, 8000, 3);  // about three seconds on the cable
        size_t sentBefore;
        size_t errorsBefore;
        {
            std::lock_guard lock(mutex_);
            sentBefore = sent_;
            errorsBefore = errors_.size();
        }
        peer_.TakeReceived();
        transport_->SendSysEx(dump);
        std::this_thread::sleep_for(1s);
        peer_.HoldUpNextCycle(std::chrono::microseconds(
            static_cast<int64_t>(4e6 * peer_.CycleSeconds())));
        ASSERT_TRUE(WaitUntilSent(sentBefore + 1, 60s));
        bool failed;
        {
            std::lock_guard lock(mutex_);
            failed = errors_.size() > errorsBefore;
        }
        if (!failed) {
            peer_.WaitForBytes(dump.size(), 10s);
            Bytes joined;
            for (const auto& e : peer_.TakeReceived()) joined += e.bytes;
            EXPECT_TRUE(joined == dump) << "reported sent but arrived changed: " << joined.size()
                                        << " of " << dump.size() << " bytes";
        }
        std::printf("A cycle held up while a dump was leaving: the dump %s\n",
                    failed ? "was reported failed" : "arrived whole");
        peer_.TakeReceived();
    }
    {
        SCOPED_TRACE("a 13-byte parameter change and short messages of every length");
        const Bytes change = MakeBytes(
            {0xF0, 0x42, 0x30, 0x63, 0x41, 0x03, 0x00, 0x01, 0x00, 0x05, 0x01, 0x48, 0xF7});
        const std::vector<Bytes> shorts = {
            MakeBytes({0x90, 0x3C, 0x64}), MakeBytes({0xC0, 0x05}), MakeBytes({0xB0, 0x07, 0x7F}),
            MakeBytes({0xE0, 0x00, 0x40}), MakeBytes({0x80, 0x3C, 0x00})};
        size_t sentBefore;
        {
            std::lock_guard lock(mutex_);
            sentBefore = sent_;
        }
        transport_->SendSysEx(change);
        for (const Bytes& s : shorts) {
            transport_->SendShortMessage(GetByte(s, 1), GetByte(s, 2), GetByte(s, 3));
        }
        std::vector<Bytes> fromInstrument{change};
        fromInstrument.insert(fromInstrument.end(), shorts.begin(), shorts.end());
        ASSERT_TRUE(peer_.Send(fromInstrument));

        EXPECT_EQ(Summary(Receive(fromInstrument.size(), 10s)), Summary(fromInstrument));
        ASSERT_TRUE(WaitUntilSent(sentBefore + 1, 10s));
        const size_t expectedBytes = change.size() + 2 + 3 * 4;
        ASSERT_TRUE(peer_.WaitForBytes(expectedBytes, 10s));
        std::vector<Bytes> atInstrument;
        for (auto& e : peer_.TakeReceived()) atInstrument.push_back(e.bytes);
        EXPECT_EQ(Summary(atInstrument), Summary(fromInstrument));
    }
    {
        SCOPED_TRACE("the MIDI system chosen without being told");
        if (!std::filesystem::exists("/dev/snd/seq")) {
            RtMidiTransportOptions options;
            options.clientName = clientName_ + " auto";
            EXPECT_EQ(RtMidiTransport(options).ApiName(), "JACK");
        }
    }
}

TEST(RtMidiTransport, AMidiSystemThatIsNotThereIsReported) {
    if (std::filesystem::exists("/dev/snd/seq")) GTEST_SKIP() << "this machine has ALSA";
    RtMidiTransportOptions options;
    options.api = "alsa";
    RtMidiTransport alsaOnly(options);
    EXPECT_EQ(alsaOnly.ApiName(), "");
    EXPECT_FALSE(alsaOnly.SystemError().empty());
    std::string error;
    EXPECT_FALSE(alsaOnly.OpenOutput(-1, error));
    EXPECT_FALSE(error.empty());
    EXPECT_TRUE(alsaOnly.OutputDeviceNames().size() == 1u);  // only the system's own entry

    options.api = "automatic";
    EXPECT_NE(RtMidiTransport(options).SystemError(), "");
}

}  // namespace
}  // namespace qorvane
