// The Combination and Sequencer parameter lists: what the builds write, what the fills read out
// of the combination's and the song's sections, and the song's velocity zones handed on.
#include <gtest/gtest.h>

#include "app/app_state.h"
#include "core/model/initial_records.h"
#include "core/model/name_tables.h"
#include "paramlist/parameter_list_connection.h"
#include "paramlist/parameter_list_table.h"
#include "paramlist/timbre_editor_lists.h"
#include "sequencer/song_editor.h"
#include "sequencer/song_record.h"
#include "support/editor_recorder.h"

namespace qorvane {
namespace {

// Both lists live in one AppState, and each test fills one of them from section bytes, a program
// number or a whole song, then reads values and display texts back. The lists are connected before
// the model set-up, which builds the Sequencer list, while the Combination list is built by its
// own call at the end. The two list references need `state` declared before them.
struct TimbreEditorLists : ::testing::Test {
    AppState state;
    ParameterList& combination = state.paramLists.CombinationParameterList;
    ParameterList& sequencer = state.paramLists.SequencerParameterList;

    TimbreEditorLists() {
        ConnectParameterLists(state);
        SetUpModel(state, "99");  // builds the Sequencer list
        BuildProgramNameTables(state.names);
        BuildEffectTypeNames(state.names);
        // Each category gets its own name, so a lookup with the wrong index shows up in the text.
        for (int c = 0; c < 16; ++c)
            state.CombinationCategoryNames[static_cast<size_t>(c)] = "Cat" + std::to_string(c);
        BuildCombinationParameterList(state);
    }
    static const ParameterListRow& RowAt(const ParameterList& list, int entry) {
        const ParameterListRow* r = list.Row(entry);
        EXPECT_NE(r, nullptr) << "row " << entry;
        static const ParameterListRow none;
        return r ? *r : none;
    }
    // A timbre section of the initial combination with some bytes of our own.
    static Bytes Timbre(std::initializer_list<std::pair<int, int>> bytes) {
        // Timbre sections are 28 bytes long and this one starts at 129 in the combination record.
        // The positions in `bytes` count from 1 within the section, not within the record.
        Bytes t = GetSpan(MakeInitialCombination(), 129, 28);
        for (auto [pos, value] : bytes) SetByte(t, pos, value);
        return t;
    }
};

TEST_F(TimbreEditorLists, BuildsWriteTheSameRowsOnEachListsPages) {
    struct Case {
        int entry;
        const char* name;
        int minimum, maximum, combinationPage, sequencerPage, parameter;
    };
    // The rows the two lists share have the same numbers but other pages: where a page is not 0,
    // the Sequencer's is 42 higher, as 9 becomes 51. Timbre and track rows keep the timbre's own
    // number as their page in both.
    const Case cases[] = {
        {100, "TEMPO", 40, 240, 9, 51, 0},
        {107, "GATE", 0, 64, 10, 52, 3},
        {118, "PATTERN NO", 0, 237, 11, 53, 0},
        {133, "MOSS BUS SELECT", 0, 7, 0, 0, 15},
        {143, "REALTIME CONTROLS", 0, 1, 0, 0, 14},
        {155, "Control Channel", 0, 16, 14, 56, 11},
        {161, "Master EQ Low Gain", -24, 24, 17, 59, 0},
        {171, "Control Channel", 0, 17, 12, 54, 6},
        {176, "Send 2 Level", 0, 127, 12, 54, 5},
        {2000, "Bank", 0, 4, 1, 1, 0},
        {2720, "Detune", -1200, 1200, 8, 8, 11},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.entry);
        for (auto [list, page] : {std::pair{&combination, c.combinationPage},
                                  std::pair{&sequencer, c.sequencerPage}}) {
            const ParameterListRow& r = RowAt(*list, c.entry);
            EXPECT_EQ(r.name, c.name);
            EXPECT_EQ(r.minimum, c.minimum);
            EXPECT_EQ(r.maximum, c.maximum);
            EXPECT_EQ(r.page, page);
            EXPECT_EQ(r.parameter, c.parameter);
        }
    }
    // Size counts headers as well as rows: 12 general headers, 8 timbre headers, 77 general rows
    // and 49 rows for each timbre make 489. With 16 tracks the same sum gives 889.
    EXPECT_EQ(combination.Size(), 12u + 8 + 77 + 8 * 49);
    EXPECT_EQ(sequencer.Size(), 12u + 16 + 77 + 16 * 49);
    // The last track, t = 15, has its header at 65 and its rows at 3500 to 3548.
    for (int t = 0; t < 16; ++t) {
        const GroupHeaderRow* g = sequencer.Header(50 + t);
        ASSERT_NE(g, nullptr);
        EXPECT_EQ(g->title, "TRACK " + std::to_string(t + 1));
        EXPECT_EQ(g->firstRow, 2000 + 100 * t);
        EXPECT_EQ(g->lastRow, 2048 + 100 * t);
        EXPECT_EQ(RowAt(sequencer, 2048 + 100 * t).page, t + 1);
    }
    EXPECT_EQ(sequencer.Header(51)->title, "TRACK 2");
    // Entry 58 would be the header of a ninth timbre.
    EXPECT_FALSE(combination.Has(58));
}

TEST_F(TimbreEditorLists, AFreshListIsBlankAndItsEffectGroupsHoldNoRows) {
    for (ParameterList* list : {&combination, &sequencer}) {
        for (int entry : {100, 132, 161, 176, 2000, 2001, 2320})
            EXPECT_TRUE(RowAt(*list, entry).value == 0 && RowAt(*list, entry).display.empty());
        // A last row of 0, below the first row, marks a group without rows until a fill gives it
        // some.
        const std::pair<int, int> effectGroups[] = {{5, 1500}, {7, 1600}, {11, 1000}};
        for (auto [group, first] : effectGroups) {
            ASSERT_NE(list->Header(group), nullptr);
            EXPECT_EQ(list->Header(group)->firstRow, first);
            EXPECT_EQ(list->Header(group)->lastRow, 0);
        }
    }
}

TEST_F(TimbreEditorLists, TimbreRowsDecodeTheirBytes) {
    struct Case {
        Bytes timbre;
        int k, value;
        const char* shown;
    };
    // Programs of banks 4 and 6 are shown counted from 1, those of bank 0 from 0. Detune is a
    // signed 16-bit number, high byte first: 0xFB50 is 64336 - 65536 = -1200, and 0x0105 is 261.
    // Single bytes can be signed too, as 231 - 256 = -25, and the negative values here show as
    // PRG. 0x35 splits into 5 and 3, shown times eight as 40 and 24. 0x50 splits into its low five
    // bits, 16, and the bits above them, 2.
    const Case cases[] = {
        {Timbre({{2, 4}, {1, 0}}), 0, 4, "GM"},
        {Timbre({{2, 4}, {1, 0}}), 1, 0, "001 "},
        {Timbre({{2, 0}, {1, 0}}), 1, 0, "000 "},
        {Timbre({{2, 14}, {1, 9}}), 0, 14, "g d"},
        {Timbre({{2, 6}, {1, 9}}), 1, 9, "010 "},
        {Timbre({{9, 0xFB}, {10, 0x50}}), 20, -1200, "-1200"},
        {Timbre({{9, 0x01}, {10, 0x05}}), 20, 261, "261"},
        {Timbre({{9, 0x04}, {10, 0xB0}}), 20, 1200, "1200"},
        {Timbre({{7, 231}}), 21, -25, "PRG"},
        {Timbre({{21, 255}}), 24, -1, "PRG"},
        {Timbre({{27, 0x35}}), 31, 5, "40"},
        {Timbre({{27, 0x35}}), 32, 3, "24"},
        {Timbre({{3, 0x50}}), 2, 16, "G"},
        {Timbre({{3, 0x50}}), 6, 2, "EXT"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.k);
        // The timbre index counts from 0, so 3 writes rows from 2300 on, timbre 4.
        FillTimbreRows(state, 3, c.timbre);
        const ParameterListRow& r = RowAt(combination, 2300 + c.k);
        EXPECT_EQ(r.value, c.value);
        EXPECT_EQ(r.display, c.shown);
    }
    // One byte feeds all five rows 14 to 18. The low three bits of 0xFB are 3, and the display
    // counts from 1, hence IFX4.
    FillTimbreRows(state, 3, Timbre({{16, 0xFB}}));
    for (int k = 14; k <= 18; ++k) {
        EXPECT_EQ(RowAt(combination, 2300 + k).value, 3);
        EXPECT_EQ(RowAt(combination, 2300 + k).display, "IFX4");
    }
}

TEST_F(TimbreEditorLists, AProgramNameFollowsItsNumberAndAStrangeBankKeepsBothRows) {
    Bytes program = MakeInitialProgram();
    // The name takes 16 characters, padded with blanks, and the padding stays in the display text.
    PutSpan(program, 1, "Grand Piano     ");
    state.EditorMemory.ProgramStore[1][12] = program;
    FillTrackProgramRows(state, 15, 1, 12);
    EXPECT_EQ(RowAt(sequencer, 3500).display, "B");
    EXPECT_EQ(RowAt(sequencer, 3501).display, "012 Grand Piano     ");
    // Bank 15 is one the fill does not take, so neither row may change: a new program number
    // beside the old bank would name a program nobody chose.
    FillTrackProgramRows(state, 15, 15, 3);
    EXPECT_EQ(RowAt(sequencer, 3500).value, 1);
    EXPECT_EQ(RowAt(sequencer, 3501).value, 12);
    EXPECT_EQ(RowAt(sequencer, 3501).display, "012 Grand Piano     ");
}

TEST_F(TimbreEditorLists, TheCommonRowsSplitCategoryAndMossBus) {
    // The ten common bytes start at 119 and end right before the first timbre at 129.
    Bytes common = GetSpan(MakeInitialCombination(), 119, 10);
    // 35 = 2 * 16 + 3, so the category is 3 and the bus 2, which the display counts from 1 as 3.
    SetByte(common, 1, 35);
    TimbreEditorListFills::Sequencer(state).CommonRows(common);
    EXPECT_EQ(RowAt(sequencer, 132).value, 3);
    EXPECT_EQ(RowAt(sequencer, 132).display, "Cat3");
    EXPECT_EQ(RowAt(sequencer, 133).value, 2);
    EXPECT_EQ(RowAt(sequencer, 133).display, "3");
}

TEST_F(TimbreEditorLists, TheDefaultSongFillsTheSequencerListAndItsVelocityZones) {
    state.CurrentMode = ModeSequencer;
    SetCurrentSong(state, MakeDefaultSong());
    // The recorder starts after the song is set, so the zone changes counted below come from the
    // fill and not from setting the song.
    testing::EditorRecorder rec(state);
    FillSequencerParameterList(state);
    EXPECT_FALSE(state.RefreshInProgress);
    EXPECT_EQ(RowAt(sequencer, 100).display, "120 bmp");
    EXPECT_EQ(RowAt(sequencer, 2002).display, "G");     // track 1 on the global channel
    EXPECT_EQ(RowAt(sequencer, 2120).value, 5);         // track 2 detune
    EXPECT_EQ(RowAt(sequencer, 2913).display, "DKit");  // track 10 bus
    EXPECT_GE(sequencer.Header(11)->lastRow, 1000);     // IFX 1 has its effect rows
    std::vector<std::string> zones;
    for (const ControlChange& c : rec.changes)
        if (c.view == EditorView::SequencerVelocityZones)
            zones.push_back(c.control + std::to_string(c.index) + "=" + std::to_string(c.value));
    // Two changes for each of the 16 tracks, VimB before VimT. The loop below relies on that order
    // when it reads entries 2 * t and 2 * t + 1.
    ASSERT_EQ(zones.size(), 32u);
    for (int t = 0; t < 16; ++t) {
        EXPECT_EQ(zones[2 * t], "VimB" + std::to_string(t) + "=1");
        EXPECT_EQ(zones[2 * t + 1], "VimT" + std::to_string(t) + "=127");
    }
    // The combination's list was not touched.
    EXPECT_TRUE(RowAt(combination, 100).display.empty());

    // The model set-up builds the Sequencer list anew: blank until the next fill.
    SetUpModel(state, "99");
    // Values and effect rows are both gone after the set-up, unlike a second build of the Program
    // list, which keeps them. A caller that sets the model up again has to fill this list afresh.
    EXPECT_TRUE(RowAt(sequencer, 100).display.empty());
    EXPECT_EQ(RowAt(sequencer, 2120).value, 0);
    EXPECT_EQ(sequencer.Header(11)->lastRow, 0);
}

}  // namespace
}  // namespace qorvane
