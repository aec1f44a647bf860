/*
 * Checks small helpers that work on fixed-layout byte records: reading a name, turning a name into
 * a file name, swapping an edit with its saved copy, and sorting record lists. Both sorts read one
 * list and fill another, so the source stays usable between calls. Byte positions count from 1.
 */
#include "core/shared_helpers.h"

#include <gtest/gtest.h>

namespace qorvane {
namespace {

TEST(SharedHelpers, NamesAreTheFirstSixteenCharacters) {
    Bytes program(444, 'x');
    // The name takes positions 1 to 16, its three trailing spaces included; the x at position 17
    // would show up if the cut were too long.
    PutSpan(program, 1, "Grand Piano 1   ");
    EXPECT_EQ(GetProgramName(program), "Grand Piano 1   ");
    EXPECT_EQ(GetCombinationName("Short name"), "Short name");
}

TEST(SharedHelpers, ProposedNamesBecomePlainFileNames) {
    struct Case { std::string name, plain; };
    // Separators and control characters turn into spaces, then dots and spaces at the ends go:
    // "../../etc/passwd" ends as "etc passwd". The last literal is split because B and a are hex
    // digits and would join the \xB5 escape.
    const Case cases[] = {
        {"Grand Piano     ", "Grand Piano"},
        {"../../etc/passwd", "etc passwd"},
        {"A/B\\C", "A B C"},
        {std::string("Bell\x07\ttone", 10), "Bell  tone"},
        {".hidden", "hidden"},
        {"....", ""},
        // Names are 8-bit text and file names UTF-8: each byte becomes its character.
        {"Caf\xE9 \xB5"
         "Bass\x85",
         "Caf\xC3\xA9 \xC2\xB5"
         "Bass"},
    };
    for (const Case& c : cases) EXPECT_EQ(PlainFileName(c.name), c.plain) << c.name;
}

TEST(SharedHelpers, CompareTwiceGivesTheEditBack) {
    ComparePair pair{"saved", {}, false};
    Bytes section = "edited";
    ToggleCompare(pair, section);
    EXPECT_EQ(section, "saved");
    ToggleCompare(pair, section);
    EXPECT_EQ(section, "edited");
    EXPECT_FALSE(pair.comparing);
}

TEST(SharedHelpers, SortByNameIsCaseInsensitiveAndKeepsNumbersAsText) {
    std::vector<Bytes> source;
    for (int i = 1; i <= 10; ++i)
        source.push_back(PadName(i == 2 || i == 10 ? "same" : "zz") + std::to_string(i));
    source[0] = PadName("Bass");
    source[2] = PadName("alto");
    std::vector<Bytes> target;
    // Starts as true so that the sort has to clear it; the empty list further down leaves it true.
    bool done = true;
    SortCollectionByName(source, target, "S", done);
    ASSERT_EQ(target.size(), 10u);
    EXPECT_FALSE(done);
    EXPECT_EQ(target[0], PadName("alto"));
    EXPECT_EQ(target[1], PadName("Bass"));
    // Records 10 and 2 share a name: their numbers sort as text, 10 first.
    EXPECT_EQ(target[2], PadName("same") + "10");
    EXPECT_EQ(target[3], PadName("same") + "2");

    std::vector<Bytes> none;
    done = true;
    SortCollectionByName({}, none, "M", done);
    EXPECT_TRUE(none.empty());
    EXPECT_TRUE(done);
    SortCollectionByName(source, none, "X", done);
    EXPECT_TRUE(none.empty());
}

TEST(SharedHelpers, SortByByteUsesTheDecimalText) {
    std::vector<Bytes> source = {MakeBytes({'a', 2}), MakeBytes({'b', 10}), MakeBytes({'c', 1})};
    std::vector<Bytes> target;
    // Text order puts "10" before "2", where numeric order would give 1, 2, 10.
    SortCollectionByByte(source, target, 2);
    ASSERT_EQ(target.size(), 3u);
    EXPECT_EQ(target[0][0], 'c');  // 1
    EXPECT_EQ(target[1][0], 'b');  // 10
    EXPECT_EQ(target[2][0], 'a');  // 2
}

}  // namespace
}  // namespace qorvane
