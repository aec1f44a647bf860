// The pattern library's journeys with the simulated instrument: a library pattern replaces the
// current user pattern there and in the system's copy, after the question; presets refuse.
#include "library/pattern_library.h"

#include <gtest/gtest.h>

#include "core/model/initial_records.h"
#include "core/model/kit_pattern_names.h"
#include "core/shared_helpers.h"
#include "drums_arp/arp_pattern_record.h"
#include "library/flat_library.h"
#include "support/link_rig.h"
#include "support/message_recorder.h"

namespace qorvane {
namespace {

// Runs library sends, adds and pastes against an AppState wired to a simulated instrument. The
// fixture fills the pattern store with named user patterns and loads the library window. A test
// picks a slot through `selection.CurrentPattern` and calls the library function. Outcomes are
// read from the transport's sent messages, the instrument's memory, `Stored` and the message
// recorder. A sent pattern is compared with the instrument's memory after `rig.Pump()`.
struct PatternLibraryJourney : ::testing::Test {
    PatternLibraryJourney() {
        ConnectArpPatterns(rig.state);
        messages.Install(rig.state);
        // `LastUserPattern` is a number, not a count, so the loop includes it. User pattern n sits
        // at store index 5 + n.
        for (int n = 0; n <= rig.state.model.LastUserPattern; ++n) {
            Bytes pattern = MakeInitialPattern();
            PutSpan(pattern, 1, PadName("User " + std::to_string(n)));
            Stored(5 + n) = pattern;
        }
        LoadPatternLibraryWindow(rig.state);
    }
    Bytes& Stored(int index) { return rig.state.EditorMemory.PatternStore[static_cast<size_t>(index)]; }
    // A whole pattern is 320 bytes. The fill value makes two records differ beyond their names.
    static Bytes LibraryPattern(const std::string& name, int fill) {
        Bytes record(320, static_cast<char>(fill));
        PutSpan(record, 1, PadName(name));
        return record;
    }

    LinkRig rig;
    MessageRecorder messages;
};

TEST_F(PatternLibraryJourney, SendReplacesTheCurrentUserPatternAfterTheQuestion) {
    AppState& s = rig.state;
    // Index 10 is user pattern 10 - 5 = 5, which gives the "005 " prefix here and the 0x05 in the
    // dump below.
    s.selection.CurrentPattern = 10;
    const Bytes record = LibraryPattern("Library Arp", 3);
    const std::string name = ArpPatternName(s, 10);
    ASSERT_EQ(name.substr(0, 4), "005 ");

    // Cancel sends and stores nothing.
    messages.answers.push_back({0, -1});
    EXPECT_FALSE(SendPatternToUserSlot(s, record));
    EXPECT_TRUE(rig.transport.Sent().empty());

    // OK without the tick: sent as user pattern 5, held by both sides.
    EXPECT_TRUE(SendPatternToUserSlot(s, record));
    rig.Pump();
    // The cancelled question counts too, so index 1 is the accepted one.
    ASSERT_EQ(messages.questions.size(), 2u);
    EXPECT_EQ(messages.questions[1].text, "User Pattern " + name + " will be replaced!");
    EXPECT_TRUE(messages.questions[1].showCheckBox);
    const Bytes& dump = rig.transport.Sent().back();
    EXPECT_EQ(GetSpan(dump, 1, 8), MakeBytes({0xF0, 0x42, 0x30, 0x63, 0x69, 0x40, 0x00, 0x05}));
    // Positions are 1-based, so the size itself addresses the last byte, the F7 that ends a System
    // Exclusive message.
    EXPECT_EQ(GetByte(dump, static_cast<int>(dump.size())), 0xF7);
    EXPECT_EQ(rig.instrument.memory.patterns[5], record);
    EXPECT_EQ(Stored(10), record);

    // Asked again; ticking "Do not show this again" ends the questions.
    messages.answers.push_back({-1, 0});
    SendPatternToUserSlot(s, LibraryPattern("Second", 4));
    EXPECT_EQ(messages.questions.size(), 3u);
    SendPatternToUserSlot(s, LibraryPattern("Third", 5));
    rig.Pump();
    EXPECT_EQ(messages.questions.size(), 3u);
    EXPECT_EQ(rig.instrument.memory.patterns[5], LibraryPattern("Third", 5));

    // Only whole patterns go.
    const size_t sent = rig.transport.Sent().size();
    // One byte short of 320. `Sent()` still holds the earlier dumps, so its count is compared
    // rather than its emptiness.
    EXPECT_FALSE(SendPatternToUserSlot(s, Bytes(319, 'x')));
    EXPECT_EQ(rig.transport.Sent().size(), sent);
}

TEST_F(PatternLibraryJourney, APresetPatternSendsAndAddsNothing) {
    AppState& s = rig.state;
    // Index 2 lies below 5, where the user patterns begin.
    s.selection.CurrentPattern = 2;
    EXPECT_FALSE(SendPatternToUserSlot(s, LibraryPattern("x", 1)));
    ASSERT_EQ(messages.messages.size(), 1u);
    EXPECT_EQ(messages.messages[0],
              "Current pattern is not a User Pattern!\r\nSelect User Pattern first.");
    EXPECT_TRUE(rig.transport.Sent().empty());

    // Unlike the send, which reports through a plain message, adding reports through a question
    // box without Cancel, and 0 means nothing was inserted.
    EXPECT_EQ(AddCurrentPattern(s, 0), 0);
    ASSERT_EQ(messages.questions.size(), 1u);
    EXPECT_EQ(messages.questions[0].text, "Current pattern is not a User Pattern!");
    EXPECT_FALSE(messages.questions[0].showCancel);
    EXPECT_TRUE(s.library.PatternLibrary.Entries.empty());
}

TEST_F(PatternLibraryJourney, AddCurrentPatternInsertsOnlyThatPatternWhateverWasCopied) {
    AppState& s = rig.state;
    FlatLibraryWindow& library = s.library.PatternLibrary;
    for (int i = 0; i < 4; ++i) library.Entries.push_back(LibraryPattern("L" + std::to_string(i), i));
    CopyFlatLibraryRows(s, library, 1, 3);
    s.selection.CurrentPattern = 7;
    // Row 2 is 1-based: the new record lands at `Entries[1]`, the old row 2 moves down, and the
    // result 3 is the row after the new one.
    EXPECT_EQ(AddCurrentPattern(s, 2), 3);
    ASSERT_EQ(library.Entries.size(), 5u);
    EXPECT_EQ(library.Entries[1], Stored(7));
    // The clipboard record is still the first copied row, not the pattern just added.
    EXPECT_EQ(s.clipboards.PatternClipboard.record, library.Entries[0]);
    // The copied rows still paste as three.
    PasteToLib(s, library, 1);
    EXPECT_EQ(library.Entries.size(), 8u);
}

}  // namespace
}  // namespace qorvane
