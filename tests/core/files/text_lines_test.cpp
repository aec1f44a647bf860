#include "core/files/text_lines.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "support/temp_folder.h"

namespace qorvane {
namespace {

// Reading stops once the lines asked for are there, wherever a line end falls in what one read
// of the file brings (64 KiB): the lines given are always the first lines of the whole text.
TEST(TextFileLines, ALimitGivesTheFirstLinesOfTheWholeText) {
    TempFolder folder;
    const size_t read = 65536;
    struct Case {
        const char* what;
        std::string text;
    };
    const Case cases[] = {
        {"CR LF across two reads", std::string(read - 1, 'a') + "\r\nb\r\nc"},
        {"LF alone after a whole read", std::string(read, 'a') + "\nb\n\nc\r"},
        {"lone CRs", "a\rb\r\rc"},
        {"no line end", "abc"},
    };
    for (const Case& c : cases) {
        folder.Put("list.txt", c.text);
        const std::vector<std::string> whole = SplitTextLines(c.text);
        for (size_t limit = 0; limit <= 5; ++limit) {
            std::vector<std::string> lines;
            ASSERT_TRUE(ReadTextFileLines(folder.File("list.txt"), lines, long(limit))) << c.what;
            const std::vector<std::string> first(whole.begin(),
                                                 whole.begin() + std::min(limit, whole.size()));
            EXPECT_EQ(lines, first) << c.what << ", " << limit << " lines";
        }
    }
}

}  // namespace
}  // namespace qorvane
