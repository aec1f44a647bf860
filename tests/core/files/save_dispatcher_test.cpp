/*
 * Saves each kind of section from a prepared memory into a temporary folder and compares the file
 * bytes, the remembered file name and the messages shown. A save runs in two steps: PrepareSave
 * turns bank and kind into a plan or refuses with a message, and only FinishSave learns the path,
 * so whatever depends on the file name is decided there. The fixture fills one program bank, the
 * global and the patterns, and leaves the other sections absent for the refusals.
 */
#include "core/files/save_dispatcher.h"

#include <gtest/gtest.h>

#include "app/app_state.h"
#include "core/link/seven_bit_packing.h"
#include "support/random_bytes.h"
#include "support/temp_folder.h"

namespace qorvane {
namespace {

class SaveDispatcherTest : public ::testing::Test {
  protected:
    SaveDispatcherTest() {
        SetUpModel(state, "99");
        state.hooks.ShowMessage = [this](CoreState&, const std::string& t) {
            messages.push_back(t);
        };
        SynthMemory& m = state.EditorMemory;
        // Each record gets its own seed, so a record written to the wrong place shows up as
        // different bytes.
        for (int n = 0; n < 128; ++n) m.ProgramStore[0][n] = RandomBytes(444, n);
        m.ProgramBankPresent[0] = true;
        m.GlobalRecord = RandomBytes(850, 900);
        m.GlobalPresent = true;
        m.PatternsPresent = true;
        // User pattern p lies at store position 5 + p, so the 216 patterns fill positions 5 to
        // 220.
        for (int p = 0; p <= 215; ++p) m.PatternStore[5 + p] = RandomBytes(320, 1000 + p);
    }

    // Saves as the dispatcher does once the user has chosen `name`.
    bool Save(int bank, int kind, const std::string& name) {
        auto plan = PrepareSave(state, state.EditorMemory, bank, kind);
        // A refused plan ends here, before any path is used.
        if (!plan) return false;
        return FinishSave(state, state.EditorMemory, *plan, folder.File(name));
    }

    AppState state;
    TempFolder folder;
    std::vector<std::string> messages;
};

TEST_F(SaveDispatcherTest, ProgramBankRawOrAsSysEx) {
    ASSERT_TRUE(Save(0, SaveProgramBank, "a.tpb"));
    Bytes raw = folder.Get("a.tpb");
    ASSERT_EQ(raw.size(), 56832u);
    // GetSpan counts from 1, so program n starts at 1 + 444 * n: program 1 at byte 445.
    EXPECT_EQ(GetSpan(raw, 445, 444), RandomBytes(444, 1));
    EXPECT_EQ(state.EditorMemory.ProgramBankFileName, folder.File("a.tpb"));

    ASSERT_TRUE(Save(0, SaveProgramBank, "a.SYX"));
    Bytes syx = folder.Get("a.SYX");
    // 8 header bytes, 64,951 packed bytes and the closing F7. Seven bytes pack into eight: 8,118
    // full groups give 64,944, and the 6 bytes left over take 7.
    ASSERT_EQ(syx.size(), 64960u);
    EXPECT_EQ(GetSpan(syx, 1, 8), MakeBytes({0xF0, 0x42, 0x30, 0x63, 0x4C, 0x00, 0x01, 0x00}));
    EXPECT_EQ(GetByte(syx, 64960), 0xF7);
    Bytes back;
    DeCodeDoziLargeData(GetSpan(syx, 9, 64951), back);
    EXPECT_EQ(back, raw);
}

TEST_F(SaveDispatcherTest, AbsentSectionsAreNamed) {
    struct Case { int bank, kind; const char* text; };
    const Case cases[] = {
        {1, SaveProgramBank, "There is no Program Bank B Loaded!"},
        {4, SaveProgramBank, "Cannot send to GM Bank"},
        {6, SaveProgramBank, "There is no Program Bank EXP-B Loaded!"},
        {2, SaveCombinationBank, "There is no Combination Bank C  Loaded!"},
        {0, SaveDrumKits, "There is no Drumkit Data in current TRM!"},
    };
    for (const Case& c : cases) {
        // Cleared for each case, so that the count below proves one message per refusal.
        messages.clear();
        EXPECT_FALSE(Save(c.bank, c.kind, "x")) << c.text;
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_EQ(messages[0], c.text);
    }
    // The fixture marks the global as present, so its refusal needs the flag taken back.
    state.EditorMemory.GlobalPresent = false;
    messages.clear();
    EXPECT_FALSE(Save(0, SaveGlobal, "g.gbl"));
    EXPECT_EQ(messages.at(0), "There is no -Globals- Data in current TRM!");
    EXPECT_FALSE(folder.Exists("x"));
}

TEST_F(SaveDispatcherTest, GlobalStaysRawAndPatternsRefuseSysEx) {
    ASSERT_TRUE(Save(0, SaveGlobal, "g.syx"));
    EXPECT_EQ(folder.Get("g.syx"), state.EditorMemory.GlobalRecord);

    // The same bank and kind succeed below under another name, so it is the name that FinishSave
    // refuses.
    EXPECT_FALSE(Save(0, SavePatterns, "p.syx"));
    EXPECT_EQ(messages.back(), "SYX format is not supported right now in ROD Eridore!");
    EXPECT_FALSE(folder.Exists("p.syx"));
    ASSERT_TRUE(Save(0, SavePatterns, "p.ptb"));
    EXPECT_EQ(folder.Get("p.ptb").size(), 69120u);
    EXPECT_EQ(GetSpan(folder.Get("p.ptb"), 1, 320), RandomBytes(320, 1000));
}

TEST_F(SaveDispatcherTest, AllDataIsBuiltByTheBankManagerAndRemembered) {
    std::vector<std::string> recent;
    // The hook stands in for the builder; the test follows only its bytes into the file.
    state.hooks.BuildTrmFile = [](CoreState&, const SynthMemory&) { return Bytes("image"); };
    state.hooks.AddRecentFile = [&](CoreState&, const std::string& p) { recent.push_back(p); };
    ASSERT_TRUE(Save(0, SaveAllData, "all.tle"));
    EXPECT_EQ(folder.Get("all.tle"), "image");
    EXPECT_EQ(recent, std::vector<std::string>{folder.File("all.tle")});
    EXPECT_EQ(state.EditorMemory.AllDataFileName, folder.File("all.tle"));
}

TEST_F(SaveDispatcherTest, AFailedWriteKeepsTheOldFileAndSaysSo) {
    folder.Put("a.tpb", "old");
    std::string blocked = folder.File("a.tpb") + "/inside.tpb";  // a file is no folder
    auto plan = PrepareSave(state, state.EditorMemory, 0, SaveProgramBank);
    // The plan succeeds because the path plays no part in it yet; only the write can fail.
    ASSERT_TRUE(plan);
    EXPECT_FALSE(FinishSave(state, state.EditorMemory, *plan, blocked));
    EXPECT_EQ(folder.Get("a.tpb"), "old");
    // The system's reason, not only that it failed.
    EXPECT_EQ(messages.back(), "Could not write the file " + blocked + ": Not a directory.");
    EXPECT_TRUE(IsSysExFileName("bank.SyX"));
    // Case does not matter, but the name needs a real extension: "syx" alone has none.
    EXPECT_FALSE(IsSysExFileName("syx"));
}

}  // namespace
}  // namespace qorvane
