#include "drums_arp/drum_kit_editor.h"

#include <gtest/gtest.h>

#include <map>

#include "core/link/receive_dispatcher.h"
#include "core/link/sysex_senders.h"
#include "drums_arp/drum_kit_record.h"
#include "support/drum_kit_rig.h"
#include "support/message_recorder.h"
#include "support/editor_recorder.h"

namespace qorvane {
namespace {

using Change = DrumKitRig::SentChange;
using Kind = ControlChange::Kind;
constexpr EditorView KeyView = EditorView::DrumKeyEditor;

constexpr int Kit = 3, Key = 40, Base = 0xA5;  // 1010 0101

// Each parameter, sent for key 40 of kit 3 (the current key) over a key of A5 bytes, writes
// only its own byte or bits of the 4112 and comes back to the editor as its value.
TEST(DrumKitEditor, EachParameterWritesOnlyItsFieldAndShowsIt) {
    struct Case {
        int parameter, value;
        std::map<int, int> bytes;  // key byte -> value afterwards
        std::string shown;         // the value label, or the switch picture "0"/"1"
    };
    const Case cases[] = {
        {0, 127, {{1, 0x7F}}, ""},
        {1, 261, {{3, 0x01}, {4, 0x05}}, ""},
        {2, 0, {{2, 0xA4}}, "0"},
        {3, 1, {{2, 0xA7}}, "1"},
        {4, -1, {{5, 0xFF}}, "-1"},
        {5, -64, {{6, 0xC0}}, "-64"},
        {6, 99, {{7, 0x63}}, "99"},
        {7, 63, {{8, 0x3F}}, "63"},
        {8, -1, {{9, 0xFF}}, "-1"},
        {9, 0, {{10, 0x00}}, "0"},
        {10, 1, {{11, 0x01}}, "1"},
        {11, 1, {{13, 0x01}}, ""},
        {12, 1200, {{15, 0x04}, {16, 0xB0}}, ""},
        {13, 0, {{14, 0xA4}}, "0"},
        {14, 1, {{14, 0xA7}}, "1"},
        {15, -99, {{17, 0x9D}}, "-99"},
        {16, 12, {{18, 0x0C}}, "12"},
        {17, -2, {{19, 0xFE}}, "-2"},
        {18, 5, {{20, 0x05}}, "5"},
        {19, -5, {{21, 0xFB}}, "-5"},
        {20, 63, {{22, 0x3F}}, "63"},
        {21, -64, {{23, 0xC0}}, "-64"},
        {22, 64, {{25, 0x40}}, "CNT"},
        {23, 12, {{26, 0x0C}}, "OFF"},
        {24, 100, {{27, 0x64}}, "100"},
        {25, 0, {{28, 0x00}}, "0"},
        {26, 127, {{29, 0x7F}}, "127"},
        {27, 0, {{30, 0xA4}}, "0"},
        {28, 1, {{30, 0xA7}}, "1"},
        {29, 0, {{30, 0xA1}}, "0"},  // only bit 2 of byte 30 clears
        {30, 1, {{30, 0xAD}}, "1"},
        {31, 1, {{31, 0x01}}, "1"},
    };
    for (const Case& c : cases) {
        DrumKitRig rig;
        testing::EditorRecorder seen(rig.state);
        rig.state.selection.CurrentDrumKit = Kit;
        rig.state.drums.CurrentDrumKey = Key;
        Bytes& kit = rig.Kit(Kit);
        for (long i = 17; i <= 4112; ++i) SetByte(kit, i, Base);
        const Bytes before = kit;

        SendDrumKitParameterChange(rig.state, Kit, Key, c.parameter, c.value);

        ASSERT_EQ(kit.size(), before.size());
        for (long i = 1; i <= 4112; ++i) {
            const int keyByte = static_cast<int>(i - 16 - 32 * Key);
            const bool ours = keyByte >= 1 && keyByte <= 32 && c.bytes.count(keyByte);
            EXPECT_EQ(GetByte(kit, i), ours ? c.bytes.at(keyByte) : GetByte(before, i))
                << "parameter " << c.parameter << " byte " << i;
        }
        if (c.shown.empty()) continue;
        const DrumParameterField* f = DrumParameterFieldOf(c.parameter);
        if (f->control == "DrmS") {
            EXPECT_EQ(seen.Value(KeyView, "DrmS", c.parameter, Kind::Picture),
                      std::stoi(c.shown));
        } else {
            EXPECT_EQ(seen.Caption(KeyView, "DrmP", c.parameter), c.shown) << c.parameter;
            EXPECT_EQ(seen.Value(KeyView, f->control, c.parameter), c.value) << c.parameter;
        }
    }
}

TEST(DrumKitEditor, NegativeValuesTravelAsTwosComplementPairs) {
    DrumKitRig rig;
    rig.state.selection.CurrentDrumKit = Kit;
    SendDrumKitParameterChange(rig.state, Kit, Key, 4, -1);
    const Bytes& sent = rig.transport.Sent().back();
    EXPECT_EQ(sent, MakeBytes({0xF0, 0x42, 0x30, 0x63, 0x53, Kit, Key, 0, 4, 0x7F, 0x7F, 0xF7}));
    EXPECT_EQ(GetByte(rig.Key(Kit, Key), 5), 0xFF);
}

// A changed sample names the sample, in the editor's label and in the kit's grid row.
TEST(DrumKitEditor, ASampleChangeShowsItsNameOnTheKeyAndInTheGrid) {
    DrumKitRig rig;
    testing::EditorRecorder seen(rig.state);
    rig.state.selection.CurrentDrumKit = Kit;
    rig.state.drums.CurrentDrumKey = Key;
    SendDrumKitParameterChange(rig.state, Kit, Key, 1, 261);
    const std::string name = " ROM:" + NameAt(rig.state.names.DrumSampleNames, 0, 261);
    EXPECT_EQ(seen.Caption(KeyView, "DrmP", 1), name);
    auto grid = seen.Last(EditorView::DrumKitsWindow, "RKGrid", Key, Kind::Caption);
    ASSERT_TRUE(grid);
    EXPECT_EQ(grid->text, name);
    EXPECT_EQ(grid->value, 2);
    SendDrumKitParameterChange(rig.state, Kit, Key, 12, 40);
    grid = seen.Last(EditorView::DrumKitsWindow, "RKGrid", Key, Kind::Caption);
    EXPECT_EQ(grid->value, 3);
    EXPECT_EQ(grid->text, " ROM:" + NameAt(rig.state.names.DrumSampleNames, 0, 40));
}

// Changes that name no kit, no parameter, or another kit than the one shown.
TEST(DrumKitEditor, ChangesOutsideTheStoreOrTheShownKitAreNotShown) {
    DrumKitRig rig;
    testing::EditorRecorder seen(rig.state);
    rig.state.selection.CurrentDrumKit = Kit;
    rig.state.drums.CurrentDrumKey = Key;
    const auto store = rig.state.EditorMemory.DrumKitStore;
    auto apply = [&](int kit, int key, int parameter, int hi, int lo) {
        ApplyDrumKitParameterChangeMessage(rig.state, MakeBytes({kit, key, 0, parameter, hi, lo}));
    };
    apply(33, Key, 4, 0, 5);   // beyond the last GM kit
    apply(Kit, Key, 32, 0, 5);  // no such parameter
    EXPECT_EQ(rig.state.EditorMemory.DrumKitStore, store);
    EXPECT_TRUE(seen.changes.empty());

    apply(7, 60, 4, 0, 5);  // another kit: stored, not shown, the key stays
    EXPECT_EQ(GetByte(rig.Key(7, 60), 5), 5);
    EXPECT_TRUE(seen.changes.empty());
    EXPECT_EQ(rig.state.drums.CurrentDrumKey, Key);

    apply(Kit, Key, 27, 0, 3);  // a switch takes bit 0 of its value
    EXPECT_EQ(GetByte(rig.Key(Kit, Key), 30), 1);
    EXPECT_FALSE(rig.state.RefreshInProgress);
}

// A change for another key of the shown kit selects that key first: the grid row, the stored
// values, the note name and the key selector.
TEST(DrumKitEditor, AChangeForAnotherKeySelectsIt) {
    DrumKitRig rig;
    rig.state.selection.CurrentDrumKit = Kit;
    rig.state.drums.CurrentDrumKey = 36;
    SetByte(rig.Kit(Kit), 16 + 32 * 40 + 8, 0xF6);  // key 40 attack -10
    testing::EditorRecorder seen(rig.state);
    ApplyDrumKitParameterChangeMessage(rig.state, MakeBytes({Kit, 40, 0, 4, 0, 50}));
    EXPECT_EQ(rig.state.drums.CurrentDrumKey, 40);
    EXPECT_EQ(seen.Value(EditorView::DrumKitsWindow, "RKGrid", -1), 40);
    EXPECT_EQ(seen.Value(KeyView, "DrmV", 7), -10);
    EXPECT_EQ(seen.Value(KeyView, "DrmV", 4), 50);
    EXPECT_EQ(seen.Caption(KeyView, "KeyL", -1), "E2");
    EXPECT_EQ(seen.Value(KeyView, "KeyP", -1), 40);
    EXPECT_TRUE(rig.transport.Sent().empty());
}

// Pasting a key sends the samples, the eight switches, then each slider that moves.
TEST(DrumKitEditor, PastingAKeySendsWhatDiffers) {
    DrumKitRig rig;
    rig.state.selection.CurrentDrumKit = Kit;
    rig.state.drums.CurrentDrumKey = Key;
    Bytes old(32, '\0');
    SetByte(old, 5, 10);    // level 10
    SetByte(old, 6, 0x80);  // transpose -128: the slider stands at -64
    SetByte(old, 31, 0);    // velocity 0: the slider stands at 1
    PutSpan(rig.Kit(Kit), 17 + 32 * Key, old);
    Bytes paste = old;
    SetByte(paste, 1, 1);  // high: RAM 1200
    SetByte(paste, 3, 0x04);
    SetByte(paste, 4, 0xB0);
    SetByte(paste, 16, 7);     // low sample 7
    SetByte(paste, 2, 0x02);   // reverse
    SetByte(paste, 30, 0x05);  // voice assign, receive note on
    SetByte(paste, 5, 0xFF);   // level -1
    SetByte(paste, 6, 0xC0);   // transpose -64: where the slider stands, but not the value
    SetByte(paste, 25, 64);    // pan
    SetByte(paste, 31, 1);     // velocity 1: the same

    PasteDrumKey(rig.state, paste);

    const std::vector<Change> expected = {
        {Kit, Key, 0, 1},   {Kit, Key, 1, 1200}, {Kit, Key, 11, 0}, {Kit, Key, 12, 7},
        {Kit, Key, 2, 0},   {Kit, Key, 3, 1},    {Kit, Key, 13, 0}, {Kit, Key, 14, 0},
        {Kit, Key, 27, 1},  {Kit, Key, 28, 0},   {Kit, Key, 29, 1}, {Kit, Key, 30, 0},
        {Kit, Key, 4, -1},  {Kit, Key, 5, -64},  {Kit, Key, 22, 64}, {Kit, Key, 31, 1},
    };
    EXPECT_EQ(rig.SentDrumChanges(), expected);
    EXPECT_EQ(rig.transport.Sent()[1],
              MakeBytes({0xF0, 0x42, 0x30, 0x63, 0x53, Kit, Key, 0, 1, 0x09, 0x30, 0xF7}));
    EXPECT_EQ(rig.transport.Sent()[12],
              MakeBytes({0xF0, 0x42, 0x30, 0x63, 0x53, Kit, Key, 0, 4, 0x7F, 0x7F, 0xF7}));
    EXPECT_EQ(rig.Key(Kit, Key), paste);
    EXPECT_FALSE(rig.state.RefreshInProgress);
}

TEST(DrumKitEditor, PastingOnAGmKitIsRefused) {
    DrumKitRig rig;
    MessageRecorder messages;
    messages.Install(rig.state);
    rig.state.selection.CurrentDrumKit = 24;
    const Bytes before = rig.Kit(24);
    PasteDrumKey(rig.state, Bytes(32, '\x11'));
    PasteDrumKey(rig.state, Bytes(31, '\x11'));  // not a key: ignored without a word
    ASSERT_EQ(messages.messages.size(), 1u);
    EXPECT_EQ(messages.messages[0],
              "Current Drum Kit is not a User Drum Kit!\r\nSelect User Drum Kit first.");
    EXPECT_TRUE(rig.transport.Sent().empty());
    EXPECT_EQ(rig.Kit(24), before);
}

// The audition pad plays key + 12 x shift on the keyboard channel; notes outside 0..127 and any
// press during a refresh send nothing; the right button's release sends its note-off in MIDI
// order.
TEST(DrumKitEditor, AuditionNotesStayInsideTheNoteRange) {
    DrumKitRig rig;
    rig.state.settings.KeyboardChannel = 2;
    rig.state.settings.PianoVelocity = 100;
    SetAuditionOctaveShift(rig.state, -2);
    AuditionDrumKey(rig.state, 20);
    AuditionDrumKey(rig.state, 36);
    SetAuditionOctaveShift(rig.state, 1);
    AuditionDrumKey(rig.state, 120);
    ReleaseDrumKeyNote(rig.state, 60);
    EXPECT_EQ(rig.instrument.shortMessages,
              (std::vector<Bytes>{MakeBytes({0x92, 12, 100}), MakeBytes({0x82, 60, 100})}));
}

}  // namespace
}  // namespace qorvane
