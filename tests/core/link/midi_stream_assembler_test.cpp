/*
 * Checks how a raw MIDI byte stream, cut into arbitrary pieces, is turned into separate messages,
 * and how many of its bytes may belong to an answer. Pieces go into a MidiStreamAssembler, which
 * keeps the unfinished message between calls and appends completed ones to an output list. Reset,
 * Interrupt and Suspect stand for a reopened port, a sure loss and a possible loss, and differ in
 * what becomes of the unfinished message. CountAnswerBytes is tested separately and keeps its
 * position in the stream in an AnswerCountPlace.
 */
#include "core/link/midi_stream_assembler.h"

#include <gtest/gtest.h>

#include "core/link/midi_transport.h"

#include <vector>

namespace qorvane {
namespace {

// Feeds the stream in the given pieces and returns every message completed.
void Feed(MidiStreamAssembler& assembler, const Bytes& piece, std::vector<ReceivedMessage>& out) {
    // Bytes holds plain char while the assembler takes unsigned bytes, hence the cast. Messages
    // are added to those already in out, so one list can collect the result of several pieces.
    assembler.Feed(reinterpret_cast<const uint8_t*>(piece.data()), piece.size(), out);
}

// Drops the suspect mark, for tests that compare content alone.
std::vector<Bytes> BytesOf(const std::vector<ReceivedMessage>& messages) {
    std::vector<Bytes> out;
    for (const ReceivedMessage& m : messages) out.push_back(m.bytes);
    return out;
}

// Uses a fresh assembler, so no status or unfinished message carries over from another case. No
// loss is reported to it, so a message marked as suspect is a failure.
std::vector<Bytes> Assemble(const std::vector<Bytes>& pieces) {
    MidiStreamAssembler assembler;
    std::vector<ReceivedMessage> out;
    for (const Bytes& piece : pieces) Feed(assembler, piece, out);
    for (const ReceivedMessage& m : out) EXPECT_FALSE(m.suspect);
    return BytesOf(out);
}

TEST(MidiStreamAssembler, JoinsAndSeparatesMessages) {
    const Bytes sysex = MakeBytes({0xF0, 0x42, 0x30, 0x63, 0x41, 0x03, 0x00, 0x01, 0xF7});
    struct Case {
        const char* what;
        std::vector<Bytes> pieces;
        std::vector<Bytes> expected;
    };
    // Real-time bytes may fall anywhere, even inside System Exclusive, and are left out without
    // disturbing the message around them. Under running status the status byte is put back: 90 3C
    // 64 3E 64 gives 90 3C 64 and 90 3E 64. Cut messages are handed on without a made-up F0 or F7,
    // so the receiver can recognise them. After F3 02 the bytes 3C 64 are not read as another
    // note.
    const Case cases[] = {
        {"whole System Exclusive", {sysex}, {sysex}},
        {"System Exclusive in pieces",
         {sysex.substr(0, 3), sysex.substr(3, 4), sysex.substr(7)},
         {sysex}},
        {"real-time bytes between and inside pieces",
         {sysex.substr(0, 3), MakeBytes({0xFE}),
          sysex.substr(3, 2) + MakeBytes({0xF8}) + sysex.substr(5)},
         {sysex}},
        {"a joined message with active sensing inside",
         {sysex.substr(0, 4) + MakeBytes({0xFE}) + sysex.substr(4)},
         {sysex}},
        {"channel messages of two and three bytes",
         {MakeBytes({0x93, 0x3C, 0x64, 0xC2, 0x05, 0xB0, 0x07, 0x7F})},
         {MakeBytes({0x93, 0x3C, 0x64}), MakeBytes({0xC2, 0x05}), MakeBytes({0xB0, 0x07, 0x7F})}},
        {"running status is expanded",
         {MakeBytes({0x90, 0x3C, 0x64, 0x3E, 0x64}), MakeBytes({0x40}), MakeBytes({0x00})},
         {MakeBytes({0x90, 0x3C, 0x64}), MakeBytes({0x90, 0x3E, 0x64}),
          MakeBytes({0x90, 0x40, 0x00})}},
        {"a message split between pieces",
         {MakeBytes({0xE0}), MakeBytes({0x00, 0x40})},
         {MakeBytes({0xE0, 0x00, 0x40})}},
        {"real time alone gives nothing", {MakeBytes({0xF8, 0xFE, 0xFA, 0xFF})}, {}},
        {"data bytes without a status come out cut, up to their F7",
         {MakeBytes({0x3C, 0x64, 0xF7, 0x90, 0x3C, 0x64})},
         {MakeBytes({0x3C, 0x64, 0xF7}), MakeBytes({0x90, 0x3C, 0x64})}},
        {"data bytes without a status end at the next status",
         {MakeBytes({0x3C, 0x64, 0x01}), sysex},
         {MakeBytes({0x3C, 0x64, 0x01}), sysex}},
        {"System Exclusive cut short by a status byte comes out cut",
         {MakeBytes({0xF0, 0x42, 0x30, 0x80, 0x3C, 0x00, 0x12, 0xF7})},
         {MakeBytes({0xF0, 0x42, 0x30}), MakeBytes({0x80, 0x3C, 0x00})}},
        {"a new F0 cuts the unfinished message",
         {MakeBytes({0xF0, 0x42, 0x30}), sysex},
         {MakeBytes({0xF0, 0x42, 0x30}), sysex}},
        {"system common ends running status",
         {MakeBytes({0x90, 0x3C, 0x64, 0xF3, 0x02, 0x3C, 0x64, 0xF6})},
         {MakeBytes({0x90, 0x3C, 0x64}), MakeBytes({0xF3, 0x02}), MakeBytes({0xF6})}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Assemble(c.pieces), c.expected) << c.what;
    }
}

TEST(MidiStreamAssembler, LargeDumpInCablePiecesArrivesWhole) {
    Bytes dump = MakeBytes({0xF0, 0x42, 0x30, 0x63, 0x52});
    // Values stay below 0x80, because a higher byte would be read as a status and end the message.
    // The loop fills up to 112795 bytes and the F7 makes 112796.
    for (int i = 0; dump.size() < 112795; ++i) dump.push_back(static_cast<char>(i % 0x80));
    dump.push_back(static_cast<char>(0xF7));
    std::vector<Bytes> pieces;
    // Gives 441 pieces, the last one of 156 bytes, since substr stops at the end of the string.
    // The FE after each piece imitates active sensing on the cable.
    for (size_t at = 0; at < dump.size(); at += 256) {
        pieces.push_back(dump.substr(at, 256));
        pieces.push_back(MakeBytes({0xFE}));
    }
    const std::vector<Bytes> out = Assemble(pieces);
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(out[0], dump);
}

TEST(MidiStreamAssembler, ResetForgetsAnUnfinishedMessageAndAGapCutsIt) {
    const Bytes start = MakeBytes({0xF0, 0x42, 0x30});
    // The end of the message begun in start, followed by a complete channel message that must
    // survive either kind of break.
    const Bytes rest = MakeBytes({0x63, 0xF7, 0xB0, 0x01, 0x02});
    {
        // The port was re-opened: the start is forgotten, the rest is a piece without a start.
        MidiStreamAssembler assembler;
        std::vector<ReceivedMessage> out;
        Feed(assembler, start, out);
        // Reset takes no output list: the three bytes already received are discarded.
        assembler.Reset();
        Feed(assembler, rest, out);
        EXPECT_EQ(BytesOf(out),
                  (std::vector<Bytes>{MakeBytes({0x63, 0xF7}), MakeBytes({0xB0, 0x01, 0x02})}));
    }
    {
        // Events were lost between the two: both halves come out cut, never joined.
        MidiStreamAssembler assembler;
        std::vector<ReceivedMessage> out;
        Feed(assembler, start, out);
        // Interrupt hands out the unfinished start at once as a cut message, so it needs the list.
        assembler.Interrupt(out);
        Feed(assembler, rest, out);
        const std::vector<Bytes> bytes = BytesOf(out);
        EXPECT_EQ(bytes, (std::vector<Bytes>{start, MakeBytes({0x63, 0xF7}),
                                             MakeBytes({0xB0, 0x01, 0x02})}));
        // The first piece lacks its F7 and the second its F0; either is enough to count as cut.
        for (size_t i = 0; i < 2; ++i) EXPECT_TRUE(IsCutMessage(bytes[i])) << i;
        EXPECT_FALSE(IsCutMessage(bytes[2]));
    }
}

// A suspected loss inside System Exclusive joins the message on and marks it, whether or not
// bytes were really lost: only its length can tell. The mark ends with the message. Between
// messages, or inside a channel message, it is a gap as a sure loss is.
TEST(MidiStreamAssembler, ASuspectedLossJoinsTheMessageOnAndMarksIt) {
    const Bytes sysex = MakeBytes({0xF0, 0x42, 0x30, 0x63, 0x41, 0x03, 0x00, 0x01, 0xF7});
    const Bytes next = MakeBytes({0xF0, 0x42, 0x30, 0x63, 0x4E, 0x02, 0xF7});
    // The possible loss falls between before and after. Suspect gets the output list too, as it
    // may have to act as a gap.
    const auto run = [](const std::vector<Bytes>& before, const std::vector<Bytes>& after) {
        MidiStreamAssembler assembler;
        std::vector<ReceivedMessage> out;
        for (const Bytes& piece : before) Feed(assembler, piece, out);
        assembler.Suspect(out);
        for (const Bytes& piece : after) Feed(assembler, piece, out);
        return out;
    };
    struct Case {
        const char* what;
        std::vector<Bytes> before, after;
        std::vector<ReceivedMessage> expected;
    };
    // With bytes 4 and 5 lost, seven of the nine remain, still starting with F0 and ending with
    // F7, so the form alone would not show the loss. In the last case neither 90 3C nor the 64
    // after the gap comes out, since joining them could produce a note that was never played.
    const Case cases[] = {
        {"nothing lost", {sysex.substr(0, 4)}, {sysex.substr(4), next},
         {{sysex, true}, {next, false}}},
        {"a piece lost: shorter", {sysex.substr(0, 4)}, {sysex.substr(6)},
         {{sysex.substr(0, 4) + sysex.substr(6), true}}},
        {"its F7 lost: cut by the next F0", {sysex.substr(0, 4)}, {sysex.substr(4, 3), next},
         {{sysex.substr(0, 7), true}, {next, false}}},
        {"between messages", {sysex}, {next}, {{sysex, false}, {next, false}}},
        {"inside a channel message: dropped",
         {MakeBytes({0x90, 0x3C})},
         {MakeBytes({0x64}), next},
         {{next, false}}},
    };
    // Compares content and suspect mark together, in order.
    for (const Case& c : cases) EXPECT_EQ(run(c.before, c.after), c.expected) << c.what;
}

// What every transport counts as traffic that may be an answer: the bytes of System Exclusive, and
// data bytes with no status before them or past what their status can hold; never a channel or
// system common message, a few running-status messages, or real-time bytes, however the pieces
// fall.
TEST(AnswerByteCount, CountsOnlyWhatMayBelongToSystemExclusive) {
    struct Case {
        const char* what;
        std::vector<Bytes> pieces;
        uint64_t counted;
    };
    // An answer's body whose F0 was lost: 200 data bytes and its F7.
    const Bytes body = Bytes(200, '\x42') + MakeBytes({0xF7});
    // A status byte uses up the data that belongs to it before anything counts as stray. A run of
    // running status may hold kMostRunningStatusData bytes: after 3C 64 3C 00 four are used, so
    // that limit less 4 of the 201 bytes in body go uncounted. A merged note has used two, and the
    // F0 42 before it adds 2. An F7 straight after channel data is not counted, but it ends the
    // status, so data after it count.
    const Case cases[] = {
        {"whole System Exclusive", {MakeBytes({0xF0, 0x42, 0x30, 0xF7})}, 4},
        {"System Exclusive in pieces, real time inside",
         {MakeBytes({0xF0, 0x42}), MakeBytes({0xFE, 0x30, 0xF8}), MakeBytes({0xF7})},
         4},
        {"notes and running status",
         {MakeBytes({0x90, 0x3C, 0x64, 0x3C, 0x00, 0x80, 0x3C, 0x00})},
         0},
        {"aftertouch under running status in pieces",
         {MakeBytes({0xD0, 0x20}), MakeBytes({0x30}), MakeBytes({0xFE}), MakeBytes({0x40})},
         0},
        {"system common and its data", {MakeBytes({0xF1, 0x10, 0xF2, 0x00, 0x01, 0xF6})}, 0},
        {"a status ends System Exclusive; the data after it are the channel's",
         {MakeBytes({0xF0, 0x42, 0x30, 0xA0, 0x3C, 0x10, 0x11, 0xF7})},
         3},
        {"data with no status before them: the rest of an answer",
         {MakeBytes({0x42, 0x30, 0x00, 0xF7})},
         4},
        {"after an F7, stray data count again",
         {MakeBytes({0xB0, 0x07, 0x7F, 0xF7, 0x01, 0x02})},
         2},
        {"past a system common message's data", {MakeBytes({0xF1, 0x10}) + body}, 201},
        {"past a song select's data, real time between",
         {MakeBytes({0xF3, 0x01, 0xFE, 0x02, 0x03})},
         2},
        {"past a song position's two data bytes", {MakeBytes({0xF2, 0x00, 0x01, 0x02})}, 1},
        {"after a tune request, which holds none", {MakeBytes({0xF6}), body}, 201},
        {"past a run of running status, in pieces",
         {MakeBytes({0x90, 0x3C, 0x64}), MakeBytes({0x3C, 0x00}), body},
         201 - (kMostRunningStatusData - 4)},
        {"a note merged into an answer",
         {MakeBytes({0xF0, 0x42}), MakeBytes({0x90, 0x3C, 0x64}), body},
         2 + 201 - (kMostRunningStatusData - 2)},
    };
    for (const Case& c : cases) {
        // One place serves all the pieces of a case. With a new one for each piece, the 30 that
        // continues D0 20 would look like data without a status and be counted.
        AnswerCountPlace place;
        uint64_t counted = 0;
        for (const Bytes& piece : c.pieces)
            counted += CountAnswerBytes(place, reinterpret_cast<const uint8_t*>(piece.data()),
                                        piece.size());
        EXPECT_EQ(counted, c.counted) << c.what;
    }
}

}  // namespace
}  // namespace qorvane
