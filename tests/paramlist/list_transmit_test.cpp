// The row-by-row transmit of the three parameter lists, ticked by hand: what a group, a run of
// channels or everything sends, the joins and skips of single rows, and how it ends.
#include <gtest/gtest.h>

#include <set>
#include <tuple>

#include "core/link/timed_transmit.h"
#include "core/model/initial_records.h"
#include "effects/codec/effect_blocks.h"
#include "paramlist/list_transmit.h"
#include "paramlist/parameter_list_connection.h"
#include "paramlist/timbre_editor_lists.h"
#include "support/combination_edit_rig.h"
#include "support/program_edit_rig.h"
#include "support/song_edit_rig.h"
#include "sequencer/song_record.h"

namespace qorvane {
namespace {

struct Sent {
    int mode, page, parameter, value;
    bool operator==(const Sent&) const = default;
};

std::vector<Sent> Changes(InMemoryTransport& transport) {
    std::vector<Sent> out;
    for (const Bytes& m : transport.Sent())
        if (m.size() == 13 && GetByte(m, 5) == SysExFunction::ParameterChange)
            out.push_back({GetByte(m, 6), GetByte(m, 8), GetByte(m, 10),
                           JoinParamValue(GetByte(m, 11), GetByte(m, 12))});
    transport.ClearSent();
    return out;
}

// Opens the transmit window for (group flag, group), presses OK and ticks the timer until the
// window closes; the number of ticks is bounded so that a transmit that never ends fails.
template <typename Rig>
std::vector<Sent> Transmit(Rig& rig, int groupFlag, int group) {
    OpenListTransmitWindow(rig.state, groupFlag, group);
    ListTransmitOk(rig.state, false);
    for (int tick = 0; tick < 5000 && rig.state.bulk.listWindow.WindowOpen; ++tick)
        ListTransmitTick(rig.state);
    EXPECT_FALSE(rig.state.bulk.listWindow.WindowOpen);
    EXPECT_FALSE(rig.state.bulk.listWindow.Timer1);
    return Changes(rig.transport);
}

struct CombinationTransmit : ::testing::Test {
    CombinationEditRig rig;
    CombinationTransmit() {
        ConnectParameterLists(rig.state);
        rig.EditCombination(MakeInitialCombination());
    }
    Bytes& Timbre(int t) { return rig.state.combination.EditBuffer.timbres[static_cast<size_t>(t)]; }
};

TEST_F(CombinationTransmit, AllChannelsSendsEveryTimbreWithBankAndProgramAsOneChange) {
    // Timbre 3 plays program 5 of bank B.
    SetByte(Timbre(2), 2, 1);
    SetByte(Timbre(2), 1, 5);
    const std::vector<Sent> sent = Transmit(rig, -1, 50);
    ASSERT_EQ(sent.size(), 8u * 48);
    for (int t = 0; t < 8; ++t) {
        SCOPED_TRACE(t);
        const Sent& first = sent[static_cast<size_t>(48 * t)];
        EXPECT_EQ(first.mode, ModeCombinationEdit);
        EXPECT_EQ(first.page, t + 1);
        EXPECT_EQ(first.parameter, 0);
        EXPECT_EQ(sent[static_cast<size_t>(48 * t + 47)].page, t + 1);
    }
    EXPECT_EQ(sent[2 * 48], (Sent{ModeCombinationEdit, 3, 0, 133}));
    EXPECT_EQ(sent[2 * 48 + 1].parameter, 4);  // then "Midi Channel": no separate program
}

TEST_F(CombinationTransmit, MossBusSelectIsSentOnlyWithTheMossBoard) {
    for (int board : {0, 1}) {
        SCOPED_TRACE(board);
        rig.state.settings.MossBoardPresent = board;
        const std::vector<Sent> sent = Transmit(rig, 0, 3);
        EXPECT_EQ(sent.size(), board ? 16u : 15u);
        const bool mossSent =
            std::any_of(sent.begin(), sent.end(), [](const Sent& s) { return s.parameter == 15; });
        EXPECT_EQ(mossSent, board == 1);
    }
}

TEST_F(CombinationTransmit, NegativeValuesGoAsFourteenBitPairs) {
    SetByte(rig.state.combination.EditBuffer.arpA, 5, 246);  // swing -10
    SetByte(Timbre(0), 9, 0xFB);                              // detune -1200
    SetByte(Timbre(0), 10, 0x50);
    Transmit(rig, 0, 1);
    const Bytes swing = rig.Change(10, 5, -10);
    EXPECT_EQ(GetByte(swing, 11), 0x7F);
    EXPECT_EQ(GetByte(swing, 12), 0x76);
    EXPECT_EQ((rig.instrument.parameters[{ModeCombinationEdit, 10, 5}]), -10);
    Transmit(rig, 0, 50);
    EXPECT_EQ((rig.instrument.parameters[{ModeCombinationEdit, 1, 11}]), -1200);
}

TEST_F(CombinationTransmit, CancelStopsAtOnce) {
    OpenListTransmitWindow(rig.state, 0, 3);
    ListTransmitOk(rig.state, false);
    EXPECT_TRUE(rig.state.bulk.listWindow.Timer1);
    ListTransmitTick(rig.state);
    EXPECT_EQ(Changes(rig.transport).size(), 2u);
    CloseListTransmitWindow(rig.state);  // Cancel
    EXPECT_FALSE(rig.state.bulk.listWindow.Timer1);
    ListTransmitTick(rig.state);  // a tick already under way
    TransmitCombinationStep(rig.state);
    EXPECT_TRUE(Changes(rig.transport).empty());
}

TEST_F(CombinationTransmit, AnEmptyEffectGroupSendsNothingAndClosesAtOnce) {
    SetByte(rig.state.combination.EditBuffer.effectSlots[0], 17, 0);  // no effect
    OpenListTransmitWindow(rig.state, 0, 11);
    ListTransmitOk(rig.state, false);
    EXPECT_FALSE(rig.state.bulk.listWindow.WindowOpen);
    EXPECT_FALSE(rig.state.bulk.listWindow.Timer1);
    EXPECT_TRUE(Changes(rig.transport).empty());
}

TEST(ProgramTransmit, TheWalkEndsAfterTheValveGroup) {
    ProgramEditRig rig;
    ConnectParameterLists(rig.state);
    rig.EditProgram(MakeInitialProgram());
    const std::vector<Sent> sent = Transmit(rig, -1, 0);
    ASSERT_FALSE(sent.empty());
    // Pages 1..8 would be the TRACK groups: in program edit they hold the oscillator pages.
    for (const Sent& s : sent) {
        EXPECT_EQ(s.mode, ModeProgramEdit);
        EXPECT_TRUE(s.page < 1 || s.page > 8) << s.page << " " << s.parameter;
    }
}

struct SongTransmit : ::testing::Test {
    SongEditRig rig;
    ParameterList& list = rig.state.paramLists.SequencerParameterList;
    SongTransmit() {
        ConnectParameterLists(rig.state);
        BuildSequencerParameterList(rig.state);
        // An insert effect with parameters of its own, not the type's defaults.
        Bytes& ifx = rig.state.song.EditBuffer.effectSlots[0];
        SetByte(ifx, 17, 3);
        for (int b = 1; b <= 16; ++b) SetByte(ifx, b, (b * 37) % 100);
    }
    // What the walk of "All Parameters" must send, in row order, from the list as filled now:
    // every row with an address, a bank joined with its program, "MOSS BUS SELECT" passed over.
    std::vector<Sent> RowsInOrder() {
        FillSequencerParameterList(rig.state);
        std::vector<Sent> rows;
        std::vector<int> groups;
        for (int g = 0; g <= 11; ++g) groups.push_back(g);
        for (int g = 50; g <= 65; ++g) groups.push_back(g);
        for (int g : groups) {
            const GroupHeaderRow* h = list.Header(g);
            for (int r = h->firstRow; r <= h->lastRow; ++r) {
                const ParameterListRow* row = list.Row(r);
                if (!row->parameter || row->name == "MOSS BUS SELECT") continue;
                int value = row->value;
                if (row->name == "Bank") value = value * 128 + list.Row(++r)->value;
                rows.push_back({ModeSequencer, row->page, *row->parameter, value});
            }
        }
        return rows;
    }
};

TEST_F(SongTransmit, AllParametersSendsEveryRowInOrderTimedOrSynchronised) {
    const std::vector<Sent> expected = RowsInOrder();
    ASSERT_GT(expected.size(), 12u * 48);
    EXPECT_EQ(expected.front(), (Sent{ModeSequencer, 51, 0, list.Row(100)->value}));

    EXPECT_EQ(Transmit(rig, -1, 0), expected);
    // The walk sent the insert effect's type, which loads the type's defaults; its parameters
    // were sent afterwards as they were, so both sides hold the song as it was.
    EXPECT_EQ(RowsInOrder(), expected);
    for (const Sent& s : expected)
        EXPECT_EQ((rig.instrument.parameters[{s.mode, s.page, s.parameter}]), s.value)
            << s.page << " " << s.parameter;

    rig.instrument.acknowledgeChanges = true;
    OpenListTransmitWindow(rig.state, -1, 0);
    ListTransmitOk(rig.state, true);
    EXPECT_FALSE(rig.state.bulk.listWindow.Timer1);
    rig.Pump();  // each acknowledgement sends the next row; no tick is given
    EXPECT_FALSE(rig.state.bulk.listWindow.WindowOpen);
    EXPECT_FALSE(rig.state.link.ListTransmitSyncFlag);
    EXPECT_EQ(Changes(rig.transport), expected);
}

TEST_F(SongTransmit, WithoutAcknowledgementsASynchronisedTransmitWaitsForCancel) {
    OpenListTransmitWindow(rig.state, -1, 0);
    ListTransmitOk(rig.state, true);
    rig.Pump();
    EXPECT_EQ(Changes(rig.transport).size(), 1u);
    EXPECT_TRUE(rig.state.bulk.listWindow.WindowOpen);
    CloseListTransmitWindow(rig.state);
    rig.instrument.acknowledgeChanges = true;
    SendParameterValue(rig.state, ModeSequencer, 51, 0, 120);  // an acknowledged edit
    rig.Pump();
    EXPECT_EQ(Changes(rig.transport).size(), 1u);  // only that edit
}

TEST_F(SongTransmit, AllChannelsSendsTheSixteenTracks) {
    const std::vector<Sent> sent = Transmit(rig, -1, 50);
    ASSERT_EQ(sent.size(), 16u * 48);
    EXPECT_EQ(sent.front().page, 1);
    EXPECT_EQ(sent.back().page, 16);
}

// "All Parameters" against the simulated instrument, which loads a type's default block on a
// type change as the editor does. The effects below hold what no type default has: an insert
// chained on channel 4, master effects on channels 2 and 3, bytes 19-20 set.
constexpr long kBlocks[] = {17, 41, 61};

// With `defaults`, the blocks start from their types' default parameters (no bit that the type
// leaves unnamed differs from them).
Bytes WithEffectSettings(Bytes record, bool defaults = false) {
    const int types[] = {3, 5, 7}, controls[] = {0xC3, 0x41, 0x42};
    for (int i = 0; i < 3; ++i) {
        if (defaults) PutSpan(record, kBlocks[i], DefaultEffectBlock(types[i]));
        SetByte(record, kBlocks[i] + 16, types[i]);
        SetByte(record, kBlocks[i] + 17, controls[i]);
        SetByte(record, kBlocks[i] + 18, 0x0F);
        SetByte(record, kBlocks[i] + 19, 0x21 + i);
    }
    return record;
}

// The 1-based positions at which two records differ.
std::vector<long> Differences(const Bytes& a, const Bytes& b) {
    std::vector<long> at;
    for (long i = 1; i <= static_cast<long>(std::max(a.size(), b.size())); ++i)
        if (i > static_cast<long>(std::min(a.size(), b.size())) || GetByte(a, i) != GetByte(b, i))
            at.push_back(i);
    return at;
}

template <typename Rig>
void ExpectAllParametersKeepTheItem(Rig& rig) {
    const Bytes before = rig.Ours();
    ASSERT_EQ(Differences(rig.Theirs(), before), std::vector<long>{});
    Transmit(rig, -1, 0);
    EXPECT_EQ(Differences(rig.Ours(), before), std::vector<long>{});
    EXPECT_EQ(Differences(rig.Theirs(), rig.Ours()), std::vector<long>{});
    EXPECT_EQ(rig.state.link.UnsentFaultyMessages, 0);
}

TEST(AllParametersJourney, ProgramEditKeepsTheProgramOnBothSides) {
    ProgramEditRig rig;
    ConnectParameterLists(rig.state);
    rig.EditProgram(WithEffectSettings(rig.Theirs()));
    ExpectAllParametersKeepTheItem(rig);
}

TEST(AllParametersJourney, CombinationEditKeepsTheCombinationOnBothSides) {
    CombinationEditRig rig;
    ConnectParameterLists(rig.state);
    rig.EditCombination(WithEffectSettings(rig.Theirs()));
    ExpectAllParametersKeepTheItem(rig);
}

TEST(AllParametersJourney, SequencerKeepsTheSongAndSendsAllThatAMessageCarries) {
    SongEditRig rig;
    ConnectParameterLists(rig.state);
    BuildSequencerParameterList(rig.state);
    // Master effects on their own channels, the insert not chained, bytes 19-20 as a type's
    // defaults leave them: every byte has a message that carries it.
    Bytes song = WithEffectSettings(MakeDefaultSong(), true);
    SetByte(song, 17 + 17, 0x43);
    for (long block : kBlocks) PutSpan(song, block + 18, MakeBytes({0, 0}));
    SetCurrentSong(rig.state, song);
    rig.instrument.memory.currentSong = GetSpan(song, 1, SongSectionsSize);
    ExpectAllParametersKeepTheItem(rig);
    EXPECT_EQ(rig.state.status.StatA.find("defaults"), std::string::npos);

    // No message of a song carries the insert chain bit, bytes 19-20, nor the bytes that no row
    // of a type names (13-16 of type 8): the instrument keeps the type's defaults there, the
    // job's last line names them, and the song being edited stays as it was.
    struct Case {
        const char* what;
        Bytes song;
        std::vector<long> kept;
        std::string named;
    };
    Bytes unnamed = WithEffectSettings(MakeDefaultSong(), true);
    for (long block : {17L, 61L}) {
        PutSpan(unnamed, block, GetSpan(DefaultEffectBlock(8), 1, 16));
        SetByte(unnamed, block + 16, 8);
    }
    SetByte(unnamed, 17 + 17, 0x43);
    for (long block : kBlocks) PutSpan(unnamed, block + 18, MakeBytes({0, 0}));
    SetByte(unnamed, 17 + 12, 0x11);
    SetByte(unnamed, 17 + 14, 0x22);
    SetByte(unnamed, 61 + 13, 0x33);
    const Case cases[] = {
        {"chained, bytes 19-20 set", WithEffectSettings(MakeDefaultSong(), true),
         {34, 35, 36, 59, 60, 79, 80},
         "IFX bytes 18, 19, 20; MFX 1 bytes 19, 20; MFX 2 bytes 19, 20"},
        {"bytes no row of type 8 names", unnamed, {29, 31, 74}, "IFX bytes 13, 15; MFX 2 byte 14"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetCurrentSong(rig.state, c.song);
        rig.instrument.memory.currentSong = GetSpan(c.song, 1, SongSectionsSize);
        const Bytes before = rig.Ours();
        Transmit(rig, -1, 0);
        EXPECT_EQ(Differences(rig.Ours(), before), std::vector<long>{});
        EXPECT_EQ(Differences(rig.Theirs(), rig.Ours()), c.kept);
        EXPECT_EQ(rig.state.status.StatA,
                  "Song sent; the instrument keeps its effect defaults at " + c.named +
                      ": no message carries them.");
    }
}

}  // namespace
}  // namespace qorvane
