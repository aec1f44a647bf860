// Song Select: a song found by name in the instrument's sequencer data becomes the song being
// edited; what is refused is told and loads nothing.
#include "sequencer/song_select.h"

#include <gtest/gtest.h>

#include "app/with_app_state.h"
#include "core/link/seven_bit_packing.h"
#include "core/link/sysex_senders.h"
#include "sequencer/song_files.h"
#include "support/editor_recorder.h"
#include "support/message_recorder.h"
#include "support/song_edit_rig.h"
#include "support/temp_folder.h"

using namespace qorvane;

namespace {

// A song's settings under a name, its tracks' levels set to `level` so that songs differ.
Bytes NamedSong(const std::string& name, int level) {
    Bytes song = GetSpan(MakeDefaultSong(), 1, SongSectionsSize);
    PutSpan(song, 1, PadName(name));
    for (int t = 0; t < 16; ++t) SetByte(song, 129 + 28 * t + 5, level);
    return song;
}

struct SongSelect : ::testing::Test {
    SongSelect() { messages.Install(rig.state); }

    // The instrument's answer to the sequencer data request, held as the dispatcher holds it.
    void Hold(const Bytes& data) {
        rig.state.link.SequencerDump = MakeBytes({0xF0, 0x42, 0x30, 0x63, 0x48, 0, 0, 0, 0, 0}) +
                                       EnCodeDoziData(data) + MakeBytes({0xF7});
    }
    // Sequencer data: `before` bytes of other data, then the songs.
    void HoldSongs(const Bytes& before, const std::vector<Bytes>& songs) {
        Bytes data = before;
        for (const Bytes& s : songs) {
            Bytes song = s;
            song.resize(SequencerSongSize, '\x01');
            data += song;
        }
        Hold(data);
    }
    std::string Current() const {
        return GetCombinationName(rig.state.EditorMemory.CurrentSongRecord);
    }

    SongEditRig rig;
    MessageRecorder messages;
};

TEST_F(SongSelect, TheFirstNameThatBeginsWithTheTextIsFoundCaseSensitively) {
    HoldSongs(Bytes(40, '\0'),
              {NamedSong("Intro", 10), NamedSong("NEW SONG 2", 20), NamedSong("NEW SONG", 30)});
    EXPECT_EQ(SearchSong(rig.state, "NEW SONG"), SongSearchStep::Ended);
    EXPECT_EQ(Current(), PadName("NEW SONG 2"));
    EXPECT_EQ(GetByte(rig.Ours(), 134), 20);
    EXPECT_EQ(rig.state.song.select.Hint, "Found: NEW SONG 2      ");
    EXPECT_EQ(rig.state.song.select.FoundSong.size(), static_cast<size_t>(SequencerSongSize));
    EXPECT_TRUE(messages.messages.empty());
    EXPECT_TRUE(rig.transport.Sent().empty());  // loading a song sends nothing

    EXPECT_EQ(SearchSong(rig.state, "new song"), SongSearchStep::Ended);
    EXPECT_EQ(messages.messages, std::vector<std::string>{"new song not found!"});
    EXPECT_EQ(Current(), PadName("NEW SONG 2"));
}

TEST_F(SongSelect, ANameInsideEarlierDataIsFoundThereAndAnEmptyTextAtTheFirstByte) {
    Bytes before(5000, '\x07');
    PutSpan(before, 1001, "Ballad");
    HoldSongs(before, {NamedSong("Ballad", 50)});
    SearchSong(rig.state, "Ballad");
    const Bytes data = UnpackSequencerData(rig.state.link.SequencerDump);
    EXPECT_EQ(rig.state.song.select.FoundSong, GetSpan(data, 1001, SequencerSongSize));
    EXPECT_EQ(GetSpan(rig.Ours(), 1, 16), GetSpan(data, 1001, 16));

    SearchSong(rig.state, "");
    EXPECT_EQ(rig.state.song.select.FoundSong, GetSpan(data, 1, SequencerSongSize));
    EXPECT_EQ(FindSong(data, "").position, 1);
}

// A name of one character is refused, one not held is told by name, and a name whose song would
// be cut short by the end of the data loads nothing: the song being edited stays whole.
TEST_F(SongSelect, RefusedSearchesLeaveTheSongAlone) {
    Bytes tail = NamedSong("Last One", 90);
    HoldSongs(Bytes(10, '\0'), {NamedSong("First", 40)});
    Hold(UnpackSequencerData(rig.state.link.SequencerDump) + tail.substr(0, 575));
    const Bytes before = rig.Ours();
    struct Case {
        std::string typed;
        std::string told;
    };
    for (const Case& c : std::vector<Case>{{"F", "Too Short!"},
                                           {"  Missing  ", "Missing not found!"},
                                           {"Last One", "Invalid Data!"}}) {
        messages.messages.clear();
        EXPECT_EQ(SearchSong(rig.state, c.typed), SongSearchStep::Ended) << c.typed;
        EXPECT_EQ(messages.messages, std::vector<std::string>{c.told}) << c.typed;
        EXPECT_EQ(rig.Ours(), before) << c.typed;
        EXPECT_TRUE(rig.state.song.select.FoundSong.empty()) << c.typed;
        EXPECT_EQ(Current(), PadName("NEW SONG")) << c.typed;
    }
    // 576 bytes left are a whole song's settings.
    Hold(UnpackSequencerData(rig.state.link.SequencerDump) + tail.substr(575, 1));
    SearchSong(rig.state, "Last One");
    EXPECT_EQ(Current(), PadName("Last One"));
    EXPECT_EQ(rig.state.song.select.FoundSong.size(), static_cast<size_t>(SongSectionsSize));
}

TEST_F(SongSelect, ATextOverSixteenCharactersIsSearchedByItsFirstSixteen) {
    HoldSongs({}, {NamedSong("ABCDEFGHIJKLMNOP", 60)});
    SearchSong(rig.state, "ABCDEFGHIJKLMNOPQRS");
    EXPECT_EQ(Current(), "ABCDEFGHIJKLMNOP");
    EXPECT_TRUE(messages.messages.empty());
}

TEST_F(SongSelect, WithNoDataTheRequestGoesOutOnlyWhenTheUserAgrees) {
    int receiveWindows = 0;
    rig.state.hooks.ShowSongReceiveWindow = [&](CoreState&) { ++receiveWindows; };
    messages.answers.push_back({0, -1});
    StartSongSelect(rig.state);
    EXPECT_EQ(SearchSong(rig.state, "NEW SONG"), SongSearchStep::Declined);
    ASSERT_EQ(messages.questions.size(), 1u);
    EXPECT_EQ(messages.questions[0].text,
              "No Sequencer data loaded!\r\nRequest the Sequencer data?");
    EXPECT_TRUE(messages.questions[0].modal && messages.questions[0].showCancel &&
                !messages.questions[0].showCheckBox);
    EXPECT_TRUE(rig.transport.Sent().empty());
    EXPECT_EQ(rig.state.song.select.Hint, SongSelectHint);
    EXPECT_EQ(receiveWindows, 0);

    EXPECT_EQ(SearchSong(rig.state, "NEW SONG"), SongSearchStep::Requested);
    EXPECT_EQ(rig.transport.Sent(),
              std::vector<Bytes>{MakeBytes({0xF0, 0x42, 0x30, 0x63, 0x18, 0x00, 0xF7})});
    EXPECT_EQ(receiveWindows, 1);
    EXPECT_EQ(rig.state.song.select.Hint, "");  // the example is gone while the data come
}

// The whole road: no data, the request, the instrument's answer (its data from byte 11), the
// waiting search finds the song, "OK" keeps it, and an edit of it reaches the instrument.
TEST_F(SongSelect, JourneyARequestedSongBecomesTheSongBeingEdited) {
    rig.instrument.memory.AddSong(NamedSong("Groove 1", 70));
    rig.instrument.memory.AddSong(NamedSong("Groove 2", 80));
    rig.state.hooks.OpenSongSelect =
        WithAppState(rig.state, [](AppState& s) { ContinueSongSearch(s); });
    qorvane::testing::EditorRecorder shown(rig.state);
    EXPECT_EQ(StartSongSelect(rig.state), "NEW SONG");
    EXPECT_EQ(SearchSong(rig.state, "Groove 2"), SongSearchStep::Requested);
    rig.Pump();
    EXPECT_EQ(GetByte(rig.state.link.SequencerDump, 5), 0x48);
    EXPECT_EQ(Current(), PadName("Groove 2"));
    EXPECT_EQ(shown.Caption(EditorView::SequencerWindow, "CurMltT", -1), PadName("Groove 2"));
    SongSelectOK(rig.state);
    EXPECT_EQ(rig.Ours(), NamedSong("Groove 2", 80));
    EXPECT_EQ(rig.state.EditorMemory.CurrentSongRecord.size(),
              static_cast<size_t>(SequencerSongSize));

    rig.transport.ClearSent();
    SendSequencerParameter(rig.state, ModeSequencer, 3, 2, 99);
    EXPECT_EQ(rig.transport.Sent(), std::vector<Bytes>{rig.Change(3, 2, 99)});
    EXPECT_EQ(GetByte(rig.Ours(), 129 + 28 * 2 + 5), 99);
}

// A song found during a visit stays current when the window is left with "Cancel", and an edit
// made to it afterwards survives the next visit left with "Cancel".
TEST_F(SongSelect, CancelKeepsAFoundSongAndItsLaterEdits) {
    HoldSongs({}, {NamedSong("Kept", 11)});
    StartSongSelect(rig.state);
    SearchSong(rig.state, "Kept");
    SongSelectCancel(rig.state);
    EXPECT_EQ(Current(), PadName("Kept"));
    EXPECT_EQ(GetByte(rig.Ours(), 134), 11);

    SendSequencerParameter(rig.state, ModeSequencer, 1, 2, 5);
    StartSongSelect(rig.state);
    SongSelectCancel(rig.state);
    EXPECT_EQ(GetByte(rig.Ours(), 134), 5);
}

// A song loaded from a file and edited is not `CurrentSongRecord`; leaving Song Select without
// a song found (Cancel, which Esc also is, or OK after a name that is not there) keeps it, so
// the editor still holds what the instrument was sent.
TEST_F(SongSelect, LeavingWithoutAFoundSongKeepsALoadedAndEditedSong) {
    TempFolder folder;
    const std::string path = folder.File("loaded.tqs");
    ASSERT_TRUE(LoadSongSections(rig.state, NamedSong("From File", 60)));
    ASSERT_TRUE(SaveSongFile(rig.state, path));
    SetCurrentSong(rig.state, MakeDefaultSong());
    HoldSongs({}, {NamedSong("Other", 40)});

    for (const bool searchFirst : {false, true}) {
        ASSERT_TRUE(ReadSongFile(rig.state, path));
        SendSequencerParameter(rig.state, ModeSequencer, 1, 2, 5);
        const Bytes edited = rig.Ours();
        ASSERT_EQ(GetByte(edited, 134), 5);
        StartSongSelect(rig.state);
        if (searchFirst) {
            SearchSong(rig.state, "Missing");
            SongSelectOK(rig.state);
        } else {
            SongSelectCancel(rig.state);
        }
        EXPECT_EQ(rig.Ours(), edited) << (searchFirst ? "OK after no match" : "Cancel");
        EXPECT_EQ(GetByte(rig.Theirs(), 134), 5);
    }
    EXPECT_EQ(messages.messages, std::vector<std::string>{"Missing not found!"});
}

}  // namespace
