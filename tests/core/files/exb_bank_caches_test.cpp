/*
 * Checks how expansion bank records are cached in files, replaced by initial records, received as
 * dumps and selected over MIDI. The fixture starts as model 99, and GiveExpansionBanks then sets
 * the model code and bank count a test needs. Records land in EditorMemory behind the other banks:
 * the first expansion bank is ProgramStore[5] for programs and CombinationStore[3] for
 * combinations. Hooks note grid refreshes and continued receives, and the transport keeps what was
 * sent, so the tests can compare these effects too.
 */
#include "core/files/exb_bank_caches.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "app/app_state.h"
#include "core/link/seven_bit_packing.h"
#include "core/model/initial_records.h"
#include "core/files/working_data_files.h"
#include "support/in_memory_transport.h"
#include "support/temp_folder.h"

namespace qorvane {
namespace {

using ShortMessage = std::array<int, 3>;

class ExbBanks : public ::testing::Test {
  protected:
    // The link gets a plain pointer to the transport and the hooks capture this, so the fixture
    // must outlive every call made through state.
    ExbBanks() {
        SetUpModel(state, "99");
        std::string error;
        transport.OpenOutput(0, error);
        state.link.Transport = &transport;
        state.hooks.RefreshProgramBankGrid = [this](CoreState&, int b) { grids.push_back(b); };
        state.hooks.ContinueProgramReceive = [this](CoreState&, int b, int n) {
            // The third number is filler, so that bank and number fit the type used for sent
            // messages.
            continued.push_back({b, n, 0});
        };
    }

    // A model with `count` expansion banks, as the codes other than 99 have.
    void GiveExpansionBanks(int count, int modelCode) {
        // Nothing but these two fields changes; the rest stays as SetUpModel left it for 99.
        state.model.ModelCode = modelCode;
        state.model.ExbBankCount = count;
    }

    // Packs the record between an eight-byte head and the closing 0xF7; bank byte 4 becomes 0x24.
    // The combination checks use it too, as it takes a record of any length.
    static Bytes ProgramDump(int bankByte, int number, const Bytes& record) {
        return MakeBytes({0xF0, 0x42, 0x30, 0x63, 0x4C, 0x00, 0x20 + bankByte, number}) +
               EnCodeDoziData(record) + MakeBytes({0xF7});
    }

    AppState state;
    TempFolder folder;
    InMemoryTransport transport;
    std::vector<ShortMessage> Sent() const {
        std::vector<ShortMessage> out;
        // GetByte gives 0 past the end, so a two-byte program change C0 05 reads as {0xC0, 5, 0}.
        for (const Bytes& m : transport.Sent())
            out.push_back({GetByte(m, 1), GetByte(m, 2), GetByte(m, 3)});
        return out;
    }
    std::vector<int> grids;
    std::vector<ShortMessage> continued;
};

TEST_F(ExbBanks, ThisModelReadsAndWritesNoCache) {
    // A cache of full size, 128 programs of 444 bytes, so its length is no reason for leaving it
    // unread.
    folder.Put("tleexp00.dat", Bytes(56832, 'x'));
    LoadWorkingDataFiles(state, folder.path());
    ReadExbBankCaches(state, folder.path());
    EXPECT_TRUE(state.EditorMemory.ProgramStore[5][0].empty());
    EXPECT_TRUE(state.EditorMemory.CombinationStore[3][0].empty());

    // With no banks there is nothing to write, which counts as success: the old program file keeps
    // its content and no combination file appears.
    EXPECT_TRUE(WriteExbProgramBankCaches(state, folder.path()));
    EXPECT_TRUE(WriteExbCombinationBankCaches(state, folder.path()));
    EXPECT_FALSE(folder.Exists("tleexc00.dat"));
    EXPECT_EQ(folder.Get("tleexp00.dat"), Bytes(56832, 'x'));

    // Even with banks, model 99 reads no cache at start-up.
    state.model.ExbBankCount = 2;
    ReadExbBankCaches(state, folder.path());
    EXPECT_TRUE(state.EditorMemory.ProgramStore[5][0].empty());
}

TEST_F(ExbBanks, MissingCachesGiveNamedInitialRecords) {
    GiveExpansionBanks(2, 82);
    // 128 combinations of 352 bytes. Just the second combination bank has a cache; the other three
    // banks have to be filled with initial records.
    Bytes cached = Bytes(45056, 'c');
    folder.Put("tleexc01.dat", cached);
    ReadExbBankCaches(state, folder.path());

    const auto& programs = state.EditorMemory.ProgramStore[5];
    Bytes initial = MakeInitialProgram(82);
    for (int n = 0; n < 128; ++n) {
        char name[17];
        // Six characters, three digits and seven spaces make the 16 bytes of a name, and the
        // buffer has one more for the closing null.
        std::snprintf(name, sizeof name, "EXB-A %03d       ", n);
        ASSERT_EQ(GetSpan(programs[n], 1, 16), name) << n;
        ASSERT_EQ(GetTail(programs[n], 17), GetTail(initial, 17)) << n;
    }
    // The letter follows the bank, and the number counts from 000 to 127.
    EXPECT_EQ(GetSpan(state.EditorMemory.ProgramStore[6][127], 1, 16), "EXB-B 127       ");
    EXPECT_EQ(GetSpan(state.EditorMemory.CombinationStore[3][0], 1, 16), "EXB-A 000       ");
    EXPECT_EQ(state.EditorMemory.CombinationStore[4][0], Bytes(352, 'c'));  // a cache is taken
    EXPECT_TRUE(state.EditorMemory.ProgramStore[4][0].empty());             // the GM bank is not
}

TEST_F(ExbBanks, CachesSurviveToTheNextStart) {
    // The code stays 99: ReadExbBankCaches turns away from it, but the writers and the readers of
    // a single bank used here do not.
    GiveExpansionBanks(1, 99);
    MakeExbProgramBankDefaults(state, 0, 5);
    MakeExbCombinationBankDefaults(state, 0, 3);
    // One record unlike the defaults shows that the saved content comes back, not freshly made
    // records.
    state.EditorMemory.ProgramStore[5][9] = Bytes(444, 'p');
    ASSERT_TRUE(WriteExbProgramBankCaches(state, folder.path()));
    ASSERT_TRUE(WriteExbCombinationBankCaches(state, folder.path()));
    EXPECT_EQ(folder.Get("tleexp00.dat").size(), 56832u);
    EXPECT_EQ(folder.Get("tleexc00.dat").size(), 45056u);

    AppState next;
    SetUpModel(next, "99");
    EXPECT_TRUE(ReadExbProgramBankCache(next, folder.path(), 0, 5));
    EXPECT_TRUE(ReadExbCombinationBankCache(next, folder.path(), 0, 3));
    EXPECT_EQ(next.EditorMemory.ProgramStore[5], state.EditorMemory.ProgramStore[5]);
    EXPECT_EQ(next.EditorMemory.CombinationStore[3], state.EditorMemory.CombinationStore[3]);
    // The same cache was read above into store 5, so it is the store index 21 that is refused.
    EXPECT_FALSE(ReadExbProgramBankCache(next, folder.path(), 0, 21));
}

TEST_F(ExbBanks, BoardNames) {
    // The index counts from zero and the board number from one. An index without a board gives an
    // empty name.
    EXPECT_EQ(GetExbPcmBoardName(0), "EXB-PCM01 Piano/Classic Keyb");
    EXPECT_EQ(GetExbPcmBoardName(5), "EXB-PCM06 Orchestral Collection");
    EXPECT_EQ(GetExbPcmBoardName(6), "EXB-PCM07 Orchestral Collection");
    EXPECT_EQ(GetExbPcmBoardName(7), "EXB-PCM08 Piano");
    EXPECT_EQ(GetExbPcmBoardName(8), "EXB-PCM09 Trance Attack");
    EXPECT_EQ(GetExbPcmBoardName(9), "");
    EXPECT_EQ(GetExbPcmBoardName(-1), "");
}

TEST_F(ExbBanks, SelectsSendBankAndProgramByTheMap) {
    struct Case {
        bool expansion;
        int map, channel, bank, program;
        std::vector<ShortMessage> expected;
    };
    // Map 1 sends 0 and map 0 sends 63 as controller 0, then the bank as controller 32; map 2
    // sends the program change alone. An expansion bank goes out three higher than given: 5 as 8,
    // 7 as 10. The channel is added to the status byte, so 15 gives 0xBF and 0xCF. The bank must
    // precede the program change, which is what makes a receiver apply it.
    const Case cases[] = {
        {false, 1, 0, 1, 5, {{0xB0, 0, 0}, {0xB0, 32, 1}, {0xC0, 5, 0}}},
        {false, 0, 0, 1, 5, {{0xB0, 0, 63}, {0xB0, 32, 1}, {0xC0, 5, 0}}},
        {false, 2, 3, 2, 7, {{0xC3, 7, 0}}},
        {true, 1, 15, 5, 127, {{0xBF, 0, 0}, {0xBF, 32, 8}, {0xCF, 127, 0}}},
        {true, 0, 0, 7, 0, {{0xB0, 0, 63}, {0xB0, 32, 10}, {0xC0, 0, 0}}},
    };
    for (const Case& c : cases) {
        // Sent leaves the transport's record in place, so each case has to clear what the last one
        // sent.
        transport.ClearSent();
        if (c.expansion)
            SelectExbProgram(state, c.map, c.channel, c.bank, c.program);
        else
            SelectCombinationBankProgram(state, c.map, c.channel, c.bank, c.program);
        EXPECT_EQ(Sent(), c.expected) << c.map << " " << c.bank;
    }
}

TEST_F(ExbBanks, ReceivedProgramsLandAfterTheGmBankOnlyWhereBanksExist) {
    Bytes record = Bytes(444, '\x11');
    // This model: nothing is stored, nothing goes on.
    EXPECT_FALSE(ReceiveExbProgram(state, 4, 3, ProgramDump(4, 3, record)));
    EXPECT_FALSE(ReceiveExbCombination(state, 3, 3, ProgramDump(3, 3, Bytes(352, 'c'))));
    EXPECT_TRUE(state.EditorMemory.ProgramStore[5][3].empty());
    EXPECT_TRUE(state.EditorMemory.ProgramStore[4][3].empty());
    EXPECT_TRUE(grids.empty());

    GiveExpansionBanks(2, 82);
    // A received program bank is one below its store index, because store 4 is the GM bank: 4
    // lands in 5.
    EXPECT_TRUE(ReceiveExbProgram(state, 4, 3, ProgramDump(4, 3, record)));
    EXPECT_EQ(state.EditorMemory.ProgramStore[5][3], record);
    EXPECT_TRUE(state.EditorMemory.ProgramStore[4][3].empty());
    // The grid hook gets the store index 5, while the continue hook gets the bank as received, 4.
    EXPECT_EQ(grids, std::vector<int>{5});
    EXPECT_EQ(continued, (std::vector<ShortMessage>{{4, 3, 0}}));

    // Combinations are not shifted: with two banks, 3 and 4 are both received and stored under
    // their own number.
    EXPECT_TRUE(ReceiveExbCombination(state, 4, 127, ProgramDump(4, 127, Bytes(352, 'c'))));
    EXPECT_EQ(state.EditorMemory.CombinationStore[4][127], Bytes(352, 'c'));

    // Banks past the last expansion bank, numbers outside 0-127, short or wrong-sized data.
    EXPECT_FALSE(ReceiveExbProgram(state, 6, 0, ProgramDump(6, 0, record)));
    EXPECT_FALSE(ReceiveExbProgram(state, 3, 0, ProgramDump(3, 0, record)));
    // The dump itself carries number 0, so it is the number argument that is refused.
    EXPECT_FALSE(ReceiveExbProgram(state, 4, 128, ProgramDump(4, 0, record)));
    EXPECT_FALSE(ReceiveExbProgram(state, 4, 0, ProgramDump(4, 0, Bytes(443, 'x'))));
    EXPECT_FALSE(ReceiveExbProgram(state, 4, 0, MakeBytes({0xF0, 0x42, 0xF7})));
    EXPECT_FALSE(ReceiveExbCombination(state, 5, 0, ProgramDump(5, 0, Bytes(352, 'c'))));
    EXPECT_FALSE(ReceiveExbCombination(state, 2, 0, ProgramDump(2, 0, Bytes(352, 'c'))));
    // Still the one refresh from the stored program: neither the stored combination nor a refused
    // dump adds another.
    EXPECT_EQ(grids.size(), 1u);
    EXPECT_TRUE(state.EditorMemory.ProgramStore[5][0].empty());
}

}  // namespace
}  // namespace qorvane
