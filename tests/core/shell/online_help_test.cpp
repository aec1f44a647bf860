/*
 * Checks that each help topic gives its own non-empty page address, different from the tutorial's,
 * that letter case does not matter, and that an unknown or empty topic gives an empty string.
 */
#include "core/shell/online_help.h"

#include <gtest/gtest.h>

namespace qorvane {
namespace {

TEST(OnLineHelp, TopicsHaveTheirOwnPagesWhateverTheirCase) {
    EXPECT_NE(OnLineTutorialAddress(), "");
    const char* topics[] = {"prg_lib", "prg_gen", "cmb_lib", "cmb_arr"};
    for (const char* topic : topics) {
        std::string page = HelpOnLineAddress(topic);
        EXPECT_NE(page, "") << topic;
        EXPECT_NE(page, OnLineTutorialAddress());
        for (const char* other : topics) {
            // Comparing pointers is enough here, because both come from the same array.
            if (other == topic) continue;
            EXPECT_NE(page, HelpOnLineAddress(other));
        }
    }
    EXPECT_EQ(HelpOnLineAddress("CMB_lib"), HelpOnLineAddress("cmb_lib"));
    EXPECT_EQ(HelpOnLineAddress("prg_libx"), "");
    EXPECT_EQ(HelpOnLineAddress(""), "");
}

}  // namespace
}  // namespace qorvane
