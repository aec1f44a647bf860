// The Combination Arranger's engine: the destination aimed and renamed, written with its ticked
// programs, and the arrangement file (.tcpr) saved and read back or refused.
#include "combination/combination_arranger.h"

#include <gtest/gtest.h>

#include "app/app_state.h"
#include "combination/combination_bundle.h"
#include "support/combination_send_rig.h"
#include "support/temp_folder.h"

namespace qorvane {
namespace {

// Starts each test with the rig's bundle as the source, Combi_Type_Arr, and a fresh copy of it as
// the destination, Combi_Type_New. The tests change the destination and can compare it with the
// source.
class CombinationArranger : public ::testing::Test {
  protected:
    // The order matters: ResetDestination copies from the source and fails without one. The
    // assertions are fatal, so a test body does not run on a half-prepared state.
    void SetUp() override {
        ASSERT_TRUE(ShowArrangerSource(rig.state, CombinationSendRig::Bundle()));
        ASSERT_TRUE(ResetDestination(rig.state));
    }
    // Fetched from the state at each call, so the tests see the current arrangement even after it
    // was replaced or shown again.
    CombinationArrangerState& arranger() { return rig.state.combination.arranger; }
    Dirodu_Combi_Class& destination() { return arranger().Combi_Type_New; }

    CombinationSendRig rig;
    TempFolder folder;
};

TEST_F(CombinationArranger, TimbresAimedAtOneLocationShowItAndRenameTogether) {
    // Timbres 2 and 5 are both aimed at bank 3, number 100, which the labels show as "D:100".
    // Aiming changes the location only, so the two names still differ at this point.
    ASSERT_TRUE(SetNewProgramDes(rig.state, 2, 3, 100));
    ASSERT_TRUE(SetNewProgramDes(rig.state, 5, 3, 100));
    // The timbre keeps its own program, now shown at its new location.
    EXPECT_EQ(ArrangerTimbreRow(destination(), 2).label, " D:100  Prog 2          ");
    EXPECT_EQ(ArrangerTimbreRow(destination(), 5).label, " D:100  Prog 5          ");

    // The rename is given for timbre 5 and must reach timbre 2 as well, since one location can
    // hold just one program.
    ASSERT_TRUE(RenameDestinationProgram(rig.state, 5, "Both Of Them"));
    EXPECT_EQ(destination().ProgramName(2), "Both Of Them    ");
    EXPECT_EQ(destination().ProgramName(5), "Both Of Them    ");
    EXPECT_EQ(destination().ProgramName(1), "Prog 1          ");
    // The new name must also be in the program data carried by the bundle, because that is what
    // gets written. 444 is the length of one program, and its name is the first 16 bytes.
    EXPECT_EQ(GetSpan(GetTimbreProgramFromBundle(destination().CData, 2, 444), 1, 16),
              "Both Of Them    ");
    // The source is a copy, untouched.
    EXPECT_EQ(arranger().Combi_Type_Arr.ProgramName(2), "Prog 2          ");
}

TEST_F(CombinationArranger, TheGmBankAndItsVariationsAreRefusedWithTheirMessage) {
    // Bank 4 is the GM bank, and 5 and 14 are variations of it. Each refusal gives one message,
    // hence three equal ones.
    for (int bank : {4, 5, 14}) EXPECT_FALSE(SetNewProgramDes(rig.state, 0, bank, 7));
    EXPECT_EQ(rig.messages.messages,
              std::vector<std::string>(3, "GM Bank cannot be selected to Write Programs!"));
    // A refused location leaves the timbre where it was, at bank 0, number 10.
    EXPECT_EQ(destination().GetBn(0), 0);
    EXPECT_EQ(destination().GetPr(0), 10);
}

TEST_F(CombinationArranger, EnableWriteStartsTickedOnlyForWritableInternalTimbres) {
    Bytes bundle = CombinationSendRig::Bundle();
    // Byte 3 of timbre t is at 131 + 28 * t, and its status sits above the five channel bits, so
    // status 1 is 1 * 32. The bank is the byte before it, at 130 + 28 * t.
    SetByte(bundle, 131 + 28 * 1, 1 * 32);  // timbre 1 OFF
    SetByte(bundle, 130 + 28 * 2, 4);       // timbre 2 on the GM bank
    SetByte(bundle, 130 + 28 * 3, 9);       // timbre 3 on a variation bank
    ASSERT_TRUE(ShowArrangerSource(rig.state, bundle));
    ASSERT_TRUE(ResetDestination(rig.state));
    // Timbres 1, 2 and 3 fail for one reason each, their status or their bank. The others keep the
    // rig's settings and start ticked.
    EXPECT_EQ(InitialEnableWrite(rig.state),
              (std::array<bool, 8>{true, false, false, false, true, true, true, true}));
}

TEST_F(CombinationArranger, WriteSendsTheDestinationAndOnlyTheTickedPrograms) {
    // The destination combination is sent to bank 2, number 64, while the program of timbre 4 goes
    // to its own location in bank 3. The two are set independently.
    ChangeCMB(rig.state, 2, 64);
    ASSERT_TRUE(SetNewProgramDes(rig.state, 4, 3, 100));
    ASSERT_TRUE(RenameDestinationProgram(rig.state, 4, "Moved Four"));
    ASSERT_TRUE(RenameDestinationCombination(rig.state, "New Arrangement"));
    const InstrumentMemory before = rig.instrument.memory;

    ASSERT_TRUE(WriteArrangement(rig.state, CombinationSendRig::Pending({4})));
    // The instrument's memory is looked at only after pumping, when the transfer has run to its
    // end and running is false again.
    rig.Pump();

    EXPECT_EQ(GetSpan(rig.instrument.memory.combinations[2][64], 1, 16), "New Arrangement ");
    // The program number of timbre 4, at position 129 + 112 = 241, must already name the new
    // location.
    EXPECT_EQ(GetByte(rig.instrument.memory.combinations[2][64], 129 + 28 * 4), 100);
    EXPECT_EQ(GetSpan(rig.instrument.memory.programs[3][100], 1, 16), "Moved Four      ");
    // Unticked timbres leave their locations as they were.
    InstrumentMemory expected = before;
    // Takes over the two written entries as they are, so comparing whole memories afterwards
    // proves that nothing else moved. Their contents were checked just above.
    expected.combinations[2][64] = rig.instrument.memory.combinations[2][64];
    expected.programs[3][100] = rig.instrument.memory.programs[3][100];
    EXPECT_EQ(rig.instrument.memory.programs, expected.programs);
    EXPECT_EQ(rig.instrument.memory.combinations, expected.combinations);
    EXPECT_FALSE(rig.state.link.bundle.running);
}

TEST_F(CombinationArranger, AnEmptyDestinationDoesNothing) {
    // Drops both the source and the destination that SetUp prepared, so each operation has nothing
    // to work on and must return false.
    rig.state.combination.arranger = {};
    EXPECT_FALSE(ResetDestination(rig.state));
    EXPECT_FALSE(SetNewProgramDes(rig.state, 0, 1, 1));
    EXPECT_FALSE(RenameDestinationProgram(rig.state, 0, "x"));
    EXPECT_FALSE(RenameDestinationCombination(rig.state, "x"));
    EXPECT_FALSE(WriteArrangement(rig.state, CombinationSendRig::Pending({0})));
    // Counts everything sent since the rig was built, so preparing the arranger in SetUp may not
    // send anything either.
    EXPECT_TRUE(rig.transport.Sent().empty());
    EXPECT_FALSE(SaveArrangementFile(rig.state, folder.File("none.tcpr"), false));
}

TEST_F(CombinationArranger, ShowMeMovesTheDestinationToBankAKeepingItsNumber) {
    EXPECT_EQ(destination().CombiBn, 0);
    EXPECT_EQ(destination().CombiPr, 0);
    ChangeCMB(rig.state, 2, 77);
    // Showing a source sets the bank back to 0, "A", but keeps number 77. ResetDestination is not
    // called in between, so this is done by showing the source alone.
    ASSERT_TRUE(ShowArrangerSource(rig.state, CombinationSendRig::Bundle()));
    EXPECT_EQ(CombinationLocationBank(rig.state, destination().CombiBn), "A");
    EXPECT_EQ(destination().CombiPr, 77);
    // One byte less than the 352 of a whole combination.
    EXPECT_FALSE(ShowArrangerSource(rig.state, Bytes(351, 'x')));
}

TEST_F(CombinationArranger, ASavedArrangementIsItemZeroAroundTheBundleAndLoadsBackTheSame) {
    ASSERT_TRUE(RenameDestinationCombination(rig.state, "Dest/..Name "));
    EXPECT_EQ(ProposedArrangementFileName(rig.state, false), "Arranged");
    // The proposed name comes from the combination's name, with the "/" replaced by a blank, since
    // it would separate folders in a path, and the blank at the end removed. The dots stay. With
    // false the name is the source's, which the rename did not touch.
    EXPECT_EQ(ProposedArrangementFileName(rig.state, true), "Dest ..Name");

    const std::string path = folder.File("saved.tcpr");
    ASSERT_TRUE(SaveArrangementFile(rig.state, path, false));
    const Bytes source = arranger().Combi_Type_Arr.CData;
    // The file is the bundle as it stands between an opening and a closing tag, both carrying item
    // number 0 in four digits.
    EXPECT_EQ(folder.Get("saved.tcpr"), ">c_arr0000" + source + "<c_arr0000");
    EXPECT_EQ(Load_Arr_Files(rig.state, path), source);

    // Saves the destination over the same path, so loading it back also shows that the earlier
    // content was replaced.
    ASSERT_TRUE(SaveArrangementFile(rig.state, path, true));
    EXPECT_EQ(Load_Arr_Files(rig.state, path), destination().CData);
    EXPECT_TRUE(rig.messages.messages.empty());
}

TEST_F(CombinationArranger, AFileWithoutAWholeArrangementIsRefusedWithTheReason) {
    const Bytes bundle = CombinationSendRig::Bundle();
    Bytes shortBlock = bundle;
    // After the 352 bytes of the combination, each timbre has a block of 464: a 10-byte tag, the
    // 444 bytes of its program and a 10-byte closing tag. Offset 352 + 928 + 100 = 1380 is inside
    // the program of timbre 2, which the message counts from 1 as timbre 3.
    shortBlock.erase(352 + 464 * 2 + 100, 1);  // timbre 2's program one byte short
    Bytes noClose = bundle;
    // 454 is 10 + 444, the offset of the closing tag in the block of timbre 5. The length stays
    // right, so this damage can be noticed by the tag alone.
    noClose.replace(352 + 464 * 5 + 454, 10, std::string(10, 'z'));
    struct Case {
        std::string content;
        std::string reason;
    };
    // The first three have no complete item 0: an empty file, an item numbered 1, and an opening
    // tag without its closing one. The last is one byte more than 1 MiB and is refused for its
    // size before its content matters.
    const Case cases[] = {
        {"", "It holds no combination arrangement."},
        {MakeCombinationArrangement(1, bundle), "It holds no combination arrangement."},
        {">c_arr0000" + bundle, "It holds no combination arrangement."},
        {MakeCombinationArrangement(0, Bytes(351, 'x')),
         "Its combination is shorter than a whole combination."},
        {MakeCombinationArrangement(0, shortBlock), "The program of timbre 3 is damaged."},
        {MakeCombinationArrangement(0, noClose), "The program of timbre 6 is damaged."},
        {std::string((1 << 20) + 1, 'x'),
         "It could not be read, or is too large to be an arrangement."},
    };
    const std::string path = folder.File("bad.tcpr");
    for (const Case& c : cases) {
        // Cleared for each case, so that exactly one message must come from each refusal.
        rig.messages.messages.clear();
        folder.Put("bad.tcpr", c.content);
        EXPECT_FALSE(Load_Arr_Files(rig.state, path));
        ASSERT_EQ(rig.messages.messages.size(), 1u);
        EXPECT_EQ(rig.messages.messages[0],
                  "Could not load the combination arrangement " + path + ".\r\n" + c.reason);
    }
    // A bundle without blocks, or with the later items a library file holds, is taken.
    EXPECT_TRUE(ReadArrangementFileContent(MakeCombinationArrangement(0, GetSpan(bundle, 1, 352)),
                                           352, 444));
    // The result is item 0 alone; the item after it is passed over and not appended.
    EXPECT_EQ(
        ReadArrangementFileContent(
            MakeCombinationArrangement(0, bundle) + MakeCombinationArrangement(1, "x"), 352, 444),
        bundle);
}

// Any 16 bytes are a name: an arrangement whose combination and programs are named with the
// file's own tags reads back as it was written.
TEST_F(CombinationArranger, NamesHoldingTheFilesTagsReadBackEqual) {
    Bytes bundle = CombinationSendRig::Bundle();
    // This name contains the complete closing tag "<c_arr0000". A reader that stopped at the first
    // match would end the bundle inside its own name.
    PutSpan(bundle, 1, "<c_arr0000<c_arr");
    // PutSpan counts from 1, so 11 is the first byte after the block's 10-byte tag, where the
    // program's name begins. The names put into timbres 2 and 4 hold pieces of the tags in their
    // full 16 bytes.
    PutSpan(bundle, 352 + 464 * 2 + 11, "p_r_o_g_" + std::string(1, '\5') + "><c_arr");
    PutSpan(bundle, 352 + 464 * 4 + 11, "<p_r_o_g_" + std::string(1, '\4') + "c_arr0");
    EXPECT_EQ(ReadArrangementFileContent(MakeCombinationArrangement(0, bundle), 352, 444), bundle);
}

}  // namespace
}  // namespace qorvane
