/*
 * Exercises the clipboards kept in the state: programs, combinations and drum kits in numbered
 * slots, and patterns, drum sounds and effects as one item each. A copy stores its bytes and marks
 * the clipboard as present; pasting a program or combination puts the stored record into the edit
 * buffer and on the instrument. The rig joins state, link and instrument, so both ends can be
 * compared with the bytes copied. Captions and item lists are read back from the same slots.
 */
#include "core/global/clipboards.h"

#include <gtest/gtest.h>

#include <map>

#include "support/link_rig.h"
#include "support/message_recorder.h"
#include "support/random_bytes.h"

namespace qorvane {
namespace {

// The seed fixes the random bytes, so records with different seeds differ beyond their names and a
// mixed-up slot shows. The name takes bytes 1 to 16, counted from 1.
Bytes Named(const std::string& name, size_t size, unsigned seed) {
    Bytes record = RandomBytes(size, seed);
    PutSpan(record, 1, PadName(name));
    return record;
}

// A combination bundle as the combination windows build it: the record, then each timbre's
// program between its tags.
Bytes Bundle(const Bytes& combination, const std::map<int, Bytes>& programs) {
    Bytes bundle = combination;
    for (const auto& [k, program] : programs) {
        // The tag ends in the raw byte k, not a digit, and is nine bytes long. With its tags and
        // marks a 444-byte program takes 464 bytes in the bundle.
        Bytes tag = "p_r_o_g_" + Bytes(1, static_cast<char>(k));
        bundle += tag + ">" + program + "<" + tag;
    }
    return bundle;
}

// Cuts out what lies between the opening and closing tag of timbre k, and gives an empty string
// when either is absent. With a 352-byte combination followed by timbre 0, the tag stands at
// offset 352, the program starts at 362 and the closing mark is found at 806.
Bytes TimbreProgramOf(const Bytes& bundle, int k) {
    Bytes tag = "p_r_o_g_" + Bytes(1, static_cast<char>(k));
    size_t open = bundle.find(tag + ">");
    if (open == Bytes::npos) return {};
    size_t from = open + tag.size() + 1;
    size_t close = bundle.find("<" + tag, from);
    return close == Bytes::npos ? Bytes{} : bundle.substr(from, close - from);
}

struct ClipboardRig : LinkRig {
    ClipboardRig() {
        messages.Install(state);
        state.hooks.GetTimbreProgramFromBundle = TimbreProgramOf;
        // Both hooks capture the rig's address and read the member when called, so the rig must
        // stay where it was built while its state is in use.
        state.hooks.BuildProgramRecord = [this](CoreState&) { return editedProgram; };
        state.hooks.BuildCombinationRecord = [this](CoreState&) { return editedCombination; };
    }
    Clipboards& clip() { return state.clipboards; }

    MessageRecorder messages;
    Bytes editedProgram = Named("Being Edited", 444, 90);
    Bytes editedCombination = Named("Combi Edited", 352, 91);
};

TEST(Clipboards, StartEmpty) {
    AppState state;
    const Clipboards& c = state.clipboards;
    EXPECT_EQ(c.ProgramClipboard.present, 0);
    EXPECT_EQ(c.ProgramClipboard.count, 0);
    EXPECT_EQ(c.CombinationClipboard.present, 0);
    EXPECT_EQ(c.DrumKitClipboard.present, 0);
    EXPECT_EQ(c.PatternClipboard.present, 0);
    EXPECT_EQ(c.DrumSoundClipboard.present, 0);
    EXPECT_EQ(c.EffectClipboard.present, 0);
    // Index -1 asks for the caption of the whole clipboard, 0 or more for that of one slot; an
    // empty clipboard gives no text, not even the leading blank.
    EXPECT_EQ(ProgramClipboardCaption(state, -1), "");
    EXPECT_TRUE(ProgramClipboardItems(state).empty());
}

TEST(Clipboards, ProgramCopyAndPasteGiveTheSameBytesHereAndOnTheInstrument) {
    ClipboardRig rig;
    Bytes program = Named("Grand Piano", 444, 1);

    ASSERT_TRUE(CopyProgramToClipboard(rig.state, program, 0));
    Bytes pasted = PasteProgram(rig.state);

    EXPECT_EQ(pasted, program);
    EXPECT_EQ(rig.state.EditorMemory.CurrentProgramRecord, program);
    // Compared with no Pump in between, so the record must have reached the instrument by the time
    // PasteProgram returns.
    EXPECT_EQ(rig.instrument.memory.currentProgram, program);
}

TEST(Clipboards, CombinationCopyAndPasteGiveTheSameBytes) {
    ClipboardRig rig;
    Bytes combination = Named("Big Split", 352, 2);

    ASSERT_TRUE(CopyCombinationToClipboard(rig.state, combination, 0));
    Bytes pasted = PasteCombination(rig.state);

    EXPECT_EQ(pasted, combination);
    EXPECT_EQ(rig.state.EditorMemory.CurrentCombinationRecord, combination);
    EXPECT_EQ(rig.instrument.memory.currentCombination, combination);
}

TEST(Clipboards, SingleItemKindsKeepTheirBytesAndDerivedTexts) {
    ClipboardRig rig;
    // Reports the length it was handed, which shows that of the 112 bytes copied just the 32
    // before the label reach the hook.
    rig.state.hooks.DrumKeySampleNames = [](CoreState&, const Bytes& key) {
        return "samples of " + std::to_string(key.size()) + " bytes";
    };
    Bytes kit = Named("Kit One", 4112, 3);
    Bytes pattern = Named("Arp Up Down", 320, 4);
    Bytes drumSound = RandomBytes(32, 5) + PadName("Kick label", 80);
    Bytes effect = RandomBytes(20, 6) + PadName("  012 Reverb Hall", 80);

    ASSERT_TRUE(CopyDrumKitToClipboard(rig.state, kit, 0));
    CopyArpPatternToClipboard(rig.state, pattern);
    CopyDrumSoundToClipboard(rig.state, drumSound);
    CopyEffectToClipboard(rig.state, effect);

    const Clipboards& c = rig.clip();
    EXPECT_EQ(DrumKitClipboardItems(rig.state), std::vector<Bytes>{kit});
    // A filled clipboard carries -1 in `present`, an empty one 0.
    EXPECT_EQ(c.DrumKitClipboard.present, -1);
    EXPECT_EQ(c.PatternClipboard.record, pattern);
    EXPECT_EQ(c.PatternClipboard.name, PadName("Arp Up Down"));
    EXPECT_EQ(c.PatternClipboard.present, -1);
    EXPECT_EQ(c.DrumSoundClipboard.record, drumSound);
    EXPECT_EQ(c.DrumSoundClipboard.sampleText, "samples of 32 bytes");
    EXPECT_EQ(c.DrumSoundClipboard.present, -1);
    EXPECT_EQ(c.EffectClipboard.record, effect);
    EXPECT_EQ(c.EffectClipboard.caption, PadName("  012 Reverb Hall", 80));
    EXPECT_EQ(c.EffectClipboard.present, -1);
}

TEST(Clipboards, AStringThatIsNoWholeProgramStoresTheProgramBeingEdited) {
    ClipboardRig rig;
    // One byte short of 444, so the string is not taken as a program and BuildProgramRecord
    // supplies the record instead.
    ASSERT_TRUE(CopyProgramToClipboard(rig.state, Bytes(443, 'x'), 0));
    EXPECT_EQ(rig.clip().ProgramClipboard.items[0], rig.editedProgram);
    ASSERT_TRUE(CopyCombinationToClipboard(rig.state, "", 1));
    EXPECT_EQ(rig.clip().CombinationClipboard.items[1].record, rig.editedCombination);
    // The count follows the slot, not the number of copies: a single copy into slot 1 gives 2.
    EXPECT_EQ(rig.clip().CombinationClipboard.count, 2);
}

TEST(Clipboards, WithNothingBeingEditedTheEmptyCopyStoresNothing) {
    AppState state;
    // This state has no rig, so no hook was set that could offer an edited record to fall back on.
    EXPECT_FALSE(CopyProgramToClipboard(state, "", 0));
    EXPECT_EQ(state.clipboards.ProgramClipboard.present, 0);
    EXPECT_TRUE(PasteProgram(state).empty());
}

TEST(Clipboards, ABundleStoresItsCombinationAndOnlyItsOwnTimbrePrograms) {
    ClipboardRig rig;
    Bytes old = Bundle(Named("Old", 352, 7),
                       {{1, Named("Old One", 444, 8)}, {2, Named("Old Two", 444, 9)}});
    ASSERT_TRUE(CopyCombinationToClipboard(rig.state, old, 0));
    // Proves that the old program did arrive in timbre 1; otherwise the emptiness checked below
    // would say nothing about clearing.
    ASSERT_FALSE(rig.clip().CombinationClipboard.items[0].programs[1].empty());

    Bytes combination = Named("New", 352, 10);
    Bytes p0 = Named("Piano", 444, 11), p3 = Named("Strings", 444, 12);
    ASSERT_TRUE(CopyCombinationToClipboard(rig.state, Bundle(combination, {{0, p0}, {3, p3}}), 0));

    const CombinationClipboardItem& item = rig.clip().CombinationClipboard.items[0];
    EXPECT_EQ(item.record, combination);
    EXPECT_EQ(item.programs[0], p0);
    EXPECT_EQ(item.programs[3], p3);
    // Timbres 1 and 2 held programs of the old bundle and must have been cleared; 4 to 7 were in
    // neither bundle.
    for (int t : {1, 2, 4, 5, 6, 7})
        EXPECT_TRUE(item.programs[static_cast<size_t>(t)].empty()) << t;
}

TEST(Clipboards, ADrumKitOfAnotherLengthChangesNothing) {
    ClipboardRig rig;
    ASSERT_TRUE(CopyDrumKitToClipboard(rig.state, Named("Kit", 4112, 13), 2));
    // Unlike programs and combinations, a drum kit of the wrong length is not replaced by an
    // edited record: the copy fails, the count stays at the 3 that slot 2 gave, and slot 0 stays
    // empty.
    EXPECT_FALSE(CopyDrumKitToClipboard(rig.state, Bytes(4111, 'k'), 0));
    EXPECT_EQ(rig.clip().DrumKitClipboard.count, 3);
    EXPECT_EQ(rig.clip().DrumKitClipboard.present, -1);
    EXPECT_EQ(rig.clip().DrumKitClipboard.items[0], "");
}

TEST(Clipboards, CaptionsNameTheFirstOrTheRangeOfTheLastCopy) {
    ClipboardRig rig;
    std::vector<Bytes> programs = {Bytes(PadName("INITIAL PROGRAM")) + Bytes(428, '\0'),
                                   Named("Organ", 444, 14), Named("Grand Piano", 444, 15)};
    ASSERT_EQ(CopyProgramsToClipboard(rig.state, {programs[0], programs[2]}), 2);
    EXPECT_EQ(ProgramClipboardCaption(rig.state, -1), " INITIAL PROGRAM...Grand Piano");
    EXPECT_EQ(ProgramClipboardCaption(rig.state, 0), " INITIAL PROGRAM");

    ASSERT_EQ(CopyProgramsToClipboard(rig.state, programs), 3);
    ASSERT_EQ(CopyProgramsToClipboard(rig.state, {programs[1]}), 1);
    // The shorter copy replaces the longer one: the count drops from 3 to 1, and caption and item
    // list go by that count.
    EXPECT_EQ(rig.clip().ProgramClipboard.count, 1);
    EXPECT_EQ(ProgramClipboardCaption(rig.state, -1), " Organ");
    EXPECT_EQ(ProgramClipboardCaption(rig.state, 0), " Organ");
    EXPECT_EQ(ProgramClipboardItems(rig.state), std::vector<Bytes>{programs[1]});

    ASSERT_EQ(
        CopyCombinationsToClipboard(rig.state, {Named(" Pads ", 352, 16), Named("Split", 352, 17)}),
        2);
    // The name " Pads " is stripped on both sides, and the blank in front is the caption's own.
    EXPECT_EQ(CombinationClipboardCaption(rig.state, -1), " Pads...Split");
    ASSERT_EQ(CopyDrumKitsToClipboard(rig.state, {Named("Kit A", 4112, 18)}), 1);
    EXPECT_EQ(DrumKitClipboardCaption(rig.state, -1), " Kit A");
}

TEST(Clipboards, PastingFromAnEmptyClipboardSendsNothing) {
    ClipboardRig rig;
    EXPECT_TRUE(PasteProgram(rig.state).empty());
    EXPECT_TRUE(PasteCombination(rig.state).empty());
    EXPECT_TRUE(rig.transport.Sent().empty());
}

TEST(Clipboards, NeverWritePastTheirSlotsAndSayWhy) {
    ClipboardRig rig;
    ASSERT_EQ(CopyProgramsToClipboard(rig.state, {Named("Kept", 444, 19)}), 1);

    // One more than the slots hold. The batch is refused as a whole and not cut to fit, which the
    // unchanged count and caption further down confirm.
    std::vector<Bytes> tooMany(ClipboardSlotCount + 1, Named("Many", 444, 20));
    EXPECT_EQ(CopyProgramsToClipboard(rig.state, tooMany), 0);
    EXPECT_EQ(CopyCombinationsToClipboard(rig.state, std::vector<Bytes>(700, Bytes(352, 'c'))), 0);
    EXPECT_EQ(CopyDrumKitsToClipboard(rig.state, std::vector<Bytes>(602, Bytes(4112, 'k'))), 0);
    EXPECT_FALSE(CopyProgramToClipboard(rig.state, Named("Past", 444, 21), ClipboardSlotCount));
    EXPECT_FALSE(CopyProgramToClipboard(rig.state, Named("Before", 444, 22), -1));

    // Five copies were refused but four messages are expected, so a refusal may also be silent.
    EXPECT_EQ(rig.messages.messages.size(), 4u);
    EXPECT_NE(rig.messages.messages[0].find("601"), std::string::npos);
    EXPECT_EQ(rig.clip().ProgramClipboard.count, 1);
    EXPECT_EQ(ProgramClipboardCaption(rig.state, -1), " Kept");
    EXPECT_EQ(rig.clip().CombinationClipboard.present, 0);
    EXPECT_EQ(rig.clip().DrumKitClipboard.present, 0);

    // Exactly as many items as there are items fit.
    std::vector<Bytes> full(ClipboardSlotCount, Named("Full", 444, 23));
    EXPECT_EQ(CopyProgramsToClipboard(rig.state, full), ClipboardSlotCount);
    EXPECT_EQ(rig.clip().ProgramClipboard.count, ClipboardSlotCount);
}

}  // namespace
}  // namespace qorvane
