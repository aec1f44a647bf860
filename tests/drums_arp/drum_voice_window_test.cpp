// The sample chooser's engine: its category table, and the sample number read from a list entry
// in either order.
#include "drums_arp/drum_voice_window.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>

#include "app/app_state.h"
#include "core/model/name_tables.h"
#include "support/drum_kit_rig.h"

namespace qorvane {
namespace {

// Eighteen categories in item order, each starting at a later ROM sample that the name table
// names, from "Bass Drum" at 0 to "SFX" at 354.
TEST(DrumVoiceWindow, TheCategoryTableIsWhole) {
    DrumKitRig rig;
    const auto& categories = DrumVoiceCategories();
    ASSERT_EQ(categories.size(), 18u);
    EXPECT_EQ(categories.front().caption, "Bass Drum");
    EXPECT_EQ(categories[13].caption, "Baya - Tabla");
    EXPECT_EQ(categories.back().caption, "SFX");
    EXPECT_EQ(categories.back().firstSample, 354);
    for (size_t i = 0; i < categories.size(); ++i) {
        EXPECT_EQ(categories[i].item, static_cast<int>(i));
        if (i > 0) {
            EXPECT_GT(categories[i].firstSample, categories[i - 1].firstSample);
        }
        EXPECT_FALSE(NameAt(rig.state.names.DrumSampleNames, 0, categories[i].firstSample).empty())
            << categories[i].caption;
    }
}

TEST(DrumVoiceWindow, AnEntryNamesItsNumberInEitherOrder) {
    struct Case {
        const char* entry;
        int number;
    };
    for (const Case& c : {Case{"101 Tom 1-Hi", 101}, Case{"Tom 1-Hi [101 ]", 101},
                          Case{"1200Loop", 1200}, Case{"Loop [1200]", 1200},
                          Case{"Odd [x] [007 ]", 7}, Case{"1200", 1200}, Case{"", -1},
                          Case{"Name only", -1}, Case{"Tom [abc ]", -1}})
        EXPECT_EQ(DrumVoiceEntryNumber(c.entry), c.number) << c.entry;
}

// From A to Z the names are sorted without regard to case; the numbers travel with them.
TEST(DrumVoiceWindow, TheAlphabeticalListKeepsEveryNumber) {
    DrumKitRig rig;
    AppState& s = rig.state;
    const std::vector<std::string> byNumber = DrumVoiceListEntries(s);
    SortDrumVoiceList(s, 1);
    const std::vector<std::string> byName = DrumVoiceListEntries(s);
    ASSERT_EQ(byName.size(), byNumber.size());
    ASSERT_GT(byName.size(), 400u);
    std::vector<int> numbers;
    for (size_t i = 0; i < byName.size(); ++i) {
        numbers.push_back(DrumVoiceEntryNumber(byName[i]));
        if (i > 0) {
            std::string a = byName[i - 1], b = byName[i];
            for (char& ch : a) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
            for (char& ch : b) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
            EXPECT_LE(a, b);
        }
    }
    std::sort(numbers.begin(), numbers.end());
    for (size_t i = 0; i < byNumber.size(); ++i)
        EXPECT_EQ(numbers[i], DrumVoiceEntryNumber(byNumber[i]));
}

}  // namespace
}  // namespace qorvane
