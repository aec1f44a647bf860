/*
 * Checks the conversion of program and combination records between the layout with one insert
 * effect and the one with five. Going down cuts bytes 41 to 136, going up fills them with initial
 * insert effects, and the bytes on both sides are kept. The target model number decides the
 * direction, and an empty output means that the record was refused.
 */
#include "core/model/model_layouts.h"

#include <gtest/gtest.h>

#include "app/app_state.h"
#include "core/model/initial_records.h"

namespace qorvane {
namespace {

// Bytes rise by 7 modulo 256, so the pattern repeats only after 256 bytes. A tail misplaced by 96
// bytes differs everywhere, since 96 * 7 leaves 160 and not 0.
Bytes Numbered(size_t length) {
    Bytes record(length, '\0');
    for (size_t i = 0; i < length; ++i) record[i] = static_cast<char>(i * 7 + 3);
    return record;
}

TEST(ModelLayouts, FiveInsertRecordLosesIfx2To5OnThisModel) {
    Bytes wide = Numbered(540);
    Bytes narrow;
    ConvertProgramRecordLayout(99, wide, narrow);
    ASSERT_EQ(narrow.size(), 444u);
    EXPECT_EQ(GetSpan(narrow, 1, 40), GetSpan(wide, 1, 40));     // name and IFX 1
    EXPECT_EQ(GetSpan(narrow, 41, 20), GetSpan(wide, 137, 20));  // MFX 1 moved forward
    EXPECT_EQ(GetTail(narrow, 41), GetTail(wide, 137));
}

TEST(ModelLayouts, OneInsertRecordGainsFourInitialInsertEffects) {
    Bytes narrow = Numbered(444);
    Bytes wide;
    ConvertProgramRecordLayout(80, narrow, wide);
    ASSERT_EQ(wide.size(), 540u);
    EXPECT_EQ(GetSpan(wide, 1, 40), GetSpan(narrow, 1, 40));
    EXPECT_EQ(GetSpan(wide, 41, 96), GetSpan(MakeInitialProgram(80), 41, 96));
    EXPECT_EQ(GetTail(wide, 137), GetTail(narrow, 41));

    // The way back is lossless because the bytes cut are just the ones that were filled in.
    Bytes back;
    ConvertProgramRecordLayout(99, wide, back);
    EXPECT_EQ(back, narrow);
}

TEST(ModelLayouts, CombinationsConvertTheSameWayAndOnlyTheTwoLegalLengthsAreTaken) {
    Bytes narrow = Numbered(352);
    Bytes wide;
    ConvertCombinationRecordLayout(80, narrow, wide);
    ASSERT_EQ(wide.size(), 448u);
    EXPECT_EQ(GetSpan(wide, 41, 24), MakeInitialIfxBlock());
    EXPECT_EQ(GetSpan(wide, 113, 24), MakeInitialIfxBlock());
    EXPECT_EQ(GetTail(wide, 137), GetTail(narrow, 41));
    Bytes back;
    ConvertCombinationRecordLayout(99, wide, back);
    EXPECT_EQ(back, narrow);

    // A record already in the target layout stays; a record of any other length is refused,
    // so a cut record never passes for a whole one.
    struct Case { bool program; int model; size_t length; size_t expected; };
    for (const Case& c : {Case{true, 99, 444, 444}, Case{true, 80, 540, 540},
                          Case{true, 99, 443, 0}, Case{true, 80, 541, 0}, Case{true, 99, 0, 0},
                          Case{false, 99, 352, 352}, Case{false, 99, 444, 0},
                          Case{false, 80, 540, 0}}) {
        // The old content shows that a refusal empties the output: left alone, it would have
        // length 5.
        Bytes out = "stale";
        if (c.program)
            ConvertProgramRecordLayout(c.model, Numbered(c.length), out);
        else
            ConvertCombinationRecordLayout(c.model, Numbered(c.length), out);
        EXPECT_EQ(out.size(), c.expected) << c.program << " " << c.model << " " << c.length;
    }
}

TEST(ModelLayouts, AllDataImageSizeIsTheModelsImageSize) {
    AppState state;
    SetUpModel(state, "99");
    // A float holds whole numbers exactly up to 16777216, so comparing 531154 for equality is
    // sound.
    EXPECT_EQ(SumAllDataImageSize(state), 531154.0f);
    EXPECT_EQ(static_cast<long>(SumAllDataImageSize(state)), state.model.AllDataImageSize);
}

}  // namespace
}  // namespace qorvane
