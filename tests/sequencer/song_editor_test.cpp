// The song editor: the combination editor's setters, dispatcher and appliers on sixteen tracks,
// the song's pages, and the song's own windows.
#include <gtest/gtest.h>

#include "app/app_state.h"
#include "core/model/name_tables.h"
#include "core/refresh_guard.h"
#include "effects/editor/edit_sections.h"
#include "sequencer/song_editor.h"
#include "sequencer/song_record.h"
#include "support/editor_recorder.h"
#include "support/random_bytes.h"

using namespace qorvane;
using qorvane::testing::EditorRecorder;
using V = EditorView;
using Kind = ControlChange::Kind;

namespace {

// Starts each test in sequencer mode with the default song loaded. Apply feeds a change in through
// UpdateSeq, and Track reads the result back from the edit buffer, counting from 0 where pages
// count from 1.
struct SongEditor : ::testing::Test {
    SongEditor() {
        SetUpModel(state, "99");
        BuildProgramNameTables(state.names);
        ConnectSongEditor(state);
        state.CurrentMode = ModeSequencer;
        SetCurrentSong(state, MakeDefaultSong());
    }
    // As the router hands a change over: RefreshInProgress held.
    void Apply(int page, int parameter, int hi, int lo) {
        RefreshGuard guard(state);
        // The last two bytes are seven-bit halves of one signed value, hi * 128 + lo.
        UpdateSeq(state, MakeBytes({ModeSequencer, 0, page, 0, parameter, hi, lo}));
    }
    const Bytes& Track(int t) const {
        return state.song.EditBuffer.timbres[static_cast<size_t>(t)];
    }

    AppState state;
};

TEST_F(SongEditor, EachPageReachesItsSection) {
    const Bytes before = BuildSongRecord(state);
    Apply(17, 2, 0, 90);  // no page of the song
    EXPECT_EQ(BuildSongRecord(state), before);

    Apply(9, 2, 0, 33);  // track 8, not the arpeggiator
    EXPECT_EQ(GetByte(Track(8), 6), 33);
    EXPECT_EQ(state.song.EditBuffer.arpCommon, GetSpan(before, 97, 2));

    // Recording starts here, so the closing loop covers what pages 16, 59 and 51 drew.
    EditorRecorder rec(state);
    Apply(16, 2, 0, 90);
    EXPECT_EQ(GetByte(Track(15), 6), 90);
    EXPECT_EQ(state.song.PrGrid.Cell(16, 6), "90");
    // A cell change is recorded with its row as the index and its column as the value.
    const auto cell = rec.Last(V::SequencerPanel, "PrGrid", 16, Kind::Cell);
    ASSERT_TRUE(cell);
    EXPECT_EQ(cell->value, 6);
    EXPECT_EQ(cell->text, "90");

    // 0x7F * 128 + 0x7E is 16382, or -2 as a signed 14-bit value. The buffer keeps it in one byte
    // as 254, and the caption shows half a decibel a step.
    Apply(59, 0, 0x7F, 0x7E);
    EXPECT_EQ(GetByte(state.song.EditBuffer.masterEq, 1), 254);
    for (V w : {V::SequencerMixer, V::MasterEqWindow})
        EXPECT_EQ(rec.Caption(w, "PGain", 0), "-1.0 dB ");

    Apply(51, 0, 1, 0);  // tempo 128
    EXPECT_EQ(GetByte(state.song.EditBuffer.arpCommon, 1), 128);
    // The combination's buffer and windows were never touched.
    EXPECT_TRUE(state.combination.EditBuffer.timbres.empty());
    for (const ControlChange& c : rec.changes)
        EXPECT_TRUE(c.view != V::CombinationPanel && c.view != V::CombinationMixer) << c.control;
}

TEST_F(SongEditor, ALoadDrawsTheTracksAndTheirZonesOnTheSongsWindows) {
    // 128 bytes before the tracks plus 16 tracks of 28 make 576. Random content makes a lost or
    // misplaced byte show in the round trip.
    Bytes record = RandomBytes(576, 21);
    PutSpan(record, 1, "MY SONG         ");
    // This is position 549, the last track's first byte, so adding 21 reaches the track's byte 22.
    const int track15 = 129 + 28 * 15;
    SetByte(record, track15 + 21, 96);  // key zone top
    SetByte(record, track15 + 22, 24);  // key zone bottom
    SetByte(record, track15 + 24, 110);  // velocity zone top
    SetByte(record, track15 + 25, 12);  // velocity zone bottom
    EditorRecorder rec(state);
    SetCurrentSong(state, record);
    EXPECT_EQ(BuildSongRecord(state), record);
    EXPECT_EQ(state.EditorMemory.CurrentSongRecord, record);
    EXPECT_EQ(rec.Caption(V::SequencerWindow, "CurMltT", -1), "MY SONG         ");
    EXPECT_EQ(state.song.PrGrid.Cell(16, 0), "16");
    // The zone windows index tracks from 0, so the track on grid row 16 is 15 here.
    EXPECT_EQ(rec.Value(V::SequencerKeyZones, "LimU", 15, Kind::Call), 96);
    EXPECT_EQ(rec.Value(V::SequencerKeyZones, "LimL", 15, Kind::Call), 24);
    EXPECT_EQ(rec.Value(V::SequencerVelocityZones, "VimT", 15, Kind::Call), 110);
    EXPECT_EQ(rec.Value(V::SequencerVelocityZones, "VimB", 15, Kind::Call), 12);
    // The song has no category.
    EXPECT_FALSE(rec.Caption(V::SequencerWindow, "Cat", -1));
    EXPECT_FALSE(rec.Caption(V::CombinationWindow, "Cat", -1));
    EXPECT_FALSE(state.RefreshInProgress);
}

TEST_F(SongEditor, TheSharedWindowsFindTheSongInSequencerMode) {
    // Comparing addresses rather than contents proves that the shared windows get the song's own
    // buffer, not a copy.
    EXPECT_EQ(EditSectionOfMode(state, ModeSequencer, EditSection::MasterEq),
              &state.song.EditBuffer.masterEq);
    EXPECT_EQ(EditSectionOfMode(state, ModeSequencer, EditSection::EffectSlot, 6),
              &state.song.EditBuffer.effectSlots[6]);
    // Common takes bytes 119 to 128 and ends just before the first track at 129.
    EXPECT_EQ(*EditSectionOfMode(state, ModeSequencer, EditSection::Common),
              GetSpan(MakeDefaultSong(), 119, 10));
}

}  // namespace
