// The song being edited against the simulated instrument: changed by the system with the
// instrument following, changed on the instrument with the system following, and off line.
#include <gtest/gtest.h>

#include "combination/timbre_fields.h"
#include "core/link/receive_dispatcher.h"
#include "core/link/sysex_senders.h"
#include "support/song_edit_rig.h"

using namespace qorvane;

TEST(SongJourney, ATrackEditReachesTheInstrumentAndTheBufferFollowsByLoopback) {
    SongEditRig rig;
    SendSequencerParameter(rig.state, ModeSequencer, 16, 2, 90);
    EXPECT_EQ(rig.transport.Sent(),
              std::vector<Bytes>{MakeBytes(
                  {0xF0, 0x42, 0x30, 0x63, 0x41, 0x04, 0x00, 0x10, 0x00, 0x02, 0x00, 90, 0xF7})});
    EXPECT_EQ(GetByte(rig.Ours(), 554), 90);
    EXPECT_EQ(rig.Ours(), rig.Theirs());
    EXPECT_EQ(rig.state.song.PrGrid.Cell(16, 6), "90");
}

TEST(SongJourney, AnInstrumentChangeAppliesAtTheQueueTickAndNothingGoesBack) {
    SongEditRig rig;
    rig.instrument.ChangeSongParameter(9, 1, 20);
    rig.Pump();
    EXPECT_NE(rig.Ours(), rig.Theirs());  // queued, not yet applied
    DrainParameterQueues(rig.state);
    EXPECT_EQ(rig.Ours(), rig.Theirs());
    EXPECT_EQ(rig.state.song.PrGrid.Cell(9, 7), "L44");
    EXPECT_TRUE(rig.transport.Sent().empty());
    EXPECT_FALSE(rig.state.RefreshInProgress);
}

TEST(SongJourney, OffLineTheBufferStillChanges) {
    SongEditRig rig;
    rig.state.OffLineFlag = true;
    SendSequencerParameter(rig.state, ModeSequencer, 1, 2, 77);
    EXPECT_TRUE(rig.transport.Sent().empty());
    EXPECT_EQ(GetByte(rig.Ours(), 134), 77);
    EXPECT_EQ(GetByte(rig.Theirs(), 134), 100);
}

TEST(SongJourney, APastedTrackIsStoredAndSentParameterByParameterOnItsPage) {
    SongEditRig rig;
    Bytes track = GetSpan(rig.Ours(), 129 + 28 * 3, 28);
    SetByte(track, 1, 5);     // program 5
    SetByte(track, 2, 1);     // of bank B
    SetByte(track, 6, 77);    // level
    SetByte(track, 9, 0xFF);  // detune -50
    SetByte(track, 10, 0xCE);
    SetByte(track, 12, 20);  // pan
    rig.state.hooks.SetSongTrackSection(rig.state, 8, track);

    EXPECT_EQ(GetSpan(rig.Ours(), 129 + 28 * 8, 28), track);
    EXPECT_EQ(rig.state.song.PrGrid.Cell(9, 6), "77");
    EXPECT_EQ(GetByte(rig.Theirs(), 364), 20);  // the instrument's track 9 pan
    int fields = 0;
    for (int p = 1; p <= HighestTimbreParameter; ++p) fields += TimbreFieldOf(p) ? 1 : 0;
    EXPECT_EQ(static_cast<int>(rig.transport.Sent().size()), 1 + fields);
    EXPECT_EQ(rig.transport.Sent().front(), rig.Change(9, 0, 133));
    EXPECT_EQ((rig.instrument.parameters[{4, 9, 11}]), -50);
    EXPECT_EQ((rig.instrument.parameters[{4, 9, 2}]), 77);

    // A section of another length, or a track beyond 15, changes and sends nothing.
    rig.transport.ClearSent();
    const Bytes before = rig.Ours();
    rig.state.hooks.SetSongTrackSection(rig.state, 16, track);
    rig.state.hooks.SetSongTrackSection(rig.state, 2, track.substr(0, 27));
    EXPECT_EQ(rig.Ours(), before);
    EXPECT_TRUE(rig.transport.Sent().empty());
}
