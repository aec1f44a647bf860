// What the effects window shows of one edited parameter: the value rule by the row's range,
// the text by the row's kind and unit, and the slider only while a refresh runs.
#include "effects/editor/effect_display_writers.h"

#include <gtest/gtest.h>

namespace qorvane {
namespace {

using K = EffectRowKind;

TEST(EffectDisplayWriters, EveryRowKindShowsItsValue) {
    struct Case {
        int type, index, hi, lo;
        K kind;
        int value;
        std::optional<std::string> text;
    };
    const Case cases[] = {
        {20, 0, 1, 12, K::Plain, 140, "50.00 mS"},  // unsigned above 127: lo + 128 hi
        {20, 8, 1, 12, K::Plain, 140, "140 bpm"},
        {20, 8, 0, 39, K::Plain, 39, "MIDI"},
        {20, 2, 127, 28, K::Plain, -100, "-100"},  // signed within a byte
        {20, 2, 0, 100, K::Plain, 100, "100"},
        {20, 1, 1, 1, K::Plain, 1, "SINE"},  // up to 127: hi is not read
        {20, 15, 127, 103, K::WetDryBalance, -25, "-25:75"},
        {20, 15, 0, 100, K::WetDryBalance, 100, "WET"},
        {20, 15, 127, 28, K::WetDryBalance, -100, "-WET"},
        {24, 18, 0, 25, K::WetDryBalance, 25, "25:75"},
        {24, 18, 0, 0, K::WetDryBalance, 0, "DRY"},
        {20, 16, 0, 31, K::WetDrySource, 31, "Tempo"},
        {20, 16, 0, 0, K::WetDrySource, 0, "Off"},
        {20, 16, 0, 40, K::WetDrySource, 40, ""},
        {20, 17, 127, 78, K::WetDryAmount, -50, "-50"},
        {50, 4, 126, 6, K::Plain, -250, "-2.50 %"},  // signed beyond a byte
        {50, 4, 1, 122, K::Plain, 250, "2.50 %"},
        {50, 4, 127, 0, K::Plain, -128, "-1.28 %"},
    };
    for (const Case& c : cases) {
        const auto shown = ShowEffectEditType(c.type, c.index, c.hi, c.lo, true);
        ASSERT_TRUE(shown.has_value()) << c.type << " " << c.index;
        EXPECT_EQ(shown->kind, c.kind) << c.type << " " << c.index;
        EXPECT_EQ(shown->index, c.index);
        EXPECT_EQ(shown->value, c.value) << c.type << " " << c.index << " " << c.lo;
        EXPECT_EQ(shown->text, c.text) << c.type << " " << c.index << " " << c.lo;
        EXPECT_EQ(shown->moveSlider, c.kind != K::WetDrySource) << c.type << " " << c.index;
    }
}

TEST(EffectDisplayWriters, SlidersMoveOnlyDuringARefreshAndRowlessIndicesShowNothing) {
    for (int index : {0, 15, 17}) {
        const auto shown = ShowEffectEditType(20, index, 0, 10, false);
        ASSERT_TRUE(shown.has_value());
        EXPECT_FALSE(shown->moveSlider) << index;
        EXPECT_TRUE(shown->text.has_value()) << index;  // texts are written all the same
    }
    EXPECT_FALSE(ShowEffectEditType(20, 11, 0, 5, true).has_value());  // type 20 has no row 11
    EXPECT_FALSE(ShowEffectEditType(20, 24, 0, 5, true).has_value());
    EXPECT_FALSE(ShowEffectEditType(20, -1, 0, 5, true).has_value());
    EXPECT_FALSE(ShowEffectEditType(0, 0, 0, 5, true).has_value());
    EXPECT_FALSE(ShowEffectEditType(103, 0, 0, 5, true).has_value());
}

// A value from the instrument outside a row's range is shown as it came, never clamped.
TEST(EffectDisplayWriters, ValuesOutsideTheRangeShowTheirOwnText) {
    const auto depth = ShowEffectEditType(20, 12, 0, 120, true);  // "Depth" 0..100
    ASSERT_TRUE(depth.has_value());
    EXPECT_EQ(depth->value, 120);
    EXPECT_EQ(depth->text, "120");
    const auto time = ShowEffectEditType(20, 0, 1, 100, true);  // "Delay Time" 0..140
    ASSERT_TRUE(time.has_value());
    EXPECT_EQ(time->value, 228);
}

}  // namespace
}  // namespace qorvane
