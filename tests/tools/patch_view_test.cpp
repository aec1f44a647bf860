/*
 * Checks the text listings of program and combination banks, and the helpers around them for
 * default export paths, cutting long text, the bank map label and the short General MIDI names.
 * Each listing test starts from a new ExportFixture, changes records or settings in its state,
 * picks a bank by its position among the menu entries and compares the caption and the lines that
 * come back. The listings are split by Lines, which also expects that CrLfLines reported no fault.
 */
#include "tools/patch_view.h"

#include <gtest/gtest.h>

#include "tools/export_common.h"
#include "tools/export_fixture.h"

namespace qorvane {
namespace {

// The check on the fault is an EXPECT, so the lines still come back after a fault and the caller's
// own checks run too.
std::vector<std::string> Lines(const std::string& text) {
    std::string fault;
    std::vector<std::string> lines = CrLfLines(text, &fault);
    EXPECT_EQ(fault, "");
    return lines;
}

TEST(PatchViewList, BankMenusNameEveryBank) {
    ExportFixture f;
    std::vector<std::string> captions;
    for (const auto& entry : PatchViewProgramEntries(f.state)) captions.push_back(entry.caption);
    for (const auto& entry : PatchViewCombinationEntries(f.state)) captions.push_back(entry.caption);
    EXPECT_EQ(captions, (std::vector<std::string>{
                            "Program Bank &A", "Program Bank &B", "Program Bank &C",
                            "Program Bank &D", "Program Bank G&M", "Combi Bank &A",
                            "Combi Bank &B", "Combi Bank &C"}));
    EXPECT_EQ(PatchViewProgramEntries(f.state)[4].bank, f.state.model.GmBank());
    EXPECT_FALSE(HasExpansionBanks(f.state));
}

TEST(PatchViewList, ABankListsNumbersNamesAndCategories) {
    ExportFixture f;
    // The two leading blanks must be gone in the listing, which shows "[ Strings ]".
    f.state.ProgramCategoryNames[7] = PadName("  Strings");
    // 0x17 is 0x10 + 7, and the 0x10 must be dropped to reach the category name at index 7.
    SetByte(f.Program(1, 6), 111, 0x17);  // a stray high bit: category 7
    // The length 5 is needed because the name holds a zero byte. The sixth character of the old
    // name stays, and the zero is listed as a blank, which gives "Ni ht0".
    PutSpan(f.Combination(2, 0), 1, Bytes("Ni\0ht", 5));

    PatchViewList b = PatchViewProgramBank(f.state, PatchViewProgramEntries(f.state)[1], true);
    EXPECT_EQ(b.caption, "Patch View - Program Bank B");
    std::vector<std::string> lines = Lines(b.text);
    // A title, an empty line and 128 programs make 130, so program n stands at index n + 2.
    ASSERT_EQ(lines.size(), 130u);
    EXPECT_EQ(lines[0], "Program Bank B");
    EXPECT_EQ(lines[1], "");
    EXPECT_EQ(lines[2], "000  Prg B0              [ PCat 1 ]");
    EXPECT_EQ(lines[8], "006  Prg B6              [ Strings ]");

    b = PatchViewProgramBank(f.state, PatchViewProgramEntries(f.state)[1], false);
    // Without categories the bracketed part goes, but the blanks that pad the name stay.
    EXPECT_EQ(Lines(b.text)[129], "127  Prg B127        ");

    PatchViewList c = PatchViewCombinationBank(f.state, PatchViewCombinationEntries(f.state)[2], true);
    EXPECT_EQ(c.caption, "Patch View - Combi Bank C");
    lines = Lines(c.text);
    EXPECT_EQ(lines[0], "Combination Bank C");
    EXPECT_EQ(lines[2], "000  Ni ht0              [ CCat 0 ]");
}

TEST(PatchViewList, TheGmBankListsItsProgramsFromOneAndTheKits) {
    ExportFixture f;  // the GM records are not there: blank names, no category
    PatchViewList gm = PatchViewProgramBank(f.state, PatchViewProgramEntries(f.state)[4], true);
    EXPECT_EQ(gm.caption, "Patch View - Program Bank M");
    const std::vector<std::string> lines = Lines(gm.text);
    // The title and the empty line come before 128 programs and 8 kits. Numbering starts at 1 and
    // runs on into the kits, so the first kit is 129 and the last 136.
    ASSERT_EQ(lines.size(), 2u + 136u);
    EXPECT_EQ(lines[0], "Program Bank M");
    EXPECT_EQ(lines[2], "001  " + std::string(16, ' '));
    EXPECT_EQ(lines[129], "128  " + std::string(16, ' '));
    EXPECT_EQ(lines[130], "129  GM Kit");
    EXPECT_EQ(lines.back(), "136  Orch Kit");
}

TEST(PatchViewExports, PathsAndTheShownText) {
    ExportFixture f;
    f.state.settings.CubaseScriptPath = "abcd";
    PrepareCubaseScriptPath(f.state);
    EXPECT_EQ(f.state.settings.CubaseScriptPath, "Dozi DU.txt");
    EXPECT_EQ(f.messages.messages,
              std::vector<std::string>{"Cubase script should be created in \r\n"
                                       "...\\CubaseXX\\Scripts\\patchnames folder"});
    PrepareCubaseScriptPath(f.state);  // a path now: kept, nothing said
    EXPECT_EQ(f.messages.messages.size(), 1u);

    // The empty path and the three-character one give way to the default name, while the
    // four-character one is kept.
    for (auto [before, after] : {std::pair<std::string, std::string>{"", "Dozi DU.ins"},
                                 {"a.i", "Dozi DU.ins"}, {"a.in", "a.in"}}) {
        f.state.settings.CakewalkFilePath = before;
        PrepareCakewalkFilePath(f.state);
        EXPECT_EQ(f.state.settings.CakewalkFilePath, after);
    }
    // The count is still 1, so the Cakewalk path is replaced without a message, unlike the Cubase
    // one.
    EXPECT_EQ(f.messages.messages.size(), 1u);

    EXPECT_EQ(ShownExportText(f.state, std::string(32000, 'x')), std::string(32000, 'x'));
    // One character over the limit is enough for the cut. The mark is added after the 32000 kept
    // characters, so the result is longer than the limit itself.
    EXPECT_EQ(ShownExportText(f.state, std::string(32001, 'x')),
              std::string(32000, 'x') + "\r\n--------------Cut--------------");

    EXPECT_EQ(PatchViewBankMapLabel(f.state), "(Using DOZI Bank Map)");
    f.state.link.BankSelectMap = 0;
    EXPECT_EQ(PatchViewBankMapLabel(f.state), "(Using GM Bank Map)");
}

TEST(GmProgramShortNames, HoldsTheGeneralMidiProgramsInOrder) {
    const std::vector<std::string>& names = GmProgramShortNames();
    ASSERT_EQ(names.size(), 128u);
    EXPECT_EQ(names[0], "Piano");
    EXPECT_EQ(names[24], "ClassicGtr");
    EXPECT_EQ(names[56], "Trumpet");
    EXPECT_EQ(names[87], "Bass&Lead");
    EXPECT_EQ(names[127], "Gun Shot");
    for (const std::string& name : names) {
        EXPECT_FALSE(name.empty());
        // "ClassicGtr" fills the ten characters exactly. The name is streamed so that a failure
        // tells which entry is too long.
        EXPECT_LE(name.size(), 10u) << name;
    }
}

}  // namespace
}  // namespace qorvane
