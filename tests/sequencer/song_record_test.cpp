// The default song, the song settings file and the sequencer sender: what a new song holds,
// what a saved file looks like, and that only whole files come back in.
#include <gtest/gtest.h>

#include "combination/timbre_fields.h"
#include "core/files/file_reader.h"
#include "core/link/sysex_senders.h"
#include "core/model/initial_records.h"
#include "sequencer/song_editor.h"
#include "sequencer/song_files.h"
#include "sequencer/song_record.h"
#include "support/link_rig.h"
#include "support/random_bytes.h"
#include "support/temp_folder.h"

using namespace qorvane;

namespace {

// Positions count from 1 and t from 0: track 0 starts at 129, and track 15 at 549, ending with
// byte 576.
Bytes Track(const Bytes& song, int t) {
    return GetSpan(song, 129 + 28 * t, 28);
}

struct SongFiles : ::testing::Test {
    SongFiles() {
        SetUpModel(state, "99");
        // Messages are collected instead of shown, so a test can check what a refusal says and
        // that a successful save says nothing.
        state.hooks.ShowMessage = [this](CoreState&, const std::string& text) {
            messages.push_back(text);
        };
        SetCurrentSong(state, MakeDefaultSong());
    }
    std::string Path(const std::string& name) const { return folder.File(name); }

    AppState state;
    TempFolder folder;
    std::vector<std::string> messages;
};

TEST(DefaultSong, HoldsNewSongWithItsTracksOnTheirChannels) {
    const Bytes song = MakeDefaultSong();
    // 576 bytes of sections, then the 300 zero bytes checked at the end.
    ASSERT_EQ(song.size(), 876u);
    EXPECT_EQ(GetSpan(song, 1, 16), "NEW SONG        ");
    EXPECT_EQ(GetSpan(song, 17, 24), MakeInitialIfxBlock());
    // Effects, arpeggiators and common as the initial combination holds them.
    EXPECT_EQ(GetSpan(song, 41, 88), GetSpan(MakeInitialCombination(), 41, 88));
    // The first track holds 16 and the others their own index, up to 15 at t = 15.
    const int channels[16] = {16, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15};
    for (int t = 0; t < 16; ++t) {
        const Bytes track = Track(song, t);
        EXPECT_EQ(GetByte(track, 3), channels[t]) << t;
        EXPECT_EQ(GetByte(track, 17), t == 9 ? 0 : 1) << t;
        EXPECT_EQ(TimbreFieldValue(track, 11), t == 1 ? 5 : 0) << t;  // detune
        EXPECT_EQ(GetByte(track, 6), 100) << t;
    }
    EXPECT_EQ(GetTail(song, 577), Bytes(300, '\0'));
}

TEST(SendSequencerParameter, SignedValuesTravelAsFourteenBits) {
    // A negative value travels as 16384 plus itself, split into seven-bit halves: -100 gives 16284
    // = 127 * 128 + 28, hence 0x7F, 0x1C. 200 gives 1 * 128 + 72, hence 0x01, 0x48.
    const std::pair<int, std::pair<int, int>> cases[] = {
        {-1, {0x7F, 0x7F}}, {-128, {0x7F, 0x00}}, {-100, {0x7F, 0x1C}},
        {200, {0x01, 0x48}}, {0, {0x00, 0x00}}};
    for (const auto& [value, pair] : cases) {
        // A fresh rig for each value keeps earlier messages out of the count.
        LinkRig rig;
        rig.InMode(ModeSequencer);
        SendSequencerParameter(rig.state, ModeSequencer, 3, 2, value);
        ASSERT_EQ(rig.transport.Sent().size(), 1u) << value;
        EXPECT_EQ(rig.transport.Sent()[0],
                  MakeBytes({0xF0, 0x42, 0x30, 0x63, 0x41, 0x04, 0x00, 0x03, 0x00, 0x02,
                             pair.first, pair.second, 0xF7}))
            << value;
    }
}

TEST_F(SongFiles, TheDefaultSongSavesAsTheSettingsFile) {
    ASSERT_TRUE(SaveSongFile(state, Path("new.tqs")));
    // 672 is 16 bytes of name, five effect blocks of 24, and the record's 536 bytes from 41 on.
    const std::optional<Bytes> file = ReadFileOfAcceptedLength(Path("new.tqs"), {672});
    ASSERT_TRUE(file);
    EXPECT_EQ(GetSpan(*file, 1, 16), "NEW SONG        ");
    for (int copy = 0; copy < 5; ++copy)
        EXPECT_EQ(GetSpan(*file, 17 + 24 * copy, 24), MakeInitialIfxBlock()) << copy;
    // The four extra blocks push what follows them 96 bytes on, so file byte 227 is record byte
    // 131, the first track's byte 3.
    EXPECT_EQ(GetByte(*file, 227), 16);
    EXPECT_EQ(GetSpan(*file, 137, 536), GetSpan(MakeDefaultSong(), 41, 536));
    EXPECT_EQ(ProposedSongFileName(state), "NEW SONG");
    EXPECT_TRUE(messages.empty());
}

TEST_F(SongFiles, ASavedSongLoadsBackToTheSameSections) {
    for (uint32_t seed : {1u, 2u, 3u}) {
        const Bytes record = RandomBytes(576, seed);
        ASSERT_TRUE(LoadSongSections(state, record));
        ASSERT_TRUE(SaveSongFile(state, Path("song.tqs")));
        // Overwrites the buffer, so the random record can only come back from the file. It also
        // makes the default song current, which the check after the loop relies on.
        SetCurrentSong(state, MakeDefaultSong());
        ASSERT_TRUE(ReadSongFile(state, Path("song.tqs")));
        EXPECT_EQ(BuildSongRecord(state), record) << seed;
        // The record holds one effect block but the file five, so slots 1 to 4 each come back as a
        // copy of it.
        for (int slot = 1; slot < 5; ++slot)
            EXPECT_EQ(state.song.EditBuffer.effectSlots[static_cast<size_t>(slot)],
                      GetSpan(record, 17, 24));
    }
    // A song read from a file does not become the current song.
    EXPECT_EQ(state.EditorMemory.CurrentSongRecord, MakeDefaultSong());
    EXPECT_FALSE(state.RefreshInProgress);
}

TEST_F(SongFiles, ASyxNameWritesNothingAndSaysSo) {
    EXPECT_FALSE(SaveSongFile(state, Path("song.SYX")));
    // A length of -1 rather than 0 shows that not even an empty file is left behind.
    EXPECT_EQ(GetFileLength(Path("song.SYX")), -1);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_NE(messages[0].find(".tqs"), std::string::npos);
}

TEST_F(SongFiles, FilesOfAnyOtherLengthAreRefusedAndTheSongStays) {
    const Bytes saved = RandomBytes(672, 5);
    for (long length : {0L, 671L, 673L}) {
        messages.clear();
        // Doubling the 672 bytes leaves enough to cut 673 from; 671 and 673 sit on either side of
        // the accepted length.
        folder.Put("bad.tqs", GetSpan(saved + saved, 1, length));
        EXPECT_FALSE(ReadSongFile(state, Path("bad.tqs"))) << length;
        EXPECT_EQ(messages, std::vector<std::string>{"Invalid Sequencer Setup file!"}) << length;
        EXPECT_EQ(BuildSongRecord(state), GetSpan(MakeDefaultSong(), 1, 576)) << length;
    }
    messages.clear();
    EXPECT_FALSE(ReadSongFile(state, Path("missing.tqs")));
    EXPECT_EQ(messages.size(), 1u);
}

TEST_F(SongFiles, ARecordShorterThanItsSectionsLoadsNothing) {
    const Bytes before = BuildSongRecord(state);
    EXPECT_FALSE(LoadSongSections(state, RandomBytes(575, 8)));
    // A short record must leave both the buffer and CurrentSongRecord as they were, or the two
    // would describe different songs.
    SetCurrentSong(state, RandomBytes(100, 8));
    EXPECT_EQ(BuildSongRecord(state), before);
    EXPECT_EQ(state.EditorMemory.CurrentSongRecord, MakeDefaultSong());
}

}  // namespace
