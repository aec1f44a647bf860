/*
 * Edits to user arpeggio patterns run through the send call or the receive applier, and the tests
 * compare what results: the value bytes on the wire, the byte in the stored record and what the
 * step editor shows. The fixture fills the user patterns with the initial record and selects
 * pattern 12, so an edit to that pattern reaches the editor while an edit to pattern 13 is only
 * stored. The later tests follow tone names, the initialize command down to its working file, and
 * the arpeggio section's packed resolution bits.
 */
#include "drums_arp/arp_pattern_record.h"

#include <gtest/gtest.h>

#include "core/link/receive_dispatcher.h"
#include "core/link/sysex_senders.h"
#include "core/files/working_data_files.h"
#include "core/model/initial_records.h"
#include "drums_arp/arpeggio_appliers.h"
#include "drums_arp/drum_kit_record.h"
#include "core/model/kit_pattern_names.h"
#include "support/editor_recorder.h"
#include "support/link_rig.h"
#include "support/message_recorder.h"
#include "support/temp_folder.h"

namespace qorvane {
namespace {

using testing::EditorRecorder;
// Captions and values are looked up under this view, so a change reported to another view does not
// count.
constexpr EditorView PatternView = EditorView::PatternStepEditor;
constexpr int Pattern = 12;  // user pattern 12, store index 17

// Two numberings meet here. Messages and Stored() count user patterns from 0, while CurrentPattern
// counts from the start of the store, which is why the constructor adds FirstUserPattern to the
// pattern number.
struct ArpPatterns : ::testing::Test {
    ArpPatterns() {
        AppState& s = rig.state;
        ConnectArpPatterns(s);
        for (int n = 0; n <= s.model.LastUserPattern; ++n) Stored(n) = MakeInitialPattern();
        s.selection.CurrentPattern = s.model.FirstUserPattern + Pattern;
    }
    // Returns a reference into the store, so a test can preset bytes through it as well as read
    // the result. Five entries precede user pattern 0.
    Bytes& Stored(int n) {
        return rig.state.EditorMemory.PatternStore[static_cast<size_t>(5 + n)];
    }
    // The last 6Dh sent: its value bytes.
    Bytes SentValue() const {
        // GetSpan counts from 1. A five-byte header and seven address bytes come first, so the
        // value pair stands at 13 and 14. At least one message must have been sent.
        const Bytes& m = rig.transport.Sent().back();
        return GetSpan(m, 13, 2);
    }
    LinkRig rig;
};

// Each kind of field, sent for user pattern 12: the value bytes on the wire, the byte stored and
// what the step editor shows.
TEST_F(ArpPatterns, AnEditIsSentStoredAndShownByItsField) {
    struct Case {
        int step, tone, parameter, value;
        Bytes sent;
        int byte, stored;
        std::string control;
        int index;
        std::string shown;
    };
    // A value travels as 14-bit two's complement in two 7-bit halves but is stored in one byte.
    // For -99 the wire carries 16384 - 99 = 16285 = 127 * 128 + 29, that is 7F 1D, and the store
    // holds 256 - 99 = 157.
    const Case cases[] = {
        {3, 0, 6, -1, MakeBytes({0x7F, 0x7F}), ArpStepByte(3, 1), 255, "ComTP", 0, "-1"},
        {3, 0, 6, 48, MakeBytes({0x00, 0x30}), ArpStepByte(3, 1), 48, "ComTP", 0, "48"},
        {4, 0, 7, 101, MakeBytes({0x00, 0x65}), ArpStepByte(4, 2), 101, "ComTP", 1, "LGT"},
        {5, 0, 8, 128, MakeBytes({0x01, 0x00}), ArpStepByte(5, 3), 128, "ComTP", 2, "KEY"},
        {6, 0, 9, -99, MakeBytes({0x7F, 0x1D}), ArpStepByte(6, 4), 157, "ComTP", 3, "-99"},
        {0, 0, 2, 48, MakeBytes({0x00, 0x30}), ArpPatternLengthByte, 48, "", 0, ""},
        {0, 7, 5, 62, MakeBytes({0x00, 0x3E}), ArpToneNoteByte + 7, 62, "ToneN", 7, "D4"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.parameter);
        // A new recorder for each case, because the first two cases both write ComTP 0 and an
        // earlier caption must not count for a later one.
        EditorRecorder rec(rig.state);
        SendArpParameterChange(rig.state, ModeProgramEdit, 0, Pattern, c.tone, c.step, c.parameter,
                               c.value);
        EXPECT_EQ(SentValue(), c.sent);
        EXPECT_EQ(GetByte(Stored(Pattern), c.byte), c.stored);
        // The length row names no control; its display is checked after the loop, where it arrives
        // as a call and not as a caption.
        if (!c.control.empty()) {
            EXPECT_EQ(rec.Caption(PatternView, c.control, c.index), c.shown);
        }
    }
    // The length goes to the editor's length display.
    EditorRecorder rec(rig.state);
    SendArpParameterChange(rig.state, ModeProgramEdit, 0, Pattern, 0, 0, 2, 16);
    EXPECT_EQ(rec.Value(PatternView, "SetPatternLeng", -1, ControlChange::Kind::Call), 16);
}

TEST_F(ArpPatterns, CommonFieldsKeepTheOtherBitsOfTheirByte) {
    SetByte(Stored(Pattern), 17, 0x34);  // Type 1, Fixed Note on, Mode 1
    EditorRecorder rec(rig.state);
    // Parameter 1 owns the low two bits: 0x34 with value 2 becomes 0x36. Parameter 3 below owns
    // bit 4, so value 0 turns 0x36 into 0x26.
    SendArpParameterChange(rig.state, ModeProgramEdit, 0, Pattern, 0, 0, 1, 2);
    EXPECT_EQ(GetByte(Stored(Pattern), 17), 0x36);
    EXPECT_EQ(rec.Caption(PatternView, "ComSP", 1), "BOTH");
    SendArpParameterChange(rig.state, ModeProgramEdit, 0, Pattern, 0, 0, 3, 0);
    EXPECT_EQ(GetByte(Stored(Pattern), 17), 0x26);
    // With Fixed Note off the tone notes are disabled; 11 is the last of the twelve tones.
    EXPECT_EQ(rec.Value(PatternView, "ToneN", 11, ControlChange::Kind::Enabled), 0);
}

TEST_F(ArpPatterns, AToneBitTakesItsToneFromTheToneByteAndCountsLargeValuesAsOne) {
    // Parameter 10 names tone 0, but the tone byte says 9: step byte 5 bit 1.
    ApplyArpParameterChange(rig.state, MakeBytes({0, 0, Pattern, 2, 9, 0, 10, 0x7F, 0x7F}));
    // Tones 8 and up live in step byte 5 and the lower ones in byte 6, so tone 9 is bit 9 - 8 = 1,
    // and tone 3 below gives 0x08.
    EXPECT_EQ(GetByte(Stored(Pattern), ArpStepByte(2, 5)), 0x02);
    ApplyArpParameterChange(rig.state, MakeBytes({0, 0, Pattern, 2, 3, 0, 13, 0, 1}));
    EXPECT_EQ(GetByte(Stored(Pattern), ArpStepByte(2, 6)), 0x08);
    ApplyArpParameterChange(rig.state, MakeBytes({0, 0, Pattern, 2, 9, 0, 19, 0, 0}));
    EXPECT_EQ(GetByte(Stored(Pattern), ArpStepByte(2, 5)), 0x00);
}

TEST_F(ArpPatterns, AChangeOutsideTheUserPatternsStepsOrTonesChangesNothing) {
    // The whole store is copied, so a stray write into a neighbouring pattern would show up too.
    const auto before = rig.state.EditorMemory.PatternStore;
    EditorRecorder rec(rig.state);
    // Bytes 2 and 3 hold the pattern number, high seven bits first: 1 * 128 + 88 = 216, one past
    // the last pattern, 215. Step and tone follow, each tried at its first invalid number.
    const Bytes payloads[] = {
        MakeBytes({0, 1, 88, 0, 0, 0, 2, 0, 9}),       // pattern 216
        MakeBytes({0, 0x7F, 0x7F, 0, 0, 0, 2, 0, 9}),  // pattern 16383
        MakeBytes({0, 0, Pattern, 48, 0, 0, 6, 0, 9}),  // step 48
        MakeBytes({0, 0, Pattern, 0, 12, 0, 5, 0, 9}),  // tone 12
        MakeBytes({0, 0, Pattern, 0, 12, 0, 22, 0, 1}),  // tone 12 of a tone bit
        MakeBytes({0, 0, Pattern, 0, 0, 0, 22, 0, 1}),  // no such parameter
        MakeBytes({0, 0, Pattern, 0, 0, 0, 2}),         // cut short
    };
    for (const Bytes& p : payloads) ApplyArpParameterChange(rig.state, p);
    EXPECT_EQ(rig.state.EditorMemory.PatternStore, before);
    EXPECT_TRUE(rec.changes.empty());
}

TEST_F(ArpPatterns, OnlyTheShownPatternRefreshesTheEditor) {
    EditorRecorder rec(rig.state);
    // Pattern 13 is stored like the selected one, but the selection stays at 12.
    SendArpParameterChange(rig.state, ModeProgramEdit, 0, Pattern + 1, 0, 3, 6, 5);
    EXPECT_EQ(GetByte(Stored(Pattern + 1), ArpStepByte(3, 1)), 5);
    EXPECT_TRUE(rec.changes.empty());
}

TEST_F(ArpPatterns, AToneIsNamedByTheToneMapSource) {
    AppState& s = rig.state;
    Bytes kit(static_cast<size_t>(s.model.DrumKitRecordSize), '\0');
    s.EditorMemory.DrumKitStore[0] = kit;
    EXPECT_EQ(ArpToneName(s, 60), "C4");
    // The choice is one above the kit index, so 1 reads kit 0. Choice 40 lies beyond the kits, and
    // the name falls back to the bare number.
    s.settings.PatternMapChoice = 1;
    EXPECT_EQ(ArpToneName(s, 60), "C4 : " + DrumKeySampleNames(s, DrumKeyRecordOf(s, 0, 60)));
    s.settings.PatternMapChoice = 40;
    EXPECT_EQ(ArpToneName(s, 60), "60");
}

TEST_F(ArpPatterns, InitializeAsksThenTheDumpUpdatesStoreListsAndTheWorkingFile) {
    AppState& s = rig.state;
    TempFolder folder;
    s.ProgramFolder = folder.path();
    ConnectWorkingDataFiles(s);
    MessageRecorder messages;
    messages.Install(s);
    int listRefreshes = 0;
    s.hooks.RefreshPatternLists = [&](CoreState&) { ++listRefreshes; };
    SetByte(Stored(Pattern), 40, 0x55);
    PutSpan(Stored(Pattern), 1, PadName("Mine"));

    // This queued answer declines the first question. The second command finds the queue empty,
    // and the recorder then accepts.
    messages.answers.push_back({0, -1});
    ArpEditCommand(s, 'A');
    ASSERT_EQ(messages.questions.size(), 1u);
    EXPECT_EQ(messages.questions[0].text, "User Pattern 012 Mine             will be replaced!");
    EXPECT_TRUE(rig.transport.Sent().empty());

    ArpEditCommand(s, 'a');
    ASSERT_EQ(rig.transport.Sent().size(), 1u);
    EXPECT_EQ(Stored(Pattern), MakeInitialPattern());
    EXPECT_GE(listRefreshes, 1);
    const Bytes file = folder.Get(s.model.DataFilePrefix + "arp.dat");
    // 216 patterns of 320 bytes. Pattern n starts at byte 1 + 320n, so pattern 12 starts at 3841.
    ASSERT_EQ(file.size(), 69120u);
    EXPECT_EQ(GetSpan(file, 1 + 320L * Pattern, 320), MakeInitialPattern());

    // A preset: nothing asked, nothing sent.
    s.selection.CurrentPattern = 4;
    ArpEditCommand(s, 'a');
    EXPECT_EQ(messages.questions.size(), 2u);
    EXPECT_EQ(rig.transport.Sent().size(), 1u);
}

// The resolution holds bits 2-4 of byte 2, so "4T" and "4" survive; the octave below and the
// pattern's ninth bit above stay. The Program, Combination and Song editors share this applier.
TEST(ArpeggioSection, TheResolutionKeepsAllSixValuesAndTheBitsAroundIt) {
    AppState state;
    EditorRecorder rec(state);
    Bytes arp(10, '\0');
    SetByte(arp, 2, 0x23);  // pattern bit 8 and octave 3
    for (int value = 0; value <= 5; ++value) {
        ApplyArpeggioChange(state, {arp, EditorView::ProgramPanel, 98, true}, 1, 0, value);
        // The old value must be cleared before the new one goes in: from 3 to 4 the byte goes from
        // 0x2F to 0x33, whereas merely setting bits would leave 0x3F.
        EXPECT_EQ(GetByte(arp, 2), 0x23 | value << 2);
        EXPECT_EQ(rec.Caption(EditorView::ArpeggiatorWindow, "ArpP", 1),
                  std::vector<std::string>({"16T", "16", "8T", "8", "4T", "4"})[value]);
    }
}

}  // namespace
}  // namespace qorvane
