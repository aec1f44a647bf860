/*
 * Checks the instrument definition text built from the fixture's banks, and the message and file
 * that writing it produces. The first two tests alter program names in place and look for whole
 * lines in the result, with CakewalkFileFault as a general check of the format. The last one runs
 * the writer on an accepted and a refused path.
 */
#include "tools/cakewalk_file.h"

#include <gtest/gtest.h>

#include "support/temp_folder.h"
#include "tools/export_fixture.h"

namespace qorvane {
namespace {

TEST(CakewalkFile, SectionsAndDefinitionsWhateverTheBankMap) {
    ExportFixture f;
    // The explicit length keeps the zero byte in the string. The three bytes replace "Prg" of "Prg
    // A3", which gives the "A B A3" expected below.
    PutSpan(f.Program(0, 3), 1, Bytes("A\0B", 3));  // zero bytes inside a name
    std::string first;
    for (int map : {1, 0}) {
        SCOPED_TRACE(map);
        f.state.link.BankSelectMap = map;
        const std::string text = BuildCakewalkFile(f.state);
        if (first.empty()) first = text;
        EXPECT_EQ(text, first);  // the bank map changes nothing
        EXPECT_EQ(CakewalkFileFault(text), "");
        EXPECT_EQ(text.find('\0'), std::string::npos);
        for (const char* line :
             {"[Dozi Dozi DU Program Bank A]", "0=A000 Prg A0          ", "3=A003 A B A3          ",
              "[Dozi Dozi DU Combination Bank C]", "127=C127 Cmb C127        ",
              "0=GM:001 Piano", "127=GM:128 Gun Shot", "[Dozi Dozi DU GM Drum Kits]",
              "0=GMK:00  STANDART Kit", "56=GMK:08  SFX Kit", "[Dozi Dozi DU Programs]",
              "Patch[7168]=Dozi Dozi DU GM", "Patch[7936]=Dozi Dozi DU GM Drum Kits"})
            EXPECT_NE(text.find(std::string("\r\n") + line + "\r\n"), std::string::npos) << line;
        // Four program banks, the two GM entries and three combination banks. Patch[2] occurs for
        // programs and combinations alike, so the check below matches it with its bank name.
        EXPECT_EQ(LinesStartingWith(text, "Patch[").size(), 4u + 2u + 3u);
        EXPECT_EQ(LinesStartingWith(text, "Patch[3]=Dozi Dozi DU Program Bank D").size(), 1u);
        EXPECT_EQ(LinesStartingWith(text, "Patch[2]=Dozi Dozi DU Combination Bank C").size(), 1u);
        // 92 is 72 for the dashed line, 6 for three line ends and 14 for the heading with its own.
        EXPECT_EQ(text.substr(0, 92), "; " + std::string(70, '-') + "\r\n\r\n\r\n.Patch Names\r\n");
    }
}

TEST(CakewalkFile, BytesOtherThanPrintableAsciiInNamesAreWrittenAsBlanks) {
    ExportFixture f;
    // Written raw, these line breaks would split the entry and leave "[end]" at the start of a
    // line like a section heading. Each of the 13 bytes keeps its place, so the name stays 16
    // wide.
    PutSpan(f.Program(0, 1), 1, Bytes("a\r\n[end]\nb\x01\x85\xff", 13));
    const std::string text = BuildCakewalkFile(f.state);
    EXPECT_EQ(CakewalkFileFault(text), "");
    EXPECT_NE(text.find("\r\n1=A001 a  [end] b      \r\n"), std::string::npos);
}

TEST(CakewalkFile, WritesWholeOrSaysTheInvalidPath) {
    TempFolder folder;
    for (const std::string& path : {folder.File("du.ins"), std::string("/tmp/a.in")}) {
        SCOPED_TRACE(path);
        // A fresh fixture for each path keeps the message count at one.
        ExportFixture f;
        f.state.settings.CakewalkFilePath = path;
        const std::string text = WriteCakewalkFile(f.state);
        ASSERT_EQ(f.messages.messages.size(), 1u);
        // The refused path is exactly 9 characters; the one in the temporary folder is longer.
        if (path.size() > 9) {
            EXPECT_EQ(f.messages.messages[0], "Cakewalk Instrument File created in: \r\n" + path);
            EXPECT_EQ(folder.Get("du.ins"), text);
        } else {
            EXPECT_EQ(f.messages.messages[0],
                      "Invalid Path\r\nUse PatchView's File Menu to set new path to Cakewalk INS");
        }
    }
    // The accepted write leaves nothing else behind in the folder.
    EXPECT_EQ(folder.Entries(), std::vector<std::string>{"du.ins"});
}

}  // namespace
}  // namespace qorvane
