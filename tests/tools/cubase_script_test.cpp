/*
 * Builds the patch-name script from the export fixture's banks and compares exact lines, their
 * order and the warnings raised, with CubaseScriptFault covering the structure as a whole.
 * ExportGrouping 0 lists by bank with "[p3" entries, 1 by category with "[p2" entries. The last
 * two tests go on to the file on disk, first through the writer itself and then through a write to
 * the instrument.
 */
#include "tools/cubase_script.h"

#include <gtest/gtest.h>

#include "core/write_to_instrument.h"
#include "support/program_bank_rig.h"
#include "support/temp_folder.h"
#include "tools/export_common.h"
#include "tools/export_fixture.h"

namespace qorvane {
namespace {

// Both CR LF pairs are part of the search, so a line that only begins with the text does not
// count. The first line of a script has no CR LF before it and cannot be found this way.
bool Holds(const std::string& text, const std::string& line) {
    return text.find("\r\n" + line + "\r\n") != std::string::npos;
}

// An entry reads program, bank select MSB, LSB. The map changes only the MSB of the user banks
// here: B005 is 5, 0, 1 under map 1 and 5, 63, 1 under map 0, while GM stays at 56, 0 and the kits
// at 62, 0.
TEST(CubaseScript, EntriesCarryTheBankSelectsOfTheMapChosen) {
    struct Case {
        int grouping, map;
        std::vector<std::string> lines;
    };
    ExportFixture f;
    const std::string b005 = "Prg B5          ", c007 = "Cmb C7          ";
    for (const Case& c : std::vector<Case>{
             {0, 1, {"[p3, 5, 0, 1] B005  " + b005, "[p3, 0, 56, 0] GM:001 Piano",
                     "[p3, 127, 56, 0] GM:128 Gun Shot", "[p2, 0, 62, 0] 00  STANDART Kit",
                     "[p2, 56, 62, 0] 08  SFX Kit", "[g1]        Programs GM 1",
                     "[g2]     G:001 - G:032", "[g2] G:097 - G:128"}},
             {0, 0, {"[p3, 5, 63, 1] B005  " + b005, "[p3, 0, 56, 0] GM:001 Piano",
                     "[p2, 24, 62, 0] 03  ELECTRONIC Kit"}},
             {1, 1, {"[p2, 7, 0, 2] C007  " + c007, "[p2, 5, 0, 1] B005  " + b005,
                     "[p2, 0, 62, 0] 00  STANDART Kit"}},
             {1, 0, {"[p2, 7, 63, 2] C007  " + c007, "[p2, 10, 62, 0] 01  ROOM Kit"}}}) {
        SCOPED_TRACE(::testing::Message() << "grouping " << c.grouping << " map " << c.map);
        f.state.settings.ExportGrouping = c.grouping;
        f.state.link.BankSelectMap = c.map;
        const std::string script = BuildCubaseScript(f.state);
        for (const std::string& line : c.lines) EXPECT_TRUE(Holds(script, line)) << line;
        EXPECT_EQ(CubaseScriptFault(script), "");
        EXPECT_EQ(script.find('\0'), std::string::npos);
        // Category mode lists no fixed GM names: the GM records are not there.
        EXPECT_EQ(script.find("GM:001") != std::string::npos, c.grouping == 0);
    }
    // The fixture spreads 512 programs over sixteen categories, 32 in each, far below the 384 that
    // raise a warning.
    EXPECT_TRUE(f.messages.messages.empty());
}

TEST(CubaseScript, TheHeaderAndTheFirstBankGroupAreLaidOutLineByLine) {
    ExportFixture f;
    const std::string script = BuildCubaseScript(f.state);
    const std::string expected =
        "[cubase parse file]\r\n[parser version 0001]\r\n\r\n"
        "[creators first name]Veloquin DU Sondrel\r\n[creators last name]www.sondrel.example\r\n"
        "[device manufacturer]Dozi\r\n[device name]Dozi DU\r\n[script name]Dozi DU\r\n"
        "[script version]version 1.03\r\n\r\n[define patchnames]\r\n\r\n"
        "[mode] Combinations\r\n[g1] Combinations A\r\n[g2]        A:001 - A:032\r\n"
        "[p3, 0, 0, 0] A000  Cmb A0          \r\n";
    EXPECT_EQ(script.substr(0, expected.size()), expected);
    EXPECT_TRUE(Holds(script, "[g2] A:033 - A:064"));
    EXPECT_EQ(script.substr(script.size() - 7), "[end]\r\n");
    // Bank mode: combinations, then programs, then the GM bank, then the kits.
    EXPECT_LT(script.find("[mode] Combinations"), script.find("[mode] Programs"));
    // The GM heading is searched without its "[g1]" because several blanks stand between the two.
    EXPECT_LT(script.find("[g1] Programs D"), script.find("Programs GM 1"));
    EXPECT_LT(script.find("Programs GM 1"), script.find("[g1] GM DRUM KITS"));
}

TEST(CubaseScript, NamesAndCategoriesAsARecordHoldsThem) {
    ExportFixture f;
    // Positions count from 1, so these five bytes replace "Prg A" and leave the final 1 standing;
    // with blanks for the zero bytes the name reads "Ze o 1".
    PutSpan(f.Program(0, 1), 1, Bytes("Ze\0o\0", 5));  // zero bytes inside the name
    // The record was in category 2. 0x13 is 19, past the sixteen categories, and its low four bits
    // give 3, so it must turn up between headings 3 and 4.
    SetByte(f.Program(0, 2), 111, 0x13);                 // a stray high bit: category 3
    const Bytes gm = ExportFixture::Record(444, "GM Grand", 111, 9);
    f.Program(f.state.model.GmBank(), 0) = gm;           // one GM record now there
    f.state.settings.ExportGrouping = 0;
    std::string script = BuildCubaseScript(f.state);
    EXPECT_TRUE(Holds(script, "[p3, 1, 0, 0] A001  Ze o 1          "));
    EXPECT_TRUE(Holds(script, "[p3, 0, 56, 0] GM:001 Piano"));  // bank mode: the fixed names

    f.state.settings.ExportGrouping = 1;
    script = BuildCubaseScript(f.state);
    // The name is part of the search because combination A002 has the same numbers and comes
    // earlier in the script.
    const size_t a002 = script.find("[p2, 2, 0, 0] A002  Prg A2");
    EXPECT_LT(script.find("[g1] PCat 3"), a002);
    EXPECT_LT(a002, script.find("[g1] PCat 4"));
    EXPECT_LT(script.find("[g1] PCat 9"), script.find("[p2, 0, 56, 0] GM001  GM Grand"));
    EXPECT_EQ(LinesStartingWith(script, "[p2, 1, 56, 0]").size(), 0u);  // empty GM cells
    EXPECT_EQ(CubaseScriptFault(script), "");
}

// A name may hold any byte; written into a line, a CR or LF would end it and let the name write
// lines of its own, such as an early "[end]", and a byte such as 85h is no character of the
// script's reader.
TEST(CubaseScript, BytesOtherThanPrintableAsciiInNamesAreWrittenAsBlanks) {
    ExportFixture f;
    // Each of these bytes that is not printable becomes exactly one blank, so the name keeps its
    // sixteen characters: byte 85h and the two padding blanks left from the old name make the
    // three at the end.
    PutSpan(f.Program(0, 1), 1, Bytes("a\r\n[end]\r\nb\tc\x85", 14));
    f.state.ProgramCategoryNames[1] = "Cat\r\n[end]\n\x85x";
    for (int grouping : {0, 1}) {
        SCOPED_TRACE(grouping);
        f.state.settings.ExportGrouping = grouping;
        const std::string script = BuildCubaseScript(f.state);
        EXPECT_EQ(CubaseScriptFault(script), "");
        EXPECT_EQ(LinesStartingWith(script, "[end]").size(), 1u);
        EXPECT_TRUE(Holds(script, grouping == 0 ? "[p3, 1, 0, 0] A001  a  [end]  b c   "
                                                : "[g1] Cat  [end]  x"));
    }
}

// The warning starts at 384, the cut only above it: 383 programs give no message, 384 give every
// entry and a warning, 385 give 384 entries and a warning that still says 385.
TEST(CubaseScript, AFullCategoryIsToldAndCutAt384Entries) {
    for (int filed : {0, 383, 384, 385}) {
        SCOPED_TRACE(filed);
        ExportFixture f;
        f.state.settings.ExportGrouping = 1;
        for (int i = 0; i < 512; ++i) SetByte(f.Program(i / 128, i % 128), 111, i < filed ? 4 : 5);
        const std::string script = BuildCubaseScript(f.state);
        // Everything else went to category 5; an empty category keeps its line.
        const size_t four = script.find("[g1] PCat 4"), five = script.find("[g1] PCat 5");
        ASSERT_NE(four, std::string::npos);
        const std::string group4 = script.substr(four, five - four);
        EXPECT_EQ(LinesStartingWith(group4, "[p2").size(), size_t(std::min(filed, 384)));
        std::vector<std::string> expected;
        if (filed >= 384)
            expected.push_back("Warning: \r\nThere are " + std::to_string(filed) +
                               " Programs in - PCat 4 -  category!");
        // Category 5 gets the remaining 512 - filed programs, so it reaches the limit when filed
        // is at most 128, here only for 0.
        if (filed <= 512 - 384)
            expected.push_back("Warning: \r\nThere are " + std::to_string(512 - filed) +
                               " Programs in - PCat 5 -  category!");
        EXPECT_EQ(f.messages.messages, expected);
    }
}

TEST(CubaseScript, WritesWholeOrSaysTheInvalidPath) {
    TempFolder folder;
    struct Case {
        std::string path;
        bool written;
    };
    for (const Case& c : {Case{folder.File("du.txt"), true}, Case{"/tmp/a.tx", false},
                          Case{folder.File("missing/du.txt"), false}}) {
        SCOPED_TRACE(c.path);
        ExportFixture f;
        f.state.settings.CubaseScriptPath = c.path;
        const std::string text = WriteCubaseScript(f.state);
        // The whole text comes back even when the file could not be written.
        EXPECT_EQ(text, BuildCubaseScript(f.state));
        ASSERT_EQ(f.messages.messages.size(), 1u);
        if (c.written) {
            EXPECT_EQ(f.messages.messages[0], "Cubase script created in: \r\n" + c.path);
            EXPECT_EQ(folder.Get("du.txt"), text);
        } else {
            // The nine characters of "/tmp/a.tx" get the bare message; the longer path also gets
            // the reason the write failed.
            const std::string why = c.path.size() > 9 ? "\r\nCould not write the file " + c.path +
                                                            ": No such file or directory."
                                                      : std::string();
            EXPECT_EQ(f.messages.messages[0],
                      "Invalid Path\r\nUse PatchView's File Menu to set new path to Cubase script" +
                          why);
        }
    }
    // The failed write leaves neither the missing folder nor a partial file behind.
    EXPECT_EQ(folder.Entries(), std::vector<std::string>{"du.txt"});
}

// A rename through the write window's engine with "Update Cubase Script" ticked: the script
// follows the instrument.
TEST(CubaseScript, AWriteWithTheUpdateTickedWritesTheScriptAgain) {
    ProgramBankRig rig;
    TempFolder folder;
    // Has to come before the write: nothing below calls the script writer directly, so the file
    // can only come from WriteToInstrument.
    ConnectCubaseScriptUpdate(rig.state);
    rig.state.link.BankSelectMap = 1;
    rig.state.settings.UpdateScriptSwitch = 1;
    rig.state.settings.CubaseScriptPath = folder.File("patchnames.txt");
    rig.state.CurrentMode = ModeProgramEdit;

    ASSERT_TRUE(WriteToInstrument(rig.state, 1, 5, "Evening Pad"));

    // The prefix is twenty characters long, so substr(20) below yields just the padded name.
    const std::vector<std::string> entry =
        LinesStartingWith(folder.Get("patchnames.txt"), "[p3, 5, 0, 1] B005  ");
    ASSERT_EQ(entry.size(), 2u);  // combination B005, then program B005
    EXPECT_EQ(entry[1].substr(20), GetSpan(rig.Theirs(1, 5), 1, 16));
    EXPECT_EQ(entry[1].substr(20), "Evening Pad     ");
    EXPECT_EQ(rig.messages.messages,
              std::vector<std::string>{"Cubase script created in: \r\n" +
                                       rig.state.settings.CubaseScriptPath});
}

}  // namespace
}  // namespace qorvane
