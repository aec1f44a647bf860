// What the Genetics window does with parents and kids, against the simulated instrument: a parent
// picked is auditioned, kids are auditioned or written with "Auto write", kept, renamed, copied,
// saved as a library file and sent to the program library.
#include "tools/genetics_window.h"

#include <gtest/gtest.h>

#include "core/link/sysex_messages.h"
#include "core/shared_helpers.h"
#include "library/program_library.h"
#include "support/program_bank_rig.h"
#include "support/temp_folder.h"
#include "tools/genetics_breeding.h"

namespace qorvane {
namespace {

// Opens the window on a simulated instrument. The keyboard hook is installed before OpenGenetics
// and writes into keys through a pointer, so it may only be called while the fixture lives. state
// is a reference into rig, so rig must be declared first.
struct GeneticsWindowEngine : ::testing::Test {
    GeneticsWindowEngine() {
        std::vector<int>* played = &keys;
        state.hooks.KeyboardPlayerKeyDown = [played](CoreState&, int key) {
            played->push_back(key);
        };
        OpenGenetics(state);
    }
    GeneticsState& g() { return state.tools.genetics; }
    // Gives all 128 kids known, whole programs, so that later checks can compare a kid with
    // rig.Ours(bank, k).
    void KidsFromBank(int bank) {
        for (int k = 0; k < 128; ++k) g().KidRecords[static_cast<size_t>(k)] = rig.Ours(bank, k);
    }

    ProgramBankRig rig;
    AppState& state = rig.state;
    std::vector<int> keys;
};

TEST_F(GeneticsWindowEngine, OpeningGivesInitialParentsAndBankAForBoth) {
    EXPECT_EQ(GetProgramName(g().ParentPrograms[0]), "INITIAL PROGRAM ");
    EXPECT_EQ(g().ParentPrograms[1], g().ParentPrograms[0]);
    const std::vector<std::string> entries = ParentBankEntries(state, 1);
    ASSERT_EQ(entries.size(), 128u);
    EXPECT_EQ(entries[5], "A005 " + GetProgramName(rig.Ours(0, 5)));
    // The second argument selects the parent, 0 for the Mommy and 1 for the other, and the third
    // the bank, where 3 is D. Copies are indexed by program first and parent second.
    ChooseParentBank(state, 1, 3);
    EXPECT_EQ(ParentBankEntries(state, 1)[127].substr(0, 5), "D127 ");
    EXPECT_EQ(g().ParentBankCopies[127][1], rig.Ours(3, 127));
    EXPECT_EQ(g().ParentBankCopies[127][0], rig.Ours(0, 127));  // the Mommy's bank stays
    EXPECT_EQ(GeneticsBankMenu(state).back(), "Program Bank &D");
}

TEST_F(GeneticsWindowEngine, APickedParentIsAuditionedThenEveryNoteTurnedOff) {
    ChooseParentBank(state, 0, 1);
    // Cleared after the bank choice, so that the count below covers the pick alone.
    rig.transport.ClearSent();
    ASSERT_TRUE(ChooseParent(state, 0, 9));
    EXPECT_EQ(g().ParentPrograms[0], rig.Ours(1, 9));
    ASSERT_EQ(rig.transport.Sent().size(), 1u);
    EXPECT_EQ(GetByte(rig.transport.Sent()[0], 5), 0x40);
    EXPECT_EQ(keys, std::vector<int>{32});
    // The message waits in the transport until it is pumped, so the instrument's current program
    // can only be checked after this.
    rig.Pump();
    EXPECT_EQ(rig.instrument.memory.currentProgram, rig.Ours(1, 9));
    // An entry that is no whole program picks nothing.
    g().ParentBankCopies[3][0].clear();
    EXPECT_FALSE(ChooseParent(state, 0, 3));
    EXPECT_EQ(g().ParentPrograms[0], rig.Ours(1, 9));
}

TEST_F(GeneticsWindowEngine, AutoWriteWritesTheKidToTheCurrentPositionOutsideTheGmBank) {
    KidsFromBank(2);
    g().AutoWrite = true;
    state.selection.CurrentProgramPosition = {1, 12};
    EXPECT_EQ(GeneticsAutoWriteCaption(state),
              std::make_pair(std::string("Auto write to Bn: B Pr: 012"), true));
    rig.transport.ClearSent();
    // WholeKid is dereferenced without a check, which needs kid 40 to be a whole program;
    // KidsFromBank has made it one.
    ASSERT_TRUE(AuditionKid(state, *WholeKid(state, 40), true));
    ASSERT_EQ(rig.transport.Sent().size(), 1u);
    // With "Auto write" on, the message starts with 0x4C instead of the 0x40 of a plain audition
    // and carries the target, ending in 0x0C for program 12. Both the instrument's bank and the
    // local copy must then hold the kid.
    EXPECT_EQ(GetSpan(rig.transport.Sent()[0], 5, 4), MakeBytes({0x4C, 0x00, 0x21, 0x0C}));
    rig.Pump();
    EXPECT_EQ(rig.Theirs(1, 12), rig.Ours(2, 40));
    EXPECT_EQ(rig.Ours(1, 12), rig.Ours(2, 40));

    // Bank index 4 is the GM bank. AutoWrite is still true, but the caption's flag turns false and
    // the kid goes out as a plain 0x40 audition.
    state.selection.CurrentProgramPosition = {4, 12};
    EXPECT_FALSE(GeneticsAutoWriteCaption(state).second);
    rig.transport.ClearSent();
    ASSERT_TRUE(AuditionKid(state, *WholeKid(state, 41), true));
    EXPECT_EQ(GetByte(rig.transport.Sent()[0], 5), 0x40);
}

TEST_F(GeneticsWindowEngine, KeptKidsAreNumberedFromOneAndSaveAsALibraryFile) {
    KidsFromBank(0);
    EXPECT_EQ(KeepKid(state, 4), "001  " + GetProgramName(rig.Ours(0, 4)));
    EXPECT_EQ(KeepKid(state, 9), "002  " + GetProgramName(rig.Ours(0, 9)));
    // An empty kid returns an empty caption and is not kept, as the saved file further down holds
    // just the first two.
    g().KidRecords[10].clear();
    EXPECT_EQ(KeepKid(state, 10), "");
    TempFolder folder;
    const std::string path = folder.File("top.tlp");
    // The callback stands in for the file dialog: it receives an empty name, fills in the path and
    // returns true to go on. Returning false makes the save itself return false.
    ASSERT_TRUE(SaveTopOffspring(state, [&](std::string& name) {
        EXPECT_EQ(name, "");
        name = path;
        return true;
    }));
    // The file is the kept records back to back with no header, so its size alone tells how many
    // programs it holds.
    EXPECT_EQ(folder.Get("top.tlp"), rig.Ours(0, 4) + rig.Ours(0, 9));
    ASSERT_TRUE(ReadProgramLibraryFile(folder.Get("top.tlp"), state.model));
    EXPECT_EQ(*ReadProgramLibraryFile(folder.Get("top.tlp"), state.model),
              (std::vector<Bytes>{rig.Ours(0, 4), rig.Ours(0, 9)}));

    ClearTopOffspring(state);
    EXPECT_EQ(KeepKid(state, 7).substr(0, 5), "001  ");
    ClearTopOffspring(state);
    // Saving an empty list still writes the file, and the earlier two programs are replaced by
    // nothing.
    ASSERT_TRUE(SaveTopOffspring(state, [&](std::string& name) {
        name = path;
        return true;
    }));
    EXPECT_EQ(folder.Get("top.tlp"), "");
    EXPECT_FALSE(SaveTopOffspring(state, [](std::string&) { return false; }));
}

TEST_F(GeneticsWindowEngine, RenamingNamesEveryKidByTheTextAndItsNumber) {
    KidsFromBank(1);
    g().KidRecords[3].clear();
    struct Case {
        const char* text;
        const char* kid7;
    } cases[] = {{"BRED", "BRED         007"},
                 {"A text of twenty chr", "A text of twe007"},
                 {"", "             007"}};
    for (const Case& c : cases) {
        RenameKids(state, c.text);
        EXPECT_EQ(GetProgramName(g().KidRecords[7]), c.kid7) << c.text;
        // Bytes 17 to 444 lie behind the name and must not change. Each round renames the same
        // kids again, so a leftover from a longer earlier text would show in the name.
        EXPECT_EQ(GetSpan(g().KidRecords[7], 17, 428), GetSpan(rig.Ours(1, 7), 17, 428));
        EXPECT_TRUE(g().KidRecords[3].empty());
    }
}

TEST_F(GeneticsWindowEngine, CopyMommyAndTheLibraryCommands) {
    ChooseParentBank(state, 0, 2);
    CopyMommyBankToKids(state);
    EXPECT_EQ(g().KidRecords[77], rig.Ours(2, 77));
    ASSERT_TRUE(CopyKid(state, 5));
    EXPECT_EQ(state.clipboards.ProgramClipboard.items[0], rig.Ours(2, 5));

    // The low part of byte 111 decides the library list, so kid 21 goes to list 21 % 16 = 5.
    // Spreading 128 kids over 16 values leaves eight in each list, and sending kid 21 again must
    // not add a ninth to its own.
    for (int k = 0; k < 128; ++k) SetByte(g().KidRecords[static_cast<size_t>(k)], 111, k % 16);
    SendKidToLibrary(state, 21);
    EXPECT_EQ(state.library.program.ProgramLibrary[5].Count(), 1);
    SendAllKidsToLibrary(state);
    int total = 0;
    for (int c = 0; c < 16; ++c) total += state.library.program.ProgramLibrary[c].Count();
    EXPECT_EQ(total, 128);  // kid 21 once
    EXPECT_EQ(state.library.program.ProgramLibrary[3].Count(), 8);
    EXPECT_TRUE(state.DraggedRecords.empty());
}

// Letters are given in both cases because the lookup must not depend on Shift or Caps Lock. A
// letter with no command here, such as v, gives None.
TEST(GeneticsShortcuts, CtrlLettersChooseTheirCommands) {
    EXPECT_EQ(GeneticsShortcutCommand('c'), GeneticsCommand::Copy);
    EXPECT_EQ(GeneticsShortcutCommand('N'), GeneticsCommand::RenameKids);
    EXPECT_EQ(GeneticsShortcutCommand('k'), GeneticsCommand::SendSelectedKid);
    EXPECT_EQ(GeneticsShortcutCommand('T'), GeneticsCommand::SendAllKids);
    EXPECT_EQ(GeneticsShortcutCommand('m'), GeneticsCommand::CopyMommy);
    EXPECT_EQ(GeneticsShortcutCommand('v'), GeneticsCommand::None);
}

}  // namespace
}  // namespace qorvane
