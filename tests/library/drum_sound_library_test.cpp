// The drum sound library's journeys with the simulated instrument: a library sound goes into the
// current key of a user kit as drum parameter changes; ROM kits refuse; the current key is added
// with its sample names.
#include "library/drum_sound_library.h"

#include <gtest/gtest.h>

#include "core/shared_helpers.h"
#include "drums_arp/drum_kit_record.h"
#include "library/flat_library.h"
#include "support/drum_kit_rig.h"
#include "support/message_recorder.h"

namespace qorvane {
namespace {

struct DrumSoundLibraryJourney : ::testing::Test {
    DrumSoundLibraryJourney() { messages.Install(rig.state); }
    DrumKitRig rig;
    MessageRecorder messages;
};

TEST_F(DrumSoundLibraryJourney, SendPastesTheSoundIntoTheCurrentKeyOfAUserKit) {
    AppState& s = rig.state;
    s.selection.CurrentDrumKit = 23;
    s.drums.CurrentDrumKey = 40;
    Bytes key(32, '\0');
    SetByte(key, 1, 0);      // high sample: ROM
    SetByte(key, 3, 3);      // number 3 x 256 + 20
    SetByte(key, 4, 20);
    SetByte(key, 13, 0);
    SetByte(key, 15, 0);     // low sample 9
    SetByte(key, 16, 9);
    const Bytes entry = key + PadName("My Kick", 80);

    EXPECT_TRUE(SendDrumSound(s, entry));
    rig.Pump();
    std::vector<int> parameters;
    for (const auto& [kit, k, parameter, value] : rig.SentDrumChanges()) {
        EXPECT_EQ(kit, 23);
        EXPECT_EQ(k, 40);
        parameters.push_back(parameter);
    }
    ASSERT_GE(parameters.size(), 4u);
    EXPECT_EQ(std::vector<int>(parameters.begin(), parameters.begin() + 4),
              (std::vector<int>{0, 1, 11, 12}));
    // The entry's Velocity SW of 0 lies below its range: the key holds 1, as sent.
    Bytes stored = key;
    SetByte(stored, 31, 1);
    EXPECT_EQ(rig.Key(23, 40), stored);
    const Bytes& held = rig.instrument.memory.kits[23];
    for (int byte : {1, 3, 4, 13, 15, 16})
        EXPECT_EQ(GetByte(held, 16 + 32 * 40 + byte), GetByte(key, byte)) << byte;
}

TEST_F(DrumSoundLibraryJourney, ARomKitIsRefused) {
    AppState& s = rig.state;
    s.selection.CurrentDrumKit = 24;
    const Bytes before = rig.Kit(24);
    EXPECT_FALSE(SendDrumSound(s, Bytes(112, '\x11')));
    ASSERT_EQ(messages.messages.size(), 1u);
    EXPECT_EQ(messages.messages[0], "Current Drum Kit is ROM Drumkit!\r\nSelect User Drum Kit first.");
    EXPECT_TRUE(rig.transport.Sent().empty());
    EXPECT_EQ(rig.Kit(24), before);
}

TEST_F(DrumSoundLibraryJourney, AddCurrentDrumSoundTakesTheCurrentKeyOfAnyKit) {
    AppState& s = rig.state;
    FlatLibraryWindow& library = s.library.DrumSoundLibrary;
    for (int i = 0; i < 1200; ++i) rig.Kit(0)[static_cast<size_t>(i)] = static_cast<char>(i * 7);
    s.selection.CurrentDrumKit = 0;
    s.drums.CurrentDrumKey = 36;
    EXPECT_EQ(AddCurrentDrumSound(s, 0), 2);  // appended: the next insert goes after it
    ASSERT_EQ(library.Entries.size(), 1u);
    const Bytes& entry = library.Entries[0];
    EXPECT_EQ(GetSpan(entry, 1, 32), GetSpan(rig.Kit(0), 1169, 32));
    EXPECT_EQ(GetSpan(entry, 33, 80), PadName(DrumKeySampleNames(s, GetSpan(entry, 1, 32)), 80));
    EXPECT_EQ(library.LibraryChanged, 1);

    s.selection.CurrentDrumKit = 25;  // a GM kit adds its key too
    EXPECT_EQ(AddCurrentDrumSound(s, 1), 2);
    EXPECT_EQ(GetSpan(library.Entries[0], 1, 32), GetSpan(rig.Kit(25), 1169, 32));
}

}  // namespace
}  // namespace qorvane
