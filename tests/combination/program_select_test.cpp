// Program Select against the simulated instrument: stepping onto a program sends it to the
// current timbre or track only in the edit modes, the tools' modes hand the location on, and
// the channel pop-up copies, pastes and initialises a timbre so that the editor, its buffer
// and the instrument agree.
#include <gtest/gtest.h>

#include "combination/program_select.h"
#include "core/model/initial_records.h"
#include "support/combination_edit_rig.h"
#include "support/song_edit_rig.h"

using namespace qorvane;

namespace {

constexpr int FirstTimbre = 129;  // timbre t's section starts at 129 + 28 t

// Positions in a record count from 1, and t counts from 0: timbre 7 starts at 129 + 196 = 325 and
// ends at 352, the record's last byte.
Bytes TimbreOf(const Bytes& record, int t) { return GetSpan(record, FirstTimbre + 28 * t, 28); }

}  // namespace

TEST(ProgramSelect, SteppingOntoAProgramSendsItToTheCurrentTimbre) {
    CombinationEditRig rig;
    rig.ReceiveCurrentCombination();
    rig.state.selection.CurrentTimbre = 2;
    const ProgramSelectEntered entered =
        EnterProgramCell(rig.state, 0, 1, 10, "B010", "Warm Pad        ");
    // The page is the timbre plus one, and the program travels as bank * 128 + number in two 7-bit
    // bytes: 1 * 128 + 10 = 138 goes out as 0x01, 0x0A.
    EXPECT_EQ(rig.transport.Sent(),
              std::vector<Bytes>{MakeBytes({0xF0, 0x42, 0x30, 0x63, 0x41, 0x01, 0x00, 0x03, 0x00,
                                            0x00, 0x01, 0x0A, 0xF7})});
    EXPECT_EQ(entered.caption, " Inst. 3-B010: Warm Pad        ");
    EXPECT_TRUE(entered.bold);
    // The loopback gave the editor the new program, as the instrument has it.
    EXPECT_EQ(GetByte(rig.Ours(), FirstTimbre + 56), 10);
    // A section begins with the program's number, then its bank. Timbre 2 lies 2 * 28 = 56 past
    // the first, so the bank is at + 57.
    EXPECT_EQ(GetByte(rig.Ours(), FirstTimbre + 57), 1);
    EXPECT_EQ(rig.Ours(), rig.Theirs());

    // Without this the first message would still be in the list compared next. Bank 4, number 5
    // then gives 4 * 128 + 5 = 517.
    rig.transport.ClearSent();
    EnterProgramCell(rig.state, 0, 4, 5, "GM005", "GM Program");
    EXPECT_EQ(rig.transport.Sent(), std::vector<Bytes>{rig.Change(3, 0, 517)});
}

// The current track, not the current timbre, picks the page here: track 11 goes to page 12, and
// bank 0, number 7 is simply value 7.
TEST(ProgramSelect, InSequencerModeTheCurrentTrackTakesTheProgram) {
    SongEditRig rig;
    rig.state.selection.CurrentTrack = 11;
    const ProgramSelectEntered entered = EnterProgramCell(rig.state, 0, 0, 7, "A007", "Piano");
    EXPECT_EQ(rig.transport.Sent(), std::vector<Bytes>{rig.Change(12, 0, 7)});
    EXPECT_EQ(entered.caption, " Inst. 12-A007: Piano");
}

// Bold and caption are separate results: the cell is marked even though no part takes the program,
// and an empty caption goes with an empty send list.
TEST(ProgramSelect, CombinationPlaySendsNothingAndOnlyMarksTheCell) {
    CombinationEditRig rig;
    rig.ReceiveCurrentCombination();
    rig.state.CurrentMode = ModeCombinationPlay;
    const ProgramSelectEntered entered = EnterProgramCell(rig.state, 0, 1, 10, "B010", "Pad");
    EXPECT_TRUE(rig.transport.Sent().empty());
    EXPECT_TRUE(entered.caption.empty());
    EXPECT_TRUE(entered.bold);
}

TEST(ProgramSelect, TheToolsModesHandTheLocationToTheirWindowAndSendNothing) {
    CombinationEditRig rig;
    using HandTo = ProgramSelectEntered::HandTo;
    // Modes 1 to 8 belong to the arranger with timbre = mode - 1, and 100 to 107 to the defaults
    // with timbre = mode - 100, so 6 gives 5 and 107 gives 7. The values 9, 99 and 108 sit just
    // outside those ranges and report timbre 0.
    const struct {
        int mode;
        HandTo handTo;
        int timbre;
    } cases[] = {{1, HandTo::Arranger, 0},   {6, HandTo::Arranger, 5},
                 {8, HandTo::Arranger, 7},   {100, HandTo::Defaults, 0},
                 {107, HandTo::Defaults, 7}, {9, HandTo::Nobody, 0},
                 {99, HandTo::Nobody, 0},    {108, HandTo::Nobody, 0}};
    for (const auto& c : cases) {
        const ProgramSelectEntered entered = EnterProgramCell(rig.state, c.mode, 2, 33, "C033", "X");
        EXPECT_EQ(entered.handTo, c.handTo) << c.mode;
        EXPECT_EQ(entered.timbre, c.timbre) << c.mode;
        // Only a location handed on must leave the caption empty. The three Nobody cases send to
        // the current timbre instead, each with 2 * 128 + 33 = 289.
        if (c.handTo != HandTo::Nobody) {
            EXPECT_TRUE(entered.caption.empty()) << c.mode;
        }
    }
    // Modes 9 and 99 are no tool's: they act as mode 0 does.
    EXPECT_EQ(rig.transport.Sent(), (std::vector<Bytes>{rig.Change(1, 0, 289), rig.Change(1, 0, 289),
                                                        rig.Change(1, 0, 289)}));
}

TEST(ProgramSelect, CaptionsByMode) {
    CombinationEditRig rig;
    rig.state.selection.CurrentTimbre = 4;
    rig.state.selection.CurrentTrack = 9;
    // In mode 0 the number shown is the current timbre or track plus one, chosen by the
    // instrument's mode. In the tools' modes it comes from the mode alone: 6 shows 6 and 107 shows
    // 107 - 99 = 8, whatever timbre or track is current.
    const struct {
        int instrumentMode, mode;
        const char* caption;
    } cases[] = {
        {ModeCombinationEdit, 0, " Inst. 5"},      {ModeSequencer, 0, " Inst. 10"},
        {ModeCombinationEdit, 6, " Arranger Inst. 6"},
        {ModeCombinationEdit, 100, " Select default Chn. 1"},
        {ModeSequencer, 107, " Select default Chn. 8"},
    };
    for (const auto& c : cases) {
        rig.state.CurrentMode = c.instrumentMode;
        EXPECT_EQ(ProgramSelectCaption(rig.state, c.mode), c.caption) << c.mode;
    }
}

// Whatever precedes the last three characters is ignored. Text shorter than three, or an ending
// that is not all digits such as "b12", gives -1.
TEST(ProgramSelect, ThePositionsLastThreeCharactersAreTheNumber) {
    EXPECT_EQ(ProgramNumberOfPosition("B010"), 10);
    EXPECT_EQ(ProgramNumberOfPosition("GM127"), 127);
    EXPECT_EQ(ProgramNumberOfPosition("x-A017"), 17);
    EXPECT_EQ(ProgramNumberOfPosition("A1"), -1);
    EXPECT_EQ(ProgramNumberOfPosition("Ab12"), -1);
}

TEST(ChannelMenu, PasteChannelSendsOneCurrentDumpWithTheSectionMoved) {
    CombinationEditRig rig;
    rig.ReceiveCurrentCombination();
    const Bytes before = rig.Ours();
    rig.state.selection.CurrentTimbre = 1;
    const ChannelMenuEntries menu = ChannelMenuOf(rig.state);
    // rfind with start 0 can match only at the beginning, so this tests a prefix; the rest of the
    // caption depends on the timbre's program.
    EXPECT_EQ(menu.copy.rfind("&Copy Channel 2 ", 0), 0u) << menu.copy;
    EXPECT_EQ(menu.initialize, "&Initialize Channel 2");
    EXPECT_FALSE(menu.pasteEnabled);  // nothing copied yet
    // The paste caption is made from the text handed in, with Copy turned into Paste, so it keeps
    // naming the source after the current timbre moves on.
    CopyChannel(rig.state, "&Copy Channel 2 B:010");
    EXPECT_EQ(rig.state.combination.PasteChannelCaption, "&Paste Channel 2 B:010");
    EXPECT_TRUE(rig.transport.Sent().empty());

    rig.state.selection.CurrentTimbre = 5;
    EXPECT_TRUE(ChannelMenuOf(rig.state).pasteEnabled);
    PasteChannel(rig.state);
    const std::vector<Bytes> sent = rig.transport.Sent();
    ASSERT_EQ(sent.size(), 1u);
    // The 352-byte record is packed seven bytes into eight: 50 full groups give 400 bytes, the
    // last 2 give 3, and 7 bytes of framing make 410.
    EXPECT_EQ(sent[0].size(), 410u);
    EXPECT_EQ(TimbreOf(rig.Ours(), 5), TimbreOf(before, 1));
    // The neighbouring section must stay as it was, which catches a paste written at a wrong
    // offset.
    EXPECT_EQ(TimbreOf(rig.Ours(), 4), TimbreOf(before, 4));
    EXPECT_EQ(rig.Ours(), rig.Theirs());
    EXPECT_EQ(rig.state.EditorMemory.CurrentCombinationRecord, rig.Ours());
}

TEST(ChannelMenu, InitializeChannelTakesTheInitialCombinationsFirstTimbre) {
    CombinationEditRig rig;
    rig.ReceiveCurrentCombination();
    rig.state.selection.CurrentTimbre = 7;
    InitializeChannel(rig.state);
    EXPECT_EQ(rig.transport.Sent().size(), 1u);
    // The source is always section 0 of the initial combination, even though timbre 7 is the
    // target.
    EXPECT_EQ(TimbreOf(rig.Ours(), 7), TimbreOf(MakeInitialCombination(), 0));
    EXPECT_EQ(rig.Ours(), rig.Theirs());
}

TEST(ChannelMenu, NothingIsStoredWithoutAWholeSectionOrOutsideTheEditModes) {
    CombinationEditRig rig;
    rig.ReceiveCurrentCombination();
    const Bytes before = rig.Ours();
    PasteChannel(rig.state);  // nothing copied
    // One byte short of a 28-byte section. Storing it would shift everything behind it in the
    // record.
    rig.state.combination.TimbreClipboard = Bytes(27, '\x01');
    PasteChannel(rig.state);  // not a whole section
    rig.state.CurrentMode = ModeCombinationPlay;
    // Now the clipboard is good, so only the play mode can be what stops the paste and the
    // initialise.
    rig.state.combination.TimbreClipboard = TimbreOf(before, 0);
    PasteChannel(rig.state);
    InitializeChannel(rig.state);
    EXPECT_FALSE(ChannelMenuOf(rig.state).pasteEnabled);
    EXPECT_TRUE(rig.transport.Sent().empty());
    EXPECT_EQ(rig.Ours(), before);
}

TEST(ChannelMenu, InSequencerModeCopyThenPasteMovesATrackAndTheInstrumentFollows) {
    SongEditRig rig;
    Bytes song = rig.Ours();
    SetByte(song, FirstTimbre + 28 * 2 + 5, 77);  // track 3's level
    SetCurrentSong(rig.state, song);
    // The instrument starts from the same song, so any later difference between the two comes from
    // the paste.
    rig.instrument.memory.currentSong = rig.Ours();
    rig.state.selection.CurrentTrack = 2;
    CopyChannel(rig.state, ChannelMenuOf(rig.state).copy);
    rig.state.selection.CurrentTrack = 13;
    PasteChannel(rig.state);
    EXPECT_EQ(TimbreOf(rig.Ours(), 13), TimbreOf(song, 2));
    EXPECT_EQ(GetByte(rig.Ours(), FirstTimbre + 28 * 13 + 5), 77);
    // The track goes out parameter by parameter on its page, its program first.
    const Bytes copied = TimbreOf(song, 2);
    const std::vector<Bytes> sent = rig.transport.Sent();
    ASSERT_FALSE(sent.empty());
    // In the copied section position 1 holds the program number and position 2 the bank, joined as
    // bank * 128 + number. Track 13 counts from 0, hence page 14.
    EXPECT_EQ(sent.front(), rig.Change(14, 0, GetByte(copied, 2) * 128 + GetByte(copied, 1)));
    EXPECT_EQ(GetSpan(rig.Theirs(), FirstTimbre + 28 * 13, 2), GetSpan(copied, 1, 2));
    // The level set to 77 above arrives as parameter 2 of page 14.
    EXPECT_EQ((rig.instrument.parameters[{4, 14, 2}]), 77);

    // The clipboard is still filled, so the entries go disabled for want of the hook alone.
    rig.state.hooks.SetSongTrackSection = nullptr;  // no song editor: nothing to store through
    const ChannelMenuEntries menu = ChannelMenuOf(rig.state);
    EXPECT_FALSE(menu.pasteEnabled);
    EXPECT_FALSE(menu.initializeEnabled);
}
