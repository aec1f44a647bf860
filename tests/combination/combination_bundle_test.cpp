// The combination object and the two formats that carry a combination with its programs.
#include <gtest/gtest.h>

#include "combination/combination_bundle.h"
#include "combination/combination_summary.h"
#include "combination/combination_test_state.h"
#include "core/model/initial_records.h"

namespace qorvane {
namespace {

using testing::PrepareCombinationState;
using testing::StoreProgram;

// Every test starts from a new fixture object, so a program stored or a record changed in one test
// cannot reach the next.
class CombinationBundle : public ::testing::Test {
  protected:
    void SetUp() override { PrepareCombinationState(state); }

    // A program whose name says `name`, the rest of its bytes filled with `fill`.
    static Bytes Program(const std::string& name, char fill = 'x') {
        // 444 bytes is the exact length the bundle reader accepts for a program. The name goes
        // over the first sixteen bytes, since positions count from 1, and the fill makes up the
        // rest.
        Bytes p(444, fill);
        PutSpan(p, 1, PadName(name));
        return p;
    }
    // A record with timbre t on (bank, program).
    Bytes Record() const { return MakeInitialCombination(); }
    // Timbres lie 28 bytes apart, the program byte first and the bank byte after it: timbre 7 has
    // them at 325 and 326, still inside the 352-byte record. Only these two bytes change.
    static void Aim(Bytes& record, int t, int bank, int program) {
        SetByte(record, 129 + 28 * t, program);
        SetByte(record, 130 + 28 * t, bank);
    }

    AppState state;
};

// The size follows from the layout: 352 bytes of record and eight blocks of 464, each a 10-byte
// opening tag, 444 bytes of program and a 10-byte closing tag, make 4064.
TEST_F(CombinationBundle, APlainRecordBecomesABundleWithEveryTimbresProgramInOrder) {
    Bytes record = Record();
    for (int t = 0; t < 8; ++t) Aim(record, t, 0, t);
    // The byte written is 271, two past timbre 5's program byte. The value 32 sets bit 5 alone,
    // which StatusOn reads back as 1.
    SetByte(record, 129 + 28 * 5 + 2, 1 * 32);  // timbre 5 OFF: it still gets its block
    StoreProgram(state, 0, 2, "Stored Two", 7);

    Dirodu_Combi_Class combi;
    ASSERT_TRUE(combi.Initialize(state, record));

    EXPECT_EQ(combi.CData.size(), 4064u);
    EXPECT_EQ(combi.COMBI_DATA(), record);
    for (int t = 0; t < 8; ++t) {
        // Timbre 1's block starts at 817 and its closing tag at 1271; timbre 7's starts at 3601
        // and ends on byte 4064. The tags hold the timbre as a raw byte, so timbre 0's contain a
        // zero byte and must be built by count, not from a C string.
        const long block = 353 + 464L * t;
        EXPECT_EQ(GetSpan(combi.CData, block, 10), "p_r_o_g_" + std::string(1, char(t)) + ">");
        EXPECT_EQ(GetSpan(combi.CData, block + 454, 10), "<p_r_o_g_" + std::string(1, char(t)));
    }
    EXPECT_EQ(combi.ProgramName(2), "Stored Two      ");
    EXPECT_EQ(combi.ProgramCat(2), "PrgCat7");
    // A cell the store does not hold gets the initial program.
    EXPECT_EQ(combi.Program_Data(0), MakeInitialProgram());
    EXPECT_EQ(combi.StatusOn(5), 1);
}

TEST_F(CombinationBundle, TheFirstBlockOfATimbreWinsAndRebuildingKeepsOnlyIt) {
    const Bytes first = Program("First"), second = Program("Second");
    const Bytes bundle =
        Record() + MakeBundleBlock(3, first) + MakeBundleBlock(3, second) + "trailing bytes";

    EXPECT_EQ(GetTimbreProgramFromBundle(bundle, 3, 444), first);
    // The rebuilt bundle has its blocks in timbre order, so the new block 0 stands before block 3.
    // The second block 3 and the trailing bytes are gone.
    const Bytes rebuilt = SetBundleProgram(bundle, Program("Zero"), 0, 352, 444);
    EXPECT_EQ(rebuilt, Record() + MakeBundleBlock(0, Program("Zero")) + MakeBundleBlock(3, first));

    Dirodu_Combi_Class combi;
    ASSERT_TRUE(combi.Initialize(state, bundle));
    EXPECT_EQ(combi.ProgramName(3), "First           ");
    EXPECT_EQ(combi.CData, bundle);  // a bundle is kept as it came
}

TEST_F(CombinationBundle, OnlyABlockOfExactlyAProgramsLengthIsAProgram) {
    // One byte too few and one too many: neither is cut or padded to 444.
    Bytes bundle = Record() + MakeBundleBlock(1, Bytes(443, 'p')) + MakeBundleBlock(2, Bytes(445, 'p'));
    // A closing tag for timbre 4 ahead of its proper block makes the lookup give nothing, although
    // a whole block follows.
    bundle += "<p_r_o_g_" + std::string(1, '\4') + MakeBundleBlock(4, Program("Late close"));
    for (int t : {1, 2, 4}) EXPECT_EQ(GetTimbreProgramFromBundle(bundle, t, 444), "") << t;
    // Timbres run from 0 to 7, so 8 is the first number out of range.
    EXPECT_EQ(GetTimbreProgramFromBundle(bundle, 8, 444), "");

    // From a bundle a timbre with neither a block nor a stored program has none, and no block
    // when the bundle is rebuilt.
    Dirodu_Combi_Class combi;
    ASSERT_TRUE(combi.Initialize(state, bundle));
    EXPECT_EQ(combi.Program_Data(1), "");
    combi.RenameProgram(1, "Nothing to name");
    EXPECT_EQ(combi.CData, bundle);
}

TEST_F(CombinationBundle, RenamingFitsNamesToSixteenCharacters) {
    Dirodu_Combi_Class combi;
    // Renaming before anything is loaded must leave the object empty, not create a record that
    // holds only a name.
    combi.Rename("Anything");
    EXPECT_EQ(combi.CData, "");
    EXPECT_EQ(combi.Name, "");

    ASSERT_TRUE(combi.Initialize(state, Record()));
    combi.RenameProgram(2, "Twenty characters!!!");
    EXPECT_EQ(combi.ProgramName(2), "Twenty character");
    combi.RenameProgram(4, "Short");
    EXPECT_EQ(combi.ProgramName(4), "Short" + std::string(11, ' '));
    // The new name has to be in the bundle's own block too, or it would be lost when the bundle is
    // passed on.
    EXPECT_EQ(GetSpan(GetTimbreProgramFromBundle(combi.CData, 4, 444), 1, 16), combi.ProgramName(4));
    EXPECT_EQ(combi.CData.size(), 4064u);

    combi.Rename("New Combination Name");
    EXPECT_EQ(combi.Name, "New Combination ");
    EXPECT_EQ(GetSpan(combi.CData, 1, 16), combi.Name);
}

// Program 5 of bank 1 shows as 005, counted from 0, while program 9 of bank 5 shows as 010,
// counted from 1.
TEST_F(CombinationBundle, BanksAndNumbersAsTheTimbresShowThem) {
    struct Case {
        int bank, program;
        const char *bankText, *number;
    } cases[] = {{4, 0, "GM", "001"}, {1, 5, "B", "005"}, {5, 9, "g 1", "010"}, {14, 0, "g d", "001"}};
    Bytes record = Record();
    for (int t = 0; t < 4; ++t) Aim(record, t, cases[t].bank, cases[t].program);
    Dirodu_Combi_Class combi;
    ASSERT_TRUE(combi.Initialize(state, record));
    for (int t = 0; t < 4; ++t) {
        EXPECT_EQ(combi.BankName(t), cases[t].bankText) << t;
        EXPECT_EQ(combi.ProgramNo(t), cases[t].number) << t;
        EXPECT_EQ(combi.GetBn(t), cases[t].bank) << t;
    }

    // This changes the timbre's bank and program in the record, here byte 157 for the program, and
    // leaves the carried program's own bank name alone.
    combi.SetChProgram(1, 0, 17);
    EXPECT_EQ(combi.GetBn(1), 0);
    EXPECT_EQ(combi.GetPr(1), 17);
    EXPECT_EQ(GetByte(combi.CData, 129 + 28), 17);
    EXPECT_EQ(combi.BankName(1), "B");  // the program it carries is still bank B's
}

TEST_F(CombinationBundle, ARecordShorterThanAWholeOneIsRefused) {
    Dirodu_Combi_Class combi;
    ASSERT_TRUE(combi.Initialize(state, Record()));
    const Bytes kept = combi.CData;
    // 351 bytes is one short of a record. A refused load must leave the earlier contents in place.
    EXPECT_FALSE(combi.Initialize(state, Record().substr(0, 351)));
    EXPECT_FALSE(combi.Initialize(state, Bytes(119, 'a')));
    EXPECT_EQ(combi.CData, kept);
}

TEST_F(CombinationBundle, ArrangementItemsAreFoundByNumber) {
    const Bytes one = Record() + MakeBundleBlock(0, Program("One"));
    // Items are written one after another, each tagged with its number in four digits, and an item
    // may be a bare record or a bundle.
    const Bytes text = MakeCombinationArrangement(0, Record()) + MakeCombinationArrangement(1, one);
    EXPECT_EQ(text.substr(0, 10), ">c_arr0000");
    EXPECT_EQ(GetArrangementItem(1, text), one);
    EXPECT_EQ(GetArrangementItem(0, text), Record());
    EXPECT_EQ(GetArrangementItem(2, text), "");
    EXPECT_EQ(GetArrangementItem(1, MakeCombinationArrangement(0, Record())), "");
    EXPECT_EQ(ReadArrangementItems(text), (std::vector<Bytes>{Record(), one}));
}

TEST_F(CombinationBundle, ReadingAllItemsAgreesWithReadingEachOnDamagedTexts) {
    const Bytes a = MakeCombinationArrangement(0, "alpha"), b = MakeCombinationArrangement(1, "beta");
    const Bytes texts[] = {
        a + b,
        b + a,                                 // out of order
        "<c_arr0001" + a + b,                  // a closing tag before the opening one
        a + ">c_arr0001" + b,                  // two opening tags
        a + MakeCombinationArrangement(1, ">c_arr<c_arr00x1") + "c_arr",  // tag-like content
        a.substr(0, a.size() - 1),             // cut short
    };
    for (const Bytes& text : texts) {
        std::vector<Bytes> one;
        // The expected list comes from asking for items 0, 1, 2 and so on until one is empty, so
        // reading all at once must also stop at the first number that gives nothing.
        for (int n = 0; !GetArrangementItem(n, text).empty(); ++n)
            one.push_back(GetArrangementItem(n, text));
        EXPECT_EQ(ReadArrangementItems(text), one) << text;
    }
}

}  // namespace
}  // namespace qorvane
